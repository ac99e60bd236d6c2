#include "services/IAnalytics.h"

#include "platform/analytics/Service.h"
#include "platform/analytics/StartupBuilder.h"
#include "platform/engine/Log.h"

#include <variant>

void IAnalytics::OnStarted() {
    analytics::StartupBuilder()
        .EnableCrashReporting(true)
        .EnableLogging(true)
        .SetLogLevel(analytics::LogLevel::Verbose)
        .BuildAndStart(ANALYTICS_API_KEY);
}

void IAnalytics::LevetStart(std::string LevelNumber) {
    analytics::Service::LogEvent("Level_Start_" + LevelNumber);
}

void IAnalytics::LevelFailed(std::string LevelNumber) {
    analytics::Service::LogEvent("Level_Failed_" + LevelNumber);
}

void IAnalytics::LevelComplete(std::string LevelNumber) {
    analytics::Service::LogEvent("Level_Complete_" + LevelNumber);
}

bool IAnalytics::CallOperation(std::string_view name, const engine::OperationArgument& argument) {
    void (IAnalytics::*operation)(std::string) = nullptr;
    if (name == "LevetStart") {
        operation = &IAnalytics::LevetStart;
    } else if (name == "LevelFailed") {
        operation = &IAnalytics::LevelFailed;
    } else if (name == "LevelComplete") {
        operation = &IAnalytics::LevelComplete;
    } else {
        return false;
    }
    if (const auto* text = std::get_if<std::string>(&argument)) {
        (this->*operation)(*text);
    } else if (std::holds_alternative<std::monostate>(argument)) {
        (this->*operation)(std::string());
    } else {
        engine::LogError("IAnalytics." + std::string(name) +
                         " takes the mission number as text; the event is not recorded");
    }
    return true;
}
