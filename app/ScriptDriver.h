// Runs a game script (docs/scripting.md) on the headless loop: each command acts through the
// game's own widgets, the kit's player input and damage paths, and the simulated ad networks,
// then the script reads the state tree. The first failed command ends the run.
#pragma once

#include "app/HeadlessLoop.h"
#include "app/LogTail.h"
#include "app/ScriptCommand.h"
#include "platform/engine/Engine.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class ScriptDriver {
public:
    // Every line parsed, or the first bad one as "line N: why".
    struct Parsed {
        std::vector<ScriptCommand> commands;
        std::string error;
    };
    static Parsed Parse(std::string_view text);

    ScriptDriver(engine::Engine& engine, HeadlessLoop& loop, const LogTail& log, std::ostream& out);

    // 0 when every command held, 1 at the first that failed (reported on `out`).
    int Run(const std::vector<ScriptCommand>& commands);
    // Empty when the command held, else what went wrong.
    std::string Execute(const ScriptCommand& command);

private:
    std::string Kill(int count);
    std::string Hit(const ScriptCommand& command);
    std::string Focus(bool gained);
    std::string Banner(const ScriptCommand& command);
    std::string Ad(const ScriptCommand& command);

    engine::Engine& engine_;
    HeadlessLoop& loop_;
    const LogTail& log_;
    std::ostream& out_;
};
