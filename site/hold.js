// The picture's own keys, which hold a situation still: while the canvas has the keyboard, Space
// presses Pause or Resume, "." runs one frame (pausing first), and the arrow keys move the
// cursor shape by a pixel of the program's, ten with Shift, and hold it there. They become what
// the program reads already, the pause and the cursor's place; every key still reaches the
// program as before, and Escape alone ends it, also while paused. A click on the canvas holds
// the shape too (the browser layer's pointer rules, host/browser/Pointers.h).
"use strict";

(function () {
    const canvas = document.getElementById("canvas");
    const pause = document.getElementById("pause");
    const step = document.getElementById("step");
    const Far = 10; // pixels an arrow moves the shape with Shift

    const arrows = {
        ArrowLeft: [-1, 0],
        ArrowRight: [1, 0],
        ArrowUp: [0, -1],
        ArrowDown: [0, 1],
    };

    // While paused, one frame; while running, the pause, then one frame.
    function oneFrame() {
        if (document.body.dataset.state === "running") pause.click();
        step.click();
    }

    canvas.addEventListener("keydown", (event) => {
        const state = document.body.dataset.state;
        if (state !== "running" && state !== "paused") return;
        if (event.code === "Escape") {
            // Paused, the program would take the key only on Resume: it resumes, and the key
            // ends it as on the desktop (Alt with Escape alone is the system's and leaves it be).
            if (state === "paused" && !(event.altKey && !event.ctrlKey)) pause.click();
            return;
        }
        // Shortcuts with Ctrl, Alt or Meta stay the browser's.
        if (event.ctrlKey || event.altKey || event.metaKey) return;
        if (event.code === "Space") {
            if (!event.repeat) pause.click();
        } else if (event.key === ".") {
            oneFrame();
        } else if (event.key in arrows) {
            const reach = event.shiftKey ? Far : 1;
            const [dx, dy] = arrows[event.key];
            Module._NudgeCursor(dx * reach, dy * reach);
        } else {
            return;
        }
        event.preventDefault();
    });
})();
