// Turns a fuzzer's bytes into the fields of records.
//
// A tag byte picks how each value is made: any 32-bit pattern (NaNs, infinities, denormals and
// the largest floats come up on their own), a table of special values, small whole numbers
// (where touching shapes are exact), wide exponents, or the previous value again, so that equal
// endpoints and coincident centres come up often. A used-up input reads as zeros.
#pragma once

#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>

namespace Fuzz {

using DMath::Vec2;
using DMath::Vec3;

class Input {
  public:
    Input(const uint8_t* data, size_t size) : Data(data), Size(size) {}

    uint8_t Byte() { return Offset < Size ? Data[Offset++] : 0; }

    uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }

    uint32_t Bits() { return Word() | (static_cast<uint32_t>(Word()) << 16); }

    // Any float, the special ones weighted in.
    float Float() {
        constexpr float Infinity = std::numeric_limits<float>::infinity();
        constexpr float Specials[] = {0.0f,
                                      -0.0f,
                                      Infinity,
                                      -Infinity,
                                      std::numeric_limits<float>::quiet_NaN(),
                                      -std::numeric_limits<float>::quiet_NaN(),
                                      std::numeric_limits<float>::signaling_NaN(),
                                      std::numeric_limits<float>::min(),
                                      std::numeric_limits<float>::denorm_min(),
                                      -std::numeric_limits<float>::denorm_min(),
                                      std::numeric_limits<float>::max(),
                                      -std::numeric_limits<float>::max(),
                                      0.0001f,
                                      -0.0001f,
                                      0x1.a36e3p-14f, // the float after 0.0001f
                                      0.00005f,
                                      0.5f,
                                      1.0f,
                                      -1.0f,
                                      640.0f,
                                      480.0f};
        float value = 0;
        switch (Byte() % 8) {
        case 0:
        case 1:
            value = std::bit_cast<float>(Bits());
            break;
        case 2:
            value = Specials[Byte() % std::size(Specials)];
            break;
        case 3:
        case 4:
            value = static_cast<int8_t>(Byte());
            break;
        case 5:
            value = static_cast<float>(static_cast<int16_t>(Word())) / 64;
            break;
        case 6:
            value = std::ldexp(static_cast<float>(static_cast<int8_t>(Byte())),
                               static_cast<int8_t>(Byte()));
            break;
        default:
            value = Previous;
            break;
        }
        Previous = value;
        return value;
    }

    // Any double: a float widened, or any 64-bit pattern.
    double Double() {
        if (Byte() % 4 == 0) {
            return std::bit_cast<double>(Bits() | (static_cast<uint64_t>(Bits()) << 32));
        }
        return Float();
    }

    int32_t Int() { return static_cast<int32_t>(Bits()); }

    // A finite value in [low, high], in 65536 steps.
    float Between(float low, float high) {
        return static_cast<float>(low + (static_cast<double>(high) - low) * Word() / 65535);
    }

    // A whole number in [low, high].
    int32_t WholeBetween(int32_t low, int32_t high) {
        return low + static_cast<int32_t>(Word() % static_cast<uint32_t>(high - low + 1));
    }

    Vec2 AnyVec2() { return {Float(), Float()}; }
    Vec3 AnyVec3() { return {Float(), Float(), Float()}; }

    Col2D::OrientedRect AnyOrientedRect() {
        Col2D::OrientedRect rect{};
        for (Vec2& corner : rect.Corners) {
            corner = AnyVec2();
        }
        return rect;
    }

    Col3D::OrientedBox AnyOrientedBox() {
        Col3D::OrientedBox box{};
        for (Vec3& corner : box.Corners) {
            corner = AnyVec3();
        }
        for (Col3D::Plane& plane : box.Planes) {
            plane = {AnyVec3(), Float()};
        }
        return box;
    }

  private:
    const uint8_t* Data;
    size_t Size;
    size_t Offset = 0;
    float Previous = 0;
};

} // namespace Fuzz
