// Runs a fuzz target without libFuzzer: over seeded random inputs, or over the files named on
// the command line (inputs that libFuzzer kept).
//   fuzz_<name> [--runs N | --seconds T] [--seed S] [file...]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    long runs = 10000;
    double seconds = 0; // when set, run for this long instead of a number of runs
    uint64_t seed = 1;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::strtol(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::strtod(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            files.push_back(argv[i]);
        }
    }

    for (const char* name : files) {
        std::ifstream file(name, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", name);
            return 2;
        }
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    if (!files.empty()) {
        return 0;
    }

    // Inputs of every length up to a kilobyte, enough for the largest records.
    std::mt19937_64 generator(seed);
    std::uniform_int_distribution<size_t> length(0, 1024);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> input;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long run = 0;
    for (; seconds > 0 ? std::chrono::steady_clock::now() < end : run < runs; ++run) {
        input.resize(length(generator));
        for (uint8_t& b : input) {
            b = static_cast<uint8_t>(byte(generator));
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld inputs, seed %llu: every property held\n", run,
                static_cast<unsigned long long>(seed));
    return 0;
}
