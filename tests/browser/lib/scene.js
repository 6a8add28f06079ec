// What a screenshot of a scene shows: its colours, and the empty places a cursor shape can be
// seen in.
import { indexColour } from "./programs.js";
import { shootUntil } from "./page.js";

export const Black = [0, 0, 0];
export const White = [255, 255, 255];

// Every colour the program may draw: black, the index colours of every item it can have, its
// highlight colours, and in space the white floor.
export function sceneColours(program) {
    const colours = [Black, ...program.hitColours];
    for (let i = 0; i < 100; i++) colours.push(indexColour(i));
    if (program.form === "spatial") colours.push(White);
    return colours;
}

// Channels within 1: the frame buffers may round a float colour either way.
export function near(a, b) {
    return a.every((c, k) => Math.abs(c - b[k]) <= 1);
}

export function isOneOf(pixel, colours) {
    return colours.some((colour) => near(pixel, colour));
}

// How many pixels are black, white or another colour, and the first pixel in a colour the
// scene never draws.
export function census(image, colours) {
    const counts = { black: 0, white: 0, other: 0, stranger: null };
    for (let y = 0; y < image.height; y++) {
        for (let x = 0; x < image.width; x++) {
            const pixel = image.at(x, y);
            if (pixel.every((c) => c === 0)) counts.black++;
            else if (pixel.every((c) => c === 255)) counts.white++;
            else counts.other++;
            if (!counts.stranger && !isOneOf(pixel, colours)) counts.stranger = { x, y, pixel };
        }
    }
    return counts;
}

// Whether the scene shows: some shapes in the planar programs; in space a good part of the
// white floor and the balls or boxes on it.
export function sceneShows(program, counts) {
    const area = 640 * 480;
    if (program.form === "planar") return counts.other > 0;
    return counts.white > area / 10 && counts.other > area / 500;
}

// Centres of black squares of 2 * half + 1 pixels a side, no two overlapping: the places where
// a cursor shape can be seen with black around it.
export function emptySpots(image, half) {
    const w = image.width;
    const h = image.height;
    // lit[y][x]: the lit pixels in [0, x) by [0, y), so that any square is counted in four lookups.
    const lit = new Int32Array((w + 1) * (h + 1));
    const at = (x, y) => y * (w + 1) + x;
    for (let y = 0; y < h; y++) {
        for (let x = 0; x < w; x++) {
            lit[at(x + 1, y + 1)] =
                lit[at(x, y + 1)] +
                lit[at(x + 1, y)] -
                lit[at(x, y)] +
                (image.isBlackAt(x, y) ? 0 : 1);
        }
    }
    const spots = [];
    for (let cy = half; cy + half < h; cy += 4) {
        for (let cx = half; cx + half < w; cx += 4) {
            const [x0, y0, x1, y1] = [cx - half, cy - half, cx + half + 1, cy + half + 1];
            const empty =
                lit[at(x1, y1)] - lit[at(x0, y1)] - lit[at(x1, y0)] + lit[at(x0, y0)] === 0;
            const apart = spots.every(
                (s) => Math.abs(s.x - cx) > 2 * half || Math.abs(s.y - cy) > 2 * half,
            );
            if (empty && apart) spots.push({ x: cx, y: cy });
        }
    }
    return spots;
}

// The points around a cursor probe that its shape can never reach.
export function around({ x, y }, reach) {
    const d = reach + 4;
    return [
        [-d, 0],
        [d, 0],
        [0, -d],
        [0, d],
        [-d, -d],
        [d, -d],
        [-d, d],
        [d, d],
    ].map(([dx, dy]) => ({ x: x + dx, y: y + dy }));
}

// Waits for the program's scene to show and then stand still, two shots alike; resolves to it.
export async function restingScene(page, program) {
    const colours = sceneColours(program);
    let previous = await shootUntil(page, (shot) => sceneShows(program, census(shot, colours)), {
        what: "the scene",
    });
    return shootUntil(
        page,
        (shot) => {
            const still = shot.equals(previous);
            previous = shot;
            return still;
        },
        { what: "the scene at rest" },
    );
}

// Three empty places of a scene far apart, where a cursor shape can be seen: the lowest, the
// highest and one between, in that order, so that going from one to the next goes up and down.
export function threeEmptySpots(scene, program) {
    const spots = emptySpots(scene, program.cursorReach + 8);
    if (spots.length < 3) throw new Error("no three empty places in the scene");
    return [spots.at(-1), spots[0], spots[Math.floor(spots.length / 2)]];
}

// Throws, with the shot, unless the cursor shape is at the probe in a scene colour with black
// around it.
export function expectCursorAt(shot, probe, program) {
    const fail = (message) => Object.assign(new Error(message), { shot });
    if (!isOneOf(shot.at(probe.x, probe.y), sceneColours(program))) {
        throw fail(`the cursor shape at ${probe.x}, ${probe.y} is not in a scene colour`);
    }
    for (const p of around(probe, program.cursorReach)) {
        if (!shot.isBlackAt(p.x, p.y))
            throw fail(`not black at ${p.x}, ${p.y} beside the cursor shape`);
    }
}
