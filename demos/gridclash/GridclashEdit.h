// Gridclash's figures for Edit on its page: a rectangle's top-left corner and its size, the
// values CreateShapes draws and builds it from.
#pragma once

#include "demos/Edit.h"
#include "demos/ModuleRecords.h"
#include "demos/gridclash/Gridclash.h"

namespace Gridclash {

struct RectFigures {
    DMath::Vec2 Min; // the top-left corner
    float Width;
    float Height;
};

// The figures CreateShapes draws for one item, drawn from the generator in its order.
RectFigures DrawnFigures();
// The item's rectangle from its figures, as CreateShapes builds it.
void BuildRect(AxisRectItem& item, const RectFigures& figures);
// The cursor square's figures as UpdateShapes builds it at the cursor.
RectFigures CursorFigures(const AxisRectItem& cursor, Host::Point cursorAt, int32_t clockMs);
// Whether the rectangle covers (x, y), its edges included.
bool Covers(const AxisRectItem& item, float x, float y);

inline constexpr Edit::Editing<AxisRectItem, RectFigures> Editing = {
    .Shapes = Shapes,
    .Drawn = DrawnFigures,
    .Build = BuildRect,
    .OfCursor = CursorFigures,
    .Bounded = {Edit::Place, Edit::Place, Edit::Size, Edit::Size},
    .Covers = Covers,
    .Follows = "Min",
    .Rebuilt = "Width Height",
};

} // namespace Gridclash

template <> struct Records::Described<Gridclash::RectFigures> {
    using R = Gridclash::RectFigures;
    static constexpr std::string_view Name = "Gridclash::RectFigures";
    static constexpr std::tuple Fields = {
        Field("Min", &R::Min, offsetof(R, Min)),
        Field("Width", &R::Width, offsetof(R, Width)),
        Field("Height", &R::Height, offsetof(R, Height)),
    };
};
