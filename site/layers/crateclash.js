// Crateclash's layer: the picked box, outlined (a click or a tap on a box picks it, and so does
// "Next box"), a badge on every other box that says whether a face plane separates it from the
// picked one, and the outline of that plane for the nearest boxes it separates, all as the
// frame's camera showed them. The record is Crateclash::FrameExplanation
// (demos/crateclash/CrateclashExplain.h).
"use strict";

(function () {
    const L = ClashLayer;
    const C = L.Colours;

    // A face plane of the pair: one of the picked box's (Owner "First") or of the other box's.
    function faceName(plane, picked, other) {
        return `face ${plane.Plane} of ${plane.Owner === "First" ? picked : other}`;
    }

    // Label placement: each label, a plate of text, goes at the first place near its anchor,
    // outwards in rings, that lies inside the picture and clear of the shapes it must not cover
    // (convex polygons) and of the labels placed before it; a label with no such place is left
    // out. Sizes are in the units of the drawing.
    const Labels = {
        // The convex hull of points [x, y], anticlockwise.
        hull(points) {
            const p = [...points].sort((a, b) => a[0] - b[0] || a[1] - b[1]);
            if (p.length < 3) return p;
            const cross = (o, a, b) =>
                (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
            const half = (list) => {
                const out = [];
                for (const q of list) {
                    while (out.length >= 2 && cross(out.at(-2), out.at(-1), q) <= 0) out.pop();
                    out.push(q);
                }
                out.pop();
                return out;
            };
            return [...half(p), ...half([...p].reverse())];
        },
        // A convex polygon made ready for many tests against rectangles: its bounding box, and
        // for each of its edges' normals the stretch it covers along it, four numbers an edge in
        // one array: the normal's x and y, the least and the most.
        prepare(polygon) {
            const n = polygon.length;
            let x = Infinity;
            let y = Infinity;
            let right = -Infinity;
            let bottom = -Infinity;
            for (let k = 0; k < n; k++) {
                x = Math.min(x, polygon[k][0]);
                y = Math.min(y, polygon[k][1]);
                right = Math.max(right, polygon[k][0]);
                bottom = Math.max(bottom, polygon[k][1]);
            }
            const axes = [];
            for (let k = 0; k < n; k++) {
                const a = polygon[k];
                const b = polygon[(k + 1) % n];
                const ax = a[1] - b[1];
                const ay = b[0] - a[0];
                let least = Infinity;
                let most = -Infinity;
                for (let q = 0; q < n; q++) {
                    const along = polygon[q][0] * ax + polygon[q][1] * ay;
                    least = Math.min(least, along);
                    most = Math.max(most, along);
                }
                axes.push(ax, ay, least, most);
            }
            return { box: { x, y, w: right - x, h: bottom - y }, axes };
        },
        // Whether the rectangle { x, y, w, h } and a prepared convex polygon overlap: no axis
        // of either parts them (the rectangle's own axes are the polygon's bounding box). This
        // runs for every place a label tries, so it makes nothing.
        meets(rect, prepared) {
            const axes = prepared.axes;
            if (axes.length === 0 || !Labels.overlaps(rect, prepared.box)) return false;
            for (let k = 0; k < axes.length; k += 4) {
                // The rectangle's stretch along the axis, from its corner at (x, y) and the
                // reaches of its two sides.
                const a = rect.x * axes[k] + rect.y * axes[k + 1];
                const across = rect.w * axes[k];
                const down = rect.h * axes[k + 1];
                const most = a + Math.max(across, 0) + Math.max(down, 0);
                const least = a + Math.min(across, 0) + Math.min(down, 0);
                if (!(most > axes[k + 2] && axes[k + 3] > least)) return false;
            }
            return true;
        },
        overlaps: (a, b, gap = 0) =>
            a.x < b.x + b.w + gap &&
            b.x < a.x + a.w + gap &&
            a.y < b.y + b.h + gap &&
            b.y < a.y + a.h + gap,
        // Places labels [{ text, at: [x, y], away: [x, y] }] of font size size: the first ring
        // tried lies on the side away from `away`; with anywhere, a label the rings find no room
        // for goes to the nearest free place. Returns the placed ones with their rect.
        place(ctx, labels, { width, height, avoid, size, unit = 1, anywhere = false }) {
            const placed = [];
            const obstacles = [];
            for (const polygon of avoid) {
                if (polygon.length > 0) obstacles.push(Labels.prepare(polygon));
            }
            const font = `600 ${size * unit}px system-ui, sans-serif`;
            const tried = { x: 0, y: 0, w: 0, h: 0 }; // each place tried, in turn
            // Whether the place tried lies inside the picture, off the labels placed before
            // and off every obstacle: plain loops, since a frame tries thousands of places.
            const fits = () => {
                const edge = 2 * unit;
                if (!(
                    tried.x >= edge &&
                    tried.y >= edge &&
                    tried.x + tried.w <= width - edge &&
                    tried.y + tried.h <= height - edge
                ))
                    return false;
                for (const other of placed) {
                    if (Labels.overlaps(tried, other.rect, 3 * unit)) return false;
                }
                for (const polygon of obstacles) {
                    if (Labels.meets(tried, polygon)) return false;
                }
                return true;
            };
            for (const label of labels) {
                const w = L.textWidth(ctx, font, label.text) + 8 * unit;
                const h = (size + 6) * unit;
                const [ax, ay] = label.at;
                tried.w = w;
                tried.h = h;
                const [fx, fy] = label.away ?? [ax, ay + 1];
                const start = ax === fx && ay === fy ? -Math.PI / 2 : Math.atan2(ay - fy, ax - fx);
                let found = null;
                for (let ring = 0; ring < 24 && !found; ring++) {
                    const r = (label.near ?? 10) * unit + ring * 8 * unit;
                    for (let k = 0; k < 24 && !found; k++) {
                        const turn = ((k % 2 === 0 ? 1 : -1) * Math.ceil(k / 2) * Math.PI) / 12;
                        const cx = ax + r * Math.cos(start + turn);
                        const cy = ay + r * Math.sin(start + turn);
                        tried.x = cx - w / 2;
                        tried.y = cy - h / 2;
                        if (fits()) found = { ...tried };
                    }
                }
                // Else, where asked, the free place nearest the anchor anywhere in the picture.
                if (!found && anywhere) {
                    let far = Infinity;
                    for (let y = 2 * unit; y + h <= height - 2 * unit; y += 6 * unit) {
                        for (let x = 2 * unit; x + w <= width - 2 * unit; x += 6 * unit) {
                            const d = Math.hypot(x + w / 2 - ax, y + h / 2 - ay);
                            tried.x = x;
                            tried.y = y;
                            if (d < far && fits()) {
                                found = { ...tried };
                                far = d;
                            }
                        }
                    }
                }
                if (found) placed.push({ ...label, rect: found });
            }
            return placed;
        },
        // Draws placed labels: a leader from the anchor to the plate where they lie apart, the
        // plate dark and the text light, so that each reads on any background.
        draw(ctx, placed, { size, unit = 1 }) {
            ctx.font = `600 ${size * unit}px system-ui, sans-serif`;
            ctx.setLineDash([]);
            for (const { rect, at, colour, leader } of placed) {
                if (!leader) continue;
                const x = Math.min(Math.max(at[0], rect.x), rect.x + rect.w);
                const y = Math.min(Math.max(at[1], rect.y), rect.y + rect.h);
                for (const [stroke, lineWidth] of [
                    ["#000", 3.5],
                    [colour ?? C.cursor, 1.5],
                ]) {
                    ctx.strokeStyle = stroke;
                    ctx.lineWidth = lineWidth * unit;
                    ctx.beginPath();
                    ctx.moveTo(at[0], at[1]);
                    ctx.lineTo(x, y);
                    ctx.stroke();
                }
            }
            for (const { rect, text, colour } of placed) {
                ctx.fillStyle = "rgba(0, 0, 0, 0.85)";
                ctx.fillRect(rect.x, rect.y, rect.w, rect.h);
                ctx.strokeStyle = colour ?? C.cursor;
                ctx.lineWidth = 1 * unit;
                ctx.strokeRect(rect.x, rect.y, rect.w, rect.h);
                ctx.fillStyle = colour ?? C.cursor;
                ctx.textAlign = "center";
                ctx.textBaseline = "middle";
                ctx.fillText(text, rect.x + rect.w / 2, rect.y + rect.h / 2 + 0.5 * unit);
            }
        },
    };
    window.ClashCrateLabels = Labels;
    // The picture's labels as last drawn, and the outlines of the picked box and the focused pair
    // they keep clear of, for the tests of their placement.
    let drawnLabels = null;
    Labels.layout = () => drawnLabels;

    // The picked box's edges that are visible (or hidden) in one path, stroked width CSS pixels
    // wide on a rim two wider.
    function edges(ctx, v, r, visible, width, dash) {
        ctx.beginPath();
        for (const edge of r.Edges) {
            if (edge.Visible !== visible || !edge.From.InFront || !edge.To.InFront) continue;
            ctx.moveTo(edge.From.X, edge.From.Y);
            ctx.lineTo(edge.To.X, edge.To.Y);
        }
        ctx.setLineDash(dash);
        ctx.strokeStyle = "#000";
        ctx.lineWidth = (width + 2) * v.px;
        ctx.stroke();
        ctx.strokeStyle = C.cursor;
        ctx.lineWidth = width * v.px;
        ctx.stroke();
        ctx.setLineDash(L.NoDash);
    }

    // A path of the rings of radius round the middles in view of the other boxes: those the
    // test finds overlapping the picked one or apart from it, by collide, or all with null.
    function rings(ctx, r, radius, collide) {
        ctx.beginPath();
        for (const other of r.Others) {
            if (!other.Centre.InFront) continue;
            if (collide !== null && other.Test.Collide !== collide) continue;
            ctx.moveTo(other.Centre.X + radius, other.Centre.Y);
            ctx.arc(other.Centre.X, other.Centre.Y, radius, 0, 2 * Math.PI);
        }
    }

    function draw(ctx, r, v) {
        if (r.Picked < 0) return;
        const shown = (p) => p.InFront;
        const labels = [];
        for (const outline of r.Outlines) {
            const corners = outline.Corners;
            if (!corners.every(shown)) continue;
            ctx.beginPath();
            corners.forEach((p, k) => (k === 0 ? ctx.moveTo(p.X, p.Y) : ctx.lineTo(p.X, p.Y)));
            ctx.closePath();
            ctx.fillStyle = "rgba(90,209,255,0.25)";
            ctx.fill();
            // Dashes on a dark rim: they keep their contrast on the white floor too.
            ctx.setLineDash([6 * v.px, 4 * v.px]);
            ctx.strokeStyle = "#000";
            ctx.lineWidth = 4 * v.px;
            ctx.stroke();
            ctx.strokeStyle = C.apart;
            ctx.lineWidth = 2 * v.px;
            ctx.stroke();
            ctx.setLineDash([]);
            const other = r.Others[outline.Other];
            const top = corners.reduce((a, b) => (b.Y < a.Y ? b : a));
            labels.push({
                text: `${v.narrow ? "parts" : "plane parts"} ${r.Picked} | ${other.Index}`,
                at: [top.X, top.Y],
                away: [r.PickedCentre.X, r.PickedCentre.Y],
                colour: C.apart,
                leader: true,
            });
        }
        // The picked box's edges, the hidden ones dashed and under the others; each kind one
        // path stroked twice, white on a dark rim, as every stroke costs the canvas.
        edges(ctx, v, r, false, 1, [3 * v.px, 3 * v.px]);
        edges(ctx, v, r, true, 2.5, L.NoDash);
        // Every other box: a small ring at its middle, yellow where no plane separates it from
        // the picked box and blue where one does, so that the box shows through it; a number on
        // those that overlap it and those whose plane is drawn, placed where no other number is.
        const ring = 2.5 * v.px;
        ctx.setLineDash(L.NoDash);
        rings(ctx, r, ring, null);
        ctx.strokeStyle = "#000";
        ctx.lineWidth = 3 * v.px;
        ctx.stroke();
        for (const overlapping of [true, false]) {
            rings(ctx, r, ring, overlapping);
            ctx.strokeStyle = overlapping ? C.overlap : C.apart;
            ctx.lineWidth = 1.25 * v.px;
            ctx.stroke();
        }
        const numbered = new Set(r.Outlines.map((outline) => outline.Other));
        r.Others.forEach((other, k) => {
            if (!other.Centre.InFront || !(other.Test.Collide || numbered.has(k))) return;
            labels.unshift({
                text: String(other.Index),
                at: [other.Centre.X, other.Centre.Y],
                away: [r.PickedCentre.X, r.PickedCentre.Y],
                colour: other.Test.Collide ? C.overlap : C.apart,
                near: 8,
                leader: true,
            });
        });
        // The step view's partner, ringed.
        const partner = r.Focus.Shown && r.Focus.Case < 0 ? r.Focus.Boxes[1].Index : -1;
        const ringed = r.Others.find((o) => o.Index === partner && o.Centre.InFront);
        if (ringed) {
            ctx.setLineDash([]);
            ctx.beginPath();
            ctx.arc(ringed.Centre.X, ringed.Centre.Y, 8 * v.px, 0, 2 * Math.PI);
            ctx.strokeStyle = "#000";
            ctx.lineWidth = 4.5 * v.px;
            ctx.stroke();
            ctx.strokeStyle = C.cursor;
            ctx.lineWidth = 2 * v.px;
            ctx.stroke();
        }
        // The picked box's number just above its outline. The labels keep clear of its outline,
        // of the focused pair, of the partner's ring and of every other box's middle.
        const ends = r.Edges.flatMap((edge) => [edge.From, edge.To]).filter(shown);
        const square = (p, half) => [
            [p.X - half, p.Y - half],
            [p.X + half, p.Y - half],
            [p.X + half, p.Y + half],
            [p.X - half, p.Y + half],
        ];
        const pair = r.Focus.Shown
            ? r.Focus.Boxes.map((box) => box.Drawn).filter((box) => box.every(shown))
            : [];
        const outline = [
            ...(ends.length > 0 ? [Labels.hull(ends.map((p) => [p.X, p.Y]))] : []),
            ...pair.map((box) => Labels.hull(box.map((p) => [p.X, p.Y]))),
            ...r.Others.filter((o) => o.Centre.InFront).map((o) =>
                square(o.Centre, (o === ringed ? 11 : 4) * v.px),
            ),
        ];
        if (ends.length > 0) {
            const top = ends.reduce((a, b) => (b.Y < a.Y ? b : a));
            labels.unshift({
                text: `${r.Picked}, picked`,
                at: [top.X, top.Y],
                away: [r.PickedCentre.X, r.PickedCentre.Y],
                colour: C.cursor,
                near: 8,
            });
        }
        const size = v.narrow ? 10 : 11;
        const placed = Labels.place(ctx, labels, {
            width: L.Width,
            height: L.Height,
            avoid: outline,
            size,
            unit: v.px,
        });
        Labels.draw(ctx, placed, { size, unit: v.px });
        drawnLabels = {
            width: L.Width,
            height: L.Height,
            labels: placed.map(({ text, rect }) => ({ text, ...rect })),
            hulls: outline.slice(0, 1 + pair.length),
        };
    }

    function words(r) {
        if (r.Picked < 0) return "";
        const overlapping = r.Others.filter((o) => o.Test.Collide).map((o) => o.Index);
        const apart = r.Others.length - overlapping.length;
        const sentences = [`Box ${r.Picked} is picked.`];
        if (overlapping.length > 0) {
            sentences.push(
                `It overlaps ${L.list(overlapping)}: no face plane separates ` +
                    `${overlapping.length === 1 ? "the two" : "any of those pairs"}.`,
            );
        } else {
            sentences.push("It overlaps no other box.");
        }
        if (apart > 0) {
            const others = overlapping.length > 0 ? `the other ${apart}` : `all ${apart} others`;
            sentences.push(`A face plane separates it from ${others}.`);
        }
        const nearest = r.Outlines.map((outline) => {
            const other = r.Others[outline.Other];
            const plane = other.Test.Steps[outline.Step];
            return (
                `from ${other.Index} by ${faceName(plane, r.Picked, other.Index)}, with ` +
                `${r.Picked} on ${L.side(plane.FirstSide)} and ${other.Index} on ${L.side(plane.SecondSide)}`
            );
        });
        if (nearest.length > 0) sentences.push(`Nearest: ${nearest.join("; ")}.`);
        return sentences.join(" ");
    }

    // The picked box, kept in the page's link where it is another than box 0.
    const Boxes = 30; // as many as the scene has (demos/crateclash/main.cpp)
    let picked = 0;
    ClashLink.section({
        name: "box",
        what: "picked box",
        type: ClashLinkFormat.integer(0, Boxes - 1),
        apply: (box) => {
            picked = box;
            Module._PickBox(box);
        },
        value: () => (picked === 0 ? undefined : picked),
    });

    L.explains({
        seen: (r) => (picked = Math.max(r.Picked, 0)),
        draw,
        words,
    });

    // Picking: a click or a tap on the canvas, in the program's pixels, and the Next box button.
    const canvas = document.getElementById("canvas");
    canvas.addEventListener("click", (event) => {
        if (!L.isOn()) return;
        const box = canvas.getBoundingClientRect();
        const x = ((event.clientX - box.left) * L.Width) / box.width;
        const y = ((event.clientY - box.top) * L.Height) / box.height;
        L.explainAgain(() => Module._PickBoxAt(x, y));
    });
    const next = document.createElement("button");
    next.type = "button";
    next.textContent = "Next box";
    next.hidden = true;
    next.dataset.layerOnly = "";
    next.addEventListener("click", () => L.explainAgain(() => Module._PickNextBox()));
    document.querySelector(".test-switch").append(next);
})();
