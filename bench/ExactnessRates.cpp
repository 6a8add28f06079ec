// How often each test gives the exact answer, and why not where it does not: every pair of each
// program's scene over many seeds and frames (the scenes run on the fake host), random and near
// pairs, and a million pairs of unit cubes. Also what comparing a whole frame costs, for the
// pages. The answers are Exactness's double forms, which the tests hold to the rational
// reference.
//   clash_exactness rates [scale]   the tables of docs/exactness.md (scale 1: some minutes)
//   clash_exactness frame [LABEL]   microseconds to compare every pair of each scene's frame
//   clash_exactness examples        one pair of each program and cause, in hexadecimal floats
#include "Exactness/Frame.h"
#include "demos/crateclash/Crateclash.h"
#include "demos/gridclash/Gridclash.h"
#include "demos/orbclash/Orbclash.h"
#include "demos/ringclash/Ringclash.h"
#include "demos/tiltclash/Tiltclash.h"
#include "host/Host.h"
#include "tests/support/FakeHost.h"
#include "tests/support/Pairs.h"
#include "tests/support/RandomPairs.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Exactness::Cause;
using Exactness::CauseCount;
using Exactness::Comparison;

// What a set of pairs came to.
struct Tally {
    int64_t Pairs = 0;
    int64_t TestOverlapping = 0;
    int64_t ExactOverlapping = 0;
    int64_t Disagreeing = 0;
    // Counted whether or not the two answers agree, so it is not a part of Disagreeing.
    int64_t Uncertain = 0;
    // Indexed by the value of Cause. Slot 0 takes the disagreements that were given no cause;
    // PrintTables reports them apart from the table.
    std::array<int64_t, CauseCount> ByCause{};
    // Of the pairs the test calls overlapping and an edge-against-edge direction parts, those
    // parted by more than 0.3.
    int64_t WideEdgeGaps = 0;

    // A weight above 1 lets one comparison stand for several tests of the same unchanged pair.
    // Each disagreement goes into exactly one slot of ByCause, so the slots add up to Disagreeing.
    void Add(const Comparison& c, int64_t times = 1) {
        Pairs += times;
        TestOverlapping += times * static_cast<int64_t>(c.TestCollide);
        ExactOverlapping += times * static_cast<int64_t>(c.ExactCollide);
        Uncertain += times * static_cast<int64_t>(!c.Certain);
        if (c.TestCollide != c.ExactCollide) {
            Disagreeing += times;
            ByCause[static_cast<size_t>(c.Why)] += times;
            WideEdgeGaps += times * static_cast<int64_t>(c.Why == Cause::EdgeAgainstEdge &&
                                                         c.Deciding.Margin > 0.3);
        }
    }
    // Folds in a whole tally, as if its pairs had been met times over. A new field has to be added
    // here as well as above, or PlanarScene loses it for the pairs it weights.
    void Add(const Tally& other, int64_t times = 1) {
        Pairs += times * other.Pairs;
        TestOverlapping += times * other.TestOverlapping;
        ExactOverlapping += times * other.ExactOverlapping;
        Disagreeing += times * other.Disagreeing;
        Uncertain += times * other.Uncertain;
        WideEdgeGaps += times * other.WideEdgeGaps;
        for (size_t k = 0; k < ByCause.size(); ++k) {
            ByCause[k] += times * other.ByCause[k];
        }
    }
};

// One line in each of the two printed tables.
struct Row {
    std::string Program;
    std::string Set;
    Tally Counts;
};

// Filled by Rates and read by PrintTables, which prints the rows in the order they were added.
std::vector<Row> Rows;

// An empty set gives 0 rather than a division by zero. The limit of 0.00005 is half the last digit
// shown: 1 of 3,000,000 is 0.000033 %, which would print as 0.0000, while 1 of 1,000,000 prints as
// 0.0001 %.
std::string Percent(int64_t part, int64_t whole) {
    const double share =
        whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    // A share too small to show is never written as none.
    if (part > 0 && share < 0.00005) {
        return "below 0.0001 %";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.4f %%", share);
    return text;
}

// Expects n to be 0 or more, since a minus sign would be counted as a digit.
std::string Grouped(int64_t n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (size_t k = 0; k < digits.size(); ++k) {
        // A comma goes before a digit when the digits from it to the end make whole groups of
        // three: in 14040 that is at k = 2, giving 14,040. Without k > 0, 140400 would begin with
        // a comma.
        if (k > 0 && (digits.size() - k) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[k];
    }
    return grouped;
}

template <typename Shape, typename Compare>
Tally Over(const std::vector<Pairs::Pair<Shape>>& pairs, Compare compare) {
    Tally tally;
    for (const auto& pair : pairs) {
        tally.Add(compare(pair.First, pair.Second));
    }
    return tally;
}

// A planar scene: the pairs that do not involve the cursor's shape once, then those that do at
// every cursor place (and clock) of the sweep; each frame tests every ordered pair.
template <typename Item, typename Compare, typename Frame>
Tally PlanarScene(std::vector<Item>& shapes, void (*create)(int32_t), void (*update)(),
                  Compare compare, int seeds, int frames, Frame frame) {
    // With 60 shapes, the 59 still ones make 59 * 58 = 3,422 ordered pairs and the cursor's shape
    // 2 * 59 = 118, together the 60 * 59 = 3,540 tests of one frame. Only the 118 are compared
    // anew in each frame.
    Tally total;
    for (int seed = 1; seed <= seeds; ++seed) {
        // The reset comes first because the count and the scene are both drawn from the generator
        // it seeds. StartPlanar in CaseSearch.cpp makes the same two calls, so a seed gives the
        // same scene in both programs.
        FakeHost::Reset(static_cast<uint64_t>(seed));
        create(50 + Host::RandomInt(50));
        // The cursor's shape is the last item. The size is read after create, as it differs from
        // seed to seed, and shapes must be the very vector that create fills and update changes.
        const size_t cursor = shapes.size() - 1;
        Tally still;
        for (size_t i = 0; i < cursor; ++i) {
            for (size_t j = 0; j < cursor; ++j) {
                if (i != j) {
                    still.Add(compare(shapes[i].Shape, shapes[j].Shape));
                }
            }
        }
        // Right only while update leaves every shape but the last where it was; a scene that moves
        // others needs them compared in each frame.
        total.Add(still, frames);
        for (int f = 0; f < frames; ++f) {
            // Places the cursor, and for Tiltclash sets the clock, before update brings the
            // cursor's shape to them.
            frame(f);
            update();
            for (size_t j = 0; j < cursor; ++j) {
                total.Add(compare(shapes[cursor].Shape, shapes[j].Shape));
                total.Add(compare(shapes[j].Shape, shapes[cursor].Shape));
            }
        }
    }
    return total;
}

// The cursor's sweep: a grid over the window and a little past it, row by row.
void SweepCursor(int frame, int columns, int step) {
    // With 135 columns of step 5, frame 0 is at (-20, -20), frame 134 at (650, -20) and frame 135
    // starts the next row at (-20, -15). Frame 14,039, the last of 135 * 104, is at (650, 495).
    Host::MousePos = {-20 + step * (frame % columns), -20 + step * (frame / columns)};
}

// Orbclash: every test of every frame, as the frame's step makes it on the balls as they then
// are, on a copy stepped alike; the copy must end each frame where the scene does.
Tally OrbclashScene(int seeds, int frames) {
    Tally total;
    for (int seed = 1; seed <= seeds; ++seed) {
        FakeHost::Reset(static_cast<uint64_t>(seed));
        Orbclash::CreateShapes(70);
        // Taken straight after the scene is made, so that both start from the same balls. The
        // scene makes its tests inside UpdateShapes, where they cannot be tallied; the copy
        // repeats them in the open.
        std::vector<Orbclash::SphereItem> balls = Orbclash::Shapes;
        for (int f = 0; f < frames; ++f) {
            for (size_t i = 0; i < balls.size(); ++i) {
                // The order matters: ball i falls just before its own tests, while the later balls
                // it meets have not yet fallen in this frame. Letting all fall first would test
                // other positions than the scene does.
                Orbclash::FallToFloor(balls[i].Shape);
                for (size_t j = i + 1; j < balls.size(); ++j) {
                    const Comparison c = Exactness::CompareSpheres(balls[i].Shape, balls[j].Shape);
                    total.Add(c);
                    // The test's answer decides the push, not the exact one, since that is what
                    // the scene acts on. The push moves the balls before the next j is compared,
                    // so the comparison has to come first.
                    if (c.TestCollide) {
                        Orbclash::Separate(balls[i].Shape, balls[j].Shape);
                    }
                }
            }
            Orbclash::UpdateShapes();
            // Compares bytes, so a ball off by its last bit is enough to stop the run: from there
            // on the tally would count tests the scene never made. A change to Orbclash's step
            // must be repeated in the loop above.
            if (std::memcmp(balls.data(), Orbclash::Shapes.data(),
                            balls.size() * sizeof balls[0]) != 0) {
                std::fprintf(stderr, "Orbclash: the copy left the scene at frame %d\n", f);
                std::exit(1);
            }
        }
    }
    return total;
}

// The crates are compared as created, with no update and no frames, so variety comes from the
// seeds alone. Thirty crates make 30 * 29 = 870 ordered pairs a seed, 1,740,000 over 2,000 seeds.
Tally CrateclashScene(int seeds) {
    Tally total;
    for (int seed = 1; seed <= seeds; ++seed) {
        FakeHost::Reset(static_cast<uint64_t>(seed));
        Crateclash::CreateShapes(30);
        const auto& boxes = Crateclash::Shapes;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = 0; j < boxes.size(); ++j) {
                if (i != j) {
                    total.Add(Exactness::CompareOrientedBoxes(boxes[i].Shape, boxes[j].Shape));
                }
            }
        }
    }
    return total;
}

// Near pairs: the benchmark's near sets, drawn from many seeds.
template <typename Make> auto ManyNear(int seeds, Make make) {
    // The first set is drawn from NearSeed itself, so it is there even when seeds is 1; the
    // further ones use NearSeed + 1000, NearSeed + 2000 and so on.
    auto pairs = make(Pairs::NearSeed);
    for (int seed = 1; seed < seeds; ++seed) {
        const auto more = make(Pairs::NearSeed + 1000 * static_cast<uint64_t>(seed));
        pairs.insert(pairs.end(), more.begin(), more.end());
    }
    return pairs;
}

void PrintTables() {
    std::printf("### By program and set\n\n");
    std::printf("| program | set | pairs | test: overlapping | exact: overlapping | "
                "disagreeing | rate |\n|---|---|---:|---:|---:|---:|---:|\n");
    for (const Row& row : Rows) {
        const Tally& t = row.Counts;
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", row.Program.c_str(), row.Set.c_str(),
                    Grouped(t.Pairs).c_str(), Grouped(t.TestOverlapping).c_str(),
                    Grouped(t.ExactOverlapping).c_str(), Grouped(t.Disagreeing).c_str(),
                    Percent(t.Disagreeing, t.Pairs).c_str());
    }
    std::printf("\n### By cause (share of all pairs of the set)\n\n| program | set |");
    // Starts at 1 to leave out slot 0, whose sum is printed below the table. The three loops over
    // the causes must keep the same range, or the headings, the rule under them and the figures
    // fall out of step.
    for (int k = 1; k < CauseCount; ++k) {
        std::printf(" %s |", Exactness::CauseName(static_cast<Cause>(k)));
    }
    std::printf("\n|---|---|");
    for (int k = 1; k < CauseCount; ++k) {
        std::printf("---:|");
    }
    std::printf("\n");
    for (const Row& row : Rows) {
        std::printf("| %s | %s |", row.Program.c_str(), row.Set.c_str());
        for (int k = 1; k < CauseCount; ++k) {
            const int64_t n = row.Counts.ByCause[static_cast<size_t>(k)];
            // The joined string is a temporary that lives until printf returns, so its c_str may
            // be passed here but not kept for later.
            std::printf(" %s |",
                        n == 0 ? "0"
                               : (Grouped(n) + " (" + Percent(n, row.Counts.Pairs) + ")").c_str());
        }
        std::printf("\n");
    }
    // Summed over every row. Anything but 0 tells that a disagreement was left without a cause, or
    // that an answer could not be made certain, and the rates above then need a closer look.
    int64_t uncertain = 0;
    int64_t unexplained = 0;
    for (const Row& row : Rows) {
        uncertain += row.Counts.Uncertain;
        unexplained += row.Counts.ByCause[0];
    }
    std::printf("\nUnexplained disagreements: %s. Uncertain answers: %s.\n",
                Grouped(unexplained).c_str(), Grouped(uncertain).c_str());
}

int Rates(int scale) {
    const auto start = std::chrono::steady_clock::now();
    // Held in 32 bits, so scale can be at most 2147.
    const int32_t random = 1000000 * scale;
    const int nearSeeds = 100 * scale;

    Rows.push_back({"Gridclash", "scene: 10 seeds, 14,040 cursor places each",
                    PlanarScene(Gridclash::Shapes, Gridclash::CreateShapes, Gridclash::UpdateShapes,
                                Exactness::CompareAxisRects, 10 * scale, 135 * 104,
                                [](int f) { SweepCursor(f, 135, 5); })});
    Rows.push_back({"Gridclash", "random",
                    Over(RandomPairs::AxisRects(1, random), Exactness::CompareAxisRects)});
    Rows.push_back({"Gridclash", "near",
                    Over(ManyNear(nearSeeds, Pairs::NearAxisRects), Exactness::CompareAxisRects)});

    Rows.push_back({"Ringclash", "scene: 10 seeds, 14,040 cursor places each",
                    PlanarScene(Ringclash::Shapes, Ringclash::CreateShapes, Ringclash::UpdateShapes,
                                Exactness::CompareCircles, 10 * scale, 135 * 104,
                                [](int f) { SweepCursor(f, 135, 5); })});
    Rows.push_back(
        {"Ringclash", "random", Over(RandomPairs::Circles(1, random), Exactness::CompareCircles)});
    Rows.push_back({"Ringclash", "near",
                    Over(ManyNear(nearSeeds, Pairs::NearCircles), Exactness::CompareCircles)});

    // The cursor square every 10 pixels, at 8 angles: the clock a quarter turn of a radian on.
    Rows.push_back(
        {"Tiltclash", "scene: 10 seeds, 3,536 cursor places at 8 angles each",
         PlanarScene(Tiltclash::Shapes, Tiltclash::CreateShapes, Tiltclash::UpdateShapes,
                     Exactness::CompareOrientedRects, 10 * scale, 68 * 52 * 8, [](int f) {
                         // The cursor stays for eight frames while the clock takes 0, 785, 1570
                         // and so on to 5495 ms, eight nearly even steps of the 6284 ms that
                         // CaseSearch.cpp takes as a full turn. The sweep then moves on: 68 * 52
                         // places, 28,288 frames a seed.
                         SweepCursor(f / 8, 68, 10);
                         FakeHost::SetElapsedMs(785 * (f % 8));
                     })});
    Rows.push_back({"Tiltclash", "random",
                    Over(RandomPairs::OrientedRects(1, random), Exactness::CompareOrientedRects)});
    Rows.push_back({"Tiltclash", "near",
                    Over(Pairs::Shapes(ManyNear(nearSeeds, Pairs::NearTiltRects)),
                         Exactness::CompareOrientedRects)});

    Rows.push_back({"Orbclash", "scene: 10 seeds, every test of 10,000 frames each",
                    OrbclashScene(10 * scale, 10000)});
    Rows.push_back(
        {"Orbclash", "random", Over(RandomPairs::Spheres(1, random), Exactness::CompareSpheres)});
    Rows.push_back({"Orbclash", "near",
                    Over(ManyNear(nearSeeds, Pairs::NearSpheres), Exactness::CompareSpheres)});

    Rows.push_back({"Crateclash", "scene: 2,000 seeds", CrateclashScene(2000 * scale)});
    Rows.push_back({"Crateclash", "random",
                    Over(RandomPairs::Boxes(1, random), Exactness::CompareOrientedBoxes)});
    Rows.push_back({"Crateclash", "near",
                    Over(Pairs::Shapes(ManyNear(nearSeeds, Pairs::NearCrates)),
                         Exactness::CompareOrientedBoxes)});
    // Always a million, whatever the scale, as the row's name and the closing sentence say. Kept
    // in a variable because that sentence needs its counts again.
    const Tally cubes = Over(RandomPairs::UnitCubes(1, 1000000), Exactness::CompareOrientedBoxes);
    Rows.push_back({"Crateclash", "a million unit cubes", cubes});

    PrintTables();
    // Given below as a share of the pairs the test calls overlapping, unlike the table by cause,
    // which divides by all pairs of the set.
    const int64_t edge = cubes.ByCause[static_cast<size_t>(Cause::EdgeAgainstEdge)];
    std::printf("\nThe million unit cubes: the test calls %s overlapping; in %s of those (%s) "
                "only an edge-against-edge direction parts them, %s of them by more than 0.3.\n",
                Grouped(cubes.TestOverlapping).c_str(), Grouped(edge).c_str(),
                Percent(edge, cubes.TestOverlapping).c_str(), Grouped(cubes.WideEdgeGaps).c_str());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("\nMeasured in %.0f s.\n", elapsed.count());
    return 0;
}

// The format %a writes a float's exact value, so a pair copied from the output has the same bits
// as the one compared. FirstOfEachCause picks among these overloads by the shape's type; a set of
// another shape needs an overload of its own.
void Print(const Col2D::Circle& c) {
    std::printf("{{%a, %a}, %a}", c.Centre.x, c.Centre.y, c.Radius);
}
void Print(const Col2D::OrientedRect& r) {
    std::printf("{{");
    for (const DMath::Vec2& p : r.Corners) {
        std::printf("{%a, %a}, ", p.x, p.y);
    }
    std::printf("}}");
}
void Print(const Col3D::Sphere& s) {
    std::printf("{{%a, %a, %a}, %a}", s.Centre.x, s.Centre.y, s.Centre.z, s.Radius);
}
// The planes are stored beside the corners, so both are printed as they are; planes worked out
// again from the corners might round differently.
void Print(const Col3D::OrientedBox& b) {
    std::printf("corners {");
    for (const DMath::Vec3& p : b.Corners) {
        std::printf("{%a, %a, %a}, ", p.x, p.y, p.z);
    }
    std::printf("}, planes {");
    for (const Col3D::Plane& q : b.Planes) {
        std::printf("{{%a, %a, %a}, %a}, ", q.Normal.x, q.Normal.y, q.Normal.z, q.D);
    }
    std::printf("}");
}

// The first pair of each cause in a set.
template <typename Shape, typename Compare>
void FirstOfEachCause(const char* name, const std::vector<Pairs::Pair<Shape>>& pairs,
                      Compare compare) {
    // One flag for each cause, fresh for each call, so a cause found in two sets of the same
    // program is printed once for each.
    std::array<bool, CauseCount> seen{};
    for (const auto& pair : pairs) {
        const Comparison c = compare(pair.First, pair.Second);
        // Agreeing pairs are passed over before their cause is looked at. The loop does not stop
        // early, as a cause may first turn up in the set's last pair.
        if (c.TestCollide == c.ExactCollide || seen[static_cast<size_t>(c.Why)]) {
            continue;
        }
        seen[static_cast<size_t>(c.Why)] = true;
        std::printf("%s, %s (test %d, exact %d, margin %g):\n  ", name, Exactness::CauseName(c.Why),
                    static_cast<int>(c.TestCollide), static_cast<int>(c.ExactCollide),
                    c.Deciding.Margin);
        Print(pair.First);
        std::printf("\n  ");
        Print(pair.Second);
        std::printf("\n");
    }
}

int Examples() {
    FirstOfEachCause("Ringclash", ManyNear(10, Pairs::NearCircles), Exactness::CompareCircles);
    FirstOfEachCause("Ringclash", RandomPairs::Circles(1, 100000), Exactness::CompareCircles);
    FirstOfEachCause("Tiltclash", Pairs::Shapes(ManyNear(10, Pairs::NearTiltRects)),
                     Exactness::CompareOrientedRects);
    FirstOfEachCause("Orbclash", ManyNear(10, Pairs::NearSpheres), Exactness::CompareSpheres);
    FirstOfEachCause("Crateclash", Pairs::Shapes(ManyNear(100, Pairs::NearCrates)),
                     Exactness::CompareOrientedBoxes);
    FirstOfEachCause("Crateclash", RandomPairs::UnitCubes(1, 100000),
                     Exactness::CompareOrientedBoxes);
    return 0;
}

// What comparing every pair of a frame costs: each scene at its largest, the cursor sweeping
// and the clock running at 60 Hz as in clash_update_time; the median of 15 runs of 200 frames.
template <typename Item, typename Shape>
double MicrosecondsPerFrame(std::vector<Item>& shapes, void (*create)(int32_t), void (*update)(),
                            int32_t count, Comparison (*compare)(const Shape&, const Shape&),
                            bool (*test)(const Shape&, const Shape&)) {
    constexpr int SettleFrames = 600; // the balls need about 560 frames to fall to the floor
    constexpr int Frames = 200;
    constexpr int Runs = 15;
    // A fixed seed, so that every build is timed on the same scenes.
    FakeHost::Reset(20240603);
    create(count);
    int frame = 0;
    const auto next = [&]() {
        // Never set back, so the cursor and the clock run on through the settling and all 15 runs,
        // 3,600 frames in all. Each run thus times other positions of the same scene.
        ++frame;
        Host::MousePos = {(frame * 7) % 640, (frame * 3) % 480};
        FakeHost::SetElapsedMs(frame * 16);
        update();
    };
    for (int f = 0; f < SettleFrames; ++f) {
        next();
    }
    std::vector<double> runs;
    int64_t disagreeing = 0;
    for (int run = 0; run < Runs; ++run) {
        std::chrono::duration<double, std::micro> spent{0};
        for (int f = 0; f < Frames; ++f) {
            next();
            // The clock starts after next, so moving the shapes is not part of the time.
            const auto start = std::chrono::steady_clock::now();
            // The form without a FrameMemory: no comparison is carried over from the frame before,
            // so this is the cost with nothing remembered.
            const Exactness::FrameComparison compared =
                Exactness::CompareFrame(std::span<const Item>(shapes), compare, test);
            spent += std::chrono::steady_clock::now() - start;
            disagreeing += compared.Disagreeing;
        }
        runs.push_back(spent.count() / Frames);
    }
    // Puts the middle value at index 7, with seven runs on either side. An odd number of runs
    // gives a true middle, and a run slowed by other work on the machine hardly shifts it.
    std::nth_element(runs.begin(), runs.begin() + Runs / 2, runs.end());
    // Printed so that the comparisons cannot be left out.
    std::fprintf(stderr, "%lld disagreements\n", static_cast<long long>(disagreeing));
    return runs[Runs / 2];
}

// The label only goes into the heading of the time column, to tell tables of several builds apart.
int FrameCost(const char* label) {
    std::printf("| program | items | pairs a frame | every pair compared, %s (us) |\n"
                "|---|---:|---:|---:|\n",
                label);
    // Unordered pairs, as CompareFrame counts them: 99 items make 4,851, 70 make 2,415 and 30 make
    // 435. The count is worked out here, not taken from the scene, so it must be the one given to
    // MicrosecondsPerFrame.
    const auto row = [](const char* name, int32_t count, double us) {
        std::printf("| %s | %d | %d | %.1f |\n", name, count, count * (count - 1) / 2, us);
    };
    row("Gridclash", 99,
        MicrosecondsPerFrame(Gridclash::Shapes, Gridclash::CreateShapes, Gridclash::UpdateShapes,
                             99, Exactness::CompareAxisRects, Col2D::AxisRectsCollide));
    row("Ringclash", 99,
        MicrosecondsPerFrame(Ringclash::Shapes, Ringclash::CreateShapes, Ringclash::UpdateShapes,
                             99, Exactness::CompareCircles, Col2D::CirclesCollide));
    row("Tiltclash", 99,
        MicrosecondsPerFrame(Tiltclash::Shapes, Tiltclash::CreateShapes, Tiltclash::UpdateShapes,
                             99, Exactness::CompareOrientedRects, Col2D::OrientedRectsCollide));
    row("Orbclash", 70,
        MicrosecondsPerFrame(Orbclash::Shapes, Orbclash::CreateShapes, Orbclash::UpdateShapes, 70,
                             Exactness::CompareSpheres, Col3D::SpheresCollide));
    row("Crateclash", 30,
        MicrosecondsPerFrame(Crateclash::Shapes, Crateclash::CreateShapes, Crateclash::UpdateShapes,
                             30, Exactness::CompareOrientedBoxes, Col3D::OrientedBoxesCollide));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "rates";
    if (mode == "rates") {
        // A scale that is not a number reads as 0 from atoi, and it is raised to 1, as is a
        // negative one.
        return Rates(argc > 2 ? std::max(1, std::atoi(argv[2])) : 1);
    }
    if (mode == "frame") {
        return FrameCost(argc > 2 ? argv[2] : "this build");
    }
    if (mode == "examples") {
        return Examples();
    }
    std::fprintf(stderr, "usage: clash_exactness rates [scale] | frame [label] | examples\n");
    // An unknown mode ends with 2, apart from the 1 with which OrbclashScene stops when its copy
    // leaves the scene.
    return 2;
}
