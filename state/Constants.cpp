// Constants is all class-wide texts in its header; this unit keeps the one-file-per-type
// layout.
#include "state/Constants.h"
