// The one difference lives in the shared pass; this variant only chooses it.
#include "mission/RandomActivationRectangle.h"

RandomActivationRectangle::RandomActivationRectangle() : ComponentOf(EmptyWait::StartsOver) {}
