// What Edit on Tiltclash's page reads and writes (demos/EditLayer.cpp, site/edit.js).
#include "demos/tiltclash/TiltclashEdit.h"

const Edit::Program Edit::Shown = Edit::Made<Tiltclash::Editing>::Shown;
