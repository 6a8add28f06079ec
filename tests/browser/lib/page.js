// What the tests do with a program's page: shots of its canvas, the pointer in canvas pixels.
import { readPng } from "./image.js";
import { setTimeout as sleep } from "node:timers/promises";

export function canvasOf(page) {
    return page.locator("canvas");
}

// The canvas as the page shows it, 640 by 480 pixels at a device pixel ratio of 1.
export async function shootCanvas(page) {
    return readPng(await canvasOf(page).screenshot({ animations: "allow", caret: "initial" }));
}

// Shoots the canvas until accept(shot) holds; resolves to that shot, or throws, saying what
// was awaited, with the last shot kept on the error.
export async function shootUntil(
    page,
    accept,
    { what = "the awaited picture", timeout = 5000, interval = 100 } = {},
) {
    const end = Date.now() + timeout;
    for (;;) {
        const shot = await shootCanvas(page);
        if (accept(shot)) return shot;
        if (Date.now() > end) {
            const error = new Error(`the canvas did not show ${what} within ${timeout} ms`);
            error.shot = shot;
            throw error;
        }
        await sleep(interval);
    }
}

// Moves the pointer to canvas pixel (x, y); points off the canvas lie on the page around it.
export async function pointAt(page, x, y) {
    const box = await canvasOf(page).boundingBox();
    await page.mouse.move(box.x + x, box.y + y);
}

// A canvas pixel off the canvas but on the page, margin pixels away from the canvas's edge,
// where no cursor shape drawn can reach into the canvas.
export async function offCanvas(page, margin = 60) {
    const box = await canvasOf(page).boundingBox();
    const view = page.viewportSize();
    if (box.x + box.width + margin < view.width)
        return { x: box.width + margin, y: box.height / 2 };
    if (box.y + box.height + margin < view.height)
        return { x: box.width / 2, y: box.height + margin };
    throw new Error("the page has no room beside or below the canvas");
}
