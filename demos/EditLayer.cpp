// What Edit on each program's page calls (site/edit.js), the same in every program that has it:
// the description of its figures, where the page reads and writes them, and the shapes rebuilt
// from them.
#include "demos/Edit.h"
#include "host/Platform.h"

#include <emscripten/emscripten.h>

namespace {

uint64_t SeedOf(uint32_t high, uint32_t low) {
    return uint64_t{high} << 32U | low;
}

} // namespace

extern "C" {

// The description of the figures, JSON that ends in a NUL (demos/Records.h).
EMSCRIPTEN_KEEPALIVE const char* EditRecords() {
    return Edit::Shown.Records;
}

EMSCRIPTEN_KEEPALIVE void* EditFigures() {
    return Edit::Shown.Figures;
}

// The cursor shape's figure that follows the cursor, and those each frame builds anew.
EMSCRIPTEN_KEEPALIVE const char* EditFollows() {
    return Edit::Shown.Follows;
}

EMSCRIPTEN_KEEPALIVE const char* EditRebuilt() {
    return Edit::Shown.Rebuilt;
}

// How many shapes the scene of the seed holds, as start-up asks for them (host/Program.cpp;
// a planar scene's count drawn first), for a link read before the program starts, which seeds
// the generator again.
EMSCRIPTEN_KEEPALIVE int32_t EditCountOf(uint32_t high, uint32_t low) {
    if (Edit::Shown.SpatialCount > 0) {
        return Edit::Shown.SpatialCount;
    }
    Host::SeedRandom(SeedOf(high, low));
    return 50 + Host::RandomInt(50);
}

// Every shape's figures, taken once the scene of the seed is made and has run framesRun frames;
// how many, or 0 when they do not give the scene's own shapes.
EMSCRIPTEN_KEEPALIVE int32_t EditBegin(uint32_t high, uint32_t low, int32_t framesRun) {
    return Edit::Shown.Begin(SeedOf(high, low), framesRun);
}

// The figures of shape index into the record (the cursor shape's at the clock clockMs).
EMSCRIPTEN_KEEPALIVE void EditRead(int32_t index, int32_t clockMs) {
    Edit::Shown.Read(index, clockMs);
}

// The first of the record's figures that the scene could not hold, or -1.
EMSCRIPTEN_KEEPALIVE int32_t EditRefused() {
    return Edit::Shown.Refused();
}

EMSCRIPTEN_KEEPALIVE float EditLeast(int32_t figure) {
    return Edit::Shown.Bound(figure, false);
}

EMSCRIPTEN_KEEPALIVE float EditMost(int32_t figure) {
    return Edit::Shown.Bound(figure, true);
}

// Shape index rebuilt from the record's figures (where they are its start, the scene's
// framesRun frames run again); 0 where it is refused.
EMSCRIPTEN_KEEPALIVE int EditWrite(int32_t index, int32_t framesRun) {
    return Edit::Shown.Write(index, framesRun) ? 1 : 0;
}

// The record's figures, shape index's as the drag began, dragged from window pixel (x0, y0) to
// (x1, y1), where the scene says how; 0 where the page moves the figures that follow the cursor
// instead.
EMSCRIPTEN_KEEPALIVE int EditDrag(int32_t index, float x0, float y0, float x1, float y1) {
    return Edit::Shown.Drag(index, x0, y0, x1, y1) ? 1 : 0;
}

// The topmost shape over (x, y), in the window's pixels; -1 for none.
EMSCRIPTEN_KEEPALIVE int32_t EditPick(float x, float y) {
    return Edit::Shown.Pick(x, y);
}

} // extern "C"
