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

    // How a rectangle's corners lie against the line, in words: on the owner's side (more than
    // the band along the normal), beyond it, or on it (within the band).
    function placement(name, distances, ownerName) {
        const on = distances.filter((t) => Math.abs(t) <= Tolerance).length;
        const inner = distances.filter((t) => t > Tolerance).length;
        const beyond = distances.filter((t) => t < -Tolerance);
        const corners = (n) => (n === 1 ? "1 corner" : `${n} corners`);
        if (inner > 0 && beyond.length > 0) {
            return `${name} straddles it: ${corners(inner)} on ${ownerName}'s side and ${corners(beyond.length)} beyond`;
        }
        const alsoOn = on > 0 ? `, and ${corners(on)} on it, within 0.0001` : "";
        if (inner > 0) return `${name} lies on ${ownerName}'s side of it${alsoOn}`;
        if (beyond.length === 0)
            return `${name} lies on the line, every corner within 0.0001 of it`;
        const nearest = Math.min(...beyond.map((t) => -t));
        return `${name} lies beyond it, its nearest corner ${S.amount(nearest)} pixels away${alsoOn}`;
    }

    function words(steps, k, other) {
        const step = steps[k];
        const mine = step.Owner === "First"; // the square's edge
        const owner = mine ? "the square" : other;
        const early = k < 2 ? ", tried early because it faces the other shape" : "";
        const line = `the line along ${owner}'s ${facing(step)} edge${early}.`;
        // First the shape the line may cut off, then the owner, which lies on its own side
        // unless it is degenerate.
        const [name, theirs, own] = mine
            ? [other, step.SecondDistances, step.FirstDistances]
            : ["the square", step.FirstDistances, step.SecondDistances];
        const ownSide = own.some((t) => t > Tolerance) && !own.some((t) => t < -Tolerance);
        const them = placement(name, theirs, owner);
        const seen = `${them.charAt(0).toUpperCase()}${them.slice(1)}, and ${
            ownSide ? `${owner} lies on its own side` : placement(owner, own, owner)
        }`;
        if (step.Holds) {
            const touch = step.Touching
                ? " They touch along it, a corner of each within 0.0001 of the line, and touching counts as apart."
                : "";
            return `${line} ${seen}: this line separates them.${touch} The test stops here and answers apart.`;
        }
        const then =
            k + 1 < steps.length
                ? "the test tries the next line."
                : "none of the eight lines separates them, so the test answers overlapping.";
        return `${line} ${seen}: this line does not separate them, and ${then}`;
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
                "side code",
                "How the code writes where a rectangle lies against a line: +1 wholly on the side of the rectangle the edge belongs to, \u22121 wholly beyond it (or on it), 0 when it straddles the line. A line separates the two when one has +1 and the other \u22121.",
            ],
            [
                "within 0.0001",
                "A corner that close to the line counts as on it, on neither side: this keeps rounding from making shapes that only touch look apart or overlapping.",
            ],
            [
                "the dots",
                "The corners of the shape whose edge it is not: white on the edge's own side, blue beyond the line, black on it.",
            ],
        ],
        focus(r) {
            const n = S.partner(r, underPointer(r));
            if (!n) return null;
            const steps = n.Test.Steps;
            const other = `rectangle ${n.Index}`;
            return {
                key: n.Index,
                title: S.title("square", other, n.Test.Collide),
                count: steps.length,
                frame: frameOf(r.Cursor, n),
                step: (k) => ({
                    lines: [{ file: "Col2D/Col2D.cpp", line: steps[k].Line }],
                    words: () => words(steps, k, other),
                    draw: (ctx, v) => draw(ctx, v, r, n, steps[k]),
                }),
                notNeeded: () =>
                    steps.length < 8
                        ? `Not needed for this pair: the other ${8 - steps.length} of the eight edge lines, since this one separates them.`
                        : "The test needed all eight edge lines for this pair.",
            };
        },
    });
})();
