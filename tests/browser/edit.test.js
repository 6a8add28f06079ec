// Edit on every page: a shape dragged on the picture, turned with the wheel where it
// has an angle, and its figures typed in the form, each changing the figures the program keeps
// as asked; what the scene could not hold refused with one line; the edited scene's link opening
// the same picture on a fresh page; and no accessibility violation in Edit on a phone and on a
// desktop. The bad edit links are in link.test.js's table.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { launchChromium, openPage } from "./lib/browser.js";
import { expectNoViolation } from "./lib/axe.js";
import { countDifferentPixels } from "./lib/image.js";
import { inState, linkOpened, sectionsOf, settledLink } from "./lib/link.js";
import { canvasOf, cssPlace, shootCanvas } from "./lib/page.js";
import { Programs } from "./lib/programs.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");

// What each page's Edit shows of a shape: its figures' boxes by label, the two that place it,
// and the one that turns it.
// Orbclash's figures are where each ball starts, and its drag moves that start across the floor;
// a Crateclash box's drag moves its centre level.
const Editing = {
    gridclash: { place: ["Top-left corner, x", "Top-left corner, y"], size: "Width" },
    ringclash: { place: ["Centre, x", "Centre, y"], size: "Radius" },
    tiltclash: { place: ["Centre, x", "Centre, y"], size: "Height", turn: "Angle, in radians" },
    orbclash: {
        place: ["Start, x", "Start, z"],
        height: "Start, y",
        size: "Radius",
        noun: "Ball",
        step: 0.1,
        frames: 500,
        top: 240,
    },
    crateclash: {
        place: ["Centre, x", "Centre, z"],
        height: "Centre, y",
        size: "Edge along the first axis",
        noun: "Box",
        step: 0.1,
        top: 130,
    },
};
const Edited = Programs.filter((program) => Object.hasOwn(Editing, program.name));
if (Edited.length !== Programs.length)
    throw new Error("tests/browser/edit.test.js: a page without its Editing entry");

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

async function open(t, url, options) {
    const page = await openPage(browser, url, options);
    t.after(() => page.close());
    await page.waitForFunction(() => ["running", "paused"].includes(document.body.dataset.state));
    return page;
}

function button(page, name) {
    return page.getByRole("button", { name, exact: true });
}

function figure(page, label) {
    return page.getByRole("textbox", { name: label, exact: true });
}

// A figure as the page shows it, the shortest decimal that reads back to its 32-bit float.
async function figureOf(page, label) {
    return Math.fround(Number((await figure(page, label).inputValue()).replace("\u2212", "-")));
}

// A shape the frame shows and the buffer pixel where it does, or null: from the row top down,
// where the eye looks down on the shape's level plane, so that a drag can move it across it
// (Orbclash's balls below the middle of the picture; Crateclash's boxes hang higher, nearer the
// eye's height, which their plane's horizon lies a little above).
// It lies there some pixels either way, so that a pointer a pixel off still takes it.
function shownShape(top) {
    const around = [-3, 0, 3];
    for (let y = top; y < 420; y += 5) {
        for (let x = 160; x < 480; x += 5) {
            const shape = Module._EditPick(x + 0.5, y + 0.5);
            const inside = around.every((dx) =>
                around.every((dy) => Module._EditPick(x + dx + 0.5, y + dy + 0.5) === shape),
            );
            if (shape >= 0 && inside) return { shape, x, y };
        }
    }
    return null;
}

// Edit on; Orbclash's balls first down on the floor, some 8 seconds after the start.
async function startEditing(page, program) {
    const frames = Editing[program?.name]?.frames;
    if (frames) {
        await page.waitForFunction((n) => Module._FramesRun() >= n, frames, {
            timeout: 60000,
            polling: 250,
        });
    }
    await button(page, "Edit").click();
    await inState(page, "paused");
    assert.equal(await button(page, "Edit").getAttribute("aria-pressed"), "true");
}

// A shape other than the cursor's and a buffer pixel where it lies on top: the middle of its
// figures' place, for each shape in turn until one is not covered there; a ball, once the balls
// have come down, where the frame shows one.
async function shapeOnTop(page, program) {
    if (program.form === "spatial") {
        const found = await page.evaluate(shownShape, Editing[program.name].top);
        if (!found) throw new Error("no shape is shown");
        await page.getByRole("combobox", { name: "Shape" }).selectOption(String(found.shape));
        return found;
    }
    const [px, py] = Editing[program.name].place;
    const chooser = page.getByRole("combobox", { name: "Shape" });
    const count = await chooser.locator("option").count();
    for (let shape = 0; shape < count - 1; shape++) {
        await chooser.selectOption(String(shape));
        let [x, y] = [await figureOf(page, px), await figureOf(page, py)];
        if (program.name === "gridclash") [x, y] = [x + 5, y + 5]; // the corner is its top-left
        if (x < 40 || y < 40 || x > 560 || y > 400) continue; // room to drag it
        const picked = await page.evaluate(([x, y]) => Module._EditPick(x + 0.5, y + 0.5), [x, y]);
        if (picked === shape) return { shape, x, y };
    }
    throw new Error("no shape lies on top at its middle");
}

// The program's canvas alone, the layer hidden.
async function shootProgram(page) {
    await page.addStyleTag({ content: "#layer { visibility: hidden; }" });
    return shootCanvas(page);
}

// The program's canvas as it stands, once two frames have drawn the last change.
async function shotAfterRedraw(page) {
    await page.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
    );
    await sleep(100);
    return shootProgram(page);
}

describe("Edit changes the figures the program keeps", { concurrency: true }, () => {
    for (const program of Edited) {
        const { place, size, turn, noun = "Shape", step = 1 } = Editing[program.name];

        it(`${program.title}: a drag moves a shape by as many pixels${turn ? ", the wheel turns it" : ""}`, async (t) => {
            const page = await open(t, server.url + program.page);
            await startEditing(page, program);
            const { shape, x, y } = await shapeOnTop(page, program);
            const before = [await figureOf(page, place[0]), await figureOf(page, place[1])];
            const height = Editing[program.name].height;
            const startHeight = height && (await figureOf(page, height));
            const shot = await shotAfterRedraw(page);
            const box = await canvasOf(page).boundingBox();
            const from = cssPlace(box, { x, y });
            const to = cssPlace(box, { x: x + 30, y: y + 20 });
            await page.mouse.move(from.x, from.y);
            await page.mouse.down();
            await page.mouse.move(to.x, to.y, { steps: 5 });
            await page.mouse.up();
            const chooser = page.getByRole("combobox", { name: "Shape" });
            assert.equal(await chooser.inputValue(), String(shape));
            const after = [await figureOf(page, place[0]), await figureOf(page, place[1])];
            if (program.form === "planar") {
                assert.deepEqual(after, [before[0] + 30, before[1] + 20]);
            } else {
                // Across the floor, away from where it was: its start moves, its height not.
                assert.notDeepEqual(after, before);
                assert.equal(await figureOf(page, height), startHeight);
            }
            assert.ok(countDifferentPixels(shot, await shotAfterRedraw(page)) > 0);
            if (turn) {
                // The wheel turns the shape on top under the pointer, a notch 0.05 radians.
                const at = cssPlace(box, { x: x + 30, y: y + 20 });
                const under = await page.evaluate(
                    ([x, y]) => Module._EditPick(x + 0.5, y + 0.5),
                    [x + 30, y + 20],
                );
                await chooser.selectOption(String(under));
                const angle = await figureOf(page, turn);
                await page.mouse.move(at.x, at.y);
                await page.mouse.wheel(0, 100);
                await page.getByText(/was turned to/).waitFor();
                assert.equal(await chooser.inputValue(), String(under));
                const turned = Math.fround(angle + 0.05);
                assert.equal(await figureOf(page, turn), turned);
                await page.mouse.wheel(0, -100);
                await page.waitForFunction(
                    (a) => document.getElementById("edit-line").textContent.includes(a),
                    `turned to ${String(angle).slice(0, 5)}`,
                );
                assert.equal(await figureOf(page, turn), Math.fround(turned - 0.05));
            }
            assert.deepEqual(page.errors, []);
        });

        it(`${program.title}: the figures typed in the form, and what the scene cannot hold refused`, async (t) => {
            const page = await open(t, server.url + program.page);
            await startEditing(page, program);
            const chooser = page.getByRole("combobox", { name: "Shape" });
            await chooser.focus();
            await chooser.selectOption("3");
            await figure(page, place[0]).fill("123.25");
            await figure(page, place[1]).fill("-0.1");
            await figure(page, size).fill("12.5");
            if (turn) await figure(page, turn).fill("1e-3");
            await figure(page, size).press("Enter");
            await page.getByText(`${noun} 3 now has the figures typed.`).waitFor();
            const kept = async () =>
                page.evaluate(
                    (labels) =>
                        labels.map((label) => {
                            const input = [...document.querySelectorAll(".edit-fields input")].find(
                                (i) => i.labels[0].textContent === label,
                            );
                            return input.value;
                        }),
                    [...place, size, ...(turn ? [turn] : [])],
                );
            // As 32-bit floats hold them, each the shortest decimal that reads back to it.
            assert.deepEqual(await kept(), [
                "123.25",
                "\u22120.1",
                "12.5",
                ...(turn ? ["0.001"] : []),
            ]);
            // The arrow keys in a figure's box step it.
            await figure(page, place[0]).press("ArrowUp");
            await page.getByText(`has its ${place[0].toLowerCase()} ${123.25 + step}`).waitFor();

            for (const [typed, said] of [
                ["-3", /its .* \u22123 is not from 0 to 10,000\.$/],
                ["1e9", /its .* 1e9 is not from 0 to 10,000\.$/],
                ["NaN", /its .* "NaN" is not a number\.$/],
                ["Infinity", /"Infinity" is not a number\.$/],
                ["9".repeat(1000), /"9{24}" is not a number\.$/],
            ]) {
                await figure(page, size).fill(typed);
                await button(page, "Apply").click();
                const line = page.locator("#edit-line");
                await page.waitForFunction(() =>
                    document.getElementById("edit-line").textContent.includes("left as it was"),
                );
                assert.match(
                    await line.textContent(),
                    new RegExp(`^${noun} 3 was left as it was: `),
                );
                assert.match(await line.textContent(), said);
                await chooser.selectOption("3");
                assert.equal(await figure(page, size).inputValue(), "12.5");
            }
            assert.deepEqual(page.errors, []);
        });

        it(`${program.title}: the edited scene's link opens the same picture and readout`, async (t) => {
            const first = await open(t, server.url + program.page);
            await first.getByRole("switch", { name: "Show the test" }).check();
            await startEditing(first, program);
            const { shape, x, y } = await shapeOnTop(first, program);
            const box = await canvasOf(first).boundingBox();
            const from = cssPlace(box, { x, y });
            await first.mouse.move(from.x, from.y);
            await first.mouse.down();
            await first.mouse.move(from.x - 17, from.y + 9, { steps: 3 });
            await first.mouse.up();
            // Another shape typed than the one dragged, so that the link holds two edits.
            const typed = shape === 7 ? "8" : "7";
            await first.getByRole("combobox", { name: "Shape" }).selectOption(typed);
            await figure(first, size).fill("21.75");
            if (turn) await figure(first, turn).fill("0.3");
            await button(first, "Apply").click();
            await first.getByText(`${noun} ${typed} now has the figures typed.`).waitFor();
            // Orbclash's frames run again from the edited start before the link is written.
            const link = await settledLink(
                first,
                (_, s) => s.has("paused") && s.get("edit")?.split("~").length === 2,
            );
            await sleep(700);
            const readout = await first.locator("#readout").textContent();
            const shot = await shotAfterRedraw(first);

            const second = await open(t, `${server.url}${program.page}#${link}`);
            await inState(second, "paused");
            await linkOpened(second);
            assert.equal(await settledLink(second), link);
            await sleep(700);
            // Orbclash's words on the last five seconds too: both pages looked back over the
            // edited scene's frames.
            assert.equal(await second.locator("#readout").textContent(), readout);
            assert.equal(countDifferentPixels(shot, await shootProgram(second)), 0);
            // Leaving Edit goes on from the edited scene; its link keeps the edits.
            await button(first, "Edit").click();
            await inState(first, "running");
            assert.equal(
                sectionsOf(
                    await settledLink(first, (_, s) => !s.has("paused"), { steady: false }),
                ).get("edit"),
                sectionsOf(link).get("edit"),
            );
            assert.deepEqual([...first.errors, ...second.errors], []);
        });

        for (const [width, height, scale] of [
            [390, 844, 3],
            [1280, 800, 1],
        ]) {
            it(`${program.title}: no accessibility violation in Edit at ${width} by ${height}`, async (t) => {
                const page = await open(t, server.url + program.page, {
                    viewport: { width, height },
                    deviceScaleFactor: scale,
                });
                await startEditing(page, program);
                await page.getByRole("combobox", { name: "Shape" }).selectOption("2");
                await figure(page, size).fill("-1");
                await button(page, "Apply").click();
                await page.getByText(/left as it was/).waitFor();
                await expectNoViolation(page, `Edit at ${width} by ${height}`);
                const wide = await page.evaluate(() => document.documentElement.scrollWidth);
                assert.ok(wide <= width, `the page is ${wide} pixels wide`);
            });
        }
    }
});
