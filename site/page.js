// The page around one program: it hands the program its canvas, keeps the keyboard on the
// canvas, and says in a line when the program has ended, failed or lost its WebGL context.
"use strict";

(function () {
    const title = document.body.dataset.title;
    const canvas = document.getElementById("canvas");
    const status = document.getElementById("status");
    let lastError = "";
    let running = true;

    function say(text) {
        status.textContent = text;
    }

    // A line and a button that loads the page afresh, which starts the program again.
    function offerRestart(text) {
        say(text + " ");
        const again = document.createElement("button");
        again.type = "button";
        again.textContent = "Start again";
        again.addEventListener("click", () => location.reload());
        status.appendChild(again);
    }

    window.Module = {
        canvas: canvas,
        print: (line) => console.log(line),
        printErr: (line) => {
            lastError = line;
            console.error(line);
        },
        onExit: (code) => {
            running = false;
            document.body.dataset.exitCode = String(code); // for whoever drives the page
            if (code === 0) {
                say(title + " ended. Reload the page to start it again.");
                return;
            }
            // The program could not start: its reason stands where the canvas would be.
            const failure = document.createElement("p");
            failure.className = "failure";
            failure.textContent = lastError.startsWith(title + ":")
                ? lastError
                : title + ": cannot open the window";
            canvas.replaceWith(failure);
        },
        onAbort: () => {
            running = false;
            offerRestart(title + " stopped on an error.");
        },
    };

    canvas.addEventListener("webglcontextlost", () => {
        if (!running) {
            return;
        }
        running = false;
        Module.pauseMainLoop();
        offerRestart(title + " lost its WebGL context (the graphics were reset).");
    });
    canvas.addEventListener("mousedown", () => canvas.focus({ preventScroll: true }));
    canvas.focus({ preventScroll: true });
})();
