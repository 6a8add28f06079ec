// The inset: the focused pair magnified, with the step's own drawing at the inset's scale, so
// that the pair is large enough to see. Where the picture is shown large the inset is a box on
// the layer, in a corner clear of the pair; where it is shown small, as on a phone, there is no
// corner to spare, and the inset is a canvas of its own at the top of the step view, under the
// picture, as wide as the page. The smaller shape is shown at least SmallestCss CSS pixels
// across there (half that in the corner, where the picture is large already); where the whole
// pair does not fit at that scale, the inset keeps the smaller shape whole and leans towards the
// other. The step scripts describe the pair in focus as its frame (see steps.js): the box that
// must stay in sight, the smaller shape's box and size across, the box the inset's labels keep
// off, and the shapes' outlines, since the inset's plate hides the picture under it.
"use strict";

window.ClashInset = (function () {
    const L = ClashLayer;
    const SmallestCss = { narrow: 80, wide: 40 };
    const MostZoom = 64; // CSS pixels a program pixel, for a shape that is all but a point
    const CornerShare = 0.36; // of the picture's width and height
    const MarginCss = 6; // between the inset and the picture's edge, and round the pair
    // The corners, by the share of the picture's free width and height the inset's corner lies at.
    const CornersX = [1, 0, 1, 0];
    const CornersY = [0, 0, 1, 1];
    const Plate = "#101014";

    const labels = ClashLabels.placer("inset");
    const box = { left: 0, top: 0, width: 0, height: 0, corner: 0 }; // on the layer
    let inCorner = false; // the frame's inset has a corner of the layer
    let drawn = false; // and the inset was drawn, in the corner or under the picture
    // The last inset, for the tests: whether it lay in a corner, the pair's box, the box its
    // labels keep off, its scale and the smaller shape's size in CSS pixels.
    const seen = { box: false, pair: null, keep: null, zoom: 1, across: 0 };
    const insetView = {
        scale: 1,
        px: 1,
        narrow: false,
        width: 0,
        height: 0,
        left: 0,
        top: 0,
        right: 0,
        bottom: 0,
        labels,
    };
    const KeepCss = 10; // round the smaller shape, inside the inset's edge

    let under = null; // the canvas under the picture, made with the step view
    let underContext = null;
    const underBox = { width: 0, height: 0 }; // its size in CSS pixels, as last laid out
    let underBlank = false; // it shows the empty plate already

    function underPicture() {
        if (under) return under;
        const heading = document.getElementById("steps-heading");
        if (!heading) return null;
        under = document.createElement("canvas");
        under.id = "inset";
        under.setAttribute("aria-hidden", "true");
        under.hidden = true;
        heading.after(under);
        underContext = under.getContext("2d", { willReadFrequently: true });
        // Measured when it changes, not every frame: reading a box lays the page out.
        new ResizeObserver(([entry]) => {
            underBox.width = entry.contentRect.width;
            underBox.height = entry.contentRect.height;
            underBlank = false;
        }).observe(under);
        return under;
    }

    const apart = (a, left, top, right, bottom) =>
        a[2] <= left || right <= a[0] || a[3] <= top || bottom <= a[1];

    // Where the frame's inset goes: under the picture when it is shown small, or else in a
    // corner of the layer clear of the pair, the last one while it stays clear, kept free of the
    // layer's labels. Nowhere when the pair leaves no corner clear.
    function reserve(v, frame, placer) {
        drawn = false;
        inCorner = false;
        const canvas = underPicture();
        if (canvas && canvas.hidden !== !v.narrow) canvas.hidden = !v.narrow;
        if (v.narrow) return;
        const margin = MarginCss * v.px;
        box.width = CornerShare * L.Width;
        box.height = CornerShare * L.Height;
        const leftOf = (corner) => margin + CornersX[corner] * (L.Width - box.width - 2 * margin);
        const topOf = (corner) => margin + CornersY[corner] * (L.Height - box.height - 2 * margin);
        const clear = (corner) =>
            apart(
                frame.box,
                leftOf(corner) - margin,
                topOf(corner) - margin,
                leftOf(corner) + box.width + margin,
                topOf(corner) + box.height + margin,
            );
        if (!clear(box.corner)) {
            let corner = 0;
            while (corner < CornersX.length && !clear(corner)) corner++;
            if (corner === CornersX.length) return;
            box.corner = corner;
        }
        inCorner = true;
        box.left = leftOf(box.corner);
        box.top = topOf(box.corner);
        placer.avoid(box.left, box.top, box.left + box.width, box.top + box.height);
    }

    // The canvas under the picture, sized to its box in device pixels.
    function fitUnder() {
        // Not observed yet, as just after it is first shown: measured once here.
        if (underBox.width === 0) {
            underBox.width = under.clientWidth;
            underBox.height = under.clientHeight;
        }
        const ratio = window.devicePixelRatio || 1;
        const width = Math.max(1, Math.round(underBox.width * ratio));
        const height = Math.max(1, Math.round(underBox.height * ratio));
        if (under.width !== width || under.height !== height) {
            under.width = width;
            under.height = height;
        }
        return ratio;
    }

    // The zoom (CSS pixels a program pixel) taken from a few steps, the one below where the
    // smaller shape stays as large as it must, else the one above: a pair that moves a little
    // each frame, as Orbclash's balls do, keeps its zoom, and so its labels keep their font
    // size, which the browser would otherwise lay out afresh every frame.
    const ZoomSteps = 8; // steps a doubling
    function steadied(zoom, least, v) {
        const steps = Math.log2(zoom) * ZoomSteps;
        const below = 2 ** (Math.floor(steps) / ZoomSteps);
        return Math.min(
            below >= Math.max(least, 1 / v.px) ? below : 2 ** (Math.ceil(steps) / ZoomSteps),
            MostZoom,
        );
    }

    // The inset of the pair's frame with the step's drawing, where reserve() put it.
    function draw(ctx, v, frame, step) {
        let target;
        let left;
        let top;
        let width;
        let height;
        let ratio; // device pixels a CSS pixel
        if (inCorner) {
            target = ctx;
            ratio = v.px * v.scale;
            left = box.left * v.scale;
            top = box.top * v.scale;
            width = box.width * v.scale;
            height = box.height * v.scale;
        } else if (v.narrow && under) {
            target = underContext;
            ratio = fitUnder();
            underBlank = false;
            left = 0;
            top = 0;
            width = under.width;
            height = under.height;
        } else {
            return;
        }
        const [pl, pt, pr, pb] = frame.box;
        const room = 8; // program pixels round the pair
        const fit = Math.min(
            width / ratio / (pr - pl + 2 * room),
            height / ratio / (pb - pt + 2 * room),
        );
        const least = (v.narrow ? SmallestCss.narrow : SmallestCss.wide) / frame.across;
        const zoom = steadied(Math.min(Math.max(fit, least, 1 / v.px), MostZoom), least, v);
        const scale = zoom * ratio; // device pixels a program pixel
        // The middle of what the inset shows, in the program's pixels: the pair's, or as near
        // it as keeps the smaller shape whole.
        const halfW = width / (2 * scale);
        const halfH = height / (2 * scale);
        const [sl, st, sr, sb] = frame.small;
        const edge = KeepCss / zoom;
        const keepWhole = (middle, low, high, half) =>
            high - low + 2 * edge >= 2 * half
                ? (low + high) / 2
                : Math.min(Math.max(middle, high + edge - half), low - edge + half);
        const cx = keepWhole((pl + pr) / 2, sl, sr, halfW);
        const cy = keepWhole((pt + pb) / 2, st, sb, halfH);

        target.save();
        target.setTransform(1, 0, 0, 1, 0, 0);
        if (!inCorner) target.clearRect(0, 0, width, height);
        target.fillStyle = Plate;
        target.fillRect(left, top, width, height);
        target.beginPath();
        target.rect(left, top, width, height);
        target.clip();
        target.setTransform(
            scale,
            0,
            0,
            scale,
            left + width / 2 - scale * cx,
            top + height / 2 - scale * cy,
        );
        insetView.scale = scale;
        insetView.px = 1 / zoom;
        insetView.narrow = v.narrow;
        insetView.width = v.width;
        insetView.height = v.height;
        insetView.left = cx - halfW;
        insetView.top = cy - halfH;
        insetView.right = cx + halfW;
        insetView.bottom = cy + halfH;
        const keep = frame.keep ?? frame.box;
        labels.begin(insetView.left, insetView.top, insetView.right, insetView.bottom);
        labels.avoid(...keep);
        frame.outline(target, insetView);
        step.draw(target, insetView);
        L.drawPlaced(target, insetView);
        target.restore();
        if (inCorner) {
            // A rim that keeps the inset apart from the picture.
            target.setLineDash([]);
            for (const [stroke, lineWidth] of [
                ["#000", 4],
                ["#ffffff", 2],
            ]) {
                target.strokeStyle = stroke;
                target.lineWidth = lineWidth * v.px;
                target.strokeRect(box.left, box.top, box.width, box.height);
            }
        }
        drawn = true;
        seen.box = inCorner;
        seen.pair = frame.box;
        seen.keep = keep;
        seen.zoom = zoom;
        seen.across = frame.across * zoom;
    }

    // No pair in focus: nothing in the corner, an empty plate under the picture.
    function hide(v) {
        drawn = false;
        inCorner = false;
        const canvas = underPicture();
        if (!canvas) return;
        if (canvas.hidden !== !v.narrow) canvas.hidden = !v.narrow;
        if (!v.narrow || underBlank) return;
        fitUnder();
        underContext.setTransform(1, 0, 0, 1, 0, 0);
        underContext.fillStyle = Plate;
        underContext.fillRect(0, 0, under.width, under.height);
        underBlank = true;
    }

    return {
        reserve,
        draw,
        hide,
        // The last frame's inset, as { box, pair, keep, zoom, across }: where it, the pair and
        // what its labels keep off lay in the program's pixels (box null under the picture), its
        // CSS pixels a program pixel and the smaller shape's size in CSS pixels; null when it
        // drew none.
        last: () =>
            drawn
                ? {
                      ...seen,
                      box: seen.box
                          ? [box.left, box.top, box.left + box.width, box.top + box.height]
                          : null,
                  }
                : null,
    };
})();
