// How the pages read the modules' records that the layers' records hold (demos/Records.h): the
// vectors, the planar shapes and every Explain record of Col2D and Col3D. The modules themselves
// know nothing of the pages.
#pragma once

#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"
#include "DMath/DMath.h"
#include "demos/Records.h"

#include <cstddef>

template <> struct Records::Described<DMath::Vec2> {
    using R = DMath::Vec2;
    static constexpr std::string_view Name = "DMath::Vec2";
    static constexpr std::tuple Fields = {
        Field("x", &R::x, offsetof(R, x)),
        Field("y", &R::y, offsetof(R, y)),
    };
};

template <> struct Records::Described<DMath::Vec3> {
    using R = DMath::Vec3;
    static constexpr std::string_view Name = "DMath::Vec3";
    static constexpr std::tuple Fields = {
        Field("x", &R::x, offsetof(R, x)),
        Field("y", &R::y, offsetof(R, y)),
        Field("z", &R::z, offsetof(R, z)),
    };
};

template <> struct Records::Described<Col2D::Circle> {
    using R = Col2D::Circle;
    static constexpr std::string_view Name = "Col2D::Circle";
    static constexpr std::tuple Fields = {
        Field("Centre", &R::Centre, offsetof(R, Centre)),
        Field("Radius", &R::Radius, offsetof(R, Radius)),
    };
};

template <> struct Records::Described<Col2D::CirclesExplanation> {
    using R = Col2D::CirclesExplanation;
    static constexpr std::string_view Name = "Col2D::CirclesExplanation";
    static constexpr std::tuple Fields = {
        Field("Distance", &R::Distance, offsetof(R, Distance)),
        Field("RadiusSum", &R::RadiusSum, offsetof(R, RadiusSum)),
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
        Field("Overlap", &R::Overlap, offsetof(R, Overlap)),
    };
};

template <> struct Records::Described<Col2D::AxisRectsExplanation> {
    using R = Col2D::AxisRectsExplanation;
    static constexpr std::string_view Name = "Col2D::AxisRectsExplanation";
    static constexpr std::tuple Fields = {
        Field("X", &R::X, offsetof(R, X)),
        Field("Y", &R::Y, offsetof(R, Y)),
        Field("YTested", &R::YTested, offsetof(R, YTested)),
        Field("Collide", &R::Collide, offsetof(R, Collide)),
    };
};

template <> struct Records::Described<Col2D::OrientedRect> {
    using R = Col2D::OrientedRect;
    static constexpr std::string_view Name = "Col2D::OrientedRect";
    static constexpr std::tuple Fields = {
        Field("Corners", &R::Corners, offsetof(R, Corners)),
    };
};

template <> struct Records::Described<Col2D::EdgeLineSides> {
    using R = Col2D::EdgeLineSides;
    static constexpr std::string_view Name = "Col2D::EdgeLineSides";
    static constexpr std::tuple Fields = {
        Field("Normal", &R::Normal, offsetof(R, Normal)),
        Field("D", &R::D, offsetof(R, D)),
        Field("FirstSide", &R::FirstSide, offsetof(R, FirstSide)),
        Field("SecondSide", &R::SecondSide, offsetof(R, SecondSide)),
        Field("Separates", &R::Separates, offsetof(R, Separates)),
    };
};

template <> struct Records::Described<Col2D::OrientedRectsExplanation> {
    using R = Col2D::OrientedRectsExplanation;
    static constexpr std::string_view Name = "Col2D::OrientedRectsExplanation";
    static constexpr std::tuple Fields = {
        Field("Edges", &R::Edges, offsetof(R, Edges)),
        Field("FirstSeparating", &R::FirstSeparating, offsetof(R, FirstSeparating)),
        Field("Collide", &R::Collide, offsetof(R, Collide)),
    };
};

template <> struct Records::Described<Col3D::SpheresExplanation> {
    using R = Col3D::SpheresExplanation;
    static constexpr std::string_view Name = "Col3D::SpheresExplanation";
    static constexpr std::tuple Fields = {
        Field("Distance", &R::Distance, offsetof(R, Distance)),
        Field("RadiusSum", &R::RadiusSum, offsetof(R, RadiusSum)),
        Field("Collide", &R::Collide, offsetof(R, Collide)),
    };
};

template <> struct Records::Described<Col3D::FacePlaneSides> {
    using R = Col3D::FacePlaneSides;
    static constexpr std::string_view Name = "Col3D::FacePlaneSides";
    static constexpr std::tuple Fields = {
        Field("Normal", &R::Normal, offsetof(R, Normal)),
        Field("D", &R::D, offsetof(R, D)),
        Field("FirstSide", &R::FirstSide, offsetof(R, FirstSide)),
        Field("SecondSide", &R::SecondSide, offsetof(R, SecondSide)),
        Field("Separates", &R::Separates, offsetof(R, Separates)),
    };
};

template <> struct Records::Described<Col3D::OrientedBoxesExplanation> {
    using R = Col3D::OrientedBoxesExplanation;
    static constexpr std::string_view Name = "Col3D::OrientedBoxesExplanation";
    static constexpr std::tuple Fields = {
        Field("Planes", &R::Planes, offsetof(R, Planes)),
        Field("FirstSeparating", &R::FirstSeparating, offsetof(R, FirstSeparating)),
        Field("Collide", &R::Collide, offsetof(R, Collide)),
    };
};
