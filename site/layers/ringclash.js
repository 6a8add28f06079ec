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

    // A line on a dark rim, so that it keeps its contrast against any colour behind it.
    function rimmed(ctx, v, x1, y1, x2, y2, colour, width, dash = null) {
        L.line(ctx, v, x1, y1, x2, y2, "#000", width + 2, dash);
        L.line(ctx, v, x1, y1, x2, y2, colour, width, dash);
    }

    function draw(ctx, r, v) {
        if (r.CursorIndex < 0) return;
        const near = v.narrow ? r.Near.slice(0, 4) : r.Near;
        const a = r.Cursor.Centre;
        // The segments first, the overlapping pairs' last so that theirs lie on top; then the
        // labels, placed off the circles, the first (the overlapping ones) first.
        for (let k = near.length - 1; k >= 0; k--) {
            const circle = near[k];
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
            rimmed(ctx, v, a.x, a.y, b.x, b.y, "rgba(255,255,255,0.8)", 1, [3, 3]);
            rimmed(ctx, v, a.x, a.y, ...at(reachA), C.cursor, 3);
            rimmed(ctx, v, ...at(reachB), b.x, b.y, C.apart, 3);
            if (t.Holds) rimmed(ctx, v, ...at(reachB), ...at(reachA), C.overlap, 5);
        }
        ctx.setLineDash([]);
        for (const [width, colour] of [
            [3.5, "#000"],
            [1.5, C.cursor],
        ]) {
            ctx.strokeStyle = colour;
            ctx.lineWidth = width * v.px;
            ctx.beginPath();
            ctx.arc(a.x, a.y, r.Cursor.Radius, 0, 2 * Math.PI);
            ctx.stroke();
        }
        const circles = v.labels;
        const rim = 3 * v.px;
        circles.avoid(
            a.x - r.Cursor.Radius - rim,
            a.y - r.Cursor.Radius - rim,
            a.x + r.Cursor.Radius + rim,
            a.y + r.Cursor.Radius + rim,
        );
        for (const circle of near) {
            const b = circle.Shape.Centre;
            const reach = circle.Shape.Radius + rim;
            circles.avoid(b.x - reach, b.y - reach, b.x + reach, b.y + reach);
        }
        // One label a circle, its number with its comparison, beside the circle it names.
        for (const circle of near) {
            const b = circle.Shape.Centre;
            const t = circle.Test.Steps[0];
            const colour = t.Holds ? C.overlap : C.apart;
            L.placed(ctx, v, `${circle.Index}: ${comparison(t)}`, b.x, b.y, colour, {
                size: 11,
                gap: circle.Shape.Radius / v.px + 5,
            });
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
