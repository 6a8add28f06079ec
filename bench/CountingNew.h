// Every allocation of the program is counted: the benchmarks replace the global operator new.
#pragma once

#include <cstdint>

namespace CountingNew {

// How many times operator new has run since the program started.
int64_t Allocations();

} // namespace CountingNew
