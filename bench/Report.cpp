/*
 * Collects each benchmark's timings and counters while the benchmarks run, and answers queries on
 * them by name afterwards. Collector fills one map, shared through Kept, which NsPerItem and
 * Counter then read, so a query made before the run finds nothing. RunAndPrint fixes that order:
 * register, run, then print the tables.
 */
#include "bench/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

namespace Report {

namespace {

struct Figures {
    std::vector<double> NsPerItem;
    std::map<std::string, double> Counters; // the largest over the repetitions
};

std::map<std::string, Figures>& Kept() {
    static std::map<std::string, Figures> kept;
    return kept;
}

// NaN compares unequal even to itself, so a missing figure has to be detected with std::isnan, as
// Figure does.
constexpr double Missing = std::numeric_limits<double>::quiet_NaN();

} // namespace

void Collector::ReportRuns(const std::vector<Run>& runs) {
    // With repetitions, only their medians are shown; every repetition is kept.
    std::vector<Run> shown;
    for (const Run& run : runs) {
        const bool repeated = run.run_type == Run::RT_Iteration && run.repetitions > 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (median || (run.run_type == Run::RT_Iteration && !repeated)) {
            shown.push_back(run);
        }
    }
    if (!shown.empty()) {
        ConsoleReporter::ReportRuns(shown);
    }
    for (const Run& run : runs) {
        // Aggregates would enter the median as if they were repetitions, and a run without
        // iterations would divide by zero below.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
            continue;
        }
        Figures& figures = Kept()[run.run_name.str()];
        const auto items = run.counters.find("items");
        const double perIteration = items == run.counters.end() ? 1 : items->second.value;
        // Seconds to nanoseconds, then per iteration and per item: 0.5 s over 1000 iterations of
        // 100 items gives 5000 ns.
        figures.NsPerItem.push_back(run.real_accumulated_time * 1e9 /
                                    static_cast<double>(run.iterations) / perIteration);
        for (const auto& [name, counter] : run.counters) {
            const auto kept = figures.Counters.find(name);
            if (kept == figures.Counters.end() || counter.value > kept->second) {
                figures.Counters[name] = counter.value;
            }
        }
    }
}

// To be called after the timed loop: state.iterations() is 0 until the loop has started, which
// would make the total 0.
void CountItems(benchmark::State& state, double items) {
    state.counters["items"] = items;
    state.SetItemsProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * items));
}

double NsPerItem(const std::string& name) {
    const auto found = Kept().find(name);
    if (found == Kept().end() || found->second.NsPerItem.empty()) {
        return Missing;
    }
    // Sorts a copy, so the kept times stay in run order. An even number of times takes the mean of
    // the middle two: 4, 5, 7, 9 gives 6.
    std::vector<double> times = found->second.NsPerItem;
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

double Counter(const std::string& name, const std::string& counter) {
    const auto found = Kept().find(name);
    if (found == Kept().end()) {
        return Missing;
    }
    const auto value = found->second.Counters.find(counter);
    return value == found->second.Counters.end() ? Missing : value->second;
}

std::string Figure(double value, int decimals) {
    if (std::isnan(value)) {
        return "-";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

int RunAndPrint(int argc, char** argv, void (*registerBenchmarks)(), void (*printTables)()) {
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the flags it knows out of argv, so whatever is left is unknown and ends
    // the program before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    printTables();
    return 0;
}

} // namespace Report
