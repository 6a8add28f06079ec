// Prints DMath's sine and cosine of seeded random doubles, one line "x sin cos" in hex floats
// each: for scripts/sine-constants.py check, which counts the results that are not correctly
// rounded, and for comparing builds, which must print the same lines.
//   sine_values COUNT RANGE   RANGE: programs (-8 to 8), clock (0 to 2^31 / 1000), all (every
//                             binary exponent from -30 to 1023, either sign)
#include "DMath/DMath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sine_values COUNT programs|clock|all\n");
        return 2;
    }
    const long count = std::atol(argv[1]);
    const std::string range = argv[2];
    std::mt19937_64 generator(20261222);
    const auto unit = [&generator] { return static_cast<double>(generator() >> 11) * 0x1.0p-53; };
    for (long i = 0; i < count; ++i) {
        double x = 0;
        if (range == "programs") {
            x = -8 + 16 * unit();
        } else if (range == "clock") {
            x = 2147483.648 * unit();
        } else {
            const auto exponent = static_cast<int>(generator() % 1054) - 30;
            const double sign = generator() % 2 == 0 ? 1 : -1;
            x = sign * std::ldexp(1 + unit(), exponent);
        }
        std::printf("%a %a %a\n", x, DMath::Sine(x), DMath::Cosine(x));
    }
    return 0;
}
