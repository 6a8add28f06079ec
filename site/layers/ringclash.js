// Ringclash's layer: the segment from the cursor circle's centre to the centre of the circle in
// focus, each end marked as far as its circle's radius reaches, so that where the two reaches
// overlap the circles do, with the distance against the sum of the radii; the other circles
// near it outlined in grey with their numbers. The record is
// Ringclash::FrameExplanation (demos/ringclash/RingclashExplain.h).
"use strict";

(function () {
    const L = ClashLayer;
    const S = ClashSteps;
    const C = L.Colours;
    const Most = 6; // circles numbered, and on a narrow picture
    const NarrowMost = 4;

    // The test's one comparison, the distance of the centres against the sum of the radii, in
    // figures that never compare falsely: the difference where rounding would show them equal.
    function comparison(step) {
        const gap = step.RadiusSum - step.Distance;
        if (step.Touching)
            return `${L.figure(step.Distance)} = ${L.figure(step.RadiusSum)}: touching`;
        if (L.figure(step.Distance) === L.figure(step.RadiusSum))
            return `${S.amount(gap)} ${step.Holds ? "closer" : "farther"}`;
        const sign = step.Holds ? "<" : ">";
        return `${L.figure(step.Distance)} ${sign} ${L.figure(step.RadiusSum)}`;
    }

    // The pair in focus in a few words, with its margin.
    function pairWords(n) {
        const t = n.Test.Steps[0];
        const gap = t.RadiusSum - t.Distance;
        if (t.Touching)
            return "touching the cursor circle, rim on rim, which the test counts as apart";
        if (t.Holds)
            return `overlapping, the centres ${S.amount(gap)} pixels closer than the radii add up to`;
        return `apart, ${S.amount(-gap)} pixels between the rims`;
    }

    // A circle's outline on a dark rim.
    function ring(ctx, v, centre, radius, colour) {
        ctx.setLineDash([]);
        for (const [width, stroke] of [
            [3.5, "#000"],
            [1.5, colour],
        ]) {
            ctx.strokeStyle = stroke;
            ctx.lineWidth = width * v.px;
            ctx.beginPath();
            ctx.arc(centre.x, centre.y, radius, 0, 2 * Math.PI);
            ctx.stroke();
        }
    }

    function draw(ctx, r, v) {
        if (r.CursorIndex < 0) return;
        const shown = S.shown(r, v, Most, NarrowMost);
        const a = r.Cursor.Centre;
        // The others near, dimmed: outlined in grey; their numbers come after the pair's label.
        const others = shown.filter((n) => n.Index !== v.focus);
        for (const circle of others)
            ring(ctx, v, circle.Shape.Centre, circle.Shape.Radius, S.DimLine);
        const near = shown.filter((n) => n.Index === v.focus);
        for (const circle of near) {
            const b = circle.Shape.Centre;
            const t = circle.Test.Steps[0];
            if (t.Distance === 0) continue;
            // Points along the segment, at a distance from the cursor circle's centre.
            const at = (s) => [
                a.x + ((b.x - a.x) * s) / t.Distance,
                a.y + ((b.y - a.y) * s) / t.Distance,
            ];
            const reachA = Math.min(r.Cursor.Radius, t.Distance);
            const reachB = Math.max(t.Distance - circle.Shape.Radius, 0);
            S.rimmed(ctx, v, a.x, a.y, b.x, b.y, "rgba(255,255,255,0.8)", 1, [3, 3]);
            S.rimmed(ctx, v, a.x, a.y, ...at(reachA), C.cursor, 3);
            S.rimmed(ctx, v, ...at(reachB), b.x, b.y, C.apart, 3);
            if (t.Holds) S.rimmed(ctx, v, ...at(reachB), ...at(reachA), C.overlap, 5);
        }
        ring(ctx, v, a, r.Cursor.Radius, C.cursor);
        // The labels keep off every circle drawn, the pair's label first, then the others'
        // numbers: one label a circle, beside the circle it names.
        const rim = 3 * v.px;
        const keepOff = (c, radius) =>
            v.labels.avoid(
                c.x - radius - rim,
                c.y - radius - rim,
                c.x + radius + rim,
                c.y + radius + rim,
            );
        keepOff(a, r.Cursor.Radius);
        for (const circle of shown) keepOff(circle.Shape.Centre, circle.Shape.Radius);
        for (const circle of near) {
            const t = circle.Test.Steps[0];
            const colour = t.Holds ? C.overlap : C.apart;
            L.placed(
                ctx,
                v,
                `${circle.Index}: ${comparison(t)}`,
                circle.Shape.Centre.x,
                circle.Shape.Centre.y,
                colour,
                {
                    size: 11,
                    gap: circle.Shape.Radius / v.px + 5,
                },
            );
        }
        for (const circle of others) {
            L.placed(
                ctx,
                v,
                String(circle.Index),
                circle.Shape.Centre.x,
                circle.Shape.Centre.y,
                S.DimLine,
                {
                    size: 10,
                    gap: circle.Shape.Radius / v.px + 4,
                    plate: false,
                },
            );
        }
    }

    const words = (r, v) =>
        S.summary(r, v, S.shown(r, v, Most, NarrowMost), "circle", "circle", pairWords);

    L.explains({ draw, words });
})();
