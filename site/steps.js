// Stepping through the test: one pair in focus, walked one predicate at a time in the order the
// C++ test evaluates them. The steps are those the program's own test told its listener (the
// Steps of each explanation record, with the source line of each), so the page never guesses the
// order. A program's steps script (steps/<program>.js) says which pair is in focus and what each
// of its steps draws and says; this script keeps the step the learner is on, runs the "Previous
// step" and "Next step" buttons and the "[" and "]" keys, writes "Step k of m" and the step's
// words, and marks the listing's line that the step runs with aria-current="step".
"use strict";

window.ClashSteps = (function () {
    const L = ClashLayer;
    const WordsMs = 250; // the words change at most four times a second while the frames run

    const canvas = document.getElementById("canvas");
    let stepper = null; // what steps/<program>.js registered, if the page steps
    let panel = null; // the elements it shows, made when it registers
    let pair = null; // the focused pair as the program's part described it at the last frame
    let pairKey = null;
    let at = 0; // the step shown, counted from 0
    let marked = []; // the listing's lines marked for the step shown
    let markedNames = ""; // and where they are, "file:line" each
    let wordsShown = 0;
    let wordsTimer = 0;

    function element(tag, attributes = {}, text = "") {
        const made = document.createElement(tag);
        for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
        made.textContent = text;
        return made;
    }

    // The panel under the readout: the pair, the two buttons and their keys, "Step k of m" with
    // the step's words, what the test did not need, and the glossary of the program's own words.
    function makePanel(glossary) {
        const section = element("section", {
            id: "steps",
            "data-layer-only": "",
            "aria-labelledby": "steps-heading",
        });
        section.hidden = true;
        section.append(element("h2", { id: "steps-heading" }, "Step by step"));
        const pairLine = element("p", { id: "step-pair" });
        const buttons = element("div", { class: "step-buttons" });
        const previous = element(
            "button",
            { type: "button", id: "previous-step" },
            "Previous step",
        );
        const next = element("button", { type: "button", id: "next-step" }, "Next step");
        buttons.append(previous, next);
        const keys = element("p", { class: "step-keys" });
        keys.append(
            "With the picture focused, ",
            element("kbd", {}, "["),
            " goes a step back and ",
            element("kbd", {}, "]"),
            " a step on.",
        );
        const words = element("p", { id: "step-words", "aria-live": "polite" });
        const notNeeded = element("p", { id: "step-not-needed" });
        section.append(pairLine, buttons, keys, words, notNeeded);
        if (glossary.length > 0) {
            const list = element("dl", { class: "glossary" });
            for (const [term, meaning] of glossary) {
                list.append(element("dt", {}, term), element("dd", {}, meaning));
            }
            section.append(element("h3", {}, "The words"), list);
        }
        document.getElementById("readout").after(section);
        previous.addEventListener("click", () => go(-1));
        next.addEventListener("click", () => go(+1));
        // Hidden with the layer (or at the end), the page marks no line of the listing.
        new MutationObserver(() => {
            if (section.hidden) mark([]);
        }).observe(section, { attributes: true, attributeFilter: ["hidden"] });
        return { section, pairLine, previous, next, words, notNeeded };
    }

    // The step k on from the one shown, within the pair's steps; the layer and the words follow
    // at once, paused or not.
    function go(k) {
        if (!pair) return;
        const to = Math.min(Math.max(at + k, 0), pair.count - 1);
        if (to === at) return;
        at = to;
        L.redraw();
        showWords();
    }

    // Marks the listing's lines [{ file, line }], the first as the step's own: the others are
    // the lines that call it. The listing is searched only when the lines change.
    function mark(lines) {
        const names = lines.map(({ file, line }) => `${file}:${line}`).join(" ");
        if (names === markedNames) return;
        markedNames = names;
        for (const line of marked) {
            line.removeAttribute("aria-current");
            line.classList.remove("step-line", "step-caller");
        }
        marked = lines.map(({ file, line }) =>
            document.querySelector(`pre[data-file="${file}"] .line[data-line="${line}"]`),
        );
        marked.forEach((line, k) => {
            if (!line) return;
            line.classList.add(k === 0 ? "step-line" : "step-caller");
            if (k === 0) line.setAttribute("aria-current", "step");
        });
        marked = marked.filter(Boolean);
    }

    // The words of the step shown, and the buttons' state, at most every WordsMs unless asked.
    function wordsLater() {
        if (wordsTimer) return;
        const wait = wordsShown + WordsMs - performance.now();
        if (wait <= 0) showWords();
        else wordsTimer = setTimeout(showWords, wait);
    }

    function setText(node, text) {
        if (node.textContent !== text) node.textContent = text;
    }

    function showWords() {
        clearTimeout(wordsTimer);
        wordsTimer = 0;
        wordsShown = performance.now();
        const step = pair ? pair.step(at) : null;
        setText(panel.pairLine, pair ? pair.title : "");
        setText(
            panel.words,
            pair ? `Step ${at + 1} of ${pair.count}: ${step.words()}` : stepper.none,
        );
        setText(panel.notNeeded, pair ? pair.notNeeded() : "");
        panel.previous.setAttribute("aria-disabled", String(!pair || at === 0));
        panel.next.setAttribute("aria-disabled", String(!pair || at === pair.count - 1));
    }

    // The focused pair of a new record: a new pair starts at its first step, the same pair
    // keeps the step shown (as far as it still has steps). The words follow within WordsMs,
    // never inside the frame: a pointer sweeping the picture changes the pair often.
    function follow(next) {
        pair = next;
        const key = pair ? pair.key : null;
        if (key !== pairKey) at = 0;
        pairKey = key;
        if (pair) at = Math.min(at, pair.count - 1);
        const step = pair ? pair.step(at) : null;
        mark(step ? step.lines : []);
        wordsLater();
        return step;
    }

    // With the picture focused, "[" and "]" step back and on: the page's own keys; the program
    // reads only Escape.
    canvas.addEventListener("keydown", (event) => {
        if (!panel || panel.section.hidden || event.ctrlKey || event.metaKey || event.altKey)
            return;
        if (event.key === "[" || event.key === "]") {
            event.preventDefault();
            go(event.key === "[" ? -1 : +1);
        }
    });

    return {
        // Called once by steps/<program>.js: stepper.focus(record) answers the pair in focus,
        // or null, as { key, title, count, step(k), notNeeded() }, where step(k) is { lines,
        // words(), draw(ctx, view) }; stepper.none says why there is no pair, and
        // stepper.glossary is [term, meaning] for each of the test's own words.
        steps(part) {
            stepper = part;
            panel = makePanel(part.glossary);
        },
        // The layer's part of the program, drawing the focused pair's step after its own
        // picture when the page steps; as it is when not.
        walking(part) {
            if (!stepper) return part;
            return {
                ...part,
                draw(ctx, record, view) {
                    // The pair first, so that the layer's labels keep off it and its inset.
                    const focused = stepper.focus(record);
                    const step = follow(focused);
                    const frame = step && focused.frame;
                    if (frame) {
                        view.labels.avoid(...frame.box);
                        ClashInset.reserve(view, frame, view.labels);
                    } else {
                        ClashInset.hide(view);
                    }
                    part.draw(ctx, record, view);
                    if (!step) return;
                    step.draw(ctx, view);
                    if (frame) ClashInset.draw(ctx, view, frame, step);
                },
            };
        },
        // Shared drawing for the steps: a line on a dark rim, so that it keeps its contrast
        // against any colour and the white floor.
        rimmed(ctx, v, x1, y1, x2, y2, colour, width = 2, dash = null) {
            L.line(ctx, v, x1, y1, x2, y2, "#000", width + 2, dash);
            L.line(ctx, v, x1, y1, x2, y2, colour, width, dash);
        },
        // A dot on a dark rim.
        dot(ctx, v, x, y, colour, radius = 3.5) {
            ctx.setLineDash([]);
            ctx.beginPath();
            ctx.arc(x, y, radius * v.px, 0, 2 * Math.PI);
            ctx.fillStyle = colour;
            ctx.fill();
            ctx.lineWidth = 1.5 * v.px;
            ctx.strokeStyle = "#000";
            ctx.stroke();
        },
        // The near shape in focus of a record that lists the cursor shape's neighbours nearest
        // first (Near, NearCount): the one under(shape) finds under the pointer, or else the
        // nearest; null in an empty scene or with none near.
        partner(record, under) {
            if (record.CursorIndex < 0 || record.NearCount === 0) return null;
            return record.Near.find(under) ?? record.Near[0];
        },
        // The pair's line over the steps.
        title(cursor, other, collide) {
            return `In focus: the cursor ${cursor} and ${other}, ${collide ? "overlapping" : "apart"}.`;
        },
        // A difference as the words give it: never "0" for one that is not nothing, a small one
        // to two figures ("0.0000024").
        amount(difference) {
            const size = Math.abs(difference);
            if (size === 0 || size >= 0.001) return L.figure(size);
            return size.toFixed(Math.min(100, 1 - Math.floor(Math.log10(size)))).replace(/0+$/, "");
        },
    };
})();
