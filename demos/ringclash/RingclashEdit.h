// Ringclash's figures for Edit on its page: a circle's centre and radius, as its record stores
// them and CreateShapes draws them.
#pragma once

#include "demos/Edit.h"
#include "demos/ModuleRecords.h"
#include "demos/ringclash/Ringclash.h"

namespace Ringclash {

struct CircleFigures {
    DMath::Vec2 Centre;
    float Radius;
};

// The figures CreateShapes draws for one item, drawn from the generator in its order.
CircleFigures DrawnFigures();
// The item's circle from its figures, as CreateShapes builds it.
void BuildCircle(CircleItem& item, const CircleFigures& figures);
// The cursor circle's figures: its centre at the cursor, its own radius.
CircleFigures CursorFigures(const CircleItem& cursor, Host::Point cursorAt, int32_t clockMs);
// Whether the circle covers (x, y), its rim included.
bool Covers(const CircleItem& item, float x, float y);

inline constexpr Edit::Editing<CircleItem, CircleFigures> Editing = {
    .Shapes = Shapes,
    .Drawn = DrawnFigures,
    .Build = BuildCircle,
    .OfCursor = CursorFigures,
    .Bounded = {Edit::Place, Edit::Place, Edit::Size},
    .Covers = Covers,
    .Follows = "Centre",
    .Rebuilt = "",
};

} // namespace Ringclash

template <> struct Records::Described<Ringclash::CircleFigures> {
    using R = Ringclash::CircleFigures;
    static constexpr std::string_view Name = "Ringclash::CircleFigures";
    static constexpr std::tuple Fields = {
        Field("Centre", &R::Centre, offsetof(R, Centre)),
        Field("Radius", &R::Radius, offsetof(R, Radius)),
    };
};
