// The five programs as this build makes them, run directly.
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

} // namespace E2E
