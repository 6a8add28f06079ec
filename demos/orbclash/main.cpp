// Orbclash: seventy balls fall onto the floor and push each other apart.
#include "demos/orbclash/Orbclash.h"

int main() {
    return Host::Run(Orbclash::Program);
}
