// "Cases worth seeing": under each program's explanation, links that open the program where its
// test is at an edge, each with a line on what it shows. This table is the one list of them:
// the page builds its list from it and tests/browser/cases.test.js opens every link and holds
// the pair in focus to the answer here. The scenes were found by bench/CaseSearch.cpp
// (clash_cases), which runs the real scenes seeded as the page seeds them; those with an
// "edit=" section change a shape or two of such a scene to make an edge the scenes do not meet.
"use strict";

window.ClashCases = {
    Gridclash: [
        {
            link: "v=1&seed=1&at=598,228&paused&test",
            shows: "The square against the right edge of rectangle 1: they touch along it, and touching counts as apart.",
            pair: "rectangle 1",
            answer: "apart",
        },
        {
            link: "v=1&seed=1&at=598,242&paused&test",
            shows: "The square's top-left corner on the bottom-right corner of rectangle 1: they meet at that one point, which counts as apart.",
            pair: "rectangle 1",
            answer: "apart",
        },
        {
            link: "v=1&seed=1&at=598,228&paused&test&edit=1,598,228,1e1,1e1",
            shows: "Rectangle 1 edited to the square's very place and size: every edge lies on the other's, so no edge is strictly inside the other, and the test's last question on each side, whether the two stretches are the same, finds they are and calls them overlapping.",
            pair: "rectangle 1",
            answer: "overlapping",
        },
    ],
    Ringclash: [
        {
            link: "v=1&seed=1&at=236,437&paused&test",
            shows: "The cursor circle exactly as far from circle 1 as their radii add up to: the rims touch at one point, which counts as apart.",
            pair: "circle 1",
            answer: "apart",
        },
    ],
    Tiltclash: [
        {
            link: "v=1&seed=1&at=237,453&clock=1147&paused&test",
            shows: "A corner less than 0.0001 pixels across an edge line: within the tolerance it counts as on the line, so the square and rectangle 0 are apart.",
            pair: "rectangle 0",
            answer: "apart",
        },
        {
            link: "v=1&seed=1&at=222,36&clock=1498&paused&test",
            shows: "The square turned as rectangle 4 is, to the millisecond, a side less than a pixel from its side: parallel edges, and an edge line between them.",
            pair: "rectangle 4",
            answer: "apart",
        },
        {
            link: "v=1&seed=1&at=405,42&clock=0&paused&test",
            shows: "Rectangle 1 across the square like a bar, no corner of either inside the other: no edge line separates them, so they overlap.",
            pair: "rectangle 1",
            answer: "overlapping",
        },
    ],
    Orbclash: [
        {
            link: "v=1&seed=1&frame=887&clock=0&paused&test",
            shows: "Two balls overlapping by less than the step between neighbouring 32-bit floats: the test still finds them overlapping.",
            pair: "balls 0 and 41",
            answer: "overlapping",
        },
        {
            link: "v=1&seed=1&frame=1&clock=0&paused&test&edit=0,0,1,0,1~1,0,1,0,1",
            shows: "Balls 0 and 1 edited to start at one point on the floor: on the first frame the test finds their centres 0 apart, so they overlap, and with no line between the centres the push sends them apart sideways.",
            pair: "balls 0 and 1",
            answer: "overlapping",
        },
    ],
    Crateclash: [
        {
            link: "v=1&seed=1&clock=0&paused&test&case=0&compare",
            shows: "Two boxes made for the purpose, their edges crossing about half a unit apart: no face plane of either lies between them, so the test, which tries only face planes, calls them overlapping, while the exact answer finds a plane along an edge of each that parts them.",
            pair: "the first box and the second box",
            answer: "overlapping",
        },
    ],
};

(function () {
    if (typeof document === "undefined") return; // read as a table, as the tests do
    const cases = window.ClashCases[document.body.dataset.title] ?? [];
    const explanation = document.querySelector(".explanation");
    if (cases.length === 0 || !explanation) return;
    const section = document.createElement("section");
    section.className = "cases";
    section.setAttribute("aria-labelledby", "cases-heading");
    const heading = document.createElement("h2");
    heading.id = "cases-heading";
    heading.textContent = "Cases worth seeing";
    const about = document.createElement("p");
    about.textContent =
        "Each opens the picture paused where the test is at one of its edges, with the test shown.";
    const list = document.createElement("ul");
    for (const { link, shows } of cases) {
        const item = document.createElement("li");
        const anchor = document.createElement("a");
        anchor.href = `#${link}`;
        anchor.textContent = shows;
        // Opened at once: left to the page's hashchange, the address it keeps current could
        // take the link's place before the page reloads.
        anchor.addEventListener("click", (event) => {
            if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey) return;
            event.preventDefault();
            history.replaceState(history.state, "", anchor.href);
            location.reload();
        });
        item.append(anchor);
        list.append(item);
    }
    section.append(heading, about, list);
    explanation.after(section);
})();
