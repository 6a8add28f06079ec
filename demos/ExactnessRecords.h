// The exact answer for one pair as the pages read it (Exactness/Exactness.h): the two verdicts,
// why they differ, and what the deciding direction is made of, described once for the pages'
// readers (demos/Records.h). Crateclash's and Orbclash's layer records carry it for their pair in
// focus; the planar programs' compare layer hands it out for the pair a page asks about.
#pragma once

#include "Exactness/Exactness.h"
#include "demos/Records.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ExactnessRecords {

struct Answer {
    int32_t TestCollide;  // 0 or 1
    int32_t ExactCollide; // 0 or 1
    int32_t Cause;        // an Exactness::Cause
    Exactness::Along Along;
    int32_t Index; // as Exactness::Direction has them
    int32_t Other;
    float Margin; // the gap along the deciding direction (the depth if negative)
};

inline Answer AnswerOf(const Exactness::Comparison& c) {
    return {c.TestCollide ? 1 : 0,
            c.ExactCollide ? 1 : 0,
            static_cast<int32_t>(c.Why),
            c.Deciding.Kind,
            c.Deciding.Index,
            c.Deciding.Other,
            static_cast<float>(c.Deciding.Margin)};
}

} // namespace ExactnessRecords

template <> struct Records::Described<Exactness::Along> {
    using Along = Exactness::Along;
    static constexpr std::string_view Name = "Exactness::Along";
    static constexpr std::array Values = {
        Value("Centres", Along::Centres),     Value("Axis", Along::Axis),
        Value("FirstSide", Along::FirstSide), Value("SecondSide", Along::SecondSide),
        Value("EdgeCross", Along::EdgeCross), Value("Hull", Along::Hull),
    };
};

template <> struct Records::Described<ExactnessRecords::Answer> {
    using R = ExactnessRecords::Answer;
    static constexpr std::string_view Name = "ExactnessRecords::Answer";
    static constexpr std::tuple Fields = {
        Flag("TestCollide", &R::TestCollide, offsetof(R, TestCollide)),
        Flag("ExactCollide", &R::ExactCollide, offsetof(R, ExactCollide)),
        Field("Cause", &R::Cause, offsetof(R, Cause)),
        Field("Along", &R::Along, offsetof(R, Along)),
        Field("Index", &R::Index, offsetof(R, Index)),
        Field("Other", &R::Other, offsetof(R, Other)),
        Field("Margin", &R::Margin, offsetof(R, Margin)),
    };
};
