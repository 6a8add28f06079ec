// Gridclash: axis-aligned rectangles and a square that follows the cursor.
#include "demos/gridclash/Gridclash.h"

int main() {
    return Host::Run(Gridclash::Program);
}
