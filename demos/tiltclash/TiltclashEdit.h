// Tiltclash's figures for Edit on its page: a rectangle's centre, angle and size, the values
// CreateShapes draws and builds its corners from (its record keeps only the corners).
#pragma once

#include "demos/Edit.h"
#include "demos/ModuleRecords.h"
#include "demos/tiltclash/Tiltclash.h"

namespace Tiltclash {

struct RectFigures {
    DMath::Vec2 Centre;
    float Angle; // radians; a growing angle turns it clockwise on the screen
    float Width;
    float Height;
};

// The figures CreateShapes draws for one item, drawn from the generator in its order.
RectFigures DrawnFigures();
// The item's corners from its figures, through MakeOrientedRect as CreateShapes builds them.
void BuildRect(OrientedRectItem& item, const RectFigures& figures);
// The cursor square's figures as UpdateShapes builds it at the cursor and the clock.
RectFigures CursorFigures(const OrientedRectItem& cursor, Host::Point cursorAt, int32_t clockMs);
// Whether the rectangle covers (x, y), its edges included.
bool Covers(const OrientedRectItem& item, float x, float y);

inline constexpr Edit::Editing<OrientedRectItem, RectFigures> Editing = {
    .Shapes = Shapes,
    .Drawn = DrawnFigures,
    .Build = BuildRect,
    .OfCursor = CursorFigures,
    .Bounded = {Edit::Place, Edit::Place, Edit::Turn, Edit::Size, Edit::Size},
    .Covers = Covers,
    .Follows = "Centre",
    .Rebuilt = "Angle Width Height",
};

} // namespace Tiltclash

template <> struct Records::Described<Tiltclash::RectFigures> {
    using R = Tiltclash::RectFigures;
    static constexpr std::string_view Name = "Tiltclash::RectFigures";
    static constexpr std::tuple Fields = {
        Field("Centre", &R::Centre, offsetof(R, Centre)),
        Field("Angle", &R::Angle, offsetof(R, Angle)),
        Field("Width", &R::Width, offsetof(R, Width)),
        Field("Height", &R::Height, offsetof(R, Height)),
    };
};
