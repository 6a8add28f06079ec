// Tiltclash's steps: the cursor square and one rectangle, through the edge lines that
// OrientedRectsCollide tries, in its order: the square's edge that faces the rectangle, the
// rectangle's that faces the square, then the others, until one separates them. Each step draws
// its line across the picture and marks every corner of the rectangle whose edge it is not by
// the side it lies on. The steps are the Test.Steps of the record (site/layer.js reads it).
"use strict";

(function () {
    const L = ClashLayer;
    const S = ClashSteps;
    const C = L.Colours;
    const Tolerance = Math.fround(0.0001); // the side codes' band, as the C++ holds it

    // Whether p lies inside the rectangle: on the inner side of each of its edges, which its
    // edge lines' normals point to.
    function inside(corners, p) {
        return corners.every((a, k) => {
            const b = corners[(k + 1) % 4];
            return (a.y - b.y) * (p.x - a.x) + (b.x - a.x) * (p.y - a.y) >= 0;
        });
    }

    function centreOf(corners) {
        return {
            x: (corners[0].x + corners[2].x) / 2,
            y: (corners[0].y + corners[2].y) / 2,
        };
    }

    // Whether rectangle n lies under the pointer, the cursor square's centre.
    const underPointer = (r) => {
        const p = centreOf(r.Cursor.Corners);
        return (n) => inside(n.Shape.Corners, p);
    };

    // An edge named by the way it faces on the screen: its normal points into its rectangle.
    const Faces = [
        "right",
        "lower right",
        "bottom",
        "lower left",
        "left",
        "upper left",
        "top",
        "upper right",
    ];
    function facing(step) {
        const angle = Math.atan2(-step.Normal.y, -step.Normal.x); // outwards, y down the screen
        return Faces[(Math.round(angle / (Math.PI / 4)) + 8) % 8];
    }

    // How a rectangle's corners lie against the line, in words: on the inner side, the owner's
    // own (more than the band along the normal), on the outer side, or on it (within the band).
    function placement(name, distances, ownerName) {
        const on = distances.filter((t) => Math.abs(t) <= Tolerance).length;
        const inner = distances.filter((t) => t > Tolerance).length;
        const beyond = distances.filter((t) => t < -Tolerance);
        const corners = (n) => (n === 1 ? "1 corner" : `${n} corners`);
        if (inner > 0 && beyond.length > 0) {
            return `${name} straddles it, ${corners(inner)} on the inner side (${ownerName}'s) and ${corners(beyond.length)} on the outer side`;
        }
        const alsoOn = on > 0 ? `, and ${corners(on)} on it, within 0.0001` : "";
        if (inner > 0) return `${name} lies wholly on the inner side (${ownerName}'s)${alsoOn}`;
        if (beyond.length === 0)
            return `${name} lies on the line, every corner within 0.0001 of it`;
        const nearest = Math.min(...beyond.map((t) => -t));
        return `${name} lies wholly on the outer side, ${S.amount(nearest)} pixels beyond at its nearest corner${alsoOn}`;
    }

    // A rectangle's side of a line as the code writes it, in plain words.
    const Codes = { 1: "+1 (inner side)", 0: "0 (straddles)", "-1": "\u22121 (outer side)" };

    function words(steps, k, other) {
        const step = steps[k];
        const mine = step.Owner === "First"; // the square's edge
        const owner = mine ? "the square" : other;
        const early = k < 2 ? ", tried early because it faces the other shape" : "";
        const line = `The line along ${owner}'s ${facing(step)} edge${early}.`;
        // First the shape the line may cut off, then the owner, which lies on its own side
        // unless it is degenerate.
        const [name, theirs, own] = mine
            ? [other, step.SecondDistances, step.FirstDistances]
            : ["the square", step.FirstDistances, step.SecondDistances];
        const ownSide = own.some((t) => t > Tolerance) && !own.some((t) => t < -Tolerance);
        const them = placement(name, theirs, owner);
        const seen = `${them.charAt(0).toUpperCase()}${them.slice(1)}, and ${
            ownSide ? `${owner} lies on its own, inner side` : placement(owner, own, owner)
        }`;
        // The code's own words, said once, at the first step.
        const codes =
            k === 0
                ? ` (The code writes where each lies as a side code: the square ${Codes[Math.sign(step.FirstSide)]}, ${other} ${Codes[Math.sign(step.SecondSide)]}; a +1 against a \u22121 separates.)`
                : "";
        if (step.Holds) {
            const touch = step.Touching
                ? " They touch along it, a corner of each within 0.0001 of the line: touching, which the test counts as apart."
                : "";
            return `${line} ${seen}: this line separates them.${codes}${touch} The test stops here and answers apart.`;
        }
        const then =
            k + 1 < steps.length
                ? "The test tries the next line."
                : "None of the eight lines separates them, so the test answers overlapping.";
        return `${line} ${seen}: this line does not separate them.${codes} ${then}`;
    }

    // The pair in a few words, for the readout: overlapping, or apart by the line that
    // separates them, or touching. The margin, which changes with every turn of the square, is
    // left to the step's words, so that the readout, which a screen reader says, stays put.
    function brief(n) {
        const t = n.Test;
        if (t.Collide) return "overlapping: no edge line has the two wholly on opposite sides";
        const step = t.Steps[t.Steps.length - 1];
        const owner = step.Owner === "First" ? "the square" : `rectangle ${n.Index}`;
        const along = `the line along ${owner}'s ${facing(step)} edge`;
        if (step.Touching) return `touching along ${along}, which the test counts as apart`;
        return `apart: ${along} has them wholly on opposite sides`;
    }

    function draw(ctx, v, r, n, step) {
        const ends = L.acrossPicture(step.Normal.x, step.Normal.y, step.D);
        const colour = step.Holds ? C.apart : C.overlap;
        // Solid: a dashed line across the whole picture costs the canvas more to draw.
        if (ends) S.rimmed(ctx, v, ...ends[0], ...ends[1], colour, 2);
        // Every corner of the shape whose edge it is not, by its side: white on the owner's
        // side, blue beyond, black on the line.
        const [corners, distances] =
            step.Owner === "First"
                ? [n.Shape.Corners, step.SecondDistances]
                : [r.Cursor.Corners, step.FirstDistances];
        corners.forEach((p, k) => {
            const t = distances[k];
            if (Math.abs(t) <= Tolerance) S.dot(ctx, v, p.x, p.y, "#000", 4);
            else S.dot(ctx, v, p.x, p.y, t > 0 ? C.cursor : C.apart, 4);
        });
    }

    const Most = 5; // rectangles numbered, and on a narrow picture
    const NarrowMost = 3;

    function legend(r, n, v, step) {
        const corners = step.Owner === "First" ? step.SecondDistances : step.FirstDistances;
        const entries = [[C.cursor, "white: cursor square, inner side"]];
        if (n.Test.Collide || !step.Holds) entries.push([C.overlap, "yellow: overlap"]);
        if (!n.Test.Collide || step.Holds || corners.some((t) => t < -Tolerance))
            entries.push([C.apart, "blue: apart, outer side"]);
        if (corners.some((t) => Math.abs(t) <= Tolerance))
            entries.push(["#000", "black: on the line"]);
        if (S.shown(r, v, Most, NarrowMost).length > 1)
            entries.push([S.DimLine, "grey: others near"]);
        entries.push([S.Dim, "darkened: the rest"]);
        if (r.CursorHit || S.shown(r, v, Most, NarrowMost).some((m) => m.Hit))
            entries.push([S.Highlight, "red: the program's own overlap mark"]);
        return entries;
    }

    // The pair for the inset: both rectangles and the gap between them, the smaller one by its
    // size across the screen, and their outlines.
    function frameOf(cursor, n) {
        const boxOf = (corners) => [
            Math.min(...corners.map((p) => p.x)),
            Math.min(...corners.map((p) => p.y)),
            Math.max(...corners.map((p) => p.x)),
            Math.max(...corners.map((p) => p.y)),
        ];
        const [a, b] = [cursor.Corners, n.Shape.Corners];
        const [boxA, boxB] = [boxOf(a), boxOf(b)];
        const across = (box) => Math.max(box[2] - box[0], box[3] - box[1]);
        const smallA = across(boxA) <= across(boxB);
        return {
            box: [
                Math.min(boxA[0], boxB[0]),
                Math.min(boxA[1], boxB[1]),
                Math.max(boxA[2], boxB[2]),
                Math.max(boxA[3], boxB[3]),
            ],
            small: smallA ? boxA : boxB,
            across: Math.min(across(boxA), across(boxB)),
            outline(ctx, v) {
                ctx.setLineDash([]);
                for (const [corners, colour] of [
                    [b, n.Test.Collide ? C.overlap : C.apart],
                    [a, C.cursor],
                ]) {
                    for (const [width, stroke] of [
                        [4, "#000"],
                        [2, colour],
                    ]) {
                        ctx.lineWidth = width * v.px;
                        ctx.strokeStyle = stroke;
                        ctx.beginPath();
                        corners.forEach((p, k) =>
                            k === 0 ? ctx.moveTo(p.x, p.y) : ctx.lineTo(p.x, p.y),
                        );
                        ctx.closePath();
                        ctx.stroke();
                    }
                }
            },
        };
    }

    S.steps({
        none: "No rectangle is near the cursor square: move it near one to step through the test.",
        glossary: [
            [
                "edge line",
                "The straight line an edge of a rectangle lies on, carried on across the picture. If one rectangle lies wholly on one side of such a line and the other wholly beyond it, the line separates them and they are apart.",
            ],
            [
                "inner and outer side",
                "An edge line has the edge's own rectangle on its inner side; the outer side is the other one.",
            ],
            [
                "side code",
                "How the code writes where a rectangle lies against a line: +1 wholly on the inner side, \u22121 wholly on the outer side (or on the line), 0 when it straddles the line, with corners on both sides. A line separates the two when one has +1 and the other \u22121.",
            ],
            [
                "within 0.0001",
                "A corner that close to the line counts as on it, on neither side: this keeps rounding from making shapes that only touch look apart or overlapping.",
            ],
            [
                "the dots",
                "The corners of the shape whose edge it is not: white on the inner side, blue on the outer side, black on the line.",
            ],
            [
                "touching",
                "Corners or edges on the line, within 0.0001, and none across it: the test counts touching as apart.",
            ],
        ],
        brief,
        pairs: (r, v) => S.shown(r, v, Most, NarrowMost).map((n) => n.Index),
        pick: (r, x, y, v) =>
            S.pickShown(r, v, Most, NarrowMost, (shape) => inside(shape.Corners, { x, y })),
        focus(r, chosen) {
            const focused = S.partner(r, underPointer(r), chosen);
            if (!focused) return null;
            const n = focused.near;
            const steps = n.Test.Steps;
            const other = `rectangle ${n.Index}`;
            return {
                key: n.Index,
                cutout(ctx) {
                    for (const corners of [r.Cursor.Corners, n.Shape.Corners]) {
                        // Each corner 3 pixels farther from the centre, so that the outline
                        // stays clear.
                        const c = centreOf(corners);
                        corners.forEach((p, k) => {
                            const [x, y] = L.awayFrom(c.x, c.y, p.x, p.y, 3);
                            if (k === 0) ctx.moveTo(x, y);
                            else ctx.lineTo(x, y);
                        });
                        ctx.closePath();
                    }
                },
                legend: (v, k) => legend(r, n, v, steps[Math.min(k, steps.length - 1)]),
                title: S.title("square", other, n.Test.Collide, focused.how),
                count: steps.length,
                frame: frameOf(r.Cursor, n),
                step: (k) => ({
                    lines: [{ file: "Col2D/Col2D.cpp", line: steps[k].Line }],
                    words: () => words(steps, k, other),
                    draw: (ctx, v) => draw(ctx, v, r, n, steps[k]),
                }),
                exact: () => ClashCompare.pairWords(r.CursorIndex, n.Index, ["the square", other]),
                notNeeded: () =>
                    steps.length < 8
                        ? `Not needed for this pair: the other ${8 - steps.length} of the eight edge lines, since this one separates them.`
                        : "The test needed all eight edge lines for this pair.",
            };
        },
    });
})();
