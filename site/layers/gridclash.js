// Gridclash's layer: the cursor square and the rectangles near it, outlined, the one in focus in
// colour and the others in grey, and the x and y intervals of the pair in focus as bars along
// the picture's bottom and left edges, each in a lane of its own, the part the rectangle's shares
// with the cursor square's marked. The record is
// Gridclash::FrameExplanation (demos/gridclash/GridclashExplain.h).
"use strict";

(function () {
    const L = ClashLayer;
    const S = ClashSteps;
    const C = L.Colours;
    const Most = 5; // rectangles numbered, and on a narrow picture
    const NarrowMost = 3;

    // What the test found on an axis, "X" or "Y": whether the extents overlap, which its last
    // step there says, or undefined where it never tested them.
    function overlapOn(test, axis) {
        const steps = test.Steps.filter((step) => step.Along === axis);
        return steps.length > 0 ? steps[steps.length - 1].Holds : undefined;
    }

    const Lane = 12; // CSS pixels a lane, its bar 7 of them
    const Bar = 7;

    // The bars of one axis: lane 0 the cursor square's interval, then one lane for each
    // rectangle, which is blue on the axis that keeps it apart from the cursor square and grey
    // on the others, with the stretch it shares with the cursor square in yellow. A y interval
    // that the test never looked at, the x intervals being apart already, is drawn faint.
    // fill(from, to, lane) fills a bar, name(text, from, lane) writes beside it.
    function bars(ctx, cursor, near, axis, fill, name) {
        ctx.fillStyle = C.cursor;
        fill(cursor[0], cursor[1], 0);
        near.forEach((rect, k) => {
            const e = rect.Test[axis];
            const overlap = overlapOn(rect.Test, axis);
            ctx.globalAlpha = overlap === undefined ? 0.4 : 1;
            ctx.fillStyle = overlap === false ? C.apart : S.DimLine;
            fill(e.Min2, e.Max2, k + 1);
            const from = Math.max(e.Min1, e.Min2);
            const to = Math.min(e.Max1, e.Max2);
            if (to > from) {
                ctx.fillStyle = C.overlap;
                fill(from, to, k + 1);
            }
            name(String(rect.Index), e.Min2, k + 1, rect.Test.Collide ? C.overlap : C.apart);
            ctx.globalAlpha = 1;
        });
    }

    function draw(ctx, r, v) {
        if (r.CursorIndex < 0) return;
        const shown = S.shown(r, v, Most, NarrowMost);
        // The bars for the pair in focus alone; the others are outlined, dimmed.
        const near = shown.filter((n) => n.Index === v.focus);
        const cursor = r.Cursor;
        const lane = Lane * v.px;
        const bar = Bar * v.px;
        const lanes = near.length + 1;
        const bottom = L.Height - lanes * lane; // the top of the x bars' strip
        const side = lanes * lane; // the right of the y bars' strip
        // Each strip as long as its bars and their numbers reach.
        const xs = [
            cursor.Min.x,
            cursor.Max.x,
            ...near.flatMap((n) => [n.Test.X.Min2, n.Test.X.Max2]),
        ];
        const ys = [
            cursor.Min.y,
            cursor.Max.y,
            ...near.flatMap((n) => [n.Test.Y.Min2, n.Test.Y.Max2]),
        ];
        // No label on the cursor square or a rectangle near it, nor on their rims.
        const rim = 3 * v.px;
        v.labels.avoid(
            cursor.Min.x - rim,
            cursor.Min.y - rim,
            cursor.Max.x + rim,
            cursor.Max.y + rim,
        );
        for (const { Test: e } of shown) {
            v.labels.avoid(e.X.Min2 - rim, e.Y.Min2 - rim, e.X.Max2 + rim, e.Y.Max2 + rim);
        }
        const margin = 4 * v.px;
        const left = Math.min(...xs) - 20 * v.px;
        const top = Math.min(...ys) - 14 * v.px;
        ctx.fillStyle = "rgba(30,30,30,0.85)";
        ctx.fillRect(left, bottom, Math.max(...xs) + margin - left, lanes * lane);
        ctx.fillRect(0, top, side, Math.min(Math.max(...ys) + margin, bottom) - top);
        // The cursor square's edges, carried to its bars and across the lanes.
        for (const x of [cursor.Min.x, cursor.Max.x]) {
            L.line(ctx, v, x, cursor.Max.y, x, L.Height, "#000", 3, [2, 3]);
            L.line(ctx, v, x, cursor.Max.y, x, L.Height, "rgba(255,255,255,0.6)", 1, [2, 3]);
        }
        for (const y of [cursor.Min.y, cursor.Max.y]) {
            L.line(ctx, v, 0, y, cursor.Min.x, y, "#000", 3, [2, 3]);
            L.line(ctx, v, 0, y, cursor.Min.x, y, "rgba(255,255,255,0.6)", 1, [2, 3]);
        }
        const inset = (lane - bar) / 2;
        bars(
            ctx,
            [cursor.Min.x, cursor.Max.x],
            near,
            "X",
            (from, to, k) => ctx.fillRect(from, L.Height - (k + 1) * lane + inset, to - from, bar),
            (text, from, k, colour) =>
                L.placedAt(ctx, v, text, from - 3 * v.px, L.Height - (k + 0.5) * lane, colour, {
                    align: "right",
                }),
        );
        bars(
            ctx,
            [cursor.Min.y, cursor.Max.y],
            near,
            "Y",
            (from, to, k) => {
                const length = Math.min(to, bottom) - from; // above the x bars' strip
                if (length > 0) ctx.fillRect(k * lane + inset, from, bar, length);
            },
            (text, from, k, colour) =>
                L.placedAt(ctx, v, text, (k + 0.5) * lane, from - 2 * v.px, colour, {
                    baseline: "bottom",
                }),
        );

        // The rectangles themselves, outlined on a dark rim, the pair's in colour and the others
        // in grey, each with its index beside it, on none of them: the pair's first.
        const outline = (left, top, right, bottom, colour) => {
            ctx.setLineDash([]);
            ctx.strokeStyle = "#000";
            ctx.lineWidth = 3.5 * v.px;
            ctx.strokeRect(left, top, right - left, bottom - top);
            ctx.strokeStyle = colour;
            ctx.lineWidth = 1.5 * v.px;
            ctx.strokeRect(left, top, right - left, bottom - top);
        };
        const colourOf = (rect) =>
            rect.Index !== v.focus ? S.DimLine : rect.Test.Collide ? C.overlap : C.apart;
        for (const rect of shown) {
            const e = rect.Test;
            outline(e.X.Min2, e.Y.Min2, e.X.Max2, e.Y.Max2, colourOf(rect));
        }
        outline(cursor.Min.x, cursor.Min.y, cursor.Max.x, cursor.Max.y, C.cursor);
        for (const focused of [true, false]) {
            for (const rect of shown) {
                if ((rect.Index === v.focus) !== focused) continue;
                const e = rect.Test;
                const half = Math.max(e.X.Max2 - e.X.Min2, e.Y.Max2 - e.Y.Min2) / 2;
                L.placed(
                    ctx,
                    v,
                    String(rect.Index),
                    (e.X.Min2 + e.X.Max2) / 2,
                    (e.Y.Min2 + e.Y.Max2) / 2,
                    colourOf(rect),
                    { size: 11, gap: half / v.px + 4, plate: false },
                );
            }
        }
    }

    // The pair in focus in a few words: overlapping, apart on an axis by a gap, or touching.
    function pairWords(n) {
        const t = n.Test;
        if (t.Collide) return "overlapping across and up and down alike";
        const last = t.Steps[t.Steps.length - 1];
        const e = t[last.Along];
        const way = last.Along === "X" ? "across" : "up and down";
        const gap = Math.max(e.Min2 - e.Max1, e.Min1 - e.Max2);
        if (gap === 0)
            return `touching the square ${way}, edge on edge, which the test counts as apart`;
        if (gap > 0) return `apart ${way}, by ${S.amount(gap)} pixels`;
        return `apart ${way}: the two intervals ${way} are the same`;
    }

    const words = (r, v) =>
        S.summary(r, v, S.shown(r, v, Most, NarrowMost), "square", "rectangle", pairWords);

    L.explains({ draw, words });
})();
