// The site without the network: once a page has loaded, it hands the site to its service worker
// (service-worker.js), which keeps every file of the site, so that all five programs run offline
// from then on. When the site has been rebuilt since the page's files were kept, the page says
// so, and its "Reload" has the new version take over and loads the page again from it.
"use strict";

(function () {
    if (!("serviceWorker" in navigator)) return;
    const TakeOver = "take over"; // as service-worker.js reads it

    function offerReload(waiting) {
        if (document.getElementById("update-line")) return;
        const line = document.createElement("p");
        line.id = "update-line";
        line.setAttribute("role", "status");
        line.textContent = "A new version of this site is ready. ";
        const reload = document.createElement("button");
        reload.type = "button";
        reload.textContent = "Reload";
        reload.addEventListener("click", () => {
            navigator.serviceWorker.addEventListener("controllerchange", () => location.reload());
            waiting.postMessage(TakeOver);
        });
        line.append(reload);
        document.querySelector("main").prepend(line);
    }

    // A new worker waits only while an older one keeps the pages; on a first visit none does.
    function watch(registration) {
        const offerOnceInstalled = (worker) => {
            if (!worker || !navigator.serviceWorker.controller) return;
            if (worker.state === "installed") offerReload(worker);
            worker.addEventListener("statechange", () => {
                if (worker.state === "installed") offerReload(worker);
            });
        };
        offerOnceInstalled(registration.waiting);
        registration.addEventListener("updatefound", () =>
            offerOnceInstalled(registration.installing),
        );
    }

    window.addEventListener("load", () => {
        navigator.serviceWorker.register("service-worker.js").then(watch, (error) => {
            // A frame whose page forbids it, say: the site still runs, only not offline.
            console.warn(`The site will not run offline here: ${error.message}`);
        });
    });
})();
