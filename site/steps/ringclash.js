// Ringclash's steps: the cursor circle and one circle, through the one comparison that
// CirclesCollide makes, the distance of the centres against the sum of the radii. The step
// draws a circle round the cursor circle's centre as wide as the radii add up to: the other
// centre lies inside it exactly when the circles overlap. The step is the Test.Steps[0] of the
// record (site/layer.js reads it).
"use strict";

(function () {
    const L = ClashLayer;
    const S = ClashSteps;
    const C = L.Colours;

    // Whether circle n lies under the pointer, the cursor circle's centre.
    const underPointer = (r) => (n) =>
        Math.hypot(n.Shape.Centre.x - r.Cursor.Centre.x, n.Shape.Centre.y - r.Cursor.Centre.y) <=
        n.Shape.Radius;

    // What the comparison found, with figures that never compare falsely: where rounding would
    // show two equal numbers, the difference is given instead.
    function found(step, cursor, n, other) {
        const sum = `${L.figure(step.RadiusSum)} (${L.figure(cursor.Radius)} + ${L.figure(n.Shape.Radius)})`;
        const apart = `The centres are ${L.figure(step.Distance)} pixels apart and the radii add up to ${sum}.`;
        const gap = step.RadiusSum - step.Distance;
        if (step.Touching) {
            return `The centres are exactly as far apart as the radii add up to, ${L.figure(step.Distance)} pixels: the rims touch. The test counts touching as apart: it answers apart.`;
        }
        const close = L.figure(step.Distance) === L.figure(step.RadiusSum);
        if (step.Holds) {
            const by = close
                ? `The centres are ${S.amount(gap)} pixels closer than the radii add up to, ${sum}`
                : `${apart} The centres are closer, by ${S.amount(gap)} pixels`;
            return `${by}: the circles overlap, and the centre of ${other} lies inside the dashed circle. The test answers overlapping.`;
        }
        const by = close
            ? `The centres are ${S.amount(-gap)} pixels farther apart than the radii add up to, ${sum}`
            : `${apart} The centres are farther apart, by ${S.amount(-gap)} pixels`;
        return `${by}: the rims do not meet, and the centre of ${other} lies outside the dashed circle. The test answers apart.`;
    }

    const Most = 6; // circles numbered, and on a narrow picture
    const NarrowMost = 4;

    function legend(r, n, v, step) {
        const entries = [[C.cursor, "white: cursor circle, the centres' segment"]];
        if (step.Holds) entries.push([C.overlap, "yellow: overlap"]);
        else entries.push([C.apart, step.Touching ? "blue: touching, so apart" : "blue: apart"]);
        if (S.shown(r, v, Most, NarrowMost).length > 1)
            entries.push([S.DimLine, "grey: others near"]);
        entries.push([S.Dim, "darkened: the rest"]);
        if (r.CursorHit || S.shown(r, v, Most, NarrowMost).some((m) => m.Hit))
            entries.push([S.Highlight, "red: the program's own overlap mark"]);
        return entries;
    }

    function draw(ctx, v, cursor, n, step) {
        const a = cursor.Centre;
        const b = n.Shape.Centre;
        const colour = step.Holds ? C.overlap : C.apart;
        // The reach of the radii together, round the cursor circle's centre.
        ctx.setLineDash([4 * v.px, 3 * v.px]);
        for (const [width, stroke] of [
            [4, "#000"],
            [2, colour],
        ]) {
            ctx.lineWidth = width * v.px;
            ctx.strokeStyle = stroke;
            ctx.beginPath();
            ctx.arc(a.x, a.y, step.RadiusSum, 0, 2 * Math.PI);
            ctx.stroke();
        }
        S.rimmed(ctx, v, a.x, a.y, b.x, b.y, C.cursor, 2);
        S.dot(ctx, v, a.x, a.y, C.cursor);
        S.dot(ctx, v, b.x, b.y, colour);
    }

    // The pair for the inset: both circles and the gap between them, the smaller one, and
    // their rims.
    function frameOf(cursor, n) {
        const a = cursor.Centre;
        const b = n.Shape.Centre;
        const ra = cursor.Radius;
        const rb = n.Shape.Radius;
        const small = ra <= rb ? [a, ra] : [b, rb];
        return {
            box: [
                Math.min(a.x - ra, b.x - rb),
                Math.min(a.y - ra, b.y - rb),
                Math.max(a.x + ra, b.x + rb),
                Math.max(a.y + ra, b.y + rb),
            ],
            small: [
                small[0].x - small[1],
                small[0].y - small[1],
                small[0].x + small[1],
                small[0].y + small[1],
            ],
            across: 2 * small[1],
            outline(ctx, v) {
                ctx.setLineDash([]);
                for (const [centre, radius, colour] of [
                    [b, rb, n.Test.Collide ? C.overlap : C.apart],
                    [a, ra, C.cursor],
                ]) {
                    for (const [width, stroke] of [
                        [4, "#000"],
                        [2, colour],
                    ]) {
                        ctx.lineWidth = width * v.px;
                        ctx.strokeStyle = stroke;
                        ctx.beginPath();
                        ctx.arc(centre.x, centre.y, radius, 0, 2 * Math.PI);
                        ctx.stroke();
                    }
                }
            },
        };
    }

    S.steps({
        none: "No circle is near the cursor circle: move it near one to step through the test.",
        glossary: [
            [
                "sum of the radii",
                "The two radii added together: how far apart the centres may be for the rims just to meet. Closer than that, the circles overlap.",
            ],
            [
                "touching",
                "Centres exactly as far apart as the radii add up to: the rims meet at one point. The test counts touching as apart.",
            ],
        ],
        pairs: (r, v) => S.shown(r, v, Most, NarrowMost).map((n) => n.Index),
        pick: (r, x, y, v) =>
            S.pickShown(
                r,
                v,
                Most,
                NarrowMost,
                (c) => Math.hypot(c.Centre.x - x, c.Centre.y - y) <= c.Radius,
            ),
        focus(r, chosen) {
            const focused = S.partner(r, underPointer(r), chosen);
            if (!focused) return null;
            const n = focused.near;
            const step = n.Test.Steps[0];
            const other = `circle ${n.Index}`;
            return {
                key: n.Index,
                cutout(ctx) {
                    for (const c of [r.Cursor, n.Shape]) {
                        ctx.moveTo(c.Centre.x + c.Radius + 3, c.Centre.y);
                        ctx.arc(c.Centre.x, c.Centre.y, c.Radius + 3, 0, 2 * Math.PI);
                    }
                },
                legend: (v) => legend(r, n, v, step),
                title: S.title("circle", other, n.Test.Collide, focused.how),
                count: n.Test.Count,
                frame: frameOf(r.Cursor, n),
                step: () => ({
                    lines: [{ file: "Col2D/Col2D.cpp", line: step.Line }],
                    words: () =>
                        `is the distance of the centres less than the sum of the radii? ${found(step, r.Cursor, n, other)}`,
                    draw: (ctx, v) => draw(ctx, v, r.Cursor, n, step),
                }),
                exact: () =>
                    ClashCompare.pairWords(r.CursorIndex, n.Index, ["the cursor circle", other]),
                notNeeded: () => "The test has this one step: it always makes its comparison.",
            };
        },
    });
})();
