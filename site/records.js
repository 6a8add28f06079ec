// Readers of the record that a program's C++ explains each frame into, built from the
// description the same C++ gives of it (demos/Records.h, as JSON), so that the page reads each
// field where the program put it and restates no layout: numbers as numbers, a bool or a flag
// as true or false, an enumeration as its value's name, a record as an object of its fields, an
// array as an array of as many elements as it holds, or as its count field says. A description
// it cannot follow, or a record that holds what its type cannot (a count past its array, a
// flag neither 0 nor 1, an enumeration's unknown number), stops the reading with what and where.
// The page loads it as a script (window.ClashRecords); the tests require it.
//
// Each record's reader is made once, as code with every place written in, so that a frame's
// reading costs what reading the fields by hand would (a tenth of what walking the description
// each frame costs); for DMath::Vec2 the code is
//     (view, at) => ({ "x": view.getFloat32(at + 0, true), "y": view.getFloat32(at + 4, true) })
"use strict";

(function (exports) {
    // The code that reads a scalar at place, little-endian as WebAssembly keeps it, and its size.
    const Scalars = {
        int32: { size: 4, code: (place) => `view.getInt32(${place}, true)` },
        float32: { size: 4, code: (place) => `view.getFloat32(${place}, true)` },
        float64: { size: 8, code: (place) => `view.getFloat64(${place}, true)` },
        bool: { size: 1, code: (place, where) => `truth(view.getUint8(${place}), ${where})` },
        flag: { size: 4, code: (place, where) => `truth(view.getInt32(${place}, true), ${where})` },
    };

    // A fault in a record: what, and where, as a path whose arrays ("Near[]") are filled in with
    // the indices of the elements it lies in as the reading leaves them.
    class RecordFault extends Error {
        constructor(what, path) {
            super(`${path}: ${what}`);
            this.what = what;
            this.path = path;
            this.indices = [];
        }
        within(index) {
            this.indices.unshift(index);
            const [first, ...rest] = this.path.split("[]");
            const filled = rest.map((part, k) => `[${this.indices[k] ?? ""}]${part}`).join("");
            this.message = `${first}${filled}: ${this.what}`;
            return this;
        }
    }

    // What the readers' code calls: the checks of what a field holds.
    const Checks = {
        truth(value, where) {
            if (value === 0 || value === 1) return value === 1;
            throw new RecordFault(`holds ${value}, neither 0 nor 1`, where);
        },
        named(number, names, where) {
            const name = names.get(number);
            if (name !== undefined) return name;
            throw new RecordFault(`holds ${number}, no value of its type`, where);
        },
        counted(n, room, count, where) {
            if (n >= 0 && n <= room) return n;
            throw new RecordFault(`${count} says ${n}, of room for ${room}`, where);
        },
        within(error, index) {
            return error instanceof RecordFault ? error.within(index) : error;
        },
    };

    // A number of the description, written into the code only when it is a whole number.
    function whole(value, where, what) {
        if (!Number.isInteger(value) || value < 0) throw new Error(`${where}: ${what} ${value}`);
        return value;
    }

    const text = (value) => JSON.stringify(value);

    // The function that code is, with `given` and the checks in its scope.
    function made(code, given) {
        const names = Object.keys(Checks);
        return new Function("given", ...names, `return ${code};`)(given, ...Object.values(Checks));
    }

    // The code that reads one element of field at place; where is its path. What the code needs
    // beside the view and the checks (a nested record's reader, an enumeration's names) it takes
    // from `given`, through give.
    function elementCode(field, place, where, give) {
        if (field.type === "record")
            return `${give(recordReader(field.record, where))}(view, ${place})`;
        if (field.type === "enum") {
            const names = new Map(Object.entries(field.values).map(([name, n]) => [n, name]));
            return `named(view.getInt32(${place}, true), ${give(names)}, ${text(where)})`;
        }
        const scalar = Scalars[field.type];
        if (!scalar) throw new Error(`${where}: the page reads no field of type "${field.type}"`);
        if (scalar.size !== field.size) {
            throw new Error(
                `${where}: ${field.type} of ${field.size} bytes, where the page reads ${scalar.size}`,
            );
        }
        return scalar.code(place, text(where));
    }

    // The code of a function that reads the array field of record at `at`: all its elements, or
    // as many as its count field says.
    function arrayCode(field, record, offset, where, give) {
        const room = whole(field.count, where, "a count of");
        let n = `${room}`;
        if (field.countedBy !== undefined) {
            const count = record.fields.find((f) => f.name === field.countedBy);
            if (!count || count.type !== "int32" || count.count !== undefined) {
                throw new Error(
                    `${where}: counted by "${field.countedBy}", no int32 of its record`,
                );
            }
            const at = whole(count.offset, where, "its count's offset");
            n = `counted(view.getInt32(at + ${at}, true), ${room}, ${text(count.name)}, ${text(where)})`;
        }
        const place = `at + ${offset} + k * ${whole(field.size, where, "a size of")}`;
        return `(view, at) => {
            const n = ${n};
            const out = new Array(n);
            let k = 0;
            try {
                for (; k < n; k++) out[k] = ${elementCode(field, place, `${where}[]`, give)};
            } catch (error) {
                throw within(error, k);
            }
            return out;
        }`;
    }

    // The reader of record, which lies at path.
    function recordReader(record, path) {
        const given = [];
        const give = (value) => `given[${given.push(value) - 1}]`;
        const size = whole(record.size, path, "a size of");
        const fields = record.fields.map((field) => {
            const where = `${path}.${field.name}`;
            const offset = whole(field.offset, where, "an offset of");
            const end = offset + whole(field.size, where, "a size of") * (field.count ?? 1);
            if (end > size) throw new Error(`${where}: past the record's end`);
            const read =
                field.count === undefined
                    ? elementCode(field, `at + ${offset}`, where, give)
                    : `${give(made(arrayCode(field, record, offset, where, give), given))}(view, at)`;
            return `${text(field.name)}: ${read}`;
        });
        return made(`(view, at) => ({ ${fields.join(", ")} })`, given);
    }

    // The reader of the record that description (the program's JSON, parsed) describes:
    // read(view, at) reads it from the DataView view at byte at.
    exports.readerOf = (description) => recordReader(description, description.name);
})(typeof module === "object" ? module.exports : (window.ClashRecords = {}));
