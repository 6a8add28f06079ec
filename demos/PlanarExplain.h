// The one shape of what the layers over the three planar programs' pages show of a frame: the
// cursor shape, the shapes near it, and what the program's collision test found for each of
// those pairs. What differs from program to program is the shape, the test's record and the room;
// each program's <Program>Explain.h says which shapes are near and in what order they come.
#pragma once

#include "demos/ModuleRecords.h"
#include "demos/Records.h"

#include <cstddef>
#include <cstdint>

namespace Planar {

// One shape near the cursor shape, and the test of the pair (cursor shape, shape).
template <typename ShapeRecord, typename TestRecord> struct NearShape {
    int32_t Index;
    int32_t Hit; // the item's Hit flag from the frame
    ShapeRecord Shape;
    TestRecord Test;
};

template <typename ShapeRecord, typename TestRecord, int32_t MostNear> struct FrameExplanation {
    int32_t CursorIndex; // -1 in an empty scene, which explains nothing
    int32_t CursorHit;   // the cursor item's Hit flag from the frame
    ShapeRecord Cursor;
    int32_t Overlapping; // how many shapes the cursor shape overlaps, shown or not
    int32_t NearCount;
    // The overlapping ones first, then in the program's order of nearness, then by index.
    NearShape<ShapeRecord, TestRecord> Near[MostNear];
};

} // namespace Planar

namespace Records {

template <typename ShapeRecord, typename TestRecord>
struct Described<Planar::NearShape<ShapeRecord, TestRecord>> {
    using R = Planar::NearShape<ShapeRecord, TestRecord>;
    static constexpr std::string_view Name = "Planar::NearShape";
    static constexpr std::tuple Fields = {
        Field("Index", &R::Index, offsetof(R, Index)),
        Flag("Hit", &R::Hit, offsetof(R, Hit)),
        Field("Shape", &R::Shape, offsetof(R, Shape)),
        Field("Test", &R::Test, offsetof(R, Test)),
    };
};

template <typename ShapeRecord, typename TestRecord, int32_t MostNear>
struct Described<Planar::FrameExplanation<ShapeRecord, TestRecord, MostNear>> {
    using R = Planar::FrameExplanation<ShapeRecord, TestRecord, MostNear>;
    static constexpr std::string_view Name = "Planar::FrameExplanation";
    static constexpr std::tuple Fields = {
        Field("CursorIndex", &R::CursorIndex, offsetof(R, CursorIndex)),
        Flag("CursorHit", &R::CursorHit, offsetof(R, CursorHit)),
        Field("Cursor", &R::Cursor, offsetof(R, Cursor)),
        Field("Overlapping", &R::Overlapping, offsetof(R, Overlapping)),
        Field("NearCount", &R::NearCount, offsetof(R, NearCount)),
        Counted("Near", &R::Near, offsetof(R, Near), "NearCount"),
    };
};

} // namespace Records
