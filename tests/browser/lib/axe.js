// axe-core over a page as it stands.
import assert from "node:assert/strict";
import axe from "axe-core";

// Fails with every rule axe finds broken on the page, and where; state says what the page shows.
export async function expectNoViolation(page, state) {
    await page.addScriptTag({ content: axe.source });
    const violations = await page.evaluate(async () =>
        (await window.axe.run()).violations.map(
            (v) =>
                `${v.id} (${v.help}): ${v.nodes.map((node) => node.target.join(" ")).join(", ")}`,
        ),
    );
    assert.deepEqual(violations, [], `${state}: ${violations.join("; ")}`);
}
