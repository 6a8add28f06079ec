// Saves a picture of each program's canvas, taken by headless Chromium:
//   node scripts/lib/page-screenshots.js ADDRESS FOLDER PROGRAM...
// writes FOLDER/web-PROGRAM.png for each program from ADDRESS/PROGRAM.html and prints its path.
"use strict";

const { launch, connect, close } = require("./chromium-pipe.js");
const fs = require("fs");
const path = require("path");

const [address, folder, ...programs] = process.argv.slice(2);
// Orbclash's balls need some seconds to fall into view; the others show at once.
const settleMs = { orbclash: 9000 };

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function main() {
    const browser = launch(["--window-size=800,1000", "about:blank"]);
    try {
        const devtools = connect(browser);
        fs.mkdirSync(folder, { recursive: true });
        for (const program of programs) {
            const { targetId } = await devtools.call("Target.createTarget", {
                url: `${address}${program}.html`,
            });
            const { sessionId } = await devtools.call("Target.attachToTarget", {
                targetId,
                flatten: true,
            });
            await sleep(settleMs[program] ?? 3000);
            const { result } = await devtools.call(
                "Runtime.evaluate",
                {
                    expression:
                        "JSON.stringify(document.getElementById('canvas').getBoundingClientRect())",
                    returnByValue: true,
                },
                sessionId,
            );
            const box = JSON.parse(result.value);
            const { data } = await devtools.call(
                "Page.captureScreenshot",
                {
                    format: "png",
                    clip: { x: box.left, y: box.top, width: 640, height: 480, scale: 1 },
                },
                sessionId,
            );
            const file = path.resolve(folder, `web-${program}.png`);
            fs.writeFileSync(file, Buffer.from(data, "base64"));
            console.log(file);
            await devtools.call("Target.closeTarget", { targetId });
        }
    } finally {
        await close(browser);
    }
}

main().catch((error) => {
    console.error(`screenshots: ${error.message}`);
    process.exit(1);
});
