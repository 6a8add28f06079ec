// Tiltclash's layer: the cursor square and its nearest neighbours, outlined. For a neighbour
// that an edge line separates from the square, the line the test stopped on across the picture,
// an arrow on the side its normal points to (+1), and both rectangles' side codes; for one that
// overlaps the square, all eight edge lines with their codes. The record is
// Tiltclash::FrameExplanation (demos/tiltclash/TiltclashExplain.h).
"use strict";

(function () {
    const L = ClashLayer;
    const C = L.Colours;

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

    function rimmed(ctx, v, x1, y1, x2, y2, colour, width, dash = null) {
        L.line(ctx, v, x1, y1, x2, y2, "#000", width + 2, dash);
        L.line(ctx, v, x1, y1, x2, y2, colour, width, dash);
    }

    // How far in from the picture's edge, in CSS pixels, a line's codes may go, nearest first.
    const CodePlaces = [24, 60, 100, 150, 210, 280];

    // The codes of a line are written near where it leaves the picture ahead of its edge, clear
    // of the shapes crowding round the cursor: opposite edges run opposite ways, so their codes
    // go to opposite ends; farther in where that place is taken, and left out where none is free.
    function codesAlong(ctx, v, edge, m, text, colour) {
        const ends = L.acrossPicture(edge.Normal.x, edge.Normal.y, edge.D);
        if (!ends) return;
        const ahead = (p) => (p[0] - m.x) * m.dx + (p[1] - m.y) * m.dy;
        const [x, y] = ahead(ends[0]) > ahead(ends[1]) ? ends[0] : ends[1];
        for (const back of CodePlaces) {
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
        const near = v.narrow ? r.Near.slice(0, 2) : r.Near;
        // No label on a shape: the square and its neighbours, each with a rim's room.
        const rim = 3 * v.px;
        avoidShape(v, r.Cursor.Corners, rim);
        for (const n of near) avoidShape(v, n.Shape.Corners, rim);
        // The eight lines of one overlapping pair at a time: the nearest (the first, as the
        // overlapping come first); the others are outlined, and the readout names them.
        const labelled = [];
        for (const n of near) {
            const t = n.Test;
            if (t.Collide && n !== near[0]) continue;
            if (t.Collide) {
                t.Steps.forEach((edge) => {
                    const ends = L.acrossPicture(edge.Normal.x, edge.Normal.y, edge.D);
                    if (ends) rimmed(ctx, v, ...ends[0], ...ends[1], "rgba(255,210,63,0.6)", 1);
                });
                t.Steps.forEach((edge) => {
                    const text = `${L.side(edge.FirstSide)}/${L.side(edge.SecondSide)}`;
                    labelled.push([edge, edgeOf(r.Cursor, n, edge), text, C.overlap]);
                });
            } else {
                const edge = t.Steps[t.Steps.length - 1]; // where the test stopped
                const ends = L.acrossPicture(edge.Normal.x, edge.Normal.y, edge.D);
                if (ends) rimmed(ctx, v, ...ends[0], ...ends[1], C.apart, 1.5, [6, 4]);
                const m = edgeOf(r.Cursor, n, edge);
                const arrow = 14 * v.px;
                rimmed(
                    ctx,
                    v,
                    m.x,
                    m.y,
                    m.x + edge.Normal.x * arrow,
                    m.y + edge.Normal.y * arrow,
                    C.apart,
                    2.5,
                );
                const text = `square ${L.side(edge.FirstSide)} \u00b7 ${n.Index} ${L.side(edge.SecondSide)}`;
                labelled.push([edge, m, text, C.apart]);
            }
        }
        const cursor = centreOf(r.Cursor.Corners);
        for (const n of near)
            outline(ctx, v, n.Shape.Corners, n.Test.Collide ? C.overlap : C.apart);
        outline(ctx, v, r.Cursor.Corners, C.cursor);
        // The labels over every line: the neighbours' numbers first, then the codes.
        for (const n of near) {
            const c = centreOf(n.Shape.Corners);
            const reach = Math.hypot(n.Shape.Corners[0].x - c.x, n.Shape.Corners[0].y - c.y);
            const [x, y] = L.awayFrom(cursor.x, cursor.y, c.x, c.y, reach);
            L.placed(ctx, v, String(n.Index), x, y, n.Test.Collide ? C.overlap : C.apart, {
                size: 11,
                gap: 4,
                plate: false,
            });
        }
        for (const [edge, m, text, colour] of labelled) codesAlong(ctx, v, edge, m, text, colour);
    }

    // "edge line 6 (edge 2 of 7)": the square's edges are lines 0 to 3, the neighbour's 4 to 7.
    function lineName(step, index) {
        const k = (step.Owner === "First" ? 0 : 4) + step.Edge;
        return `edge line ${k} (edge ${step.Edge} of ${step.Owner === "First" ? "the square" : index})`;
    }

    function words(r) {
        if (r.CursorIndex < 0) return "";
        const overlapping = r.Near.filter((n) => n.Test.Collide).map((n) => n.Index);
        const more = r.Overlapping - overlapping.length;
        const sentences = [];
        if (overlapping.length > 0) {
            const named = more > 0 ? [...overlapping, `${more} more`] : overlapping;
            sentences.push(
                `The cursor square overlaps ${L.list(named)}: none of the eight edge lines has ` +
                    `${named.length === 1 ? "the two" : "a pair"} on opposite sides.`,
            );
        } else {
            sentences.push(
                r.NearCount === 0
                    ? "The cursor square overlaps no rectangle, and none is near it."
                    : "The cursor square overlaps no rectangle.",
            );
        }
        for (const n of r.Near.filter((n) => !n.Test.Collide)) {
            const edge = n.Test.Steps[n.Test.Steps.length - 1];
            sentences.push(
                `${n.Index} is apart: ${lineName(edge, n.Index)} has the square on ` +
                    `${L.side(edge.FirstSide)} and ${n.Index} on ${L.side(edge.SecondSide)}.`,
            );
        }
        return sentences.join(" ");
    }

    L.explains({ draw, words });
})();
