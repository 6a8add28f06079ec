// Frames per second of each program's page in headless Chromium with SwiftShader, one program
// at a time. Chromium paces animation frames at 60 a second by default, which is what a viewer
// sees: one run of 600 frames after 300 to warm up. Without the pacing the figures show what a
// frame costs: 600 frames to warm up, then 1000 timed, five runs, the medians. Then, paced, with
// everything the pages show off and on ("Show the test", with its step view, and "Compare with the
// exact answer"), at the CPU's speed and slowed four and six times (Chrome's throttling over the
// DevTools protocol), the pointer sweeping the picture: what the program's frame costs (with the
// switches on, the explanations that its C++ makes in the frame included), what reading the
// records and drawing the layer cost beside it, the main thread's whole time a frame
// with the switches off and on, whose difference takes in the layer's painting too, and the frames
// that came later than 20 ms after the one before. Last, the goals: each page's main thread a
// frame, on and slowed four times, over Gridclash's off in the same run, and the frame rates on
// and slowed six times.
//   node frame-rate.js [--shown] [site folder]     --shown: only the runs with the pointer sweeping
import { join } from "node:path";
import { chromiumVersion, launchChromium, openPage } from "./lib/browser.js";
import { Programs } from "./lib/programs.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const shownOnly = process.argv.includes("--shown");
const site =
    process.argv.slice(2).find((argument) => !argument.startsWith("--")) ??
    join(root, "build/browser/site");
const Unpaced = ["--disable-frame-rate-limit", "--disable-gpu-vsync"];

// Before the page's scripts: counts the animation frames and times the work of every
// animation-frame callback, so that a frame's cost splits into the program's own frame (the
// scene and the GL calls it issues) and the rest (mostly waiting for SwiftShader to draw the
// previous frame). The program draws one frame in each animation frame.
function timeCallbacks() {
    const request = window.requestAnimationFrame.bind(window);
    const LateMs = 20; // later than a frame at 60 a second and a few milliseconds
    window.timing = { frames: 0, at: 0, callbackMs: 0, layerMs: 0, late: 0 };
    window.requestAnimationFrame = (callback) =>
        request((now) => {
            const start = performance.now();
            callback(now);
            window.timing.callbackMs += performance.now() - start;
            window.timing.frames++;
            if (window.timing.at > 0 && now - window.timing.at > LateMs) window.timing.late++;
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
// `throttle` times, the switches on or off, the pointer sweeping the picture or left alone.
async function measure(browser, url, { warm, timed }, options = {}) {
    const { throttle = 1, layer = false, sweep = false } = options;
    const page = await openPage(browser);
    const session = await page.context().newCDPSession(page);
    await session.send("Performance.enable");
    if (throttle !== 1) await session.send("Emulation.setCPUThrottlingRate", { rate: throttle });
    await page.addInitScript(timeCallbacks);
    await page.goto(url);
    await page.locator("#canvas").waitFor();
    await page.waitForFunction(() => document.body.dataset.state === "running");
    await page.evaluate(timeLayer);
    if (layer) {
        await page.getByRole("switch", { name: "Show the test" }).check();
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
            late: last.late - first.late,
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
            late: median(times.map((r) => r.late)),
        });
    }
    await browser.close();
    return figures;
}

const Throttles = [1, 4, 6];
const server = await serveFolder(site);
const paced = shownOnly
    ? null
    : await measureAll(server.url, {
          flags: [],
          runs: 1,
          frames: { warm: 300, timed: 600 },
      });
const unpaced = shownOnly
    ? null
    : await measureAll(server.url, {
          flags: Unpaced,
          runs: 5,
          frames: { warm: 600, timed: 1000 },
      });
// Paced, the pointer sweeping: the switches off and on, at full speed and slowed.
const shown = {};
for (const throttle of Throttles) {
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

const fps = (figures) => Math.round(1000 / figures.frame);
console.log(`${await chromiumVersion()}, SwiftShader:`);
if (!shownOnly) {
    console.log();
    console.log(
        "| program | frames per second, paced | frames per second, unpaced | ms per frame, unpaced | ms in the frame function, unpaced |",
    );
    console.log("|---|---:|---:|---:|---:|");
    for (const program of Programs) {
        const [p, u] = [paced.get(program), unpaced.get(program)];
        console.log(
            `| ${program.name} | ${fps(p)} | ${fps(u)} | ${u.frame.toFixed(3)} | ${u.work.toFixed(3)} |`,
        );
    }
}

for (const throttle of Throttles) {
    console.log();
    console.log(
        `Paced, the pointer sweeping the picture, the CPU ${throttle === 1 ? "at full speed" : `slowed ${throttle} times`}, "Show the test" and "Compare with the exact answer" off and on:`,
    );
    console.log();
    console.log(
        "| program | frames per second, off | on | program's frame ms, on | reading and layer ms | main thread ms a frame, off | on | frames over 20 ms, off | on |",
    );
    console.log("|---|---:|---:|---:|---:|---:|---:|---:|---:|");
    for (const program of Programs) {
        const [off, on] = ["off", "on"].map((layer) => shown[`${throttle}${layer}`].get(program));
        const ms = [on.work, on.layer, off.task, on.task].map((c) => c.toFixed(3));
        const cells = [fps(off), fps(on), ...ms, off.late, on.late];
        console.log(`| ${program.name} | ${cells.join(" | ")} |`);
    }
}

// The goals, from the runs above: the main thread a frame, on and slowed four times, at most 1.6
// times Gridclash's off; 60 frames a second on and slowed six times.
const gridclashOff = shown["4off"].get(Programs.find((program) => program.name === "gridclash"));
console.log();
console.log('The goals, "Show the test" and "Compare with the exact answer" on:');
console.log();
console.log(
    "| program | main thread a frame slowed 4 times, over Gridclash's off (at most 1.6) | frames per second slowed 6 times (60) | frames over 20 ms slowed 6 times, of 600 |",
);
console.log("|---|---:|---:|---:|");
for (const program of Programs) {
    const [four, six] = [shown["4on"].get(program), shown["6on"].get(program)];
    console.log(
        `| ${program.name} | ${(four.task / gridclashOff.task).toFixed(2)} | ${fps(six)} | ${six.late} |`,
    );
}
