// The random billboard of the rectangular frames: as RandomActivation, except that a wait that
// runs out while the object has no children starts over. Knows the engine only.
#pragma once

#include "mission/RandomActivation.h"

class RandomActivationRectangle
    : public engine::ComponentOf<RandomActivationRectangle, RandomActivation> {
public:
    RandomActivationRectangle();
};
