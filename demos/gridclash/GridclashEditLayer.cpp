// What Edit on Gridclash's page reads and writes (demos/EditLayer.cpp, site/edit.js).
#include "demos/gridclash/GridclashEdit.h"

const Edit::Program Edit::Shown = Edit::Made<Gridclash::Editing>::Shown;
