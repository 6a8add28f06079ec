// Screenshots as plain RGB pixels: read from PNG (the browser's) or PPM (ImageMagick's), written
// as PNG, and compared pixel by pixel.
import { inflateSync, deflateSync, crc32 } from "node:zlib";

const PngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

export class Image {
    constructor(width, height, rgb = Buffer.alloc(width * height * 3)) {
        this.width = width;
        this.height = height;
        this.rgb = rgb;
    }

    at(x, y) {
        const i = (y * this.width + x) * 3;
        return [this.rgb[i], this.rgb[i + 1], this.rgb[i + 2]];
    }

    set(x, y, [r, g, b]) {
        const i = (y * this.width + x) * 3;
        this.rgb[i] = r;
        this.rgb[i + 1] = g;
        this.rgb[i + 2] = b;
    }

    isBlackAt(x, y) {
        const i = (y * this.width + x) * 3;
        return this.rgb[i] === 0 && this.rgb[i + 1] === 0 && this.rgb[i + 2] === 0;
    }

    equals(other) {
        return (
            this.width === other.width && this.height === other.height && this.rgb.equals(other.rgb)
        );
    }
}

// The pixel value a filter predicts from the left, upper and upper-left neighbours.
function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a);
    const pb = Math.abs(p - b);
    const pc = Math.abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

function unfilter(data, width, height, channels) {
    const stride = width * channels;
    const out = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = data[y * (stride + 1)];
        const line = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const row = y * stride;
        for (let i = 0; i < stride; i++) {
            const left = i >= channels ? out[row + i - channels] : 0;
            const up = y > 0 ? out[row - stride + i] : 0;
            const upLeft = y > 0 && i >= channels ? out[row - stride + i - channels] : 0;
            const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
            if (predicted === undefined) throw new Error(`PNG filter ${filter} unknown`);
            out[row + i] = (line[i] + predicted) & 0xff;
        }
    }
    return out;
}

// Reads an 8-bit RGB or RGBA PNG without interlacing, as browsers write them; alpha is dropped.
export function readPng(png) {
    if (!png.subarray(0, 8).equals(PngSignature)) throw new Error("not a PNG");
    let header;
    const chunks = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        const type = png.toString("latin1", at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === "IHDR") header = body;
        if (type === "IDAT") chunks.push(body);
        at += 12 + length;
    }
    const width = header.readUInt32BE(0);
    const height = header.readUInt32BE(4);
    const [depth, colourType, , , interlace] = header.subarray(8, 13);
    const channels = { 2: 3, 6: 4 }[colourType];
    if (depth !== 8 || !channels || interlace !== 0) {
        throw new Error(`PNG of depth ${depth}, colour type ${colourType}, interlace ${interlace}`);
    }
    const pixels = unfilter(inflateSync(Buffer.concat(chunks)), width, height, channels);
    const image = new Image(width, height);
    for (let p = 0; p < width * height; p++) {
        pixels.copy(image.rgb, p * 3, p * channels, p * channels + 3);
    }
    return image;
}

// Reads a binary PPM (P6) of 8-bit channels, as ImageMagick's `import ... ppm:-` writes it.
export function readPpm(ppm) {
    const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.toString("latin1", 0, 64));
    if (!header) throw new Error("not an 8-bit binary PPM");
    const width = Number(header[1]);
    const height = Number(header[2]);
    const start = header[0].length;
    return new Image(width, height, Buffer.from(ppm.subarray(start, start + width * height * 3)));
}

function chunk(type, body) {
    const typed = Buffer.concat([Buffer.from(type, "latin1"), body]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(typed));
    return Buffer.concat([length, typed, crc]);
}

export function writePng(image) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(image.width, 0);
    header.writeUInt32BE(image.height, 4);
    header.set([8, 2, 0, 0, 0], 8);
    const stride = image.width * 3;
    const lines = Buffer.alloc((stride + 1) * image.height);
    for (let y = 0; y < image.height; y++) {
        image.rgb.copy(lines, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
    }
    return Buffer.concat([
        PngSignature,
        chunk("IHDR", header),
        chunk("IDAT", deflateSync(lines)),
        chunk("IEND", Buffer.alloc(0)),
    ]);
}

// The image at width by height, each pixel taken from the middle of the area it covers: exact
// where the image is a nearest-neighbour enlargement of one of that size.
export function sampleTo(image, width, height) {
    if (image.width === width && image.height === height) return image;
    const out = new Image(width, height);
    for (let y = 0; y < height; y++) {
        const from = Math.floor(((y + 0.5) * image.height) / height);
        for (let x = 0; x < width; x++) {
            out.set(x, y, image.at(Math.floor(((x + 0.5) * image.width) / width), from));
        }
    }
    return out;
}

// The number of pixels in which two images of one size differ in any channel.
export function countDifferentPixels(a, b) {
    if (a.width !== b.width || a.height !== b.height) {
        throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
    }
    let count = 0;
    for (let i = 0; i < a.rgb.length; i += 3) {
        if (
            a.rgb[i] !== b.rgb[i] ||
            a.rgb[i + 1] !== b.rgb[i + 1] ||
            a.rgb[i + 2] !== b.rgb[i + 2]
        ) {
            count++;
        }
    }
    return count;
}

// The first image dimmed to a quarter, with every pixel that differs in the second in magenta.
export function differenceImage(a, b) {
    const out = new Image(a.width, a.height, Buffer.from(a.rgb.map((c) => c >> 2)));
    for (let y = 0; y < a.height; y++) {
        for (let x = 0; x < a.width; x++) {
            const [p, q] = [a.at(x, y), b.at(x, y)];
            if (p[0] !== q[0] || p[1] !== q[1] || p[2] !== q[2]) out.set(x, y, [255, 0, 255]);
        }
    }
    return out;
}
