// What the layer over Crateclash's page shows of a frame: the picked box, outlined, and for each
// other box what OrientedBoxesCollide found for the pair (picked box, other box), with an outline
// of the separating face plane for the nearest boxes it separates; all in the window's pixels as
// the frame's camera drew them. Built into the browser's program only; the page reads the record
// from memory (site/layers/crateclash.js).
#pragma once

#include "demos/FrameCamera.h"
#include "demos/ModuleRecords.h"
#include "demos/crateclash/Crateclash.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Crateclash {

// The program has 30 boxes: room for every other one.
constexpr int32_t MostOthers = 31;
constexpr int32_t MostPlaneOutlines = 3;
// How far a plane's outline reaches past both boxes, in world units.
constexpr double PlaneMargin = 0.15;

// An edge of the picked box; Visible when a face beside it faces the eye.
struct OutlineEdge {
    FrameCamera::WindowPoint From;
    FrameCamera::WindowPoint To;
    int32_t Visible;
};

// Another box and the test of the pair (picked box, this box).
struct OtherBox {
    int32_t Index;
    int32_t Hit; // the item's Hit flag from the frame
    FrameCamera::WindowPoint Centre;
    Col3D::OrientedBoxesExplanation Test;
};

// The part of a separating plane that reaches past both boxes, as a quadrilateral.
struct PlaneOutline {
    int32_t Other; // its place in Others
    int32_t Step;  // the index in Test.Steps of the plane: the last, where the test stopped
    FrameCamera::WindowPoint Corners[4];
};

struct FrameExplanation {
    int32_t Picked;    // the picked item, -1 in an empty scene, which explains nothing
    int32_t PickedHit; // its Hit flag from the frame
    FrameCamera::WindowPoint PickedCentre;
    OutlineEdge Edges[12];
    int32_t Overlapping; // how many boxes the picked box overlaps
    int32_t OtherCount;
    OtherBox Others[MostOthers]; // in index order
    int32_t OutlineCount;
    // For the boxes nearest to the picked one (by their centres) among those a plane separates:
    // the plane that the test found separating, nearest box first.
    PlaneOutline Outlines[MostPlaneOutlines];
};

// The frame's explanation for the picked item (taken modulo the count), from the items as its
// UpdateShapes left them and the camera it drew them with.
FrameExplanation ExplainFrame(std::span<const OrientedBoxItem> shapes, int32_t picked,
                              const FrameCamera::Camera& camera);

// The nearest box that the eye sees at window point (x, y), or -1 where it sees none.
int32_t BoxAt(std::span<const OrientedBoxItem> shapes, const FrameCamera::Camera& camera, double x,
              double y);

} // namespace Crateclash

template <> struct Records::Described<Crateclash::OutlineEdge> {
    using R = Crateclash::OutlineEdge;
    static constexpr std::string_view Name = "Crateclash::OutlineEdge";
    static constexpr std::tuple Fields = {
        Field("From", &R::From, offsetof(R, From)),
        Field("To", &R::To, offsetof(R, To)),
        Flag("Visible", &R::Visible, offsetof(R, Visible)),
    };
};

template <> struct Records::Described<Crateclash::OtherBox> {
    using R = Crateclash::OtherBox;
    static constexpr std::string_view Name = "Crateclash::OtherBox";
    static constexpr std::tuple Fields = {
        Field("Index", &R::Index, offsetof(R, Index)),
        Flag("Hit", &R::Hit, offsetof(R, Hit)),
        Field("Centre", &R::Centre, offsetof(R, Centre)),
        Field("Test", &R::Test, offsetof(R, Test)),
    };
};

template <> struct Records::Described<Crateclash::PlaneOutline> {
    using R = Crateclash::PlaneOutline;
    static constexpr std::string_view Name = "Crateclash::PlaneOutline";
    static constexpr std::tuple Fields = {
        Field("Other", &R::Other, offsetof(R, Other)),
        Field("Step", &R::Step, offsetof(R, Step)),
        Field("Corners", &R::Corners, offsetof(R, Corners)),
    };
};

template <> struct Records::Described<Crateclash::FrameExplanation> {
    using R = Crateclash::FrameExplanation;
    static constexpr std::string_view Name = "Crateclash::FrameExplanation";
    static constexpr std::tuple Fields = {
        Field("Picked", &R::Picked, offsetof(R, Picked)),
        Flag("PickedHit", &R::PickedHit, offsetof(R, PickedHit)),
        Field("PickedCentre", &R::PickedCentre, offsetof(R, PickedCentre)),
        Field("Edges", &R::Edges, offsetof(R, Edges)),
        Field("Overlapping", &R::Overlapping, offsetof(R, Overlapping)),
        Field("OtherCount", &R::OtherCount, offsetof(R, OtherCount)),
        Counted("Others", &R::Others, offsetof(R, Others), "OtherCount"),
        Field("OutlineCount", &R::OutlineCount, offsetof(R, OutlineCount)),
        Counted("Outlines", &R::Outlines, offsetof(R, Outlines), "OutlineCount"),
    };
};
