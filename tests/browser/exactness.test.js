// "How exact is this test" and "Compare with the exact answer" on each program's page: the
// section's figures from docs/exactness.md, the switch's words and marks on a real frame, and
// Crateclash's constructed pairs; on a phone and with the keyboard alone.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import axe from "axe-core";
import { launchChromium, openPage } from "./lib/browser.js";
import { Programs } from "./lib/programs.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");
const Timeout = 20000;
const Phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true };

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

async function open(t, program, options = {}) {
    const page = await openPage(browser, server.url + program.page, options);
    t.after(() => page.close());
    await page.waitForFunction(() => document.body.dataset.state === "running");
    return page;
}

function compareSwitch(page) {
    return page.getByRole("switch", { name: "Compare with the exact answer" });
}

async function readoutMatching(page, pattern, timeout = Timeout) {
    await page.waitForFunction(
        ([source, flags]) =>
            new RegExp(source, flags).test(document.getElementById("compare-readout").textContent),
        [pattern.source, pattern.flags],
        { timeout },
    );
    return page.locator("#compare-readout").textContent();
}

// The program's rows of the measured tables, as docs/exactness.md has them.
async function measuredRows(title) {
    const doc = await readFile(join(root, "docs/exactness.md"), "utf8");
    return doc
        .split("\n")
        .filter((line) => line.startsWith(`| ${title} |`))
        .map((line) => line.slice(2, -2).split(" | "))
        .filter((cells) => cells.length === 7);
}

describe("how exact is each test", { concurrency: true }, () => {
    for (const program of Programs) {
        it(`${program.title}: the section gives the measured rows, and the switch compares the frame`, async (t) => {
            const page = await open(t, program);
            const section = page.getByRole("region", { name: "How exact is this test" });
            await section.waitFor();
            const rows = await measuredRows(program.title);
            assert.ok(rows.length >= 3, "docs/exactness.md has the scene, random and near rows");
            const shown = await page
                .locator(".exactness tbody tr")
                .evaluateAll((trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
            assert.deepEqual(
                shown,
                rows.map((cells) => [cells[1], cells[2], cells[5], cells[6]]),
            );

            await compareSwitch(page).check();
            const words = await readoutMatching(page, /pairs of this frame/);
            const pairs = Number(
                words.match(/([\d,]+) pairs of this frame/)[1].replaceAll(",", ""),
            );
            const items = (1 + Math.sqrt(1 + 8 * pairs)) / 2;
            assert.ok(Number.isInteger(items), `${pairs} pairs are every pair of some items`);
            await compareSwitch(page).uncheck();
            await readoutMatching(page, /^$/);
            assert.equal(await page.locator("#compare-layer").isHidden(), true);
            assert.deepEqual(page.errors, []);
        });
    }

    // Orbclash's balls come to rest touching, where the 32-bit distance decides: some pairs of
    // a frame then differ. Paused, and stepped to a frame with such a pair, the layer marks it and
    // the words name its cause.
    it("Orbclash: a pair the rounding of the distance decides is marked and named", async (t) => {
        const page = await open(
            t,
            Programs.find((p) => p.title === "Orbclash"),
        );
        await compareSwitch(page).check();
        await readoutMatching(page, /differ on/, 60000);
        await page.getByRole("button", { name: "Pause", exact: true }).click();
        // The layer marks a pair and the words say one: both of a paused frame.
        const shown = () =>
            page.evaluate(() => {
                const layer = document.getElementById("compare-layer");
                const data = layer.getContext("2d").getImageData(0, 0, layer.width, layer.height);
                const marked = data.data.some((value, i) => i % 4 === 3 && value !== 0);
                const words = document.getElementById("compare-readout").textContent;
                return marked && words.includes("differ on") ? words : null;
            });
        let words = await shown();
        for (let step = 0; step < 100 && !words; step++) {
            await page.getByRole("button", { name: "Step", exact: true }).click();
            await page.waitForTimeout(300); // the frame, and the words a quarter second later
            words = await shown();
        }
        assert.ok(words, "a paused frame's differing pair is marked and said");
        assert.match(
            words,
            /1, shapes \d+ and \d+: the test says .*because of the rounding of a distance/,
        );
        assert.deepEqual(page.errors, []);
    });

    it("Crateclash: the edge-against-edge pair, called overlapping, is apart by a plane along an edge of each", async (t) => {
        const page = await open(
            t,
            Programs.find((p) => p.title === "Crateclash"),
        );
        const words = page.locator("#edge-case-words");
        await page.getByRole("button", { name: "Edge against edge", exact: true }).waitFor();
        assert.match(
            await words.textContent(),
            /^Edge against edge: the second box's centre at \(0, 3\.33, 0\)\. The test says overlapping\. The exact answer is apart: a plane along an edge of each box, which the test never tries .* parts them by 0\.\d+\. They differ because of an edge-against-edge direction\.$/,
        );
        // The plane, drawn down the middle in the marks' colour.
        const planeDrawn = await page.evaluate(() => {
            const figure = document.getElementById("edge-case");
            const x = figure.width / 2;
            const column = figure.getContext("2d").getImageData(x - 1, 0, 3, figure.height).data;
            let n = 0;
            for (let i = 0; i < column.length; i += 4) {
                n += column[i] === 0xff && column[i + 1] === 0x6b && column[i + 2] === 0xd6 ? 1 : 0;
            }
            return n;
        });
        assert.ok(planeDrawn > 20, "the deciding plane is drawn");

        // With the keyboard alone: the raised pair, apart for both.
        const raised = page.getByRole("button", { name: "Edge against edge, raised" });
        await raised.focus();
        await page.keyboard.press("Enter");
        assert.equal(await raised.getAttribute("aria-pressed"), "true");
        assert.match(
            await words.textContent(),
            /centre at \(0, 3\.9, 0\)\. The test says apart\. The exact answer is apart: .* They agree\.$/,
        );
        assert.deepEqual(page.errors, []);
    });

    for (const [name, options] of [
        ["on a phone", Phone],
        ["320 CSS pixels wide", { viewport: { width: 320, height: 640 } }],
    ]) {
        it(`Crateclash's section fits ${name}, with no accessibility violation`, async (t) => {
            const page = await open(
                t,
                Programs.find((p) => p.title === "Crateclash"),
                options,
            );
            await page.getByRole("button", { name: "Edge against edge", exact: true }).waitFor();
            await compareSwitch(page).check();
            await readoutMatching(page, /pairs of this frame/);
            const overflow = await page.evaluate(
                () => document.documentElement.scrollWidth - window.innerWidth,
            );
            assert.equal(overflow, 0, "nothing is wider than the screen");
            await page.addScriptTag({ content: axe.source });
            const violations = await page.evaluate(async () =>
                (await window.axe.run()).violations.map(
                    (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`,
                ),
            );
            assert.deepEqual(violations, []);
        });
    }
});
