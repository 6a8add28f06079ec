// Orbclash's layer: a segment between the centres of every pair of balls the frame pushed
// apart, as its camera showed them, grey but for the pair in focus, which its steps draw, and a
// plot of how many pairs each frame pushed over the last five seconds. The record is Orbclash::FrameExplanation (demos/orbclash/OrbclashExplain.h).
"use strict";

(function () {
    const L = ClashLayer;
    const S = ClashSteps;
    const C = L.Colours;

    const DimmedStrokes = [
        ["#000", 3.5],
        [S.DimLine, 1.5],
    ]; // a dimmed pair's rim and its line, CSS pixels wide
    const DotSquares = [
        ["#000", 2.25],
        [C.cursor, 1.5],
    ]; // a centre's dark square and its white dot on it, half their width in CSS pixels
    const Kept = 300; // frames in the plot: five seconds at 60 a second
    // The plot's line has a point for each five frames, the most of the five: a line through 300
    // points costs the GPU's 2D canvas, in software rendering, more than a frame has.
    const Bucket = 5;
    const history = [];
    let framesSeen = 0;

    function seen(r) {
        if (r.Outcome === "Disagrees") {
            console.error("Orbclash: the frame's step, run again, did not end where the frame did");
        }
        if (r.Outcome !== "Agrees") return;
        history.push(r.Pushed);
        framesSeen++;
        if (history.length > Kept) history.shift();
    }

    // The most pairs pushed in a frame of the last five seconds.
    function mostPushed() {
        let most = 0;
        for (const count of history) most = Math.max(most, count);
        return most;
    }

    // The plot: pairs pushed a frame, the newest frame at the right, from 0 at the bottom line to
    // the most of the last five seconds at the top one. In the top right corner, or the first
    // other corner clear of the pair in focus and the inset; nowhere when none is.
    function plot(ctx, v) {
        const w = (v.narrow ? 112 : 150) * v.px;
        const h = (v.narrow ? 46 : 56) * v.px;
        const pad = 6 * v.px;
        let corner = 0;
        while (
            corner < 4 &&
            !v.labels.take(
                corner % 2 === 0 ? L.Width - w - pad : pad,
                corner < 2 ? pad : L.Height - h - pad,
                w,
                h,
            )
        )
            corner++;
        if (corner === 4) return;
        const left = v.labels.left;
        const top = v.labels.top;
        ctx.fillStyle = "rgba(30,30,30,0.8)";
        ctx.fillRect(left, top, w, h);
        ctx.strokeStyle = "rgba(255,255,255,0.5)";
        ctx.lineWidth = 1 * v.px;
        ctx.setLineDash([]);
        ctx.strokeRect(left, top, w, h);
        const most = Math.max(1, mostPushed());
        const now = history.length > 0 ? history.at(-1) : 0;
        // On the plot's own dark panel the words need no rim.
        L.tag(ctx, v, `${now} pushed`, left + pad, top + 9 * v.px, C.cursor, {
            size: 10,
            align: "left",
            rim: false,
        });
        L.tag(ctx, v, `top ${most}`, left + w - pad, top + 9 * v.px, "#bbb", {
            size: 9,
            align: "right",
            rim: false,
        });
        const inner = { left: left + pad, top: top + 18 * v.px, w: w - 2 * pad, h: h - 23 * v.px };
        ctx.strokeStyle = "rgba(255,255,255,0.55)";
        ctx.lineWidth = 1 * v.px;
        ctx.beginPath();
        ctx.moveTo(inner.left, inner.top);
        ctx.lineTo(inner.left + inner.w, inner.top);
        ctx.moveTo(inner.left, inner.top + inner.h);
        ctx.lineTo(inner.left + inner.w, inner.top + inner.h);
        ctx.stroke();
        ctx.strokeStyle = C.overlap;
        ctx.lineWidth = 1.5 * v.px;
        ctx.beginPath();
        // Buckets follow the frames' own numbers, so that the line does not shimmer as it moves.
        const firstFrame = framesSeen - history.length;
        let bucketMost = -1;
        let started = false;
        history.forEach((count, k) => {
            bucketMost = Math.max(bucketMost, count);
            if ((firstFrame + k + 1) % Bucket !== 0 && k !== history.length - 1) return;
            const x = inner.left + (inner.w * (k + Kept - history.length)) / (Kept - 1);
            const y = inner.top + inner.h - (inner.h * bucketMost) / most;
            if (started) ctx.lineTo(x, y);
            else ctx.moveTo(x, y);
            started = true;
            bucketMost = -1;
        });
        ctx.stroke();
    }

    // What a frame draws, kept from frame to frame: the pairs dimmed, the balls whose centre has
    // its dot and those centres.
    const dimmed = [];
    const dotted = new Set();
    const centres = [];

    function dotOnce(ball, end) {
        if (!end.InFront || dotted.has(ball)) return;
        dotted.add(ball);
        centres.push(end);
    }

    // Each line a path of its own and each dot a rectangle: the GPU's 2D canvas draws those at
    // little cost, where one path of them all, stroked wide, cost it enough in software
    // rendering to make this page miss frames.
    function draw(ctx, r, v) {
        dimmed.length = 0;
        for (const pair of r.Pairs) {
            if (!pair.From.InFront || !pair.To.InFront) continue;
            if (`${pair.First} ${pair.Second}` !== v.focus) dimmed.push(pair);
        }
        // The pairs but the one in focus, dimmed: grey on a dark rim, so that they keep their
        // contrast on the white floor; every rim first.
        ctx.setLineDash(L.NoDash);
        for (const [colour, width] of DimmedStrokes) {
            ctx.strokeStyle = colour;
            ctx.lineWidth = width * v.px;
            for (const pair of dimmed) {
                ctx.beginPath();
                ctx.moveTo(pair.From.X, pair.From.Y);
                ctx.lineTo(pair.To.X, pair.To.Y);
                ctx.stroke();
            }
        }
        // A white dot on each ball's centre, once however many pairs it is in, on a dark square
        // 0.75 pixels wider all round.
        dotted.clear();
        centres.length = 0;
        for (const pair of r.Pairs) {
            dotOnce(pair.First, pair.From);
            dotOnce(pair.Second, pair.To);
        }
        for (const [colour, halfCss] of DotSquares) {
            const half = halfCss * v.px;
            ctx.fillStyle = colour;
            for (const c of centres) ctx.fillRect(c.X - half, c.Y - half, 2 * half, 2 * half);
        }
        plot(ctx, v);
    }

    function words(r, v) {
        switch (r.Outcome) {
            case "NotSeen":
                return "Step or Resume to see which pairs of balls a frame pushes apart.";
            case "NotStepped":
                return "This frame did not move the balls.";
            case "Disagrees":
                return "";
        }
        const most = mostPushed();
        const recent = `In the last five seconds, at most ${most} a frame.`;
        if (r.Pushed === 0) return `This frame pushed no pair of balls apart. ${recent}`;
        const pairs = r.Pushed === 1 ? "1 pair" : `${r.Pushed} pairs`;
        const focus = r.Pairs.find((p) => `${p.First} ${p.Second}` === v.focus);
        if (!focus)
            return `This frame pushed ${pairs} of balls apart, none with both balls in view. ${recent}`;
        const others = r.Pushed - 1;
        const rest =
            others > 0
                ? ` The other ${others === 1 ? "pair is" : `${others} pairs are`} not numbered.`
                : "";
        return `This frame pushed ${pairs} of balls apart. In focus: ${S.brief(focus)}.${rest} ${recent}`;
    }

    function forget() {
        history.length = 0;
        framesSeen = 0;
    }

    L.explains({ lookBack: Kept, seen, forget, draw, words });
})();
