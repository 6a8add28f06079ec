// What Edit on Crateclash's page reads and writes (demos/EditLayer.cpp, site/edit.js): a box
// picked where the last frame showed it, as the layer picks one, and dragged across the plane of
// its centre's height, which moves its centre by as much.
#include "demos/SpatialEdit.h"
#include "demos/crateclash/CrateclashEdit.h"
#include "demos/crateclash/CrateclashExplain.h"

namespace {

int32_t PickBox(float x, float y) {
    return Crateclash::BoxAt(Crateclash::Shapes, SpatialEdit::LastCamera(), x, y);
}

bool DragBox(Crateclash::BoxFigures& figures, const Crateclash::OrientedBoxItem& /*now*/, float x0,
             float y0, float x1, float y1) {
    return SpatialEdit::DragAcross(figures.Centre, figures.Centre.y, x0, y0, x1, y1);
}

constexpr Edit::Editing<Crateclash::OrientedBoxItem, Crateclash::BoxFigures> Boxes = {
    .Shapes = Crateclash::Shapes,
    .Drawn = Crateclash::DrawnFigures,
    .Build = Crateclash::BuildBox,
    .OfCursor = nullptr,
    .Bounded = {Edit::Place, Edit::Place, Edit::Place, Crateclash::Lean, Edit::Size, Edit::Size,
                Edit::Size},
    .Covers = nullptr,
    .Follows = "",
    .Rebuilt = "",
    .SpatialCount = Crateclash::Program.SpatialCount,
    .Pick = PickBox,
    .Drag = DragBox,
};

} // namespace

const Edit::Program Edit::Shown = Edit::Made<Boxes>::Shown;
