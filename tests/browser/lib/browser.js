// Debian's Chromium, headless, drawing WebGL with SwiftShader, driven by playwright-core.
import { chromium } from "playwright-core";
import { accessSync, constants } from "node:fs";
import { delimiter, join } from "node:path";
import pipe from "../../../scripts/lib/chromium-pipe.js";

// CHROMIUM if set, else the first chromium on PATH.
export function chromiumPath() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const folder of (process.env.PATH ?? "").split(delimiter)) {
        const candidate = join(folder, "chromium");
        try {
            accessSync(candidate, constants.X_OK);
            return candidate;
        } catch {
            // not in this folder
        }
    }
    throw new Error("no chromium on PATH (install Debian's chromium, or set CHROMIUM)");
}

const Flags = [
    ...pipe.HeadlessFlags,
    // Pages in background tabs and hidden windows keep their animation frames running.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
];

// Launches Chromium with a fresh profile (playwright makes one per launch); extra flags after
// the common ones, such as those that take WebGL away.
export function launchChromium(extra = []) {
    const sandbox = process.getuid?.() === 0 ? ["--no-sandbox"] : [];
    return chromium.launch({
        executablePath: chromiumPath(),
        headless: true,
        args: [...Flags, ...sandbox, ...extra],
    });
}

// A new page that keeps every error of the console and every uncaught exception, in the
// order they came, in page.errors.
// Options go to browser.newPage, such as a deviceScaleFactor.
export async function openPage(browser, url, options = {}) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 }, ...options });
    page.errors = [];
    page.on("console", (message) => {
        if (message.type() === "error") page.errors.push(`console: ${message.text()}`);
    });
    page.on("pageerror", (error) => page.errors.push(`exception: ${error.message}`));
    page.on("requestfailed", (request) => page.errors.push(`request failed: ${request.url()}`));
    if (url) await page.goto(url);
    return page;
}

// The browser's name and version, as Chromium prints them.
export async function chromiumVersion() {
    const browser = await launchChromium();
    const version = browser.version();
    await browser.close();
    return `Chromium ${version}`;
}
