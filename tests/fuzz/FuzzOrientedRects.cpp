// The edge-line test of oriented rectangles and their builder: the plain form's answers on
// every input, side codes, symmetry, a rectangle against its own copy; and, for rectangles of
// the scenes' sizes built at any angle, their own edges, a mirrored neighbour that shares an
// edge, and a smaller one about the same centre. The explanation agrees with the test on each
// of these pairs.
#include "Check.h"
#include "FuzzInput.h"
#include "tests/support/Plain.h"

using namespace Col2D;
using DMath::Vec2;
using Fuzz::Require;
using Fuzz::Same;

namespace {

void CheckAnyRects(Fuzz::Input& in) {
    const OrientedRect r1 = in.AnyOrientedRect();
    const OrientedRect r2 = in.AnyOrientedRect();
    const Vec2 A = in.AnyVec2();
    const Vec2 B = in.AnyVec2();
    const Vec2 P = in.AnyVec2();

    float nx = 0;
    float ny = 0;
    float d = 0;
    float plainNx = 0;
    float plainNy = 0;
    float plainD = 0;
    EdgeLine(A, B, nx, ny, d);
    Plain::EdgeLine(A, B, plainNx, plainNy, plainD);
    Require(Same(nx, plainNx) && Same(ny, plainNy) && Same(d, plainD), "EdgeLine as written");
    Require(Same(EdgeLineDistance(P, A, B), Plain::EdgeLineDistance(P, A, B)),
            "EdgeLineDistance as written");

    const int32_t side = ClassifyRect(A, B, r1);
    Require(Fuzz::IsSideCode(side), "a side code is -1, 0 or +1");
    Require(side == Plain::ClassifyRect(A, B, r1), "ClassifyRect as written");

    const bool hit = OrientedRectsCollide(r1, r2);
    Require(hit == Plain::OrientedRectsCollide(r1, r2), "OrientedRectsCollide as written");
    Require(hit == OrientedRectsCollide(r2, r1), "OrientedRectsCollide is symmetric");
    Fuzz::RequireExplained(r1, r2);
    Require(OrientedRectsCollide(r1, r1), "a rectangle collides with its copy");
}

void CheckBuilder(Fuzz::Input& in) {
    const Vec2 centre = in.AnyVec2();
    const float angle = in.Float();
    const float width = in.Float();
    const float height = in.Float();
    OrientedRect built{};
    OrientedRect plain{};
    MakeOrientedRect(centre, angle, width, height, built);
    Plain::MakeOrientedRect(centre, angle, width, height, plain);
    Require(Same(built, plain), "MakeOrientedRect as written");
}

// The rectangle mirrored across its edge from corner i to corner i + 1: it shares that edge
// and lies on the other side of it, wound the same way.
OrientedRect MirrorAcrossEdge(const OrientedRect& rect, int i) {
    const Vec2 A = rect.Corners[i];
    const Vec2 B = rect.Corners[(i + 1) % 4];
    const Vec2 C = rect.Corners[(i + 2) % 4];
    const Vec2 D = rect.Corners[(i + 3) % 4];
    return {{B, A, Plain::Vec2Sub(Plain::Vec2Scale(A, 2), D),
             Plain::Vec2Sub(Plain::Vec2Scale(B, 2), C)}};
}

// Scene-sized rectangles: centres within the window's range, sides from 0.01 to 100, so that
// rounding stays far below the tolerance.
void CheckSceneRects(Fuzz::Input& in) {
    const Vec2 centre{in.Between(-640, 640), in.Between(-640, 640)};
    const float angle = in.Between(-8, 8);
    const float width = in.Between(0.01f, 100);
    const float height = in.Between(0.01f, 100);
    OrientedRect rect{};
    MakeOrientedRect(centre, angle, width, height, rect);
    for (int i = 0; i < 4; ++i) {
        Require(ClassifyRect(rect.Corners[i], rect.Corners[(i + 1) % 4], rect) == 1,
                "a built rectangle lies on the positive side of its own edges");
    }

    const OrientedRect neighbour = MirrorAcrossEdge(rect, in.Byte() % 4);
    Require(!OrientedRectsCollide(rect, neighbour), "rectangles sharing an edge do not collide");
    Require(!OrientedRectsCollide(neighbour, rect), "rectangles sharing an edge do not collide");
    Fuzz::RequireExplained(rect, neighbour);

    // Each has its centre well inside the other, at any angle between them.
    const float shrink = in.Between(0.1f, 1);
    OrientedRect smaller{};
    MakeOrientedRect(centre, in.Between(-8, 8), width * shrink, height * shrink, smaller);
    Require(OrientedRectsCollide(rect, smaller), "rectangles about one centre collide");
    Require(OrientedRectsCollide(smaller, rect), "rectangles about one centre collide");
    Fuzz::RequireExplained(smaller, rect);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input in(data, size);
    CheckAnyRects(in);
    CheckBuilder(in);
    CheckSceneRects(in);
    return 0;
}
