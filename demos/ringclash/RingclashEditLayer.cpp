// What Edit on Ringclash's page reads and writes (demos/EditLayer.cpp, site/edit.js).
#include "demos/ringclash/RingclashEdit.h"

const Edit::Program Edit::Shown = Edit::Made<Ringclash::Editing>::Shown;
