#include "tests/e2e/ProgramCase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <regex>

namespace E2E {

const std::vector<ProgramCase>& FivePrograms() {
    static const Rgb PlanarHit = PixelOf(0.75f, 0.25f, 0.25f);
    // Gridclash's square has its corner at the pointer, the other cursor shapes their centre;
    // Tiltclash's 20 by 20 square turns, so it reaches its half diagonal.
    static const std::vector<ProgramCase> programs = {
        {"Gridclash", "gridclash", SceneForm::Planar, {PlanarHit}, {5, 5}, 6},
        {"Ringclash", "ringclash", SceneForm::Planar, {PlanarHit}, {0, 0}, 10},
        {"Tiltclash", "tiltclash", SceneForm::Planar, {PlanarHit}, {0, 0}, 15},
        {"Orbclash", "orbclash", SceneForm::Spatial, {}},
        {"Crateclash", "crateclash", SceneForm::Spatial, {PixelOf(1, 0, 0)}},
    };
    return programs;
}

std::string CaseName(const testing::TestParamInfo<ProgramCase>& info) {
    std::string name = info.param.Title;
    for (const std::string& part : info.param.Launcher) {
        name.append("_").append(std::filesystem::path(part).filename().string());
    }
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

std::vector<ProgramCase> OfForm(SceneForm form, const std::vector<ProgramCase>& cases) {
    std::vector<ProgramCase> chosen;
    std::copy_if(cases.begin(), cases.end(), std::back_inserter(chosen),
                 [form](const ProgramCase& c) { return c.Form == form; });
    return chosen;
}

void PrintTo(const ProgramCase& program, std::ostream* out) {
    *out << program.Title;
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
    return std::regex_match(text, line);
}

Milliseconds Scaled(const ProgramCase& program, Milliseconds native) {
    return native * program.TimeScale;
}

Environment WithoutDisplay(const ProgramCase& program) {
    Environment environment = CleanEnvironment();
    for (const auto& [name, value] : program.Extra) {
        environment[name] = value;
    }
    return environment;
}

} // namespace E2E
