// The autoplay bot: plays the game headless as a player would, through the menu to the current
// mission, picks the weapon, kills every enemy through the kit, takes Next and plays on for a
// few missions, printing one line per screen and the coins and highest mission at the end.
// Taps through the one hit test, as a finger does, and acts on the kit.
#pragma once

#include "app/HeadlessLoop.h"
#include "platform/engine/Engine.h"

#include <functional>
#include <ostream>

class SessionRecord;

class Autoplay {
public:
    Autoplay(engine::Engine& engine, HeadlessLoop& loop, std::ostream& out);

    // 0 when it played its missions, or stopped where this build ends; 1 when the game got stuck.
    int Run(int missions);
    // Its taps and shots are written here as script lines.
    void RecordInto(SessionRecord* record) { record_ = record; }

private:
    // Frames until `done` holds, at most `seconds`; false on a time-out or a quit.
    bool WaitFor(const std::function<bool()>& done, double seconds);
    bool ViewShown(const char* object) const;
    bool Press(const char* handler);
    bool PlayMission();
    void Summary();

    engine::Engine& engine_;
    HeadlessLoop& loop_;
    std::ostream& out_;
    SessionRecord* record_ = nullptr;
};
