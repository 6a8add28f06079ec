// Gridclash: axis-aligned rectangles and a square that follows the cursor.
#include "demos/gridclash/Gridclash.h"
#include "host/Host.h"

int main() {
    return Host::RunPlanar("Gridclash", {Gridclash::CreateShapes, Gridclash::UpdateShapes,
                                         Gridclash::DrawShapes, Gridclash::FreeShapes});
}
