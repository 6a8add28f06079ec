// Where the layer's labels go: each label tries places round its anchor, nearest first, and
// takes the first that lies inside the picture, on no label placed before it and on nothing
// that must stay in sight (the shapes in focus and the gap between them, the inset, a plot).
// Past the first ring of places a label is joined to its anchor by a leader line; a label that
// finds no place at all is dropped, so the most important labels are placed first. Boxes are
// kept in typed arrays made once, so that placing a frame's labels allocates nothing.
"use strict";

window.ClashLabels = (function () {
    const Fields = 4; // left, top, right, bottom
    // The ways a label may lie from its anchor, best first: right, left, above, below, then the
    // four corners. A label lies the ring's distance away from the anchor that way.
    const WaysX = [1, -1, 0, 0, 1, -1, 1, -1];
    const WaysY = [0, 0, -1, 1, -1, -1, 1, 1];

    const named = new Map(); // every placer by its name, for what the tests read back

    // A placer that holds at most capacity labels and obstacles a frame.
    function placer(name, capacity = 64) {
        const labels = new Float64Array(capacity * Fields);
        const obstacles = new Float64Array(capacity * Fields);
        const bounds = new Float64Array(Fields);
        let labelCount = 0;
        let obstacleCount = 0;
        let overflowed = false; // an obstacle had no room: no label is placed

        const overlaps = (boxes, count, left, top, right, bottom) => {
            for (let k = 0; k < count * Fields; k += Fields) {
                if (
                    left < boxes[k + 2] &&
                    boxes[k] < right &&
                    top < boxes[k + 3] &&
                    boxes[k + 1] < bottom
                )
                    return true;
            }
            return false;
        };

        const self = {
            // Where the last label placed lies, and whether it needs a leader line.
            left: 0,
            top: 0,
            leader: false,

            // A new frame: nothing placed, inside the rectangle from (left, top) to (right,
            // bottom).
            begin(left, top, right, bottom) {
                bounds[0] = left;
                bounds[1] = top;
                bounds[2] = right;
                bounds[3] = bottom;
                labelCount = 0;
                obstacleCount = 0;
                overflowed = false;
            },

            // Keeps every later label off the box; a box beyond capacity is kept out by
            // dropping the labels instead.
            avoid(left, top, right, bottom) {
                if (obstacleCount === capacity) {
                    overflowed = true;
                    return;
                }
                const k = obstacleCount++ * Fields;
                obstacles[k] = Math.min(left, right);
                obstacles[k + 1] = Math.min(top, bottom);
                obstacles[k + 2] = Math.max(left, right);
                obstacles[k + 3] = Math.max(top, bottom);
            },

            // Whether a w by h label with its top-left corner at (left, top) has room there.
            fits(left, top, w, h) {
                const right = left + w;
                const bottom = top + h;
                return (
                    !overflowed &&
                    labelCount < capacity &&
                    left >= bounds[0] &&
                    top >= bounds[1] &&
                    right <= bounds[2] &&
                    bottom <= bounds[3] &&
                    !overlaps(labels, labelCount, left, top, right, bottom) &&
                    !overlaps(obstacles, obstacleCount, left, top, right, bottom)
                );
            },

            // Places the label there if it has room; whether it did.
            take(left, top, w, h) {
                if (!self.fits(left, top, w, h)) return false;
                const k = labelCount++ * Fields;
                labels[k] = left;
                labels[k + 1] = top;
                labels[k + 2] = left + w;
                labels[k + 3] = top + h;
                self.left = left;
                self.top = top;
                self.leader = false;
                return true;
            },

            // Places a w by h label round the anchor (x, y): gap away from it, then on rings
            // step farther out, up to rings of them. Whether it found a place; self.left and
            // self.top say where, and self.leader whether it lies past the first ring.
            around(x, y, w, h, gap, step, rings = 4) {
                for (let ring = 0; ring < rings; ring++) {
                    const d = gap + ring * step;
                    for (let k = 0; k < WaysX.length; k++) {
                        const left = WaysX[k] > 0 ? x + d : WaysX[k] < 0 ? x - d - w : x - w / 2;
                        const top = WaysY[k] > 0 ? y + d : WaysY[k] < 0 ? y - d - h : y - h / 2;
                        if (self.take(left, top, w, h)) {
                            self.leader = ring > 0;
                            return true;
                        }
                    }
                }
                return false;
            },

            // The frame's boxes as plain arrays [left, top, right, bottom]: for the tests.
            snapshot() {
                const boxes = (array, count) =>
                    Array.from({ length: count }, (_, k) =>
                        Array.from(array.subarray(k * Fields, (k + 1) * Fields)),
                    );
                return {
                    bounds: Array.from(bounds),
                    labels: boxes(labels, labelCount),
                    obstacles: boxes(obstacles, obstacleCount),
                };
            },
        };
        if (name) named.set(name, self);
        return self;
    }

    // The point of the box nearest to (x, y), where a leader line from (x, y) ends.
    function nearestOnBox(left, top, right, bottom, x, y) {
        return [Math.min(Math.max(x, left), right), Math.min(Math.max(y, top), bottom)];
    }

    return {
        placer,
        nearestOnBox,
        // Every named placer's last frame, by name.
        lastPlaced: () => Object.fromEntries([...named].map(([n, p]) => [n, p.snapshot()])),
    };
})();
