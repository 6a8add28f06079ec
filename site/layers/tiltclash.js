// Tiltclash's layer: the cursor square and its nearest neighbours, outlined, the one in focus in
// colour and the others in grey. If the one in focus is apart, the line the test stopped on
// across the picture, an arrow into its inner side (where its normal points) and what it makes
// of the two; if it overlaps the square, all eight edge lines, each with which of the two
// straddles it. The record is
// Tiltclash::FrameExplanation (demos/tiltclash/TiltclashExplain.h).
"use strict";

(function () {
    const L = ClashLayer;
    const S = ClashSteps;
    const C = L.Colours;
    const Most = 5; // rectangles numbered, and on a narrow picture
    const NarrowMost = 3;

    // What a line makes of the pair, in a word or two: which straddles it, or that it
    // separates them.
    function lineWords(edge, index) {
        if (edge.FirstSide * edge.SecondSide < 0) return `separates square and ${index}`;
        const straddling = [
            edge.FirstSide === 0 ? "square" : null,
            edge.SecondSide === 0 ? index : null,
        ].filter(Boolean);
        if (straddling.length === 2) return "both straddle";
        if (straddling.length === 1) return `${straddling[0]} straddles`;
        return "both on one side";
    }

    // The edge a step's line runs along, of the square (Owner "First") or of the neighbour: its
    // middle, and its direction, a unit vector.
    function edgeOf(cursor, neighbour, step) {
        const corners = (step.Owner === "First" ? cursor : neighbour.Shape).Corners;
        const a = corners[step.Edge];
        const b = corners[(step.Edge + 1) % 4];
        const length = Math.hypot(b.x - a.x, b.y - a.y) || 1;
        return {
            x: (a.x + b.x) / 2,
            y: (a.y + b.y) / 2,
            dx: (b.x - a.x) / length,
            dy: (b.y - a.y) / length,
        };
    }

    function centreOf(corners) {
        return { x: (corners[0].x + corners[2].x) / 2, y: (corners[0].y + corners[2].y) / 2 };
    }

    function outline(ctx, v, corners, colour) {
        ctx.strokeStyle = colour;
        ctx.lineWidth = 1.5 * v.px;
        ctx.setLineDash([]);
        ctx.beginPath();
        corners.forEach((p, k) => (k === 0 ? ctx.moveTo(p.x, p.y) : ctx.lineTo(p.x, p.y)));
        ctx.closePath();
        ctx.stroke();
    }

    // A line's words are written where it leaves the picture ahead of its edge, clear of the
    // shapes crowding round the cursor: opposite edges run opposite ways, so their words go
    // to opposite ends. inset is how far in from the picture's edge, in CSS pixels.
    function codesAtEnd(ctx, v, edge, m, inset, text, colour) {
        const ends = L.acrossPicture(edge.Normal.x, edge.Normal.y, edge.D);
        if (!ends) return;
        const ahead = (p) => (p[0] - m.x) * m.dx + (p[1] - m.y) * m.dy;
        const [x, y] = ahead(ends[0]) > ahead(ends[1]) ? ends[0] : ends[1];
        const back = inset * v.px;
        L.label(ctx, v, text, x - m.dx * back, y - m.dy * back, colour, { size: 10 });
    }

    function draw(ctx, r, v) {
        if (r.CursorIndex < 0) return;
        const shown = S.shown(r, v, Most, NarrowMost);
        // The lines of the pair in focus alone; the others are outlined, dimmed.
        for (const n of shown.filter((m) => m.Index === v.focus)) {
            const t = n.Test;
            if (t.Collide) {
                t.Steps.forEach((edge) => {
                    const ends = L.acrossPicture(edge.Normal.x, edge.Normal.y, edge.D);
                    if (ends) L.line(ctx, v, ...ends[0], ...ends[1], "rgba(255,210,63,0.45)", 1);
                });
                t.Steps.forEach((edge) => {
                    const text = lineWords(edge, n.Index);
                    codesAtEnd(ctx, v, edge, edgeOf(r.Cursor, n, edge), 24, text, C.overlap);
                });
            } else {
                const edge = t.Steps[t.Steps.length - 1]; // where the test stopped
                const ends = L.acrossPicture(edge.Normal.x, edge.Normal.y, edge.D);
                if (ends) L.line(ctx, v, ...ends[0], ...ends[1], C.apart, 1.5, [6, 4]);
                const m = edgeOf(r.Cursor, n, edge);
                const arrow = 14 * v.px;
                L.line(
                    ctx,
                    v,
                    m.x,
                    m.y,
                    m.x + edge.Normal.x * arrow,
                    m.y + edge.Normal.y * arrow,
                    C.apart,
                    2.5,
                );
                const text = lineWords(edge, n.Index);
                codesAtEnd(ctx, v, edge, m, 60, text, C.apart);
            }
        }
        const cursor = centreOf(r.Cursor.Corners);
        for (const n of shown) {
            const colour = n.Index !== v.focus ? S.DimLine : n.Test.Collide ? C.overlap : C.apart;
            outline(ctx, v, n.Shape.Corners, colour);
            const c = centreOf(n.Shape.Corners);
            const reach =
                Math.hypot(n.Shape.Corners[0].x - c.x, n.Shape.Corners[0].y - c.y) + 8 * v.px;
            L.tag(
                ctx,
                v,
                String(n.Index),
                ...L.awayFrom(cursor.x, cursor.y, c.x, c.y, reach),
                colour,
                { size: 11 },
            );
        }
        outline(ctx, v, r.Cursor.Corners, C.cursor);
    }

    const words = (r, v) =>
        S.summary(r, v, S.shown(r, v, Most, NarrowMost), "square", "rectangle", S.brief);

    L.explains({ draw, words });
})();
