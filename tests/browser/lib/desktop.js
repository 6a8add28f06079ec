// The native programs on an X server of their own (Xvfb, no window manager, Mesa), and
// screenshots of their windows with ImageMagick.
import { spawn, execFile } from "node:child_process";
import { promisify } from "node:util";
import { readPpm } from "./image.js";

const run = promisify(execFile);

// Starts Xvfb on a free display; resolves to { display, stop }.
export function startXvfb() {
    const server = spawn(
        "Xvfb",
        ["-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0", "1024x768x24"],
        { stdio: ["ignore", "ignore", "pipe", "pipe"] },
    );
    let said = "";
    server.stderr.on("data", (text) => (said += text));
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.once("exit", (code) => reject(new Error(`Xvfb ended with ${code}: ${said}`)));
        server.stdio[3].once("data", (number) => {
            resolve({
                display: `:${String(number).trim()}`,
                stop: () => stopProcess(server),
            });
        });
    });
}

function stopProcess(child) {
    if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
    return new Promise((resolve) => {
        child.once("exit", resolve);
        child.kill();
    });
}

// Starts a program on the display; resolves to { window, shoot, stop } once its window shows.
export async function startProgram(executable, title, display) {
    const env = { PATH: process.env.PATH, HOME: process.env.HOME, DISPLAY: display };
    const program = spawn(executable, [], { env, stdio: ["ignore", "ignore", "pipe"] });
    let said = "";
    program.stderr.on("data", (text) => (said += text));
    const tool = (command, args, options = {}) =>
        run(command, args, { env, encoding: "buffer", maxBuffer: 16 << 20, ...options });
    try {
        const found = await tool(
            "xdotool",
            ["search", "--sync", "--onlyvisible", "--name", `^${title}$`],
            {
                timeout: 15000,
            },
        );
        const window = String(found.stdout).trim().split("\n")[0];
        return {
            window,
            shoot: async () =>
                readPpm((await tool("import", ["-window", window, "-depth", "8", "ppm:-"])).stdout),
            stop: () => stopProcess(program),
        };
    } catch (error) {
        await stopProcess(program);
        throw new Error(
            `${title} showed no window (${error.message.split("\n")[0]}); it wrote: ${said}`,
        );
    }
}
