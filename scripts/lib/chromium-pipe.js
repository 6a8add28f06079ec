// Headless Chromium driven over its DevTools protocol on a pipe (--remote-debugging-pipe:
// commands on descriptor 3, answers and events on descriptor 4, each message ended by a NUL
// byte), so that the scripts need nothing beyond Node.js.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

// No first-run work and none of the browser's own calls to the network, which the machine may
// not have.
const QuietFlags = [
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
];

// Headless, WebGL drawn by SwiftShader, and quiet.
const HeadlessFlags = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    ...QuietFlags,
];

// Starts Chromium with a fresh profile folder of its own; CHROMIUM names the browser, otherwise
// the one on PATH.
function launch(extraArgs = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "clash-chromium-"));
    const args = [
        ...HeadlessFlags,
        `--user-data-dir=${profile}`,
        "--remote-debugging-pipe",
        ...extraArgs,
    ];
    // Chromium's sandbox refuses to start as root.
    if (process.getuid?.() === 0) {
        args.unshift("--no-sandbox");
    }
    const browser = spawn(process.env.CHROMIUM || "chromium", args, {
        stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
    });
    browser.profile = profile;
    // What the browser says of itself, for a failure's report; read so that its pipe never fills.
    browser.output = "";
    browser.stderr.on("data", (chunk) => {
        browser.output += chunk;
    });
    return browser;
}

// call(method, params, session) sends one command and answers with its result; every event goes
// to each function given to listen.
function connect(browser) {
    const [commands, answers] = [browser.stdio[3], browser.stdio[4]];
    let next = 0;
    let pending = Buffer.alloc(0);
    const waiting = new Map();
    const listeners = [];
    answers.on("data", (chunk) => {
        pending = Buffer.concat([pending, chunk]);
        for (let end = pending.indexOf(0); end >= 0; end = pending.indexOf(0)) {
            const message = JSON.parse(pending.subarray(0, end).toString("utf8"));
            pending = pending.subarray(end + 1);
            const answer = waiting.get(message.id);
            if (answer) {
                waiting.delete(message.id);
                message.error
                    ? answer.fail(new Error(message.error.message))
                    : answer.done(message.result);
            } else if (message.method) {
                listeners.forEach((listener) => listener(message));
            }
        }
    });
    browser.once("exit", () => {
        for (const answer of waiting.values()) {
            answer.fail(new Error("Chromium ended"));
        }
    });
    const call = (method, params = {}, sessionId = undefined) =>
        new Promise((done, fail) => {
            const id = ++next;
            waiting.set(id, { done, fail });
            commands.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
        });
    const listen = (listener) => listeners.push(listener);
    return { call, listen };
}

// Ends the browser, waits until it has gone and removes its profile folder.
async function close(browser) {
    if (browser.exitCode === null && browser.signalCode === null) {
        const ended = new Promise((done) => browser.once("exit", done));
        browser.kill();
        await ended;
    }
    // The browser's helper processes may still be writing there for a moment after it ends, and
    // a file they add while the folder goes leaves it not empty: remove it again until it has gone.
    for (let attempt = 1; ; attempt++) {
        try {
            fs.rmSync(browser.profile, { recursive: true, force: true });
            return;
        } catch (error) {
            if (error.code !== "ENOTEMPTY" || attempt === 20) throw error;
            await new Promise((done) => setTimeout(done, 250));
        }
    }
}

module.exports = { QuietFlags, HeadlessFlags, launch, connect, close };
