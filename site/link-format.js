// The format of a page's link: what its address holds after "#". A link is its version, "v=1",
// then sections joined by "&", each a name alone (a switch that is on) or name=value, a value of
// letters, digits and . , _ ~ + - only, so that no part of it needs escaping in an address. Each
// page names the sections it reads; a link with a section the page does not read, a value it
// cannot use, a section given twice or another version is refused whole, with one line that
// says why. New sections join version 1 as they come; the version changes only when a section
// that exists changes its meaning. Nothing here touches the page: read and write are pure, and
// run as they are in the tests under Node.js.
"use strict";

window.ClashLinkFormat = (function () {
    const Version = "1";
    const MostLength = 8192; // characters after "#"
    const MostSections = 64;
    const MostQuoted = 24; // characters of the link a reason quotes
    const Name = /^[a-z]{1,16}$/;
    const Value = /^[0-9A-Za-z.,_~+-]*$/;
    const MostFloat = 3.4028234663852886e38; // the largest 32-bit float

    class Refusal extends Error {}

    function refuse(reason) {
        throw new Refusal(reason);
    }

    // Text of a link as a reason may show it: cut short, and anything but printable ASCII shown
    // as "?", so that no character of it can turn the line around or break it.
    function quoted(text) {
        const characters = [...text];
        const shown = characters
            .slice(0, MostQuoted)
            .map((c) => (c >= " " && c <= "~" ? c : "?"))
            .join("");
        return characters.length > MostQuoted ? `${shown}\u2026` : shown;
    }

    // The first character of text that no value holds: itself where it is printable ASCII,
    // else its code point.
    function character(text) {
        const stranger = [...text].find((c) => !Value.test(c));
        if (stranger >= " " && stranger <= "~") return `"${stranger}"`;
        const point = stranger.codePointAt(0).toString(16).toUpperCase().padStart(4, "0");
        return `the character U+${point}`;
    }

    function figure(number) {
        return number.toLocaleString("en").replace("-", "\u2212");
    }

    // The types of value. read(text) is the value, or throws why not, as what follows "its seed
    // "..."" in a reason; write(value) is its text. A switch has no text.
    const switchType = {
        read: () => true,
        write: () => undefined,
    };

    function integer(least, most) {
        const described = `a whole number from ${figure(least)} to ${figure(most)}`;
        return {
            described,
            read(text) {
                if (!/^-?\d{1,10}$/.test(text)) refuse(`is not ${described}`);
                const value = Number(text);
                if (value < least || value > most) refuse(`is not ${described}`);
                return Object.is(value, -0) ? 0 : value;
            },
            write: (value) => String(value),
        };
    }

    // A generator's seed: 1 to 16 hexadecimal digits, a BigInt below 2^64.
    const seed = {
        read(text) {
            if (!/^[0-9a-fA-F]{1,16}$/.test(text)) {
                refuse("is not a number of 1 to 16 hexadecimal digits");
            }
            return BigInt(`0x${text}`);
        },
        write: (value) => value.toString(16),
    };

    // A 32-bit float as the shortest decimal that reads back to the same float, -0 as "-0".
    function float32(least = -MostFloat, most = MostFloat) {
        const described =
            least === -MostFloat && most === MostFloat
                ? "a number that a 32-bit float holds"
                : `a number from ${figure(least)} to ${figure(most)}`;
        return {
            described,
            read(text) {
                if (text.length > 32 || !/^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d{1,4})?$/i.test(text)) {
                    refuse(`is not ${described}`);
                }
                const value = Math.fround(Number(text));
                if (!Number.isFinite(value) || value < least || value > most) {
                    refuse(`is not ${described}`);
                }
                return value;
            },
            write(value) {
                if (Object.is(value, -0)) return "-0";
                // Nine significant digits tell every 32-bit float from its neighbours.
                for (let digits = 1; digits <= 9; digits++) {
                    const text = value.toPrecision(digits);
                    if (Math.fround(Number(text)) === value) return text.replace("+", "");
                }
                throw new Error(`${value} is not a finite 32-bit float`);
            },
        };
    }

    // One of a few words, as a question's kind.
    function choice(words) {
        const named = words.map((word) => `"${word}"`);
        const described =
            named.length === 1 ? named[0] : `${named.slice(0, -1).join(", ")} or ${named.at(-1)}`;
        return {
            described,
            read(text) {
                if (!words.includes(text)) refuse(`is not ${described}`);
                return text;
            },
            write: (value) => value,
        };
    }

    // count values of one type, commas between them.
    function list(type, count) {
        const counted = ["no", "one", "two", "three", "four", "five", "six"][count] ?? count;
        const described = `${counted} values, each ${type.described}, with commas between them`;
        return {
            described,
            read(text) {
                const parts = text.split(",");
                if (parts.length !== count) refuse(`is not ${described}`);
                return parts.map((part) => {
                    try {
                        return type.read(part);
                    } catch (error) {
                        if (error instanceof Refusal) refuse(`is not ${described}`);
                        throw error;
                    }
                });
            },
            write: (values) => values.map((value) => type.write(value)).join(","),
        };
    }

    // Edited shapes, "~" between them, each its number from 0 to mostShape and then its count
    // figures, 32-bit floats, with commas between them; a shape at most once. Its value is a
    // list of {shape, figures}, in the order of the text.
    function edits(count, mostShape) {
        const shapeType = integer(0, mostShape);
        const figureType = float32();
        const described =
            `a list of shapes with "~" between them, each its number from 0 to ` +
            `${figure(mostShape)} and its ${count} figures, numbers that 32-bit floats hold, ` +
            "with commas between them";
        return {
            described,
            read(text) {
                const parts = text.split("~");
                if (parts.length > mostShape + 1) refuse(`are not ${described}`);
                const seen = new Set();
                return parts.map((part) => {
                    const values = part.split(",");
                    if (values.length !== count + 1) refuse(`are not ${described}`);
                    let shape;
                    let figures;
                    try {
                        shape = shapeType.read(values[0]);
                        figures = values.slice(1).map((value) => figureType.read(value));
                    } catch (error) {
                        if (error instanceof Refusal) refuse(`are not ${described}`);
                        throw error;
                    }
                    if (seen.has(shape)) refuse(`name shape ${shape} twice`);
                    seen.add(shape);
                    return { shape, figures };
                });
            },
            write: (list) =>
                list
                    .map(({ shape, figures }) =>
                        [shapeType.write(shape), ...figures.map(figureType.write)].join(","),
                    )
                    .join("~"),
        };
    }

    // A section's value from its text (undefined for a name alone).
    function readSection(section, text) {
        const its = `its ${section.what}`;
        if (section.type === switchType && text !== undefined) {
            refuse(`${its} is a switch, which takes no value, yet it has "${quoted(text)}"`);
        }
        if (text === undefined && section.type !== switchType) refuse(`${its} has no value`);
        try {
            return section.type.read(text);
        } catch (error) {
            if (!(error instanceof Refusal)) throw error;
            const shown = text === undefined ? "" : ` "${quoted(text)}"`;
            refuse(`${its}${shown} ${error.message}`);
        }
    }

    function readOrRefuse(text, sections) {
        const values = new Map();
        if (text === "") return values;
        if (text.length > MostLength) {
            refuse(
                `it is ${figure(text.length)} characters long, more than the ${figure(MostLength)} a link may have`,
            );
        }
        const [first, ...parts] = text.split("&");
        if (parts.length > MostSections) {
            refuse(
                `it has ${figure(parts.length)} parts, more than the ${MostSections} a link may have`,
            );
        }
        if (first !== `v=${Version}`) {
            const version = /^v=(.*)$/s.exec(first);
            refuse(
                version
                    ? `it is of version "${quoted(version[1])}", and this page reads version ${Version}`
                    : `it does not begin with its version, v=${Version}`,
            );
        }
        const byName = new Map(sections.map((section) => [section.name, section]));
        for (const part of parts) {
            const equals = part.indexOf("=");
            const name = equals < 0 ? part : part.slice(0, equals);
            const value = equals < 0 ? undefined : part.slice(equals + 1);
            if (part === "") refuse('it has an empty part, two "&" in a row or one at its end');
            if (!Name.test(name)) {
                refuse(`its part "${quoted(part)}" does not begin with a name of small letters`);
            }
            const section = byName.get(name);
            if (!section) refuse(`this page has no use for its "${name}"`);
            if (values.has(name)) refuse(`it gives its ${section.what} twice`);
            if (value !== undefined && !Value.test(value)) {
                refuse(
                    `its ${section.what} "${quoted(value)}" holds ${character(value)}, which no value in a link holds`,
                );
            }
            values.set(name, readSection(section, value));
        }
        return values;
    }

    return {
        Version,
        switchType,
        integer,
        seed,
        float32,
        choice,
        list,
        edits,
        // The values of the link's text (after "#") by the names of sections, each section
        // {name, what, type}: {values} or, for a link that cannot be used, {reason}.
        read(text, sections) {
            try {
                return { values: readOrRefuse(text, sections) };
            } catch (error) {
                if (error instanceof Refusal) return { reason: error.message };
                throw error;
            }
        },
        // The link's text for values, in the order of sections; a switch that is off, or a
        // value that is undefined, is left out.
        write(values, sections) {
            const parts = [`v=${Version}`];
            for (const section of sections) {
                const value = values.get(section.name);
                if (value === undefined || value === false) continue;
                const text = section.type.write(value);
                parts.push(text === undefined ? section.name : `${section.name}=${text}`);
            }
            return parts.join("&");
        },
    };
})();
