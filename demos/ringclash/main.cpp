// Ringclash: circles and one more that follows the cursor.
#include "demos/ringclash/Ringclash.h"
#include "host/Host.h"

int main() {
    return Host::RunPlanar("Ringclash", {Ringclash::CreateShapes, Ringclash::UpdateShapes,
                                         Ringclash::DrawShapes, Ringclash::FreeShapes});
}
