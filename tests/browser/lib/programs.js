// The programs as the browser tests know them: each one's row in the table of programs, and what
// the tests expect of its page.
import { readFileSync } from "node:fs";

// The 8-bit pixel that a colour of three floats in [0, 1] becomes in the frame buffer.
export function pixelOf(red, green, blue) {
    return [red, green, blue].map((c) => Math.round(Math.fround(c) * 255));
}

// The colour of item i: each channel ((i + k) * 1000000 mod 177) / 177 as a 32-bit float.
export function indexColour(i) {
    const channel = (k) => Math.fround(((((i + k) * 1000000) | 0) % 177) / 177);
    return pixelOf(channel(1), channel(2), channel(3));
}

const PlanarHit = pixelOf(0.75, 0.25, 0.25);

// What the tests expect of each program's page beyond its row in demos/programs.cmake. test names
// the collision test's overlap function and the file that defines it, which the page shows.
// Planar programs: cursorProbe is a pixel that the cursor shape always covers, from the pointer,
// and cursorReach how far from that pixel the shape can reach along x or y. Gridclash's square
// has its corner at the pointer, the other shapes their centre; Tiltclash's 20 by 20 square
// turns, so it reaches its half diagonal.
const Expected = {
    gridclash: {
        test: { file: "Col2D/Col2D.cpp", overlap: "AxisRectsCollide" },
        hitColours: [PlanarHit],
        cursorProbe: [5, 5],
        cursorReach: 6,
    },
    ringclash: {
        test: { file: "Col2D/Col2D.cpp", overlap: "CirclesCollide" },
        hitColours: [PlanarHit],
        cursorProbe: [0, 0],
        cursorReach: 10,
    },
    tiltclash: {
        test: { file: "Col2D/Col2D.cpp", overlap: "OrientedRectsCollide" },
        hitColours: [PlanarHit],
        cursorProbe: [0, 0],
        cursorReach: 15,
    },
    orbclash: {
        test: { file: "Col3D/Col3D.cpp", overlap: "SpheresCollide" },
        hitColours: [],
    },
    crateclash: {
        test: { file: "Col3D/Col3D.cpp", overlap: "OrientedBoxesCollide" },
        hitColours: [pixelOf(1, 0, 0)],
    },
};

// The programs in the table's order, as the browser build wrote them beside its site: name,
// title, form ("planar" or "spatial") and page (its file, or null while it has none). Each page
// is tested, with what the tests expect of it above.
const table = JSON.parse(
    readFileSync(new URL("../../../build/browser/programs.json", import.meta.url), "utf8"),
);
for (const program of table) {
    if ((program.page !== null) !== Object.hasOwn(Expected, program.name)) {
        throw new Error(
            program.page
                ? `tests/browser/lib/programs.js expects nothing of the ${program.title} page`
                : `${program.title} has no page (site/scenes/${program.name}.html)`,
        );
    }
}

export const Programs = table
    .filter((program) => program.page !== null)
    .map((program) => ({
        ...program,
        ...Expected[program.name],
        // The share of the 640 by 480 pixels a still must draw as the desktop does.
        agreement: program.form === "planar" ? 0.999 : 0.995,
    }));

export const Planar = Programs.filter((program) => program.form === "planar");
export const Spatial = Programs.filter((program) => program.form === "spatial");
