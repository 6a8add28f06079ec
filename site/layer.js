// The "Show the test" switch and the layer over the program's canvas. With the switch on, the
// program's own C++ explains what its collision test found in every frame it runs, just after
// the frame, into a plain record in its memory (demos/<program>/<Program>Layer.cpp); this script
// reads the finished record with a reader built from the description the program gives of it
// (records.js), and the program's part (layers/<program>.js) draws it on the layer, a canvas of
// its own over the program's, and says it in words in the readout. The program's canvas is never
// drawn on. While the frames are paused nothing is explained, so the layer and the readout stay
// on the paused frame.
"use strict";

window.ClashLayer = (function () {
    const Width = 640; // the program's window, in its pixels
    const Height = 480;
    const ReadoutMs = 250; // the readout changes at most four times a second

    const canvas = document.getElementById("canvas");
    const layer = document.getElementById("layer");
    const toggle = document.getElementById("show-test");
    const readout = document.getElementById("readout");
    const context = layer.getContext("2d");

    let program = null; // what layers/<program>.js registered
    let cover = null; // drawn and said instead of the program's part while it hides the answer
    let on = false;
    let ready = false; // the program's runtime is up: its exports can be called
    let ended = false; // and after its end, never again
    let framesRun = 0;
    let record = null; // the last record read, drawn again when the layer changes size
    let wordsShown = 0;
    let wordsTimer = 0;
    let reader = null; // made from the program's description of its record, at the first reading
    let address = 0; // where the record lies

    // The record as the program's C++ left it.
    function take() {
        const memory = Module.HEAPU8;
        if (!reader) {
            const start = Module._LayerRecords();
            const json = new TextDecoder().decode(memory.subarray(start, memory.indexOf(0, start)));
            reader = ClashRecords.readerOf(JSON.parse(json));
            address = Module._LayerRecord();
        }
        record = reader(new DataView(memory.buffer), address);
        if (program.seen) program.seen(record);
        draw();
        sayLater();
    }

    // What the layer's drawing needs to know of its size: the canvas's box on the screen, so
    // that lines and letters keep their size in CSS pixels however large the picture is shown.
    const view = {
        scale: 1, // layer pixels per program pixel
        px: 1, // program pixels per CSS pixel
        narrow: false, // shown much smaller than 640 by 480, as on a phone
        width: Width,
        height: Height,
        // What the view shows of the picture, in the program's pixels: all of it (the inset's
        // view shows a part).
        left: 0,
        top: 0,
        right: Width,
        bottom: Height,
        labels: ClashLabels.placer("layer"), // where the frame's labels have gone
    };
    const labels = view.labels;

    function fitLayer() {
        const box = canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const width = Math.max(1, Math.round(box.width * ratio));
        const height = Math.max(1, Math.round(box.height * ratio));
        if (layer.width !== width || layer.height !== height) {
            layer.width = width;
            layer.height = height;
        }
        view.scale = width / Width;
        view.px = ratio / view.scale;
        view.narrow = box.width < 480;
        if (record) draw();
    }

    function draw() {
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.clearRect(0, 0, layer.width, layer.height);
        labels.begin(0, 0, Width, Height);
        if (!on || !record) return;
        context.setTransform(view.scale, 0, 0, view.scale, 0, 0);
        (cover ?? program).draw(context, record, view);
        drawPlaced(context, view);
    }

    // The readout says the latest record in words, at most every ReadoutMs, so that a screen
    // reader can follow them; the words are made only when they are shown, not every frame.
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
        const text = on && record ? (cover ?? program).words(record, view) : "";
        if (readout.textContent !== text) readout.textContent = text;
    }

    // Errors stay in the layer: the program's frame goes on whatever happens here.
    function guarded(work) {
        return () => {
            try {
                work();
            } catch (error) {
                console.error(`Show the test: ${error.message}`);
                setOn(false);
                toggle.checked = false;
                toggle.disabled = true;
            }
        };
    }

    function setOn(value) {
        on = value && !ended;
        record = null;
        layer.hidden = !on;
        for (const element of document.querySelectorAll("[data-layer-only]")) {
            element.hidden = !on;
        }
        if (ready && !ended) Module._ExplainFrames(on ? 1 : 0);
        if (on) {
            fitLayer();
            // A paused program shows the frame it stopped on at once.
            if (framesRun > 0) {
                Module._ExplainLastFrame();
                take();
            }
        } else {
            // Hidden, it keeps no picture: shrunk to a pixel, it holds none (a clear alone, on
            // Chromium's canvas on the GPU, now and then left the last frame in it).
            layer.width = 1;
            layer.height = 1;
            draw();
            sayLater();
        }
    }

    function attach() {
        Module.afterFrame = guarded(() => {
            framesRun++;
            if (on) take();
        });
        // A switch on before the program's runtime is up has its frames explained from the first.
        const started = Module.onRuntimeInitialized;
        Module.onRuntimeInitialized = () => {
            if (started) started();
            ready = true;
            if (on) guarded(() => Module._ExplainFrames(1))();
        };
        // After the end no export may be called: the layer goes with the program.
        for (const hook of ["onExit", "onAbort"]) {
            const before = Module[hook];
            Module[hook] = (...args) => {
                ended = true;
                setOn(false);
                toggle.checked = false;
                toggle.disabled = true;
                if (before) before(...args);
            };
        }
        toggle.addEventListener(
            "change",
            guarded(() => setOn(toggle.checked)),
        );
        new ResizeObserver(guarded(fitLayer)).observe(canvas);
        window.addEventListener("resize", guarded(fitLayer));
        setOn(toggle.checked);
    }

    // Shared drawing: every size in CSS pixels, turned into the program's by view.px.
    const Colours = {
        cursor: "#ffffff",
        overlap: "#ffd23f", // the pairs the test finds overlapping
        apart: "#5ad1ff", // the pairs it finds apart
        label: "rgba(0, 0, 0, 0.78)",
    };

    const NoDash = [];
    const dashes = []; // the dash in the program's pixels, made again for each line

    function line(ctx, v, x1, y1, x2, y2, colour, width = 1.5, dash = NoDash) {
        ctx.strokeStyle = colour;
        ctx.lineWidth = width * v.px;
        dashes.length = dash.length;
        for (let k = 0; k < dash.length; k++) dashes[k] = dash[k] * v.px;
        ctx.setLineDash(dashes);
        ctx.beginPath();
        ctx.moveTo(x1, y1);
        ctx.lineTo(x2, y2);
        ctx.stroke();
    }

    // The width of text in font, measured once: most of a frame's labels are the last frame's,
    // and measuring lays the text out afresh each time.
    const widths = new Map(); // font: text: width
    const MostWidths = 4096; // words a font keeps before it starts again
    function widthOf(ctx, font, text) {
        let ofFont = widths.get(font);
        if (!ofFont) widths.set(font, (ofFont = new Map()));
        let width = ofFont.get(text);
        if (width === undefined) {
            if (ofFont.size >= MostWidths) ofFont.clear();
            ctx.font = font;
            width = ctx.measureText(text).width;
            ofFont.set(text, width);
        }
        return width;
    }

    // Text on a dark plate, so that it reads over any colour; (x, y) is the plate's centre, or
    // its left end with align "left". Kept inside the picture.
    function label(
        ctx,
        v,
        text,
        x,
        y,
        colour = Colours.cursor,
        { size = 12, align = "center" } = {},
    ) {
        const pad = 3 * v.px;
        const font = `600 ${size * v.px}px system-ui, sans-serif`;
        const w = widthOf(ctx, font, text) + 2 * pad;
        ctx.font = font;
        const h = (size + 4) * v.px;
        let left = align === "left" ? x : x - w / 2;
        let top = y - h / 2;
        left = Math.min(Math.max(left, 0), Width - w);
        top = Math.min(Math.max(top, 0), Height - h);
        ctx.fillStyle = Colours.label;
        ctx.fillRect(left, top, w, h);
        ctx.fillStyle = colour;
        ctx.textAlign = "left";
        ctx.textBaseline = "middle";
        ctx.fillText(text, left + pad, top + h / 2 + 0.5 * v.px);
    }

    // Text placed by the view's labels round the anchor (x, y), gap CSS pixels off it, on a
    // dark plate (or with plate false a dark rim); past the nearest places a leader line joins it
    // to the anchor. Whether it found room: a label with none is left out. The text is drawn
    // by drawPlaced, after everything else, so that no line of the step runs over it.
    function placed(
        ctx,
        v,
        text,
        x,
        y,
        colour = Colours.cursor,
        { size = 12, gap = 4, rings = 4, plate = true } = {},
    ) {
        const font = fontOf(v, size, plate);
        const w = widthOf(ctx, font, text) + 2 * (plate ? 3 : 2) * v.px;
        const h = (size + 4) * v.px;
        if (!v.labels.around(x, y, w, h, gap * v.px, h, rings)) return false;
        keep(v, text, font, colour, plate, w, h, v.labels.leader, x, y);
        return true;
    }

    // The same at one place or nowhere, for a label whose place means something, as a bar's:
    // (x, y) is its box's left end, right end or middle by align, and its middle or bottom by
    // baseline.
    function placedAt(
        ctx,
        v,
        text,
        x,
        y,
        colour,
        { size = 9, plate = false, align = "center", baseline = "middle" } = {},
    ) {
        const font = fontOf(v, size, plate);
        const w = widthOf(ctx, font, text) + 2 * (plate ? 3 : 2) * v.px;
        const h = (size + 4) * v.px;
        const left = align === "left" ? x : align === "right" ? x - w : x - w / 2;
        const top = baseline === "bottom" ? y - h : y - h / 2;
        if (!v.labels.take(left, top, w, h)) return false;
        keep(v, text, font, colour, plate, w, h, false, x, y);
        return true;
    }

    function fontOf(v, size, plate) {
        return `${plate ? 600 : 700} ${size * v.px}px system-ui, sans-serif`;
    }

    // The labels placed and not yet drawn, by the labels they were placed among: records made
    // once and filled again every frame.
    const waiting = new Map();
    function keep(v, text, font, colour, plate, w, h, leader, x, y) {
        let queue = waiting.get(v.labels);
        if (!queue) waiting.set(v.labels, (queue = { count: 0, items: [] }));
        const item = queue.items[queue.count] ?? (queue.items[queue.count] = {});
        queue.count++;
        item.text = text;
        item.font = font;
        item.colour = colour;
        item.plate = plate;
        item.w = w;
        item.h = h;
        item.leader = leader;
        item.x = x;
        item.y = y;
        item.left = v.labels.left;
        item.top = v.labels.top;
        item.px = v.px;
    }

    // Draws the labels placed among v.labels since it last drew them: the leader lines, then
    // the texts, on their plates or rims.
    function drawPlaced(ctx, v) {
        const queue = waiting.get(v.labels);
        if (!queue) return;
        for (let k = 0; k < queue.count; k++) {
            const { leader, left, top, w, h, x, y, colour } = queue.items[k];
            if (!leader) continue;
            const [ex, ey] = ClashLabels.nearestOnBox(left, top, left + w, top + h, x, y);
            line(ctx, v, x, y, ex, ey, "#000", 3);
            line(ctx, v, x, y, ex, ey, colour, 1);
        }
        ctx.setLineDash([]);
        ctx.textAlign = "center";
        ctx.textBaseline = "middle";
        ctx.lineJoin = "round";
        for (let k = 0; k < queue.count; k++) {
            const { text, font, colour, plate, left, top, w, h, px } = queue.items[k];
            const x = left + w / 2;
            const y = top + h / 2 + 0.5 * px;
            ctx.font = font;
            if (plate) {
                ctx.fillStyle = Colours.label;
                ctx.fillRect(left, top, w, h);
            } else {
                ctx.lineWidth = 3 * px;
                ctx.strokeStyle = "#000";
                ctx.strokeText(text, x, y);
            }
            ctx.fillStyle = colour;
            ctx.fillText(text, x, y);
        }
        queue.count = 0;
    }

    // Text with a dark rim and no plate, for small labels packed close; with rim false, for
    // text on a dark panel of its own, which needs no rim (a stroked text costs the canvas as
    // much as a few filled ones).
    function tag(
        ctx,
        v,
        text,
        x,
        y,
        colour,
        { size = 9, align = "center", baseline = "middle", rim = true } = {},
    ) {
        ctx.font = `700 ${size * v.px}px system-ui, sans-serif`;
        ctx.textAlign = align;
        ctx.textBaseline = baseline;
        if (rim) {
            ctx.lineJoin = "round";
            ctx.lineWidth = 3 * v.px;
            ctx.strokeStyle = "#000";
            ctx.setLineDash(NoDash);
            ctx.strokeText(text, x, y);
        }
        ctx.fillStyle = colour;
        ctx.fillText(text, x, y);
    }

    // The point distance away from (x, y), on the side away from (fromX, fromY).
    function awayFrom(fromX, fromY, x, y, distance) {
        const dx = x - fromX;
        const dy = y - fromY;
        const length = Math.hypot(dx, dy);
        if (length === 0) return [x, y - distance];
        return [x + (dx * distance) / length, y + (dy * distance) / length];
    }

    // Where the line of points p with nx p.x + ny p.y + d = 0 crosses the picture's edges: the
    // two ends of its visible part, or null when it passes by.
    function acrossPicture(nx, ny, d) {
        const ends = [];
        const add = (x, y) => {
            if (x >= -0.5 && x <= Width + 0.5 && y >= -0.5 && y <= Height + 0.5) ends.push([x, y]);
        };
        if (ny !== 0) {
            add(0, -d / ny);
            add(Width, -(d + nx * Width) / ny);
        }
        if (nx !== 0) {
            add(-d / nx, 0);
            add(-(d + ny * Height) / nx, Height);
        }
        if (ends.length < 2) return null;
        // The two ends farthest apart (a corner may count twice).
        let best = [ends[0], ends[1]];
        let far = -1;
        for (const a of ends) {
            for (const b of ends) {
                const dd = (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2;
                if (dd > far) {
                    far = dd;
                    best = [a, b];
                }
            }
        }
        return best;
    }

    // Figures as the readout writes them: at most three decimals, no trailing zeros.
    function figure(value) {
        return String(Number(value.toFixed(3)));
    }

    // "12", "12 and 40", "12, 40 and 7".
    function list(items) {
        if (items.length <= 1) return items.join("");
        return `${items.slice(0, -1).join(", ")} and ${items.at(-1)}`;
    }

    // The code of a side: +1, 0 or −1.
    function side(code) {
        return code > 0 ? "+1" : code < 0 ? "\u22121" : "0";
    }

    return {
        // Called once by layers/<program>.js: how to draw its record and say it in words.
        explains(part) {
            program = ClashSteps.walking(part);
            attach();
        },
        // After a change that the program explains at once, such as a picked box: explain()
        // calls the export that explains the frame again. Nothing happens with the switch off.
        explainAgain(explain) {
            guarded(() => {
                if (on && framesRun > 0) {
                    explain();
                    take();
                }
            })();
        },
        // The last record drawn again, and said again, after a change only the page knows of,
        // such as a step or a partner chosen.
        redraw: () =>
            guarded(() => {
                draw();
                sayLater();
            })(),
        // While a question hides its answer, part ({draw, words}) stands in for the program's
        // part; null gives the program its layer and readout back.
        coverWith(part) {
            cover = part;
            guarded(draw)();
            guarded(showWords)();
        },
        // The last record read, or null.
        lastRecord: () => record,
        isOn: () => on,
        // How many frames before the one shown the program's part reads, where it looks back
        // over them (Orbclash's plot): a page opened from a link runs those with the hooks.
        lookBack: () => (on && program && program.lookBack) || 0,
        // What the program's part kept of past frames forgotten, as their frames are run again.
        forget: () => program && program.forget && program.forget(),
        Colours,
        line,
        NoDash,
        label,
        // The width of text in a font, as measureText gives it, measured once.
        textWidth: widthOf,
        tag,
        placed,
        placedAt,
        drawPlaced,
        awayFrom,
        acrossPicture,
        figure,
        list,
        side,
        Width,
        Height,
    };
})();
