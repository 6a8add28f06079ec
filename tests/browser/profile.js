// Where each page's main thread spends its time: the DevTools profiler over 10 seconds of the
// page, paced, everything the page shows on ("Show the test" with its step view, and "Compare
// with the exact answer"), the pointer sweeping the picture, the CPU slowed four and six times,
// and the functions that took the most time of their own, as shares of the time the thread was
// busy. Run over the site built with the WebAssembly functions' names (preset
// browser-profile), so that the program's functions are named too. The tests never run this.
//   node profile.js [site folder] [functions a table]
import { join } from "node:path";
import { launchChromium, openPage } from "./lib/browser.js";
import { Programs } from "./lib/programs.js";
import { serveFolder } from "./lib/site.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.argv[2] ?? join(root, "build/browser-profile/site");
const Top = Number(process.argv[3] ?? 8);
const Throttles = [4, 6];
const ProfiledMs = 10000;
const Idle = new Set(["(idle)", "(program)"]); // the thread waiting, and the browser's own work

// Each function's time of its own, in milliseconds, from a profile of the CPU profiler.
function selfTimes({ nodes, samples, timeDeltas }) {
    const names = new Map(
        nodes.map(({ id, callFrame }) => {
            const file = callFrame.url.split("/").at(-1);
            return [
                id,
                file
                    ? `${callFrame.functionName || "(anonymous)"} (${file})`
                    : callFrame.functionName,
            ];
        }),
    );
    const times = new Map();
    samples.forEach((node, k) => {
        const name = names.get(node);
        times.set(name, (times.get(name) ?? 0) + timeDeltas[k] / 1000);
    });
    return times;
}

async function profile(browser, url, throttle) {
    const page = await openPage(browser);
    const session = await page.context().newCDPSession(page);
    await session.send("Emulation.setCPUThrottlingRate", { rate: throttle });
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === "running");
    await page.getByRole("switch", { name: "Show the test" }).check();
    await page.getByRole("switch", { name: "Compare with the exact answer" }).check();
    const box = await page.locator("#canvas").boundingBox();
    await session.send("Profiler.enable");
    await session.send("Profiler.start");
    const end = Date.now() + ProfiledMs;
    for (let t = 0; Date.now() < end; t++) {
        // The slow figure of eight of the frame-rate benchmark.
        const x = box.x + box.width * (0.5 + 0.45 * Math.sin(t / 40));
        const y = box.y + box.height * (0.5 + 0.45 * Math.sin(t / 20));
        await page.mouse.move(x, y);
        await new Promise((resolve) => setTimeout(resolve, 30));
    }
    const { profile: taken } = await session.send("Profiler.stop");
    await page.close();
    return selfTimes(taken);
}

const server = await serveFolder(site);
const browser = await launchChromium();
for (const throttle of Throttles) {
    for (const program of Programs) {
        const times = await profile(browser, server.url + program.page, throttle);
        const busy = [...times].filter(([name]) => !Idle.has(name));
        const total = busy.reduce((sum, [, ms]) => sum + ms, 0);
        const top = busy.sort((a, b) => b[1] - a[1]).slice(0, Top);
        const share = (ms) => `${((100 * ms) / total).toFixed(1)} %`;
        console.log(
            `${program.title}, slowed ${throttle} times, busy ${(total / (ProfiledMs / 1000)).toFixed(0)} ms a second: ` +
                top.map(([name, ms]) => `${name} ${share(ms)}`).join(", "),
        );
    }
}
await browser.close();
await server.close();
