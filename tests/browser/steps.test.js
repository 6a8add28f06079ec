// Stepping through the test on the pages that walk through it: with "Show the test" on and one
// pair in focus, "Next step" walks from step 1 to the last the code evaluates and "Previous step"
// goes back, so do "]" and "[" on the focused picture; the running line of the listing is marked
// with aria-current="step" and holds the listener's call; axe-core finds nothing, on a phone and
// on a desktop. With "Compare with the exact answer" on, the exact answer stands beside the
// steps. Crateclash's pair is chosen by a tap, or Next partner; its inset's labels lie apart,
// off the pair and inside the inset; and its constructed pair, which the test calls overlapping,
// is stepped through with the exact answer's separating direction. The pictures are kept in
// build/browser/test-shots/steps-*.png to look at.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import { join } from "node:path";
import { launchChromium, openPage } from "./lib/browser.js";
import { Programs } from "./lib/programs.js";
import { bufferPixel, canvasOf, cssPlace, pointAt, shootCanvas } from "./lib/page.js";
import { fingersOn } from "./lib/touch.js";
import { near } from "./lib/scene.js";
import { expectNoViolation } from "./lib/axe.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");
const shots = join(root, "build/browser/test-shots");

// Each page that steps, and the fewest steps of a pair worth walking there.
const Stepping = { Gridclash: 2, Ringclash: 1, Tiltclash: 2, Orbclash: 1, Crateclash: 1 };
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

// A layout's labels lie inside its picture, each off every outline and apart from the others.
function assertLabelsPlaced({ labels, hulls, width, height }, where) {
    for (const [a, label] of labels.entries()) {
        assert.ok(
            label.x >= 0 &&
                label.y >= 0 &&
                label.x + label.w <= width &&
                label.y + label.h <= height,
            `${where}: "${label.text}" inside`,
        );
        for (const hull of hulls) {
            assert.ok(!rectMeetsPolygon(label, hull), `${where}: "${label.text}" off the pair`);
        }
        for (const other of labels.slice(a + 1)) {
            assert.ok(
                !rectsMeet(label, other),
                `${where}: "${label.text}" and "${other.text}" apart`,
            );
        }
    }
}

// Whether two rectangles { x, y, w, h } share any point inside both.
function rectsMeet(a, b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether a rectangle and a convex polygon [[x, y], ...] overlap: no edge of either, nor the
// rectangle's axes, has them on its two sides.
function rectMeetsPolygon(rect, polygon) {
    const corners = [
        [rect.x, rect.y],
        [rect.x + rect.w, rect.y],
        [rect.x + rect.w, rect.y + rect.h],
        [rect.x, rect.y + rect.h],
    ];
    const axes = [
        [1, 0],
        [0, 1],
    ];
    polygon.forEach((a, k) => {
        const b = polygon[(k + 1) % polygon.length];
        axes.push([a[1] - b[1], b[0] - a[0]]);
    });
    return axes.every(([ax, ay]) => {
        const r = corners.map(([x, y]) => x * ax + y * ay);
        const g = polygon.map(([x, y]) => x * ax + y * ay);
        return Math.max(...r) > Math.min(...g) && Math.max(...g) > Math.min(...r);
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

                // The exact answer beside the steps, with the compare switch on, and gone with it.
                const exact = page.locator("#step-exact");
                assert.equal(await exact.isVisible(), false, "no exact answer with the switch off");
                const compare = page.getByRole("switch", { name: "Compare with the exact answer" });
                await compare.check();
                assert.match(
                    await exact.textContent(),
                    /^The exact answer(?: \(pink plane in the inset\))?: (overlapping|apart)\b.* The test (agrees|says)/,
                );
                await compare.uncheck();
                assert.equal(await exact.isVisible(), false);

                await page.getByRole("switch", { name: "Show the test" }).uncheck();
                assert.equal((await markedLine(page)).count, 0, "no line marked with the test off");
                assert.deepEqual(page.errors, []);
            });
        }
    }

    for (const screen of Screens) {
        it(`Crateclash on a ${screen.name}: a tap chooses the pair, and the inset's labels lie apart, off the pair and inside`, async (t) => {
            const page = await openPage(browser, server.url + "crateclash.html", screen);
            t.after(() => page.close());
            await page.waitForFunction(() => document.body.dataset.state === "running");
            await page.getByRole("switch", { name: "Show the test" }).check();
            await page.waitForFunction(() =>
                /^In focus: box 0 \(picked\) and box \d+ \(its partner\)/.test(
                    document.getElementById("step-pair").textContent,
                ),
            );
            await pause(page);
            const pair = () => page.locator("#step-pair").textContent();
            // Taps across the band where the boxes hang, until one picks another box: the box
            // picked before becomes its partner.
            const box = await canvasOf(page).boundingBox();
            let tapped = null;
            for (let y = 160; y <= 330 && !tapped; y += 10) {
                for (let x = 80; x <= 560 && !tapped; x += 12) {
                    const place = cssPlace(box, { x, y });
                    if (screen.hasTouch) await page.touchscreen.tap(place.x, place.y);
                    else await page.mouse.click(place.x, place.y);
                    // The inset's description follows the record at once, the words within a
                    // quarter second.
                    const picked = /in focus, box (\d+) and/.exec(
                        await page.locator("#crate-inset").getAttribute("aria-label"),
                    )?.[1];
                    if (picked !== undefined && picked !== "0") tapped = Number(picked);
                }
            }
            assert.ok(tapped !== null, "no tap picked another box");
            await page.waitForFunction(
                (title) => document.getElementById("step-pair").textContent.startsWith(title),
                `In focus: box ${tapped} (picked) and box 0 (its partner)`,
            );
            await page.getByRole("button", { name: "Next partner", exact: true }).click();
            await page.waitForFunction(
                (title) => !document.getElementById("step-pair").textContent.startsWith(title),
                `In focus: box ${tapped} (picked) and box 0 (its partner)`,
            );
            const next = /and box (\d+) \(its partner\)/.exec(await pair());
            assert.ok(next && next[1] !== "0" && next[1] !== String(tapped), await pair());
            assert.match(await pair(), new RegExp(`^In focus: box ${tapped} \\(picked\\)`));

            // The picture's labels, and every step's inset's: apart, off both boxes, inside the
            // picture; in the inset the smaller box at least 80 CSS pixels across.
            assertLabelsPlaced(
                await page.evaluate(() => window.ClashCrateLabels.layout()),
                "picture",
            );
            const [, m] = await stepOf(page);
            for (let k = 1; k <= m; k++) {
                if (k > 1)
                    await page.getByRole("button", { name: "Next step", exact: true }).click();
                const layout = await page.evaluate(() => window.ClashCrateInset.layout());
                assertLabelsPlaced(layout, `step ${k}`);
                const { labels, hulls } = layout;
                const texts = labels.map((label) => label.text);
                for (const name of [`box ${tapped}, picked`, `box ${next[1]}, partner`]) {
                    assert.ok(
                        texts.includes(name),
                        `step ${k}: "${name}" among ${texts.join(", ")}`,
                    );
                }
                const across = hulls.map((hull) => {
                    const xs = hull.map(([x]) => x);
                    const ys = hull.map(([, y]) => y);
                    return Math.max(
                        Math.max(...xs) - Math.min(...xs),
                        Math.max(...ys) - Math.min(...ys),
                    );
                });
                assert.ok(
                    Math.min(...across) >= 80,
                    `step ${k}: the smaller box ${Math.min(...across)} px across`,
                );
            }
            if (screen.name === "phone")
                await shootStepView(page, "steps-crateclash-phone-tapped.png");
            assert.deepEqual(page.errors, []);
        });
    }

    // The constructed pairs of "How exact is this test": the test walks all twelve face planes of
    // the first and answers overlapping, the exact answer beside it apart along an edge of each
    // box; two cubes face to face are told they touch, which is apart.
    it("Crateclash: the constructed pair, stepped through beside the exact answer", async (t) => {
        const page = await openPage(browser, server.url + "crateclash.html", Screens[0]);
        t.after(() => page.close());
        await page.waitForFunction(() => document.body.dataset.state === "running");
        await page.getByRole("switch", { name: "Compare with the exact answer" }).check();
        await page.getByRole("button", { name: "Edge against edge", exact: true }).click();
        await page.getByRole("button", { name: "Step through this pair", exact: true }).click();
        await page.waitForFunction(() =>
            document
                .getElementById("step-pair")
                .textContent.includes("(a pair made for the purpose"),
        );
        await pause(page);
        assert.match(
            await page.locator("#step-pair").textContent(),
            /^In focus: the first box and the second box, overlapping \(/,
        );
        assert.deepEqual(await stepOf(page), [1, 12]);
        assert.match(
            await lastStep(page),
            /none of the twelve face planes separates them, so the test answers overlapping\.$/,
        );
        assert.match(
            await page.locator("#step-exact").textContent(),
            /apart: a plane along an edge of each box \(a direction the test never tries\) parts them by 0\.5\d*\. The test says overlapping, because of an edge-against-edge direction\.$/,
        );
        assert.match(
            await page.locator("#crate-inset").getAttribute("aria-label"),
            /the exact answer's deciding plane/,
        );
        const labels = (await page.evaluate(() => window.ClashCrateInset.layout())).labels.map(
            (l) => l.text,
        );
        assert.ok(labels.includes("exact: apart"), labels.join(", "));
        await shootStepView(page, "steps-crateclash-phone-constructed.png");
        await expectNoViolation(page, "the constructed pair stepped through");

        // Two cubes face to face: the first plane has them touching, which the test calls apart.
        await page.getByRole("button", { name: "Faces touching", exact: true }).click();
        await page.getByRole("button", { name: "Step through this pair", exact: true }).click();
        await page.waitForFunction(() =>
            /^In focus: the first box and the second box, apart \(/.test(
                document.getElementById("step-pair").textContent,
            ),
        );
        assert.deepEqual(await stepOf(page), [1, 1]);
        assert.match(
            await words(page),
            /within 0\.0001 of it.* so this plane separates them: the test stops here and answers apart\. They touch across it, a corner of each within 0\.0001 of the plane, and the test counts touching as apart\.$/,
        );
        assert.match(await page.locator("#step-exact").textContent(), /apart: they only touch/);
        assert.deepEqual(page.errors, []);
    });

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
                assert.match(await page.locator("#step-pair").textContent(), /, apart \(/);
                return;
            }
        }
        assert.fail("no rectangle lay apart across from the square anywhere");
    });
});

// The record the layer drew last, read in the page through the description the program gives of
// it, as the layer reads it.
function layerRecord(page) {
    return page.evaluate(() => {
        const memory = Module.HEAPU8;
        const start = Module._LayerRecords();
        const json = new TextDecoder().decode(memory.subarray(start, memory.indexOf(0, start)));
        const read = ClashRecords.readerOf(JSON.parse(json));
        return read(new DataView(memory.buffer), Module._LayerRecord());
    });
}

// The layer's pixels, as [r, g, b, a] at program pixel (x, y) through at(x, y).
async function layerPixels(page) {
    const { width, data } = await page.evaluate(() => {
        const layer = document.getElementById("layer");
        const image = layer.getContext("2d").getImageData(0, 0, layer.width, layer.height);
        return { width: layer.width, data: Array.from(image.data) };
    });
    const scale = width / 640;
    const at = (x, y) => {
        const i = (Math.floor(y * scale) * width + Math.floor(x * scale)) * 4;
        return data.slice(i, i + 4);
    };
    return { at, data };
}

// A pixel of the veil that dims what is not in focus: black, at some 60 % cover.
const dimmed = ([r, g, b, a]) => r + g + b < 12 && a > 140 && a < 166;

// How each planar program's shapes are hit: whether p lies in shape, and the shape's box.
const Planes = {
    gridclash: {
        noun: "rectangle",
        inside: (s, p) => s.Min.x <= p.x && p.x <= s.Max.x && s.Min.y <= p.y && p.y <= s.Max.y,
        box: (s) => [s.Min.x, s.Min.y, s.Max.x, s.Max.y],
        anchor: (s) => s.Min, // the pointer's place
    },
    ringclash: {
        noun: "circle",
        inside: (s, p) => Math.hypot(s.Centre.x - p.x, s.Centre.y - p.y) <= s.Radius,
        box: (s) => [
            s.Centre.x - s.Radius,
            s.Centre.y - s.Radius,
            s.Centre.x + s.Radius,
            s.Centre.y + s.Radius,
        ],
        anchor: (s) => s.Centre,
    },
    tiltclash: {
        noun: "rectangle",
        // Inside every edge: the edges' normals point into the rectangle.
        inside: (s, p) =>
            s.Corners.every((a, k) => {
                const b = s.Corners[(k + 1) % 4];
                return (a.y - b.y) * (p.x - a.x) + (b.x - a.x) * (p.y - a.y) >= 0;
            }),
        box: (s) => {
            const xs = s.Corners.map((c) => c.x);
            const ys = s.Corners.map((c) => c.y);
            return [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
        },
        anchor: (s) => ({
            x: (s.Corners[0].x + s.Corners[2].x) / 2,
            y: (s.Corners[0].y + s.Corners[2].y) / 2,
        }),
    },
};

// The pixels well inside near shape n (two pixels in from its outline) that lie in no other
// shape of the record, the cursor shape included; nearest its middle first.
function ownPixels(plane, record, n) {
    const [x1, y1, x2, y2] = plane.box(n.Shape);
    const others = [record.Cursor, ...record.Near.filter((m) => m !== n).map((m) => m.Shape)];
    const well = (s, p) =>
        [
            [0, 0],
            [2, 0],
            [-2, 0],
            [0, 2],
            [0, -2],
        ].every(([dx, dy]) => plane.inside(s, { x: p.x + dx, y: p.y + dy }));
    const near = (s, p) =>
        [0, 3, -3].some((dx) =>
            [0, 3, -3].some((dy) => plane.inside(s, { x: p.x + dx, y: p.y + dy })),
        );
    const found = [];
    for (let y = Math.floor(y1) + 0.5; y < y2; y++) {
        for (let x = Math.floor(x1) + 0.5; x < x2; x++) {
            const p = { x, y };
            if (well(n.Shape, p) && !others.some((s) => near(s, p))) found.push(p);
        }
    }
    const mx = (x1 + x2) / 2;
    const my = (y1 + y2) / 2;
    return found.sort((a, b) => Math.hypot(a.x - mx, a.y - my) - Math.hypot(b.x - mx, b.y - my));
}

// The share of the points that the layer dims.
function dimmedShare(pixels, points) {
    return points.filter((p) => dimmed(pixels.at(p.x, p.y))).length / points.length;
}

// Taps program pixel p: a finger on a phone, the mouse elsewhere.
async function tapAt(page, screen, p) {
    await page.locator("#canvas").scrollIntoViewIfNeeded();
    const place = cssPlace(await page.locator("#canvas").boundingBox(), {
        x: Math.floor(p.x),
        y: Math.floor(p.y),
    });
    if (screen.hasTouch) await page.touchscreen.tap(place.x, place.y);
    else await page.mouse.click(place.x, place.y);
}

// The legend's entries, [css colour, words] each.
function legendEntries(page) {
    return page.evaluate(() =>
        [...document.querySelectorAll("#legend .legend-key")].map((key) => [
            getComputedStyle(key.querySelector(".swatch")).backgroundColor,
            `${key.textContent}${key.nextSibling.textContent}`,
        ]),
    );
}

// Holds the legend to the picture: each colour it names is drawn, on the layer, or (the
// program's highlight) in the program's canvas, or is the veil that dims; and it fits the page's
// width.
async function expectLegendDrawn(page, program) {
    const entries = await legendEntries(page);
    assert.ok(entries.length >= 2, `a legend: ${JSON.stringify(entries)}`);
    const sideways = await page.evaluate(
        () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
    );
    assert.ok(sideways <= 0, `the page scrolls ${sideways} pixels sideways with the legend`);
    const { data } = await layerPixels(page);
    // The program's own pixels, without the layer over them.
    const hidden = await page.addStyleTag({ content: "#layer { visibility: hidden; }" });
    const canvas = await shootCanvas(page);
    await hidden.evaluate((style) => style.remove());
    for (const [colour, meaning] of entries) {
        const [r, g, b, a = 1] = colour.match(/[\d.]+/g).map(Number);
        let drawn = 0;
        if (a < 1) {
            for (let i = 0; i < data.length; i += 4) drawn += dimmed(data.slice(i, i + 4)) ? 1 : 0;
        } else if (program.hitColours.some((hit) => near(hit, [r, g, b]))) {
            for (let y = 0; y < canvas.height; y++) {
                for (let x = 0; x < canvas.width; x++)
                    drawn += near(canvas.at(x, y), [r, g, b]) ? 1 : 0;
            }
        } else {
            for (let i = 0; i < data.length; i += 4) {
                const off =
                    Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b);
                drawn += off <= 60 && data[i + 3] >= 200 ? 1 : 0;
            }
        }
        assert.ok(drawn >= 4, `the legend names ${meaning} (${colour}), drawn on ${drawn} pixels`);
    }
}

// The numbers the readout gives the near shapes it dims ("Near too, dimmed: 7, 12 and 40.").
function dimmedNumbers(readout) {
    const found = /Near too, dimmed: ([^.]*)\./.exec(readout);
    return found ? [...found[1].matchAll(/\b(\d+)\b(?! more)/g)].map((m) => Number(m[1])) : [];
}

describe("one pair in focus", { concurrency: true }, () => {
    for (const program of Programs.filter((p) => p.name in Planes)) {
        const plane = Planes[program.name];
        for (const screen of Screens) {
            it(`${program.title} on a ${screen.name}: a tap on a numbered shape makes it the partner, the rest dimmed, the legend drawn`, async (t) => {
                const page = await openPage(browser, server.url + program.page, screen);
                t.after(() => page.close());
                await page.waitForFunction(() => document.body.dataset.state === "running");
                await page.getByRole("switch", { name: "Show the test" }).check();
                const readout = () => page.locator("#readout").textContent();
                const title = () => page.locator("#step-pair").textContent();
                const partnerOf = async () =>
                    Number(new RegExp(`and ${plane.noun} (\\d+),`).exec(await title())?.[1]);
                // A place with two numbered shapes or more near the cursor shape, one of them
                // with pixels of its own to tap; there the cursor is held with a click on it.
                let choice = null;
                const places = [];
                for (let y = 60; y < 440; y += 30)
                    for (let x = 40; x < 600; x += 30) places.push([x, y]);
                for (const [x, y] of places) {
                    await pointAt(page, x, y);
                    await page.waitForTimeout(60);
                    if (dimmedNumbers(await readout()).length === 0) continue;
                    await page.mouse.down();
                    await page.mouse.up();
                    await pause(page);
                    const record = await layerRecord(page);
                    const before = await partnerOf();
                    const numbered = dimmedNumbers(await readout());
                    const candidates = record.Near.filter((n) => numbered.includes(n.Index));
                    const partner = record.Near.find((n) => n.Index === before);
                    for (const n of candidates) {
                        const own = ownPixels(plane, record, n);
                        if (own.length > 0 && partner) {
                            choice = { n, own, partner, before: ownPixels(plane, record, partner) };
                            break;
                        }
                    }
                    if (choice && choice.before.length > 0) break;
                    choice = null;
                    await resume(page);
                    await page.mouse.down(); // lets the cursor follow again
                    await page.mouse.up();
                }
                assert.ok(choice, "no place with a second numbered shape to tap");
                const k = choice.n.Index;
                await tapAt(page, screen, choice.own[0]);
                await page.waitForFunction(
                    (text) => document.getElementById("step-pair").textContent.includes(text),
                    `you chose ${plane.noun} ${k}`,
                );
                assert.equal(await partnerOf(), k);
                await page.waitForFunction(
                    (text) => document.getElementById("readout").textContent.includes(text),
                    `In focus: ${plane.noun} ${k},`,
                );
                // The program's own picture did not move: the cursor stays held where it was.
                const record = await layerRecord(page);
                assert.equal(record.Near.find((n) => n.Index === k)?.Index, k);
                // The chosen shape is not under the veil, which would dim all of it (the step's
                // lines, labels and their rims' soft edges may cover a part of a small shape);
                // the former partner is, or under what the layer draws over it.
                const pixels = await layerPixels(page);
                const clear = (points) =>
                    points.filter((p) => pixels.at(p.x, p.y)[3] === 0).length / points.length;
                await page.locator("#stage").screenshot({
                    path: join(shots, `focus-${program.name}-${screen.name}.png`),
                });
                const chosenDim = dimmedShare(pixels, choice.own);
                const formerClear = clear(choice.before);
                assert.ok(chosenDim < 0.5, `the chosen ${plane.noun} dimmed on ${chosenDim}`);
                assert.ok(
                    formerClear < 0.05,
                    `the former partner ${choice.partner.Index} clear on ${formerClear}`,
                );
                await expectLegendDrawn(page, program);
                await expectNoViolation(page, `${screen.name}, a partner chosen`);

                // Next pair goes on to another numbered shape.
                await page.getByRole("button", { name: "Next pair", exact: true }).click();
                assert.notEqual(await partnerOf(), k);
                assert.match(await title(), /you chose/);

                // A finger that drags from a numbered shape carries the cursor shape after all,
                // from where the press began, to where it lifts.
                if (screen.hasTouch) {
                    await resume(page);
                    const box = await page
                        .locator("#canvas")
                        .scrollIntoViewIfNeeded()
                        .then(() => page.locator("#canvas").boundingBox());
                    const from = cssPlace(box, {
                        x: Math.floor(choice.own[0].x),
                        y: Math.floor(choice.own[0].y),
                    });
                    const to = {
                        x: Math.round(box.x + box.width / 2),
                        y: Math.round(box.y + box.height / 2),
                    };
                    const fingers = await fingersOn(page);
                    await fingers.down(from);
                    await fingers.move(to);
                    await fingers.up();
                    const lifted = bufferPixel(box, to);
                    let anchor = null;
                    for (let tries = 0; tries < 20; tries++) {
                        await page.waitForTimeout(100);
                        anchor = plane.anchor((await layerRecord(page)).Cursor);
                        if (Math.hypot(anchor.x - lifted.x, anchor.y - lifted.y) <= 1) break;
                    }
                    assert.ok(
                        Math.hypot(anchor.x - lifted.x, anchor.y - lifted.y) <= 1,
                        `the cursor at ${JSON.stringify(anchor)}, the finger lifted at ${JSON.stringify(lifted)}`,
                    );
                }
                assert.deepEqual(page.errors, []);
            });
        }
    }

    // Orbclash's pairs: those the frame pushed with both centres in the picture, in its order.
    const shownPairs = (record) => {
        const seen = (end) =>
            end.InFront && end.X >= 0 && end.X <= 640 && end.Y >= 0 && end.Y <= 480;
        return record.Pairs.filter((p) => seen(p.From) && seen(p.To));
    };
    // Figures as the words write them: three decimals at most.
    const figure = (value) => String(Number(value.toFixed(3)));

    for (const screen of Screens) {
        it(`Orbclash on a ${screen.name}: Next pair and a tap on a ball choose the pair in focus, and figures that would round equal give their difference`, async (t) => {
            const page = await openPage(browser, server.url + "orbclash.html", screen);
            t.after(() => page.close());
            await page.waitForFunction(() => document.body.dataset.state === "running");
            await page.getByRole("switch", { name: "Show the test" }).check();
            const title = () => page.locator("#step-pair").textContent();
            const names = (p) => `balls ${p.First} and ${p.Second},`;
            const nextPair = page.getByRole("button", { name: "Next pair", exact: true });
            // A paused frame that pushed a pair whose distance and sum of radii the words would
            // round to the same figure, as a pile at rest soon has; Step runs one frame more.
            await page.waitForFunction(
                () => document.getElementById("step-words").textContent.startsWith("Step "),
                null,
                { timeout: 60000 },
            );
            await pause(page);
            let record = null;
            let even = null;
            for (let frames = 0; frames < 60 && !even; frames++) {
                if (record) {
                    await page.getByRole("button", { name: "Step", exact: true }).click();
                    await page.waitForTimeout(200);
                }
                record = await layerRecord(page);
                even = shownPairs(record).find(
                    (p) => figure(p.Test.Steps[0].Distance) === figure(p.Test.Steps[0].RadiusSum),
                );
            }
            const shown = shownPairs(record);
            assert.ok(shown.length >= 3, `${shown.length} pairs shown`);
            await page.waitForTimeout(300); // the words follow the frame within a quarter second

            // Next pair goes through the pairs in their order, round to the first.
            const first = await title();
            const from = shown.findIndex((p) => first.includes(names(p)));
            assert.ok(from >= 0, `the pair in focus is one shown: ${first}`);
            await nextPair.click();
            const next = shown[(from + 1) % shown.length];
            assert.ok((await title()).includes(names(next)), await title());
            assert.match(await title(), /you chose it/);

            // A tap on a ball of another pair, the one whose centre lies farthest from the
            // others drawn, makes a pair of that ball the one in focus.
            const ends = shown.flatMap((p) => [
                { ball: p.First, at: p.From },
                { ball: p.Second, at: p.To },
            ]);
            const room = (e) =>
                Math.min(
                    ...ends
                        .filter((o) => o.ball !== e.ball)
                        .map((o) => Math.hypot(o.at.X - e.at.X, o.at.Y - e.at.Y)),
                );
            const tapped = ends
                .filter((e) => e.ball !== next.First && e.ball !== next.Second)
                .sort((a, b) => room(b) - room(a))[0];
            await tapAt(page, screen, { x: tapped.at.X, y: tapped.at.Y });
            await page.waitForFunction(
                (ball) =>
                    new RegExp(`balls (${ball} and \\d+|\\d+ and ${ball}),.*you chose it`).test(
                        document.getElementById("step-pair").textContent,
                    ),
                tapped.ball,
            );
            await expectLegendDrawn(page, { hitColours: [] });
            await expectNoViolation(page, `${screen.name}, a pair chosen`);

            // Every pair's words, walked with Next pair: never two figures the same where the
            // numbers differ, and the difference where they would round equal.
            assert.ok(even, "no pair whose figures round equal in 60 frames");
            for (let walked = 0; walked <= shown.length; walked++) {
                const words = await page.locator("#step-words").textContent();
                const figures = /are ([\d.]+) apart and their radii add up to ([\d.]+)/.exec(words);
                if (figures) assert.notEqual(figures[1], figures[2], words);
                if ((await title()).includes(names(even))) break;
                await nextPair.click();
            }
            assert.match(
                await page.locator("#step-words").textContent(),
                /are 0\.0+\d+ closer than their radii add up to \(about [\d.]+\)/,
            );
            assert.deepEqual(page.errors, []);
        });
    }

    // Ringclash's centres and radii are whole pixels: the cursor circle set beside a circle at
    // the sum of the radii touches it, rim on rim, and the words say so.
    it("Ringclash: a circle moved to touch another is called touching", async (t) => {
        const page = await openPage(browser, server.url + "ringclash.html");
        t.after(() => page.close());
        await page.waitForFunction(() => document.body.dataset.state === "running");
        await page.getByRole("switch", { name: "Show the test" }).check();
        for (let y = 60; y < 440; y += 40) {
            for (let x = 40; x < 600; x += 40) {
                await pointAt(page, x, y);
                await page.waitForTimeout(60);
                const record = await layerRecord(page);
                const n = record.Near[0];
                if (!n) continue;
                const reach = n.Shape.Radius + record.Cursor.Radius;
                const c = n.Shape.Centre;
                const to = c.x + reach < 630 ? c.x + reach : c.x - reach;
                await pointAt(page, to, c.y);
                const said = await page
                    .waitForFunction(
                        (index) =>
                            document
                                .getElementById("step-pair")
                                .textContent.includes(`and circle ${index},`) &&
                            /touch/.test(document.getElementById("step-words").textContent),
                        n.Index,
                        { timeout: 2000 },
                    )
                    .then(
                        () => true,
                        () => false,
                    );
                if (!said) continue; // another circle came into focus
                assert.match(
                    await page.locator("#step-words").textContent(),
                    /the rims touch\. The test counts touching as apart: it answers apart\.$/,
                );
                assert.match(await page.locator("#step-pair").textContent(), /, apart \(/);
                await page.waitForFunction(
                    (index) =>
                        document
                            .getElementById("readout")
                            .textContent.includes(`circle ${index}, touching the cursor circle`),
                    n.Index,
                );
                assert.deepEqual(page.errors, []);
                return;
            }
        }
        assert.fail("no circle could be touched anywhere");
    });
});
