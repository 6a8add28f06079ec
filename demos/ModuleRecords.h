// How the pages read the modules' records that the layers' records hold (demos/Records.h): the
// vectors, the planar shapes, and every Explain record of Col2D and Col3D with its steps and
// their enumerations. The modules themselves know nothing of the pages.
#pragma once

#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"
#include "DMath/DMath.h"
#include "demos/Records.h"

#include <array>
#include <cstddef>

// Describes for the pages' readers how the modules' structs lie in memory and what their
// enumerators are called, through one specialisation of Records::Described per type. A struct's
// specialisation ties each listed name to a member pointer and a byte offset; an enumeration's
// ties names to enumerator values. Records::JsonOf is asked for the text of a description, which a
// layer hands out beside its record's address, as Layer::Planar does for the type its Explain
// returns. These are constants, with no state and nothing to run per frame. A specialisation must
// be declared before code that would instantiate Described for its type, so include this header
// ahead of such uses.
template <> struct Records::Described<DMath::Vec2> {
    using R = DMath::Vec2;
    static constexpr std::string_view Name = "DMath::Vec2";
    // offsetof has the compiler supply each position, so reordering the members or a change of
    // padding carries through by itself. The quoted name does not: renaming a member breaks the
    // build at its member pointer, but the text in quotes has to be changed by hand, along with
    // whatever reads it.
    static constexpr std::tuple Fields = {
        Field("x", &R::x, offsetof(R, x)),
        Field("y", &R::y, offsetof(R, y)),
    };
};

template <> struct Records::Described<DMath::Vec3> {
    using R = DMath::Vec3;
    static constexpr std::string_view Name = "DMath::Vec3";
    // A member added to the struct stays out of the description until it gets an entry here;
    // nothing in this list checks that it is complete.
    static constexpr std::tuple Fields = {
        Field("x", &R::x, offsetof(R, x)),
        Field("y", &R::y, offsetof(R, y)),
        Field("z", &R::z, offsetof(R, z)),
    };
};

template <> struct Records::Described<Col2D::Circle> {
    using R = Col2D::Circle;
    static constexpr std::string_view Name = "Col2D::Circle";
    // A tuple rather than an array, since members of different types have member pointers of
    // different types, and the entries made from them may differ in type too.
    static constexpr std::tuple Fields = {
        Field("Centre", &R::Centre, offsetof(R, Centre)),
        Field("Radius", &R::Radius, offsetof(R, Radius)),
    };
};

template <> struct Records::Described<DMath::Whose> {
    using Whose = DMath::Whose;
    static constexpr std::string_view Name = "DMath::Whose";
    // The entries share one type, so std::array deduces both its element type and its length from
    // the list: two entries here give an array of two.
    static constexpr std::array Values = {
        Value("First", Whose::First),
        Value("Second", Whose::Second),
    };
};

template <> struct Records::Described<DMath::IntervalTest> {
    using Test = DMath::IntervalTest;
    static constexpr std::string_view Name = "DMath::IntervalTest";
    // The values are taken from the enumerators, so renumbering them in DMath follows through. A
    // new enumerator needs an entry of its own, or its value has no name in this list.
    static constexpr std::array Values = {
        Value("Min1InSecond", Test::Min1InSecond), Value("Max1InSecond", Test::Max1InSecond),
        Value("Min2InFirst", Test::Min2InFirst),   Value("Max2InFirst", Test::Max2InFirst),
        Value("Identical", Test::Identical),
    };
};

template <> struct Records::Described<Col2D::CirclesStep> {
    using R = Col2D::CirclesStep;
    static constexpr std::string_view Name = "Col2D::CirclesStep";
    // Holds and Touching go in as plain fields, with their declared type carried by the member
    // pointer. Flag is what the layers' own records use for int32_t members that hold 0 or 1.
    static constexpr std::tuple Fields = {
        Field("Distance", &R::Distance, offsetof(R, Distance)),
        Field("RadiusSum", &R::RadiusSum, offsetof(R, RadiusSum)),
        Field("Holds", &R::Holds, offsetof(R, Holds)),
        Field("Touching", &R::Touching, offsetof(R, Touching)),
        Field("Line", &R::Line, offsetof(R, Line)),
    };
};

template <> struct Records::Described<Col2D::CirclesExplanation> {
    using R = Col2D::CirclesExplanation;
    static constexpr std::string_view Name = "Col2D::CirclesExplanation";
    // The last argument of Counted names the sibling field that says how much of the array is in
    // use, so it must match the text of that field's entry. CompareLayer::Record shows why it
    // matters: with Marked at 2, Marks[0] and Marks[1] belong to the latest frame, while later
    // slots may still hold an earlier one's.
    static constexpr std::tuple Fields = {
        Field("Count", &R::Count, offsetof(R, Count)),
        Counted("Steps", &R::Steps, offsetof(R, Steps), "Count"),
        Field("Collide", &R::Collide, offsetof(R, Collide)),
    };
};

template <> struct Records::Described<Col2D::AxisRect> {
    using R = Col2D::AxisRect;
    static constexpr std::string_view Name = "Col2D::AxisRect";
    static constexpr std::tuple Fields = {
        Field("Min", &R::Min, offsetof(R, Min)),
        Field("Max", &R::Max, offsetof(R, Max)),
    };
};

template <> struct Records::Described<Col2D::AxisExtents> {
    using R = Col2D::AxisExtents;
    static constexpr std::string_view Name = "Col2D::AxisExtents";
    static constexpr std::tuple Fields = {
        Field("Min1", &R::Min1, offsetof(R, Min1)),
        Field("Max1", &R::Max1, offsetof(R, Max1)),
        Field("Min2", &R::Min2, offsetof(R, Min2)),
        Field("Max2", &R::Max2, offsetof(R, Max2)),
    };
};

template <> struct Records::Described<Col2D::Axis> {
    using Axis = Col2D::Axis;
    static constexpr std::string_view Name = "Col2D::Axis";
    static constexpr std::array Values = {
        Value("X", Axis::X),
        Value("Y", Axis::Y),
    };
};

template <> struct Records::Described<Col2D::IntervalStep> {
    using R = Col2D::IntervalStep;
    static constexpr std::string_view Name = "Col2D::IntervalStep";
    // A member whose type is itself a struct or an enumeration is not spelt out here; that type
    // has its own description, as Exactness::Along has for the Along of ExactnessRecords::Answer.
    static constexpr std::tuple Fields = {
        Field("Along", &R::Along, offsetof(R, Along)),
        Field("Test", &R::Test, offsetof(R, Test)),
        Field("Holds", &R::Holds, offsetof(R, Holds)),
        Field("Touching", &R::Touching, offsetof(R, Touching)),
        Field("Line", &R::Line, offsetof(R, Line)),
        Field("AxisLine", &R::AxisLine, offsetof(R, AxisLine)),
    };
};

template <> struct Records::Described<Col2D::AxisRectsExplanation> {
    using R = Col2D::AxisRectsExplanation;
    static constexpr std::string_view Name = "Col2D::AxisRectsExplanation";
    // Count is listed before the Steps entry that refers to it, so a reader taking the entries in
    // order has met the count by the time it reaches the array.
    static constexpr std::tuple Fields = {
        Field("X", &R::X, offsetof(R, X)),
        Field("Y", &R::Y, offsetof(R, Y)),
        Field("Count", &R::Count, offsetof(R, Count)),
        Counted("Steps", &R::Steps, offsetof(R, Steps), "Count"),
        Field("Collide", &R::Collide, offsetof(R, Collide)),
    };
};

template <> struct Records::Described<Col2D::OrientedRect> {
    using R = Col2D::OrientedRect;
    static constexpr std::string_view Name = "Col2D::OrientedRect";
    // Field, not Counted, because no sibling holds a count: the whole array is read.
    static constexpr std::tuple Fields = {
        Field("Corners", &R::Corners, offsetof(R, Corners)),
    };
};

template <> struct Records::Described<Col2D::EdgeLineStep> {
    using R = Col2D::EdgeLineStep;
    static constexpr std::string_view Name = "Col2D::EdgeLineStep";
    static constexpr std::tuple Fields = {
        Field("Owner", &R::Owner, offsetof(R, Owner)),
        Field("Edge", &R::Edge, offsetof(R, Edge)),
        Field("Normal", &R::Normal, offsetof(R, Normal)),
        Field("D", &R::D, offsetof(R, D)),
        Field("FirstDistances", &R::FirstDistances, offsetof(R, FirstDistances)),
        Field("SecondDistances", &R::SecondDistances, offsetof(R, SecondDistances)),
        Field("FirstSide", &R::FirstSide, offsetof(R, FirstSide)),
        Field("SecondSide", &R::SecondSide, offsetof(R, SecondSide)),
        Field("Holds", &R::Holds, offsetof(R, Holds)),
        Field("Touching", &R::Touching, offsetof(R, Touching)),
        Field("Line", &R::Line, offsetof(R, Line)),
    };
};

template <> struct Records::Described<Col2D::OrientedRectsExplanation> {
    using R = Col2D::OrientedRectsExplanation;
    static constexpr std::string_view Name = "Col2D::OrientedRectsExplanation";
    static constexpr std::tuple Fields = {
        Field("Count", &R::Count, offsetof(R, Count)),
        Counted("Steps", &R::Steps, offsetof(R, Steps), "Count"),
        Field("Collide", &R::Collide, offsetof(R, Collide)),
    };
};

// Lists the same names as Col2D::CirclesStep but cannot share its description: a full
// specialisation matches one exact type, and the offsets come from this struct's own layout.
template <> struct Records::Described<Col3D::SpheresStep> {
    using R = Col3D::SpheresStep;
    static constexpr std::string_view Name = "Col3D::SpheresStep";
    static constexpr std::tuple Fields = {
        Field("Distance", &R::Distance, offsetof(R, Distance)),
        Field("RadiusSum", &R::RadiusSum, offsetof(R, RadiusSum)),
        Field("Holds", &R::Holds, offsetof(R, Holds)),
        Field("Touching", &R::Touching, offsetof(R, Touching)),
        Field("Line", &R::Line, offsetof(R, Line)),
    };
};

template <> struct Records::Described<Col3D::SpheresExplanation> {
    using R = Col3D::SpheresExplanation;
    static constexpr std::string_view Name = "Col3D::SpheresExplanation";
    static constexpr std::tuple Fields = {
        Field("Count", &R::Count, offsetof(R, Count)),
        Counted("Steps", &R::Steps, offsetof(R, Steps), "Count"),
        Field("Collide", &R::Collide, offsetof(R, Collide)),
    };
};

template <> struct Records::Described<Col3D::FacePlaneStep> {
    using R = Col3D::FacePlaneStep;
    static constexpr std::string_view Name = "Col3D::FacePlaneStep";
    static constexpr std::tuple Fields = {
        Field("Owner", &R::Owner, offsetof(R, Owner)),
        Field("Plane", &R::Plane, offsetof(R, Plane)),
        Field("Normal", &R::Normal, offsetof(R, Normal)),
        Field("D", &R::D, offsetof(R, D)),
        Field("FirstDistances", &R::FirstDistances, offsetof(R, FirstDistances)),
        Field("SecondDistances", &R::SecondDistances, offsetof(R, SecondDistances)),
        Field("FirstSide", &R::FirstSide, offsetof(R, FirstSide)),
        Field("SecondSide", &R::SecondSide, offsetof(R, SecondSide)),
        Field("Holds", &R::Holds, offsetof(R, Holds)),
        Field("Touching", &R::Touching, offsetof(R, Touching)),
        Field("Line", &R::Line, offsetof(R, Line)),
    };
};

template <> struct Records::Described<Col3D::OrientedBoxesExplanation> {
    using R = Col3D::OrientedBoxesExplanation;
    static constexpr std::string_view Name = "Col3D::OrientedBoxesExplanation";
    // Offsets count from the start of the struct they belong to, so reaching into a step adds them
    // up. If Steps lay at 4, a step took 20 bytes and a field lay at 8 within it, that field of
    // Steps[1] would be at 4 + 20 + 8 = 32 from the record's address.
    static constexpr std::tuple Fields = {
        Field("Count", &R::Count, offsetof(R, Count)),
        Counted("Steps", &R::Steps, offsetof(R, Steps), "Count"),
        Field("Collide", &R::Collide, offsetof(R, Collide)),
    };
};
