/*
 * Configures and starts the analytics service in OnStarted, then turns each mission moment into
 * one log event. The mission number is part of the event's name and no parameters are sent, so
 * missions 1 and 12 produce separate events. Nothing is remembered between calls.
 */
#include "services/IAnalytics.h"

#include "platform/analytics/Service.h"
#include "platform/analytics/StartupBuilder.h"
#include "platform/engine/Log.h"

#include <variant>

void IAnalytics::OnStarted() {
    // The options are gathered on the builder before BuildAndStart hands over the key, so
    // ANALYTICS_API_KEY must be filled in before OnStarted runs.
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

// Scene content binds by these strings, so the spelling "LevetStart" has to stay as it is.
const engine::OperationTable IAnalytics::kOperations{{
    engine::Operation<&IAnalytics::LevetStart>(
        "LevetStart",
        {engine::LogLevel::Error,
         "IAnalytics.{name} takes the mission number as text; the event is not recorded", true}),
    engine::Operation<&IAnalytics::LevelFailed>(
        "LevelFailed",
        {engine::LogLevel::Error,
         "IAnalytics.{name} takes the mission number as text; the event is not recorded", true}),
    engine::Operation<&IAnalytics::LevelComplete>(
        "LevelComplete",
        {engine::LogLevel::Error,
         "IAnalytics.{name} takes the mission number as text; the event is not recorded", true}),
}};
