// What the tests read of a page's link: the address after "#", its sections, and the moments
// at which the page has written it or opened it.
import { setTimeout as sleep } from "node:timers/promises";

// The page writes its address at most every half second.
export const LinkTickMs = 500;

export function linkOf(page) {
    return new URL(page.url()).hash.slice(1);
}

// The link's sections by name; a switch that is on reads "".
export function sectionsOf(link) {
    return new URLSearchParams(link);
}

// Waits until the page's link satisfies accept(link, sections) and, if steady, has stayed the
// same over two of the page's ticks; resolves to it.
export async function settledLink(
    page,
    accept = () => true,
    { steady = true, timeout = 20000 } = {},
) {
    const end = Date.now() + timeout;
    let last = null;
    for (;;) {
        const link = linkOf(page);
        if ((!steady || link === last) && accept(link, sectionsOf(link))) return link;
        last = link;
        if (Date.now() > end) {
            throw new Error(`the page's link did not settle as awaited; it reads "${link}"`);
        }
        await sleep(steady ? 2 * LinkTickMs + 100 : LinkTickMs / 5);
    }
}

// Resolves once a page opened from a link shows the link's frame.
export function linkOpened(page, { timeout = 60000 } = {}) {
    return page.waitForFunction(() => document.body.dataset.link === "opened", null, { timeout });
}

export function inState(page, state) {
    return page.waitForFunction((s) => document.body.dataset.state === s, state);
}

// Opens "Put this in a course page" and resolves to the frame's code, once the page has filled
// it in (on the form's toggle event, which comes after the click).
export async function frameCodeOf(page) {
    await page.getByText("Put this in a course page").click();
    const code = page.getByRole("textbox", { name: "The frame's code" });
    await code.evaluate(
        (area) =>
            new Promise((done) => {
                const filled = () => (area.value ? done() : requestAnimationFrame(filled));
                filled();
            }),
    );
    return code.inputValue();
}
