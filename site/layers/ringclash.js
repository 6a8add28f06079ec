// Ringclash's layer: the segment from the cursor circle's centre to the centre of each circle
// near it, each end marked as far as its circle's radius reaches, so that where the two reaches
// overlap the circles do, with the distance against the sum of the radii. The record is
// Ringclash::FrameExplanation (demos/ringclash/RingclashExplain.h).
"use strict";

(function () {
    const L = ClashLayer;
    const C = L.Colours;

    // The test's one comparison.
    function comparison(step) {
        const sign = step.Holds ? "<" : "\u2265";
        return `${L.figure(step.Distance)} ${sign} ${L.figure(step.RadiusSum)}`;
    }

    function draw(ctx, r, v) {
        if (r.CursorIndex < 0) return;
        const near = v.narrow ? r.Near.slice(0, 4) : r.Near;
        const a = r.Cursor.Centre;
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

    function words(r) {
        if (r.CursorIndex < 0) return "";
        const overlapping = r.Near.filter((n) => n.Test.Collide);
        const apart = r.Near.filter((n) => !n.Test.Collide);
        const said = ({ Index, Test }) =>
            `${Index} (centres ${L.figure(Test.Steps[0].Distance)} apart, radii adding to ${L.figure(Test.Steps[0].RadiusSum)})`;
        const named = overlapping.map(said);
        const more = r.Overlapping - overlapping.length;
        if (more > 0) named.push(`${more} more`);
        const first =
            named.length > 0
                ? `The cursor circle overlaps ${L.list(named)}`
                : "The cursor circle overlaps no circle";
        if (apart.length === 0)
            return r.NearCount === 0 ? `${first}, and none is near it.` : `${first}.`;
        const verb = apart.length === 1 ? "is" : "are";
        return `${first}; ${L.list(apart.map(said))} ${verb} apart.`;
    }

    L.explains({ draw, words });
})();
