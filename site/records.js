// Readers of the record that a program's C++ explains each frame into, built from the
// description the same C++ gives of it (demos/Records.h, as JSON), so that the page reads each
// field where the program put it and restates no layout: numbers as numbers, a bool or a flag
// as true or false, an enumeration as its value's name, a record as an object of its fields, an
// array as an array of as many elements as it holds, or as its count field says. A description
// it cannot follow, or a record that holds what its type cannot (a count past its array, a
// flag neither 0 nor 1, an enumeration's unknown number), stops the reading with what and where.
// The page loads it as a script (window.ClashRecords); the tests require it.
"use strict";

(function (exports) {
    // How each type of element is read, little-endian as WebAssembly keeps it.
    const Scalars = {
        int32: { size: 4, read: (view, at) => view.getInt32(at, true) },
        float32: { size: 4, read: (view, at) => view.getFloat32(at, true) },
        float64: { size: 8, read: (view, at) => view.getFloat64(at, true) },
        bool: { size: 1, read: (view, at) => truth(view.getUint8(at)) },
        flag: { size: 4, read: (view, at) => truth(view.getInt32(at, true)) },
    };

    // A fault in a record, with where it lies, from the outermost field in.
    class RecordFault extends Error {
        constructor(what) {
            super(what);
            this.what = what;
            this.where = [];
        }
        within(step) {
            this.where.unshift(step);
            this.message = `${this.where.join("")}: ${this.what}`;
            return this;
        }
    }

    function truth(value) {
        if (value === 0 || value === 1) return value === 1;
        throw new RecordFault(`holds ${value}, neither 0 nor 1`);
    }

    // Reads one element of field: a scalar, an enumeration's name or a record.
    function elementReader(field, path) {
        if (field.type === "record") return recordReader(field.record, path);
        if (field.type === "enum") {
            const names = new Map(Object.entries(field.values).map(([name, n]) => [n, name]));
            return (view, at) => {
                const number = view.getInt32(at, true);
                const name = names.get(number);
                if (name === undefined)
                    throw new RecordFault(`holds ${number}, no value of its type`);
                return name;
            };
        }
        const scalar = Scalars[field.type];
        if (!scalar) throw new Error(`${path}: the page reads no field of type "${field.type}"`);
        if (scalar.size !== field.size) {
            throw new Error(
                `${path}: ${field.type} of ${field.size} bytes, where the page reads ${scalar.size}`,
            );
        }
        return scalar.read;
    }

    // Reads field from its record at `at`: a lone element, or an array of them.
    function fieldReader(field, fields, path) {
        const read = elementReader(field, path);
        if (field.count === undefined) return (view, at) => read(view, at + field.offset);
        const capacity = field.count;
        let counted = null;
        if (field.countedBy !== undefined) {
            counted = fields.find((f) => f.name === field.countedBy);
            if (!counted || counted.type !== "int32" || counted.count !== undefined) {
                throw new Error(`${path}: counted by "${field.countedBy}", no int32 of its record`);
            }
        }
        return (view, at) => {
            let n = capacity;
            if (counted) {
                n = view.getInt32(at + counted.offset, true);
                if (n < 0 || n > capacity) {
                    throw new RecordFault(`${field.countedBy} says ${n}, of room for ${capacity}`);
                }
            }
            const out = new Array(n);
            let k = 0;
            try {
                for (; k < n; k++) out[k] = read(view, at + field.offset + k * field.size);
            } catch (error) {
                throw error instanceof RecordFault ? error.within(`[${k}]`) : error;
            }
            return out;
        };
    }

    // Reads record at `at` into an object of its fields.
    function recordReader(record, path) {
        for (const field of record.fields) {
            const end = field.offset + field.size * (field.count ?? 1);
            if (end > record.size) throw new Error(`${path}.${field.name}: past the record's end`);
        }
        const names = record.fields.map((field) => field.name);
        const reads = record.fields.map((field) =>
            fieldReader(field, record.fields, `${path}.${field.name}`),
        );
        return (view, at) => {
            const out = {};
            let k = 0;
            try {
                for (; k < reads.length; k++) out[names[k]] = reads[k](view, at);
            } catch (error) {
                throw error instanceof RecordFault ? error.within(`.${names[k]}`) : error;
            }
            return out;
        };
    }

    // The reader of the record that description (the program's JSON, parsed) describes:
    // read(view, at) reads it from the DataView view at byte at.
    exports.readerOf = function (description) {
        const read = recordReader(description, description.name);
        return (view, at) => {
            try {
                return read(view, at);
            } catch (error) {
                throw error instanceof RecordFault ? error.within(description.name) : error;
            }
        };
    };
})(typeof module === "object" ? module.exports : (window.ClashRecords = {}));
