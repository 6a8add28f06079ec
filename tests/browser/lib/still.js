// Waiting for a scene to come to rest: the still builds stop moving their scene after a fixed
// number of frames, and a screenshot is taken once the scene shows and stops changing.
import { census, sceneColours, sceneShows } from "./scene.js";
import { setTimeout as sleep } from "node:timers/promises";

// Calls shoot every interval until the scene shows and `quiet` shots in a row are the same;
// resolves to that shot. Orbclash's balls fall into view only after some hundred frames, so
// a scene that shows nothing yet never counts as at rest.
export async function shootWhenSettled(
    shoot,
    program,
    { interval = 400, quiet = 4, timeout = 90000 } = {},
) {
    const colours = sceneColours(program);
    const end = Date.now() + timeout;
    let last = null;
    let same = 0;
    for (;;) {
        const shot = await shoot();
        same = last && shot.equals(last) ? same + 1 : 1;
        last = shot;
        if (same >= quiet && sceneShows(program, census(shot, colours))) return shot;
        if (Date.now() > end) {
            const error = new Error(
                `${program.title}: the scene did not come to rest in ${timeout} ms`,
            );
            error.shot = shot;
            throw error;
        }
        await sleep(interval);
    }
}
