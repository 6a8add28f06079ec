// "Ask": a question about the pair in focus, put in the page's link for whoever opens it:
// "Overlap or apart?", or on the pages whose test takes several steps "Which step decides?".
// The answer is always the test's own, taken from the frame the link opens on; until it is
// answered the page gives nothing of it away: the layer shows the two shapes in plain grey,
// covering the program's highlight of them, and the readout and the step view hold no words of
// the test. Once answered the page says whether the answer was right, shows the deciding step
// and gives the picture back.
"use strict";

(function () {
    const L = ClashLayer;
    const S = ClashSteps;
    const F = ClashLinkFormat;

    const body = document.body;
    const steps = document.getElementById("steps");
    if (!steps) return; // a page without a pair in focus has nothing to ask about
    const toggle = document.getElementById("show-test");
    const compare = document.getElementById("compare-exact");
    const pause = document.getElementById("pause");
    const step = document.getElementById("step");
    const Grey = "#9a9a9a";
    const Hidden = "A question is open: the test's words follow once it is answered.";

    // Gridclash's interval tests, in their order on each axis, with the ends they ask about.
    const Axes = [
        ["X", "Across (x)", "left edge", "right edge"],
        ["Y", "Up and down (y)", "top edge", "bottom edge"],
    ];
    const intervalTests = (min, max) => [
        ["Min1InSecond", `is the square's ${min} strictly inside the rectangle's interval?`],
        ["Max1InSecond", `is the square's ${max} strictly inside the rectangle's interval?`],
        ["Min2InFirst", `is the rectangle's ${min} strictly inside the square's interval?`],
        ["Max2InFirst", `is the rectangle's ${max} strictly inside the square's interval?`],
        ["Identical", "are the two intervals the same?"],
    ];

    // What the question needs of each program: the pair's name, the record of its test (whose
    // Collide answers "Overlap or apart?"), its shapes drawn in grey, and where the test takes
    // several steps the choices of "Which step decides?" and the one the test stopped at.
    const nearOf = (r, key) => r.Near?.find((n) => n.Index === key) ?? null;
    const pairOf = (r, key) => r.Pairs?.find((p) => `${p.First} ${p.Second}` === key) ?? null;
    // Crateclash's pair in focus by the step view's key (site/steps/crateclash.js).
    const crateKey = (f) =>
        f.Case >= 0 ? `case ${f.Case}` : `${f.Boxes[0].Index} ${f.Boxes[1].Index}`;
    const Programs = {
        Gridclash: {
            has: (r, key) => nearOf(r, key) !== null,
            test: (r, key) => nearOf(r, key).Test,
            name: (r, key) => `the cursor square and rectangle ${key}`,
            shapes(ctx, r, key) {
                const n = nearOf(r, key);
                for (const rect of [r.Cursor, n.Shape]) {
                    ctx.rect(
                        rect.Min.x,
                        rect.Min.y,
                        rect.Max.x - rect.Min.x,
                        rect.Max.y - rect.Min.y,
                    );
                }
            },
            choices: Axes.flatMap(([axis, way, min, max]) =>
                intervalTests(min, max).map(([test, words]) => ({
                    id: `${axis}-${test}`,
                    words: `${way}: ${words}`,
                })),
            ),
            decides(r, key) {
                const last = nearOf(r, key).Test.Steps.at(-1);
                return `${last.Along}-${last.Test}`;
            },
        },
        Ringclash: {
            has: (r, key) => nearOf(r, key) !== null,
            test: (r, key) => nearOf(r, key).Test,
            name: (r, key) => `the cursor circle and circle ${key}`,
            shapes(ctx, r, key) {
                for (const c of [r.Cursor, nearOf(r, key).Shape]) {
                    ctx.moveTo(c.Centre.x + c.Radius, c.Centre.y);
                    ctx.arc(c.Centre.x, c.Centre.y, c.Radius, 0, 2 * Math.PI);
                }
            },
        },
        Tiltclash: {
            has: (r, key) => nearOf(r, key) !== null,
            test: (r, key) => nearOf(r, key).Test,
            name: (r, key) => `the cursor square and rectangle ${key}`,
            shapes(ctx, r, key) {
                for (const corners of [r.Cursor.Corners, nearOf(r, key).Shape.Corners]) {
                    ctx.moveTo(corners[0].x, corners[0].y);
                    for (const p of corners.slice(1)) ctx.lineTo(p.x, p.y);
                    ctx.closePath();
                }
            },
            // The test tries the lines in an order of its own: the choice is whose line it
            // stops at, or that none separates the two.
            choices: [
                { id: "First", words: "An edge line of the square separates them" },
                { id: "Second", words: "An edge line of the rectangle separates them" },
                { id: "None", words: "No edge line separates them: the test tries all eight" },
            ],
            decides(r, key) {
                const test = nearOf(r, key).Test;
                return test.Collide ? "None" : test.Steps.at(-1).Owner;
            },
        },
        Orbclash: {
            has: (r, key) => pairOf(r, key) !== null,
            test: (r, key) => pairOf(r, key).Test,
            name: (r, key) => `balls ${key.replace(" ", " and ")}`,
            shapes(ctx, r, key, v) {
                const pair = pairOf(r, key);
                for (const end of [pair.From, pair.To]) {
                    ctx.moveTo(end.X + 6 * v.px, end.Y);
                    ctx.arc(end.X, end.Y, 6 * v.px, 0, 2 * Math.PI);
                }
            },
        },
        Crateclash: {
            has: (r, key) => Boolean(r.Focus?.Shown) && crateKey(r.Focus) === key,
            test: (r) => r.Focus.Test,
            name(r) {
                const f = r.Focus;
                if (f.Case >= 0)
                    return "the first box and the second box of a pair made for the purpose";
                const [picked, partner] = f.Boxes.map((box) => box.Index);
                return `box ${picked}, the picked one, and box ${partner}, its partner`;
            },
            // Each box's outline in the picture: the hull of its corners as the frame drew them
            // (a constructed pair is not in the frame's picture).
            shapes(ctx, r) {
                for (const box of r.Focus.Boxes) {
                    if (!box.Drawn.every((p) => p.InFront)) continue;
                    const hull = ClashCrateLabels.hull(box.Drawn.map((p) => [p.X, p.Y]));
                    hull.forEach(([x, y], k) => (k === 0 ? ctx.moveTo(x, y) : ctx.lineTo(x, y)));
                    ctx.closePath();
                }
            },
            choices: [
                { id: "First", words: "A face plane of the picked box separates them" },
                { id: "Second", words: "A face plane of its partner separates them" },
                { id: "None", words: "No face plane separates them: the test tries all twelve" },
            ],
            decides(r) {
                const test = r.Focus.Test;
                return test.Collide ? "None" : test.Steps.at(-1).Owner;
            },
        },
    };
    const program = Programs[body.dataset.title];
    if (!program) return;
    const kinds = program.choices ? ["overlap", "step"] : ["overlap"];
    const Prompts = { overlap: "Overlap or apart?", step: "Which step decides?" };

    // The question: asked (its kind) and, once the frame it is about is shown, what it is
    // about and its answer; answered once the learner has checked an answer.
    const question = { kind: null, key: null, name: "", answer: null, answered: false };

    // The question's section of the link, kept while the page holds a question.
    ClashLink.section({
        name: "ask",
        what: "question",
        type: F.choice(kinds),
        apply: (kind) => {
            question.kind = kind;
            toggle.checked = true;
            toggle.dispatchEvent(new Event("change"));
        },
        value: () => question.kind ?? undefined,
    });

    function element(tag, attributes = {}, text = "") {
        const made = document.createElement(tag);
        for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
        made.textContent = text;
        return made;
    }

    // The asker's form: which question, and the button that puts it in the link.
    const form = element("details", { class: "ask-form" });
    form.append(element("summary", {}, "Ask a question about the pair in focus"));
    const askChoices = element("fieldset");
    askChoices.append(element("legend", {}, "The question"));
    for (const kind of kinds) {
        const id = `ask-${kind}`;
        const radio = element("input", { type: "radio", name: "ask-kind", id, value: kind });
        if (kind === "overlap") radio.checked = true;
        const label = element("label", { for: id }, Prompts[kind]);
        const row = element("div", { class: "choice" });
        row.append(radio, label);
        askChoices.append(row);
    }
    const askButton = element("button", { type: "button", id: "ask" }, "Ask");
    const askLine = element("p", { id: "ask-line", role: "status" });
    form.append(
        element(
            "p",
            {},
            "Ask puts the question in the page's link, with the picture paused: whoever opens the link answers it before the page shows the test's own answer.",
        ),
        askChoices,
        askButton,
        askLine,
    );
    steps.after(form);

    // The learner's panel: the question, its choices, Check and a status line.
    const panel = element("section", { id: "question", "aria-labelledby": "question-heading" });
    panel.hidden = true;
    const heading = element("h2", { id: "question-heading" }, "A question");
    const held = element(
        "p",
        {},
        "The picture stays on this frame until the question is answered; End still ends the program.",
    );
    const choices = element("fieldset");
    const legend = element("legend");
    choices.append(legend);
    const check = element("button", { type: "button", id: "check-answer" }, "Check");
    const verdict = element("p", { id: "question-status", role: "status", tabindex: "-1" });
    panel.append(heading, held, choices, check, verdict);
    document.getElementById("readout").before(panel);

    const capital = (text) => text[0].toUpperCase() + text.slice(1);

    function focused() {
        const record = L.lastRecord();
        const pair = record ? S.focusOf(record) : null;
        return pair ? { record, pair } : null;
    }

    askButton.addEventListener("click", () => {
        const now = focused();
        if (!now) {
            askLine.textContent = L.isOn()
                ? "There is no pair in focus to ask about: bring the cursor shape near another one."
                : 'Turn on "Show the test" and bring a pair into focus first.';
            return;
        }
        if (body.dataset.state === "running") pause.click();
        // Back to the first step, so that the link's step gives no answer away.
        ClashSteps.show(0);
        question.kind = form.querySelector('input[name="ask-kind"]:checked').value;
        askLine.textContent =
            `The link now asks "${Prompts[question.kind]}" about ` +
            `${program.name(now.record, now.pair.key)}. Copy link copies it.`;
    });

    // The grey shapes over the program's, and no words of the test.
    const cover = {
        draw(ctx, record, view) {
            if (question.key === null || !program.has(record, question.key)) {
                // Before the question is posed the whole picture is covered.
                ctx.fillStyle = "#202020";
                ctx.fillRect(0, 0, L.Width, L.Height);
                return;
            }
            ctx.beginPath();
            program.shapes(ctx, record, question.key, view);
            ctx.fillStyle = Grey;
            ctx.strokeStyle = Grey;
            ctx.lineWidth = 2.5; // over the program's edge pixels
            ctx.setLineDash([]);
            ctx.fill();
            ctx.stroke();
            ctx.strokeStyle = "#ffffff";
            ctx.lineWidth = 1.5 * view.px;
            ctx.stroke();
        },
        words: () => Hidden,
    };

    // The question about the pair in focus on the frame the link opened on.
    function pose() {
        const now = focused();
        if (!now) {
            verdict.textContent =
                "This link asks a question, but no pair is in focus in its picture: there is nothing to answer.";
            panel.hidden = false;
            check.hidden = true;
            release();
            return;
        }
        const { record, pair } = now;
        question.key = pair.key;
        question.name = program.name(record, pair.key);
        const options =
            question.kind === "step"
                ? program.choices
                : [
                      { id: "overlapping", words: "Overlapping" },
                      { id: "apart", words: "Apart" },
                  ];
        question.answer =
            question.kind === "step"
                ? program.decides(record, pair.key)
                : program.test(record, pair.key).Collide
                  ? "overlapping"
                  : "apart";
        const stops = question.kind === "step" ? " It is the one the test stops at." : "";
        legend.textContent = `${Prompts[question.kind]}${stops} ${capital(question.name)}, in grey in the picture.`;
        for (const option of options) {
            const id = `answer-${option.id}`;
            const row = element("div", { class: "choice" });
            row.append(
                element("input", { type: "radio", name: "answer", id, value: option.id }),
                element("label", { for: id }, option.words),
            );
            choices.append(row);
        }
        panel.hidden = false;
        L.coverWith(cover);
        S.withhold(`In focus: ${question.name}. ${Hidden}`);
        // The cases' lines say their answers.
        for (const list of document.querySelectorAll(".cases")) list.hidden = true;
        // The picture stays on the question's frame until it is answered; End still ends.
        pause.disabled = true;
        step.disabled = true;
    }

    // The page as it is without a question: the test's own layer, readout and steps.
    function release() {
        for (const list of document.querySelectorAll(".cases")) list.hidden = false;
        toggle.disabled = false;
        compare.disabled = false;
        const live = body.dataset.state === "paused" || body.dataset.state === "running";
        pause.disabled = !live;
        step.disabled = body.dataset.state !== "paused";
        L.coverWith(null);
        S.withhold(null);
    }

    check.addEventListener("click", () => {
        const chosen = choices.querySelector('input[name="answer"]:checked');
        if (!chosen) {
            verdict.textContent = "Choose an answer first.";
            return;
        }
        const right = chosen.value === question.answer;
        const answer = choices.querySelector(`label[for="answer-${question.answer}"]`).textContent;
        question.answered = true;
        for (const input of choices.querySelectorAll("input")) input.disabled = true;
        check.hidden = true;
        held.hidden = true;
        release();
        const now = focused();
        if (now) S.show(now.pair.count - 1);
        verdict.textContent =
            `${right ? "Right" : "Not this time"}. The test's answer: ${answer}. ` +
            "The step view below shows the step that decides it, and the picture is back.";
        // Check is gone: the keyboard goes on from the answer's line, which is read out.
        verdict.focus();
    });

    // A question from the link waits for the frame it is about, and keeps the page to it.
    const started = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = () => {
        started();
        if (question.kind === null) return;
        if (body.dataset.state === "running") pause.click();
        toggle.disabled = true;
        compare.checked = false;
        compare.dispatchEvent(new Event("change"));
        compare.disabled = true;
        const waiting = () => {
            if (body.dataset.link === "opening" || !L.lastRecord()) {
                requestAnimationFrame(waiting);
                return;
            }
            pose();
        };
        // Until the question is posed nothing of the test is shown.
        L.coverWith(cover);
        S.withhold(Hidden);
        waiting();
    };
})();
