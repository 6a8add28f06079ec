// Orbclash's figures for Edit on its page.
#include "demos/orbclash/OrbclashEdit.h"

namespace Orbclash {

BallFigures DrawnFigures() {
    // Separate statements fix the order of the draws; as arguments of Vec3Make they could run in
    // any order.
    const double r1 = Host::RandomReal();
    const double r2 = Host::RandomReal();
    const double r3 = Host::RandomReal();
    const double r4 = Host::RandomReal();
    // A draw of 0.5 gives height 0.5 * 20 + 35 = 45, or radius 0.667.
    return {DMath::Vec3Make(static_cast<float>(r1 / 100), static_cast<float>(r2 * 20 + 35),
                            static_cast<float>(r3 / 100)),
            static_cast<float>(r4 / 3 + 0.5)};
}

void BuildBall(SphereItem& item, const BallFigures& figures) {
    item.Shape.Centre = DMath::Vec3Make(figures.Start.x, figures.Start.y, figures.Start.z);
    item.Shape.Radius = figures.Radius;
}

} // namespace Orbclash
