// Crateclash: thirty boxes hanging in space, red where they overlap.
#include "demos/crateclash/Crateclash.h"
#include "host/Host.h"

int main() {
    return Host::RunSpatial("Crateclash", 30,
                            {Crateclash::CreateShapes, Crateclash::UpdateShapes,
                             Crateclash::DrawShapes, Crateclash::FreeShapes});
}
