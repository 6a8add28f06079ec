// The page's link: the address after "#" holds all that reopens the same picture (the format is
// link-format.js), kept current as the program runs, and a page opened from it starts there. The
// program's own part, which it reads at start-up and through the cursor and the clock, reaches
// it through the browser layer's exports: the seed before the first frame, the cursor held where
// the link puts it (as a click holds it), the clock as the link's frame read it, and the link's
// frames run unseen before the first one is shown. Other parts of the page add sections of their own
// (ClashLink.section), as Crateclash's picked box does. "Copy link" copies the address; with
// "?embed" the page leaves out all but the program, its buttons and the explanation, for a
// frame in a course page, and the form "Put this in a course page" gives such a frame's code.
"use strict";

window.ClashLink = (function () {
    const F = ClashLinkFormat;
    const TickMs = 500; // the address changes at most twice a second
    const MostCursor = 10000; // pixels from the canvas's corner, either way
    const MostFrames = 10000000; // some 46 hours at 60 frames a second
    const Int32 = 2 ** 31;

    const body = document.body;
    const title = body.dataset.title;
    const keeps = new Set((body.dataset.keeps || "").split(" "));
    const toggle = document.getElementById("show-test");
    const embedded = new URLSearchParams(location.search).has("embed");
    document.documentElement.classList.toggle("embed", embedded);

    const sections = [];
    // What the link opening the page asked of the program, and the seed the program took.
    const opening = { frames: 0, paused: false, text: "" };
    let seed = null;
    let ticker = 0;

    // A section of the link: {name, what (as a reason names it), type (of link-format.js),
    // apply(value) before the program's first frame, value() now, or undefined to leave it out,
    // and where it needs the link's other values to judge its own, check(value, values): why it
    // cannot be used, or undefined}.
    function section(part) {
        sections.push(part);
    }

    section({
        name: "seed",
        what: "seed",
        type: F.seed,
        apply: () => {}, // taken at start-up, below
        value: () => seed ?? undefined,
    });
    if (keeps.has("cursor")) {
        section({
            name: "at",
            what: "cursor",
            type: F.list(F.integer(-MostCursor, MostCursor), 2),
            apply: ([x, y]) => Module._PlaceCursor(x, y),
            value: () => [Module._CursorX(), Module._CursorY()],
        });
    }
    if (keeps.has("frames")) {
        section({
            name: "frame",
            what: "frame count",
            type: F.integer(1, MostFrames),
            apply: (frames) => (opening.frames = frames),
            value: () => Math.min(Module._FramesRun(), MostFrames),
        });
    }
    if (keeps.has("clock")) {
        section({
            name: "clock",
            what: "clock",
            type: F.integer(-Int32, Int32 - 1),
            apply: (ms) => Module._SetClock(ms),
            value: () => Module._ClockOfLastFrame(),
        });
    }
    section({
        name: "paused",
        what: '"paused"',
        type: F.switchType,
        apply: () => (opening.paused = true),
        value: () => body.dataset.state === "paused",
    });
    section({
        name: "test",
        what: '"test"',
        type: F.switchType,
        apply: () => {
            toggle.checked = true;
            toggle.dispatchEvent(new Event("change"));
        },
        value: () => toggle.checked && !toggle.disabled,
    });

    // What the page shows of the link: a line under the buttons, "Copy link", the field that
    // holds the link where the browser would not copy it, and the form for a course page.
    const line = document.createElement("p");
    line.id = "link-line";
    line.setAttribute("role", "status");
    document.getElementById("status").after(line);

    const copyButton = document.createElement("button");
    copyButton.type = "button";
    copyButton.id = "copy-link";
    copyButton.textContent = "Copy link";
    copyButton.disabled = true;
    document.getElementById("end").before(copyButton);

    const field = document.createElement("input");
    field.type = "text";
    field.readOnly = true;
    field.className = "link-field";
    field.setAttribute("aria-label", "The link");
    field.hidden = true;
    line.after(field);

    const form = document.createElement("details");
    form.className = "embed-form";
    const summary = document.createElement("summary");
    summary.textContent = "Put this in a course page";
    const about = document.createElement("p");
    about.textContent =
        `A course page can show ${title} as it is now in a frame of its own: the picture, ` +
        "its buttons and the explanation, without the rest of this page. Paste this into the " +
        "course page's HTML:";
    const code = document.createElement("textarea");
    code.readOnly = true;
    code.rows = 4;
    code.setAttribute("aria-label", "The frame's code");
    const copyCode = document.createElement("button");
    copyCode.type = "button";
    copyCode.textContent = "Copy the frame's code";
    form.append(summary, about, code, copyCode);
    field.after(form);

    function say(text) {
        line.textContent = text;
    }

    function values() {
        const now = new Map();
        for (const part of sections) now.set(part.name, part.value());
        return now;
    }

    // The page's address with its link, "?embed" left out or put in.
    function address({ embed }) {
        const url = new URL(location.href);
        url.hash = F.write(values(), sections);
        if (embed) url.searchParams.set("embed", "");
        else url.searchParams.delete("embed");
        return url.href.replace("?embed=", "?embed").replace("&embed=", "&embed");
    }

    function frameCode() {
        // As an attribute's text: "&" between the link's parts is markup's own character.
        const source = address({ embed: true }).replace(/&/g, "&amp;").replace(/"/g, "%22");
        return (
            `<iframe src="${source}" title="${title}" ` +
            'style="width: 100%; max-width: 680px; height: 900px; border: 0"></iframe>'
        );
    }

    // Whether the program is where its link can be written: running or paused, with a frame
    // shown and none left to run unseen.
    function settled() {
        const state = body.dataset.state;
        return (
            (state === "running" || state === "paused") &&
            Module._FramesToRun() === 0 &&
            Module._FramesRun() >= Math.max(opening.frames, 1)
        );
    }

    // Keeps the address current: the program's state at most every TickMs, and what opening
    // the link still has to run.
    function tick() {
        const toRun = Module._FramesToRun();
        if (toRun > 0) {
            if (body.dataset.link !== "opening") return; // an edit's frames run again
            const run = opening.frames - 1 - toRun;
            say(
                `Opening the link: running its ${opening.frames.toLocaleString("en")} frames, ` +
                    `${run.toLocaleString("en")} so far.`,
            );
            return;
        }
        if (!settled()) return;
        if (body.dataset.link === "opening") {
            body.dataset.link = "opened";
            say("");
        }
        const now = address({ embed: embedded });
        if (now !== location.href) history.replaceState(history.state, "", now);
        if (form.open) code.value = frameCode();
    }

    // Copies text: through the Clipboard API, else through a selection, which needs no
    // permission; false when neither would.
    async function copy(text) {
        try {
            await navigator.clipboard.writeText(text);
            return true;
        } catch {
            field.value = text;
            field.hidden = false;
            field.classList.add("offscreen");
            field.select();
            let done = false;
            try {
                done = document.execCommand("copy");
            } catch {
                done = false;
            }
            field.classList.remove("offscreen");
            field.hidden = done;
            return done;
        }
    }

    copyButton.addEventListener("click", async () => {
        tick();
        // The whole page's address, also from a course page's frame.
        const link = address({ embed: false });
        if (await copy(link)) {
            say(
                body.dataset.state === "paused"
                    ? `Link copied. It opens ${title} paused on this picture.`
                    : `Link copied. It opens ${title} running on from this moment.`,
            );
        } else {
            field.focus();
            field.select();
            say("The browser would not let the page copy the link: here it is, to copy by hand.");
        }
    });
    form.addEventListener("toggle", () => {
        if (form.open) code.value = frameCode();
    });
    copyCode.addEventListener("click", async () => {
        code.value = frameCode();
        if (await copy(code.value)) {
            say("The frame's code is copied.");
        } else {
            code.focus();
            code.select();
            say("The browser would not let the page copy the code: select it and copy it by hand.");
        }
    });
    code.addEventListener("focus", () => code.select());

    // The link as it was typed or pasted: the browser escapes what an address may not hold as
    // it stands, and no link this page writes holds a "%", so that a reason can quote it as seen.
    function linkText() {
        const raw = location.hash.slice(1);
        try {
            return decodeURIComponent(raw);
        } catch {
            return raw; // a broken escape, refused for its "%"
        }
    }

    // Start-up, before the program's first frame: the link read and each of its sections
    // applied, or refused whole with the reason, and the seed handed over.
    // Why the link's values cannot be used together, or undefined.
    function checked(asked) {
        for (const part of sections) {
            const why =
                part.check && asked.has(part.name) && part.check(asked.get(part.name), asked);
            if (why) return why;
        }
        return undefined;
    }

    function open() {
        const text = linkText();
        const read = F.read(text, sections);
        const reason = read.reason ?? checked(read.values);
        const asked = reason ? undefined : read.values;
        if (reason) {
            body.dataset.link = "refused";
            say(`This link could not be used: ${reason}. Here is a new scene instead.`);
        } else if (asked.size > 0) {
            body.dataset.link = "opening";
            opening.text = text;
            for (const part of sections) {
                if (asked.has(part.name)) part.apply(asked.get(part.name));
            }
        }
        const given = asked?.get("seed");
        if (given !== undefined) {
            Module.startSeed = {
                high: Number(given >> 32n),
                low: Number(given & 0xffffffffn),
                linked: true,
            };
        } else {
            // 32 bits: short links, four billion scenes.
            Module.startSeed = { high: 0, low: crypto.getRandomValues(new Uint32Array(1))[0] };
        }
        if (opening.frames > 1) {
            const watched = ClashLayer.lookBack();
            Module._RunUnseenFrames(opening.frames - 1, watched);
        }
    }

    Module.seeded = (high, low) => {
        seed = (BigInt(high) << 32n) | BigInt(low);
    };

    const started = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = () => {
        open();
        started();
        if (opening.paused) {
            document.getElementById("pause").click();
            Module._StepFrame(); // the link's frame, shown
        }
        copyButton.disabled = false;
        ticker = setInterval(tick, TickMs);
    };

    // Once the program is over, the address is the link the page opened with, which Start
    // again opens afresh; the exports are gone with the program.
    new MutationObserver(() => {
        const state = body.dataset.state;
        copyButton.hidden = state === "over" || state === "failed";
        if (state !== "over" && state !== "failed") return;
        clearInterval(ticker);
        ticker = 0;
        const url = new URL(location.href);
        url.hash = opening.text;
        history.replaceState(history.state, "", url.href);
    }).observe(body, { attributes: true, attributeFilter: ["data-state"] });

    window.addEventListener("pagehide", () => {
        if (ticker) tick();
    });
    // A link of this page pasted into the address bar changes only the hash: open it.
    window.addEventListener("hashchange", () => location.reload());

    return { section };
})();
