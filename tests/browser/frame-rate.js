// Frames per second of each program's page in headless Chromium with SwiftShader, one program
// at a time. Chromium paces animation frames at 60 a second by default, which is what a viewer
// sees: one run of 600 frames after 300 to warm up. Without the pacing the figures show what a
// frame costs: 600 frames to warm up, then 1000 timed, five runs, the medians. Then, paced, with
// "Show the test" on and off, at the CPU's speed and slowed four times (Chrome's throttling over
// the DevTools protocol), the pointer sweeping the picture: what the program's frame costs (with
// the switch on, the explanation that its C++ makes in the frame included), what reading the
// record and drawing the layer cost beside it, and the main thread's whole time a frame with the
// switch off and on, whose difference takes in the layer's painting too. Last, the same with
// "Compare with the exact answer" on alone.
//   node frame-rate.js [site folder]
import { join } from "node:path";
import { chromiumVersion, launchChromium, openPage } from "./lib/browser.js";
import { Programs } from "./lib/programs.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.argv[2] ?? join(root, "build/browser/site");
const Unpaced = ["--disable-frame-rate-limit", "--disable-gpu-vsync"];

// Before the page's scripts: counts the animation frames and times the work of every
// animation-frame callback, so that a frame's cost splits into the program's own frame (the
// scene and the GL calls it issues) and the rest (mostly waiting for SwiftShader to draw the
// previous frame). The program draws one frame in each animation frame.
function timeCallbacks() {
    const request = window.requestAnimationFrame.bind(window);
    window.timing = { frames: 0, at: 0, callbackMs: 0, layerMs: 0 };
    window.requestAnimationFrame = (callback) =>
        request((now) => {
            const start = performance.now();
            callback(now);
            window.timing.callbackMs += performance.now() - start;
            window.timing.frames++;
            window.timing.at = now;
        });
}

// After the page's scripts: times the layer's hook after each frame, its reading of the record
// the program explained in the frame and its drawing commands, apart from the rest of the frame.
function timeLayer() {
    const inner = Module.afterFrame;
    Module.afterFrame = () => {
        const start = performance.now();
        inner();
        window.timing.layerMs += performance.now() - start;
    };
}

// The page's timings and the browser's count of the time its main thread spent in tasks, which
// takes in what follows the callbacks: the style, layout and painting of the page, the readout's
// words and the layer's canvas among them.
async function snapshot(page, session) {
    const timing = await page.evaluate(() => ({ ...window.timing }));
    const { metrics } = await session.send("Performance.getMetrics");
    const task = metrics.find((metric) => metric.name === "TaskDuration").value * 1000;
    return { ...timing, taskMs: task };
}

// The frame costs of one run of the program's page, in milliseconds a frame: with the CPU slowed
// `throttle` times, "Show the test" on or off, the pointer sweeping the picture or left alone.
async function measure(browser, url, { warm, timed }, options = {}) {
    const { throttle = 1, layer = false, compare = false, sweep = false } = options;
    const page = await openPage(browser);
    const session = await page.context().newCDPSession(page);
    await session.send("Performance.enable");
    if (throttle !== 1) await session.send("Emulation.setCPUThrottlingRate", { rate: throttle });
    await page.addInitScript(timeCallbacks);
    await page.goto(url);
    await page.locator("#canvas").waitFor();
    await page.waitForFunction(() => document.body.dataset.state === "running");
    await page.evaluate(timeLayer);
    if (layer) await page.getByRole("switch", { name: "Show the test" }).check();
    if (compare) {
        await page.getByRole("switch", { name: "Compare with the exact answer" }).check();
    }
    // Polled on a timer: polling on animation frames would add callbacks of its own.
    const framesAtLeast = (n) =>
        page.waitForFunction((count) => window.timing.frames >= count, n, {
            polling: 100,
            timeout: 0,
        });
    let timing = true;
    const timedRun = (async () => {
        await framesAtLeast(warm);
        const first = await snapshot(page, session);
        await framesAtLeast(first.frames + timed);
        const last = await snapshot(page, session);
        timing = false;
        const frames = last.frames - first.frames;
        const per = (key) => (last[key] - first[key]) / frames;
        const layerMs = per("layerMs");
        return {
            frame: per("at"),
            work: per("callbackMs") - layerMs,
            layer: layerMs,
            task: per("taskMs"),
        };
    })();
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
    const ms = await timedRun;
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
            task: median(times.map((r) => r.task)),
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
// Paced, the pointer sweeping, "Compare with the exact answer" on, at full speed and slowed.
const compared = {};
for (const throttle of [1, 4]) {
    compared[throttle] = await measureAll(server.url, {
        flags: [],
        runs: 1,
        frames: { warm: 300, timed: 600 },
        throttle,
        compare: true,
        sweep: true,
    });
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

for (const throttle of [1, 4]) {
    console.log();
    console.log(
        `Paced, the pointer sweeping the picture, the CPU ${throttle === 1 ? "at full speed" : `slowed ${throttle} times`}, "Show the test" off and on:`,
    );
    console.log();
    console.log(
        "| program | frames per second, off | on | program's frame ms, on | reading and layer ms | main thread ms a frame, off | on |",
    );
    console.log("|---|---:|---:|---:|---:|---:|---:|");
    for (const program of Programs) {
        const [off, on] = ["off", "on"].map((layer) => shown[`${throttle}${layer}`].get(program));
        const fps = (figures) => Math.round(1000 / figures.frame);
        const cells = [fps(off), fps(on), on.work, on.layer, off.task, on.task];
        const shownCells = cells.map((c, k) => (k < 2 ? c : c.toFixed(3)));
        console.log(`| ${program.name} | ${shownCells.join(" | ")} |`);
    }
}

console.log();
console.log(
    'Paced, the pointer sweeping the picture, "Compare with the exact answer" on, at full speed and with the CPU slowed 4 times:',
);
console.log();
console.log(
    "| program | frames per second | comparison ms a frame | frames per second, slowed 4 times | comparison ms a frame, slowed |",
);
console.log("|---|---:|---:|---:|---:|");
for (const program of Programs) {
    const [full, slow] = [1, 4].map((throttle) => compared[throttle].get(program));
    const fps = (figures) => Math.round(1000 / figures.frame);
    console.log(
        `| ${program.name} | ${fps(full)} | ${full.layer.toFixed(3)} | ${fps(slow)} | ${slow.layer.toFixed(3)} |`,
    );
}
