// Frames per second of each program's page in headless Chromium with SwiftShader, one program
// at a time. Chromium paces animation frames at 60 a second by default, which is what a viewer
// sees: one run of 600 frames after 300 to warm up. Without the pacing the figures show what a
// frame costs: 600 frames to warm up, then 1000 timed, five runs, the medians. Then, paced, with
// "Show the test" on and off, at the CPU's speed and slowed four times (Chrome's throttling over
// the DevTools protocol), the pointer sweeping the picture: what the program's frame costs, and
// what the explanation and its layer cost beside it.
//   node frame-rate.js [site folder]
import { join } from "node:path";
import { chromiumVersion, launchChromium, openPage } from "./lib/browser.js";
import { Programs } from "./lib/programs.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.argv[2] ?? join(root, "build-web/site");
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

// After the page's scripts: times the layer's hooks around each frame, the program's explanation
// of the frame and the layer's drawing, apart from the rest of the frame.
function timeLayer() {
    window.layerMs = 0;
    for (const hook of ["beforeFrame", "afterFrame"]) {
        const inner = Module[hook];
        Module[hook] = () => {
            const start = performance.now();
            inner();
            window.layerMs += performance.now() - start;
        };
    }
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
                window.layerMs = 0;
            }
            if (frames === warm + timed) {
                const layer = (window.layerMs ?? 0) / timed;
                done({
                    frame: (now - start) / timed,
                    work: window.callbackMs / timed - layer,
                    layer,
                });
            } else {
                requestAnimationFrame(frame);
            }
        };
        requestAnimationFrame(frame);
    });
}

// The frame costs of one run of the program's page, in milliseconds: with the CPU slowed
// `throttle` times, "Show the test" on or off, the pointer sweeping the picture or left alone.
async function measure(browser, url, frames, { throttle = 1, layer = false, sweep = false } = {}) {
    const page = await openPage(browser);
    if (throttle !== 1) {
        const session = await page.context().newCDPSession(page);
        await session.send("Emulation.setCPUThrottlingRate", { rate: throttle });
    }
    await page.addInitScript(timeCallbacks);
    await page.goto(url);
    await page.locator("#canvas").waitFor();
    await page.waitForFunction(() => document.body.dataset.state === "running");
    await page.evaluate(timeLayer);
    if (layer) await page.getByRole("switch", { name: "Show the test" }).check();
    let timing = true;
    const timed = page.evaluate(timeFrames, frames).finally(() => (timing = false));
    if (sweep) {
        const box = await page.locator("#canvas").boundingBox();
        for (let t = 0; timing; t++) {
            // A slow figure of eight over the whole picture.
            const x = box.x + box.width * (0.5 + 0.45 * Math.sin(t / 40));
            const y = box.y + box.height * (0.5 + 0.45 * Math.sin(t / 20));
            await page.mouse.move(x, y);
            await new Promise((resolve) => setTimeout(resolve, 30));
        }
    }
    const ms = await timed;
    if (page.errors.length > 0) throw new Error(`${url}: ${page.errors.join("; ")}`);
    await page.close();
    return ms;
}

function median(values) {
    return [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
}

// The medians of some runs of each program, in a browser launched with the given flags.
async function measureAll(url, { flags, runs, frames, ...options }) {
    const browser = await launchChromium(flags);
    const figures = new Map();
    for (const program of Programs) {
        const times = [];
        for (let i = 0; i < runs; i++)
            times.push(await measure(browser, url + program.page, frames, options));
        figures.set(program, {
            frame: median(times.map((r) => r.frame)),
            work: median(times.map((r) => r.work)),
            layer: median(times.map((r) => r.layer)),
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
// Paced, the pointer sweeping: the switch off and on, at full speed and slowed four times.
const shown = {};
for (const throttle of [1, 4]) {
    for (const layer of [false, true]) {
        shown[`${throttle}${layer ? "on" : "off"}`] = await measureAll(server.url, {
            flags: [],
            runs: 1,
            frames: { warm: 300, timed: 600 },
            throttle,
            layer,
            sweep: true,
        });
    }
}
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

console.log();
console.log(
    'Paced, the pointer sweeping the picture, "Show the test" off and on, the CPU at full speed (x1) and slowed four times (x4):',
);
console.log();
console.log(
    "| program | frames per second, off, x1 | on, x1 | off, x4 | on, x4 | program's frame ms, on, x1 | explanation and layer ms, x1 | program's frame ms, on, x4 | explanation and layer ms, x4 |",
);
console.log("|---|---:|---:|---:|---:|---:|---:|---:|---:|");
for (const program of Programs) {
    const at = (key) => shown[key].get(program);
    const fps = (key) => Math.round(1000 / at(key).frame);
    const ms = (key, what) => at(key)[what].toFixed(3);
    console.log(
        `| ${program.name} | ${fps("1off")} | ${fps("1on")} | ${fps("4off")} | ${fps("4on")} | ${ms("1on", "work")} | ${ms("1on", "layer")} | ${ms("4on", "work")} | ${ms("4on", "layer")} |`,
    );
}
