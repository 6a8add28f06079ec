#include "Exactness/Expansion.h"

namespace Exactness {

namespace {

struct Split {
    double High;
    double Low;
};

// a + b = High + Low exactly, Low the rounding error of the double sum.
Split TwoSum(double a, double b) {
    const double sum = a + b;
    const double bPart = sum - a;
    const double aPart = sum - bPart;
    return {sum, (a - aPart) + (b - bPart)};
}

// a = High + Low, each with at most 26 significant bits, so that their products are exact.
Split Halves(double a) {
    constexpr double Splitter = 134217729.0; // 2^27 + 1
    const double scaled = Splitter * a;
    const double high = scaled - (scaled - a);
    return {high, a - high};
}

// a * b = High + Low exactly, Low the rounding error of the double product.
Split TwoProduct(double a, double b) {
    const double product = a * b;
    const Split x = Halves(a);
    const Split y = Halves(b);
    const double error =
        x.Low * y.Low - (((product - x.High * y.High) - x.Low * y.High) - x.High * y.Low);
    return {product, error};
}

} // namespace

Expansion::Expansion(double value) {
    Add(value);
}

void Expansion::Add(double value) {
    if (value == 0) {
        return;
    }
    // Each part in turn absorbs the running sum's rounding error; the errors that remain are the
    // new parts, smallest first, and zeros are dropped.
    double carry = value;
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Split sum = TwoSum(carry, parts[i]);
        if (sum.Low != 0) {
            parts[kept++] = sum.Low;
        }
        carry = sum.High;
    }
    if (carry != 0) {
        if (kept == Capacity) {
            lost = true;
            return;
        }
        parts[kept++] = carry;
    }
    count = kept;
}

void Expansion::Compress() {
    if (count < 2) {
        return;
    }
    // From the top down, merge parts whose sum is exact; then from the bottom up, so that each
    // part left sits below the lowest bit of the next.
    double merged[Capacity];
    int32_t bottom = count - 1;
    double carry = parts[count - 1];
    for (int32_t i = count - 2; i >= 0; --i) {
        const Split sum = TwoSum(carry, parts[i]);
        if (sum.Low != 0) {
            merged[bottom--] = sum.High;
            carry = sum.Low;
        } else {
            carry = sum.High;
        }
    }
    merged[bottom] = carry;
    int32_t top = 0;
    carry = merged[bottom];
    for (int32_t i = bottom + 1; i < count; ++i) {
        const Split sum = TwoSum(merged[i], carry);
        if (sum.Low != 0) {
            parts[top++] = sum.Low;
        }
        carry = sum.High;
    }
    parts[top++] = carry;
    count = top;
}

Expansion operator+(const Expansion& a, const Expansion& b) {
    Expansion sum = a;
    for (int32_t i = 0; i < b.count; ++i) {
        sum.Add(b.parts[i]);
    }
    sum.lost = sum.lost || b.lost;
    sum.Compress();
    return sum;
}

Expansion Expansion::operator-() const {
    Expansion negated = *this;
    for (int32_t i = 0; i < count; ++i) {
        negated.parts[i] = -parts[i];
    }
    return negated;
}

Expansion operator-(const Expansion& a, const Expansion& b) {
    return a + -b;
}

Expansion operator*(const Expansion& a, const Expansion& b) {
    Expansion product;
    for (int32_t j = 0; j < b.count; ++j) {
        for (int32_t i = 0; i < a.count; ++i) {
            const Split term = TwoProduct(a.parts[i], b.parts[j]);
            product.Add(term.Low);
            product.Add(term.High);
        }
        product.Compress();
    }
    product.lost = product.lost || a.lost || b.lost;
    return product;
}

int32_t Expansion::Sign() const {
    if (count == 0) {
        return 0;
    }
    return parts[count - 1] > 0 ? 1 : -1;
}

double Expansion::Estimate() const {
    double sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        sum += parts[i];
    }
    return sum;
}

} // namespace Exactness
