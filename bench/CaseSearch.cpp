// Finds the scenes that the pages' "Cases worth seeing" open: for each case a seed, and where
// the program follows them a cursor place, a clock and a frame count, at which the real scene
// (on the fake host, seeded as the page seeds the generator) shows the pair the case is about,
// alone near the cursor shape so that it is the pair in focus. Prints each case's link as the
// table of site/cases.js holds it, or that the case was not found in the seeds searched (as
// Orbclash's two balls at one point, which the scene's random columns never bring about).
//   cmake --build --preset release --target clash_cases && build/release/bench/clash_cases
#include "demos/gridclash/Gridclash.h"
#include "demos/gridclash/GridclashExplain.h"
#include "demos/orbclash/Orbclash.h"
#include "demos/ringclash/Ringclash.h"
#include "demos/ringclash/RingclashExplain.h"
#include "demos/tiltclash/Tiltclash.h"
#include "demos/tiltclash/TiltclashExplain.h"
#include "host/Host.h"
#include "tests/support/FakeHost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

namespace {

constexpr uint64_t MostSeeds = 400;
constexpr float Tolerance = 0.0001F; // the side codes' band
constexpr int32_t FullTurnMs = 6284;

// Where a case lies: the link's values, and what the test answers there.
struct Found {
    uint64_t Seed;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Clock = 0;
    int32_t Frame = 0;
    int32_t Other = -1;   // the shape the case is about besides the cursor shape
    int32_t Partner = -1; // Orbclash: the pair's other ball
    bool Collide = false;
};

// What a program's link keeps besides the seed (its row's KEEPS in demos/programs.cmake).
struct Keeps {
    bool Cursor;
    bool Frames;
    bool Clock;
};

// The case's line: program, name, its link (after "#"), the pair and the test's answer.
void Print(const char* program, const char* name, Keeps keeps, const std::optional<Found>& found) {
    if (!found) {
        std::printf("%s %s: not found in %llu seeds\n", program, name,
                    static_cast<unsigned long long>(MostSeeds));
        return;
    }
    const Found& f = *found;
    std::printf("%s %s: v=1&seed=%llx", program, name, static_cast<unsigned long long>(f.Seed));
    if (keeps.Cursor) {
        std::printf("&at=%d,%d", f.X, f.Y);
    }
    if (keeps.Frames) {
        std::printf("&frame=%d", f.Frame);
    }
    if (keeps.Clock) {
        std::printf("&clock=%d", f.Clock);
    }
    std::printf("&paused&test  (%d", f.Other);
    if (f.Partner >= 0) {
        std::printf(" and %d", f.Partner);
    }
    std::printf(", %s)\n", f.Collide ? "overlapping" : "apart");
}

// A planar scene as the page starts it from seed.
template <typename Create> void StartPlanar(uint64_t seed, Create create) {
    FakeHost::Reset(seed);
    create(50 + Host::RandomInt(50));
}

// Gridclash: the square's top-left corner at place(rectangle), touching it, nothing else near.
template <typename Place> std::optional<Found> GridTouching(Place place) {
    for (uint64_t seed = 1; seed <= MostSeeds; ++seed) {
        StartPlanar(seed, Gridclash::CreateShapes);
        const auto& shapes = Gridclash::Shapes;
        for (size_t i = 0; i + 1 < shapes.size(); ++i) {
            Host::MousePos = place(shapes[i].Shape);
            if (Host::MousePos.X > 620 || Host::MousePos.Y > 460) {
                continue;
            }
            Gridclash::UpdateShapes();
            const auto e = Gridclash::ExplainFrame(shapes);
            if (e.NearCount == 1 && e.Near[0].Index == static_cast<int32_t>(i) &&
                !e.Near[0].Test.Collide && e.Overlapping == 0) {
                return Found{.Seed = seed,
                             .X = Host::MousePos.X,
                             .Y = Host::MousePos.Y,
                             .Other = static_cast<int32_t>(i)};
            }
        }
    }
    return std::nullopt;
}

// Ringclash: the cursor circle's centre exactly the sum of the radii right of a circle's.
std::optional<Found> RingTouching() {
    for (uint64_t seed = 1; seed <= MostSeeds; ++seed) {
        StartPlanar(seed, Ringclash::CreateShapes);
        const auto& shapes = Ringclash::Shapes;
        const float cursorRadius = shapes.back().Shape.Radius;
        for (size_t i = 0; i + 1 < shapes.size(); ++i) {
            const Col2D::Circle c = shapes[i].Shape;
            Host::MousePos = {static_cast<int32_t>(c.Centre.x + c.Radius + cursorRadius),
                              static_cast<int32_t>(c.Centre.y)};
            if (Host::MousePos.X > 620 || Host::MousePos.Y < 20 || Host::MousePos.Y > 460) {
                continue;
            }
            Ringclash::UpdateShapes();
            const auto e = Ringclash::ExplainFrame(shapes);
            if (e.NearCount == 1 && e.Near[0].Index == static_cast<int32_t>(i) &&
                e.Near[0].Test.Steps[0].Touching) {
                return Found{.Seed = seed,
                             .X = Host::MousePos.X,
                             .Y = Host::MousePos.Y,
                             .Other = static_cast<int32_t>(i)};
            }
        }
    }
    return std::nullopt;
}

// Whether p lies inside the convex outline of corners by more than margin.
bool DeepInside(const Col2D::OrientedRect& rect, DMath::Vec2 p, double margin) {
    for (int k = 0; k < 4; ++k) {
        const DMath::Vec2 a = rect.Corners[k];
        const DMath::Vec2 b = rect.Corners[(k + 1) % 4];
        const double cross =
            (double{b.x} - a.x) * (double{p.y} - a.y) - (double{b.y} - a.y) * (double{p.x} - a.x);
        const double length = std::hypot(double{b.x} - a.x, double{b.y} - a.y);
        // MakeOrientedRect's outlines keep their inside on the left of each edge in y-down pixels.
        if (cross / length < margin) {
            return false;
        }
    }
    return true;
}

// What a Tiltclash case asks of the pair (square, rectangle) and of the square's angle.
template <typename Accept>
std::optional<Found> TiltSearch(int32_t reach, int32_t clockStep, Accept accept) {
    for (uint64_t seed = 1; seed <= MostSeeds; ++seed) {
        StartPlanar(seed, Tiltclash::CreateShapes);
        auto& shapes = Tiltclash::Shapes;
        for (size_t i = 0; i + 1 < shapes.size(); ++i) {
            const Col2D::OrientedRect rect = shapes[i].Shape;
            const float cx = (rect.Corners[0].x + rect.Corners[2].x) / 2;
            const float cy = (rect.Corners[0].y + rect.Corners[2].y) / 2;
            if (cx < 40 || cx > 600 || cy < 40 || cy > 440) {
                continue;
            }
            for (int32_t ms = 0; ms < FullTurnMs; ms += clockStep) {
                const auto angle = static_cast<float>(ms / 1000.0);
                for (int32_t dy = -reach; dy <= reach; ++dy) {
                    for (int32_t dx = -reach; dx <= reach; ++dx) {
                        const int32_t x = static_cast<int32_t>(cx) + dx;
                        const int32_t y = static_cast<int32_t>(cy) + dy;
                        Col2D::OrientedRect square;
                        Col2D::MakeOrientedRect(DMath::Vec2Make(x, y), angle, 20, 20, square);
                        const auto test = Col2D::ExplainOrientedRectsCollide(square, rect);
                        if (!accept(square, rect, test)) {
                            continue;
                        }
                        // The pair as the page's frame will have it: alone near the square.
                        Host::MousePos = {x, y};
                        FakeHost::SetElapsedMs(ms);
                        Tiltclash::UpdateShapes();
                        const auto e = Tiltclash::ExplainFrame(shapes);
                        if (e.NearCount == 1 && e.Near[0].Index == static_cast<int32_t>(i) &&
                            e.Overlapping == (test.Collide ? 1 : 0)) {
                            return Found{.Seed = seed,
                                         .X = x,
                                         .Y = y,
                                         .Clock = ms,
                                         .Other = static_cast<int32_t>(i),
                                         .Collide = test.Collide};
                        }
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// The distances from the separating line of the corners of the shape whose edge it is not.
std::span<const float, 4> OthersDistances(const Col2D::EdgeLineStep& step) {
    return step.Owner == DMath::Whose::First ? std::span<const float, 4>(step.SecondDistances)
                                             : std::span<const float, 4>(step.FirstDistances);
}

// A corner of the other shape less than 0.0001 over the separating line, into the owner's side:
// the shapes overlap by that little, and the test calls them apart.
std::optional<Found> TiltWithinTolerance() {
    return TiltSearch(16, 1, [](const auto&, const auto&, const auto& test) {
        if (test.Collide) {
            return false;
        }
        return std::ranges::any_of(OthersDistances(test.Steps[test.Count - 1]),
                                   [](float t) { return t > 0 && t <= Tolerance; });
    });
}

// The square turned as the rectangle is, its side along the rectangle's side less than a pixel
// away: the rectangle's near two corners the same distance from the separating line, to 0.001.
std::optional<Found> TiltParallel() {
    return TiltSearch(18, 1, [](const auto&, const auto&, const auto& test) {
        if (test.Collide) {
            return false;
        }
        const auto& step = test.Steps[test.Count - 1];
        const auto d = OthersDistances(step);
        float nearest[2] = {1e9F, 1e9F};
        for (const float t : d) {
            const float gap = -t;
            if (gap < nearest[0]) {
                nearest[1] = nearest[0];
                nearest[0] = gap;
            } else if (gap < nearest[1]) {
                nearest[1] = gap;
            }
        }
        return nearest[0] > 0.2F && nearest[1] < 1.0F && nearest[1] - nearest[0] < 0.001F;
    });
}

// A long thin rectangle across the square's middle: overlapping, with no corner of either
// inside the other.
std::optional<Found> TiltCrossing() {
    return TiltSearch(3, 5, [](const auto& square, const auto& rect, const auto& test) {
        if (!test.Collide) {
            return false;
        }
        for (int k = 0; k < 4; ++k) {
            if (DeepInside(rect, square.Corners[k], -0.5) ||
                DeepInside(square, rect.Corners[k], -0.5)) {
                return false;
            }
        }
        return true;
    });
}

// Orbclash: any pushed pair whose two centres are one point, which the push parts along x.
std::optional<Found> OrbOnePoint() {
    constexpr int32_t MostFrames = 3000;
    for (uint64_t seed = 1; seed <= MostSeeds; ++seed) {
        FakeHost::Reset(seed);
        Orbclash::CreateShapes(70);
        auto& balls = Orbclash::Shapes;
        for (int32_t frame = 1; frame <= MostFrames; ++frame) {
            std::optional<Found> found;
            Orbclash::StepBalls(balls, [&](std::size_t i, std::size_t j) {
                const auto d = DMath::Vec3Sub(balls[j].Shape.Centre, balls[i].Shape.Centre);
                if (!found && DMath::Vec3Length(d) == 0) {
                    found = Found{.Seed = seed,
                                  .Frame = frame,
                                  .Other = static_cast<int32_t>(i),
                                  .Partner = static_cast<int32_t>(j),
                                  .Collide = true};
                }
            });
            if (found) {
                return found;
            }
        }
    }
    return std::nullopt;
}

// Orbclash: the first pair a frame pushes, overlapping by less than the step between
// neighbouring 32-bit floats at their distance, so that the push may leave them where they are.
std::optional<Found> OrbSliver() {
    constexpr int32_t MostFrames = 3000;
    // By then the balls have fallen from up to 55 high to the floor, where the camera sees them.
    constexpr int32_t LandedFrames = 700;
    for (uint64_t seed = 1; seed <= MostSeeds; ++seed) {
        FakeHost::Reset(seed);
        Orbclash::CreateShapes(70);
        auto& balls = Orbclash::Shapes;
        for (int32_t frame = 1; frame <= MostFrames; ++frame) {
            std::optional<Found> found;
            bool first = true;
            Orbclash::StepBalls(balls, [&](std::size_t i, std::size_t j) {
                const auto test = Col3D::ExplainSpheresCollide(balls[i].Shape, balls[j].Shape);
                const float distance = test.Steps[0].Distance;
                const double gap = test.Steps[0].RadiusSum - distance;
                if (first && frame > LandedFrames &&
                    gap < std::nextafter(distance, 1e9F) - double{distance}) {
                    found = Found{.Seed = seed,
                                  .Frame = frame,
                                  .Other = static_cast<int32_t>(i),
                                  .Partner = static_cast<int32_t>(j),
                                  .Collide = true};
                }
                first = false;
            });
            if (found) {
                return found;
            }
        }
    }
    return std::nullopt;
}

} // namespace

int main() {
    constexpr Keeps Cursor = {.Cursor = true, .Frames = false, .Clock = false};
    constexpr Keeps CursorClock = {.Cursor = true, .Frames = false, .Clock = true};
    constexpr Keeps FramesClock = {.Cursor = false, .Frames = true, .Clock = true};
    // Along the rectangle's right edge, and at its bottom-right corner only.
    Print("gridclash", "edge", Cursor, GridTouching([](const Col2D::AxisRect& r) {
              return Host::Point{static_cast<int32_t>(r.Max.x), static_cast<int32_t>(r.Min.y) + 3};
          }));
    Print("gridclash", "corner", Cursor, GridTouching([](const Col2D::AxisRect& r) {
              return Host::Point{static_cast<int32_t>(r.Max.x), static_cast<int32_t>(r.Max.y)};
          }));
    Print("ringclash", "touching", Cursor, RingTouching());
    Print("tiltclash", "within-tolerance", CursorClock, TiltWithinTolerance());
    Print("tiltclash", "parallel", CursorClock, TiltParallel());
    Print("tiltclash", "crossing", CursorClock, TiltCrossing());
    Print("orbclash", "sliver", FramesClock, OrbSliver());
    Print("orbclash", "one-point", FramesClock, OrbOnePoint());
    return 0;
}
