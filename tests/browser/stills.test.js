// The same scene draws the same pixels: each program's still build (fixed seed, clock and
// cursor, the scene frozen after its first frames) drawn by the native program under Xvfb with
// Mesa and by its page in Chromium, compared pixel by pixel; and the page's still again with
// "Show the test" on, which must leave every pixel of the program's canvas as it was.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { launchChromium, openPage } from "./lib/browser.js";
import { startProgram, startXvfb } from "./lib/desktop.js";
import { countDifferentPixels, differenceImage, writePng } from "./lib/image.js";
import { shootCanvas } from "./lib/page.js";
import { Programs } from "./lib/programs.js";
import { serveFolder } from "./lib/site.js";
import { shootWhenSettled } from "./lib/still.js";

const root = new URL("../..", import.meta.url).pathname;
const nativePrograms = process.env.CLASH_STILL_PROGRAMS ?? join(root, "build/still/demos");
const site = process.env.CLASH_STILL_SITE ?? join(root, "build/browser-still/site");
const output = join(root, "build/browser-still/stills");
const Pixels = 640 * 480;

let server;
let browser;
const figures = [];

before(async () => {
    server = await serveFolder(site);
    browser = await launchChromium();
    await mkdir(output, { recursive: true });
});

after(async () => {
    await browser?.close();
    await server?.close();
    figures.sort((a, b) => Programs.indexOf(a.program) - Programs.indexOf(b.program));
    const lines = figures.map(
        ({ program, same }) =>
            `| ${program.title} | ${same.toLocaleString("en")} | ${percent(same)} | ${percent(program.agreement * Pixels)} |`,
    );
    const table = [
        "| program | same pixels of 307,200 | agreement | needed |",
        "|---|---:|---:|---:|",
        ...lines,
    ];
    await writeFile(join(output, "agreement.md"), table.join("\n") + "\n");
});

function percent(pixels) {
    return `${((100 * pixels) / Pixels).toFixed(2)} %`;
}

// The native still, from a program on an X server of its own.
async function desktopStill(program) {
    const screen = await startXvfb();
    try {
        const running = await startProgram(
            join(nativePrograms, program.name),
            program.title,
            screen.display,
        );
        try {
            return await shootWhenSettled(running.shoot, program);
        } finally {
            await running.stop();
        }
    } finally {
        await screen.stop();
    }
}

// The browser's still, with "Show the test" off or on. With it on, the layer explains every frame
// from the first ones, the scene's frames among them, but is hidden while the shots are taken:
// what they show is the program's canvas alone.
async function browserStill(program, { shown = false } = {}) {
    const page = await openPage(browser, server.url + program.page);
    try {
        if (shown) {
            await page.waitForFunction(() => document.body.dataset.state === "running");
            await page.getByRole("switch", { name: "Show the test" }).check();
            await page.addStyleTag({ content: "#layer { visibility: hidden; }" });
        }
        const shot = await shootWhenSettled(() => shootCanvas(page), program);
        if (shown) assert.notEqual(await page.locator("#readout").textContent(), "");
        assert.deepEqual(page.errors, []);
        return shot;
    } finally {
        await page.close();
    }
}

// Each program's browser still with the test not shown, taken once for both comparisons.
const plainStills = new Map();
function plainStill(program) {
    if (!plainStills.has(program)) plainStills.set(program, browserStill(program));
    return plainStills.get(program);
}

describe("the stills agree", { concurrency: true }, () => {
    for (const program of Programs) {
        it(`${program.title}: at least ${percent(program.agreement * Pixels)} of the pixels`, async (t) => {
            const [desktop, web] = await Promise.all([desktopStill(program), plainStill(program)]);
            const same = Pixels - countDifferentPixels(desktop, web);
            figures.push({ program, same });
            const saved = join(output, program.name);
            await writeFile(`${saved}-desktop.png`, writePng(desktop));
            await writeFile(`${saved}-browser.png`, writePng(web));
            await writeFile(`${saved}-difference.png`, writePng(differenceImage(desktop, web)));
            t.diagnostic(
                `${program.title}: ${same} of ${Pixels} pixels the same, ${percent(same)}`,
            );
            assert.ok(
                same >= program.agreement * Pixels,
                `${program.title}: ${Pixels - same} pixels differ; see ${saved}-difference.png`,
            );
        });
    }
});

describe("the stills are the same with the test shown", { concurrency: true }, () => {
    for (const program of Programs) {
        it(`${program.title}: every pixel of its canvas`, async () => {
            const [plain, shown] = await Promise.all([
                plainStill(program),
                browserStill(program, { shown: true }),
            ]);
            const differ = countDifferentPixels(plain, shown);
            if (differ > 0) {
                const saved = join(output, `${program.name}-shown`);
                await writeFile(`${saved}.png`, writePng(shown));
                await writeFile(`${saved}-difference.png`, writePng(differenceImage(plain, shown)));
            }
            assert.equal(
                differ,
                0,
                `${program.title}: ${differ} pixels differ with the test shown`,
            );
        });
    }
});
