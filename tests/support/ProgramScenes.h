// The five programs' scenes as their entry points hand them to the host, for the tests and
// benchmarks that drive a scene themselves: on the fake host, or on the real one with the scene
// wrapped.
#pragma once

#include "demos/crateclash/Crateclash.h"
#include "demos/gridclash/Gridclash.h"
#include "demos/orbclash/Orbclash.h"
#include "demos/ringclash/Ringclash.h"
#include "demos/tiltclash/Tiltclash.h"
#include "host/Host.h"

#include <cstdint>
#include <ostream>

namespace ProgramScenes {

// The host gives a planar scene 50 to 99 shapes.
constexpr int32_t MostPlanarShapes = 99;

struct ProgramScene {
    const char* Name;     // the executable's name
    const char* Title;    // the window's title
    int32_t SpatialCount; // the shapes a spatial program asks for; 0 for a planar program
    Host::Scene Scene;

    // The most shapes the program's scene holds.
    [[nodiscard]] constexpr int32_t MostShapes() const {
        return SpatialCount == 0 ? MostPlanarShapes : SpatialCount;
    }
};

inline constexpr ProgramScene All[] = {
    {"gridclash",
     "Gridclash",
     0,
     {Gridclash::CreateShapes, Gridclash::UpdateShapes, Gridclash::DrawShapes,
      Gridclash::FreeShapes}},
    {"ringclash",
     "Ringclash",
     0,
     {Ringclash::CreateShapes, Ringclash::UpdateShapes, Ringclash::DrawShapes,
      Ringclash::FreeShapes}},
    {"tiltclash",
     "Tiltclash",
     0,
     {Tiltclash::CreateShapes, Tiltclash::UpdateShapes, Tiltclash::DrawShapes,
      Tiltclash::FreeShapes}},
    {"orbclash",
     "Orbclash",
     70,
     {Orbclash::CreateShapes, Orbclash::UpdateShapes, Orbclash::DrawShapes, Orbclash::FreeShapes}},
    {"crateclash",
     "Crateclash",
     30,
     {Crateclash::CreateShapes, Crateclash::UpdateShapes, Crateclash::DrawShapes,
      Crateclash::FreeShapes}},
};

// How a program appears in test listings: its title.
inline void PrintTo(const ProgramScene& program, std::ostream* out) {
    *out << program.Title;
}

} // namespace ProgramScenes
