// What the layer over Gridclash's page shows: Gridclash::ExplainFrame after each frame
// (site/layers/gridclash.js).
#include "demos/Layer.h"
#include "demos/gridclash/GridclashExplain.h"

const Layer::Program Layer::Shown =
    Layer::Planar<Gridclash::Shapes, Gridclash::ExplainFrame>::Shown;
