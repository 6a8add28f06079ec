// The site taken to class: after one visit every page runs with the network gone, "?embed" in
// the address too; the web app manifest is linked and its icons are there; a rebuilt site is not shown stale in silence, for the page says a new version
// is ready and its Reload shows it; and a page's embed form runs in a frame of another site's
// page with only the program, its buttons and the explanation.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchChromium, openPage } from "./lib/browser.js";
import { readPng } from "./lib/image.js";
import { frameCodeOf, inState, settledLink } from "./lib/link.js";
import { shootUntil } from "./lib/page.js";
import { Programs } from "./lib/programs.js";
import { census, sceneColours, sceneShows } from "./lib/scene.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");
const Timeout = 30000;

let browser;
let server;

before(async () => {
    browser = await launchChromium();
    server = await serveFolder(site);
});

after(async () => {
    await browser?.close();
    await server?.close();
});

// A page in a context of its own, as a first visit is; resolves once its service worker keeps it.
async function visit(t, url) {
    const page = await openPage(browser, url);
    t.after(() => page.context().close());
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
        timeout: Timeout,
    });
    return page;
}

async function expectScene(page, program) {
    await inState(page, "running");
    const colours = sceneColours(program);
    await shootUntil(page, (shot) => sceneShows(program, census(shot, colours)), {
        what: `${program.title}'s scene`,
        timeout: Timeout,
    });
}

const tiltclash = Programs.find((program) => program.name === "tiltclash");

describe("the site offline", { concurrency: true }, () => {
    it("runs all five pages, and a link's embed form, once one page has been visited", async (t) => {
        const page = await visit(t, server.url + tiltclash.page);
        await page.context().setOffline(true);
        await page.reload();
        await expectScene(page, tiltclash);
        for (const program of Programs) {
            await page.goto(`${server.url}${program.page}?embed#v=1&seed=c1a55`);
            await expectScene(page, program);
            assert.equal(await page.locator("#link-line").textContent(), "");
            assert.equal(await page.locator(".code").isVisible(), false);
        }
        await page.goto(server.url);
        const shot = page.locator('img[src="screenshots/gridclash.png"]');
        assert.ok(await shot.evaluate((img) => img.decode().then(() => img.naturalWidth)));
        assert.deepEqual(page.errors, []);
    });

    it("says when the site has been rebuilt, and shows the new version on Reload", async (t) => {
        // A copy of the site, rebuilt under the open page: a new title and a new version.
        const copy = await mkdtemp(join(tmpdir(), "clash-site-"));
        t.after(() => rm(copy, { recursive: true, force: true }));
        await cp(site, copy, { recursive: true });
        const copyServer = await serveFolder(copy);
        t.after(() => copyServer.close());
        const page = await visit(t, copyServer.url + tiltclash.page);
        await inState(page, "running");

        const rewrite = async (file, change) =>
            writeFile(join(copy, file), change(await readFile(join(copy, file), "utf8")));
        await rewrite(tiltclash.page, (html) =>
            html.replace("<h1>Tiltclash</h1>", "<h1>Tiltclash 2</h1>"),
        );
        await rewrite("service-worker.js", (worker) =>
            worker.replace(/const Version = "([0-9a-f]+)"/, 'const Version = "$1 rebuilt"'),
        );

        // The old version, whole, until the page is asked to go on to the new one.
        await page.reload();
        await page.getByText("A new version of this site is ready.").waitFor({ timeout: Timeout });
        assert.equal(await page.locator("h1").textContent(), "Tiltclash");
        await inState(page, "running");
        await Promise.all([
            page.waitForEvent("load"),
            page.getByRole("button", { name: "Reload" }).click(),
        ]);
        await page.locator("h1", { hasText: "Tiltclash 2" }).waitFor({ timeout: Timeout });
        await inState(page, "running");
        // Only the new version's files are kept.
        const kept = await page.evaluate(() => caches.keys());
        assert.equal(kept.length, 1, kept.join(", "));
        assert.match(kept[0], / [0-9a-f]{16} rebuilt$/);
        assert.deepEqual(page.errors, []);
    });
});

describe("the web app manifest", () => {
    it("is linked from every page, and names icons of the sizes it gives", async () => {
        const answer = await fetch(`${server.url}manifest.webmanifest`);
        assert.equal(answer.headers.get("content-type"), "application/manifest+json");
        const manifest = await answer.json();
        assert.equal(manifest.start_url, "index.html");
        for (const icon of manifest.icons) {
            const image = readPng(
                Buffer.from(await (await fetch(server.url + icon.src)).arrayBuffer()),
            );
            assert.equal(`${image.width}x${image.height}`, icon.sizes, icon.src);
        }
        for (const page of ["", ...Programs.map((program) => program.page)]) {
            const html = await (await fetch(server.url + page)).text();
            assert.match(html, /<link rel="manifest" href="manifest\.webmanifest">/, page);
        }
    });
});

describe("in a frame of another site's page", { concurrency: true }, () => {
    for (const program of Programs) {
        it(`${program.title} runs with its buttons and explanation, nothing else of its page`, async (t) => {
            const page = await openPage(browser, server.url + program.page);
            t.after(() => page.context().close());
            await inState(page, "running");
            await settledLink(page, (_, sections) => sections.has("seed"), { steady: false });
            const code = await frameCodeOf(page);

            // The course page, from another server and so another origin.
            const course = await mkdtemp(join(tmpdir(), "clash-course-"));
            t.after(() => rm(course, { recursive: true, force: true }));
            await writeFile(
                join(course, "index.html"),
                `<!doctype html><html lang="en"><title>A course</title><link rel="icon" href="data:,">` +
                    `<h1>Week 3</h1>${code}</html>`,
            );
            const courseServer = await serveFolder(course);
            t.after(() => courseServer.close());
            const coursePage = await openPage(browser, courseServer.url);
            t.after(() => coursePage.context().close());

            const frame = coursePage.frameLocator("iframe");
            await frame.locator("body[data-state=running]").waitFor({ timeout: Timeout });
            for (const shown of ["canvas", ".controls", ".explanation", "h1"]) {
                assert.equal(await frame.locator(shown).first().isVisible(), true, shown);
            }
            for (const hidden of [".back", ".code", ".embed-form"]) {
                assert.equal(await frame.locator(hidden).isVisible(), false, hidden);
            }
            assert.equal(await frame.locator("#link-line").textContent(), "");
            assert.deepEqual([...page.errors, ...coursePage.errors], []);
        });
    }
});
