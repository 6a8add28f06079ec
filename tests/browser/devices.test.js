// The pages on phones, tablets and desktops, in Chromium's device emulation: nothing wider than
// the screen, upright or turned, and the canvas whole, at 4:3, at 640 by 480 CSS pixels where
// there is room; a finger, two fingers or a pen dragged across the canvas carry the shape with
// them and leave the page where it is, while a finger elsewhere scrolls the page.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { launchChromium } from "./lib/browser.js";
import { serveFolder } from "./lib/site.js";
import { Planar, Programs } from "./lib/programs.js";
import { expectCursorAt, restingScene, threeEmptySpots } from "./lib/scene.js";
import { bufferPixel, canvasOf, cssPlace, pageView, shootCanvas, shootUntil } from "./lib/page.js";
import { fingersOn, penOn } from "./lib/touch.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");

// Screens as they are held first; each is turned too. Phones and tablets take touch.
const Screens = [
    { width: 320, height: 568, touch: true },
    { width: 360, height: 740, touch: true },
    { width: 768, height: 1024, touch: true },
    { width: 1280, height: 800, touch: false },
    { width: 1920, height: 1080, touch: false },
];
const Ratios = [1, 3];
// The phone the touch tests hold, at the pixel ratio of most phones.
const Phone = { width: 390, height: 844, touch: true };
const PhoneRatio = 3;

// Where the canvas and its border fit within the page's margins and the screen's height less
// 20 pixels, it is shown at its own size.
const RoomWidth = 676;
const RoomHeight = 500;

let server;
let browser;

before(async () => {
    server = await serveFolder(site);
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    await server?.close();
});

async function openOn(t, screen, ratio, url) {
    const context = await browser.newContext({
        viewport: { width: screen.width, height: screen.height },
        deviceScaleFactor: ratio,
        hasTouch: screen.touch,
        isMobile: screen.touch,
    });
    t.after(() => context.close());
    const page = await context.newPage();
    page.errors = [];
    page.on("pageerror", (error) => page.errors.push(error.message));
    if (url) await page.goto(url);
    return page;
}

// What the page looks like on the screen it is on.
function layoutOf(page) {
    return page.evaluate(() => {
        const canvas = document.querySelector("canvas");
        const box = canvas?.getBoundingClientRect();
        return {
            viewWidth: window.innerWidth,
            viewHeight: window.innerHeight,
            clientWidth: document.documentElement.clientWidth,
            pageWidth: document.documentElement.scrollWidth,
            zoom: window.visualViewport.scale,
            ratio: window.devicePixelRatio,
            canvas: canvas && {
                left: box.left,
                right: box.right,
                width: box.width,
                height: box.height,
                buffer: [canvas.width, canvas.height],
                smoothed: canvas.classList.contains("shrunk"),
            },
            buttons: [...document.querySelectorAll(".controls button:not([hidden])")].map(
                (button) => button.getBoundingClientRect().right,
            ),
        };
    });
}

function expectFits(layout, screen, name) {
    const where = `${name} at ${screen.width} by ${screen.height}`;
    assert.equal(layout.viewWidth, screen.width, `${where}: the page was zoomed out`);
    assert.equal(layout.zoom, 1, `${where}: the page was zoomed`);
    assert.ok(layout.pageWidth <= layout.clientWidth, `${where}: the page scrolls sideways`);
    for (const right of layout.buttons) {
        assert.ok(right <= layout.viewWidth, `${where}: a button stands out of the screen`);
    }
    const canvas = layout.canvas;
    if (!canvas) return;
    assert.deepEqual(canvas.buffer, [640, 480], `${where}: the drawing buffer`);
    assert.ok(canvas.left >= 0 && canvas.right <= layout.viewWidth, `${where}: canvas cut off`);
    assert.ok(canvas.height <= layout.viewHeight, `${where}: the canvas is higher than the screen`);
    assert.ok(Math.abs(canvas.width / canvas.height - 4 / 3) < 0.01, `${where}: not at 4:3`);
    const room = layout.viewWidth >= RoomWidth && layout.viewHeight >= RoomHeight;
    if (room) {
        assert.deepEqual([canvas.width, canvas.height], [640, 480], `${where}: not at its size`);
    } else {
        assert.ok(canvas.width < 640, `${where}: wider than 640 pixels`);
    }
    const smoothed = canvas.width * layout.ratio < 640;
    assert.equal(canvas.smoothed, smoothed, `${where}: smoothed ${canvas.smoothed}`);
}

// Resolves after the page's next animation frame, by which it has taken in a change of size.
function nextFrame(page) {
    return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

const Pages = [
    { name: "the gallery", page: "" },
    ...Programs.map((p) => ({ ...p, name: p.title })),
];

describe("on every screen", { concurrency: true }, () => {
    for (const screen of Screens) {
        for (const ratio of Ratios) {
            const turned = { ...screen, width: screen.height, height: screen.width };
            it(`${screen.width} by ${screen.height} at a pixel ratio of ${ratio}, turned too`, async (t) => {
                const page = await openOn(t, screen, ratio);
                for (const { name, page: path } of Pages) {
                    await page.goto(server.url + path);
                    expectFits(await layoutOf(page), screen, name);
                    // Turned without a reload, as a phone is.
                    await page.setViewportSize({ width: turned.width, height: turned.height });
                    await nextFrame(page);
                    expectFits(await layoutOf(page), turned, name);
                    await page.setViewportSize({ width: screen.width, height: screen.height });
                }
                assert.deepEqual(page.errors, []);
            });
        }
    }
});

// The shape's probe pixel under a CSS place.
function probeUnder(box, place, program) {
    const pixel = bufferPixel(box, place);
    const [dx, dy] = program.cursorProbe;
    return { x: pixel.x + dx, y: pixel.y + dy };
}

// CSS places that put the shape's probe on each buffer pixel of spots.
function placesFor(box, spots, program) {
    const [dx, dy] = program.cursorProbe;
    return spots.map((spot) => cssPlace(box, { x: spot.x - dx, y: spot.y - dy }));
}

async function expectShapeUnder(page, box, place, program, away) {
    const probe = probeUnder(box, place, program);
    const gone = away && probeUnder(box, away, program);
    const shot = await shootUntil(
        page,
        (s) => !s.isBlackAt(probe.x, probe.y) && (!gone || s.isBlackAt(gone.x, gone.y)),
        { what: `the cursor shape at ${probe.x}, ${probe.y}` },
    );
    expectCursorAt(shot, probe, program);
}

// Opens the program on the phone, scrolled so that the page could move either way, with the
// shape dragged off the canvas (beyond its lower edge: nothing is clamped) and the scene at
// rest; the device, the canvas's box and three places on empty ground.
async function phoneScene(t, program, device) {
    const page = await openOn(t, Phone, PhoneRatio, server.url + program.page);
    await page.evaluate(() => window.scrollTo(0, 100));
    const box = await canvasOf(page).boundingBox();
    const input = device === "a pen" ? await penOn(page) : await fingersOn(page);
    await input.down(cssPlace(box, { x: 320, y: 240 }));
    await input.move(cssPlace(box, { x: 320, y: 480 + 3 * program.cursorReach }));
    await input.up();
    const spots = threeEmptySpots(await restingScene(page, program), program);
    return { page, input, box, places: placesFor(box, spots, program) };
}

const Devices = ["a finger", "two fingers", "a pen"];

describe("with a finger or a pen", { concurrency: true }, () => {
    for (const program of Planar) {
        for (const device of Devices) {
            it(`${program.title}: the shape stays under ${device} dragged across the canvas, and the page stays put`, async (t) => {
                const { page, input, box, places } = await phoneScene(t, program, device);
                const view = await pageView(page);
                const [first, second, third] = places;
                await input.down(first);
                await expectShapeUnder(page, box, first, program);
                if (device === "two fingers") {
                    // A second finger down on the canvas, moved along with the first: only the
                    // first one is the cursor.
                    await input.down(third);
                    await input.move(second, first);
                    await expectShapeUnder(page, box, second, program, first);
                    await input.move(third, second);
                    await expectShapeUnder(page, box, third, program, second);
                } else {
                    await input.move(second);
                    await expectShapeUnder(page, box, second, program, first);
                    await input.move(third);
                    await expectShapeUnder(page, box, third, program, second);
                }
                await input.up();
                assert.deepEqual(await pageView(page), view, "the page moved under the drag");
                assert.deepEqual(page.errors, []);
            });
        }
    }

    it("Gridclash: a tap places the shape, also once the phone is turned", async (t) => {
        const gridclash = Planar.find((program) => program.name === "gridclash");
        const { page, box, places } = await phoneScene(t, gridclash, "a finger");
        await page.touchscreen.tap(places[0].x, places[0].y);
        await expectShapeUnder(page, box, places[0], gridclash);

        await page.setViewportSize({ width: Phone.height, height: Phone.width });
        await canvasOf(page).scrollIntoViewIfNeeded();
        await nextFrame(page);
        const turned = await canvasOf(page).boundingBox();
        assert.ok(turned.width !== box.width, "the canvas kept its size on the turned phone");
        const spots = threeEmptySpots(await shootCanvas(page), gridclash);
        const [place] = placesFor(turned, [spots[1]], gridclash);
        await page.touchscreen.tap(place.x, place.y);
        await expectShapeUnder(page, turned, place, gridclash);
    });

    it("Gridclash: a finger dragged beside the canvas scrolls the page and leaves the shape", async (t) => {
        const gridclash = Planar.find((program) => program.name === "gridclash");
        const { page, input, box } = await phoneScene(t, gridclash, "a finger");
        const before = await shootCanvas(page);
        const view = await pageView(page);
        const below = { x: Math.round(box.x + box.width / 2), y: Phone.height - 40 };
        await input.down(below);
        await input.move({ x: below.x, y: below.y - 300 });
        await input.up();
        await page.waitForFunction((y) => window.scrollY > y, view.scrollY);
        assert.ok((await shootCanvas(page)).equals(before), "the scene changed");
    });
});
