// The five programs as this build makes them, run directly: on a bare desktop, and inside the
// frame of a window manager.
#include "tests/e2e/BuiltPrograms.h"
#include "tests/e2e/ProgramCase.h"

namespace E2E {

namespace {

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

E2E_INSTANTIATE_PROGRAM_CASES(Native, Built(FivePrograms()));

// Inside a window manager's frame the same code sizes and measures differently.
INSTANTIATE_TEST_SUITE_P(Native, FramedProgramTest,
                         testing::ValuesIn(OfForm(SceneForm::Planar, Built(FivePrograms()))),
                         CaseName);

} // namespace E2E
