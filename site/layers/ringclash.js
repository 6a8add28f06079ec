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

    function draw(ctx, r, v) {
        if (r.CursorIndex < 0) return;
        const shown = S.shown(r, v, Most, NarrowMost);
        const a = r.Cursor.Centre;
        // The others near, dimmed: outlined in grey, with their numbers.
        for (const circle of shown) {
            if (circle.Index === v.focus) continue;
            const c = circle.Shape;
            ctx.strokeStyle = S.DimLine;
            ctx.lineWidth = 1.5 * v.px;
            ctx.setLineDash([]);
            ctx.beginPath();
            ctx.arc(c.Centre.x, c.Centre.y, c.Radius, 0, 2 * Math.PI);
            ctx.stroke();
            L.tag(
                ctx,
                v,
                String(circle.Index),
                c.Centre.x,
                c.Centre.y + c.Radius + 8 * v.px,
                S.DimLine,
                {
                    size: 10,
                },
            );
        }
        const near = shown.filter((n) => n.Index === v.focus);
        ctx.strokeStyle = C.cursor;
        ctx.lineWidth = 1.5 * v.px;
        ctx.setLineDash([]);
        ctx.beginPath();
        ctx.arc(a.x, a.y, r.Cursor.Radius, 0, 2 * Math.PI);
        ctx.stroke();
        for (const circle of near) {
            const b = circle.Shape.Centre;
            const t = circle.Test.Steps[0];
            const colour = t.Holds ? C.overlap : C.apart;
            if (t.Distance === 0) {
                L.label(ctx, v, `${circle.Index}: ${comparison(t)}`, a.x, a.y - 14 * v.px, colour);
                continue;
            }
            // Points along the segment, at a distance from the cursor circle's centre.
            const at = (s) => [
                a.x + ((b.x - a.x) * s) / t.Distance,
                a.y + ((b.y - a.y) * s) / t.Distance,
            ];
            const reachA = Math.min(r.Cursor.Radius, t.Distance);
            const reachB = Math.max(t.Distance - circle.Shape.Radius, 0);
            L.line(ctx, v, a.x, a.y, b.x, b.y, "rgba(255,255,255,0.7)", 1, [3, 3]);
            L.line(ctx, v, a.x, a.y, ...at(reachA), C.cursor, 3);
            L.line(ctx, v, ...at(reachB), b.x, b.y, C.apart, 3);
            if (t.Holds) {
                L.line(ctx, v, ...at(reachB), ...at(reachA), C.overlap, 5);
            }
            const [mx, my] = at(t.Distance / 2);
            L.label(ctx, v, comparison(t), mx, my - 12 * v.px, colour, { size: 11 });
            L.label(ctx, v, String(circle.Index), b.x, b.y + 16 * v.px, colour, { size: 10 });
        }
    }

    const words = (r, v) =>
        S.summary(r, v, S.shown(r, v, Most, NarrowMost), "circle", "circle", pairWords);

    L.explains({ draw, words });
})();
