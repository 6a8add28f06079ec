// Every program as its scene describes it, ProgramTable::All (which CMake writes from
// demos/programs.cmake), with what the tests and benchmarks that drive the scenes themselves ask
// of it: on the fake host, or on the real one with the scene wrapped.
#pragma once

#include "demos/ProgramTable.h"
#include "host/Host.h"

#include <cstdint>
#include <ostream>

namespace ProgramScenes {

// The host gives a planar scene 50 to 99 shapes.
constexpr int32_t MostPlanarShapes = 99;

// The most shapes the program's scene holds.
constexpr int32_t MostShapes(const Host::Program& program) {
    return program.Form == Host::Form::Planar ? MostPlanarShapes : program.SpatialCount;
}

} // namespace ProgramScenes

namespace Host {

// How a program appears in test listings: its title.
inline void PrintTo(const Program& program, std::ostream* out) {
    *out << program.Title;
}

} // namespace Host
