// Crateclash: thirty boxes hanging in space, red where they overlap.
#include "demos/crateclash/Crateclash.h"

int main() {
    return Host::Run(Crateclash::Program);
}
