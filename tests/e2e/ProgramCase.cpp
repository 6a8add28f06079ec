/*
 * Builds the list of program cases that the parameterized suites run over, and turns a case into a
 * test name, a command line, an environment or a time limit. Each row starts with the program's
 * bare name as its Executable; NativeCases.cpp looks that name up and puts a path in its place.
 * The helpers keep no state, so a case file can copy, filter and change rows freely before
 * instantiating suites.
 */
#include "tests/e2e/ProgramCase.h"
#include "tests/support/ProgramScenes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <regex>
#include <utility>

namespace E2E {

namespace {

// A program's case: its descriptor, and what the checks expect of its scene besides.
ProgramCase Case(const Host::Program& program, std::vector<Rgb> hitColours,
                 Offset cursorProbe = {0, 0}, int cursorReach = 0) {
    return {program.Title,         program.Name, program.Form,
            std::move(hitColours), cursorProbe,  cursorReach};
}

} // namespace

const std::vector<ProgramCase>& EveryProgram() {
    // Both statics are built on the first call, so the returned reference stays valid afterwards.
    // Tiltclash's half diagonal is 10 * sqrt(2), about 14.1, rounded up to 15.
    static const Rgb PlanarHit = PixelOf(0.75f, 0.25f, 0.25f);
    // Gridclash's square has its corner at the pointer, the other cursor shapes their centre;
    // Tiltclash's 20 by 20 square turns, so it reaches its half diagonal.
    static const std::vector<ProgramCase> programs = {
        Case(Gridclash::Program, {PlanarHit}, {5, 5}, 6),
        Case(Ringclash::Program, {PlanarHit}, {0, 0}, 10),
        Case(Tiltclash::Program, {PlanarHit}, {0, 0}, 15),
        Case(Orbclash::Program, {}),
        Case(Crateclash::Program, {PixelOf(1, 0, 0)}),
    };
    return programs;
}

// A program added to the table is checked end to end only once it has its case above.
TEST(ProgramCases, EveryProgramOfTheTableHasItsCase) {
    std::vector<std::string> table;
    for (const Host::Program& program : ProgramTable::All) {
        table.emplace_back(program.Name);
    }
    std::vector<std::string> cases;
    for (const ProgramCase& program : EveryProgram()) {
        cases.push_back(program.Executable);
    }
    // Comparing whole vectors catches a missing, extra, renamed or reordered case alike.
    EXPECT_EQ(cases, table) << "tests/e2e/ProgramCase.cpp has a case for each program of "
                               "demos/programs.cmake, in its order";
}

std::string CaseName(const testing::TestParamInfo<ProgramCase>& info) {
    std::string name = info.param.Title;
    for (const std::string& part : info.param.Launcher) {
        name.append("_").append(std::filesystem::path(part).filename().string());
    }
    // GoogleTest takes only letters, digits and underscores here: title "Demo" with launcher
    // "/opt/my-run" becomes "Demo_my_run".
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

std::vector<ProgramCase> OfForm(Host::Form form, const std::vector<ProgramCase>& cases) {
    std::vector<ProgramCase> chosen;
    std::copy_if(cases.begin(), cases.end(), std::back_inserter(chosen),
                 [form](const ProgramCase& c) { return c.Form == form; });
    return chosen;
}

void PrintTo(const ProgramCase& program, std::ostream* out) {
    *out << program.Title;
    // Only the launcher's last element is printed, while CaseName joins them all.
    if (!program.Launcher.empty()) {
        *out << " under " << std::filesystem::path(program.Launcher.back()).filename().string();
    }
}

std::vector<std::string> CommandOf(const ProgramCase& program) {
    std::vector<std::string> command = program.Launcher;
    command.push_back(program.Executable);
    return command;
}

bool IsNoWindowLine(const std::string& text, const std::string& title) {
    const std::regex line(title + ": cannot open the window: [^\n]+\n");
    // The match must cover the whole text, so a second line, an empty reason or a missing final
    // newline fails it.
    return std::regex_match(text, line);
}

Milliseconds Scaled(const ProgramCase& program, Milliseconds native) {
    return native * program.TimeScale;
}

Environment WithoutDisplay(const ProgramCase& program) {
    Environment environment = CleanEnvironment();
    for (const auto& [name, value] : program.Extra) {
        // Assignment lets the case's value replace one already in the clean environment.
        environment[name] = value;
    }
    return environment;
}

} // namespace E2E
