// "Show the test" on each program's page: the switch, the layer it draws over the canvas and the
// readout that says it in words, held to what the program's frame shows.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { launchChromium, openPage } from "./lib/browser.js";
import { readPng, writePng } from "./lib/image.js";
import { Planar, Programs, indexColour } from "./lib/programs.js";
import { emptySpots, near, restingScene } from "./lib/scene.js";
import { canvasOf, cssPlace, offCanvas, pointAt, shootCanvas, shootUntil } from "./lib/page.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");
const failures = join(root, "build/browser/test-shots");

// Orbclash's balls show some five seconds after the start; the readout changes four times a
// second.
const Timeout = 15000;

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
    await page.waitForFunction(() => document.body.dataset.state === "running");
    return page;
}

function toggle(page) {
    return page.getByRole("switch", { name: "Show the test" });
}

function readout(page) {
    return page.locator("#readout");
}

// Waits for the readout to match pattern; resolves to its words.
async function readoutMatching(page, pattern) {
    await page.waitForFunction(
        ([source, flags]) =>
            new RegExp(source, flags).test(document.getElementById("readout").textContent),
        [pattern.source, pattern.flags],
        { timeout: Timeout },
    );
    return readout(page).textContent();
}

// Shots of the canvas from now on show the program's pixels alone: the layer goes on drawing,
// unseen.
function hideLayer(page) {
    return page.addStyleTag({ content: "#layer { visibility: hidden; }" });
}

// How many of the layer's pixels are drawn on (not transparent).
function layerPixels(page) {
    return page.evaluate(() => {
        const layer = document.getElementById("layer");
        const data = layer.getContext("2d").getImageData(0, 0, layer.width, layer.height).data;
        let drawn = 0;
        for (let i = 3; i < data.length; i += 4) drawn += data[i] !== 0 ? 1 : 0;
        return drawn;
    });
}

// Saves the shot an error carries, and the layer, when check fails.
async function keepingShots(page, name, check) {
    try {
        return await check();
    } catch (error) {
        await mkdir(failures, { recursive: true });
        if (error.shot) await writeFile(join(failures, `${name}.png`), writePng(error.shot));
        await page.locator("#stage").screenshot({ path: join(failures, `${name}-layer.png`) });
        error.message += `\nreadout: ${await readout(page).textContent()}`;
        error.message += `\nshots: ${join(failures, name)}*.png`;
        throw error;
    }
}

// The index of the item drawn in pixel's colour, or -1. Items 46 apart have colours 1/177 apart
// on every channel, within the frame buffer's rounding of each other: the nearest colour tells
// them apart, and a pixel as near to two is told apart by none.
function indexOf(pixel, colours) {
    const off = colours.map((c) =>
        near(pixel, c) ? c.reduce((sum, v, k) => sum + Math.abs(v - pixel[k]), 0) : Infinity,
    );
    const best = Math.min(...off);
    if (best === Infinity || off.filter((d) => d === best).length > 1) return -1;
    return off.indexOf(best);
}

// The white pixels of the layer, as the picked box's outline and label are drawn, in the
// program's pixels.
function whitePixels(page) {
    return page.evaluate(() => {
        const layer = document.getElementById("layer");
        const scale = layer.width / 640;
        const data = layer.getContext("2d").getImageData(0, 0, layer.width, layer.height).data;
        const white = [];
        for (let py = 0; py < layer.height; py++) {
            for (let px = 0; px < layer.width; px++) {
                const i = (py * layer.width + px) * 4;
                if (data[i] > 240 && data[i + 1] > 240 && data[i + 3] > 240) {
                    white.push([px / scale, py / scale]);
                }
            }
        }
        return white;
    });
}

// How many of the white pixels lie within distance of (x, y).
function whiteWithin(white, { x, y }, distance) {
    return white.filter(([px, py]) => Math.hypot(px - x, py - y) < distance).length;
}

// A pixel inside a shape drawn in its own colour: the shape's index and the pixel, which has
// half pixels of the same colour on every side, of a shape that wanted(index, x, y) accepts; the
// one nearest the middle of the picture.
function shapeInside(shot, half, wanted = () => true) {
    const colours = Array.from({ length: 100 }, (_, i) => indexColour(i));
    let best = null;
    for (let y = half + 20; y < shot.height - half - 20; y += 3) {
        for (let x = half + 20; x < shot.width - half - 20; x += 3) {
            const index = indexOf(shot.at(x, y), colours);
            if (index < 0 || !wanted(index, x, y)) continue;
            let inside = true;
            for (let dy = -half; dy <= half && inside; dy++) {
                for (let dx = -half; dx <= half && inside; dx++) {
                    inside = indexOf(shot.at(x + dx, y + dy), colours) === index;
                }
            }
            const far = Math.hypot(x - shot.width / 2, y - shot.height / 2);
            if (inside && (!best || far < best.far)) best = { x, y, index, far };
        }
    }
    if (!best) throw Object.assign(new Error("no shape drawn in its own colour"), { shot });
    return best;
}

// The same, or null where no shape is drawn so.
function shapeInsideOrNull(shot, half, wanted) {
    try {
        return shapeInside(shot, half, wanted);
    } catch {
        return null;
    }
}

describe("Show the test", { concurrency: true }, () => {
    for (const program of Programs) {
        describe(program.title, { concurrency: 1 }, () => {
            it("is a switch, off by default; on, it draws on its layer and says what it shows", async (t) => {
                const page = await open(t, program);
                const layer = page.locator("#layer");
                assert.equal(await toggle(page).isChecked(), false);
                assert.equal(await layer.isVisible(), false);
                assert.equal(await readout(page).textContent(), "");
                assert.equal(await readout(page).getAttribute("aria-live"), "polite");

                await toggle(page).check();
                await pointAt(page, 320, 240); // where the switch scrolled the canvas to
                await readoutMatching(page, /\w/);
                const drawn = await layerPixels(page);
                assert.ok(drawn > 50, `the layer draws ${drawn} pixels`);
                // Exactly over the canvas.
                assert.deepEqual(await layer.boundingBox(), await canvasOf(page).boundingBox());

                await toggle(page).uncheck();
                assert.equal(await layer.isVisible(), false);
                assert.equal(await layerPixels(page), 0);
                await readoutMatching(page, /^$/);
                assert.deepEqual(page.errors, []);
            });
        });
    }

    for (const program of Planar) {
        it(`${program.title}: names no overlap over an empty place and the shape under the pointer over one, as the highlight shows`, async (t) => {
            const page = await open(t, program);
            const off = await offCanvas(page);
            await pointAt(page, off.x, off.y);
            const scene = await restingScene(page, program);
            await toggle(page).check();
            await hideLayer(page);
            const [dx, dy] = program.cursorProbe;
            const hit = program.hitColours[0];
            await keepingShots(page, `${program.name}-layer-readout`, async () => {
                const empty = emptySpots(scene, program.cursorReach + 8)[0];
                await pointAt(page, empty.x - dx, empty.y - dy);
                await readoutMatching(page, /overlaps no /);
                const alone = await shootUntil(page, (shot) => !shot.isBlackAt(empty.x, empty.y), {
                    what: "the cursor shape in the empty place",
                });
                assert.ok(!near(alone.at(empty.x, empty.y), hit), "highlighted with no overlap");

                const shape = shapeInside(scene, 2);
                await pointAt(page, shape.x - dx, shape.y - dy);
                const words = await readoutMatching(
                    page,
                    new RegExp(`overlaps (\\d+, |\\d+ and )*${shape.index}\\b`),
                );
                assert.match(words, /^The cursor \w+ overlaps \d/);
                await shootUntil(page, (shot) => near(shot.at(shape.x, shape.y), hit), {
                    what: `the cursor shape highlighted over ${shape.index}`,
                });
            });
            assert.deepEqual(page.errors, []);
        });
    }

    it("Tiltclash: stays on the paused frame, and Step moves it on by one", async (t) => {
        const page = await open(
            t,
            Programs.find((p) => p.name === "tiltclash"),
        );
        await toggle(page).check();
        await pointAt(page, 320, 240);
        await readoutMatching(page, /\w/);
        // The canvas and the layer over it, as the page shows them.
        const stage = async () => readPng(await page.locator("#stage").screenshot());
        await page.getByRole("button", { name: "Pause", exact: true }).click();
        await page.waitForFunction(() => document.body.dataset.state === "paused");
        // The readout's last change may still be on its way.
        await new Promise((resolve) => setTimeout(resolve, 300));
        const paused = await stage();
        const words = await readout(page).textContent();
        await new Promise((resolve) => setTimeout(resolve, 600));
        assert.ok((await stage()).equals(paused), "the layer moved while paused");
        assert.equal(await readout(page).textContent(), words);
        // The turning square and its lines show the clock's time since the pause.
        await page.getByRole("button", { name: "Step", exact: true }).click();
        const end = Date.now() + Timeout;
        let stepped = await stage();
        while (stepped.equals(paused)) {
            assert.ok(Date.now() < end, "Step did not move the layer");
            stepped = await stage();
        }
        // The step view follows the new frame's pair within a quarter second, on a timer of its
        // own: the picture comes to rest once that has drawn, and then stays.
        for (let settled = paused; !stepped.equals(settled);) {
            assert.ok(Date.now() < end, "the layer kept moving after one step");
            settled = stepped;
            await new Promise((resolve) => setTimeout(resolve, 400));
            stepped = await stage();
        }
        await new Promise((resolve) => setTimeout(resolve, 600));
        assert.ok((await stage()).equals(stepped), "the layer moved after one step");
        assert.deepEqual(page.errors, []);
    });

    it("Orbclash: turned on while paused, it waits for a frame; Step shows the pairs that frame pushed", async (t) => {
        const page = await open(
            t,
            Programs.find((p) => p.name === "orbclash"),
        );
        // The balls land and crowd some seconds after the start.
        await page.waitForTimeout(6000);
        await page.getByRole("button", { name: "Pause", exact: true }).click();
        await page.waitForFunction(() => document.body.dataset.state === "paused");
        await toggle(page).check();
        await readoutMatching(page, /^Step or Resume/);
        await page.getByRole("button", { name: "Step", exact: true }).click();
        const words = await readoutMatching(page, /^This frame pushed/);
        assert.match(words, /^This frame pushed (no pair|\d+ pairs?) of balls apart/);
        assert.ok((await layerPixels(page)) > 0);
        assert.deepEqual(page.errors, []);
    });

    it("Crateclash: outlines the box a click picks, and Next box picks the next", async (t) => {
        const page = await open(
            t,
            Programs.find((p) => p.name === "crateclash"),
        );
        await toggle(page).check();
        await readoutMatching(page, /^Box 0 is picked/);
        // Paused, the picture stands still under the click.
        await page.getByRole("button", { name: "Pause", exact: true }).click();
        await page.waitForFunction(() => document.body.dataset.state === "paused");
        await hideLayer(page);
        const shot = await shootCanvas(page);
        await keepingShots(page, "crateclash-pick", async () => {
            // Box 0 is picked already: another box, as far from its white outline and label as
            // the picture allows, so that the new outline is not lost among the old one's pixels.
            const white = await whitePixels(page);
            let box = null;
            for (const distance of [60, 40, 20, 0]) {
                const apart = (index, x, y) =>
                    index !== 0 && whiteWithin(white, { x, y }, distance) === 0;
                box = box ?? shapeInsideOrNull(shot, 2, apart);
            }
            assert.ok(box, "no box but the picked one in its own colour");
            const before = whiteWithin(white, box, 40);
            const place = cssPlace(await canvasOf(page).boundingBox(), box);
            await page.mouse.click(place.x, place.y);
            await readoutMatching(page, new RegExp(`^Box ${box.index} is picked`));
            const after = whiteWithin(await whitePixels(page), box, 40);
            assert.ok(
                after > before + 20,
                `white outline pixels near the box: ${before}, then ${after}`,
            );
            await page.getByRole("button", { name: "Next box", exact: true }).click();
            await readoutMatching(page, new RegExp(`^Box ${(box.index + 1) % 30} is picked`));
        });
        assert.deepEqual(page.errors, []);
    });
});
