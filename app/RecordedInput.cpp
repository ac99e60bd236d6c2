/*
 * Turns a frame's input into text lines on a SessionRecord, each starting with a verb that
 * ParseScriptLine reads back. Every function only appends, so the lines stand in the order in
 * which the caller makes its calls.
 */
#include "app/RecordedInput.h"

#include "app/SessionRecord.h"

#include <string>

namespace recorded {

namespace {
std::string Pair(float a, float b) {
    return SessionRecord::Number(a) + " " + SessionRecord::Number(b);
}
} // namespace

void Screen(SessionRecord& record, int width, int height) {
    record.Input("screen " + std::to_string(width) + " " + std::to_string(height));
}

void Taps(SessionRecord& record, const std::vector<engine::Vector2>& points) {
    for (const engine::Vector2& at : points)
        record.Input("tap " + Pair(at.x, at.y));
}

void AppEvents(SessionRecord& record, const std::vector<render::AppEvent>& events) {
    for (const render::AppEvent event : events) {
        switch (event) {
        case render::AppEvent::Hidden:
            record.Input("app hidden");
            break;
        case render::AppEvent::Shown:
            record.Input("app shown");
            break;
        case render::AppEvent::FocusLost:
            record.Input("focus lost");
            break;
        case render::AppEvent::FocusGained:
            record.Input("focus gained");
            break;
        case render::AppEvent::LowMemory:
            record.Input("app low-memory");
            break;
        // The end goes in as a note instead of an input line: the `app` command knows only hidden,
        // shown and low-memory.
        case render::AppEvent::Terminating:
            record.Note("the system ended the app");
            break;
        }
    }
}

void Controls(SessionRecord& record, const PlayerControls::Applied& applied) {
    // Held move and fire are written only when they change, so a replay has to keep the last value
    // until the next line. Letting go of the stick shows up as a move back to zero, not as
    // silence.
    if (applied.moveChanged) record.Input("move " + Pair(applied.forward, applied.right));
    for (const engine::Vector2& look : applied.looks)
        record.Input("look " + Pair(look.x, look.y));
    if (applied.fireChanged) record.Input(applied.fire ? "fire on" : "fire off");
    if (applied.jump) record.Input("jump");
    if (applied.reload) record.Input("reload");
    for (const int slot : applied.slots)
        record.Input("slot " + std::to_string(slot));
}

void Back(SessionRecord& record) {
    record.Input("back");
}

} // namespace recorded
