// A question in a page's link ("Ask"): until it is answered nothing on the page gives the test's
// answer away (not the readout, the step view, a marked line of the listing, the layer's
// colours, nor the program's highlight of the pair, read from the DOM and the pictures); Check
// then says whether the answer was the test's own and gives the steps and the picture back.
// Ask puts a question in the link, and axe-core finds nothing with a question open. The
// questions' bad links are in link.test.js's table.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { mkdir } from "node:fs/promises";
import { join } from "node:path";
import vm from "node:vm";
import { launchChromium, openPage } from "./lib/browser.js";
import { linkOpened, sectionsOf, settledLink } from "./lib/link.js";
import { Programs, pixelOf } from "./lib/programs.js";
import { shootCanvas } from "./lib/page.js";
import { expectNoViolation } from "./lib/axe.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");

const window = {};
const source = readFileSync(join(root, "site/cases.js"), "utf8");
vm.runInThisContext(`(function (window) {\n${source}\n})`)(window);
const Cases = window.ClashCases;

const Hidden = "A question is open: the test's words follow once it is answered.";
const LayerColours = ["#ffd23f", "#5ad1ff"].map((hex) =>
    [1, 3, 5].map((k) => parseInt(hex.slice(k, k + 2), 16)),
);
const PlanarHit = pixelOf(0.75, 0.25, 0.25);
const Screens = [
    { name: "phone", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true },
    { name: "desktop", viewport: { width: 1280, height: 800 } },
];

// Questions on cases of the table: the case (program, row), the question, the answer chosen
// and the test's own.
const Questions = [
    ["Tiltclash", 2, "overlap", "Apart", "Overlapping"],
    [
        "Tiltclash",
        0,
        "step",
        "An edge line of the square separates them",
        "An edge line of the square separates them",
    ],
    [
        "Gridclash",
        0,
        "step",
        "Across (x): are the two intervals the same?",
        "Across (x): are the two intervals the same?",
    ],
    ["Ringclash", 0, "overlap", "Apart", "Apart"],
    ["Orbclash", 0, "overlap", "Apart", "Overlapping"],
    ["Crateclash", 0, "overlap", "Apart", "Overlapping"],
    [
        "Crateclash",
        0,
        "step",
        "A face plane of its partner separates them",
        "No face plane separates them: the test tries all twelve",
    ],
];

let server;
let browser;

before(async () => {
    server = await serveFolder(site);
    browser = await launchChromium();
    await mkdir(join(root, "build/browser/test-shots"), { recursive: true });
});

after(async () => {
    await browser?.close();
    await server?.close();
});

function programOf(title) {
    return Programs.find((p) => p.title === title);
}

// Opens the case with the question and waits until the question is posed.
async function openQuestion(title, index, kind, options = {}) {
    const { link } = Cases[title][index];
    const page = await openPage(
        browser,
        `${server.url}${programOf(title).page}#${link}&ask=${kind}`,
        options,
    );
    await linkOpened(page);
    await page.waitForFunction(() => document.querySelector("#question legend")?.textContent);
    return page;
}

// What the page says of the test, and how many of the layer's pixels have its colours.
function shown(page) {
    return page.evaluate((colours) => {
        const text = (id) => document.getElementById(id)?.textContent ?? "";
        const layer = document.getElementById("layer");
        const pixels = layer.getContext("2d").getImageData(0, 0, layer.width, layer.height).data;
        let coloured = 0;
        for (let k = 0; k < pixels.length; k += 4) {
            const near = colours.some((c) => c.every((v, i) => Math.abs(pixels[k + i] - v) <= 2));
            if (near && pixels[k + 3] === 255) coloured++;
        }
        return {
            readout: text("readout"),
            pair: text("step-pair"),
            words: text("step-words"),
            notNeeded: text("step-not-needed"),
            compare: text("compare-readout"),
            marked: document.querySelectorAll('[aria-current="step"]').length,
            coloured,
        };
    }, LayerColours);
}

// The box round the cursor shape and the first shape near it, in the program's pixels, from
// the points and radii of the layer's record (planar pages).
function pairBox(page) {
    return page.evaluate(() => {
        const r = ClashLayer.lastRecord();
        const box = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
        const walk = (value, reach) => {
            if (value === null || typeof value !== "object") return;
            if (typeof value.x === "number" && typeof value.y === "number") {
                box.left = Math.min(box.left, value.x - reach);
                box.top = Math.min(box.top, value.y - reach);
                box.right = Math.max(box.right, value.x + reach);
                box.bottom = Math.max(box.bottom, value.y + reach);
            }
            for (const inner of Object.values(value)) walk(inner, value.Radius ?? reach);
        };
        walk(r.Cursor, 0);
        walk(r.Near[0].Shape, 0);
        return box;
    });
}

// The pixels of the program's highlight colour in the box.
function hitPixels(shot, box) {
    let count = 0;
    for (let y = Math.max(0, Math.floor(box.top)); y < Math.min(shot.height, box.bottom); y++) {
        for (let x = Math.max(0, Math.floor(box.left)); x < Math.min(shot.width, box.right); x++) {
            const k = 3 * (y * shot.width + x);
            if (PlanarHit.every((v, i) => Math.abs(shot.rgb[k + i] - v) <= 2)) count++;
        }
    }
    return count;
}

describe("a question hides the test's answer until it is answered", { concurrency: 3 }, () => {
    for (const [title, index, kind, chosen, expected] of Questions) {
        const { pair, answer, shows } = Cases[title][index];
        it(`${title}, ${kind}, answered "${chosen}": ${shows}`, async (t) => {
            const page = await openQuestion(title, index, kind);
            t.after(() => page.close());
            const legend = await page.locator("#question legend").textContent();
            assert.match(
                legend,
                kind === "step" ? /^Which step decides\? / : /^Overlap or apart\? /,
            );
            assert.ok(legend.toLowerCase().includes(pair.replace(/^balls /, "")), legend);
            // Nothing of the answer, twice over a second in which the page's timers run.
            const before = await shown(page);
            for (const look of [before, (await page.waitForTimeout(1000), await shown(page))]) {
                assert.equal(look.readout, Hidden);
                assert.doesNotMatch(look.pair, /overlapping|apart/);
                assert.equal(look.words, "");
                assert.equal(look.notNeeded, "");
                assert.equal(look.compare, "");
                assert.equal(look.marked, 0);
                assert.equal(look.coloured, 0, "the layer's colours of overlapping and apart");
            }
            // Nor the cases' lines, which say their answers.
            assert.ok(await page.locator(".cases").isHidden());
            // The frame stays the question's: no Resume, no Step.
            assert.ok(await page.locator("#pause").isDisabled());
            assert.ok(await page.locator("#step").isDisabled());
            const planar = programOf(title).form === "planar";
            const box = planar ? await pairBox(page) : null;
            const hiddenHits = planar ? hitPixels(await shootCanvas(page), box) : 0;
            assert.equal(hiddenHits, 0, "the highlight shown with the question open");
            // Chosen from the keyboard: the radio button, then Check.
            await page.getByRole("radio", { name: chosen, exact: true }).focus();
            await page.keyboard.press("Space");
            await page.getByRole("button", { name: "Check" }).focus();
            await page.keyboard.press("Enter");
            assert.equal(await page.evaluate(() => document.activeElement.id), "question-status");
            const status = await page.locator("#question-status").textContent();
            assert.match(status, chosen === expected ? /^Right\. / : /^Not this time\. /);
            assert.ok(status.includes(`The test's answer: ${expected}.`), status);
            // The steps, at the one that decides, and the picture.
            await page.waitForFunction(() =>
                /^Step (\d+) of \1: /.test(document.getElementById("step-words").textContent),
            );
            const after = await shown(page);
            assert.ok(after.pair.includes(` ${pair}, ${answer}`), after.pair);
            assert.notEqual(after.readout, Hidden);
            assert.equal(after.marked, 1);
            assert.ok(after.coloured > 0, "the layer's colours are back");
            assert.ok(await page.locator("#step").isEnabled());
            assert.ok(await page.locator(".cases").isVisible());
            // The program's own picture, the layer off: the highlight the grey covered.
            if (planar && answer === "overlapping") {
                await page.getByRole("switch", { name: "Show the test" }).uncheck();
                await page.waitForFunction(() => document.getElementById("layer").hidden);
                const shownHits = hitPixels(await shootCanvas(page), box);
                assert.ok(shownHits >= 300, `${shownHits} pixels of the pair's highlight`);
            }
            assert.deepEqual(page.errors, []);
        });
    }
});

describe("Ask puts a question in the link", () => {
    it("Which step decides? about Gridclash's pair in focus", async (t) => {
        const { link, pair } = Cases.Gridclash[0];
        const page = await openPage(browser, `${server.url}${programOf("Gridclash").page}#${link}`);
        t.after(() => page.close());
        await linkOpened(page);
        // A step on before asking, which the question's link leaves out: it could give the
        // answer away.
        const next = page.getByRole("button", { name: "Next step", exact: true });
        assert.equal(await next.getAttribute("aria-disabled"), "false");
        await next.click();
        await settledLink(page, (_, s) => s.get("step") === "2");
        await page.getByText("Ask a question about the pair in focus").click();
        await page.getByRole("radio", { name: "Which step decides?" }).check();
        await page.getByRole("button", { name: "Ask", exact: true }).click();
        assert.match(
            await page.locator("#ask-line").textContent(),
            new RegExp(`about the cursor square and ${pair}\\.`),
        );
        const asked = await settledLink(page, (_, s) => s.get("ask") === "step");
        assert.equal(sectionsOf(asked).has("step"), false);
        // The asker's page keeps showing the test; whoever opens the link is asked.
        assert.notEqual(await page.locator("#readout").textContent(), Hidden);
        const opened = await openPage(
            browser,
            `${server.url}${programOf("Gridclash").page}#${asked}`,
        );
        t.after(() => opened.close());
        await linkOpened(opened);
        await opened.waitForFunction(() => document.querySelector("#question legend")?.textContent);
        assert.match(
            await opened.locator("#question legend").textContent(),
            /^Which step decides\? .* The cursor square and rectangle 1, in grey/,
        );
        assert.equal(await opened.locator("#readout").textContent(), Hidden);
    });

    // The partner chosen goes into the link with the question, so that the opener sees the
    // asker's pair, its two boxes in grey.
    it("Overlap or apart? about Crateclash's picked box and the partner chosen", async (t) => {
        const crateclash = programOf("Crateclash").page;
        const page = await openPage(browser, `${server.url}${crateclash}#v=1&seed=1&paused&test`);
        t.after(() => page.close());
        await linkOpened(page);
        for (let k = 0; k < 2; k++) {
            await page.getByRole("button", { name: "Next partner", exact: true }).click();
        }
        const partner = await page.evaluate(() => ClashLayer.lastRecord().Focus.Boxes[1].Index);
        await page.getByText("Ask a question about the pair in focus").click();
        await page.getByRole("button", { name: "Ask", exact: true }).click();
        const pair = `box 0, the picked one, and box ${partner}, its partner`;
        assert.match(await page.locator("#ask-line").textContent(), new RegExp(`about ${pair}\\.`));
        const asked = await settledLink(
            page,
            (_, s) => s.get("ask") === "overlap" && s.get("partner") === String(partner),
        );
        const opened = await openPage(browser, `${server.url}${crateclash}#${asked}`);
        t.after(() => opened.close());
        await linkOpened(opened);
        await opened.waitForFunction(() => document.querySelector("#question legend")?.textContent);
        assert.equal(
            await opened.locator("#question legend").textContent(),
            `Overlap or apart? B${pair.slice(1)}, in grey in the picture.`,
        );
        const grey = await opened.evaluate(() => {
            const layer = document.getElementById("layer");
            const pixels = layer
                .getContext("2d")
                .getImageData(0, 0, layer.width, layer.height).data;
            let count = 0;
            for (let k = 0; k < pixels.length; k += 4) {
                if (pixels[k] === 0x9a && pixels[k + 1] === 0x9a && pixels[k + 2] === 0x9a) count++;
            }
            return count;
        });
        // The scene's boxes are small far off: a few pixels of grey each.
        assert.ok(grey > 0, "no grey pixels of the two boxes");
        assert.deepEqual([...page.errors, ...opened.errors], []);
    });
});

describe("no accessibility violation with a question open", { concurrency: true }, () => {
    for (const screen of Screens) {
        it(`on a ${screen.name}`, async (t) => {
            const page = await openQuestion("Tiltclash", 2, "step", {
                viewport: screen.viewport,
                deviceScaleFactor: screen.deviceScaleFactor,
                hasTouch: screen.hasTouch,
            });
            t.after(() => page.close());
            await page.getByText("Ask a question about the pair in focus").click();
            await expectNoViolation(page, `a question open, ${screen.name}`);
            await page.locator("#question").getByRole("radio").first().check();
            await page.getByRole("button", { name: "Check" }).click();
            await expectNoViolation(page, `the question answered, ${screen.name}`);
            await page.screenshot({
                path: join(root, `build/browser/test-shots/ask-${screen.name}.png`),
                fullPage: true,
            });
        });
    }
});
