// Ringclash: circles and one more that follows the cursor.
#include "demos/ringclash/Ringclash.h"

int main() {
    return Host::Run(Ringclash::Program);
}
