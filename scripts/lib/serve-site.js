// Serves one folder over HTTP on 127.0.0.1, with the MIME types the site needs (WebAssembly must
// come as application/wasm). node scripts/lib/serve-site.js FOLDER [PORT]: the first free port from
// PORT (8000 when not given) on; prints one line with the address.
"use strict";

const http = require("http");
const fs = require("fs");
const path = require("path");

const root = path.resolve(process.argv[2] || ".");
const firstPort = Number(process.argv[3] || 8000);
const lastPort = firstPort + 20;

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
};

function answer(request, response) {
    const url = new URL(request.url, "http://127.0.0.1");
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (file !== root && !file.startsWith(root + path.sep)) {
        response.writeHead(403).end();
        return;
    }
    if (url.pathname.endsWith("/")) {
        file = path.join(file, "index.html");
    }
    fs.readFile(file, (error, data) => {
        if (error) {
            response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
            return;
        }
        const type = types[path.extname(file)] || "application/octet-stream";
        response.writeHead(200, { "Content-Type": type, "Cache-Control": "no-cache" }).end(data);
    });
}

function listen(port) {
    const server = http.createServer(answer);
    server.once("error", (error) => {
        if (error.code === "EADDRINUSE" && port < lastPort) {
            listen(port + 1);
        } else {
            console.error(`cannot serve ${root}: ${error.message}`);
            process.exit(1);
        }
    });
    server.listen(port, "127.0.0.1", () => {
        console.log(`Serving ${root} on http://127.0.0.1:${port}/ (Ctrl-C stops it)`);
    });
}

listen(firstPort);
