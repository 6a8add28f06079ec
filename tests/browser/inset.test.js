// The inset and the placed labels on the pages that step, at 390 by 844 with touch and at 1280
// by 800: with "Show the test" on and a pair in focus, paused, the layer's labels of the frame
// shown lie inside the picture, on no other label, off the pair (its shapes and the gap between
// them) and off the inset; on the desktop the inset lies in the picture off the pair, on the
// phone under the picture, showing the smaller shape at least 80 CSS pixels across; the inset's
// own labels lie inside it, apart and off what it draws of the pair; and axe-core finds nothing. The pictures are kept in
// build/browser/test-shots/inset-*.png to look at.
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

const Stepping = ["Gridclash", "Ringclash", "Tiltclash", "Orbclash"];
const Screens = [
    {
        name: "phone",
        options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true },
        smallestAcross: 80,
    },
    { name: "desktop", options: { viewport: { width: 1280, height: 800 } }, smallestAcross: 0 },
];
// Where the pointer goes to bring a pair into focus: across the picture from the middle out,
// and a corner and an edge, where the labels have the least room.
const Places = [
    [320, 240],
    [260, 200],
    [380, 280],
    [200, 300],
    [440, 180],
    [150, 120],
    [500, 380],
    [40, 40],
    [600, 450],
    [320, 20],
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

const disjoint = (a, b) => a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
const inside = (a, bounds) =>
    a[0] >= bounds[0] && a[1] >= bounds[1] && a[2] <= bounds[2] && a[3] <= bounds[3];

// Pauses from the keyboard, so that the pointer stays where it is, or resumes.
async function press(page, state) {
    await page.locator("#pause").focus();
    await page.keyboard.press("Enter");
    await page.waitForFunction((s) => document.body.dataset.state === s, state);
}

// The paused frame's inset and labels, once an inset is drawn: null when the frame has none.
function lastFrame(page) {
    return page.evaluate(() => {
        const inset = window.ClashInset.last();
        return inset && { inset, placed: window.ClashLabels.lastPlaced() };
    });
}

// The labels of one placer against the rules: inside its bounds, apart, off each box to avoid.
function expectPlaced(placed, avoid, what) {
    const { labels, bounds } = placed;
    for (const [k, label] of labels.entries()) {
        assert.ok(inside(label, bounds), `${what}: label ${k} ${label} inside ${bounds}`);
        for (const [j, other] of labels.slice(k + 1).entries())
            assert.ok(disjoint(label, other), `${what}: labels ${k} and ${k + j + 1} apart`);
        for (const [name, box] of Object.entries(avoid))
            assert.ok(disjoint(label, box), `${what}: label ${k} ${label} off ${name} ${box}`);
    }
}

describe("the inset and the labels", { concurrency: true }, () => {
    for (const program of Programs.filter((p) => Stepping.includes(p.title))) {
        for (const screen of Screens) {
            it(`${program.title} on a ${screen.name}`, async (t) => {
                const page = await openPage(browser, server.url + program.page, screen.options);
                t.after(() => page.close());
                await page.waitForFunction(() => document.body.dataset.state === "running");
                await page.getByRole("switch", { name: "Show the test" }).check();
                let checked = 0;
                // Orbclash's pair is one its frame pushed apart, wherever the pointer is: once
                // the balls land, some five seconds in.
                const places = program.form === "spatial" ? Places.slice(0, 4) : Places;
                for (const [x, y] of places) {
                    await pointAt(page, x, y);
                    await page
                        .waitForFunction(() => window.ClashInset.last() !== null, null, {
                            timeout: program.form === "spatial" ? 60000 : 1000,
                        })
                        .catch(() => {});
                    await press(page, "paused");
                    const frame = await lastFrame(page);
                    if (frame) {
                        const { inset, placed } = frame;
                        const where = `${screen.name}, pointer at ${x}, ${y}`;
                        assert.ok(placed.layer.labels.length > 0, `${where}: labels placed`);
                        assert.deepEqual(placed.layer.bounds, [0, 0, 640, 480]);
                        // On the layer in a corner, or under the picture on the phone.
                        assert.equal(inset.box === null, screen.name === "phone");
                        const layerKeeps = inset.box ? { inset: inset.box } : {};
                        expectPlaced(placed.layer, { pair: inset.pair, ...layerKeeps }, where);
                        expectPlaced(placed.inset, { drawn: inset.keep }, `${where}, inset`);
                        if (inset.box) {
                            assert.ok(inside(inset.box, [0, 0, 640, 480]), `${where}: inside`);
                            assert.ok(disjoint(inset.box, inset.pair), `${where}: off the pair`);
                        } else {
                            assert.ok(await page.locator("#inset").isVisible(), `${where}: shown`);
                            // Its drawing buffer the device pixels inside its border, so that
                            // it is sharp: to a device pixel, the box being measured in whole
                            // CSS pixels here.
                            const [buffer, box] = await page.evaluate(() => {
                                const under = document.getElementById("inset");
                                const ratio = window.devicePixelRatio;
                                return [
                                    [under.width, under.height],
                                    [under.clientWidth * ratio, under.clientHeight * ratio],
                                ];
                            });
                            for (const k of [0, 1]) {
                                assert.ok(
                                    Math.abs(buffer[k] - box[k]) <= 3,
                                    `${where}: the inset's buffer ${buffer}, its box ${box}`,
                                );
                            }
                        }
                        assert.ok(
                            inset.across >= screen.smallestAcross,
                            `${where}: the smaller shape ${inset.across} CSS pixels across`,
                        );
                        if (checked === 0) {
                            await page.locator("#stage").screenshot({
                                path: join(shots, `inset-${program.name}-${screen.name}.png`),
                            });
                            if (!inset.box) {
                                await page.locator("#inset").screenshot({
                                    path: join(shots, `inset-${program.name}-under.png`),
                                });
                            }
                            await expectNoViolation(page, `${where}, paused with the inset`);
                        }
                        checked++;
                    }
                    await press(page, "running");
                }
                assert.ok(checked > 0, "an inset in at least one place");
                assert.deepEqual(page.errors, []);
            });
        }
    }
});
