// Each program's page in headless Chromium: it loads cleanly, draws its scene, follows the
// pointer, ends on Escape or its End button and starts again, pauses and steps, shows its
// collision test's source, and says what went wrong when WebGL is lost or missing.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFile, writeFile, mkdir } from "node:fs/promises";
import { join } from "node:path";
import { launchChromium, openPage } from "./lib/browser.js";
import { serveFolder } from "./lib/site.js";
import { Programs } from "./lib/programs.js";
import {
    census,
    expectCursorAt,
    restingScene,
    sceneColours,
    sceneShows,
    threeEmptySpots,
} from "./lib/scene.js";
import { canvasOf, offCanvas, pageView, pointAt, shootCanvas, shootUntil } from "./lib/page.js";
import { writePng } from "./lib/image.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");
const failures = join(root, "build/browser/test-shots");

// Orbclash's balls fall a step a frame from high above the camera's view: at 60 frames a
// second the first of them shows some five seconds after the start.
const FirstShapesTimeout = 30000;
// A browser frame is 1/60 s; this leaves room for a loaded two-core machine.
const EndTimeout = 2000;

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

// Opens the program's page, closed again when the test ends.
async function open(t, program, options) {
    const page = await openPage(browser, server.url + program.page, options);
    t.after(() => page.close());
    return page;
}

// Runs check, saving the shot an error carries beside its name when it fails.
async function keepingShot(name, check) {
    try {
        return await check();
    } catch (error) {
        if (error.shot) {
            await mkdir(failures, { recursive: true });
            const file = join(failures, `${name}.png`);
            await writeFile(file, writePng(error.shot));
            error.message += `\nlast shot: ${file}`;
        }
        throw error;
    }
}

function showsTheScene(program) {
    const colours = sceneColours(program);
    return (shot) => sceneShows(program, census(shot, colours));
}

// Fails, with the shot, when it shows a colour the program never draws (a smoothed edge, say).
function expectOnlySceneColours(shot, program) {
    const { stranger } = census(shot, sceneColours(program));
    if (stranger) {
        const { x, y, pixel } = stranger;
        throw Object.assign(new Error(`a colour the scene never draws, ${pixel}, at ${x}, ${y}`), {
            shot,
        });
    }
}

// Resolves once the program has drawn a frame, of anything but black.
function firstFrame(page) {
    return shootUntil(page, (shot) => shot.rgb.some((c) => c !== 0), { what: "a first frame" });
}

// The page's line that says the program ended.
function endedLine(page) {
    return page.getByText(/\bended\b/);
}

// The program's exit code, which the page keeps on its body once the program has ended.
function exitCode(page) {
    return page.evaluate(() => document.body.dataset.exitCode);
}

function button(page, name) {
    return page.getByRole("button", { name, exact: true });
}

// Ends the program by end(), then expects the exit code 0 and the line that says so.
async function expectEnds(page, end) {
    assert.equal(await endedLine(page).count(), 0, 'the page says "ended" before the end');
    await end();
    await endedLine(page).first().waitFor({ state: "visible", timeout: EndTimeout });
    assert.equal(await exitCode(page), "0");
}

function expectEscapeEnds(page) {
    return expectEnds(page, () => page.keyboard.press("Escape"));
}

// Waits for the scene again after Start again, which loads the page afresh.
async function expectStartsAgain(page, program) {
    await button(page, "Start again").click();
    await page.waitForFunction(() => document.body.dataset.state === "running");
    await keepingShot(`${program.name}-again`, () =>
        shootUntil(page, showsTheScene(program), {
            what: "the scene again",
            timeout: FirstShapesTimeout,
        }),
    );
}

// The definition of function in a source file, as the file has it: from the line that starts
// it to its closing brace at the start of a line.
async function sourceOf(file, name) {
    const text = await readFile(join(root, file), "utf8");
    const start = text.search(new RegExp(`^\\w[^\\n;{]*\\b${name}\\(`, "m"));
    assert.ok(start >= 0, `${file} defines no ${name}`);
    return text.slice(start, text.indexOf("\n}", start) + 2);
}

// The five programs side by side, the tests of each one after the other.
describe("the pages", { concurrency: true }, () => {
    for (const program of Programs) {
        describe(program.title, { concurrency: 1 }, () => {
            it("loads with no console error, on a 640 by 480 canvas, and shows the scene", async (t) => {
                const page = await open(t, program);
                const canvas = canvasOf(page);
                assert.deepEqual(await canvas.evaluate((c) => [c.width, c.height]), [640, 480]);
                const box = await canvas.boundingBox();
                assert.deepEqual([box.width, box.height], [640, 480]);
                assert.equal(await page.title(), program.title);
                await keepingShot(`${program.name}-scene`, async () => {
                    const shot = await shootUntil(page, showsTheScene(program), {
                        what: "the scene",
                        timeout: FirstShapesTimeout,
                    });
                    expectOnlySceneColours(shot, program);
                });
                assert.deepEqual(page.errors, []);
            });

            it("ends on Escape and says so", async (t) => {
                const page = await open(t, program);
                await firstFrame(page);
                await expectEscapeEnds(page);
                assert.deepEqual(page.errors, []);
            });

            it("ends on Escape while the pointer keeps moving", async (t) => {
                const page = await open(t, program);
                const box = await canvasOf(page).boundingBox();
                let moving = true;
                const mover = (async () => {
                    for (let i = 0; moving; i++) {
                        await page.mouse.move(
                            box.x + 20 + ((i * 7) % 600),
                            box.y + 20 + ((i * 13) % 440),
                        );
                    }
                })();
                await new Promise((resolve) => setTimeout(resolve, 500));
                try {
                    await expectEscapeEnds(page);
                } finally {
                    moving = false;
                    await mover;
                }
                assert.deepEqual(page.errors, []);
            });

            it("ends on its End button as on Escape, and starts again on request", async (t) => {
                const page = await open(t, program);
                await firstFrame(page);
                await expectEnds(page, () => button(page, "End").click());
                assert.equal(
                    await page.evaluate(() => document.activeElement.textContent),
                    "Start again",
                );
                await expectStartsAgain(page, program);
                assert.deepEqual(page.errors, []);
            });

            it("says so when it loses its WebGL context, and starts again on request", async (t) => {
                const page = await open(t, program);
                await firstFrame(page);
                await canvasOf(page).evaluate((canvas) =>
                    canvas.getContext("webgl").getExtension("WEBGL_lose_context").loseContext(),
                );
                await page
                    .getByText(/\blost\b/)
                    .first()
                    .waitFor({ state: "visible", timeout: EndTimeout });
                // The program waits, its last frame on the canvas, for Start again.
                await new Promise((resolve) => setTimeout(resolve, 200));
                assert.equal(await exitCode(page), undefined, "the program ended");
                assert.ok(await canvasOf(page).isVisible(), "the canvas has gone");
                await expectStartsAgain(page, program);
            });

            it("shows the source of its collision test, as the file has it", async (t) => {
                const page = await open(t, program);
                const shown = await page.locator(".code pre").allTextContents();
                const { file, overlap } = program.test;
                const source = await sourceOf(file, overlap);
                assert.ok(
                    shown.some((text) => text.includes(source)),
                    `no listing holds ${overlap} as ${file} has it`,
                );
            });

            if (program.form === "planar") {
                it("draws the cursor shape under the pointer", (t) =>
                    keepingShot(`${program.name}-cursor`, () =>
                        expectCursorFollowsPointer(t, program),
                    ));
                // The program keeps the canvas's place on the page until something moves it.
                it("draws the cursor shape under the pointer once the page has scrolled", (t) =>
                    keepingShot(`${program.name}-cursor-scrolled`, () =>
                        expectCursorFollowsPointer(t, program, { scroll: 40 }),
                    ));
            }
        });
    }
});

// The cursor shape follows the pointer from one empty spot to another, the page first scrolled
// down by `scroll` CSS pixels between the two.
async function expectCursorFollowsPointer(t, program, { scroll = 0 } = {}) {
    const page = await open(t, program);
    const off = await offCanvas(page);
    await pointAt(page, off.x, off.y);
    const [first, second] = threeEmptySpots(await restingScene(page, program), program);
    const [dx, dy] = program.cursorProbe;

    await pointAt(page, first.x - dx, first.y - dy);
    const there = await shootUntil(page, (shot) => !shot.isBlackAt(first.x, first.y), {
        what: `the cursor shape at ${first.x}, ${first.y}`,
    });
    expectCursorAt(there, first, program);

    if (scroll) {
        await page.evaluate((down) => window.scrollBy(0, down), scroll);
        assert.equal((await pageView(page)).scrollY, scroll, "the page did not scroll");
    }
    await pointAt(page, second.x - dx, second.y - dy);
    const moved = await shootUntil(
        page,
        (shot) => !shot.isBlackAt(second.x, second.y) && shot.isBlackAt(first.x, first.y),
        { what: `the cursor shape gone from ${first.x}, ${first.y} to ${second.x}, ${second.y}` },
    );
    expectCursorAt(moved, second, program);
}

// Pause stops the frames, so the turning square stands still; Step runs exactly one, which
// turns it by the time since the pause; Resume runs them again. The buttons are pressed from
// the keyboard, so that the mouse stays where the square is.
describe("the buttons", () => {
    it("Tiltclash: Pause freezes the canvas, Step changes it once, Resume goes on", async (t) => {
        const tiltclash = Programs.find((program) => program.name === "tiltclash");
        const page = await open(t, tiltclash);
        await pointAt(page, 320, 240);
        await firstFrame(page);
        const settle = () => new Promise((resolve) => setTimeout(resolve, 300));

        await button(page, "Pause").press("Enter");
        await page.getByText("Tiltclash is paused.").waitFor();
        await settle();
        const paused = await shootCanvas(page);
        await settle();
        assert.ok((await shootCanvas(page)).equals(paused), "the canvas changed while paused");

        await button(page, "Step").press("Enter");
        const stepped = await shootUntil(page, (shot) => !shot.equals(paused), {
            what: "the frame that Step runs",
        });
        await settle();
        assert.ok((await shootCanvas(page)).equals(stepped), "more than one frame after Step");

        await button(page, "Resume").press("Enter");
        let last = await shootUntil(page, (shot) => !shot.equals(stepped), {
            what: "the frames after Resume",
        });
        last = await shootUntil(page, (shot) => !shot.equals(last), {
            what: "the frames going on after Resume",
        });
        assert.equal(await button(page, "Step").isDisabled(), true);
        assert.deepEqual(page.errors, []);
    });

    it("Gridclash: Tab takes the focus from the canvas to each button, ringed, and Enter presses it", async (t) => {
        const gridclash = Programs.find((program) => program.name === "gridclash");
        const page = await open(t, gridclash);
        await page.waitForFunction(() => document.body.dataset.state === "running");
        const focused = () =>
            page.evaluate(() => {
                const focus = document.activeElement;
                const style = getComputedStyle(focus);
                return { name: focus.id, ring: `${style.outlineStyle} ${style.outlineWidth}` };
            });
        assert.equal((await focused()).name, "canvas");
        // Step can be pressed only while paused: Tab passes it by.
        for (const name of ["pause", "edit", "copy-link", "end"]) {
            await page.keyboard.press("Tab");
            assert.deepEqual(await focused(), { name, ring: "solid 3px" });
        }
        await expectEnds(page, () => page.keyboard.press("Enter"));
        assert.deepEqual(await focused(), { name: "again", ring: "solid 3px" });
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => document.body.dataset.state === "running");
    });
});

describe("the gallery", () => {
    it("shows each program's screenshot and links to its page", async () => {
        const page = await openPage(browser, server.url);
        try {
            for (const program of Programs) {
                const picture = page.getByRole("img", { name: program.title });
                assert.ok(
                    await picture.evaluate((img) => img.complete && img.naturalWidth > 0),
                    `${program.title}: no screenshot`,
                );
                const links = page.getByRole("link", { name: program.title, exact: true });
                assert.equal(await links.first().getAttribute("href"), program.page);
            }
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });
});

// Where the canvas stands on the program's page with WebGL.
async function canvasBox(t, program) {
    const page = await open(t, program);
    return canvasOf(page).boundingBox();
}

describe("without WebGL", { concurrency: true }, () => {
    let plain;
    before(async () => {
        plain = await launchChromium(["--disable-webgl", "--disable-3d-apis"]);
    });
    after(() => plain?.close());

    for (const program of Programs) {
        it(`${program.title} says it cannot open the window where the canvas would be`, async (t) => {
            const page = await openPage(plain, server.url + program.page);
            t.after(() => page.close());
            const line = page.getByText(
                `${program.title}: cannot open the window: WebGL is not available`,
            );
            await line.waitFor({ state: "visible", timeout: 5000 });
            assert.equal(await canvasOf(page).isVisible(), false, "a blank canvas is still shown");
            assert.equal(await exitCode(page), "1");
            const shown = await line.boundingBox();
            const canvas = await canvasBox(t, program);
            const inside = (v, from, length) => v >= from && v < from + length;
            assert.ok(
                inside(shown.x, canvas.x, canvas.width) && inside(shown.y, canvas.y, canvas.height),
                `the line at ${shown.x}, ${shown.y} is not where the canvas would be`,
            );
        });
    }
});
