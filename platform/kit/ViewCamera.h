// The eye the scene is seen through: a field of view and clip distances for the front end, and
// the origin and direction of hitscan shots; it sits on a child of the mouse-look object. The
// engine has no camera of its own, so the kit keeps this one. Depends on the engine only.
#pragma once

#include "platform/engine/Component.h"

namespace kit {

class ViewCamera : public engine::ComponentOf<ViewCamera> {
public:
    float fieldOfViewDegrees = 60; // vertical
    float nearClip = 0.1f;         // metres
    float farClip = 500.0f;

    // The camera the scene is seen through: the first enabled one on a shown object; null when
    // there is none.
    static ViewCamera* Current();
};

} // namespace kit
