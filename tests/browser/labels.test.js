// The layer's label placement (site/labels.js) under Node.js, as properties over random sets of
// labels, obstacles and bounds: the labels placed never overlap one another, never lie on an
// obstacle and stay inside the bounds; each lies as far from its anchor as its ring says, with a
// leader line exactly when it lies past the first ring; and a label alone with room round its
// anchor is never dropped. CLASH_LABELS_SEED repeats a run.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import vm from "node:vm";

const source = readFileSync(new URL("../../site/labels.js", import.meta.url), "utf8");
const window = {};
vm.runInThisContext(`(function (window) {\n${source}\n})`)(window);
const Labels = window.ClashLabels;

function random(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
    };
}

const seed = Number(process.env.CLASH_LABELS_SEED ?? Date.now() % 2 ** 31);
const disjoint = (a, b) => a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
// How far the box lies from the point along the nearer axis of the way it was put: the larger
// of its x and y distances.
const reach = (box, x, y) =>
    Math.max(box[0] - x, x - box[2], 0, box[1] - y, y - box[3]) === 0
        ? 0
        : Math.max(box[0] - x, x - box[2], box[1] - y, y - box[3]);

describe(`label placement (CLASH_LABELS_SEED=${seed})`, () => {
    it("never overlaps, never covers an obstacle, stays inside, and says where it went", () => {
        const next = random(seed);
        const placer = Labels.placer(null, 40);
        for (let trial = 0; trial < 2000; trial++) {
            const width = 40 + next() * 640;
            const height = 40 + next() * 480;
            const left = next() * 50 - 25;
            const top = next() * 50 - 25;
            placer.begin(left, top, left + width, top + height);
            const obstacles = [];
            for (let k = Math.floor(next() * 4); k > 0; k--) {
                const x = left + next() * width;
                const y = top + next() * height;
                // Given either way round: the placer orders the corners.
                const box = [x, y, x + (next() - 0.5) * 120, y + (next() - 0.5) * 120];
                placer.avoid(...box);
                obstacles.push([
                    Math.min(box[0], box[2]),
                    Math.min(box[1], box[3]),
                    Math.max(box[0], box[2]),
                    Math.max(box[1], box[3]),
                ]);
            }
            const placed = [];
            const labels = Math.floor(next() * 40);
            for (let k = 0; k < labels; k++) {
                // Anchors anywhere, some off the bounds and some inside obstacles.
                const x = left - 20 + next() * (width + 40);
                const y = top - 20 + next() * (height + 40);
                const w = 4 + next() * 80;
                const h = 4 + next() * 24;
                const gap = next() * 10;
                const step = 1 + next() * 20;
                const rings = 1 + Math.floor(next() * 5);
                if (!placer.around(x, y, w, h, gap, step, rings)) continue;
                const box = [placer.left, placer.top, placer.left + w, placer.top + h];
                const distance = reach(box, x, y);
                const ring = Math.round((distance - gap) / step);
                assert.ok(Math.abs(distance - gap - ring * step) < 1e-9, `${trial}: on a ring`);
                assert.ok(ring >= 0 && ring < rings, `${trial}: within its rings`);
                assert.equal(placer.leader, ring > 0, `${trial}: a leader past the first ring`);
                placed.push(box);
            }
            const shot = placer.snapshot();
            assert.deepEqual(shot.labels, placed, `${trial}: the snapshot holds what was placed`);
            for (const [k, box] of placed.entries()) {
                assert.ok(
                    box[0] >= left &&
                        box[1] >= top &&
                        box[2] <= left + width &&
                        box[3] <= top + height,
                    `${trial}: label ${k} inside`,
                );
                for (const other of placed.slice(k + 1))
                    assert.ok(disjoint(box, other), `${trial}: labels apart`);
                for (const obstacle of obstacles)
                    assert.ok(disjoint(box, obstacle), `${trial}: off the obstacles`);
            }
        }
    });

    it("places a lone label that has room, beside its anchor before anywhere farther", () => {
        const next = random(seed + 1);
        const placer = Labels.placer(null, 4);
        for (let trial = 0; trial < 500; trial++) {
            placer.begin(0, 0, 640, 480);
            const x = 100 + next() * 440;
            const y = 100 + next() * 280;
            // An obstacle over the anchor, no farther than the first ring on any side.
            const d = next() * 8;
            placer.avoid(x - d, y - d, x + d, y + d);
            assert.ok(placer.around(x, y, 30, 14, 10, 14, 3), `${trial}: placed`);
            assert.equal(placer.leader, false, `${trial}: on the first ring`);
            assert.deepEqual([placer.left, placer.top], [x + 10, y - 7], `${trial}: right of it`);
        }
    });

    it("drops what has no room, and keeps everything out once its obstacles overflow", () => {
        const placer = Labels.placer(null, 2);
        placer.begin(0, 0, 100, 100);
        assert.equal(placer.around(50, 50, 120, 10, 2, 5), false, "wider than the bounds");
        assert.equal(placer.take(0, 0, 100, 100), true, "the whole picture");
        assert.equal(placer.around(50, 50, 1, 1, 0, 1), false, "on the first label");
        placer.begin(0, 0, 100, 100);
        placer.avoid(0, 0, 1, 1);
        placer.avoid(2, 2, 3, 3);
        placer.avoid(4, 4, 5, 5); // beyond capacity: this obstacle cannot be kept
        assert.equal(placer.take(50, 50, 10, 10), false, "nothing placed over a lost obstacle");
    });
});
