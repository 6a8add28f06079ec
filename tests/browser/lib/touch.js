// Fingers and a pen on a page, through the DevTools protocol's input events: they go through
// the browser's own input handling (touch-action, scrolling, pointer capture), as a device's do.
import { setTimeout as sleep } from "node:timers/promises";

// A move is sent in this many steps, a frame apart, as a hand moves.
const Steps = 8;
const FrameMs = 16;

// Interpolates from the places in from to those in to, one step at a time.
async function glide(from, to, send) {
    for (let i = 1; i <= Steps; i++) {
        const at = to.map((p, k) => ({
            x: Math.round(from[k].x + ((p.x - from[k].x) * i) / Steps),
            y: Math.round(from[k].y + ((p.y - from[k].y) * i) / Steps),
        }));
        await send(at);
        await sleep(FrameMs);
    }
}

// Fingers on the touch screen: down(places) sets fingers down (those already down first, at
// their places), move(places) glides the fingers down to new places, up() lifts them all.
export async function fingersOn(page) {
    const devtools = await page.context().newCDPSession(page);
    let down = [];
    const send = (type, places) =>
        devtools.send("Input.dispatchTouchEvent", {
            type,
            touchPoints: places.map((p, id) => ({ x: p.x, y: p.y, id })),
        });
    return {
        async down(...places) {
            down = [...down, ...places];
            await send("touchStart", down);
        },
        async move(...places) {
            await glide(down, places, (at) => send("touchMove", at));
            down = places;
        },
        async up() {
            down = [];
            await send("touchEnd", []);
        },
    };
}

// A pen: down(place) touches the screen there, move(place) glides it there, up() lifts it.
export async function penOn(page) {
    const devtools = await page.context().newCDPSession(page);
    let at = null;
    const send = (type, { x, y }, pressed) =>
        devtools.send("Input.dispatchMouseEvent", {
            type,
            x,
            y,
            button: "left",
            buttons: pressed ? 1 : 0,
            clickCount: 1,
            pointerType: "pen",
        });
    return {
        async down(place) {
            at = place;
            await send("mouseMoved", place, false);
            await send("mousePressed", place, true);
        },
        async move(place) {
            await glide([at], [place], ([p]) => send("mouseMoved", p, true));
            at = place;
        },
        async up() {
            await send("mouseReleased", at, false);
        },
    };
}
