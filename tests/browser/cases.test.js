// "Cases worth seeing": every case of site/cases.js, opened from its link, has the pair it names
// in focus and the answer it gives, and each page lists its cases under its explanation as
// links that open them.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import vm from "node:vm";
import { launchChromium, openPage } from "./lib/browser.js";
import { linkOpened } from "./lib/link.js";
import { Programs } from "./lib/programs.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");

// The table as the pages read it, in this realm, so that its arrays compare with ours.
const window = {};
const source = readFileSync(join(root, "site/cases.js"), "utf8");
vm.runInThisContext(`(function (window) {\n${source}\n})`)(window);
const Cases = window.ClashCases;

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

// The step view's pair line once it names the case's pair and answer (and after them why that
// pair is in focus), as it stays: the words follow the frames within a quarter of a second, and a
// link's frames that the page watches unseen (Orbclash's, for its plot) come before the one it
// shows. Fails with the last line read.
async function pairLineOf(page, { pair, answer }) {
    const line = () => page.locator("#step-pair").textContent();
    try {
        await page.waitForFunction(
            (expected) => document.getElementById("step-pair").textContent.includes(expected),
            ` ${pair}, ${answer}`,
            { timeout: 10000 },
        );
    } catch {
        assert.fail(`the step view says "${await line()}", not ${pair}, ${answer}`);
    }
    await page.waitForTimeout(600);
    return line();
}

describe("each case opens with its pair in focus and the test's answer", { concurrency: 4 }, () => {
    for (const [title, cases] of Object.entries(Cases)) {
        const program = Programs.find((p) => p.title === title);
        for (const { link, pair, answer, shows } of cases) {
            it(`${title}: ${shows}`, async (t) => {
                const page = await openPage(browser, `${server.url}${program.page}#${link}`);
                t.after(() => page.close());
                await linkOpened(page);
                const line = await pairLineOf(page, { pair, answer });
                assert.ok(line.includes(` ${pair}, ${answer}`), `then "${line}"`);
                assert.equal(await page.evaluate(() => document.body.dataset.state), "paused");
                assert.deepEqual(page.errors, []);
            });
        }
    }
});

describe("each page lists its cases under its explanation", { concurrency: true }, () => {
    for (const program of Programs) {
        it(`on ${program.title}'s page`, async (t) => {
            const page = await openPage(browser, `${server.url}${program.page}`);
            t.after(() => page.close());
            const cases = Cases[program.title] ?? [];
            const listed = await page.evaluate(() =>
                [...document.querySelectorAll(".explanation + .cases a")].map((a) => ({
                    href: a.getAttribute("href"),
                    text: a.textContent,
                })),
            );
            assert.deepEqual(
                listed,
                cases.map(({ link, shows }) => ({ href: `#${link}`, text: shows })),
            );
            if (cases.length === 0) return;
            // Following one from the page opens its case.
            await page.waitForFunction(() => document.body.dataset.state === "running");
            await page.getByRole("link", { name: cases[0].shows }).click();
            await linkOpened(page);
            const line = await pairLineOf(page, cases[0]);
            assert.ok(line.includes(` ${cases[0].pair}, ${cases[0].answer}`), `then "${line}"`);
            assert.deepEqual(page.errors, []);
        });
    }
});
