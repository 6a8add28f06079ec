// Orbclash's steps: one pair of balls that the frame pushed apart, through the one comparison
// that SpheresCollide made of them, the distance of the centres against the sum of the radii.
// The step draws the segment between the two centres as the frame's camera showed them, each
// end with its ball's number. The step is the Test.Steps[0] of the record
// (site/layer.js reads it); every pair there overlapped, or it would not be pushed.
"use strict";

(function () {
    const L = ClashLayer;
    const S = ClashSteps;
    const C = L.Colours;

    // The gap from a 32-bit float to the next one up: the finest step a distance can take there.
    function floatStep(value) {
        const bits = new DataView(new ArrayBuffer(4));
        bits.setFloat32(0, value);
        bits.setUint32(0, bits.getUint32(0) + 1);
        return bits.getFloat32(0) - value;
    }

    // What the comparison found, with figures that never compare falsely: where rounding would
    // show the two as equal, the difference instead.
    function found(step, names) {
        const gap = step.RadiusSum - step.Distance;
        const shownEqual = L.figure(step.Distance) === L.figure(step.RadiusSum);
        const overlap = shownEqual
            ? `The centres of ${names} are ${S.amount(gap)} closer than their radii add up to (about ${L.figure(step.RadiusSum)})`
            : `The centres of ${names} are ${L.figure(step.Distance)} apart and their radii add up to ${L.figure(step.RadiusSum)}: the centres are closer, by ${S.amount(gap)}`;
        const fine =
            gap < floatStep(step.Distance)
                ? ", by less than the step between neighbouring 32-bit floats at this distance, so the push may leave them where they are"
                : "";
        return `is the distance of the centres less than the sum of the radii? ${overlap}. So the balls overlap${fine}: the test answers overlapping, and the frame pushes them apart.`;
    }

    function draw(ctx, v, pair) {
        S.rimmed(ctx, v, pair.From.X, pair.From.Y, pair.To.X, pair.To.Y, C.overlap, 2);
        for (const [ball, end, other] of [
            [pair.First, pair.From, pair.To],
            [pair.Second, pair.To, pair.From],
        ]) {
            S.dot(ctx, v, end.X, end.Y, C.cursor);
            L.placed(ctx, v, String(ball), end.X, end.Y, C.cursor, {
                size: 12,
                gap: 6,
                rings: 6,
                plate: false,
            });
        }
    }

    // The pair for the inset, as the picture shows it: the segment between the centres, with
    // room round each end for its ball. The record gives no drawn radius, so a ball's is taken
    // as half the sum of the radii at the segment's own scale, pixels to its world length.
    function frameOf(pair) {
        const [a, b] = [pair.From, pair.To];
        const length = Math.hypot(b.X - a.X, b.Y - a.Y);
        const step = pair.Test.Steps[0];
        const room = step.Distance > 0 ? (length * step.RadiusSum) / step.Distance / 2 : 10;
        const segment = [
            Math.min(a.X, b.X),
            Math.min(a.Y, b.Y),
            Math.max(a.X, b.X),
            Math.max(a.Y, b.Y),
        ];
        return {
            box: [segment[0] - room, segment[1] - room, segment[2] + room, segment[3] + room],
            small: segment,
            across: length,
            keep: segment, // the inset draws no ball, only the segment
            outline() {},
        };
    }

    S.steps({
        none: "No pair of balls was pushed apart in view this frame: Step or Resume to see one.",
        glossary: [
            [
                "sum of the radii",
                "The two radii added together: how far apart the centres may be for the balls just to meet. Closer than that, they overlap.",
            ],
            [
                "pushed apart",
                "A pair the test finds overlapping is moved apart along the line between their centres, in the same frame.",
            ],
        ],
        focus(r) {
            // The first pair pushed whose both centres the picture shows.
            const shown = (end) =>
                end.InFront && end.X >= 0 && end.X <= L.Width && end.Y >= 0 && end.Y <= L.Height;
            const pair = r.Pairs.find((p) => shown(p.From) && shown(p.To));
            if (!pair) return null;
            const names = `balls ${pair.First} and ${pair.Second}`;
            return {
                key: `${pair.First} ${pair.Second}`,
                title: `In focus: ${names}, overlapping.`,
                count: pair.Test.Count,
                frame: frameOf(pair),
                step: () => ({
                    lines: [{ file: "Col3D/Col3D.cpp", line: pair.Test.Steps[0].Line }],
                    words: () => found(pair.Test.Steps[0], names),
                    draw: (ctx, v) => draw(ctx, v, pair),
                }),
                notNeeded: () => "The test has this one step: it always makes its comparison.",
            };
        },
    });
})();
