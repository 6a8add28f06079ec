// The site's service worker, written when the site is built (MakeWorker.cmake fills in the
// version and the files): it keeps every file of the site in a cache named for the site's
// version, a hash of its files, and answers this site's requests from there first, so that the
// site runs offline once visited and at once on a weak network. A rebuilt site has a new version
// and so a new worker, which fetches every file afresh but waits while pages of the old version
// are open: each of them says that a new version is ready (offline.js), and only when one asks
// does the new worker take over and the old cache go, so that no page mixes files of two
// versions.
"use strict";

const Version = "@VERSION@";
// The site's files, one a line, as the build found them.
const Files = `@FILES@`.split("\n");
// Other copies of the site on the same origin keep caches of their own.
const Prefix = `clash ${self.registration.scope} `;
const Kept = Prefix + Version;
// What a page posts to have a waiting worker take over.
const TakeOver = "take over";

self.addEventListener("install", (event) => {
    // Past the browser's own cache, which may still hold the files of the version before.
    const requests = Files.map((file) => new Request(file, { cache: "reload" }));
    event.waitUntil(caches.open(Kept).then((cache) => cache.addAll(requests)));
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
            // The first visit's page too, so that it runs offline without a reload.
            .then(() => self.clients.claim()),
    );
});

self.addEventListener("message", (event) => {
    if (event.data === TakeOver) self.skipWaiting();
});

// Only this site's own files; a request for anything else goes to the network untouched. A page
// is the same page with "?embed" or without; the link after "#" never reaches here.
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
