// axe-core over every page in every state a visitor can meet: the gallery; each program running,
// with "Show the test" on, paused, ended and after a lost WebGL context; each program's page
// without WebGL; and each opened from a link it refuses, and in its embed form.
import { after, before, describe, it } from "node:test";
import { join } from "node:path";
import { launchChromium, openPage } from "./lib/browser.js";
import { serveFolder } from "./lib/site.js";
import { expectNoViolation } from "./lib/axe.js";
import { Programs } from "./lib/programs.js";
import { canvasOf } from "./lib/page.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");

let server;
let browser;
let plain; // without WebGL

before(async () => {
    server = await serveFolder(site);
    browser = await launchChromium();
    plain = await launchChromium(["--disable-webgl", "--disable-3d-apis"]);
});

after(async () => {
    await browser?.close();
    await plain?.close();
    await server?.close();
});

async function open(t, chromium, path) {
    const page = await openPage(chromium, server.url + path);
    t.after(() => page.close());
    return page;
}

function inState(page, state) {
    return page.waitForFunction((s) => document.body.dataset.state === s, state);
}

function button(page, name) {
    return page.getByRole("button", { name, exact: true });
}

describe("no accessibility violation", { concurrency: true }, () => {
    it("on the gallery", async (t) => {
        await expectNoViolation(await open(t, browser, ""), "the gallery");
    });

    for (const program of Programs) {
        it(`on ${program.title}'s page: running, with the test shown, paused, with its WebGL context lost`, async (t) => {
            const page = await open(t, browser, program.page);
            await inState(page, "running");
            await expectNoViolation(page, "running");
            await page.getByRole("switch", { name: "Show the test" }).check();
            await page.waitForFunction(() => document.getElementById("readout").textContent);
            await expectNoViolation(page, "running, the test shown");
            await button(page, "Pause").click();
            await inState(page, "paused");
            await expectNoViolation(page, "paused, the test shown");
            await button(page, "Resume").click();
            await canvasOf(page).evaluate((canvas) =>
                canvas.getContext("webgl").getExtension("WEBGL_lose_context").loseContext(),
            );
            await inState(page, "over");
            await expectNoViolation(page, "with its context lost");
        });

        it(`on ${program.title}'s page: ended, and without WebGL`, async (t) => {
            const page = await open(t, browser, program.page);
            await inState(page, "running");
            await button(page, "End").click();
            await inState(page, "over");
            await expectNoViolation(page, "ended");
            const without = await open(t, plain, program.page);
            await inState(without, "failed");
            await expectNoViolation(without, "without WebGL");
        });

        it(`on ${program.title}'s page: from a link it could not use, with the course page's form open, and embedded`, async (t) => {
            const page = await open(t, browser, `${program.page}#v=1&seed=<b>`);
            await inState(page, "running");
            await page.locator("#link-line").getByText("could not be used").waitFor();
            await page.getByText("Put this in a course page").click();
            await expectNoViolation(page, "from a bad link, the course page's form open");
            const embedded = await open(t, browser, `${program.page}?embed#v=1&seed=c1a55&paused`);
            await inState(embedded, "paused");
            await expectNoViolation(embedded, "embedded, paused from its link");
        });
    }
});
