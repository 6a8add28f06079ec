// Per-pair benchmarks: our collide tests beside their peers on the same seeded pairs.
#pragma once

#include <string>

namespace PairBench {

// Builds the pair sets, works out the peers' agreement and registers the benchmarks.
void Register();
// Our time per pair over the peer's, on one set ("scene" or "near"), after the run.
double Ratio(const std::string& test, const std::string& set, const std::string& peer);
// The per-pair and agreement tables, after the run.
void PrintTables();

} // namespace PairBench
