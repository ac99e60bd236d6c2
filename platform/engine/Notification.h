// Class-wide multicast notification without arguments, as the game's controllers raise them
// (fadeIn, fadeOut, the rewarded-completion relay).
#pragma once

#include "platform/engine/Event.h"

namespace engine {

using Notification = Event<>;

} // namespace engine
