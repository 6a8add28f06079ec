// The pages' links: a program's state, its link, a fresh page opened from it, and the same
// readout and the same canvas pixels there, for each program in several states, paused and
// running, in the normal build and bit for bit in the still build; the table of bad links, each
// of which opens the usual scene with one line that says what in it could not be used; and
// "Copy link", with the Clipboard API and without it.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { launchChromium, openPage } from "./lib/browser.js";
import { countDifferentPixels, differenceImage, writePng } from "./lib/image.js";
import {
    frameCodeOf,
    inState,
    LinkTickMs,
    linkOf,
    linkOpened,
    sectionsOf,
    settledLink,
} from "./lib/link.js";
import { pointAt, shootCanvas, shootUntil } from "./lib/page.js";
import { Programs } from "./lib/programs.js";
import { census, sceneColours, sceneShows } from "./lib/scene.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");
const stillSite = process.env.CLASH_STILL_SITE ?? join(root, "build/browser-still/site");
const failures = join(root, "build/browser/test-shots");
// Orbclash's balls show some five seconds after the start, and its plot looks back five more.
const Timeout = 30000;
// Orbclash's 600 frames, on a machine busy with other work.
const FramesTimeout = 120000;

let server;
let stillServer;
let browser;

before(async () => {
    server = await serveFolder(site);
    if (existsSync(stillSite)) stillServer = await serveFolder(stillSite);
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    await server?.close();
    await stillServer?.close();
});

// Opens url, resolving once the program runs (or, from a paused link, has paused).
async function open(t, url) {
    const page = await openPage(browser, url);
    t.after(() => page.close());
    await page.waitForFunction(() => ["running", "paused"].includes(document.body.dataset.state));
    return page;
}

function button(page, name) {
    return page.getByRole("button", { name, exact: true });
}

function toggle(page) {
    return page.getByRole("switch", { name: "Show the test" });
}

function frameOf(link) {
    return Number(sectionsOf(link).get("frame") ?? 0);
}

// The readout once it has stood still for a while (it changes at most four times a second).
async function settledReadout(page) {
    let last = null;
    for (;;) {
        const words = await page.locator("#readout").textContent();
        if (words === last) return words;
        last = words;
        await sleep(700);
    }
}

// The program's canvas alone, the layer hidden.
async function shootProgram(page) {
    await page.addStyleTag({ content: "#layer { visibility: hidden; }" });
    return shootCanvas(page);
}

// Each program's own state, the test shown: the cursor over the scene; Orbclash's balls down
// and its plot five seconds long; Crateclash's fourth box picked and a partner chosen; paused,
// Tiltclash and Orbclash then stepped twice.
async function makeState(page, program, { paused, still = false }) {
    await toggle(page).check();
    if (program.form === "planar") {
        await pointAt(page, 300, 200);
        // The address catches up with the cursor at the page's next tick; the still build's
        // cursor stands in the middle whatever the pointer does.
        const at = still ? "320,240" : "300,200";
        await settledLink(page, (_, sections) => sections.get("at") === at, {
            steady: false,
        });
    }
    if (program.name === "orbclash") {
        const from = frameOf(await settledLink(page, () => true, { steady: false }));
        await page.waitForFunction(
            (least) => Number(new URLSearchParams(location.hash.slice(1)).get("frame")) >= least,
            Math.max(from + 330, 600),
            { timeout: FramesTimeout, polling: 250 },
        );
    }
    if (program.name === "crateclash") {
        for (let k = 0; k < 3; k++) await button(page, "Next box").click();
        // A partner of its own choosing, which the link keeps.
        for (let k = 0; k < 2; k++) await button(page, "Next partner").click();
        await settledLink(page, (_, sections) => sections.has("partner"), { steady: false });
    }
    if (paused) {
        await button(page, "Pause").click();
        if (program.name === "tiltclash" || program.name === "orbclash") {
            await button(page, "Step").click();
            await button(page, "Step").click();
        }
    }
}

async function expectSamePixels(a, b, name) {
    const differ = countDifferentPixels(a, b);
    if (differ > 0) {
        await mkdir(failures, { recursive: true });
        await writeFile(join(failures, `${name}-linked.png`), writePng(b));
        await writeFile(
            join(failures, `${name}-link-difference.png`),
            writePng(differenceImage(a, b)),
        );
    }
    assert.equal(differ, 0, `${differ} pixels differ; see ${join(failures, name)}-link-*.png`);
}

// A paused state, its link and a fresh page opened from it: the same link, readout and pixels.
async function expectPausedRoundTrip(t, program, url, make) {
    const first = await open(t, url + program.page);
    await make(first);
    const link = await settledLink(first, (_, sections) => sections.has("paused"));
    const words = await settledReadout(first);
    const shot = await shootProgram(first);

    const second = await open(t, `${url}${program.page}#${link}`);
    await inState(second, "paused");
    await linkOpened(second);
    assert.equal(await settledLink(second), link);
    assert.equal(await settledReadout(second), words);
    await expectSamePixels(shot, await shootProgram(second), `${program.name}-paused`);
    assert.deepEqual([...first.errors, ...second.errors], []);
}

describe("a paused program's link opens the same picture", { concurrency: true }, () => {
    for (const program of Programs) {
        describe(program.title, { concurrency: 1 }, () => {
            it("with the test shown, after its own steps", async (t) => {
                await expectPausedRoundTrip(t, program, server.url, (page) =>
                    makeState(page, program, { paused: true }),
                );
            });

            it("paused at once, the test not shown", async (t) => {
                await expectPausedRoundTrip(t, program, server.url, async (page) => {
                    await settledLink(page, (_, sections) => sections.has("seed"), {
                        steady: false,
                    });
                    await button(page, "Pause").click();
                });
            });

            it("in the still build, bit for bit", { skip: !existsSync(stillSite) }, async (t) => {
                await expectPausedRoundTrip(t, program, stillServer.url, (page) =>
                    makeState(page, program, { paused: true, still: true }),
                );
            });
        });
    }
});

// A scene with shapes near the cursor at (300, 200) on each planar page, and Orbclash's balls
// down and pushed apart by its 700th frame.
const FocusSeed = "3";

describe("a link keeps the pair in focus and the step shown", { concurrency: true }, () => {
    for (const program of Programs.filter((p) => p.name !== "crateclash")) {
        it(program.title, async (t) => {
            const at = program.form === "planar" ? "at=300,200" : "frame=700";
            const first = await open(
                t,
                `${server.url}${program.page}#v=1&seed=${FocusSeed}&${at}&paused&test`,
            );
            await linkOpened(first);
            // Another pair than the program's own choice and, where a pair has more than one
            // step (not Ringclash's or Orbclash's one comparison), one with a step on.
            const next = button(first, "Next step");
            await button(first, "Next pair").click();
            const stepping = program.name === "gridclash" || program.name === "tiltclash";
            for (
                let k = 0;
                stepping && k < 8 && (await next.getAttribute("aria-disabled")) === "true";
                k++
            )
                await button(first, "Next pair").click();
            if (stepping) await next.click();
            const partner = program.form === "planar" ? "partner" : "pair";
            const link = await settledLink(
                first,
                (_, s) => s.has(partner) && s.get("step") === (stepping ? "2" : null),
            );
            const shown = (page) =>
                page.evaluate(() =>
                    ["#step-pair", "#step-words", '[aria-current="step"]'].map(
                        (found) => document.querySelector(found)?.textContent,
                    ),
                );
            const words = await shown(first);
            assert.match(words[0], /you chose/);

            const second = await open(t, `${server.url}${program.page}#${link}`);
            await linkOpened(second);
            assert.equal(await settledLink(second), link);
            await sleep(LinkTickMs);
            assert.deepEqual(await shown(second), words);
            assert.deepEqual([...first.errors, ...second.errors], []);
        });
    }
});

describe("a running program's link runs on from its state", { concurrency: true }, () => {
    for (const program of Programs) {
        it(`${program.title}, the test shown`, async (t) => {
            const first = await open(t, server.url + program.page);
            await makeState(first, program, { paused: false });
            const link = await settledLink(first, (_, s) => s.has("test"), { steady: false });
            const words = await settledReadout(first);
            const shot = await shootProgram(first);

            const second = await open(t, `${server.url}${program.page}#${link}`);
            await linkOpened(second);
            await sleep(1500);
            const ran = linkOf(second);
            const [was, is] = [sectionsOf(link), sectionsOf(ran)];
            for (const name of ["seed", "at", "test", "box"])
                assert.equal(is.get(name), was.get(name));
            assert.equal(is.has("paused"), false);
            assert.ok(
                frameOf(ran) >= frameOf(link),
                `frame ${frameOf(ran)} after ${frameOf(link)}`,
            );
            assert.ok(Number(is.get("clock") ?? 0) >= Number(was.get("clock") ?? 0));
            // Nothing moves in Gridclash and Ringclash while the cursor stands.
            if (!was.has("clock") && !was.has("frame")) {
                assert.equal(await settledReadout(second), words);
                await expectSamePixels(shot, await shootProgram(second), `${program.name}-running`);
            }
            assert.deepEqual([...first.errors, ...second.errors], []);
        });
    }
});

describe("a link's cursor", () => {
    it("is held where the link put it until a click on the canvas lets it follow", async (t) => {
        const gridclash = Programs.find((program) => program.name === "gridclash");
        const page = await open(t, `${server.url}${gridclash.page}#v=1&seed=1a&at=100,100`);
        await linkOpened(page);
        await pointAt(page, 400, 300);
        await sleep(2 * LinkTickMs);
        assert.equal(sectionsOf(await settledLink(page)).get("at"), "100,100");
        await page.mouse.down();
        await page.mouse.up();
        await pointAt(page, 420, 310);
        await settledLink(page, (_, sections) => sections.get("at") === "420,310", {
            steady: false,
        });
        assert.deepEqual(page.errors, []);
    });
});

// A seed as a page writes it: 1 to 16 hexadecimal digits.
const Seed = /^[0-9a-f]{1,16}$/i;
// A bad link: where it is opened, the link after "#", and what the page's line says of it.
const Line = /^This link could not be used: (.+)\. Here is a new scene instead\.$/;
const BadLinks = [
    [
        "an unknown version",
        "tiltclash",
        "v=2&seed=1a",
        /^it is of version "2", and this page reads version 1$/,
    ],
    ["no version", "tiltclash", "seed=1a&test", /^it does not begin with its version, v=1$/],
    ["a version cut short", "tiltclash", "v=", /^it is of version "", and/],
    ["not a link at all", "tiltclash", "javascript:alert(1)", /does not begin with its version/],
    [
        "markup in a value",
        "tiltclash",
        "v=1&seed=<img src=x onerror=window.spoilt=1>",
        /^its seed "<img src=x onerror=windo\u2026" holds "<", which no value in a link holds$/,
    ],
    [
        "a script for a name",
        "gridclash",
        "v=1&<script>window.spoilt=1</script>",
        /^its part "<script>window\.spoilt=1<\u2026" does not begin with a name/,
    ],
    [
        "a character that turns text around",
        "ringclash",
        "v=1&seed=\u202eabc",
        /^its seed "\?abc" holds the character U\+202E, which/,
    ],
    ["a broken escape", "ringclash", "v=1&seed=%E0%A4%A", /^its seed "%E0%A4%A" holds "%", which/],
    ["a space", "gridclash", "v=1&seed=1a%20&test", /^its seed "1a " holds " ", which/],
    [
        "NaN",
        "tiltclash",
        "v=1&seed=1a&clock=NaN",
        /^its clock "NaN" is not a whole number from \u22122,147,483,648 to 2,147,483,647$/,
    ],
    [
        "an infinity",
        "gridclash",
        "v=1&at=Infinity,0",
        /^its cursor "Infinity,0" is not two values, each a whole number from \u221210,000 to 10,000, with commas between them$/,
    ],
    [
        "a number of a thousand digits",
        "tiltclash",
        `v=1&clock=${"9".repeat(1000)}`,
        /^its clock "9{24}\u2026" is not a whole number/,
    ],
    [
        "a clock past the counter's 32 bits",
        "crateclash",
        "v=1&clock=2147483648",
        /^its clock "2147483648" is not/,
    ],
    [
        "a negative frame count",
        "orbclash",
        "v=1&frame=-5",
        /^its frame count "-5" is not a whole number from 1 to 10,000,000$/,
    ],
    [
        "a huge frame count",
        "orbclash",
        "v=1&frame=99999999999",
        /^its frame count "99999999999" is not/,
    ],
    [
        "a frame count that is not whole",
        "orbclash",
        "v=1&frame=1.5",
        /^its frame count "1\.5" is not/,
    ],
    [
        "a cursor far off the picture",
        "ringclash",
        "v=1&at=320,99999",
        /^its cursor "320,99999" is not two values/,
    ],
    [
        "a cursor cut short",
        "gridclash",
        "v=1&seed=1a&at=320,",
        /^its cursor "320," is not two values/,
    ],
    ["a cursor of one number", "gridclash", "v=1&at=320", /^its cursor "320" is not two values/],
    [
        "a seed cut short",
        "tiltclash",
        "v=1&seed=",
        /^its seed "" is not a number of 1 to 16 hexadecimal digits$/,
    ],
    ["a seed without a value", "tiltclash", "v=1&seed", /^its seed has no value$/],
    [
        "a seed of 17 digits",
        "tiltclash",
        "v=1&seed=12345678901234567",
        /^its seed "12345678901234567" is not a number of 1 to 16/,
    ],
    ["a seed that is not hexadecimal", "tiltclash", "v=1&seed=xyz", /^its seed "xyz" is not/],
    [
        "a box the scene does not have",
        "crateclash",
        "v=1&box=30",
        /^its picked box "30" is not a whole number from 0 to 29$/,
    ],
    ["a negative box", "crateclash", "v=1&box=-1", /^its picked box "-1" is not/],
    [
        "a constructed pair the page does not have",
        "crateclash",
        "v=1&case=4",
        /^its constructed pair "4" is not a whole number from 0 to 3$/,
    ],
    [
        "a negative constructed pair",
        "crateclash",
        "v=1&case=-1",
        /^its constructed pair "-1" is not/,
    ],
    [
        "a partner the scene does not have",
        "crateclash",
        "v=1&partner=30",
        /^its partner "30" is not a whole number from 0 to 29$/,
    ],
    [
        "the picked box as its own partner",
        "crateclash",
        "v=1&box=4&partner=4",
        /^its partner 4 is the picked box$/,
    ],
    [
        "box 0 as its own partner",
        "crateclash",
        "v=1&partner=0",
        /^its partner 0 is the picked box$/,
    ],
    [
        "a constructed pair on a page without them",
        "gridclash",
        "v=1&case=0",
        /^this page has no use for its "case"$/,
    ],
    [
        "a box on a page without boxes",
        "gridclash",
        "v=1&box=3",
        /^this page has no use for its "box"$/,
    ],
    [
        "a cursor on a page without one",
        "crateclash",
        "v=1&at=3,4",
        /^this page has no use for its "at"$/,
    ],
    [
        "a frame count on a page where frames change nothing",
        "tiltclash",
        "v=1&frame=100",
        /^this page has no use for its "frame"$/,
    ],
    [
        "a switch with a value",
        "tiltclash",
        "v=1&paused=yes",
        /^its "paused" is a switch, which takes no value, yet it has "yes"$/,
    ],
    [
        "the compare switch with a value",
        "orbclash",
        "v=1&compare=on",
        /^its "compare" is a switch, which takes no value, yet it has "on"$/,
    ],
    ["a section given twice", "tiltclash", "v=1&test&test", /^it gives its "test" twice$/],
    [
        "an empty part",
        "tiltclash",
        "v=1&test&&paused",
        /^it has an empty part, two "&" in a row or one at its end$/,
    ],
    ["a name cut short", "tiltclash", "v=1&see=1", /^this page has no use for its "see"$/],
    [
        "a question the page does not ask",
        "gridclash",
        "v=1&ask=why",
        /^its question "why" is not "overlap" or "step"$/,
    ],
    ["a question without its kind", "tiltclash", "v=1&ask", /^its question has no value$/],
    ["two questions", "tiltclash", "v=1&ask=overlap&ask=step", /^it gives its question twice$/],
    [
        "a question of steps where the test has one",
        "ringclash",
        "v=1&ask=step",
        /^its question "step" is not "overlap"$/,
    ],
    [
        "an edit of too few figures",
        "crateclash",
        "v=1&seed=1a&edit=0,1,2",
        /^its edits "0,1,2" are not a list of shapes .* its 7 figures,/,
    ],
    [
        "an edit of NaN",
        "gridclash",
        "v=1&seed=1a&edit=3,NaN,20,15,15",
        /^its edits "3,NaN,20,15,15" are not a list of shapes with "~" between them, each its number from 0 to 98 and its 4 figures, numbers that 32-bit floats hold, with commas between them$/,
    ],
    [
        "an edit of an infinity",
        "ringclash",
        "v=1&seed=1a&edit=3,-Infinity,20,5",
        /^its edits "3,-Infinity,20,5" are not a list of shapes .* its 3 figures/,
    ],
    [
        "an edit of a thousand digits",
        "tiltclash",
        `v=1&seed=1a&edit=3,${"9".repeat(1000)},1,1,1,1`,
        /^its edits "3,9{22}\u2026" are not a list of shapes/,
    ],
    [
        "an edit of a float's overflow",
        "tiltclash",
        "v=1&seed=1a&edit=3,1,1,1,1,3.5e38",
        /^its edits "3,1,1,1,1,3\.5e38" are not a list/,
    ],
    [
        "an edit of a negative size",
        "gridclash",
        "v=1&seed=1a&edit=3,10,20,-15,15",
        /^its edit of shape 3: its width \u221215 is not from 0 to 10,000$/,
    ],
    [
        "an edit of a huge size",
        "ringclash",
        "v=1&seed=1a&edit=2,10,20,5~3,10,20,3e38",
        /^its edit of shape 3: its radius 3e38 is not from 0 to 10,000$/,
    ],
    [
        "an edit of a place far off the picture",
        "tiltclash",
        "v=1&seed=1a&edit=3,1e5,20,0.5,10,10",
        /^its edit of shape 3: its centre, x 1e5 is not from \u221210,000 to 10,000$/,
    ],
    [
        "an edit of a shape the scene does not have",
        "gridclash",
        "v=1&seed=1a&edit=95,1,2,3,4",
        /^its edits name shape 95, and its seed's scene has shapes 0 to 80$/,
    ],
    [
        "an edit of a ball the scene does not have",
        "orbclash",
        "v=1&seed=1a&edit=70,0,40,0,0.5",
        /^its edits name shape 70, and its seed's scene has shapes 0 to 69$/,
    ],
    [
        "an edit of a shape no scene has",
        "ringclash",
        "v=1&seed=1a&edit=99,1,2,3",
        /^its edits "99,1,2,3" are not a list of shapes/,
    ],
    [
        "an edit of one shape twice",
        "gridclash",
        "v=1&seed=1a&edit=3,1,2,3,4~3,1,2,3,4",
        /^its edits "3,1,2,3,4~3,1,2,3,4" name shape 3 twice$/,
    ],
    [
        "a hundred edits",
        "gridclash",
        `v=1&seed=1a&edit=${Array.from({ length: 100 }, (_, k) => `${k},1,2,3,4`).join("~")}`,
        /^its edits "0,1,2,3,4~1,1,2,3,4~2,1,\u2026" are not a list/,
    ],
    [
        "edits without a seed",
        "tiltclash",
        "v=1&edit=3,1,2,3,4,5",
        /^its edits come without the seed that makes the scene they edit$/,
    ],
    [
        "markup in an edit",
        "ringclash",
        "v=1&seed=1a&edit=3,<b>1</b>,2,3",
        /^its edits "3,<b>1<\/b>,2,3" holds "<", which no value in a link holds$/,
    ],
    [
        "ten thousand edits",
        "tiltclash",
        `v=1${"&edit=3,10.5,20.25".repeat(10000)}`,
        /^it is 180,003 characters long, more than the 8,192 a link may have$/,
    ],
    [
        "a hundred parts",
        "tiltclash",
        `v=1${"&test".repeat(100)}`,
        /^it has 100 parts, more than the 64 a link may have$/,
    ],
];

describe(
    "a bad link opens the usual scene and says what in it could not be used",
    { concurrency: 4 },
    () => {
        for (const [what, name, link, reason] of BadLinks) {
            it(`${what}: ${link.length > 60 ? `${link.slice(0, 60)}\u2026` : link}`, async (t) => {
                const program = Programs.find((p) => p.name === name);
                const page = await openPage(browser);
                t.after(() => page.close());
                const dialogs = [];
                page.on("dialog", (dialog) => {
                    dialogs.push(dialog.message());
                    dialog.dismiss();
                });
                await page.goto(`${server.url}${program.page}#${link}`);
                await inState(page, "running");
                const said = await page.locator("#link-line").textContent();
                const [, why] = Line.exec(said) ?? [];
                assert.match(why ?? said, reason);
                assert.equal(await page.evaluate(() => document.body.dataset.link), "refused");
                // The usual scene, and a link of its own in the address.
                const colours = sceneColours(program);
                await shootUntil(page, (shot) => sceneShows(program, census(shot, colours)), {
                    what: "the scene",
                    timeout: Timeout,
                });
                // Its own seed, which the refused link's address keeps until the page's next tick.
                const refused = sectionsOf(link).get("seed");
                const own = await settledLink(
                    page,
                    (_, s) =>
                        s.get("v") === "1" && Seed.test(s.get("seed")) && s.get("seed") !== refused,
                    { steady: false },
                );
                assert.ok(!own.includes("%"), own);
                assert.deepEqual(
                    await page.evaluate(() => ({
                        spoilt: window.spoilt,
                        markup: document.querySelectorAll("img, script:not([src]), iframe").length,
                        lines: document.getElementById("link-line").children.length,
                    })),
                    { spoilt: undefined, markup: 0, lines: 0 },
                );
                assert.deepEqual(dialogs, []);
                assert.deepEqual(page.errors, []);
            });
        }
    },
);

// One at a time: every context of a browser shares its one clipboard, so a test running beside
// another could read back the other page's address.
describe("Copy link", { concurrency: 1 }, () => {
    const tiltclash = Programs.find((program) => program.name === "tiltclash");

    // A page whose context may read the clipboard back; fault(), run before the page's own
    // scripts, takes away what the page would copy with.
    async function openWithClipboard(t, fault) {
        const context = await browser.newContext();
        t.after(() => context.close());
        await context.grantPermissions(["clipboard-read", "clipboard-write"], {
            origin: server.url,
        });
        const page = await context.newPage();
        if (fault) await page.addInitScript(fault);
        await page.goto(server.url + tiltclash.page);
        await inState(page, "running");
        await settledLink(page, (_, s) => s.has("seed"), { steady: false });
        return page;
    }

    const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

    it("copies the address through the Clipboard API and says so", async (t) => {
        const page = await openWithClipboard(t);
        await button(page, "Pause").click();
        await button(page, "Copy link").click();
        await page.getByText("Link copied. It opens Tiltclash paused on this picture.").waitFor();
        assert.equal(await clipboard(page), page.url());
        assert.ok(sectionsOf(linkOf(page)).has("paused"));
    });

    it("copies it through a selection where the Clipboard API refuses", async (t) => {
        const page = await openWithClipboard(t, () => {
            navigator.clipboard.writeText = () => Promise.reject(new Error("not allowed"));
        });
        await button(page, "Copy link").click();
        await page
            .getByText("Link copied. It opens Tiltclash running on from this moment.")
            .waitFor();
        assert.equal(await clipboard(page), page.url());
        assert.equal(await page.locator(".link-field").isVisible(), false);
    });

    it("shows the link, selected, where nothing would copy it", async (t) => {
        const page = await openWithClipboard(t, () => {
            navigator.clipboard.writeText = () => Promise.reject(new Error("not allowed"));
            document.execCommand = () => false;
        });
        await button(page, "Pause").click();
        await button(page, "Copy link").click();
        await page.getByText(/would not let the page copy the link/).waitFor();
        const field = page.locator(".link-field");
        assert.equal(await field.isVisible(), true);
        assert.equal(await field.inputValue(), page.url());
        assert.deepEqual(
            await field.evaluate((input) => [input.selectionStart, input.selectionEnd]),
            [0, page.url().length],
        );
    });

    it("gives a course page's frame and copies its code", async (t) => {
        const page = await openWithClipboard(t);
        await button(page, "Pause").click();
        const link = await settledLink(page, (_, s) => s.has("paused"));
        const code = await frameCodeOf(page);
        const source = `${server.url}${tiltclash.page}?embed#${link}`;
        assert.match(code, /^<iframe src="([^"]+)" title="Tiltclash" style="[^"]+"><\/iframe>$/);
        assert.equal(/src="([^"]+)"/.exec(code)[1], source.replaceAll("&", "&amp;"));
        await button(page, "Copy the frame's code").click();
        await page.getByText("The frame's code is copied.").waitFor();
        assert.equal(await clipboard(page), code);
    });
});
