// What the tests do with a program's page: shots of its canvas in the drawing buffer's pixels,
// and places on it in CSS pixels and in the program's own.
import { readPng, sampleTo } from "./image.js";
import { setTimeout as sleep } from "node:timers/promises";

export const BufferWidth = 640;
export const BufferHeight = 480;

export function canvasOf(page) {
    return page.locator("#canvas");
}

// The canvas as the page shows it, in the drawing buffer's 640 by 480 pixels: a shot of a
// canvas shown on more screen pixels than that (sharp, each buffer pixel a block) is sampled in
// the middle of each block, which gives the buffer's pixels exactly.
export async function shootCanvas(page) {
    const shot = readPng(
        await canvasOf(page).screenshot({ animations: "allow", caret: "initial" }),
    );
    return sampleTo(shot, BufferWidth, BufferHeight);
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

// The buffer pixel the program takes a pointer at CSS place (x, y) for, as the browser layer
// works it out from the canvas's box; unclamped.
export function bufferPixel(box, { x, y }) {
    return {
        x: Math.floor(((x - box.x) * BufferWidth) / box.width),
        y: Math.floor(((y - box.y) * BufferHeight) / box.height),
    };
}

// A whole CSS place over buffer pixel (x, y), or as near it as whole CSS pixels go.
export function cssPlace(box, { x, y }) {
    return {
        x: Math.floor(box.x + ((x + 0.5) * box.width) / BufferWidth),
        y: Math.floor(box.y + ((y + 0.5) * box.height) / BufferHeight),
    };
}

// Moves the mouse over buffer pixel (x, y); points off the canvas lie on the page around it.
export async function pointAt(page, x, y) {
    const place = cssPlace(await canvasOf(page).boundingBox(), { x, y });
    await page.mouse.move(place.x, place.y);
}

// A buffer pixel off the canvas but on the page, margin pixels away from the canvas's edge,
// where no cursor shape drawn can reach into the canvas.
export async function offCanvas(page, margin = 60) {
    const box = await canvasOf(page).boundingBox();
    const view = page.viewportSize();
    const scale = BufferWidth / box.width;
    if (box.x + box.width + margin / scale < view.width)
        return { x: BufferWidth + margin, y: BufferHeight / 2 };
    if (box.y + box.height + margin / scale < view.height)
        return { x: BufferWidth / 2, y: BufferHeight + margin };
    throw new Error("the page has no room beside or below the canvas");
}

// The page's scroll position and zoom.
export function pageView(page) {
    return page.evaluate(() => ({
        scrollX: window.scrollX,
        scrollY: window.scrollY,
        zoom: window.visualViewport.scale,
    }));
}
