// The link's reader and writer (site/link-format.js) under Node.js, as properties over random
// input: no string, however made, makes the reader throw or gives a reason that is not one
// short printable line; every link it reads is written back to one that reads the same; every
// value written reads back exactly, floats of every kind to the bit. The pages' own refusals are
// held to a table in link.test.js.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import vm from "node:vm";

const source = readFileSync(new URL("../../site/link-format.js", import.meta.url), "utf8");
// In this realm, so that its maps and arrays compare with ours.
const window = {};
vm.runInThisContext(`(function (window) {\n${source}\n})`)(window);
const F = window.ClashLinkFormat;

// The sections of the pages (site/link.js, site/layers/crateclash.js, site/steps/crateclash.js,
// site/edit.js, site/ask.js, site/compare.js), and a float's.
const Sections = [
    { name: "seed", what: "seed", type: F.seed },
    { name: "at", what: "cursor", type: F.list(F.integer(-10000, 10000), 2) },
    { name: "frame", what: "frame count", type: F.integer(1, 10000000) },
    { name: "clock", what: "clock", type: F.integer(-(2 ** 31), 2 ** 31 - 1) },
    { name: "paused", what: '"paused"', type: F.switchType },
    { name: "test", what: '"test"', type: F.switchType },
    { name: "box", what: "picked box", type: F.integer(0, 29) },
    { name: "case", what: "constructed pair", type: F.integer(0, 3) },
    { name: "partner", what: "partner", type: F.integer(0, 29) },
    { name: "compare", what: '"compare"', type: F.switchType },
    { name: "ask", what: "question", type: F.choice(["overlap", "step"]) },
    { name: "size", what: "size", type: F.list(F.float32(), 3) },
    { name: "edit", what: "edits", type: F.edits(5, 98) },
];

// A small generator of our own, so that a failure names the seed that gives it again.
function random(seed) {
    let state = seed >>> 0;
    const next = () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
    };
    return {
        below: (n) => Math.floor(next() * n),
        pick: (items) => items[Math.floor(next() * items.length)],
        chance: (p) => next() < p,
        bits: () => Math.floor(next() * 2 ** 32) >>> 0,
    };
}

const RunSeed = Number(process.env.CLASH_LINK_SEED ?? Date.now() % 2 ** 31);

// Every finite 32-bit float may turn up: random bits, and the edges of the format.
function randomFloat(r) {
    const specials = [
        0, -0, 1.401298464324817e-45, -1.401298464324817e-45, 1.1754942e-38, 1.1754943508222875e-38,
        3.4028234663852886e38, -3.4028234663852886e38, 1, 0.1, 16777217,
    ];
    if (r.chance(0.1)) return Math.fround(r.pick(specials));
    const view = new DataView(new ArrayBuffer(4));
    for (;;) {
        view.setUint32(0, r.bits());
        const value = view.getFloat32(0);
        if (Number.isFinite(value)) return value;
    }
}

function randomValues(r) {
    const values = new Map();
    if (r.chance(0.8)) {
        values.set("seed", (BigInt(r.bits()) << 32n) | BigInt(r.bits()));
    }
    if (r.chance(0.6)) values.set("at", [r.below(20001) - 10000, r.below(20001) - 10000]);
    if (r.chance(0.5)) values.set("frame", 1 + r.below(10000000));
    if (r.chance(0.5)) values.set("clock", r.pick([-(2 ** 31), 2 ** 31 - 1, r.bits() | 0]));
    if (r.chance(0.5)) values.set("paused", true);
    if (r.chance(0.5)) values.set("test", true);
    if (r.chance(0.5)) values.set("box", r.below(30));
    if (r.chance(0.5)) values.set("ask", r.pick(["overlap", "step"]));
    if (r.chance(0.5)) values.set("size", [randomFloat(r), randomFloat(r), randomFloat(r)]);
    if (r.chance(0.5)) {
        const shapes = new Set(Array.from({ length: 1 + r.below(6) }, () => r.below(99)));
        const figures = () => Array.from({ length: 5 }, () => randomFloat(r));
        values.set(
            "edit",
            [...shapes].map((shape) => ({ shape, figures: figures() })),
        );
    }
    return values;
}

// Pieces that random links are made of: the format's own, and what a hostile one may hold.
const Pieces = [
    "v=1",
    "v=2",
    "v=",
    "&",
    "&",
    "&",
    "=",
    "=",
    ",",
    ",",
    ".",
    "-",
    "+",
    "e",
    "E",
    "0",
    "1",
    "9",
    "f",
    "x",
    "seed",
    "at",
    "frame",
    "clock",
    "paused",
    "test",
    "box",
    "ask",
    "overlap",
    "step",
    "size",
    "edit",
    "~",
    "~",
    "NaN",
    "Infinity",
    "-0",
    "1e999",
    "3.5e38",
    "0x10",
    "%3C",
    "%",
    "<script>",
    '"',
    "'",
    " ",
    "\n",
    "\u202e",
    "\u00e9",
    "\ud83d\ude00",
    "\ud800",
    "\0",
    "9".repeat(40),
    "&test".repeat(70),
];

function randomText(r) {
    const parts = [];
    const length = r.below(30);
    for (let k = 0; k < length; k++) {
        parts.push(r.chance(0.3) ? String.fromCharCode(r.below(0x3000)) : r.pick(Pieces));
    }
    return parts.join("");
}

// A written link spoilt: cut short, a character dropped, put in or changed, a part doubled.
function spoilt(r, text) {
    const at = r.below(text.length + 1);
    switch (r.below(5)) {
        case 0:
            return text.slice(0, at);
        case 1:
            return text.slice(0, at) + text.slice(at + 1);
        case 2:
            return text.slice(0, at) + r.pick(Pieces) + text.slice(at);
        case 3:
            return text.slice(0, at) + String.fromCharCode(r.below(128)) + text.slice(at + 1);
        default: {
            const parts = text.split("&");
            parts.splice(r.below(parts.length), 0, r.pick(parts));
            return parts.join("&");
        }
    }
}

// What the reader must give for any text: values that write back to a link reading the same,
// or one short printable line.
function expectSound(text) {
    const read = F.read(text, Sections);
    if (read.reason !== undefined) {
        assert.equal(read.values, undefined);
        assert.match(
            read.reason,
            /^[ -~\u2026\u2212]{1,300}$/,
            `the reason for ${JSON.stringify(text)}`,
        );
        return;
    }
    const written = F.write(read.values, Sections);
    const again = F.read(written, Sections);
    assert.deepEqual(again.values, read.values, `${JSON.stringify(text)} written as ${written}`);
    assert.equal(F.write(again.values, Sections), written);
}

describe(`the link's reader and writer (CLASH_LINK_SEED=${RunSeed})`, () => {
    it("read any string without throwing, giving values or one line", () => {
        const r = random(RunSeed);
        for (let k = 0; k < 30000; k++) expectSound(randomText(r));
    });

    it("read spoilt links without throwing, giving values or one line", () => {
        const r = random(RunSeed + 1);
        for (let k = 0; k < 30000; k++) {
            let text = F.write(randomValues(r), Sections);
            for (let times = 1 + r.below(3); times > 0; times--) text = spoilt(r, text);
            expectSound(text);
        }
    });

    it("read back every value they write, exactly", () => {
        const r = random(RunSeed + 2);
        for (let k = 0; k < 30000; k++) {
            const values = randomValues(r);
            const written = F.write(values, Sections);
            assert.deepEqual(F.read(written, Sections).values, values, written);
        }
    });

    it("write each 32-bit float as the shortest decimal that reads back to it, bit for bit", () => {
        const r = random(RunSeed + 3);
        const type = F.float32();
        for (let k = 0; k < 200000; k++) {
            const value = randomFloat(r);
            const text = type.write(value);
            assert.ok(Object.is(type.read(text), value), `${value} written as ${text}`);
            const digits = text.replace(/^-/, "").replace(/e.*$/, "").replace(".", "");
            const significant = digits.replace(/^0+/, "").length || 1;
            if (significant > 1) {
                const shorter = value.toPrecision(significant - 1);
                assert.notEqual(Math.fround(Number(shorter)), value, `${text} is not the shortest`);
            }
        }
    });
});
