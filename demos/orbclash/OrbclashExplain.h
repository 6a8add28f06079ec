// What the layer over Orbclash's page shows of a frame: every pair of balls that the frame pushed
// apart, with the distance and the sum of the radii that SpheresCollide compared, and the two
// centres as the frame's camera drew them. The pairs are known only inside the frame's step, so
// the step is run again, with the scene's own StepBalls, on a copy of the balls taken before the
// frame; it must end where the frame ended, bit for bit, or nothing is shown. Built into the
// browser's program only; the page reads the record from memory (site/layers/orbclash.js).
#pragma once

#include "demos/ExactnessRecords.h"
#include "demos/FrameCamera.h"
#include "demos/ModuleRecords.h"
#include "demos/orbclash/Orbclash.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Orbclash {

// Enough for the first frames, when the balls fall in a crowd (some 200 pairs a frame).
constexpr int32_t MostPairsShown = 512;

// One pair pushed apart.
struct PushedPair {
    int32_t First; // the lower index
    int32_t Second;
    Col3D::SpheresExplanation Test; // as the test found the pair, just before the push
    ExactnessRecords::Answer Exact; // the exact answer for the same two balls
    FrameCamera::WindowPoint From;  // the first ball's centre as the frame drew it
    FrameCamera::WindowPoint To;
    float FromRadius; // the first ball's radius as the frame drew it, in window pixels; 0 when
    float ToRadius;   // the camera shows no eye
};

// How the step run again on the copy ended.
enum class Replay : int32_t {
    NotSeen = 0,    // no copy was taken before the frame: no pairs
    Agrees = 1,     // where the frame ended: the pairs are those the frame pushed
    NotStepped = 2, // the frame did not move the balls (a still build's later frames): no pairs
    Disagrees = 3,  // elsewhere: the copy was not taken just before the frame; no pairs shown
};

struct FrameExplanation {
    Replay Outcome;
    int32_t Pushed; // pairs pushed apart in the frame, shown or not
    int32_t Shown;
    PushedPair Pairs[MostPairsShown]; // in the order of the pushes
};

// The frame's explanation from before, a copy of the balls taken just before the frame, which is
// stepped in place, and after, the balls as the frame left them.
FrameExplanation ExplainFrame(std::span<SphereItem> before, std::span<const SphereItem> after,
                              const FrameCamera::Camera& camera);

} // namespace Orbclash

template <> struct Records::Described<Orbclash::PushedPair> {
    using R = Orbclash::PushedPair;
    static constexpr std::string_view Name = "Orbclash::PushedPair";
    static constexpr std::tuple Fields = {
        Field("First", &R::First, offsetof(R, First)),
        Field("Second", &R::Second, offsetof(R, Second)),
        Field("Test", &R::Test, offsetof(R, Test)),
        Field("Exact", &R::Exact, offsetof(R, Exact)),
        Field("From", &R::From, offsetof(R, From)),
        Field("To", &R::To, offsetof(R, To)),
        Field("FromRadius", &R::FromRadius, offsetof(R, FromRadius)),
        Field("ToRadius", &R::ToRadius, offsetof(R, ToRadius)),
    };
};

template <> struct Records::Described<Orbclash::Replay> {
    using Replay = Orbclash::Replay;
    static constexpr std::string_view Name = "Orbclash::Replay";
    static constexpr std::array Values = {
        Value("NotSeen", Replay::NotSeen),
        Value("Agrees", Replay::Agrees),
        Value("NotStepped", Replay::NotStepped),
        Value("Disagrees", Replay::Disagrees),
    };
};

template <> struct Records::Described<Orbclash::FrameExplanation> {
    using R = Orbclash::FrameExplanation;
    static constexpr std::string_view Name = "Orbclash::FrameExplanation";
    static constexpr std::tuple Fields = {
        Field("Outcome", &R::Outcome, offsetof(R, Outcome)),
        Field("Pushed", &R::Pushed, offsetof(R, Pushed)),
        Field("Shown", &R::Shown, offsetof(R, Shown)),
        Counted("Pairs", &R::Pairs, offsetof(R, Pairs), "Shown"),
    };
};
