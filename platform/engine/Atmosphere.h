// The light and air of an environment: one sun, how much light reaches what faces away from it,
// and the sky that distance fades into. An Atmosphere stands on an environment's root; the front
// end draws with the first one shown, and with plain daylight where there is none.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

struct Lighting {
    Vector3 towardLight{0.35f, 1.0f, -0.45f}; // from the ground to the sun; any length
    Color sun{1, 1, 1, 1};                    // what the sun adds to a face turned to it
    float ambient = 0.35f;                    // the share a face turned away still gets
    Color sky{0.55f, 0.68f, 0.80f, 1.0f};     // the clear colour, and the fog's
    float fogStart = 40.0f;                   // metres from the camera
    float fogEnd = 160.0f;
};

class Atmosphere : public ComponentOf<Atmosphere> {
public:
    Lighting lighting;
};

} // namespace engine
