// The benchmarks side by side in one run, then the tables that sum them up.
#include "bench/PairBench.h"
#include "bench/Report.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    PairBench::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Report::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    PairBench::PrintTables();
    return 0;
}
