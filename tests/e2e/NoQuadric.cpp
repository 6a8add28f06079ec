// Preloaded into a program, this stands in for GLU's gluNewQuadric and fails, as it does when
// no memory is left.
#include <GL/glu.h>

extern "C" GLUquadric* gluNewQuadric() {
    return nullptr;
}
