// WeaponModel is all data in its header, set by the shop scene; this unit keeps the
// one-file-per-type layout.
#include "state/WeaponModel.h"
