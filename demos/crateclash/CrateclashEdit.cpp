// Crateclash's figures for Edit on its page.
#include "demos/crateclash/CrateclashEdit.h"

#include <cmath>

namespace Crateclash {

// Draws a box's figures at random and builds an item's Shape from such figures, leaving its other
// fields alone.
BoxFigures DrawnFigures() {
    // Lean and sizes are drawn before the centre, though Centre leads the struct; drawing inside
    // the braces would reorder them.
    const auto r1 = static_cast<float>(Host::RandomReal());
    const auto s1 = static_cast<float>(Host::RandomReal());
    const auto s2 = static_cast<float>(Host::RandomReal());
    const auto s3 = static_cast<float>(Host::RandomReal());
    const double rx = Host::RandomReal();
    const double rz = Host::RandomReal();
    // A draw of 0.75 puts x or z at 1.5.
    return {
        DMath::Vec3Make(static_cast<float>((rx - 0.5) * 6), 3, static_cast<float>((rz - 0.5) * 6)),
        r1, s1, s2, s3};
}

void BuildBox(OrientedBoxItem& item, const BoxFigures& figures) {
    const float lean = figures.Lean;
    // Lean 0.25 gives (0.25, 0.5, 0), which is not unit length; a negative Lean would give NaN.
    const DMath::Vec3 axis1 =
        DMath::Vec3Make(lean, static_cast<float>(1 - std::sqrt(double{lean})), 0);
    const DMath::Vec3 axis2 = DMath::Vec3Make(0, 0, 1);
    const DMath::Vec3 centre =
        DMath::Vec3Make(figures.Centre.x, figures.Centre.y, figures.Centre.z);
    Col3D::MakeOrientedBox(centre, axis1, axis2, figures.Size1, figures.Size2, figures.Size3,
                           item.Shape);
}

} // namespace Crateclash
