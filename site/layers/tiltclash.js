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

    // An outline on a dark rim, so that it keeps its contrast against any colour behind it.
    function outline(ctx, v, corners, colour) {
        ctx.setLineDash([]);
        for (const [width, stroke] of [
            [3.5, "#000"],
            [1.5, colour],
        ]) {
            ctx.strokeStyle = stroke;
            ctx.lineWidth = width * v.px;
            ctx.beginPath();
            corners.forEach((p, k) => (k === 0 ? ctx.moveTo(p.x, p.y) : ctx.lineTo(p.x, p.y)));
            ctx.closePath();
            ctx.stroke();
        }
    }

    // How far in from the picture's edge, in CSS pixels, a line's words may go, nearest first.
    const WordPlaces = [24, 60, 100, 150, 210, 280];

    // A line's words are written near where it leaves the picture ahead of its edge, clear of
    // the shapes crowding round the cursor: opposite edges run opposite ways, so their words go
    // to opposite ends; farther in where that place is taken, and left out where none is free.
    function wordsAlong(ctx, v, edge, m, text, colour) {
        const ends = L.acrossPicture(edge.Normal.x, edge.Normal.y, edge.D);
        if (!ends) return;
        const ahead = (p) => (p[0] - m.x) * m.dx + (p[1] - m.y) * m.dy;
        const [x, y] = ahead(ends[0]) > ahead(ends[1]) ? ends[0] : ends[1];
        for (const back of WordPlaces) {
            const [ax, ay] = [x - m.dx * back * v.px, y - m.dy * back * v.px];
            if (L.placed(ctx, v, text, ax, ay, colour, { size: 10, gap: 2, rings: 1 })) return;
        }
    }

    // Keeps the labels off a rectangle and its rim.
    function avoidShape(v, corners, rim) {
        const [a, b, c, d] = corners;
        v.labels.avoid(
            Math.min(a.x, b.x, c.x, d.x) - rim,
            Math.min(a.y, b.y, c.y, d.y) - rim,
            Math.max(a.x, b.x, c.x, d.x) + rim,
            Math.max(a.y, b.y, c.y, d.y) + rim,
        );
    }

    function draw(ctx, r, v) {
        if (r.CursorIndex < 0) return;
        const shown = S.shown(r, v, Most, NarrowMost);
        // No label on a shape: the square and the rectangles shown, each with a rim's room.
        const rim = 3 * v.px;
        avoidShape(v, r.Cursor.Corners, rim);
        for (const n of shown) avoidShape(v, n.Shape.Corners, rim);
        // The lines of the pair in focus alone; the others are outlined, dimmed.
        const labelled = [];
        for (const n of shown.filter((m) => m.Index === v.focus)) {
            const t = n.Test;
            if (t.Collide) {
                t.Steps.forEach((edge) => {
                    const ends = L.acrossPicture(edge.Normal.x, edge.Normal.y, edge.D);
                    if (ends) S.rimmed(ctx, v, ...ends[0], ...ends[1], "rgba(255,210,63,0.6)", 1);
                });
                t.Steps.forEach((edge) => {
                    const text = lineWords(edge, n.Index);
                    labelled.push([edge, edgeOf(r.Cursor, n, edge), text, C.overlap]);
                });
            } else {
                const edge = t.Steps[t.Steps.length - 1]; // where the test stopped
                const ends = L.acrossPicture(edge.Normal.x, edge.Normal.y, edge.D);
                if (ends) S.rimmed(ctx, v, ...ends[0], ...ends[1], C.apart, 1.5, [6, 4]);
                const m = edgeOf(r.Cursor, n, edge);
                const arrow = 14 * v.px;
                S.rimmed(
                    ctx,
                    v,
                    m.x,
                    m.y,
                    m.x + edge.Normal.x * arrow,
                    m.y + edge.Normal.y * arrow,
                    C.apart,
                    2.5,
                );
                labelled.push([edge, m, lineWords(edge, n.Index), C.apart]);
            }
        }
        const colourOf = (n) =>
            n.Index !== v.focus ? S.DimLine : n.Test.Collide ? C.overlap : C.apart;
        for (const n of shown) outline(ctx, v, n.Shape.Corners, colourOf(n));
        outline(ctx, v, r.Cursor.Corners, C.cursor);
        // The labels over every line: the number of the rectangle in focus, its lines' words,
        // then the other rectangles' numbers.
        const cursor = centreOf(r.Cursor.Corners);
        const number = (n) => {
            const c = centreOf(n.Shape.Corners);
            const reach = Math.hypot(n.Shape.Corners[0].x - c.x, n.Shape.Corners[0].y - c.y);
            const [x, y] = L.awayFrom(cursor.x, cursor.y, c.x, c.y, reach);
            L.placed(ctx, v, String(n.Index), x, y, colourOf(n), {
                size: 11,
                gap: 4,
                plate: false,
            });
        };
        for (const n of shown) if (n.Index === v.focus) number(n);
        for (const [edge, m, text, colour] of labelled) wordsAlong(ctx, v, edge, m, text, colour);
        for (const n of shown) if (n.Index !== v.focus) number(n);
    }

    const words = (r, v) =>
        S.summary(r, v, S.shown(r, v, Most, NarrowMost), "square", "rectangle", S.brief);

    L.explains({ draw, words });
})();
