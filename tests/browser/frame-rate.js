// Frames per second of each program's page in headless Chromium with SwiftShader, one program
// at a time. Chromium paces animation frames at 60 a second by default, which is what a viewer
// sees: one run of 600 frames after 300 to warm up. Without the pacing the figures show what a
// frame costs: 600 frames to warm up, then 1000 timed, five runs, the medians.
//   node frame-rate.js [site folder]
import { join } from "node:path";
import { chromiumVersion, launchChromium, openPage } from "./lib/browser.js";
import { Programs } from "./lib/programs.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.argv[2] ?? join(root, "build/browser/site");
const Unpaced = ["--disable-frame-rate-limit", "--disable-gpu-vsync"];

// Before the page's scripts: times the work of every animation-frame callback, so that a
// frame's cost splits into the program's own frame (the scene and the GL calls it issues) and
// the rest (mostly waiting for SwiftShader to draw the previous frame).
function timeCallbacks() {
    const request = window.requestAnimationFrame.bind(window);
    window.callbackMs = 0;
    window.requestAnimationFrame = (callback) =>
        request((now) => {
            const start = performance.now();
            callback(now);
            window.callbackMs += performance.now() - start;
        });
}

// Counts animation frames in the page: the program draws one frame in each.
function timeFrames({ warm, timed }) {
    return new Promise((done) => {
        let frames = 0;
        let start = 0;
        const frame = (now) => {
            frames++;
            if (frames === warm) {
                start = now;
                window.callbackMs = 0;
            }
            if (frames === warm + timed) {
                done({ frame: (now - start) / timed, work: window.callbackMs / timed });
            } else {
                requestAnimationFrame(frame);
            }
        };
        requestAnimationFrame(frame);
    });
}

// The frame costs of one run of the program's page, in milliseconds.
async function measure(browser, url, frames) {
    const page = await openPage(browser);
    await page.addInitScript(timeCallbacks);
    await page.goto(url);
    await page.locator("canvas").waitFor();
    const ms = await page.evaluate(timeFrames, frames);
    if (page.errors.length > 0) throw new Error(`${url}: ${page.errors.join("; ")}`);
    await page.close();
    return ms;
}

function median(values) {
    return [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
}

// The medians of some runs of each program, in a browser launched with the given flags.
async function measureAll(url, { flags, runs, frames }) {
    const browser = await launchChromium(flags);
    const figures = new Map();
    for (const program of Programs) {
        const times = [];
        for (let i = 0; i < runs; i++)
            times.push(await measure(browser, url + program.page, frames));
        figures.set(program, {
            frame: median(times.map((r) => r.frame)),
            work: median(times.map((r) => r.work)),
        });
    }
    await browser.close();
    return figures;
}

const server = await serveFolder(site);
const paced = await measureAll(server.url, {
    flags: [],
    runs: 1,
    frames: { warm: 300, timed: 600 },
});
const unpaced = await measureAll(server.url, {
    flags: Unpaced,
    runs: 5,
    frames: { warm: 600, timed: 1000 },
});
await server.close();

console.log(`${await chromiumVersion()}, SwiftShader:`);
console.log();
console.log(
    "| program | frames per second, paced | frames per second, unpaced | ms per frame, unpaced | ms in the frame function, unpaced |",
);
console.log("|---|---:|---:|---:|---:|");
for (const program of Programs) {
    const [p, u] = [paced.get(program), unpaced.get(program)];
    const fps = (ms) => Math.round(1000 / ms);
    console.log(
        `| ${program.name} | ${fps(p.frame)} | ${fps(u.frame)} | ${u.frame.toFixed(3)} | ${u.work.toFixed(3)} |`,
    );
}
