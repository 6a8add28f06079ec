// The site's service worker, written when the site is built (MakeWorker.cmake fills in the
// version and the files): it keeps every file of the site in a cache named for the site's
// version, a hash of its files, and answers from there first, so that the site runs offline once
// visited and at once on a weak network. A rebuilt site has a new version and so a new worker,
// which fetches the files afresh and lets the old cache go; the pages show it from their next
// load on.
"use strict";

const Version = "@VERSION@";
// The site's files, one a line, as the build found them.
const Files = `@FILES@`.split("\n");
// Other copies of the site on the same origin keep caches of their own.
const Prefix = `clash ${self.registration.scope} `;
const Kept = Prefix + Version;

self.addEventListener("install", (event) => {
    event.waitUntil(
        caches
            .open(Kept)
            .then((cache) => cache.addAll(Files))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) =>
                Promise.all(
                    names
                        .filter((name) => name.startsWith(Prefix) && name !== Kept)
                        .map((name) => caches.delete(name)),
                ),
            )
            .then(() => self.clients.claim()),
    );
});

// A page is the same page with "?embed" or without; the link after "#" never reaches here.
self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || !request.url.startsWith(self.registration.scope)) return;
    event.respondWith(
        caches
            .open(Kept)
            .then((cache) => cache.match(request, { ignoreSearch: request.mode === "navigate" }))
            .then((kept) => kept || fetch(request)),
    );
});
