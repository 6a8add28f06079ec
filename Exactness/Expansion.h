// Exact arithmetic in plain doubles: a real number held as a sum of doubles (an error-free
// expansion), for the rare signs that a double's error bound cannot settle.
//
// Sums and products of doubles are carried without any rounding, so long as no product
// overflows or underflows: true of every polynomial of degree up to 6 in 32-bit floats, which is
// all the exact answers ask for. The parts do not overlap (each lies below the lowest bit of the
// next) and grow in size, so the largest part carries the sign.
#pragma once

#include <cstdint>

namespace Exactness {

class Expansion {
  public:
    // Room for far more parts than any exact answer here needs; past it the value is lost.
    static constexpr int32_t Capacity = 96;

    Expansion() = default;
    explicit Expansion(double value);

    friend Expansion operator+(const Expansion& a, const Expansion& b);
    friend Expansion operator-(const Expansion& a, const Expansion& b);
    friend Expansion operator*(const Expansion& a, const Expansion& b);
    Expansion operator-() const;

    // -1, 0 or +1: the sign of the exact value.
    [[nodiscard]] int32_t Sign() const;
    // The exact value rounded to a double, within a few units in its last place.
    [[nodiscard]] double Estimate() const;
    // Whether some operation ran out of room: then neither the sign nor the value holds.
    [[nodiscard]] bool Lost() const { return lost; }
    // How many parts hold the value, for the tests.
    [[nodiscard]] int32_t Parts() const { return count; }

  private:
    // Adds one double, exactly.
    void Add(double value);
    // The same value in as few parts as the doubles allow.
    void Compress();

    double parts[Capacity] = {};
    int32_t count = 0;
    bool lost = false;
};

} // namespace Exactness
