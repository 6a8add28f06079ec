// Tiltclash: turned rectangles and a turning square that follows the cursor.
#include "demos/tiltclash/Tiltclash.h"
#include "host/Host.h"

int main() {
    return Host::RunPlanar("Tiltclash", {Tiltclash::CreateShapes, Tiltclash::UpdateShapes,
                                         Tiltclash::DrawShapes, Tiltclash::FreeShapes});
}
