// Orbclash's figures for Edit on its page: where a ball starts and its radius, the values
// CreateShapes draws; every frame steps the balls on from there, so an edited start is run
// again up to the frame shown.
#pragma once

#include "demos/Edit.h"
#include "demos/ModuleRecords.h"
#include "demos/orbclash/Orbclash.h"

namespace Orbclash {

struct BallFigures {
    DMath::Vec3 Start; // the centre before the first frame
    float Radius;
};

// The figures CreateShapes draws for one item, drawn from the generator in its order.
BallFigures DrawnFigures();
// The ball at its start, as CreateShapes builds it.
void BuildBall(SphereItem& item, const BallFigures& figures);

} // namespace Orbclash

template <> struct Records::Described<Orbclash::BallFigures> {
    using R = Orbclash::BallFigures;
    static constexpr std::string_view Name = "Orbclash::BallFigures";
    static constexpr std::tuple Fields = {
        Field("Start", &R::Start, offsetof(R, Start)),
        Field("Radius", &R::Radius, offsetof(R, Radius)),
    };
};
