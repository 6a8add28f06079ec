// What the layer over Tiltclash's page shows: Tiltclash::ExplainFrame after each frame
// (site/layers/tiltclash.js).
#include "demos/Layer.h"
#include "demos/tiltclash/TiltclashExplain.h"

const Layer::Program Layer::Shown =
    Layer::Planar<Tiltclash::Shapes, Tiltclash::ExplainFrame>::Shown;
