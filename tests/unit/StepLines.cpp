// Prints where the explanations say each step of each test is asked, one line a step, tab
// between: the program whose page lists it, the file and the function whose listing holds the
// line, the line, and the call that line must hold. The pairs reach every kind of step; the
// program fails when one no longer does. StepLines.cmake holds the lines to the sources and to
// what the pages list; built for every platform, since each compiler fills in the lines.
#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

using DMath::Whose;

std::set<std::string> Seen;

void Print(const char* program, const char* file, const char* function, int32_t line,
           const std::string& call) {
    std::printf("%s\t%s\t%s\t%d\t%s\n", program, file, function, line, call.c_str());
    Seen.insert(std::string(program) + " " + call);
}

void AxisRectSteps(const Col2D::AxisRect& a, const Col2D::AxisRect& b) {
    const char* const calls[] = {"InOpenRange(min1, min2, max2)", "InOpenRange(max1, min2, max2)",
                                 "InOpenRange(min2, min1, max1)", "InOpenRange(max2, min1, max1)",
                                 "min1 == min2 && max1 == max2 && min1 < max1"};
    const char* const axisCalls[] = {
        "IntervalsOverlap(a.Min.x, a.Max.x, b.Min.x, b.Max.x, listener)",
        "IntervalsOverlap(a.Min.y, a.Max.y, b.Min.y, b.Max.y, listener)"};
    const Col2D::AxisRectsExplanation e = Col2D::ExplainAxisRectsCollide(a, b);
    for (int32_t k = 0; k < e.Count; ++k) {
        const Col2D::IntervalStep& step = e.Steps[k];
        Print("gridclash", "DMath/DMath.h", "IntervalsOverlap", step.Line,
              calls[static_cast<int>(step.Test)]);
        Print("gridclash", "Col2D/Col2D.cpp", "AxisRectsCollide", step.AxisLine,
              axisCalls[static_cast<int>(step.Along)]);
    }
}

// The call that tries the k-th edge line or face plane of an explanation: the facing one of
// each shape first, then the loop's, which names its edge or plane by the loop's counter.
template <typename Step>
std::string SeparatingCall(int32_t k, const Step& step, const char* counter) {
    const bool first = step.Owner == Whose::First;
    const std::string whose = first ? "Whose::First, " : "Whose::Second, ";
    const std::string which = k == 0 ? "firstFacing" : k == 1 ? "secondFacing" : counter;
    return "Separates(first, second, " + whose + which + ", listener)";
}

void OrientedRectSteps(const Col2D::OrientedRect& first, const Col2D::OrientedRect& second) {
    const Col2D::OrientedRectsExplanation e = Col2D::ExplainOrientedRectsCollide(first, second);
    for (int32_t k = 0; k < e.Count; ++k) {
        Print("tiltclash", "Col2D/Col2D.cpp", "OrientedRectsCollide", e.Steps[k].Line,
              SeparatingCall(k, e.Steps[k], "edge"));
    }
}

void OrientedBoxSteps(const Col3D::OrientedBox& first, const Col3D::OrientedBox& second) {
    const Col3D::OrientedBoxesExplanation e = Col3D::ExplainOrientedBoxesCollide(first, second);
    for (int32_t k = 0; k < e.Count; ++k) {
        Print("crateclash", "Col3D/Col3D.cpp", "OrientedBoxesCollide", e.Steps[k].Line,
              SeparatingCall(k, e.Steps[k], "k"));
    }
}

Col2D::OrientedRect Rect(float x, float y, float angle, float width, float height) {
    Col2D::OrientedRect rect{};
    Col2D::MakeOrientedRect({x, y}, angle, width, height, rect);
    return rect;
}

Col3D::OrientedBox Cube(float x) {
    Col3D::OrientedBox box{};
    Col3D::MakeOrientedBox({x, 0, 0}, {1, 0, 0}, {0, 0, 1}, 1, 1, 1, box);
    return box;
}

} // namespace

int main() {
    // The same x extent: every test on x, the identical rule holding, then two on y.
    AxisRectSteps({{0, 0}, {10, 10}}, {{0, 5}, {10, 15}});
    // Crossing: on y the second's ends lie inside the first's.
    AxisRectSteps({{4, 0}, {6, 10}}, {{0, 4}, {10, 6}});
    Print("ringclash", "Col2D/Col2D.cpp", "CirclesCollide",
          Col2D::ExplainCirclesCollide({{0, 0}, 5}, {{6, 8}, 5}).Steps[0].Line, "distance < radii");
    // Against the first's edge y = 105: the facing lines, then the loop's first edge; a plus
    // sign: all eight.
    OrientedRectSteps(Rect(100, 100, 0, 20, 10), Rect(112, 110, 0, 20, 10));
    OrientedRectSteps(Rect(200, 200, 0, 100, 4), Rect(200, 200, 1.5707964f, 100, 4));
    Print("orbclash", "Col3D/Col3D.cpp", "SpheresCollide",
          Col3D::ExplainSpheresCollide({{0, 0, 0}, 1}, {{2, 0, 0}, 1}).Steps[0].Line,
          "distance < radii");
    // Overlapping cubes: all twelve planes.
    OrientedBoxSteps(Cube(0), Cube(0.5f));
    // Each interval test and both axes, each comparison, and the four calls of the edge-line
    // and face-plane tests.
    constexpr std::size_t Kinds = 5 + 2 + 1 + 4 + 1 + 4;
    if (Seen.size() != Kinds) {
        std::fprintf(stderr, "the pairs reach %zu kinds of step, not %zu\n", Seen.size(), Kinds);
        return 1;
    }
    return 0;
}
