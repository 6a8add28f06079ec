// The "Compare with the exact answer" switch: with it on, after every frame the program's C++
// compares every pair of the frame with the exact answer (the CompareLastFrame export,
// demos/<program>/<Program>CompareLayer.cpp), and this script marks on a canvas of its own over the
// program's each pair where the test and the exact answer differ, and says why in words. On
// Crateclash's page it also draws the constructed pairs of "How exact is this test".
"use strict";

(function () {
    const L = window.ClashLayer;
    const ReadoutMs = 250; // the words change at most four times a second
    const Colour = "#ff6bd6"; // the pairs where the test and the exact answer differ

    const canvas = document.getElementById("canvas");
    const toggle = document.getElementById("compare-exact");
    const readout = document.getElementById("compare-readout");
    const overlay = document.createElement("canvas");
    overlay.id = "compare-layer";
    overlay.hidden = true;
    overlay.setAttribute("aria-hidden", "true");
    document.getElementById("stage").append(overlay);
    const context = overlay.getContext("2d");

    let on = false;
    let ended = false;
    let framesRun = 0;
    let record = null;
    let reader = null; // made from the program's description of its record, at the first reading
    let causes = [];
    let wordsShown = 0;
    let wordsTimer = 0;
    const view = { scale: 1, px: 1, narrow: false };

    // A C string in the program's memory.
    function cString(address) {
        const bytes = Module.HEAPU8;
        let end = address;
        while (bytes[end] !== 0) end++;
        return new TextDecoder().decode(bytes.subarray(address, end));
    }

    // The reader of a record that the program describes (demos/Records.h) in the JSON at
    // address, made by the layer's records reader (site/records.js).
    const readerAt = (address) => ClashRecords.readerOf(JSON.parse(cString(address)));

    // The record's reader (demos/CompareLayer.h) and the causes' names, made once from the
    // program's own description of them.
    function prepare() {
        if (reader) return;
        causes = Array.from({ length: Module._CauseCount() }, (_, k) =>
            cString(Module._CauseName(k)),
        );
        reader = readerAt(Module._ComparisonRecords());
    }

    function take() {
        prepare();
        record = reader(new DataView(Module.HEAPU8.buffer), Module._CompareLastFrame());
        draw();
        sayLater();
    }

    function fit() {
        const box = canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const width = Math.max(1, Math.round(box.width * ratio));
        const height = Math.max(1, Math.round(box.height * ratio));
        if (overlay.width !== width || overlay.height !== height) {
            overlay.width = width;
            overlay.height = height;
            blank = true;
        }
        view.scale = width / L.Width;
        view.px = ratio / view.scale;
        view.narrow = box.width < 480;
        draw();
    }

    const answer = (collide) => (collide ? "overlapping" : "apart");

    // Each differing pair: a ring round each shape's middle, a dashed line between them and its
    // number in the words; over the picture, how many pairs differ and why.
    let blank = true; // nothing drawn since the overlay was last cleared
    function draw() {
        const marked = on && record && (record.Marked > 0 || record.Disagreeing > 0);
        // Most frames have nothing to mark: clearing a clear canvas would still send the
        // compositor a whole new picture.
        if (!marked && blank) return;
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.clearRect(0, 0, overlay.width, overlay.height);
        blank = !marked;
        if (!marked) return;
        context.setTransform(view.scale, 0, 0, view.scale, 0, 0);
        const v = view;
        record.Marks.forEach((mark, k) => {
            const [a, b] = mark.At;
            if (!a.InFront || !b.InFront) return;
            context.strokeStyle = Colour;
            context.lineWidth = 2.5 * v.px;
            context.setLineDash([]);
            for (const p of [a, b]) {
                context.beginPath();
                context.arc(p.X, p.Y, 12 * v.px, 0, 2 * Math.PI);
                context.stroke();
            }
            L.line(context, v, a.X, a.Y, b.X, b.Y, Colour, 2, [5, 4]);
            L.tag(context, v, String(k + 1), (a.X + b.X) / 2, (a.Y + b.Y) / 2, Colour, {
                size: 12,
            });
        });
        if (record.Disagreeing > 0) {
            const why = L.list(causesOf(record));
            const pairs =
                record.Disagreeing === 1 ? "1 pair differs" : `${record.Disagreeing} pairs differ`;
            const text = v.narrow ? pairs : `${pairs}: ${why}`;
            L.label(context, v, text, 6 * v.px, 14 * v.px, Colour, { align: "left" });
        }
    }

    // The names of the causes of the frame's disagreements.
    function causesOf(r) {
        return r.ByCause.flatMap((n, k) => (n > 0 ? [causes[k]] : []));
    }

    // A small length in plain decimals, to two figures: 0.000000025, not 2.5e-8.
    function small(x) {
        return Math.abs(x).toLocaleString("en", {
            maximumSignificantDigits: 2,
            maximumFractionDigits: 20,
        });
    }

    function words() {
        if (!on || !record) return "";
        const pairs = record.Pairs.toLocaleString("en");
        if (record.Disagreeing === 0) {
            return `The test and the exact answer agree on all ${pairs} pairs of this frame.`;
        }
        const each = record.Marks.map(
            (m, k) =>
                `${k + 1}, shapes ${m.First} and ${m.Second}: the test says ${answer(m.TestCollide)}, ` +
                `the exact answer ${answer(m.ExactCollide)} (${m.ExactCollide ? "overlapping by" : "apart by"} ` +
                `${small(m.Margin)}), because of ${causes[m.Cause]}`,
        );
        const more =
            record.Disagreeing > record.Marked
                ? `; ${record.Disagreeing - record.Marked} more`
                : "";
        return `The test and the exact answer differ on ${record.Disagreeing} of the ${pairs} pairs of this frame, marked by number: ${each.join("; ")}${more}.`;
    }

    function sayLater() {
        if (wordsTimer) return;
        const wait = wordsShown + ReadoutMs - performance.now();
        if (wait <= 0) {
            showWords();
        } else {
            wordsTimer = setTimeout(guarded(showWords), wait);
        }
    }

    function showWords() {
        wordsTimer = 0;
        wordsShown = performance.now();
        const text = words();
        if (readout.textContent !== text) readout.textContent = text;
    }

    // Errors stay here: the program's frame goes on whatever happens.
    function guarded(work) {
        return () => {
            try {
                work();
            } catch (error) {
                console.error(`Compare with the exact answer: ${error.message}`);
                stop();
            }
        };
    }

    function stop() {
        setOn(false);
        toggle.checked = false;
        toggle.disabled = true;
    }

    function setOn(value) {
        on = value && !ended;
        overlay.hidden = !on;
        record = null;
        if (on) {
            fit();
            // A paused program is compared on the frame it stopped on at once.
            if (framesRun > 0) take();
        } else {
            // Hidden, it keeps no picture, as the layer keeps none (site/layer.js).
            overlay.width = 1;
            overlay.height = 1;
            blank = true;
            sayLater();
        }
    }

    // Crateclash's constructed pairs, read once from the program while it runs (no export may
    // be called after its end), then drawn on request.
    const figure = document.getElementById("edge-case");
    let figures = null;

    function readFigures() {
        const read = readerAt(Module._CaseFigureRecords());
        figures = [];
        for (let k = 0; k < Module._CaseCount(); k++) {
            const f = read(new DataView(Module.HEAPU8.buffer), Module._FigureOfCase(k));
            const Corners = f.Boxes.map((box) => box.Corners.map(({ x, y }) => [x, y]));
            figures.push({ name: cString(Module._CaseName(k)), ...f, Corners });
        }
        const choices = document.querySelector(".edge-case-choices");
        figures.forEach((f, k) => {
            const button = document.createElement("button");
            button.type = "button";
            button.textContent = f.name;
            button.addEventListener("click", () => showFigure(k));
            choices.append(button);
        });
        showFigure(0);
    }

    function showFigure(k) {
        const f = figures[k];
        for (const [n, button] of document
            .querySelectorAll(".edge-case-choices button")
            .entries()) {
            button.setAttribute("aria-pressed", String(n === k));
        }
        const ctx = figure.getContext("2d");
        const w = figure.width;
        const h = figure.height;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.fillStyle = "#000";
        ctx.fillRect(0, 0, w, h);
        // Every corner in the picture, the plane's line in the middle.
        const all = f.Corners.flat();
        const reach = Math.max(
            ...all.map(([x, y]) => Math.max(Math.abs(x - f.PlaneAcross), Math.abs(y))),
        );
        const ups = all.map(([, y]) => y);
        const middle = (Math.max(...ups) + Math.min(...ups)) / 2;
        const scale = (0.42 * Math.min(w, h)) / reach;
        const at = ([x, y]) => [w / 2 + (x - f.PlaneAcross) * scale, h / 2 - (y - middle) * scale];
        const colours = ["#5ad1ff", "#ffd23f"];
        f.Corners.forEach((box, b) => {
            ctx.strokeStyle = colours[b];
            ctx.lineWidth = 2;
            ctx.beginPath();
            for (let c = 0; c < 8; c++) {
                for (const bit of [1, 2, 4]) {
                    if (c & bit) continue;
                    ctx.moveTo(...at(box[c]));
                    ctx.lineTo(...at(box[c | bit]));
                }
            }
            ctx.stroke();
        });
        ctx.strokeStyle = f.ExactCollide ? "#888" : Colour;
        ctx.lineWidth = 2;
        ctx.setLineDash([6, 4]);
        ctx.beginPath();
        ctx.moveTo(w / 2, 0);
        ctx.lineTo(w / 2, h);
        ctx.stroke();
        ctx.setLineDash([]);
        ctx.font = "600 13px system-ui, sans-serif";
        ctx.fillStyle = colours[0];
        ctx.textAlign = "left";
        ctx.fillText("first box", 8, 18);
        ctx.fillStyle = colours[1];
        ctx.textAlign = "right";
        ctx.fillText("second box", w - 8, 18);

        const centre = f.Centre.map((c) => L.figure(c)).join(", ");
        const plane =
            f.Along === "EdgeCross"
                ? "a plane along an edge of each box, which the test never tries"
                : "a plane square to a face";
        const gap = f.ExactCollide
            ? `The exact answer is overlapping: square to the dashed line they overlap least, by ${small(-f.Margin)}.`
            : f.Margin > 0
              ? `The exact answer is apart: ${plane} (the dashed line, seen edge-on) parts them by ${small(f.Margin)}.`
              : `The exact answer is apart: they only touch, on ${plane} (the dashed line, seen edge-on), and touching is apart.`;
        const differ =
            f.TestCollide !== f.ExactCollide
                ? ` They differ because of ${causes[f.Cause]}.`
                : " They agree.";
        document.getElementById("edge-case-words").textContent =
            `${f.name}: the second box's centre at (${centre}). The test says ${answer(f.TestCollide)}. ${gap}${differ}`;
        figure.setAttribute(
            "aria-label",
            `Two boxes seen edge-on to the plane that decides the exact answer: ${f.name}`,
        );
    }

    // The exact answer beside a step view's pair: its reader, made once from the program's
    // description (demos/ExactnessRecords.h).
    let answerReader = null;
    function answerOf(first, second) {
        if (ended || !Module._ComparePairOf) return null;
        answerReader = answerReader ?? readerAt(Module._AnswerRecords());
        const address = Module._ComparePairOf(first, second);
        return address ? answerReader(new DataView(Module.HEAPU8.buffer), address) : null;
    }

    // The exact answer for a pair in words: its verdict, the direction that decides it and, where
    // the test says otherwise, why; names are the two shapes' names, sides what their sides are
    // called ("edges", "faces").
    function answerWords(a, names) {
        prepare();
        const direction = {
            Centres: "along the line through the centres",
            Axis:
                a.Index === 0 ? "along x, across the picture" : "along y, up and down the picture",
            FirstSide: `square to an edge of ${names[0]}`,
            SecondSide: `square to an edge of ${names[1]}`,
            EdgeCross: "square to an edge of each",
            Hull: "square to a side of the hull of the two shapes",
        }[a.Along];
        const verdict = a.ExactCollide
            ? `overlapping, by ${small(-a.Margin)} ${direction}, where they overlap least`
            : a.Margin > 0
              ? `apart, with a gap of ${small(a.Margin)} between them ${direction}`
              : `apart: they only touch, ${direction}, and touching is apart`;
        const agree =
            a.TestCollide === a.ExactCollide
                ? "The test agrees."
                : `The test says ${answer(a.TestCollide)}, because of ${causes[a.Cause]}.`;
        return `The exact answer: ${verdict}. ${agree}`;
    }

    // For the step views (steps/<program>.js): the exact answer's words for items first and
    // second of the frame shown, or for an answer the program's record carries.
    window.ClashCompare = {
        pairWords: (first, second, names) => {
            const a = answerOf(first, second);
            return a ? answerWords(a, names) : "";
        },
        answerWords,
        causeName: (cause) => {
            prepare();
            return causes[cause];
        },
    };

    const before = Module.afterFrame; // the layer's (layer.js), set when its program registered
    Module.afterFrame = () => {
        if (before) before();
        guarded(() => {
            framesRun++;
            if (framesRun === 1) prepare();
            if (framesRun === 1 && figure) readFigures();
            if (on) take();
        })();
    };
    for (const hook of ["onExit", "onAbort"]) {
        const earlier = Module[hook];
        Module[hook] = (...args) => {
            ended = true;
            stop();
            if (earlier) earlier(...args);
        };
    }
    // Kept in the page's link while it is on.
    ClashLink.section({
        name: "compare",
        what: '"compare"',
        type: ClashLinkFormat.switchType,
        apply: () => {
            toggle.checked = true;
            toggle.dispatchEvent(new Event("change"));
        },
        value: () => toggle.checked && !toggle.disabled,
    });
    toggle.addEventListener(
        "change",
        guarded(() => setOn(toggle.checked)),
    );
    new ResizeObserver(guarded(fit)).observe(canvas);
    setOn(toggle.checked);
})();
