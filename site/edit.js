// Edit: a case of one's own. While Edit is on, the frames pause; a shape, the cursor shape too,
// is dragged on the picture, turned with the wheel where it has an angle, and any shape's
// figures are typed in a small form. The program's C++ rebuilds the shape from its figures as
// its scene builds it and refuses what the scene could not hold (demos/Edit.h), and a frame of
// the program's own draws the picture again. The link keeps the edited shapes (its "edit"
// section), and a page opened from it edits the same shapes before its first frame. Leaving
// Edit goes on from the edited scene.
"use strict";

(function () {
    const body = document.body;
    if (!(body.dataset.keeps || "").split(" ").includes("edit")) return;

    const F = ClashLinkFormat;
    const Width = 640; // the program's window, in its pixels
    const Height = 480;
    const MostShape = 98; // a planar scene holds at most 99 shapes
    const MostCursor = 10000; // as far as the link's cursor goes
    const TurnStep = 0.05; // radians a notch of the wheel or an arrow key turns
    const float = F.float32();
    // Words for a learner, by the names the C++ gives the figures.
    const Words = {
        Min: "top-left corner",
        Centre: "centre",
        Angle: "angle, in radians",
        Start: "start",
        Lean: "lean of the first axis",
        Size1: "edge along the first axis",
        Size2: "edge along z",
        Size3: "edge along the third axis",
    };

    const canvas = document.getElementById("canvas");
    const pause = document.getElementById("pause");

    const button = document.createElement("button");
    button.type = "button";
    button.id = "edit";
    button.textContent = "Edit";
    button.disabled = true;
    button.setAttribute("aria-pressed", "false");
    button.setAttribute("aria-controls", "edit-panel");
    document.getElementById("step").after(button);

    const panel = document.createElement("section");
    panel.id = "edit-panel";
    panel.hidden = true;
    panel.setAttribute("aria-labelledby", "edit-heading");
    const heading = document.createElement("h2");
    heading.id = "edit-heading";
    heading.textContent = "Edit the scene";
    const hint = document.createElement("p");
    hint.className = "edit-hint";
    const form = document.createElement("form");
    form.className = "edit-form";
    const chooser = document.createElement("select");
    chooser.id = "edit-shape";
    const chooserLabel = document.createElement("label");
    chooserLabel.htmlFor = chooser.id;
    chooserLabel.textContent = "Shape";
    const chooserRow = document.createElement("div");
    chooserRow.className = "edit-row";
    chooserRow.append(chooserLabel, chooser);
    const fields = document.createElement("div");
    fields.className = "edit-fields";
    const apply = document.createElement("button");
    apply.type = "submit";
    apply.textContent = "Apply";
    form.append(chooserRow, fields, apply);
    const line = document.createElement("p");
    line.id = "edit-line";
    line.setAttribute("role", "status");
    panel.append(heading, hint, form, line);
    document.querySelector(".controls").after(panel);

    let leaves = null; // each figure: {path, offset, words}, in memory order
    let count = 0; // shapes in the scene, once their figures are known
    let begun = false;
    let seed = null; // the program's, as it told the page: [high, low]
    let on = false;
    let resumeOnLeave = false;
    let chosen = -1;
    let drag = null;
    let pending = null; // the link's edits, made once the scene is
    const edited = new Map(); // shape -> its figures as the program keeps them

    const told = Module.seeded;
    Module.seeded = (high, low) => {
        seed = [high, low];
        told(high, low);
    };

    function text(start) {
        const memory = Module.HEAPU8;
        return new TextDecoder().decode(memory.subarray(start, memory.indexOf(0, start)));
    }

    // The figures as the program describes them: every float of the record, by its path.
    function figureLeaves() {
        if (leaves) return leaves;
        const found = [];
        const walk = (record, path, at) => {
            for (const field of record.fields) {
                const name = path ? `${path}.${field.name}` : field.name;
                if (field.type === "record") walk(field.record, name, at + field.offset);
                else if (field.type === "float32")
                    found.push({ path: name, offset: at + field.offset });
                else throw new Error(`Edit: the figure ${name} is no 32-bit float`);
            }
        };
        walk(JSON.parse(text(Module._EditRecords())), "", 0);
        found.sort((a, b) => a.offset - b.offset);
        const follows = text(Module._EditFollows());
        const rebuilt = new Set(text(Module._EditRebuilt()).split(" ").filter(Boolean));
        leaves = found.map((leaf, index) => {
            const [head, tail] = leaf.path.split(".");
            const words = (Words[head] ?? head.toLowerCase()) + (tail ? `, ${tail}` : "");
            return {
                ...leaf,
                index,
                words,
                follows: head === follows, // in the cursor shape, the cursor's place
                rebuilt: rebuilt.has(head), // in the cursor shape, built anew every frame
                turn: head === "Angle",
                start: head === "Start", // where a ball starts, in the world's units
                lean: head === "Lean", // how a box leans, from 0 to 1
            };
        });
        return leaves;
    }

    const address = (leaf) => (Module._EditFigures() + leaf.offset) >> 2;

    function figuresInMemory() {
        return figureLeaves().map((leaf) => Module.HEAPF32[address(leaf)]);
    }

    function putFigures(values) {
        figureLeaves().forEach((leaf, k) => (Module.HEAPF32[address(leaf)] = values[k]));
    }

    function figureText(value) {
        return float.write(value).replace("-", "\u2212");
    }

    function range(leaf) {
        const least = Module._EditLeast(leaf.index);
        const most = Module._EditMost(leaf.index);
        const shown = (n) => n.toLocaleString("en").replace("-", "\u2212");
        return `from ${shown(least)} to ${shown(most)}`;
    }

    // Why the scene could not hold figures, or undefined.
    function refusal(values) {
        putFigures(values);
        const k = Module._EditRefused();
        if (k < 0) return undefined;
        const leaf = figureLeaves()[k];
        return `its ${leaf.words} ${figureText(values[k])} is not ${range(leaf)}`;
    }

    const hasCursor = () => figureLeaves().some((leaf) => leaf.follows);
    const isCursor = (shape) => hasCursor() && shape === count - 1;
    // What the page calls a shape: Orbclash's are balls.
    const noun = () =>
        figureLeaves().some((leaf) => leaf.start)
            ? "Ball"
            : figureLeaves().some((leaf) => leaf.lean)
              ? "Box"
              : "Shape";

    // The shape's figures now, the cursor shape's as the last frame built it.
    function figuresOf(shape) {
        Module._EditRead(shape, Module._ClockOfLastFrame());
        return figuresInMemory();
    }

    // Shape rebuilt from values, kept for the link; the cursor shape is placed with the cursor,
    // but for a link's edit, which comes before any frame has run, its cursor placed already.
    function write(shape, values, { linked = false } = {}) {
        if (isCursor(shape) && !linked) {
            const follows = figureLeaves().filter((leaf) => leaf.follows);
            const [x, y] = follows.map((leaf) => values[leaf.index]);
            Module._PlaceCursor(x, y);
            if (figureLeaves().every((leaf) => leaf.follows || leaf.rebuilt)) return true;
        }
        putFigures(values);
        // A stepped scene replays its frames from the edited start. The last of them that a
        // layer looks back over run again between its hooks, as they do for a page opened
        // from the link (and those an edit before this one has still to run again, too).
        const watched = linked ? 0 : ClashLayer.lookBack();
        const frames = linked ? 0 : Module._FramesRun() + Module._FramesToRun();
        const from = Math.max(frames - watched, 0);
        if (!Module._EditWrite(shape, from)) return false;
        if (from < frames) {
            ClashLayer.forget();
            Module._RunFramesAgainFrom(from, watched);
        }
        edited.set(shape, figuresInMemory());
        return true;
    }

    // A frame of the program's own on the edited scene, at the clock of the last one; one an
    // animation frame, however many changes come in it.
    let redrawing = false;
    function redraw() {
        if (redrawing) return;
        redrawing = true;
        requestAnimationFrame(() => {
            redrawing = false;
            Module._SetClock(Module._ClockOfLastFrame());
            Module._StepFrame();
        });
    }

    function begin() {
        if (begun) return count > 0;
        begun = true;
        count = seed ? Module._EditBegin(seed[0], seed[1], Module._FramesRun()) : 0;
        chooser.replaceChildren(
            ...Array.from({ length: count }, (_, shape) => {
                const option = document.createElement("option");
                option.value = String(shape);
                option.textContent = isCursor(shape)
                    ? `Shape ${shape}, which follows the cursor`
                    : `${noun()} ${shape}`;
                return option;
            }),
        );
        const turns = figureLeaves().some((leaf) => leaf.turn);
        const starts = figureLeaves().some((leaf) => leaf.start);
        const leans = figureLeaves().some((leaf) => leaf.lean);
        hint.textContent = starts
            ? "Drag a ball on the picture across the floor to move where it starts from, or " +
              "choose a ball here, type where it starts and its radius and press Apply; the " +
              "arrow keys in a figure's box step it by 0.1. The balls then fall again from " +
              "their starts up to the frame shown. The figures are those the program keeps, " +
              "in its units, the floor's height 0."
            : leans
              ? "Drag a box on the picture to move it level, or choose a box here, type its " +
                "figures and press Apply; the arrow keys in a figure's box step it by 0.1 " +
                "(its lean by 0.05). The figures are those the program keeps, in its units, " +
                "the floor's height 0."
              : "Drag a shape on the picture to move it" +
                (turns ? ", and turn it with the wheel over it" : "") +
                ". Or choose a shape here, type its figures and press Apply; the arrow keys in a " +
                "figure's box step it" +
                (turns ? " (its angle by 0.05)" : "") +
                ". The figures are those the program keeps, in the picture's pixels.";
        return count > 0;
    }

    function choose(shape) {
        chosen = shape;
        chooser.value = String(shape);
        const values = figuresOf(shape);
        const cursor = isCursor(shape);
        fields.replaceChildren(
            ...figureLeaves().map((leaf, k) => {
                const row = document.createElement("div");
                row.className = "edit-row";
                const input = document.createElement("input");
                input.type = "text";
                input.inputMode = "decimal";
                input.id = `edit-${leaf.path.replace(".", "-")}`;
                input.name = leaf.path;
                input.spellcheck = false;
                input.autocomplete = "off";
                input.value = figureText(values[k]);
                input.disabled = cursor && leaf.rebuilt;
                const label = document.createElement("label");
                label.htmlFor = input.id;
                label.textContent =
                    leaf.words[0].toUpperCase() +
                    leaf.words.slice(1) +
                    (input.disabled ? " (set by every frame)" : "");
                row.append(label, input);
                return row;
            }),
        );
    }

    function say(words) {
        line.textContent = words;
    }

    // The typed figures of the chosen shape, or why not.
    function typed() {
        const values = figuresOf(chosen);
        const inputs = [...fields.querySelectorAll("input")];
        for (const [k, leaf] of figureLeaves().entries()) {
            if (inputs[k].disabled) continue;
            const written = inputs[k].value.trim().replace("\u2212", "-");
            try {
                values[k] = float.read(written);
            } catch {
                return { why: `its ${leaf.words} "${written.slice(0, 24)}" is not a number` };
            }
            if (isCursor(chosen) && leaf.follows) {
                if (!Number.isInteger(values[k]) || Math.abs(values[k]) > MostCursor) {
                    return {
                        why: `its ${leaf.words} follows the cursor, which stands on whole pixels from \u221210,000 to 10,000`,
                    };
                }
            }
        }
        const why = refusal(values);
        return why ? { why } : { values };
    }

    // Edits the chosen shape to values, or says why not; the form shows what the shape holds.
    function change(values, what) {
        const why = refusal(values);
        if (why || !write(chosen, values)) {
            say(`${noun()} ${chosen} was left as it was: ${why ?? "the scene refused it"}.`);
            return false;
        }
        redraw();
        choose(chosen);
        say(`${noun()} ${chosen} ${what}.`);
        return true;
    }

    form.addEventListener("submit", (event) => {
        event.preventDefault();
        if (!on || chosen < 0) return;
        const { values, why } = typed();
        if (why) {
            say(`${noun()} ${chosen} was left as it was: ${why}.`);
            return;
        }
        change(values, "now has the figures typed");
    });
    chooser.addEventListener("change", () => {
        choose(Number(chooser.value));
        say("");
    });
    // The arrow keys step the figure in whose box they are pressed: a pixel, an angle TurnStep.
    fields.addEventListener("keydown", (event) => {
        if (event.key !== "ArrowUp" && event.key !== "ArrowDown") return;
        const inputs = [...fields.querySelectorAll("input")];
        const k = inputs.indexOf(event.target);
        if (k < 0 || event.target.disabled) return;
        event.preventDefault();
        const leaf = figureLeaves()[k];
        const values = figuresOf(chosen);
        const sign = event.key === "ArrowUp" ? 1 : -1;
        // A pixel in the plane; in space, a tenth of the world's unit.
        const step = leaf.turn || leaf.lean ? TurnStep : hasCursor() ? 1 : 0.1;
        values[k] = Math.fround(values[k] + sign * step);
        if (change(values, `has its ${leaf.words} ${figureText(values[k])}`)) {
            fields.querySelectorAll("input")[k].focus();
        }
    });

    // The pointer in the program's pixels.
    function pixelOf(event) {
        const box = canvas.getBoundingClientRect();
        return [
            ((event.clientX - box.left) * Width) / box.width,
            ((event.clientY - box.top) * Height) / box.height,
        ];
    }

    // The figures of the shape dragged to (x, y): as the scene drags it where it says how (a
    // ball across the floor), else its place moved by the whole pixels the pointer went; null
    // where the drag moves nothing (a ball seen above the horizon's plane).
    function dragged({ from, figures }, x, y) {
        const values = figures.slice();
        putFigures(values);
        if (Module._EditDrag(chosen, from[0], from[1], x, y)) return figuresInMemory();
        if (!hasCursor()) return null;
        const shift = [Math.round(x - from[0]), Math.round(y - from[1])];
        figureLeaves()
            .filter((leaf) => leaf.follows)
            .forEach((leaf, axis) => {
                values[leaf.index] = Math.fround(values[leaf.index] + shift[axis]);
            });
        return values;
    }

    // While Edit is on, the pointer on the picture is Edit's: the program's layer does not see it.
    function onPointer(event) {
        if (!on) return;
        event.stopPropagation();
        const [x, y] = pixelOf(event);
        if (event.type === "pointerdown") {
            const shape = Module._EditPick(x, y);
            if (shape < 0) return;
            event.preventDefault();
            choose(shape);
            drag = { id: event.pointerId, from: [x, y], figures: figuresOf(shape) };
            canvas.setPointerCapture(event.pointerId);
            canvas.focus({ preventScroll: true });
        } else if (drag && event.pointerId === drag.id) {
            const values = dragged(drag, x, y);
            const moving = event.type === "pointermove" || event.type === "pointerup";
            if (values && moving) change(values, "was moved");
            if (event.type !== "pointermove") drag = null;
        }
    }
    for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel"]) {
        canvas.addEventListener(type, onPointer);
    }
    canvas.addEventListener(
        "wheel",
        (event) => {
            if (!on || event.deltaY === 0) return;
            const turn = figureLeaves().find((leaf) => leaf.turn);
            if (!turn) return;
            const [x, y] = pixelOf(event);
            const under = Module._EditPick(x, y);
            const shape = under >= 0 ? under : chosen;
            if (shape < 0 || isCursor(shape)) return;
            event.preventDefault();
            if (shape !== chosen) choose(shape);
            const values = figuresOf(shape);
            values[turn.index] = Math.fround(
                values[turn.index] + Math.sign(event.deltaY) * TurnStep,
            );
            change(values, `was turned to ${figureText(values[turn.index])} radians`);
        },
        { passive: false },
    );

    function setOn(next) {
        if (next && !begin()) {
            say("This scene's shapes cannot be edited here.");
            panel.hidden = false;
            return;
        }
        on = next;
        button.setAttribute("aria-pressed", String(on));
        panel.hidden = !on;
        body.classList.toggle("editing", on);
        if (on) {
            resumeOnLeave = body.dataset.state === "running";
            if (resumeOnLeave) pause.click();
            // The cursor shape stays where it is, as a click holds it.
            Module._PlaceCursor(Module._CursorX(), Module._CursorY());
            choose(chosen >= 0 ? chosen : count - 1);
            say("");
        } else {
            drag = null;
            if (resumeOnLeave && body.dataset.state === "paused") pause.click();
            resumeOnLeave = false;
        }
    }

    button.addEventListener("click", () => setOn(!on));

    // Resumed by its own button, or over: Edit is left, as the frames no longer pause for it.
    new MutationObserver(() => {
        const state = body.dataset.state;
        const live = state === "running" || state === "paused";
        button.disabled = !live;
        if (on && state !== "paused") {
            resumeOnLeave = false;
            setOn(false);
        }
    }).observe(body, { attributes: true, attributeFilter: ["data-state"] });

    // The link's section, its type made once the program has said what its figures are.
    let linkType = null;
    const typeOfLink = () => (linkType ??= F.edits(figureLeaves().length, MostShape));
    ClashLink.section({
        name: "edit",
        what: "edits",
        type: {
            get described() {
                return typeOfLink().described;
            },
            read: (value) => typeOfLink().read(value),
            write: (value) => typeOfLink().write(value),
        },
        apply: (list) => (pending = list),
        check(list, asked) {
            const given = asked.get("seed");
            if (given === undefined)
                return "its edits come without the seed that makes the scene they edit";
            const shapes = Module._EditCountOf(Number(given >> 32n), Number(given & 0xffffffffn));
            for (const { shape, figures } of list) {
                if (shape >= shapes) {
                    return `its edits name shape ${shape}, and its seed's scene has shapes 0 to ${shapes - 1}`;
                }
                const why = refusal(figures);
                if (why) return `its edit of shape ${shape}: ${why}`;
            }
            return undefined;
        },
        value: () =>
            edited.size === 0
                ? undefined
                : [...edited]
                      .sort(([a], [b]) => a - b)
                      .map(([shape, figures]) => ({ shape, figures })),
    });

    // Once the program has made its scene (its main has returned to the browser), and before
    // its first frame: the link's edits. The cursor stays where the link's cursor put it.
    Module.postRun = [
        () => {
            const state = body.dataset.state;
            if (!pending || (state !== "running" && state !== "paused") || !begin()) return;
            for (const { shape, figures } of pending) write(shape, figures, { linked: true });
            pending = null;
        },
    ];
})();
