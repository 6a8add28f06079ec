// The site without the network: once a page has loaded, it hands the site to its service worker
// (service-worker.js), which keeps every file of the site, so that all five programs run offline
// from then on.
"use strict";

(function () {
    if (!("serviceWorker" in navigator)) return;
    window.addEventListener("load", () => {
        navigator.serviceWorker.register("service-worker.js").catch((error) => {
            // A frame whose page forbids it, say: the site still runs, only not offline.
            console.warn(`The site will not run offline here: ${error.message}`);
        });
    });
})();
