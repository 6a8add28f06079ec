// Crateclash's figures for Edit on its page: a box's centre, the lean of its first axis and its
// three sizes, the values CreateShapes draws and builds its planes and corners from (its record
// keeps only those).
#pragma once

#include "demos/Edit.h"
#include "demos/ModuleRecords.h"
#include "demos/crateclash/Crateclash.h"

namespace Crateclash {

struct BoxFigures {
    DMath::Vec3 Centre;
    // The first axis is (Lean, 1 - sqrt(Lean), 0): straight up at 0, towards +x as it nears 1;
    // the second is the z axis, the third their cross product.
    float Lean;
    float Size1; // the edge along the first axis
    float Size2; // along z
    float Size3; // along the third
};

// The figures CreateShapes draws for one item, drawn from the generator in its order.
BoxFigures DrawnFigures();
// The item's box from its figures, through MakeOrientedBox as CreateShapes builds it.
void BuildBox(OrientedBoxItem& item, const BoxFigures& figures);

// A lean from 0 to 1, where the first axis keeps to the quarter of positive x and y.
constexpr Edit::Bounds Lean = {0, 1};

} // namespace Crateclash

template <> struct Records::Described<Crateclash::BoxFigures> {
    using R = Crateclash::BoxFigures;
    static constexpr std::string_view Name = "Crateclash::BoxFigures";
    static constexpr std::tuple Fields = {
        Field("Centre", &R::Centre, offsetof(R, Centre)),
        Field("Lean", &R::Lean, offsetof(R, Lean)),
        Field("Size1", &R::Size1, offsetof(R, Size1)),
        Field("Size2", &R::Size2, offsetof(R, Size2)),
        Field("Size3", &R::Size3, offsetof(R, Size3)),
    };
};
