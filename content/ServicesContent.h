// The service objects of a scene: the version check, the level analytics and the in-app review,
// with their settings from the game's configuration. Called by the scenes' builders; knows no
// address or key of its own beyond the shipped version file.
#pragma once

#include "platform/engine/SceneBuild.h"

class IAnalytics;
class InAppReview;
class MDownload;

namespace content {

// Configuration settings read here.
inline constexpr const char* kVersionFileUrlSetting = "net.versionUrl";   // http, https or file
inline constexpr const char* kAnalyticsAppKeySetting = "analyticsAppKey"; // no default key
// The version file that ships beside the program: the default of net.versionUrl.
inline constexpr const char* kShippedVersionFile = "version.json";

// The version check and the level analytics, for the menu scene.
void AddServices(engine::SceneBuild& build);

// "MDownload", fetching net.versionUrl (the shipped file when none is set).
MDownload& AddVersionCheck(engine::SceneBuild& build);
// "IAnalytics" with analyticsAppKey; the caller binds the level events to it.
IAnalytics& AddLevelAnalytics(engine::SceneBuild& build);
// "InAppReview", a hidden child of `parent`: each showing asks for a card, and the review
// service's quota decides whether one appears.
InAppReview& AddInAppReview(engine::SceneObject& parent);

} // namespace content
