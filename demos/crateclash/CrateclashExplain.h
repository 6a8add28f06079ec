// What the layer over Crateclash's page shows of a frame: the picked box, outlined, and for each
// other box what OrientedBoxesCollide found for the pair (picked box, other box), with an outline
// of the separating face plane for the nearest boxes it separates; all in the window's pixels as
// the frame's camera drew them. Beside that, the pair in focus for the page's step view: the
// picked box and its partner (or a constructed pair), every step of their test, each step's face
// plane and the exact answer's deciding plane, seen through a camera of their own that frames the
// two from a fixed direction. Built into the browser's program only; the page reads the record from
// memory (site/layers/crateclash.js, site/steps/crateclash.js).
#pragma once

#include "demos/FrameCamera.h"
#include "demos/ModuleRecords.h"
#include "demos/crateclash/Crateclash.h"

#include "demos/ExactnessRecords.h"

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

// A box of the focused pair in the inset's view: 640 by 480 like the window, which the page
// scales into its own canvas.
struct InsetBox {
    int32_t Index; // the item; in a constructed pair 0 for the first box and 1 for the second
    DMath::Vec3 Colour;
    float Depth; // how far its centre lies along the line of sight: the farther box is drawn first
    FrameCamera::WindowPoint Corners[8];
    FrameCamera::WindowPoint Faces[6]; // the middle of each face, in the order of Planes
    int32_t FaceSeen[6];               // the face looks towards the eye
    // The corners in the frame's picture, for its labels to keep clear of; none is in front in
    // a constructed pair, which the frame does not show.
    FrameCamera::WindowPoint Drawn[8];
};

// A plane's patch that reaches past both boxes, in the inset; Drawn is 0 for a plane without one.
struct InsetPatch {
    int32_t Drawn;
    FrameCamera::WindowPoint Corners[4];
};

// The pair the step view walks through.
struct FocusedPair {
    int32_t Shown; // 0 with no pair: a scene of fewer than two boxes
    int32_t Case;  // the constructed pair shown (Exactness::OrientedBoxCases), -1 for the scene's
    InsetBox Boxes[2];                        // the picked box (a case's first) and its partner
    Col3D::OrientedBoxesExplanation Test;     // ExplainOrientedBoxesCollide(first, partner)
    InsetPatch Planes[Col3D::FacePlaneCount]; // the face plane of each step of Test, in its order
    ExactnessRecords::Answer Exact;           // Exactness::CompareOrientedBoxes(first, partner)
    InsetPatch ExactPlane; // its deciding plane, halfway across the gap or the overlap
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
    FocusedPair Focus;
};

// The frame's explanation for the picked item (taken modulo the count), from the items as its
// UpdateShapes left them and the camera it drew them with. The focus is the picked item and
// partner, or, where partner is no other item, the item whose centre lies nearest the picked
// one's (the first of equals).
FrameExplanation ExplainFrame(std::span<const OrientedBoxItem> shapes, int32_t picked,
                              const FrameCamera::Camera& camera, int32_t partner = -1);

// The focus on two boxes of the scene, items first and second; camera is the frame's, which
// their Drawn corners are seen through.
FocusedPair FocusOn(std::span<const OrientedBoxItem> shapes, int32_t first, int32_t second,
                    const FrameCamera::Camera& camera);

// The focus on constructed pair k of Exactness::OrientedBoxCases (taken modulo their count).
FocusedPair FocusOnCase(int32_t k);

// The partner the focus takes by default: the item whose centre lies nearest picked's, -1 when
// there is none.
int32_t NearestTo(std::span<const OrientedBoxItem> shapes, int32_t picked);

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

template <> struct Records::Described<Crateclash::InsetBox> {
    using R = Crateclash::InsetBox;
    static constexpr std::string_view Name = "Crateclash::InsetBox";
    static constexpr std::tuple Fields = {
        Field("Index", &R::Index, offsetof(R, Index)),
        Field("Colour", &R::Colour, offsetof(R, Colour)),
        Field("Depth", &R::Depth, offsetof(R, Depth)),
        Field("Corners", &R::Corners, offsetof(R, Corners)),
        Field("Faces", &R::Faces, offsetof(R, Faces)),
        Field("FaceSeen", &R::FaceSeen, offsetof(R, FaceSeen)),
        Field("Drawn", &R::Drawn, offsetof(R, Drawn)),
    };
};

template <> struct Records::Described<Crateclash::InsetPatch> {
    using R = Crateclash::InsetPatch;
    static constexpr std::string_view Name = "Crateclash::InsetPatch";
    static constexpr std::tuple Fields = {
        Flag("Drawn", &R::Drawn, offsetof(R, Drawn)),
        Field("Corners", &R::Corners, offsetof(R, Corners)),
    };
};

template <> struct Records::Described<Crateclash::FocusedPair> {
    using R = Crateclash::FocusedPair;
    static constexpr std::string_view Name = "Crateclash::FocusedPair";
    static constexpr std::tuple Fields = {
        Flag("Shown", &R::Shown, offsetof(R, Shown)),
        Field("Case", &R::Case, offsetof(R, Case)),
        Field("Boxes", &R::Boxes, offsetof(R, Boxes)),
        Field("Test", &R::Test, offsetof(R, Test)),
        Field("Planes", &R::Planes, offsetof(R, Planes)),
        Field("Exact", &R::Exact, offsetof(R, Exact)),
        Field("ExactPlane", &R::ExactPlane, offsetof(R, ExactPlane)),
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
        Field("Focus", &R::Focus, offsetof(R, Focus)),
    };
};
