// Gridclash's steps: the cursor square and one rectangle, through the interval tests that
// AxisRectsCollide makes, on x and then, when the x intervals overlap, on y. Each step draws the
// two intervals of its axis beside the pair, the end it asks about marked, and says what it
// found. The steps are the Test.Steps of the record (site/layer.js reads it).
"use strict";

(function () {
    const L = ClashLayer;
    const S = ClashSteps;
    const C = L.Colours;

    // By the step's Along.
    const Axes = {
        X: {
            name: "x",
            way: "across",
            min: "left edge",
            max: "right edge",
            before: "left of",
            after: "right of",
        },
        Y: {
            name: "y",
            way: "up and down",
            min: "top edge",
            max: "bottom edge",
            before: "above",
            after: "below",
        },
    };
    const TestsPerAxis = 5; // an end of each interval in the other, and the identical rule

    // Whether rectangle n lies under the pointer, the cursor square's top-left corner.
    const underPointer = (r) => (n) =>
        n.Test.X.Min2 <= r.Cursor.Min.x &&
        r.Cursor.Min.x <= n.Test.X.Max2 &&
        n.Test.Y.Min2 <= r.Cursor.Min.y &&
        r.Cursor.Min.y <= n.Test.Y.Max2;

    // The end a test asks about and the interval it must lie strictly inside, as words and
    // figures: [end's name, value, range's owner, low, high].
    function asked(step, e, other) {
        const axis = Axes[step.Along];
        switch (step.Test) {
            case "Min1InSecond":
                return [`the square's ${axis.min}`, e.Min1, other, e.Min2, e.Max2];
            case "Max1InSecond":
                return [`the square's ${axis.max}`, e.Max1, other, e.Min2, e.Max2];
            case "Min2InFirst":
                return [`${other}'s ${axis.min}`, e.Min2, "the square", e.Min1, e.Max1];
            default:
                return [`${other}'s ${axis.max}`, e.Max2, "the square", e.Min1, e.Max1];
        }
    }

    // What one test found: the end inside, outside by how much, or on an end (touching).
    function found(step, e, other, first) {
        const axis = Axes[step.Along];
        if (step.Test === "Identical") {
            const same = `Both intervals ${axis.way} are the same, from ${L.figure(e.Min1)} to ${L.figure(e.Max1)}`;
            if (step.Holds)
                return `${same}: no end lies strictly inside the other, but they cover the same stretch, so they overlap ${axis.way}.`;
            if (step.Touching)
                return `${same}, a single point: they touch there, and touching is not overlapping.`;
            return `Are the two intervals ${axis.way} the same? No.`;
        }
        const [end, value, owner, low, high] = asked(step, e, other);
        // The test's words, said plainly where a pair's steps first use them.
        const plain = first
            ? ` (${owner}'s interval ${axis.way} is the stretch it covers ${axis.way}; strictly inside means between its two ends and on neither)`
            : "";
        const question = `Does ${end}, at ${L.figure(value)}, lie strictly inside ${owner}'s interval ${axis.way} (${axis.name}), between ${L.figure(low)} and ${L.figure(high)}${plain}?`;
        if (step.Holds) return `${question} Yes.`;
        if (step.Touching) {
            const on = value === low ? `${owner}'s ${axis.min}` : `${owner}'s ${axis.max}`;
            return `${question} No: it lies exactly on ${on}. That is touching, and an end that only touches is not inside.`;
        }
        const where =
            value < low
                ? `${S.amount(low - value)} pixels ${axis.before} ${L.figure(low)}`
                : `${S.amount(value - high)} pixels ${axis.after} ${L.figure(high)}`;
        return `${question} No: it lies ${where}.`;
    }

    // What follows from the step: the next test, the other axis, or the answer.
    function follows(steps, k, e, other) {
        const step = steps[k];
        const axis = Axes[step.Along];
        if (step.Holds && step.Along === "X") {
            return `So the two overlap ${axis.way}; the test goes on to up and down (y).`;
        }
        if (step.Holds) {
            return "So they overlap up and down as well as across: the test stops here and answers overlapping.";
        }
        if (step.Test === "Max2InFirst") {
            return "No end lies strictly inside the other interval: the test asks last whether the two are the same.";
        }
        if (step.Test !== "Identical") return "The test tries the next end.";
        // Apart on this axis: the gap runs between the square's far edge and the other's near
        // one, on whichever side the other lies.
        const right = e.Min2 - e.Max1 >= e.Min1 - e.Max2;
        const gap = right ? e.Min2 - e.Max1 : e.Min1 - e.Max2;
        const between = right
            ? `the square's ${axis.max} and ${other}'s ${axis.min}`
            : `${other}'s ${axis.max} and the square's ${axis.min}`;
        const apart =
            gap > 0
                ? `they are apart ${axis.way}, by ${S.amount(gap)} pixels between ${between}`
                : `${between} touch, which counts as apart`;
        return `So ${apart}. The test stops here and answers apart.`;
    }

    // The step's two intervals in two lanes beside the pair, the square's first: below the
    // pair for x and to its right for y, or above it and to its left where the view ends, and
    // within the view where neither side has room.
    function draw(ctx, v, cursor, n, step) {
        const x = step.Along === "X";
        const e = x ? n.Test.X : n.Test.Y;
        const rect = {
            Min: { x: n.Test.X.Min2, y: n.Test.Y.Min2 },
            Max: { x: n.Test.X.Max2, y: n.Test.Y.Max2 },
        };
        // A shape's reach across the axis: from its near side to its far side.
        const nearSide = (r) => (x ? r.Min.y : r.Min.x);
        const farSide = (r) => (x ? r.Max.y : r.Max.x);
        const lane = 10 * v.px;
        const space = 12 * v.px;
        // Within what the view shows: the picture, or the inset's part of it.
        const [low, high] = x ? [v.top, v.bottom] : [v.left, v.right];
        let base = Math.max(farSide(cursor), farSide(rect)) + space;
        if (base + 2 * lane > high) {
            base = Math.min(nearSide(cursor), nearSide(rect)) - space - 2 * lane;
        }
        base = Math.min(Math.max(base, low + lane / 2), high - 2.5 * lane);
        const across = (k) => base + (k + 0.5) * lane; // the middle of lane k
        const segment = (from, to, k, colour, width) => {
            if (x) S.rimmed(ctx, v, from, across(k), to, across(k), colour, width);
            else S.rimmed(ctx, v, across(k), from, across(k), to, colour, width);
        };
        const partnerColour = n.Test.Collide ? C.overlap : C.apart;
        segment(e.Min1, e.Max1, 0, C.cursor, 4);
        segment(e.Min2, e.Max2, 1, partnerColour, 4);
        // The tested end (both ends, for the identical rule), carried through the shape it
        // belongs to and across both lanes.
        const identical = step.Test === "Identical";
        // An end of the square's, or both.
        const mine = step.Test === "Min1InSecond" || step.Test === "Max1InSecond" || identical;
        const owner = mine ? cursor : rect;
        const ends = identical ? [e.Min1, e.Max1] : [asked(step, e, "")[1]];
        const from = Math.min(nearSide(owner), base);
        const to = Math.max(farSide(owner), base + 2 * lane);
        const at = across(mine ? 0 : 1);
        const colour = step.Holds ? C.overlap : step.Touching ? C.cursor : C.apart;
        for (const end of ends) {
            if (x) S.rimmed(ctx, v, end, from, end, to, C.cursor, 1, [3, 2]);
            else S.rimmed(ctx, v, from, end, to, end, C.cursor, 1, [3, 2]);
            if (x) S.dot(ctx, v, end, at, colour);
            else S.dot(ctx, v, at, end, colour);
        }
        // The two shapes of the pair, outlined on a rim, the rest of the picture left as it is.
        ctx.setLineDash([]);
        for (const [r, colour] of [
            [rect, partnerColour],
            [cursor, C.cursor],
        ]) {
            ctx.lineWidth = 4 * v.px;
            ctx.strokeStyle = "#000";
            ctx.strokeRect(r.Min.x, r.Min.y, r.Max.x - r.Min.x, r.Max.y - r.Min.y);
            ctx.lineWidth = 2 * v.px;
            ctx.strokeStyle = colour;
            ctx.strokeRect(r.Min.x, r.Min.y, r.Max.x - r.Min.x, r.Max.y - r.Min.y);
        }
    }

    // The tests the code never reaches for this pair, by axis.
    function notNeeded(steps) {
        const last = steps[steps.length - 1];
        const left = [];
        const xDone = steps.filter((s) => s.Along === "X").length;
        if (last.Along === "X" && !last.Holds) {
            left.push("the whole test up and down (y), since the two are apart across");
        } else {
            if (xDone < TestsPerAxis)
                left.push(
                    `${TestsPerAxis - xDone} of the 5 tests across (x), since one already found overlap`,
                );
            const yDone = steps.length - xDone;
            if (last.Along === "Y" && yDone < TestsPerAxis)
                left.push(`${TestsPerAxis - yDone} of the 5 tests up and down (y)`);
        }
        return left.length > 0
            ? `Not needed for this pair: ${L.list(left)}.`
            : "The test needed every one of its steps for this pair.";
    }

    const Most = 5; // near rectangles the layer numbers, and on a narrow picture
    const NarrowMost = 3;

    // Whether the two intervals of an axis share a stretch of some length.
    const shares = (e) => Math.min(e.Max1, e.Max2) > Math.max(e.Min1, e.Min2);

    // The colours the layer draws with the pair in focus and the step shown.
    function legend(r, n, v, step) {
        const t = n.Test;
        // The y bars are faint, untested, where the x intervals are apart.
        const testedY = t.Steps.some((s) => s.Along === "Y");
        const yellow = t.Collide || shares(t.X) || (testedY && shares(t.Y)) || step.Holds;
        const blue = !t.Collide || (!step.Holds && !step.Touching);
        const entries = [[C.cursor, "white: cursor square"]];
        if (yellow) entries.push([C.overlap, "yellow: overlap"]);
        if (blue) entries.push([C.apart, "blue: apart"]);
        // The rectangle's bars are grey but on the axis that keeps them apart.
        entries.push([
            S.DimLine,
            S.shown(r, v, Most, NarrowMost).length > 1
                ? "grey: intervals, others near"
                : "grey: intervals",
        ]);
        entries.push([S.Dim, "darkened: the rest"]);
        if (r.CursorHit || S.shown(r, v, Most, NarrowMost).some((m) => m.Hit))
            entries.push([S.Highlight, "red: the program's own overlap mark"]);
        return entries;
    }

    // The pair for the inset: both rectangles and the gap between them, and the smaller one,
    // by its size across the screen; the step outlines them itself.
    function frameOf(cursor, n) {
        const rect = [n.Test.X.Min2, n.Test.Y.Min2, n.Test.X.Max2, n.Test.Y.Max2];
        const square = [cursor.Min.x, cursor.Min.y, cursor.Max.x, cursor.Max.y];
        const across = (b) => Math.max(b[2] - b[0], b[3] - b[1]);
        const small = across(square) <= across(rect) ? square : rect;
        return {
            box: [
                Math.min(rect[0], square[0]),
                Math.min(rect[1], square[1]),
                Math.max(rect[2], square[2]),
                Math.max(rect[3], square[3]),
            ],
            small,
            across: across(small),
            outline() {},
        };
    }

    S.steps({
        none: "No rectangle is near the cursor square: move it near one to step through the test.",
        glossary: [
            [
                "interval",
                "The stretch a rectangle covers in one direction: across (x) from its left edge to its right edge, up and down (y) from its top edge to its bottom edge.",
            ],
            [
                "strictly inside",
                "Between the two ends of the other interval and on neither of them.",
            ],
            [
                "touching",
                "Two edges at the same place. The test counts touching as apart: shapes that only touch do not collide.",
            ],
            [
                "identical intervals",
                "Two intervals with the same two ends: no end lies strictly inside the other, so the test asks about this last, and counts it as overlapping when the interval has a length.",
            ],
        ],
        pairs: (r, v) => S.shown(r, v, Most, NarrowMost).map((n) => n.Index),
        pick: (r, x, y, v) =>
            S.pickShown(
                r,
                v,
                Most,
                NarrowMost,
                (box) => box.Min.x <= x && x <= box.Max.x && box.Min.y <= y && y <= box.Max.y,
            ),
        focus(r, chosen) {
            const focused = S.partner(r, underPointer(r), chosen);
            if (!focused) return null;
            const n = focused.near;
            const steps = n.Test.Steps;
            const other = `rectangle ${n.Index}`;
            return {
                key: n.Index,
                cutout(ctx) {
                    for (const b of [r.Cursor, n.Shape]) {
                        ctx.rect(
                            b.Min.x - 3,
                            b.Min.y - 3,
                            b.Max.x - b.Min.x + 6,
                            b.Max.y - b.Min.y + 6,
                        );
                    }
                },
                legend: (v, k) => legend(r, n, v, steps[Math.min(k, steps.length - 1)]),
                title: S.title("square", other, n.Test.Collide, focused.how),
                count: steps.length,
                frame: frameOf(r.Cursor, n),
                step(k) {
                    const step = steps[k];
                    const e = n.Test[step.Along];
                    return {
                        lines: [
                            { file: "DMath/DMath.h", line: step.Line },
                            { file: "Col2D/Col2D.cpp", line: step.AxisLine },
                        ],
                        words: () =>
                            `${found(step, e, other, k === 0)} ${follows(steps, k, e, other)}`,
                        draw: (ctx, v) => draw(ctx, v, r.Cursor, n, step),
                    };
                },
                exact: () => ClashCompare.pairWords(r.CursorIndex, n.Index, ["the square", other]),
                notNeeded: () => notNeeded(steps),
            };
        },
    });
})();
