// Orbclash: seventy balls fall onto the floor and push each other apart.
#include "demos/orbclash/Orbclash.h"
#include "host/Host.h"

int main() {
    return Host::RunSpatial("Orbclash", 70,
                            {Orbclash::CreateShapes, Orbclash::UpdateShapes, Orbclash::DrawShapes,
                             Orbclash::FreeShapes});
}
