// The programs as this build makes them, run directly: on a bare desktop, and inside the
// frame of a window manager.
#include "tests/e2e/BuiltPrograms.h"
#include "tests/e2e/ProgramCase.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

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

E2E_INSTANTIATE_PROGRAM_CASES(Native, Built(EveryProgram()));

// An interrupt (Ctrl+C in the terminal that started it) or a termination request ends the
// program as Escape does.
class NativeProgramTest : public ProgramTest {};

TEST_P(NativeProgramTest, AnInterruptOrATerminationEndsItAsEscapeDoes) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        ASSERT_NO_FATAL_FAILURE(Start());
        const auto sent = std::chrono::steady_clock::now();
        Program->Signal(signal);
        ExpectEndsWithinASecondOf(sent);
        Program.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Native, NativeProgramTest, testing::ValuesIn(Built(EveryProgram())),
                         CaseName);

// A spatial program whose quadric cannot be made says so in one line and ends with 1.
class NativeSpatialProgramTest : public ProgramTest {};

TEST_P(NativeSpatialProgramTest, AFailedQuadricIsOneLineAndExitOne) {
    // A sanitized program wants its runtime first among the libraries; here it cannot be.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
    Process run = Screen.Launch({}, GetParam().Executable,
                                {{"LD_PRELOAD", CLASH_NO_QUADRIC}, {"ASAN_OPTIONS", asanOptions}});
    const std::optional<int> code = run.WaitExit(5s);
    ASSERT_TRUE(code) << "still running without a quadric";
    EXPECT_EQ(*code, 1);
    EXPECT_EQ(run.Stdout(), "");
    EXPECT_EQ(run.Stderr(), GetParam().Title + ": cannot create the quadric\n");
}

INSTANTIATE_TEST_SUITE_P(Native, NativeSpatialProgramTest,
                         testing::ValuesIn(OfForm(Host::Form::Spatial, Built(EveryProgram()))),
                         CaseName);

// Inside a window manager's frame the same code sizes and measures differently.
INSTANTIATE_TEST_SUITE_P(Native, FramedProgramTest,
                         testing::ValuesIn(OfForm(Host::Form::Planar, Built(EveryProgram()))),
                         CaseName);

// Under a window manager that honours the decorations asked for.
INSTANTIATE_TEST_SUITE_P(Native, IceWmProgramTest, testing::ValuesIn(Built(EveryProgram())),
                         CaseName);

} // namespace E2E
