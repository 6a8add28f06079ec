// Holding a situation still on each page: a click holds the cursor shape while the mouse goes to
// the buttons, until the next click on the canvas; the picture's own keys (Space, ".", the
// arrows) work while it has the keyboard and do nothing elsewhere, and Escape still ends the
// program; the code listing reads on a phone without sideways scrolling, wrapped lines indented
// beneath their start; and axe finds nothing on a phone or a desktop.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { launchChromium, openPage } from "./lib/browser.js";
import { serveFolder } from "./lib/site.js";
import { expectNoViolation } from "./lib/axe.js";
import { Planar, Programs } from "./lib/programs.js";
import { emptySpots, expectCursorAt, restingScene, threeEmptySpots } from "./lib/scene.js";
import { canvasOf, cssPlace, offCanvas, pointAt, shootCanvas, shootUntil } from "./lib/page.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");

// Long enough for a dozen frames at 60 a second on a loaded machine.
const Settle = 300;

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

async function open(t, program) {
    const page = await openPage(browser, server.url + program.page);
    t.after(() => page.close());
    await inState(page, "running");
    return page;
}

function inState(page, state) {
    return page.waitForFunction((s) => document.body.dataset.state === s, state);
}

function button(page, name) {
    return page.getByRole("button", { name, exact: true });
}

// Counts the frames that run from now on in window.framesRun.
function countFrames(page) {
    return page.evaluate(() => {
        window.framesRun = 0;
        const before = Module.afterFrame;
        Module.afterFrame = () => {
            window.framesRun++;
            if (before) before();
        };
    });
}

const framesRun = (page) => page.evaluate(() => window.framesRun);

// The CSS place that puts the shape's probe pixel on spot.
function placeFor(box, spot, program) {
    const [dx, dy] = program.cursorProbe;
    return cssPlace(box, { x: spot.x - dx, y: spot.y - dy });
}

// Waits for the cursor shape at spot with black around it, and for black at away.
function shapeAt(page, spot, program, away) {
    return shootUntil(
        page,
        (shot) => {
            try {
                expectCursorAt(shot, spot, program);
                return !away || shot.isBlackAt(away.x, away.y);
            } catch {
                return false;
            }
        },
        { what: `the cursor shape at ${spot.x}, ${spot.y}` },
    );
}

describe("a click holds the shape", { concurrency: true }, () => {
    for (const program of Planar) {
        it(`${program.title}: it stays while the mouse goes to Pause and back, until a click on the canvas lets it go`, async (t) => {
            const page = await open(t, program);
            const off = await offCanvas(page);
            await pointAt(page, off.x, off.y);
            const [first, second, third] = threeEmptySpots(
                await restingScene(page, program),
                program,
            );
            const box = await canvasOf(page).boundingBox();
            const click = async (spot) => {
                const place = placeFor(box, spot, program);
                await page.mouse.click(place.x, place.y);
            };
            await click(first);
            await shapeAt(page, first, program);

            // Across the canvas to Pause, pressed; then back over the canvas.
            const over = placeFor(box, second, program);
            await page.mouse.move(over.x, over.y, { steps: 5 });
            await button(page, "Pause").click();
            await inState(page, "paused");
            await button(page, "Resume").click();
            await inState(page, "running");
            await page.mouse.move(over.x, over.y, { steps: 5 });
            await sleep(Settle);
            const held = await shootCanvas(page);
            expectCursorAt(held, first, program);
            assert.ok(held.isBlackAt(second.x, second.y), "the shape followed the mouse");

            // It keeps its place on the canvas while the page scrolls under the mouse.
            await page.evaluate(() => window.scrollBy(0, 40));
            assert.equal(await page.evaluate(() => window.scrollY), 40, "the page did not scroll");
            await sleep(Settle);
            expectCursorAt(await shootCanvas(page), first, program);
            await page.evaluate(() => window.scrollTo(0, 0));

            // The next click on the canvas places it and lets it follow the mouse again.
            await click(second);
            await shapeAt(page, second, program, first);
            await pointAt(page, third.x - program.cursorProbe[0], third.y - program.cursorProbe[1]);
            await shapeAt(page, third, program, second);
            assert.deepEqual(page.errors, []);
        });
    }
});

describe("the picture's keys", { concurrency: true }, () => {
    for (const program of Programs) {
        it(`${program.title}: Space pauses and resumes and "." runs one frame on the picture, not elsewhere; Escape still ends`, async (t) => {
            const page = await open(t, program);
            await countFrames(page);
            const canvas = canvasOf(page);
            await canvas.focus();
            await page.keyboard.press("Space");
            await inState(page, "paused");
            await page.getByText(`${program.title} is paused.`).waitFor();
            const paused = await framesRun(page);
            await sleep(Settle);
            assert.equal(await framesRun(page), paused, "frames ran while paused");

            await page.keyboard.press(".");
            await page.waitForFunction((n) => window.framesRun === n + 1, paused);
            await sleep(Settle);
            assert.equal(await framesRun(page), paused + 1, 'more than one frame for a "."');

            await page.keyboard.press("Space");
            await inState(page, "running");
            await page.keyboard.press(".");
            await inState(page, "paused");
            const stopped = await framesRun(page);
            await sleep(Settle);
            assert.ok((await framesRun(page)) <= stopped + 1, '"." while running ran on');

            // With the keyboard on the listing, the keys are the browser's.
            await canvas.focus();
            await page.keyboard.press("Space");
            await inState(page, "running");
            await page.locator(".code pre").first().focus();
            await page.keyboard.press("Space");
            await page.keyboard.press(".");
            const going = await framesRun(page);
            await sleep(Settle);
            assert.equal(await page.evaluate(() => document.body.dataset.state), "running");
            assert.ok((await framesRun(page)) > going, "the frames stopped");

            // Escape ends the program, also while it is paused.
            await canvas.focus();
            await page.keyboard.press("Space");
            await inState(page, "paused");
            await page.keyboard.press("Escape");
            await inState(page, "over");
            assert.equal(await page.evaluate(() => document.body.dataset.exitCode), "0");
            assert.deepEqual(page.errors, []);
        });
    }

    // The non-black pixels' centre within half of spot: where the shape is, to a fraction of a
    // pixel also while Tiltclash's square turns.
    function centreNear(shot, spot, half) {
        let [sx, sy, n] = [0, 0, 0];
        for (let y = spot.y - half; y <= spot.y + half; y++) {
            for (let x = spot.x - half; x <= spot.x + half; x++) {
                if (!shot.isBlackAt(x, y)) [sx, sy, n] = [sx + x, sy + y, n + 1];
            }
        }
        return n === 0 ? null : { x: sx / n, y: sy / n };
    }

    for (const program of Planar) {
        it(`${program.title}: the arrows move the shape by a pixel, ten with Shift, and hold it there`, async (t) => {
            const page = await open(t, program);
            const off = await offCanvas(page);
            await pointAt(page, off.x, off.y);
            const scene = await restingScene(page, program);
            // Room for the shape ten pixels off the spot every way.
            const half = program.cursorReach + 14;
            const spots = emptySpots(scene, half);
            assert.ok(spots.length >= 2, "no two empty places in the scene");
            const [spot, other] = [spots[0], spots.at(-1)];
            await pointAt(page, spot.x - program.cursorProbe[0], spot.y - program.cursorProbe[1]);
            const start = centreNear(await shapeAt(page, spot, program), spot, half);
            const expectMovedBy = async (dx, dy, what) => {
                const want = { x: start.x + dx, y: start.y + dy };
                let last = null;
                await shootUntil(
                    page,
                    (shot) => {
                        last = centreNear(shot, spot, half);
                        return (
                            last &&
                            Math.abs(last.x - want.x) < 0.3 &&
                            Math.abs(last.y - want.y) < 0.3
                        );
                    },
                    {
                        what: `${what}: the shape moved by ${dx}, ${dy} (at ${JSON.stringify(last)})`,
                    },
                );
            };

            await canvasOf(page).focus();
            let moved = [0, 0];
            for (const [key, dx, dy] of [
                ["ArrowRight", 1, 0],
                ["Shift+ArrowDown", 0, 10],
                ["Shift+ArrowLeft", -10, 0],
                ["ArrowUp", 0, -1],
            ]) {
                await page.keyboard.press(key);
                moved = [moved[0] + dx, moved[1] + dy];
                await expectMovedBy(...moved, key);
            }
            // Held: the mouse moves elsewhere and the shape stays.
            await pointAt(page, other.x, other.y);
            await sleep(Settle);
            await expectMovedBy(...moved, "after the mouse moved");
            // With the keyboard elsewhere, the arrows leave it.
            await page.locator(".code pre").first().focus();
            await page.keyboard.press("ArrowRight");
            await sleep(Settle);
            await expectMovedBy(...moved, "after an arrow off the picture");
            assert.deepEqual(page.errors, []);
        });
    }
});

// How the listing lies on the page: whether anything scrolls sideways, and for each line that
// wraps whether its code starts on its first row and its rest right of where its code starts.
function listingLayout(page) {
    return page.evaluate(() => {
        const root = document.documentElement;
        const out = {
            pageScrolls: root.scrollWidth > root.clientWidth,
            scrolling: [],
            wrapped: 0,
            shallow: [],
        };
        for (const pre of document.querySelectorAll(".code pre")) {
            if (pre.scrollWidth > pre.clientWidth) out.scrolling.push(pre.scrollWidth);
        }
        for (const line of document.querySelectorAll(".code .line")) {
            // The line's code: its last text, after its indentation.
            const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
            let text = null;
            while (walker.nextNode()) text = walker.currentNode;
            const source = text?.textContent ?? "";
            const start = source.search(/\S/);
            if (start < 0) continue;
            const range = document.createRange();
            range.setStart(text, start);
            range.setEnd(text, start + 1);
            const head = range.getBoundingClientRect();
            range.setEnd(text, source.length);
            const rest = [...range.getClientRects()].filter(
                (r) => r.width > 0 && r.top >= head.bottom - 1,
            );
            if (rest.length === 0) continue;
            out.wrapped++;
            const top = line.getBoundingClientRect().top;
            if (head.top > top + 1 || Math.min(...rest.map((r) => r.left)) < head.right) {
                out.shallow.push(source.trim().slice(0, 50));
            }
        }
        return out;
    });
}

async function onPhone(t, width) {
    const context = await browser.newContext({
        viewport: { width, height: 844 },
        deviceScaleFactor: 3,
        hasTouch: true,
        isMobile: true,
    });
    t.after(() => context.close());
    return context.newPage();
}

describe("the code listing on a phone", { concurrency: true }, () => {
    for (const width of [320, 390]) {
        it(`${width} CSS pixels wide: no sideways scrolling, wrapped lines indented beneath their start`, async (t) => {
            const page = await onPhone(t, width);
            let wrapped = 0;
            for (const program of Programs) {
                await page.goto(server.url + program.page);
                const layout = await listingLayout(page);
                assert.equal(layout.pageScrolls, false, `${program.title}: the page scrolls`);
                assert.deepEqual(layout.scrolling, [], `${program.title}: a listing scrolls`);
                assert.deepEqual(layout.shallow, [], `${program.title}: wrapped at its start`);
                wrapped += layout.wrapped;
            }
            assert.ok(wrapped > 0, "no line wrapped: the test saw nothing");
        });
    }
});

describe(
    "no accessibility violation with the keys' words and the wrapped listing",
    { concurrency: true },
    () => {
        const screens = [
            { name: "a phone, 390 by 844", width: 390, height: 844, ratio: 3, touch: true },
            { name: "a desktop, 1280 by 800", width: 1280, height: 800, ratio: 1, touch: false },
        ];
        for (const screen of screens) {
            it(`on ${screen.name}, running and paused by Space`, async (t) => {
                const context = await browser.newContext({
                    viewport: { width: screen.width, height: screen.height },
                    deviceScaleFactor: screen.ratio,
                    hasTouch: screen.touch,
                    isMobile: screen.touch,
                });
                t.after(() => context.close());
                const page = await context.newPage();
                for (const program of Programs) {
                    await page.goto(server.url + program.page);
                    await inState(page, "running");
                    await expectNoViolation(page, `${program.title}, running`);
                    await canvasOf(page).focus();
                    await page.keyboard.press("Space");
                    await inState(page, "paused");
                    await expectNoViolation(page, `${program.title}, paused`);
                }
            });
        }
    },
);
