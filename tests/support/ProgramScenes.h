// Every program as its scene describes it (the table CMake writes from demos/programs.cmake),
// for the tests and benchmarks that drive the scenes themselves: on the fake host, or on the
// real one with the scene wrapped.
#pragma once

#include "demos/ProgramTable.h"
#include "host/Host.h"

#include <cstdint>
#include <ostream>

namespace ProgramScenes {

using ProgramScene = Host::Program;

inline constexpr const auto& All = ProgramTable::All;

// The host gives a planar scene 50 to 99 shapes.
constexpr int32_t MostPlanarShapes = 99;

// The most shapes the program's scene holds.
constexpr int32_t MostShapes(const ProgramScene& program) {
    return program.Form == Host::Form::Planar ? MostPlanarShapes : program.SpatialCount;
}

} // namespace ProgramScenes

namespace Host {

// How a program appears in test listings: its title.
inline void PrintTo(const Program& program, std::ostream* out) {
    *out << program.Title;
}

} // namespace Host
