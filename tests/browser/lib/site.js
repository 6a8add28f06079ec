// The tests' pages come from the site's one server (scripts/lib/serve-site.py, as ./run web runs
// it, on Debian's Python), on 127.0.0.1 at a port the system picks.
import { spawn } from "node:child_process";

const Server = new URL("../../../scripts/lib/serve-site.py", import.meta.url).pathname;

// Serves root; resolves to { url, close } once it listens.
export function serveFolder(root) {
    const server = spawn("/usr/bin/python3", [Server, root, "0"], {
        stdio: ["ignore", "pipe", "pipe"],
    });
    // A test process that ends without closing the server takes it along.
    const endWithUs = () => server.kill();
    process.once("exit", endWithUs);
    let said = "";
    server.stderr.on("data", (text) => (said += text));
    const close = () => {
        process.off("exit", endWithUs);
        if (server.exitCode !== null || server.signalCode !== null) return Promise.resolve();
        return new Promise((done) => {
            server.once("exit", done);
            server.kill();
        });
    };
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.once("exit", (code) =>
            reject(new Error(`the site server ended with ${code}: ${said}`)),
        );
        let out = "";
        server.stdout.on("data", (text) => {
            out += text;
            const address = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
            if (address) resolve({ url: address[0], close });
        });
    });
}
