// Orbclash's steps: one pair of balls that the frame pushed apart, the first in view or the one
// a tap on a ball or Next pair chose, through the one comparison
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

    // The pairs pushed whose both centres the picture shows.
    function shownPairs(r) {
        const shown = (end) =>
            end.InFront && end.X >= 0 && end.X <= L.Width && end.Y >= 0 && end.Y <= L.Height;
        return r.Pairs.filter((p) => shown(p.From) && shown(p.To));
    }
    const keyOf = (pair) => `${pair.First} ${pair.Second}`;

    // The pair in a few words, for the readout, with figures that never compare falsely.
    function brief(pair) {
        const step = pair.Test.Steps[0];
        const gap = step.RadiusSum - step.Distance;
        const distance =
            L.figure(step.Distance) === L.figure(step.RadiusSum)
                ? `their centres ${S.amount(gap)} closer than their radii add up to (about ${L.figure(step.RadiusSum)})`
                : `their centres ${L.figure(step.Distance)} apart, ${S.amount(gap)} closer than their radii add up to, ${L.figure(step.RadiusSum)}`;
        return `balls ${pair.First} and ${pair.Second}, numbered in the picture: ${distance}`;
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
    // room round each end for its ball as drawn.
    function frameOf(pair) {
        const [a, b] = [pair.From, pair.To];
        const [ra, rb] = [Math.max(pair.FromRadius, 4), Math.max(pair.ToRadius, 4)];
        const segment = [
            Math.min(a.X, b.X),
            Math.min(a.Y, b.Y),
            Math.max(a.X, b.X),
            Math.max(a.Y, b.Y),
        ];
        return {
            box: [
                Math.min(a.X - ra, b.X - rb),
                Math.min(a.Y - ra, b.Y - rb),
                Math.max(a.X + ra, b.X + rb),
                Math.max(a.Y + ra, b.Y + rb),
            ],
            small: segment,
            across: Math.hypot(b.X - a.X, b.Y - a.Y),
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
                "touching",
                "Centres exactly as far apart as the radii add up to: the balls meet at one point. The test counts touching as apart, so such a pair is not pushed.",
            ],
            [
                "a float's step",
                "Positions are 32-bit floats, which come in steps: near 1, about 0.0000001 apart. An overlap smaller than the step there may be too small for the push to move a ball.",
            ],
            [
                "pushed apart",
                "A pair the test finds overlapping is moved apart along the line between their centres, in the same frame.",
            ],
        ],
        brief,
        pairs: (r) => shownPairs(r).map(keyOf),
        // The pair chosen, in the link as its two balls' numbers.
        partnerLink: {
            name: "pair",
            type: ClashLinkFormat.list(ClashLinkFormat.integer(0, 69), 2), // 70 balls
            write: (key) => key.split(" ").map(Number),
            read: ([first, second]) => `${first} ${second}`,
        },
        // A tap on a ball chooses the first pair it was pushed in; elsewhere, nothing.
        pick(r, x, y, v) {
            let best = null;
            for (const pair of shownPairs(r)) {
                for (const [end, radius] of [
                    [pair.From, pair.FromRadius],
                    [pair.To, pair.ToRadius],
                ]) {
                    const off = Math.hypot(end.X - x, end.Y - y);
                    if (off <= Math.max(radius, 12 * v.px) && (!best || off < best.off))
                        best = { off, pair };
                }
            }
            return best ? keyOf(best.pair) : null;
        },
        focus(r, chosen) {
            const shown = shownPairs(r);
            // The pair chosen while the frames push it; else one with either of its balls;
            // else the first shown.
            const balls = chosen ? chosen.split(" ").map(Number) : [];
            const pair =
                shown.find((p) => keyOf(p) === chosen) ??
                shown.find((p) => balls.includes(p.First) || balls.includes(p.Second)) ??
                shown[0];
            if (!pair) return null;
            const names = `balls ${pair.First} and ${pair.Second}`;
            const how =
                keyOf(pair) === chosen
                    ? "you chose it"
                    : balls.length > 0
                      ? "the pair you chose was not pushed this frame: one of its balls was"
                      : "the first pushed in view";
            return {
                key: keyOf(pair),
                cutout(ctx) {
                    for (const [end, radius] of [
                        [pair.From, pair.FromRadius],
                        [pair.To, pair.ToRadius],
                    ]) {
                        const reach = Math.max(radius, 4) + 3;
                        ctx.moveTo(end.X + reach, end.Y);
                        ctx.arc(end.X, end.Y, reach, 0, 2 * Math.PI);
                    }
                },
                legend: () => {
                    const entries = [
                        [C.overlap, "yellow: the pair, overlapping, and the plot"],
                        [C.cursor, "white: its centres"],
                    ];
                    if (shown.length > 1) entries.push([S.DimLine, "grey: other pairs pushed"]);
                    entries.push([S.Dim, "darkened: the rest"]);
                    return entries;
                },
                title: `In focus: ${names}, overlapping (${how}; tap another ball, or press Next pair, to choose another).`,
                count: pair.Test.Count,
                frame: frameOf(pair),
                step: () => ({
                    lines: [{ file: "Col3D/Col3D.cpp", line: pair.Test.Steps[0].Line }],
                    words: () => found(pair.Test.Steps[0], names),
                    draw: (ctx, v) => draw(ctx, v, pair),
                }),
                notNeeded: () => "The test has this one step: it always makes its comparison.",
                exact: () =>
                    ClashCompare.answerWords(pair.Exact, [
                        `ball ${pair.First}`,
                        `ball ${pair.Second}`,
                    ]),
            };
        },
    });
})();
