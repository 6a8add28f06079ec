// Crateclash's steps: the picked box and its partner (the box picked before it, the one "Next
// partner" gives, or else the nearest), or a constructed pair of "How exact is this test",
// through the face planes that OrientedBoxesCollide tries, in its order: the face of each box
// that faces the other, then the others, until one separates them. The pair is drawn large in an
// inset of its own, through a camera that frames the two (the record's Focus, which the C++
// projects): each step draws its face plane there and marks every corner of the other box by
// its side, and with "Compare with the exact answer" on the exact answer's deciding plane too.
"use strict";

(function () {
    const L = ClashLayer;
    const S = ClashSteps;
    const C = L.Colours;
    const Tolerance = Math.fround(0.0001); // the side codes' band, as the C++ holds it
    const Exact = "#ff6bd6"; // the exact answer's colour, as on the compare layer
    const Behind = "#ffffff";
    const InFront = C.apart;

    const compare = document.getElementById("compare-exact");
    const comparing = () => Boolean(compare && compare.checked && !compare.disabled);

    // The boxes' names: "box 7" in the scene, "the first box" in a constructed pair.
    function namesOf(f) {
        if (f.Case >= 0) return ["the first box", "the second box"];
        return f.Boxes.map((box) => `box ${box.Index}`);
    }
    const capital = (text) => text.charAt(0).toUpperCase() + text.slice(1);

    // Where corners lie against a plane: in front (more than the band along its normal),
    // behind, or within the band.
    function sides(distances) {
        const front = distances.filter((t) => t > Tolerance);
        const behind = distances.filter((t) => t < -Tolerance);
        return { front, behind, within: distances.length - front.length - behind.length };
    }

    // A distance beyond the band, as the words give it: where it would read as the band's own
    // 0.0001, how far past the band instead.
    function beyondBand(t) {
        const shown = S.amount(t);
        return shown === S.amount(Tolerance)
            ? `${S.amount(t - Tolerance)} past the 0.0001 band`
            : `${shown} away`;
    }

    const corners = (n) => (n === 1 ? "1 corner" : n === 8 ? "all eight corners" : `${n} corners`);

    // How the other box's corners lie against the plane, in words.
    function placement(name, distances) {
        const { front, behind, within } = sides(distances);
        const band = within > 0 ? `, ${corners(within)} within 0.0001 of it` : "";
        if (front.length > 0 && behind.length > 0) {
            return `${capital(corners(front.length))} of ${name} lie in front of it and ${behind.length} behind: ${name} straddles it`;
        }
        if (front.length > 0) {
            const nearest = Math.min(...front);
            const all = front.length === 8 ? "All eight corners" : capital(corners(front.length));
            return `${all} of ${name} lie in front of it, the nearest ${beyondBand(nearest)}${band}`;
        }
        if (behind.length > 0) {
            const nearest = Math.min(...behind.map((t) => -t));
            const all = behind.length === 8 ? "All eight corners" : capital(corners(behind.length));
            return `${all} of ${name} lie behind it, the nearest ${beyondBand(nearest)}${band}`;
        }
        return `Every corner of ${name} lies within 0.0001 of it`;
    }

    function stepWords(f, k) {
        const steps = f.Test.Steps;
        const step = steps[k];
        const names = namesOf(f);
        const mine = step.Owner === "First";
        const [owner, other] = mine ? names : [names[1], names[0]];
        const [own, theirs] = mine
            ? [step.FirstDistances, step.SecondDistances]
            : [step.SecondDistances, step.FirstDistances];
        const ownSide = mine ? step.FirstSide : step.SecondSide;
        const face =
            k < 2
                ? `the face of ${owner} that faces ${other} (its face ${step.Plane})`
                : `face ${step.Plane} of ${owner}`;
        const seen = placement(other, theirs);
        const ownWords =
            ownSide < 0
                ? sides(own).front.length === 0 && sides(own).behind.length === 0
                    ? `${owner} lies within 0.0001 of it, which counts as behind`
                    : `${owner} lies behind it`
                : ownSide > 0
                  ? `${owner} lies in front of it`
                  : `${owner} straddles it`;
        if (step.Holds) {
            const touch = step.Touching
                ? " They touch across it, a corner of each within 0.0001 of the plane, and the test counts touching as apart."
                : "";
            return `${face}. ${seen}, and ${ownWords}, so this plane separates them: the test stops here and answers apart.${touch}`;
        }
        const then =
            k + 1 < steps.length
                ? "the test tries the next plane."
                : "none of the twelve face planes separates them, so the test answers overlapping.";
        return `${face}. ${seen}, and ${ownWords}, so this plane does not separate them, and ${then}`;
    }

    // The face planes the test never reached, by box: it stopped at the one that separates them.
    function notNeeded(f) {
        const steps = f.Test.Steps;
        if (steps.length === 12) return "The test needed all twelve face planes for this pair.";
        const names = namesOf(f);
        const left = ["First", "Second"].flatMap((owner, b) => {
            const tried = new Set(steps.filter((s) => s.Owner === owner).map((s) => s.Plane));
            const faces = [0, 1, 2, 3, 4, 5].filter((face) => !tried.has(face));
            if (faces.length === 0) return [];
            const which =
                faces.length === 6
                    ? "all six faces"
                    : faces.length === 1
                      ? `face ${faces[0]}`
                      : `faces ${L.list(faces)}`;
            return [`${which} of ${names[b]}`];
        });
        const last = steps.at(-1);
        const owner = last.Owner === "First" ? names[0] : names[1];
        return `Not needed for this pair: ${left.join(" and ")}, ${12 - steps.length} of the twelve face planes, since face ${last.Plane} of ${owner} separates them.`;
    }

    // The exact answer for the pair, in words: its verdict and the direction that decides it.
    function exactWords(f) {
        const e = f.Exact;
        const names = namesOf(f);
        // Named by what the inset draws: the boxes' face numbers, not their axes.
        const faces = (b) => `faces ${2 * e.Index} and ${2 * e.Index + 1} of ${names[b]}`;
        const plane =
            e.Along === "EdgeCross"
                ? "a plane along an edge of each box (a direction the test never tries)"
                : e.Along === "FirstSide"
                  ? `a plane parallel to ${faces(0)}`
                  : e.Along === "SecondSide"
                    ? `a plane parallel to ${faces(1)}`
                    : "a side of the hull of the two boxes";
        const verdict = e.ExactCollide
            ? `overlapping: they overlap least across ${plane}, by ${S.amount(-e.Margin)}`
            : e.Margin > 0
              ? `apart: ${plane} parts them by ${S.amount(e.Margin)}`
              : `apart: they only touch, across ${plane}, and touching is apart`;
        const agree =
            e.TestCollide === e.ExactCollide
                ? "The test agrees."
                : `The test says ${e.TestCollide ? "overlapping" : "apart"}, because of ${ClashCompare.causeName(e.Cause)}.`;
        return `The exact answer (pink plane in the inset): ${verdict}. ${agree}`;
    }

    // The inset: the two boxes large, through their own camera, under the step view's buttons.
    const inset = document.createElement("canvas");
    inset.id = "crate-inset";
    inset.setAttribute("role", "img");
    const insetContext = inset.getContext("2d");
    // Its width in CSS pixels, measured when it changes, not every frame: reading it after the
    // words had changed laid the page out afresh. A new width draws it again at the next frame.
    let insetWidth = 0;
    new ResizeObserver(() => {
        if (inset.clientWidth === insetWidth) return;
        insetWidth = inset.clientWidth;
        requestAnimationFrame(() => L.redraw());
    }).observe(inset);
    let layout = null; // the last inset drawn: its size, the labels' rectangles, the boxes' hulls

    function fitInset() {
        const width = Math.max(1, insetWidth);
        const height = Math.round((width * L.Height) / L.Width);
        const ratio = window.devicePixelRatio || 1;
        const w = Math.round(width * ratio);
        const h = Math.round(height * ratio);
        if (inset.width !== w || inset.height !== h) {
            inset.width = w;
            inset.height = h;
        }
        return { width, height, ratio };
    }

    function polygon(ctx, points) {
        ctx.beginPath();
        points.forEach(([x, y], k) => (k === 0 ? ctx.moveTo(x, y) : ctx.lineTo(x, y)));
        ctx.closePath();
    }

    // A line on a dark rim, in the inset's CSS pixels.
    function rimmed(ctx, from, to, colour, width, dash = []) {
        ctx.setLineDash(dash);
        for (const [stroke, w] of [
            ["#000", width + 2.5],
            [colour, width],
        ]) {
            ctx.strokeStyle = stroke;
            ctx.lineWidth = w;
            ctx.beginPath();
            ctx.moveTo(...from);
            ctx.lineTo(...to);
            ctx.stroke();
        }
        ctx.setLineDash([]);
    }

    function patch(ctx, corners, colour, fill) {
        polygon(ctx, corners);
        ctx.fillStyle = fill;
        ctx.fill();
        for (let k = 0; k < 4; k++)
            rimmed(ctx, corners[k], corners[(k + 1) % 4], colour, 2, [7, 4]);
    }

    // The inset is drawn again only when what it shows changes: its camera stays put while the
    // frame's turns, so the same pair and step give the same picture.
    let drawn = "";
    function drawInset(f, k) {
        const key = [f.Case, f.Boxes[0].Index, f.Boxes[1].Index, k, comparing()].join(" ");
        const size = `${insetWidth} ${window.devicePixelRatio}`;
        if (`${key} ${size}` === drawn) return;
        drawn = `${key} ${size}`;
        const { width, height, ratio } = fitInset();
        const ctx = insetContext;
        ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
        ctx.fillStyle = "#141414";
        ctx.fillRect(0, 0, width, height);
        const scale = width / L.Width;
        const at = (p) => [p.X * scale, p.Y * scale];
        const names = namesOf(f);
        const step = f.Test.Steps[k];
        const mine = step.Owner === "First";
        const hulls = f.Boxes.map((box) => ClashCrateLabels.hull(box.Corners.map(at)));
        // The farther box first.
        const order = f.Boxes[0].Depth >= f.Boxes[1].Depth ? [0, 1] : [1, 0];
        for (const b of order) {
            const box = f.Boxes[b];
            const { x, y, z } = box.Colour;
            polygon(ctx, hulls[b]);
            ctx.fillStyle = `rgba(${x * 255}, ${y * 255}, ${z * 255}, 0.6)`;
            ctx.fill();
            // An edge shows when a face beside it looks towards the eye; hidden ones dashed.
            for (let corner = 0; corner < 8; corner++) {
                for (let axis = 0; axis < 3; axis++) {
                    if (corner & (1 << axis)) continue;
                    const faces = [0, 1, 2]
                        .filter((o) => o !== axis)
                        .map((o) => 2 * o + ((corner >> o) & 1));
                    const seen = faces.some((face) => box.FaceSeen[face]);
                    const from = at(box.Corners[corner]);
                    const to = at(box.Corners[corner | (1 << axis)]);
                    if (seen) rimmed(ctx, from, to, C.cursor, 2);
                    else rimmed(ctx, from, to, "#bbbbbb", 1, [3, 3]);
                }
            }
        }
        // The step's plane, blue where it separates the boxes and yellow where it does not.
        const plane = f.Planes[k];
        const colour = step.Holds ? C.apart : C.overlap;
        if (plane.Drawn) {
            const fill = step.Holds ? "rgba(90, 209, 255, 0.22)" : "rgba(255, 210, 63, 0.16)";
            patch(ctx, plane.Corners.map(at), colour, fill);
        }
        if (comparing() && f.ExactPlane.Drawn) {
            patch(ctx, f.ExactPlane.Corners.map(at), Exact, "rgba(255, 107, 214, 0.16)");
        }
        // The other box's corners by their side of the plane.
        const other = f.Boxes[mine ? 1 : 0];
        const distances = mine ? step.SecondDistances : step.FirstDistances;
        other.Corners.forEach((p, c) => {
            const t = distances[c];
            const [fill, rim] =
                t > Tolerance
                    ? [InFront, "#000"]
                    : t < -Tolerance
                      ? [Behind, "#000"]
                      : ["#000", "#fff"];
            ctx.beginPath();
            ctx.arc(...at(p), 4.5, 0, 2 * Math.PI);
            ctx.fillStyle = fill;
            ctx.fill();
            ctx.lineWidth = 2;
            ctx.strokeStyle = rim;
            ctx.stroke();
        });
        // Labels: each box's name, the step's plane, the exact plane, then the face numbers of
        // the faces towards the eye (the step's own face whichever way it looks).
        const middle = (points) => [
            points.reduce((s, p) => s + p[0], 0) / points.length,
            points.reduce((s, p) => s + p[1], 0) / points.length,
        ];
        const pair = middle([...hulls[0], ...hulls[1]]);
        const labels = [];
        f.Boxes.forEach((box, b) => {
            const top = hulls[b].reduce((a, p) => (p[1] < a[1] ? p : a));
            const role = f.Case >= 0 ? "" : b === 0 ? ", picked" : ", partner";
            labels.push({ text: `${names[b]}${role}`, at: top, away: middle(hulls[b]), near: 14 });
        });
        if (plane.Drawn) {
            const owner = mine ? names[0] : names[1];
            const corner = plane.Corners.map(at).reduce((a, p) => (p[1] > a[1] ? p : a));
            labels.push({
                text: `face ${step.Plane} of ${owner}: ${step.Holds ? "separates" : "does not separate"}`,
                at: corner,
                away: pair,
                colour,
                leader: true,
                near: 12,
            });
        }
        if (comparing() && f.ExactPlane.Drawn) {
            const corner = f.ExactPlane.Corners.map(at).reduce((a, p) => (p[1] < a[1] ? p : a));
            labels.push({
                text: `exact: ${f.Exact.ExactCollide ? "overlapping" : "apart"}`,
                at: corner,
                away: pair,
                colour: Exact,
                leader: true,
                near: 12,
            });
        }
        f.Boxes.forEach((box, b) => {
            const ownStep = (mine ? 0 : 1) === b;
            for (let face = 0; face < 6; face++) {
                if (!box.FaceSeen[face] && !(ownStep && face === step.Plane)) continue;
                // A face whose middle the inset cuts off is left unnumbered.
                const [x, y] = at(box.Faces[face]);
                if (x < 0 || y < 0 || x > width || y > height) continue;
                labels.push({
                    text: String(face),
                    at: [x, y],
                    away: middle(hulls[b]),
                    colour: ownStep && face === step.Plane ? colour : C.cursor,
                    leader: true,
                    near: 8,
                });
            }
        });
        const placed = ClashCrateLabels.place(ctx, labels, {
            width,
            height,
            avoid: hulls,
            size: 12,
            anywhere: true,
        });
        ClashCrateLabels.draw(ctx, placed, { size: 12 });
        layout = {
            width,
            height,
            labels: placed.map(({ text, rect }) => ({ text, ...rect })),
            hulls,
        };
        inset.setAttribute(
            "aria-label",
            `The two boxes in focus, ${names.join(" and ")}, magnified, with ${
                plane.Drawn ? `face ${step.Plane} of ${mine ? names[0] : names[1]}` : "no plane"
            } drawn${comparing() ? " and the exact answer's deciding plane" : ""}.`,
        );
    }

    S.steps({
        inset: false, // its own inset, of its own camera
        none: "No other box is in the scene: there is no pair to step through.",
        glossary: [
            [
                "face plane",
                "The flat plane a face of a box lies in, carried on past the box. If one box lies wholly in front of such a plane and the other wholly behind it, the plane separates them and they are apart.",
            ],
            [
                "in front, behind",
                "In front of a face plane is the side its box's outside faces; behind is the side of the box itself.",
            ],
            [
                "side code",
                "How the code writes where a box lies against a plane: +1 wholly in front, \u22121 wholly behind (or on it), 0 when it straddles the plane. A plane separates the two boxes when one has +1 and the other \u22121.",
            ],
            [
                "within 0.0001",
                "A corner that close to the plane counts as on it, on neither side: this keeps rounding from making boxes that only touch look overlapping.",
            ],
            [
                "the dots",
                "In the magnified picture, the corners of the box whose face it is not: blue in front of the plane, white behind it, black ringed in white within 0.0001 of it.",
            ],
        ],
        focus(r) {
            const f = r.Focus;
            if (!f || !f.Shown) return null;
            const steps = f.Test.Steps;
            const names = namesOf(f);
            const answer = f.Test.Collide ? "overlapping" : "apart";
            const title =
                f.Case >= 0
                    ? `In focus: ${names[0]} and ${names[1]}, ${answer} (a pair made for the purpose, from "How exact is this test").`
                    : `In focus: ${names[0]} (picked) and ${names[1]} (its partner), ${answer}.`;
            return {
                key: f.Case >= 0 ? `case ${f.Case}` : `${f.Boxes[0].Index} ${f.Boxes[1].Index}`,
                title,
                count: f.Test.Count,
                step: (k) => ({
                    lines: [{ file: "Col3D/Col3D.cpp", line: steps[k].Line }],
                    words: () => stepWords(f, k),
                    draw: () => drawInset(f, k),
                }),
                notNeeded: () => notNeeded(f),
                exact: () => exactWords(f),
            };
        },
    });

    // The inset under the pair's line, and Next partner beside the step buttons.
    const panel = document.getElementById("steps");
    document.getElementById("step-pair").after(inset);
    const partner = document.createElement("button");
    partner.type = "button";
    partner.textContent = "Next partner";
    partner.addEventListener("click", () => L.explainAgain(() => Module._PickNextPartner()));
    panel.querySelector(".step-buttons").append(partner);
    // The boxes of "How exact is this test" stepped through, with the exact answer beside them.
    const choices = document.querySelector(".edge-case-choices");
    if (choices) {
        const stepIt = document.createElement("button");
        stepIt.type = "button";
        stepIt.id = "step-case";
        stepIt.textContent = "Step through this pair";
        stepIt.addEventListener("click", () => {
            const pressed = [...choices.querySelectorAll("button")].findIndex(
                (b) => b.getAttribute("aria-pressed") === "true",
            );
            const toggle = document.getElementById("show-test");
            if (!toggle.checked) toggle.click();
            L.explainAgain(() => Module._FocusCase(Math.max(pressed, 0)));
            panel.scrollIntoView({ block: "start" });
        });
        choices.closest("figure").append(stepIt);
    }

    // The constructed pair in focus, kept in the page's link while it is.
    const Cases = 4; // as many as "How exact is this test" has (Exactness/Cases.cpp)
    ClashLink.section({
        name: "case",
        what: "constructed pair",
        type: ClashLinkFormat.integer(0, Cases - 1),
        apply: (k) => Module._FocusCase(k),
        value: () => {
            const f = L.lastRecord()?.Focus;
            return f && f.Shown && f.Case >= 0 ? f.Case : undefined;
        },
    });

    // The partner chosen by a tap or Next partner, kept in the page's link, so that whoever
    // opens it sees the same pair (a question's among them); the nearest box needs no section.
    const Boxes = 30; // as many as the scene has (demos/crateclash/main.cpp)
    ClashLink.section({
        name: "partner",
        what: "partner",
        type: ClashLinkFormat.integer(0, Boxes - 1),
        apply: (box) => Module._SetPartner(box),
        value: () => {
            const box = Module._ChosenPartner();
            return box >= 0 ? box : undefined;
        },
        check: (box, values) =>
            box === (values.get("box") ?? 0) ? `its partner ${box} is the picked box` : undefined,
    });

    // The inset's labels as last drawn, for the tests of their placement.
    window.ClashCrateInset = { layout: () => layout };
})();
