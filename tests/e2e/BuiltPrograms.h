// Where this build puts its programs: the target's name to the executable's path. Generated
// by CMake into BuiltPrograms.cpp; only the programs that this build has are there.
#pragma once

#include <map>
#include <string>

namespace E2E {

extern const std::map<std::string, std::string> BuiltPrograms;

} // namespace E2E
