// Pairs of boxes found among the near pairs, kept as their stored floats for the table of
// causes (tests/unit/ExactnessTest.cpp): where no hand-made pair shows a cause as plainly.
#pragma once

#include "Col3D/Col3D.h"

namespace FoundPairs {

// A corner 0.0001 behind a face plane, its 32-bit distance rounded into the tolerance band.
inline const Col3D::OrientedBox BoxDistanceRoundingFirst{
    {{-0x1.49b20ep-1f, 0x1.b9f47cp+1f, -0x1.4dca94p+0f},
     {-0x1.298c5ap+0f, 0x1.8ca384p+1f, -0x1.4dca94p+0f},
     {-0x1.49b20ep-1f, 0x1.b9f47cp+1f, -0x1.0f533ap+1f},
     {-0x1.298c5ap+0f, 0x1.8ca384p+1f, -0x1.0f533ap+1f},
     {-0x1.a81ad2p-1f, 0x1.dc8338p+1f, -0x1.4dca94p+0f},
     {-0x1.58c0bap+0f, 0x1.af324p+1f, -0x1.4dca94p+0f},
     {-0x1.a81ad2p-1f, 0x1.dc8338p+1f, -0x1.0f533ap+1f},
     {-0x1.58c0bap+0f, 0x1.af324p+1f, -0x1.0f533ap+1f}},
    {{{0x1.a6cc66p-1f, 0x1.20c3f2p-1f, 0x0p+0f}, -0x1.6a64a4p+0f},
     {{-0x1.a6cc66p-1f, -0x1.20c3f2p-1f, -0x0p+0f}, 0x1.93642cp-1f},
     {{0x0p+0f, 0x0p+0f, 0x1p+0f}, 0x1.4dca94p+0f},
     {{-0x0p+0f, -0x0p+0f, -0x1p+0f}, -0x1.0f533ap+1f},
     {{0x1.20c3f2p-1f, -0x1.a6cc66p-1f, 0x0p+0f}, 0x1.9b7186p+1f},
     {{-0x1.20c3f2p-1f, 0x1.a6cc66p-1f, -0x0p+0f}, -0x1.c54abcp+1f}}};
// Plane 5 of this box, with D about -3.2187, is the face plane meant above. Corners 1 and 3 of the
// first box share x and y, about (-1.1623, 3.0987), and the normal has no z, so both measure
// 0.1436 + 3.0750 - 3.2187, about -0.0001. Floats near 3.2 are about 2.4e-7 apart, enough for
// rounding to decide the side of the limit. ExactnessTest.cpp expects the box test to say no and
// the exact answer yes, so keep the hexadecimal digits: a shortened decimal could lose the case.
inline const Col3D::OrientedBox BoxDistanceRoundingSecond{
    {{-0x1.acf6ecp-1f, 0x1.772352p+1f, -0x1.0dd4bcp+0f},
     {-0x1.5fe096p+0f, 0x1.6e95a2p+1f, -0x1.0dd4bcp+0f},
     {-0x1.acf6ecp-1f, 0x1.772352p+1f, -0x1.7ce814p+0f},
     {-0x1.5fe096p+0f, 0x1.6e95a2p+1f, -0x1.7ce814p+0f},
     {-0x1.ba0d3cp-1f, 0x1.916a5ep+1f, -0x1.0dd4bcp+0f},
     {-0x1.666bbep+0f, 0x1.88dcaep+1f, -0x1.0dd4bcp+0f},
     {-0x1.ba0d3cp-1f, 0x1.916a5ep+1f, -0x1.7ce814p+0f},
     {-0x1.666bbep+0f, 0x1.88dcaep+1f, -0x1.7ce814p+0f}},
    {{{0x1.fc13b2p-1f, 0x1.fa14bcp-4f, 0x0p+0f}, 0x1.e08de4p-2f},
     {{-0x1.fc13b2p-1f, -0x1.fa14bcp-4f, -0x0p+0f}, -0x1.02983p+0f},
     {{0x0p+0f, 0x0p+0f, 0x1p+0f}, 0x1.0dd4bcp+0f},
     {{-0x0p+0f, -0x0p+0f, -0x1p+0f}, -0x1.7ce814p+0f},
     {{0x1.fa14bcp-4f, -0x1.fc13b2p-1f, 0x0p+0f}, 0x1.818384p+1f},
     {{-0x1.fa14bcp-4f, 0x1.fc13b2p-1f, -0x0p+0f}, -0x1.9bfe82p+1f}}};
// A corner at the edge of the band, where the distance's rounding, the stored plane and the band
// each change the answer.
inline const Col3D::OrientedBox BoxSeveralCausesFirst{
    {{0x1.c924e6p+0f, 0x1.9229eap+1f, 0x1.28acdep+1f},
     {0x1.4123dap+0f, 0x1.33f2d2p+1f, 0x1.28acdep+1f},
     {0x1.c924e6p+0f, 0x1.9229eap+1f, 0x1.60e976p+0f},
     {0x1.4123dap+0f, 0x1.33f2d2p+1f, 0x1.60e976p+0f},
     {0x1.28bd6ap+0f, 0x1.cc0d2ep+1f, 0x1.28acdep+1f},
     {0x1.4178bcp-1f, 0x1.6dd616p+1f, 0x1.28acdep+1f},
     {0x1.28bd6ap+0f, 0x1.cc0d2ep+1f, 0x1.60e976p+0f},
     {0x1.4178bcp-1f, 0x1.6dd616p+1f, 0x1.60e976p+0f}},
    {{{0x1.2ba614p-1f, 0x1.9f27fep-1f, 0x0p+0f}, -0x1.cbde0ep+1f},
     {{-0x1.2ba614p-1f, -0x1.9f27fep-1f, -0x0p+0f}, 0x1.57acacp+1f},
     {{0x0p+0f, 0x0p+0f, 0x1p+0f}, -0x1.28acdep+1f},
     {{-0x0p+0f, -0x0p+0f, -0x1p+0f}, 0x1.60e976p+0f},
     {{0x1.9f27fep-1f, -0x1.2ba614p-1f, 0x0p+0f}, 0x1.903af6p-2f},
     {{-0x1.9f27fep-1f, 0x1.2ba614p-1f, -0x0p+0f}, -0x1.29e124p+0f}}};
// Here the corner belongs to the second box: its corners 0 and 2, about (0.9252, 2.6436), measure
// -0.5415 - 2.1436 + 2.6850, about -0.0001, from plane 1 of the first. ExactnessTest.cpp expects
// Cause::Several for the pair. In all four boxes, bits 0, 1 and 2 of a corner's index choose
// between planes 0 and 1, 2 and 3, 4 and 5, a clear bit meaning the even plane. A corner moved by
// hand would therefore leave the D of three planes out of step with it.
inline const Col3D::OrientedBox BoxSeveralCausesSecond{
    {{0x1.d9b58ap-1f, 0x1.5261bep+1f, 0x1.061d0ap+1f},
     {0x1.c81882p-1f, 0x1.1e3112p+1f, 0x1.061d0ap+1f},
     {0x1.d9b58ap-1f, 0x1.5261bep+1f, 0x1.30c422p+0f},
     {0x1.c81882p-1f, 0x1.1e3112p+1f, 0x1.30c422p+0f},
     {0x1.18becap-1f, 0x1.5673b6p+1f, 0x1.061d0ap+1f},
     {0x1.0721c2p-1f, 0x1.22430ap+1f, 0x1.061d0ap+1f},
     {0x1.18becap-1f, 0x1.5673b6p+1f, 0x1.30c422p+0f},
     {0x1.0721c2p-1f, 0x1.22430ap+1f, 0x1.30c422p+0f}},
    {{{0x1.585cb6p-4f, 0x1.fe2ff2p-1f, 0x0p+0f}, -0x1.5b23ecp+1f},
     {{-0x1.585cb6p-4f, -0x1.fe2ff2p-1f, -0x0p+0f}, 0x1.26c3c8p+1f},
     {{0x0p+0f, 0x0p+0f, 0x1p+0f}, -0x1.061d0ap+1f},
     {{-0x0p+0f, -0x0p+0f, -0x1p+0f}, 0x1.30c422p+0f},
     {{0x1.fe2ff2p-1f, -0x1.585cb6p-4f, 0x0p+0f}, -0x1.663cb8p-1f},
     {{-0x1.fe2ff2p-1f, 0x1.585cb6p-4f, -0x0p+0f}, 0x1.492cecp-2f}}};

} // namespace FoundPairs
