// Sine and cosine in plain double arithmetic, so that every build computes the same bits: the
// argument reduced exactly against 1280 bits of 2/pi in integer arithmetic, the Taylor series
// carried in pairs of doubles. The constants come from scripts/sine-constants.py.
#include "DMath/DMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace DMath {

namespace {

// The unevaluated sum Hi + Lo of two doubles, |Lo| at most half an ulp of Hi: 106 bits.
struct Pair {
    double Hi;
    double Lo;
};

// a + b exactly, when |a| >= |b|.
Pair QuickSum(double a, double b) {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// a + b exactly.
Pair TwoSum(double a, double b) {
    const double sum = a + b;
    const double bPart = sum - a;
    return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// a cut into two halves of at most 26 bits, whose products with each other are exact.
Pair Split(double a) {
    const double scaled = 134217729.0 * a; // 2^27 + 1
    const double hi = scaled - (scaled - a);
    return {hi, a - hi};
}

// a b exactly, without a fused multiply-add.
Pair TwoProduct(double a, double b) {
    const double product = a * b;
    const Pair x = Split(a);
    const Pair y = Split(b);
    const double error = ((x.Hi * y.Hi - product) + x.Hi * y.Lo + x.Lo * y.Hi) + x.Lo * y.Lo;
    return {product, error};
}

Pair Add(Pair a, Pair b) {
    const Pair sum = TwoSum(a.Hi, b.Hi);
    return QuickSum(sum.Hi, sum.Lo + (a.Lo + b.Lo));
}

Pair Multiply(Pair a, Pair b) {
    const Pair product = TwoProduct(a.Hi, b.Hi);
    return QuickSum(product.Hi, product.Lo + (a.Hi * b.Lo + a.Lo * b.Hi));
}

Pair Multiply(Pair a, double b) {
    const Pair product = TwoProduct(a.Hi, b);
    return QuickSum(product.Hi, product.Lo + a.Lo * b);
}

Pair Negate(Pair a) {
    return {-a.Hi, -a.Lo};
}

// The bits of 2/pi after the point, most significant first.
constexpr uint32_t TwoOverPi[] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561,
    0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c, 0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484,
    0xe99c7026, 0xb45f7e41, 0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d, 0x7527bac7, 0xebe5f17b,
    0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08, 0x56033046, 0xfc7b6bab, 0xf0cfbc20, 0x9af4361d};

constexpr Pair HalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double QuarterPi = 0x1.921fb54442d18p-1;

// The Taylor coefficients (-1)^k / (2k + 1)! of the sine and (-1)^k / (2k)! of the cosine: the
// first as pairs, the rest, which move the result by less than 2^-14 of it, as doubles.
constexpr Pair Sine3 = {-0x1.5555555555555p-3, -0x1.5555555555555p-57};
constexpr Pair Sine5 = {0x1.1111111111111p-7, 0x1.1111111111111p-63};
constexpr double SineTail[] = {
    -0x1.a01a01a01a01ap-13, 0x1.71de3a556c734p-19, -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33,
    -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49, -0x1.2f49b46814157p-57}; // 1/7! to 1/19!
constexpr Pair Cosine4 = {0x1.5555555555555p-5, 0x1.5555555555555p-59};
constexpr Pair Cosine6 = {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65};
constexpr double CosineTail[] = {
    0x1.a01a01a01a01ap-16, -0x1.27e4fb7789f5cp-22, 0x1.1eed8eff8d898p-29, -0x1.93974a8c07c9dp-37,
    0x1.ae7f3e733b81fp-45, -0x1.6827863b97d97p-53, 0x1.e542ba4020225p-62}; // 1/8! to 1/20!

// The 32 bits of 2/pi from bit first after the point on (the first is bit 1); bits before the
// point are 0.
uint32_t TwoOverPiBits(int first) {
    const int start = first - 1;
    if (start <= -32) {
        return 0;
    }
    if (start < 0) {
        return TwoOverPi[0] >> -start;
    }
    const auto word = static_cast<std::size_t>(start / 32);
    const uint64_t next = word + 1 < std::size(TwoOverPi) ? TwoOverPi[word + 1] : 0;
    const uint64_t both = (static_cast<uint64_t>(TwoOverPi[word]) << 32) | next;
    return static_cast<uint32_t>(both >> (32 - start % 32));
}

// x = Quadrant pi/2 + Angle, |Angle| <= pi/4.
struct Reduced {
    uint32_t Quadrant; // modulo 4
    Pair Angle;
};

constexpr int WindowWords = 7;

// Reduces a finite x >= pi/4. x = m 2^e with a 53-bit whole m, and x 2/pi is m times the bits of
// 2/pi shifted by e: bits up to e - 2 add whole turns and are left out, the next 224 give the
// quadrant and the fraction to within 2^-169 of a quadrant. A double lies no closer than 2^-62
// quadrants to a multiple of pi/2, so the fraction keeps more than 106 good bits.
Reduced Reduce(double x) {
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int exponent = static_cast<int>(bits >> 52) - 1075;
    const uint64_t whole = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int first = exponent - 1;
    // Both factors in 32-bit words, least significant first.
    uint32_t window[WindowWords] = {};
    for (int w = 0; w < WindowWords; ++w) {
        window[WindowWords - 1 - w] = TwoOverPiBits(first + 32 * w);
    }
    const uint32_t factor[2] = {static_cast<uint32_t>(whole), static_cast<uint32_t>(whole >> 32)};
    uint32_t product[WindowWords + 2] = {};
    for (int i = 0; i < 2; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < WindowWords; ++j) {
            const uint64_t sum =
                static_cast<uint64_t>(factor[i]) * window[j] + product[i + j] + carry;
            product[i + j] = static_cast<uint32_t>(sum);
            carry = sum >> 32;
        }
        product[i + WindowWords] = static_cast<uint32_t>(carry);
    }
    // Bits 222 and 223 of the product count quadrants, the 222 below them are the fraction.
    uint32_t quadrant = product[6] >> 30;
    product[6] &= 0x3fffffff;
    const bool pastHalf = (product[6] >> 29) != 0;
    if (pastHalf) {
        // The nearer multiple is the next one: the fraction becomes 1 - fraction, negated below.
        ++quadrant;
        uint64_t borrow = 0;
        for (int j = 0; j < WindowWords; ++j) {
            const uint64_t difference = uint64_t{0} - product[j] - borrow;
            product[j] = static_cast<uint32_t>(difference);
            borrow = (difference >> 32) != 0 ? 1 : 0;
        }
        product[6] &= 0x3fffffff;
    }
    Pair fraction = {0, 0};
    double scale = 0x1p-222;
    for (int j = 0; j < WindowWords; ++j) {
        fraction = Add({static_cast<double>(product[j]) * scale, 0}, fraction);
        scale *= 0x1p32;
    }
    const Pair angle = Multiply(fraction, HalfPi);
    return {quadrant & 3, pastHalf ? Negate(angle) : angle};
}

Pair Square(Pair r) {
    const Pair square = TwoProduct(r.Hi, r.Hi);
    return QuickSum(square.Hi, square.Lo + 2 * r.Hi * r.Lo);
}

// The polynomial with these coefficients, lowest power first, at z, in plain doubles.
template <std::size_t N> double Horner(const double (&coefficients)[N], double z) {
    double sum = coefficients[N - 1];
    for (std::size_t k = N - 1; k-- > 0;) {
        sum = sum * z + coefficients[k];
    }
    return sum;
}

// sin r for |r| <= pi/4.
Pair SineOf(Pair r) {
    const Pair z = Square(r);
    const double tail = Horner(SineTail, z.Hi);
    const Pair inner = Add(Sine3, Multiply(z, Add(Sine5, Multiply(z, tail))));
    return Add(r, Multiply(Multiply(r, z), inner));
}

// cos r for |r| <= pi/4.
Pair CosineOf(Pair r) {
    const Pair z = Square(r);
    const double tail = Horner(CosineTail, z.Hi);
    const Pair inner = Add(Cosine4, Multiply(z, Add(Cosine6, Multiply(z, tail))));
    return Add({1, 0}, Multiply(z, Add({-0.5, 0}, Multiply(z, inner))));
}

// Below this, sin x rounds to x and cos x to 1.
constexpr double Tiny = 0x1p-27;

} // namespace

double Sine(double x) {
    if (!std::isfinite(x)) {
        return x - x;
    }
    const double magnitude = std::fabs(x);
    if (magnitude < Tiny) {
        return x;
    }
    if (magnitude < QuarterPi) {
        return SineOf({x, 0}).Hi;
    }
    const Reduced reduced = Reduce(magnitude);
    const Pair value = reduced.Quadrant % 2 == 0 ? SineOf(reduced.Angle) : CosineOf(reduced.Angle);
    const bool negative = (reduced.Quadrant >= 2) != (x < 0);
    return negative ? -value.Hi : value.Hi;
}

double Cosine(double x) {
    if (!std::isfinite(x)) {
        return x - x;
    }
    const double magnitude = std::fabs(x);
    if (magnitude < Tiny) {
        return 1;
    }
    if (magnitude < QuarterPi) {
        return CosineOf({magnitude, 0}).Hi;
    }
    const Reduced reduced = Reduce(magnitude);
    const Pair value = reduced.Quadrant % 2 == 0 ? CosineOf(reduced.Angle) : SineOf(reduced.Angle);
    const bool negative = reduced.Quadrant == 1 || reduced.Quadrant == 2;
    return negative ? -value.Hi : value.Hi;
}

} // namespace DMath
