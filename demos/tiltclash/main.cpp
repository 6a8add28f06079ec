// Tiltclash: turned rectangles and a turning square that follows the cursor.
#include "demos/tiltclash/Tiltclash.h"

int main() {
    return Host::Run(Tiltclash::Program);
}
