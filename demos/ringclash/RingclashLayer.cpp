// What the layer over Ringclash's page shows: Ringclash::ExplainFrame after each frame
// (site/layers/ringclash.js).
#include "demos/Layer.h"
#include "demos/ringclash/RingclashExplain.h"

const Layer::Program Layer::Shown =
    Layer::Planar<Ringclash::Shapes, Ringclash::ExplainFrame>::Shown;
