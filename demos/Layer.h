// What each program gives the layer over its page ("Show the test"): the record that it explains
// each frame into, the record's description, and what it runs around the frames while the layer
// is on. demos/Layer.cpp hands these to the page and to the browser's frame; each program's
// <Program>Layer.cpp defines its own. Built into the browser's programs only.
#pragma once

#include "demos/Records.h"

namespace Layer {

struct Program {
    const char* Records; // the record's description, JSON that ends in a NUL
    const void* Record;
    void (*BeforeFrame)(); // just before each frame; null where nothing is needed
    void (*Explain)();     // explains the frame just run into Record
};

// The program's own, from its <Program>Layer.cpp.
extern const Program Shown;

// A planar program's: its Explain(Shapes) after each frame, into a record of its own.
template <auto& Shapes, auto Explain> struct Planar {
    using Explanation = decltype(Explain(Shapes));
    static inline Explanation Record{};
    static void ExplainFrame() { Record = Explain(Shapes); }
    static constexpr Program Shown = {Records::JsonOf<Explanation>.Chars.data(), &Record, nullptr,
                                      ExplainFrame};
};

} // namespace Layer
