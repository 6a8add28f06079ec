// What the browser layer says when something goes wrong, and what it leaves behind at the end:
// a shader that does not compile or link gives its log in the page's one line; a debug build
// (preset browser-debug, build/browser-debug/) stops on a misused matrix stack or a WebGL error, naming it; and once a
// program has ended, the page's events no longer reach it.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { launchChromium, openPage } from "./lib/browser.js";
import { serveFolder } from "./lib/site.js";
import { canvasOf } from "./lib/page.js";

const root = new URL("../..", import.meta.url).pathname;
const site = process.env.CLASH_SITE ?? join(root, "build/browser/site");
const debugSite = process.env.CLASH_DEBUG_SITE ?? join(root, "build/browser-debug/site");
// The debug build has this one program's page.
const DebugPage = "tiltclash.html";

let server;
let debugServer;
let browser;

before(async () => {
    server = await serveFolder(site);
    debugServer = await serveFolder(debugSite);
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    await server?.close();
    await debugServer?.close();
});

// Opens url, with script(arg) run before the page's own scripts if given.
async function open(t, url, script, arg) {
    const page = await openPage(browser);
    t.after(() => page.close());
    if (script) await page.addInitScript(script, arg);
    await page.goto(url);
    return page;
}

function inState(page, state) {
    return page.waitForFunction((s) => document.body.dataset.state === s, state);
}

// Before the page's scripts: the fragment shader's source spoilt, so that it no longer
// compiles, or so that it no longer links with the vertex shader.
function spoilShaders(fault) {
    const shaderSource = WebGLRenderingContext.prototype.shaderSource;
    WebGLRenderingContext.prototype.shaderSource = function (shader, source) {
        if (source.includes("gl_FragColor")) {
            source =
                fault === "compile"
                    ? source.replace("gl_FragColor = Shade;", "gl_FragColor = Shade")
                    : source
                          .replace("varying vec4 Shade;", "varying vec3 Shade;")
                          .replace("gl_FragColor = Shade;", "gl_FragColor = vec4(Shade, 1.0);");
        }
        return shaderSource.call(this, shader, source);
    };
}

describe("a shader that fails", { concurrency: true }, () => {
    const cases = [
        { fault: "compile", says: "the fragment shader does not compile: " },
        { fault: "link", says: "the shaders do not link: " },
    ];
    for (const { fault, says } of cases) {
        it(`to ${fault} is reported with its log in the page's one line`, async (t) => {
            const page = await open(t, server.url + "gridclash.html", spoilShaders, fault);
            await inState(page, "failed");
            const line = await page.locator(".failure").textContent();
            const prefix = `Gridclash: cannot open the window: ${says}`;
            assert.ok(line.startsWith(prefix), line);
            const log = line.slice(prefix.length);
            assert.ok(log.length > 0 && log !== "no log", `no log: ${line}`);
            assert.ok(!/\n/.test(line), `more than one line: ${line}`);
            assert.equal(await page.evaluate(() => document.body.dataset.exitCode), "1");
        });
    }
});

describe("a debug build", { concurrency: true }, () => {
    const cases = [
        {
            misuse: "pops the projection stack's last matrix",
            act: "Module._glPopMatrix()",
            says: "glPopMatrix: the projection matrix stack has no matrix to pop",
        },
        {
            misuse: "pushes a 33rd projection matrix",
            act: "for (let i = 0; i < 32; i++) Module._glPushMatrix()",
            says: "glPushMatrix: the projection matrix stack is full (32 matrices)",
        },
        {
            misuse: "leaves a WebGL error between frames",
            act: 'document.querySelector("canvas").getContext("webgl").enable(0x1234)',
            says: "a WebGL error, 0x0500, ",
        },
    ];
    for (const { misuse, act, says } of cases) {
        it(`stops when the program ${misuse}, and says so`, async (t) => {
            const page = await open(t, debugServer.url + DebugPage);
            await inState(page, "running");
            // From a task of its own, as a frame's calls are made, not from the test's call.
            await page.evaluate(`setTimeout(() => { ${act}; })`);
            await inState(page, "over");
            const line = await page.locator("#status").textContent();
            assert.ok(line.startsWith(`Tiltclash stopped on an error: ${says}`), line);
        });
    }

    it("lets the page's events go once the program has ended", async (t) => {
        const page = await open(t, debugServer.url + DebugPage);
        await inState(page, "running");
        // Whether a key pressed on the canvas is kept from the browser.
        const taken = () =>
            canvasOf(page).evaluate(
                (canvas) =>
                    !canvas.dispatchEvent(
                        new KeyboardEvent("keydown", { code: "Space", key: " ", cancelable: true }),
                    ),
            );
        assert.equal(await taken(), true, "Space reaches the browser while the program runs");
        await page.getByRole("button", { name: "End", exact: true }).click();
        await inState(page, "over");
        const box = await canvasOf(page).boundingBox();
        await page.mouse.move(box.x + 10, box.y + 10);
        await page.mouse.down();
        await page.mouse.move(box.x + 200, box.y + 100);
        await page.mouse.up();
        await canvasOf(page).focus();
        await page.keyboard.press("KeyA");
        assert.equal(await taken(), false, "Space is still kept from the browser");
        assert.deepEqual(page.errors, []);
    });
});
