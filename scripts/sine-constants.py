#!/usr/bin/env python3
"""Derives DMath's sine and cosine constants, and the reference values of its tests, in exact
integer arithmetic: pi from two arctangent formulas that must agree, the bits of 2/pi, pi/2 and
the Taylor coefficients as pairs of doubles, and sines and cosines of chosen doubles to 300 bits.

  scripts/sine-constants.py constants   the constants for DMath/Sine.cpp
  scripts/sine-constants.py table       the reference table tests/unit/SineReference.h
  scripts/sine-constants.py check       checks lines "x sin cos" (bench/SineValues.cpp)
"""
import random
import struct
import sys
from fractions import Fraction


def arctan_inverse(n, bits):
    """arctan(1/n) times 2**bits, to within a few units."""
    total = 0
    power = (1 << bits) // n
    k = 0
    while power:
        term = power // (2 * k + 1)
        total += -term if k % 2 else term
        power //= n * n
        k += 1
    return total


def pi_fixed(bits):
    """pi times 2**bits, to within a unit."""
    if bits > PI_BITS:
        return pi_at(bits)
    return PI >> (PI_BITS - bits)


def pi_at(bits):
    """pi times 2**bits, checked against a second formula."""
    guard = bits + 64
    machin = 16 * arctan_inverse(5, guard) - 4 * arctan_inverse(239, guard)
    gauss = 48 * arctan_inverse(18, guard) + 32 * arctan_inverse(57, guard) - 20 * arctan_inverse(239, guard)
    assert abs(machin - gauss) < 1 << 16, "the two formulas for pi disagree"
    return machin >> 64


PI_BITS = 1700
PI = pi_at(PI_BITS)


def double_pair(value):
    """A Fraction as the nearest double and the nearest double to the rest."""
    hi = float(value)
    return hi, float(value - Fraction(hi))


def hexd(x):
    return float.hex(x)


def constants():
    words = 40
    bits = 32 * words
    pi = pi_fixed(bits + 128)
    two_over_pi = (1 << (2 * (bits + 128) + 1)) // pi  # 2/pi times 2**(bits + 128)
    two_over_pi >>= 128
    again = ((1 << (2 * (bits + 192) + 1)) // pi_fixed(bits + 192)) >> 192
    assert two_over_pi == again, "the bits of 2/pi depend on the working precision"
    print("2/pi, 32 bits a word, from the first bit after the point:")
    for i in range(words):
        shift = bits - 32 * (i + 1)
        print("0x%08x," % ((two_over_pi >> shift) & 0xFFFFFFFF), end="\n" if i % 6 == 5 else " ")
    print()
    half_pi = Fraction(pi_fixed(400), 1 << 401)
    print("pi/2:", *map(hexd, double_pair(half_pi)))
    factorial = 1
    for n in range(1, 22):
        factorial *= n
        sign = -1 if (n // 2) % 2 else 1
        print("%+d/%d!:" % (sign, n), *map(hexd, double_pair(Fraction(sign, factorial))))


def sine_cosine(x, bits=300):
    """sin x and cos x of a finite double as Fractions within 2**-bits."""
    value = Fraction(x)
    magnitude = abs(value)
    scale = max(0, magnitude.numerator.bit_length() - magnitude.denominator.bit_length())
    work = bits + scale + 64
    half_pi = Fraction(pi_fixed(work), 1 << (work + 1))
    k = round(value / half_pi)
    r = value - k * half_pi
    if abs(r) < Fraction(1, 1 << 20):
        # Too small for the fixed point: a few terms in exact fractions reach far beyond 2**-bits.
        square = r * r
        s = r * (1 - square / 6 * (1 - square / 20 * (1 - square / 42 * (1 - square / 72))))
        c = 1 - square / 2 * (1 - square / 12 * (1 - square / 30 * (1 - square / 56)))
        return [(s, c), (c, -s), (-s, -c), (-c, s)][k % 4]
    one = 1 << bits
    r_fixed = int(r * one)
    # Taylor series in fixed point, |r| <= pi/4.
    sine, cosine = 0, 0
    term = r_fixed  # r**n / n!
    n = 1
    while term:
        if n % 2:
            sine += term if (n // 2) % 2 == 0 else -term
        term = term * r_fixed // one // (n + 1)
        n += 1
        if n % 2 == 0:
            cosine += term if (n // 2) % 2 == 0 else -term
    cosine += one
    s, c = Fraction(sine, one), Fraction(cosine, one)
    return [(s, c), (c, -s), (-s, -c), (-c, s)][k % 4]


def table():
    rng = random.Random(20261222)
    def to_float(x):
        return struct.unpack("f", struct.pack("f", x))[0]
    inputs = [2.0**-1074, 1e-300, 1e-8, 2.0**-27, -(2.0**-26), 1e-5, 0.1, 0.5, -0.75, 1.0, 2.0, 3.0,
              7.0, -7.0, 100.0, 1e6, 1e22, 1e100, 1e300, -1e300, float.fromhex("0x1.fffffffffffffp+1023"),
              to_float(3.4028234663852886e38), 6381956970095103 * 2.0**797, -6381956970095103 * 2.0**797,
              2.0**30, 2.0**53, 2.0**64 + 2.0**12]
    half_pi = Fraction(pi_fixed(200), 1 << 201)
    for k in list(range(1, 33)) + [100, 1000, 12345, 10**6, 10**9, 2**30 + 7]:
        nearest = float(k * half_pi)
        inputs += [nearest, float.fromhex(hexd(nearest)) * (1 + 2.0**-52), to_float(nearest)]
    inputs += [to_float(rng.uniform(-7, 7)) for _ in range(60)]
    inputs += [to_float(rng.uniform(0, 2)) for _ in range(20)]
    inputs += [to_float(rng.randrange(0, 2**31) / 1000) for _ in range(20)]
    inputs += [rng.choice([-1, 1]) * rng.random() * 2.0 ** rng.randrange(-30, 1024) for _ in range(60)]
    print("// Written by scripts/sine-constants.py table: sines and cosines of chosen doubles, each as")
    print("// the nearest double and the nearest double to the rest.")
    print("#pragma once\n\nnamespace SineReference {\n")
    print("struct Entry {\n    double x;\n    double SineHi;\n    double SineLo;\n    double CosineHi;\n"
          "    double CosineLo;\n};\n")
    print("inline constexpr Entry Table[] = {")
    for x in inputs:
        s, c = sine_cosine(x)
        print("    {%s, %s, %s, %s, %s}," % (hexd(x), *map(hexd, double_pair(s)), *map(hexd, double_pair(c))))
    print("};\n\n} // namespace SineReference")


def check():
    """Reads lines "x sin cos" in hex floats and counts the results that are not correctly
    rounded, with the largest error in ulps."""
    count, wrong, worst = 0, 0, Fraction(0)
    for line in sys.stdin:
        x, *results = map(float.fromhex, line.split())
        for got, exact in zip(results, sine_cosine(x, bits=160)):
            count += 1
            nearest = float(exact)
            exponent = struct.unpack("<q", struct.pack("<d", abs(nearest)))[0] >> 52
            ulp = Fraction(2) ** (max(exponent, 1) - 1075)
            wrong += got != nearest
            worst = max(worst, abs(Fraction(got) - exact) / ulp)
    print("%d results, %d not correctly rounded, largest error %.6f ulp" % (count, wrong, worst))


if __name__ == "__main__":
    {"constants": constants, "table": table, "check": check}[sys.argv[1]]()
