// Loads a page in headless Chromium and fails if it reports an error: an uncaught exception,
// console.error, or a resource that did not load. Needs nothing beyond Node.js.
//   node tests/package/page-errors.mjs URL
import chromium from "../../scripts/lib/chromium-pipe.js";

const url = process.argv[2];
// How long the page may take to fire its load event, and how long it runs after it.
const loadTimeoutMs = 30000;
const settleMs = 3000;

const browser = chromium.launch();
const devtools = chromium.connect(browser);
const send = devtools.call;

// The browser asks for /favicon.ico of its own accord; a site need not have one.
const browsersOwn = (entry) => entry.url?.endsWith("/favicon.ico");
const errors = [];
let loaded = false;
devtools.listen(({ method, params }) => {
    if (method === "Runtime.exceptionThrown") {
        const details = params.exceptionDetails;
        errors.push(`uncaught: ${details.exception?.description ?? details.text}`);
    } else if (method === "Runtime.consoleAPICalled" && ["error", "assert"].includes(params.type)) {
        errors.push(
            `console.${params.type}: ${params.args.map((a) => a.value ?? a.description).join(" ")}`,
        );
    } else if (
        method === "Log.entryAdded" &&
        params.entry.level === "error" &&
        !browsersOwn(params.entry)
    ) {
        errors.push(`${params.entry.source}: ${params.entry.text} ${params.entry.url ?? ""}`);
    } else if (method === "Page.loadEventFired") {
        loaded = true;
    }
});

function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

let code = 1;
try {
    const { targetId } = await send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
    for (const domain of ["Runtime", "Log", "Page"]) {
        await send(`${domain}.enable`, {}, sessionId);
    }
    await send("Page.navigate", { url }, sessionId);
    const deadline = Date.now() + loadTimeoutMs;
    while (!loaded && Date.now() < deadline) {
        await sleep(100);
    }
    if (loaded) {
        await sleep(settleMs);
    }
    errors.forEach((error) => console.log(error));
    if (!loaded) {
        console.log(`${url}: no load event within ${loadTimeoutMs / 1000} s`);
    } else if (errors.length === 0) {
        console.log(`${url}: loaded, no errors`);
        code = 0;
    }
    await send("Browser.close").catch(() => {});
} catch (error) {
    console.log(`${url}: ${error.message}\n${browser.output}`);
}
await chromium.close(browser);
process.exit(code);
