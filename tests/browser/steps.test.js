// Stepping through the test on the pages that walk through it: with "Show the test" on and one
// pair in focus, "Next step" walks from step 1 to the last the code evaluates and "Previous step"
// goes back, so do "]" and "[" on the focused picture; the running line of the listing is marked
// with aria-current="step" and holds the listener's call; axe-core finds nothing, on a phone and
// on a desktop. The pictures are kept in build/browser/test-shots/steps-*.png to look at.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import { join } from "node:path";
import { launchChromium, openPage } from "./lib/browser.js";
import { Programs } from "./lib/programs.js";
import { pointAt } from "./lib/page.js";
import { expectNoViolation } from "./lib/axe.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");
const shots = join(root, "build/browser/test-shots");

// Each page that steps, and the fewest steps of a pair worth walking there.
const Stepping = { Gridclash: 2, Ringclash: 1, Tiltclash: 2, Orbclash: 1 };
const Screens = [
    { name: "phone", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true },
    { name: "desktop", viewport: { width: 1280, height: 800 } },
];

let server;
let browser;

before(async () => {
    server = await serveFolder(site);
    browser = await launchChromium();
    await mkdir(shots, { recursive: true });
});

after(async () => {
    await browser?.close();
    await server?.close();
});

function words(page) {
    return page.locator("#step-words").textContent();
}

// "Step k of m" of the words: [k, m], or null with no pair in focus.
async function stepOf(page) {
    const found = /^Step (\d+) of (\d+): /.exec(await words(page));
    return found ? [Number(found[1]), Number(found[2])] : null;
}

// Points at places across the picture until a pair is in focus whose test takes at least
// fewest steps; then pauses, from the keyboard so that the mouse stays where it is. The words
// lag the frames by up to a quarter of a second, so the paused frame may have another pair, or
// none: then it runs on and looks again.
async function focusAPair(page, program, fewest) {
    const enough = async () => {
        const steps = await pause(page);
        if (steps !== null && steps >= fewest) return steps;
        await resume(page);
        return null;
    };
    // Orbclash's pair is one its frame pushed apart, wherever the pointer is: once the balls
    // land, some five seconds in, or longer with many pages running side by side.
    if (program.form === "spatial") {
        for (let tries = 0; tries < 20; tries++) {
            await page.waitForFunction(
                () => document.getElementById("step-words").textContent.startsWith("Step "),
                null,
                { timeout: 60000 },
            );
            const steps = await enough();
            if (steps !== null) return steps;
        }
        throw new Error("no pushed pair stayed in focus when paused");
    }
    // From the middle of the picture outwards, where the step's drawing has room.
    const places = [];
    for (let y = 60; y < 460; y += 20) {
        for (let x = 40; x < 620; x += 20) places.push([x, y]);
    }
    places.sort((a, b) => Math.hypot(a[0] - 320, a[1] - 240) - Math.hypot(b[0] - 320, b[1] - 240));
    for (const [x, y] of places) {
        await pointAt(page, x, y);
        await page.waitForTimeout(60);
        const step = await stepOf(page);
        if (!step || step[1] < fewest) continue;
        const steps = await enough();
        if (steps !== null) return steps;
    }
    throw new Error(`no pair of ${fewest} steps or more anywhere`);
}

// Pauses from the keyboard, so that the mouse stays where it is; resolves to the number of steps
// of the pair in focus in the paused frame, or null with none.
async function pause(page) {
    await page.locator("#pause").focus();
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.body.dataset.state === "paused");
    // The words follow the last frame's pair within a quarter of a second.
    await page.waitForTimeout(400);
    return (await stepOf(page))?.[1] ?? null;
}

// Resumes from the keyboard, as pause() paused.
async function resume(page) {
    await page.locator("#pause").focus();
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.body.dataset.state === "running");
}

// The listing's marked line, as { file, line, text }, and how many lines are so marked.
function markedLine(page) {
    return page.evaluate(() => {
        const marked = document.querySelectorAll('.code [aria-current="step"]');
        const line = marked[0];
        return {
            count: marked.length,
            file: line?.closest("pre")?.dataset.file,
            line: line?.dataset.line,
            text: line?.textContent,
        };
    });
}

// The picture, the buttons and the step's words, from the top of the picture to the end of what
// the test did not need, for a person to look at.
async function shootStepView(page, name) {
    const top = await page.locator("#stage").boundingBox();
    const bottom = await page.locator("#step-not-needed").boundingBox();
    const scroll = await page.evaluate(() => window.scrollY);
    await page.screenshot({
        path: join(shots, name),
        fullPage: true,
        clip: {
            x: 0,
            y: top.y + scroll,
            width: page.viewportSize().width,
            height: bottom.y + bottom.height - top.y,
        },
    });
}

// Walks to the pair's last step from the keyboard, on the focused picture; resolves to its words,
// or to "" when no pair is in focus any more: the words lag the frames by up to a quarter second,
// so those read before may have been a place's the pointer has left.
async function lastStep(page) {
    await page.locator("#canvas").focus();
    const step = await stepOf(page);
    if (!step) return "";
    for (let k = 1; k < step[1]; k++) await page.keyboard.press("]");
    return words(page);
}

describe("stepping through the test", { concurrency: true }, () => {
    for (const program of Programs.filter((p) => p.title in Stepping)) {
        for (const screen of Screens) {
            it(`${program.title} on a ${screen.name}: the buttons and keys walk the steps`, async (t) => {
                const page = await openPage(browser, server.url + program.page, screen);
                t.after(() => page.close());
                await page.waitForFunction(() => document.body.dataset.state === "running");
                const steps = page.getByRole("region", { name: "Step by step" });
                assert.equal(await steps.isVisible(), false, "hidden with the test not shown");
                await page.getByRole("switch", { name: "Show the test" }).check();
                const m = await focusAPair(page, program, Stepping[program.title]);

                const next = page.getByRole("button", { name: "Next step", exact: true });
                const previous = page.getByRole("button", { name: "Previous step", exact: true });
                assert.deepEqual(await stepOf(page), [1, m]);
                assert.equal(await previous.getAttribute("aria-disabled"), "true");
                const lines = [];
                for (let k = 1; k <= m; k++) {
                    if (k > 1) await next.click();
                    assert.deepEqual(await stepOf(page), [k, m], `after ${k - 1} presses`);
                    const marked = await markedLine(page);
                    assert.equal(marked.count, 1, `step ${k}: one line marked`);
                    assert.match(marked.text, /listener/, `step ${k}: the line tells the listener`);
                    lines.push(marked);
                }
                assert.equal(await next.getAttribute("aria-disabled"), "true");
                await next.focus(); // a button marked disabled still takes a key press
                await page.keyboard.press("Enter");
                assert.deepEqual(await stepOf(page), [m, m], "no step after the last");
                assert.match(await words(page), /answers (overlapping|apart)\b/);
                const answer = /answers (overlapping|apart)/.exec(await words(page))[1];
                assert.match(await page.locator("#step-pair").textContent(), new RegExp(answer));
                await shootStepView(page, `steps-${program.name}-${screen.name}.png`);
                await page
                    .locator('.code [aria-current="step"]')
                    .locator("xpath=ancestor::pre")
                    .screenshot({
                        path: join(shots, `steps-${program.name}-${screen.name}-listing.png`),
                    });
                await expectNoViolation(page, `${screen.name}, at the last step`);

                for (let k = m - 1; k >= 1; k--) {
                    await previous.click();
                    assert.deepEqual(await stepOf(page), [k, m]);
                    assert.deepEqual(await markedLine(page), lines[k - 1], `step ${k} again`);
                }

                // The same from the keyboard, on the focused picture.
                await page.locator("#canvas").focus();
                await page.keyboard.press("]");
                assert.deepEqual(await stepOf(page), [Math.min(2, m), m]);
                await page.keyboard.press("[");
                assert.deepEqual(await stepOf(page), [1, m]);

                await page.getByRole("switch", { name: "Show the test" }).uncheck();
                assert.equal((await markedLine(page)).count, 0, "no line marked with the test off");
                assert.deepEqual(page.errors, []);
            });
        }
    }

    // Gridclash's shapes lie on whole pixels: a square apart on x by a whole gap, moved by that
    // gap, touches the rectangle, and the step that decides says so.
    it("Gridclash: a touching pair is called touching", async (t) => {
        const page = await openPage(browser, server.url + "gridclash.html");
        t.after(() => page.close());
        await page.waitForFunction(() => document.body.dataset.state === "running");
        await page.getByRole("switch", { name: "Show the test" }).check();
        const apart =
            /apart across, by (\d+) pixels between the square's right edge and rectangle (\d+)'s left edge/;
        for (let y = 60; y < 440; y += 20) {
            for (let x = 40; x < 600; x += 20) {
                await pointAt(page, x, y);
                await page.waitForTimeout(60);
                if (!(await stepOf(page))) continue;
                const found = apart.exec(await lastStep(page));
                if (!found) continue;
                // The same pair, so the walk stays on its last step while the words catch up.
                await pointAt(page, x + Number(found[1]), y);
                const moved = await page
                    .waitForFunction(
                        () =>
                            !/ by \d+ pixels/.test(
                                document.getElementById("step-words").textContent,
                            ),
                        null,
                        { timeout: 3000 },
                    )
                    .then(
                        () => true,
                        () => false,
                    );
                const title = `the cursor square and rectangle ${found[2]},`;
                if (!moved || !(await page.locator("#step-pair").textContent()).includes(title))
                    continue; // another rectangle came into focus
                assert.match(
                    await lastStep(page),
                    /touch, which counts as apart\. The test stops here and answers apart\.$/,
                );
                assert.match(await page.locator("#step-pair").textContent(), /apart\.$/);
                return;
            }
        }
        assert.fail("no rectangle lay apart across from the square anywhere");
    });
});
