// What the window handed the game in one frame, as the script lines that hand it the same in a
// replay: the screen's size, taps at the canvas points the hit test saw, the app's life, the
// controls' move, look, fire and key presses, the back button. Knows the record and the
// window's input types.
#pragma once

#include "app/PlayerControls.h"
#include "platform/render/AppEvent.h"

#include <vector>

class SessionRecord;

namespace recorded {

void Screen(SessionRecord& record, int width, int height);
void Taps(SessionRecord& record, const std::vector<engine::Vector2>& points);
// Hidden, shown, focus lost and gained, low memory; the system's end is the record's end.
void AppEvents(SessionRecord& record, const std::vector<render::AppEvent>& events);
void Controls(SessionRecord& record, const PlayerControls::Applied& applied);
void Back(SessionRecord& record);

} // namespace recorded
