// What the benchmarks measured, kept by name for the tables printed after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Report {

// Reports every run on the console as usual and keeps its figures.
class Collector : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
};

// Sets the counters that the tables read: items handled per iteration (pairs, or frames).
void CountItems(benchmark::State& state, double items);

// Nanoseconds per item of the named benchmark, the median over its repetitions; NaN when the
// benchmark did not run.
double NsPerItem(const std::string& name);
// The largest value of the named counter over the repetitions; NaN when not there.
double Counter(const std::string& name, const std::string& counter);

// A figure for a table: fixed decimals, or "-" for a missing one.
std::string Figure(double value, int decimals);

// A benchmark program's whole run: registers its benchmarks, runs those the command line asks
// for with a Collector, then prints its tables; the exit code.
int RunAndPrint(int argc, char** argv, void (*registerBenchmarks)(), void (*printTables)());

} // namespace Report
