// Stepping through the test: one pair in focus, walked one predicate at a time in the order the
// C++ test evaluates them, everything else dimmed on the layer. The steps are those the
// program's own test told its listener (the Steps of each explanation record, with the source
// line of each), so the page never guesses the order. A program's steps script
// (steps/<program>.js) says which pair is in focus, which shape a press lands on, and what each
// of its steps draws and says; this script keeps the step the learner is on and the partner a tap
// or "Next pair" chose, runs the "Previous step" and "Next step" buttons and the "[" and "]"
// keys, writes "Step k of m" and the step's words, the legend of the colours drawn under the
// picture, and marks the listing's line that the step runs with aria-current="step".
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
    let withheld = null; // the words shown instead of the steps' while a question hides them
    let record = null; // the last record drawn
    let chosen = null; // the partner a tap or Next pair chose, as the program's part names it
    let view = null; // the layer's view of the last drawing
    let linkedStep = null; // the step a link asked for, shown once a pair is in focus

    function element(tag, attributes = {}, text = "") {
        const made = document.createElement(tag);
        for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
        made.textContent = text;
        return made;
    }

    // The panel under the readout: the pair, the two buttons and their keys, "Step k of m" with
    // the step's words, what the test did not need, and the glossary of the program's own words.
    function makePanel(part) {
        const glossary = part.glossary;
        const section = element("section", {
            id: "steps",
            "data-layer-only": "",
            "aria-labelledby": "steps-heading",
        });
        section.hidden = true;
        section.append(element("h2", { id: "steps-heading" }, "Step by step"));
        const pairLine = element("p", { id: "step-pair" });
        const buttons = element("div", { class: "step-buttons" });
        const nextPair = element("button", { type: "button", id: "next-pair" }, "Next pair");
        const previous = element(
            "button",
            { type: "button", id: "previous-step" },
            "Previous step",
        );
        const next = element("button", { type: "button", id: "next-step" }, "Next step");
        buttons.append(previous, next);
        if (part.pairs) buttons.append(nextPair);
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
        // With "Compare with the exact answer" on, the exact answer for the pair.
        const exact = element("p", { id: "step-exact" });
        exact.hidden = true;
        section.append(pairLine, buttons, keys, words, notNeeded, exact);
        if (glossary.length > 0) {
            const list = element("dl", { class: "glossary" });
            for (const [term, meaning] of glossary) {
                list.append(element("dt", {}, term), element("dd", {}, meaning));
            }
            section.append(element("h3", {}, "The words"), list);
        }
        document.getElementById("readout").after(section);
        // The legend of the layer's colours, one line directly under the picture.
        const legend = element("p", { id: "legend", "data-layer-only": "" });
        legend.hidden = true;
        document.getElementById("stage").after(legend);
        previous.addEventListener("click", () => go(-1));
        next.addEventListener("click", () => go(+1));
        nextPair.addEventListener("click", () => choose(nextKey()));
        // Hidden with the layer (or at the end), the page marks no line of the listing.
        new MutationObserver(() => {
            if (section.hidden) mark([]);
        }).observe(section, { attributes: true, attributeFilter: ["hidden"] });
        document.getElementById("compare-exact")?.addEventListener("change", () => {
            L.redraw();
            showWords();
        });
        return { section, pairLine, previous, next, nextPair, words, notNeeded, exact, legend };
    }

    // The step k on from the one shown, within the pair's steps; the layer and the words follow
    // at once, paused or not.
    function go(k) {
        if (!pair || withheld !== null) return;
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
        if (withheld !== null) {
            setText(panel.pairLine, withheld);
            setText(panel.words, "");
            setText(panel.notNeeded, "");
            panel.previous.setAttribute("aria-disabled", "true");
            panel.next.setAttribute("aria-disabled", "true");
            return;
        }
        const step = pair ? pair.step(at) : null;
        setText(panel.pairLine, pair ? pair.title : "");
        setText(
            panel.words,
            pair ? `Step ${at + 1} of ${pair.count}: ${step.words()}` : stepper.none,
        );
        setText(panel.notNeeded, pair ? pair.notNeeded() : "");
        const comparing = document.getElementById("compare-exact")?.checked;
        const exact = comparing && pair && pair.exact ? pair.exact() : "";
        setText(panel.exact, exact);
        panel.exact.hidden = exact === "";
        panel.previous.setAttribute("aria-disabled", String(!pair || at === 0));
        panel.next.setAttribute("aria-disabled", String(!pair || at === pair.count - 1));
        panel.nextPair.setAttribute("aria-disabled", String(pairKeys().length < 2));
        showLegend(pair && view && pair.legend ? pair.legend(view, at) : []);
    }

    // The legend: [colour, meaning] for each colour the layer draws now, each after a swatch.
    let legendShown = "";
    function showLegend(entries) {
        const text = JSON.stringify(entries);
        if (text === legendShown) return;
        legendShown = text;
        panel.legend.replaceChildren();
        if (entries.length === 0) return;
        panel.legend.append("On the picture: ");
        entries.forEach(([colour, meaning], k) => {
            const swatch = element("span", {
                class: "swatch",
                "aria-hidden": "true",
            });
            swatch.style.background = colour;
            // The swatch stays with its colour's name; the meaning after it may wrap.
            const [name, ...rest] = meaning.split(" ");
            const key = element("span", { class: "legend-key" });
            key.append(swatch, name);
            panel.legend.append(key, ` ${rest.join(" ")}${k + 1 < entries.length ? "; " : "."}`);
        });
    }

    // The keys of the pairs Next pair goes through, in the picture's order.
    function pairKeys() {
        return record && stepper.pairs ? stepper.pairs(record, view) : [];
    }

    // The pair after the one in focus, round to the first.
    function nextKey() {
        const keys = pairKeys();
        if (keys.length === 0) return null;
        const k = keys.findIndex((key) => pair && key === pair.key);
        return keys[(k + 1) % keys.length];
    }

    // A partner chosen (or, with null, none: the program's own choice again), shown at once,
    // paused or not.
    function choose(key) {
        if (key === null && chosen === null) return;
        chosen = key;
        L.redraw();
        showWords();
    }

    // The focused pair of a new record: a new pair starts at its first step, the same pair
    // keeps the step shown (as far as it still has steps). The words follow within WordsMs,
    // never inside the frame: a pointer sweeping the picture changes the pair often.
    function follow(next) {
        pair = next;
        const key = pair ? pair.key : null;
        if (key !== pairKey) at = 0;
        pairKey = key;
        if (pair && linkedStep !== null) {
            at = linkedStep;
            linkedStep = null;
        }
        if (pair) at = Math.min(at, pair.count - 1);
        const step = pair && withheld === null ? pair.step(at) : null;
        mark(step ? step.lines : []);
        wordsLater();
        return step;
    }

    // A press on the picture, before the program sees it: on a shape the layer numbers, other
    // than the cursor shape, it chooses that shape as the partner and the program never sees
    // it, unless it turns into a drag, which then goes to the program from where it began. Any
    // other press reaches the program as ever (a click on the cursor shape holds or lets it go,
    // elsewhere it moves it there) and gives the partner back to the program's own choice.
    const DragPx = 10; // CSS pixels a press may move and still be a tap
    let tap = null; // the press held back: { id, x, y, device }
    const Devices = { mouse: 0, pen: 1, touch: 2 }; // as the program's pointer listener names them
    window.addEventListener(
        "pointerdown",
        (event) => {
            if (!stepper || !stepper.pick || !L.isOn() || !record || event.target !== canvas)
                return;
            // In Edit a press drags the shape under it: it chooses no partner.
            if (document.body.classList.contains("editing")) return;
            if (!event.isPrimary || event.button > 0) return;
            const box = canvas.getBoundingClientRect();
            const x = ((event.clientX - box.left) * L.Width) / box.width;
            const y = ((event.clientY - box.top) * L.Height) / box.height;
            const key = stepper.pick(record, x, y, view);
            if (key === null) {
                choose(null);
                return;
            }
            event.stopPropagation();
            canvas.focus({ preventScroll: true }); // as a press on the picture does
            tap = {
                id: event.pointerId,
                x: event.clientX,
                y: event.clientY,
                device: Devices[event.pointerType] ?? 0,
            };
            choose(key);
        },
        true,
    );
    for (const type of ["pointermove", "pointerup", "pointercancel"]) {
        window.addEventListener(
            type,
            (event) => {
                if (!tap || event.pointerId !== tap.id) return;
                const far = Math.hypot(event.clientX - tap.x, event.clientY - tap.y) > DragPx;
                if (type === "pointermove" && far && event.buttons !== 0) {
                    // A drag after all: the program takes the press from where it began.
                    if (Module._OnPointerEvent(0, tap.id, tap.device, tap.x, tap.y, 1, 1)) {
                        canvas.setPointerCapture(tap.id);
                    }
                    tap = null;
                    return;
                }
                event.stopPropagation();
                if (type !== "pointermove") tap = null;
            },
            true,
        );
    }

    // The partner chosen and the step shown, kept in the page's link, so that whoever opens it
    // sees the same pair at the same step. A planar page's partner is the shape's number; a
    // page whose partners are named otherwise says how (stepper.partnerLink), and one whose
    // program chooses the partner keeps it in a section of its own.
    const MostStep = 64; // more than any test here evaluates for a pair
    const PlanarPartner = {
        name: "partner",
        type: ClashLinkFormat.integer(0, 98), // a planar scene holds at most 99 shapes
        write: (index) => index,
        read: (index) => index,
    };
    function keepInLink(part) {
        if (part.pick) {
            const partner = part.partnerLink ?? PlanarPartner;
            ClashLink.section({
                name: partner.name,
                what: "partner",
                type: partner.type,
                apply: (value) => (chosen = partner.read(value)),
                value: () => (chosen === null ? undefined : partner.write(chosen)),
            });
        }
        ClashLink.section({
            name: "step",
            what: "step",
            type: ClashLinkFormat.integer(2, MostStep),
            apply: (k) => (linkedStep = k - 1),
            value: () => (L.isOn() && pair && withheld === null && at > 0 ? at + 1 : undefined),
        });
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

    // Everything but the pair in focus dimmed, on the layer only: a dark veil with the pair's
    // shapes cut out of it.
    function veil(ctx, focused) {
        ctx.save();
        ctx.fillStyle = Dim;
        ctx.fillRect(0, 0, L.Width, L.Height);
        ctx.globalCompositeOperation = "destination-out";
        ctx.fillStyle = "#000";
        ctx.beginPath();
        focused.cutout(ctx);
        ctx.fill();
        ctx.restore();
    }
    const Dim = "rgba(0, 0, 0, 0.6)";

    return {
        // Called once by steps/<program>.js: stepper.focus(record, chosen, view) answers the
        // pair in focus, or null, as { key, title, count, step(k), notNeeded(), exact(),
        // cutout(ctx), legend(view, k) }, where step(k) is { lines, words(), draw(ctx, view) },
        // exact(), where there is one, the exact answer's words for the pair, cutout, where
        // there is one, adds the pair's shapes to the context's path, and legend answers
        // [colour, meaning] for each colour drawn at step k; chosen is the key that
        // stepper.pick(record, x, y, view), where there is one, answered for a press at (x, y),
        // or that Next pair took from stepper.pairs(record, view), the keys of the pairs it can
        // show, or null. A pair's frame, where there is one, is what the inset magnifies:
        // { box, small, across, keep, outline(ctx, view) }, the pair's box with the gap between
        // its shapes, the smaller shape's box and size across, the box the inset's labels keep off
        // (the pair's box if none) and the shapes' outlines. stepper.none says why there is no
        // pair, stepper.inset false that the page magnifies its pair itself, and
        // stepper.glossary is [term, meaning] for each of the test's own words.
        steps(part) {
            stepper = part;
            panel = makePanel(part);
            keepInLink(part);
        },
        // The layer's part of the program, drawing the focused pair's step after its own
        // picture when the page steps; as it is when not.
        walking(part) {
            if (!stepper) return part;
            return {
                ...part,
                draw(ctx, shown, v) {
                    record = shown;
                    view = v;
                    // The pair first, so that the layer's labels keep off it and its inset.
                    const focused = stepper.focus(shown, chosen, v);
                    v.focus = focused ? focused.key : null;
                    const step = follow(focused);
                    const frame = step && focused.frame;
                    if (frame) {
                        v.labels.avoid(...frame.box);
                        ClashInset.reserve(v, frame, v.labels);
                    } else if (stepper.inset !== false) {
                        ClashInset.hide(v);
                    }
                    if (focused && focused.cutout) veil(ctx, focused);
                    part.draw(ctx, shown, v);
                    if (!step) return;
                    step.draw(ctx, v);
                    if (frame) ClashInset.draw(ctx, v, frame, step);
                },
            };
        },
        // The pair in focus in a record, with the partner chosen now, or null; nothing is shown.
        focusOf: (shown) => (stepper ? stepper.focus(shown, chosen, view) : null),
        // While text is not null the panel shows it alone: no step, words or marked line.
        withhold(text) {
            withheld = text;
            if (text !== null) mark([]);
            if (panel) showWords();
        },
        // Shows step k (from 0) of the pair in focus.
        show(k) {
            if (!pair) return;
            at = Math.min(Math.max(k, 0), pair.count - 1);
            L.redraw();
            showWords();
        },
        // Shared drawing for the steps: a line on a dark rim, so that it keeps its contrast
        // against any colour and the white floor.
        rimmed(ctx, v, x1, y1, x2, y2, colour, width = 2, dash = L.NoDash) {
            L.line(ctx, v, x1, y1, x2, y2, "#000", width + 2, dash);
            L.line(ctx, v, x1, y1, x2, y2, colour, width, dash);
        },
        // A dot on a dark rim.
        dot(ctx, v, x, y, colour, radius = 3.5) {
            ctx.setLineDash(L.NoDash);
            ctx.beginPath();
            ctx.arc(x, y, radius * v.px, 0, 2 * Math.PI);
            ctx.fillStyle = colour;
            ctx.fill();
            ctx.lineWidth = 1.5 * v.px;
            ctx.strokeStyle = "#000";
            ctx.stroke();
        },
        // The near shape in focus of a record that lists the cursor shape's neighbours nearest
        // first (Near, NearCount): the one chosen names (its index, from a tap or Next pair)
        // while it stays near, else the one under(shape) finds under the pointer, else the
        // nearest; as { near, how }, how being "chosen", "under" or "nearest", or null in an
        // empty scene or with none near.
        partner(record, under, chosen = null) {
            if (record.CursorIndex < 0 || record.NearCount === 0) return null;
            const mine = record.Near.find((n) => n.Index === chosen);
            if (mine) return { near: mine, how: "chosen" };
            const below = record.Near.find(under);
            if (below) return { near: below, how: "under" };
            return { near: record.Near[0], how: "nearest" };
        },
        // The number of the near shape a press lands on, of those drawn with their number (the
        // one drawn last, on top, where several lie under it), covers(shape) saying whether a
        // shape lies under the press; null on the cursor shape or on none.
        pickShown(record, view, most, narrowMost, covers) {
            if (record.CursorIndex < 0 || covers(record.Cursor)) return null;
            let hit = null;
            for (const n of this.shown(record, view, most, narrowMost)) {
                if (covers(n.Shape) && (!hit || n.Index > hit.Index)) hit = n;
            }
            return hit ? hit.Index : null;
        },
        // The near shapes the layer draws with their numbers: the first most of them (fewer on
        // a narrow picture), and the partner in focus wherever it comes.
        shown(record, view, most, narrowMost) {
            if (record.CursorIndex < 0) return [];
            const first = record.Near.slice(0, view.narrow ? narrowMost : most);
            const partner = record.Near.find((n) => n.Index === view.focus);
            return partner && !first.includes(partner) ? [...first, partner] : first;
        },
        // The pair's line over the steps, saying how the partner came into focus.
        title(cursor, other, collide, how) {
            const why = {
                chosen: `you chose ${other}`,
                under: `${other} lies under the pointer`,
                nearest: `${other} is the nearest`,
            }[how];
            return `In focus: the cursor ${cursor} and ${other}, ${collide ? "overlapping" : "apart"} (${why}; tap another numbered shape, or press Next pair, to choose another).`;
        },
        // The pair in a few words, as the program's steps say it (stepper.brief).
        brief: (near) => stepper.brief(near),
        // The readout of a planar frame: what the cursor shape overlaps, naming only the shapes
        // drawn with their number (shown), the pair in focus as pairWords(near) says it, and the
        // other near ones in one short line.
        summary(r, v, shown, cursor, noun, pairWords) {
            if (r.CursorIndex < 0) return "";
            const overlapping = shown.filter((n) => n.Test.Collide).map((n) => n.Index);
            const more = r.Overlapping - overlapping.length;
            if (more > 0) overlapping.push(`${more} more, not drawn`);
            const first =
                overlapping.length > 0
                    ? `The cursor ${cursor} overlaps ${L.list(overlapping)}.`
                    : `The cursor ${cursor} overlaps no ${noun}${r.NearCount === 0 ? ", and none is near it" : ""}.`;
            const partner = shown.find((n) => n.Index === v.focus);
            if (!partner) return first;
            const rest = shown.filter((n) => n !== partner).map((n) => n.Index);
            const unnumbered = r.NearCount - shown.length;
            if (unnumbered > 0) rest.push(`${unnumbered} more, not drawn`);
            const also = rest.length > 0 ? ` Near too, dimmed: ${L.list(rest)}.` : "";
            return `${first} In focus: ${noun} ${partner.Index}, ${pairWords(partner)}.${also}`;
        },
        Dim,
        // The colour the layer draws the other near shapes in: grey, dimmed.
        DimLine: "#a0a0a0",
        // The programs' own highlight, HitColour (0.75, 0.25, 0.25).
        Highlight: "rgb(191, 64, 64)",
        // A difference as the words give it: never "0" for one that is not nothing, a small one
        // to two figures ("0.0000024").
        amount(difference) {
            const size = Math.abs(difference);
            if (size === 0 || size >= 0.001) return L.figure(size);
            return size.toFixed(Math.min(100, 1 - Math.floor(Math.log10(size)))).replace(/0+$/, "");
        },
    };
})();
