// Runs a game script (docs/scripting.md) on the headless loop: each command acts through the
// game's own widgets, the kit's player input and damage paths, and the simulated ad networks,
// then the script reads the state tree. The first failed command ends the run.
#pragma once

#include "app/HeadlessLoop.h"
#include "app/LogTail.h"
#include "app/ScriptCommand.h"
#include "platform/engine/Engine.h"
#include "platform/render/AppEvent.h"
#include "platform/render/HitTest.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class SessionRecord;

class ScriptDriver {
public:
    // Every line parsed, or the first bad one as "line N: why". Start lines (seed, config,
    // store) come before every other command, the seed at most once.
    struct Parsed {
        std::vector<ScriptCommand> commands;
        std::string error;
    };
    static Parsed Parse(std::string_view text);

    ScriptDriver(engine::Engine& engine, HeadlessLoop& loop, const LogTail& log, std::ostream& out);

    // 0 when every command held, 1 at the first that failed (reported on `out`).
    int Run(const std::vector<ScriptCommand>& commands);
    // Each command run is written here, and a failed one keeps the record as an error's.
    void RecordInto(SessionRecord* record) { record_ = record; }
    // Empty when the command held, else what went wrong.
    std::string Execute(const ScriptCommand& command);

private:
    std::string Kill(int count);
    std::string Hit(const ScriptCommand& command);
    std::string AppEvent(render::AppEvent event);
    std::string Controls(const ScriptCommand& command);
    std::string Back();
    std::string Banner(const ScriptCommand& command);
    std::string Ad(const ScriptCommand& command);
    // What a tap reaches, laid out for the world as it stands: the window's own screen when
    // shown in one (its review card too), else the loop's.
    render::HitTest& LaidOut();
    render::HitTest& Screen() { return loop_.Screen(); }
    engine::Vector2 Canvas() { return loop_.Canvas(); }

    engine::Engine& engine_;
    HeadlessLoop& loop_;
    const LogTail& log_;
    std::ostream& out_;
    SessionRecord* record_ = nullptr;
};
