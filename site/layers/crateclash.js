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

    function draw(ctx, r, v) {
        if (r.Picked < 0) return;
        for (const outline of r.Outlines) {
            const corners = outline.Corners;
            if (!corners.every((p) => p.InFront)) continue;
            ctx.beginPath();
            corners.forEach((p, k) => (k === 0 ? ctx.moveTo(p.X, p.Y) : ctx.lineTo(p.X, p.Y)));
            ctx.closePath();
            ctx.fillStyle = "rgba(90,209,255,0.25)";
            ctx.fill();
            ctx.strokeStyle = C.apart;
            ctx.lineWidth = 2 * v.px;
            ctx.setLineDash([6 * v.px, 4 * v.px]);
            ctx.stroke();
        }
        for (const edge of r.Edges) {
            if (!edge.From.InFront || !edge.To.InFront) continue;
            if (edge.Visible) {
                L.line(ctx, v, edge.From.X, edge.From.Y, edge.To.X, edge.To.Y, "#000", 4.5);
                L.line(ctx, v, edge.From.X, edge.From.Y, edge.To.X, edge.To.Y, C.cursor, 2.5);
            } else {
                L.line(ctx, v, edge.From.X, edge.From.Y, edge.To.X, edge.To.Y, C.cursor, 1, [3, 3]);
            }
        }
        // Every other box: a dot, yellow where no plane separates it from the picked box, blue
        // where one does; a number on those that overlap it and those whose plane is drawn.
        const size = v.narrow ? 10 : 11;
        const numbered = new Set(r.Outlines.map((outline) => outline.Other));
        r.Others.forEach((other, k) => {
            if (!other.Centre.InFront) return;
            const colour = other.Test.Collide ? C.overlap : C.apart;
            ctx.fillStyle = "#000";
            ctx.beginPath();
            ctx.arc(other.Centre.X, other.Centre.Y, 4 * v.px, 0, 2 * Math.PI);
            ctx.fill();
            ctx.fillStyle = colour;
            ctx.beginPath();
            ctx.arc(other.Centre.X, other.Centre.Y, 2.5 * v.px, 0, 2 * Math.PI);
            ctx.fill();
            if (other.Test.Collide || numbered.has(k)) {
                L.tag(
                    ctx,
                    v,
                    String(other.Index),
                    other.Centre.X,
                    other.Centre.Y - 10 * v.px,
                    colour,
                    { size },
                );
            }
        });
        // The picked box's number just above its outline.
        const ends = r.Edges.flatMap((edge) => [edge.From, edge.To]).filter((p) => p.InFront);
        if (ends.length > 0) {
            const top = Math.min(...ends.map((p) => p.Y));
            L.label(ctx, v, `${r.Picked}, picked`, r.PickedCentre.X, top - 10 * v.px, C.cursor, {
                size,
            });
        }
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
