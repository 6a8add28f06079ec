// The page around one program: it hands the program its canvas, keeps the keyboard on the
// canvas, runs the buttons under it, and says in a line when the program has paused, ended,
// failed or lost its WebGL context.
"use strict";

(function () {
    const title = document.body.dataset.title;
    const canvas = document.getElementById("canvas");
    const status = document.getElementById("status");
    const pause = document.getElementById("pause");
    const step = document.getElementById("step");
    const end = document.getElementById("end");
    const again = document.getElementById("again");
    let lastError = "";
    let state = "starting";

    function say(text) {
        status.textContent = text;
    }

    // The buttons each state offers: while the program runs, Pause (or Resume), Step while
    // paused, and End; once it is over, Start again; nothing when it could not start.
    function enter(next) {
        state = next;
        document.body.dataset.state = next; // the style sheet and whoever drives the page read it
        const live = next === "running" || next === "paused";
        for (const button of [pause, step, end]) {
            button.hidden = next === "over" || next === "failed";
            button.disabled = !live;
        }
        pause.textContent = next === "paused" ? "Resume" : "Pause";
        step.disabled = next !== "paused";
        again.hidden = next !== "over";
        // The focus, left on a button that has gone, moves to the one that takes its place.
        const focus = document.activeElement;
        if (next === "over" && (focus === document.body || focus.hidden)) {
            again.focus();
        }
    }

    // The program is over for good: a line that says why, and the button that starts it again.
    function over(text) {
        say(text);
        enter("over");
    }

    pause.addEventListener("click", () => {
        if (state === "paused") {
            Module._ResumeFrames();
            say("");
            enter("running");
        } else {
            Module._PauseFrames();
            say(`${title} is paused.`);
            enter("paused");
        }
    });
    step.addEventListener("click", () => Module._StepFrame());
    // Escape pressed and let go, for the program to take as it takes the key.
    end.addEventListener("click", () => Module._QueueEscape());
    // Loading the page afresh starts the program again, on a fresh canvas and context.
    again.addEventListener("click", () => location.reload());

    window.Module = {
        canvas: canvas,
        print: (line) => console.log(line),
        printErr: (line) => {
            lastError = line;
            console.error(line);
        },
        onRuntimeInitialized: () => enter("running"),
        onExit: (code) => {
            document.body.dataset.exitCode = String(code); // for whoever drives the page
            if (code === 0) {
                over(`${title} ended.`);
                return;
            }
            // The program could not start: its reason stands where the canvas would be.
            const failure = document.createElement("p");
            failure.className = "failure";
            failure.textContent = lastError.startsWith(title + ":")
                ? lastError
                : title + ": cannot open the window";
            canvas.replaceWith(failure);
            enter("failed");
        },
        onAbort: (what) => over(`${title} stopped on an error: ${lastError || what}`),
    };

    canvas.addEventListener("webglcontextlost", () => {
        if (state !== "running" && state !== "paused") {
            return;
        }
        Module._PauseFrames(); // no frame draws into a context that is gone
        over(`${title} lost its WebGL context (the graphics were reset).`);
    });
    canvas.addEventListener("pointerdown", () => canvas.focus({ preventScroll: true }));
    canvas.focus({ preventScroll: true });

    // Shown on fewer screen pixels than its drawing buffer has, the canvas is smoothed; shown on
    // as many or more, its pixels stay sharp. The size follows the window's (and the zoom).
    function judgeSharpness() {
        const shown = canvas.getBoundingClientRect().width * window.devicePixelRatio;
        canvas.classList.toggle("shrunk", shown < canvas.width);
    }
    window.addEventListener("resize", judgeSharpness);
    judgeSharpness();
})();
