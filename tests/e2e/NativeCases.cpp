// The five programs as this build makes them, run directly.
#include "tests/e2e/BuiltPrograms.h"
#include "tests/e2e/ProgramCase.h"

namespace E2E {

namespace {

const Rgb PlanarHit = PixelOf(0.75f, 0.25f, 0.25f);
const Rgb CrateHit = PixelOf(1, 0, 0);

// Gridclash's square has its corner at the pointer; the other cursor shapes their centre.
const std::vector<ProgramCase> AllPrograms = {
    {"Gridclash", "gridclash", SceneForm::Planar, {PlanarHit}, {5, 5}, 6},
    {"Ringclash", "ringclash", SceneForm::Planar, {PlanarHit}, {0, 0}, 10},
    {"Tiltclash", "tiltclash", SceneForm::Planar, {PlanarHit}, {0, 0}, 15},
    {"Orbclash", "orbclash", SceneForm::Spatial, {}},
    {"Crateclash", "crateclash", SceneForm::Spatial, {CrateHit}},
};

// The programs that this build has, with their paths.
std::vector<ProgramCase> Built(std::vector<ProgramCase> programs) {
    std::erase_if(programs,
                  [](const ProgramCase& c) { return !BuiltPrograms.contains(c.Executable); });
    for (ProgramCase& program : programs) {
        program.Executable = BuiltPrograms.at(program.Executable);
    }
    return programs;
}

} // namespace

E2E_INSTANTIATE_PROGRAM_CASES(Native, Built(AllPrograms));

} // namespace E2E
