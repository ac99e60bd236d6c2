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
inline constexpr const char* kVersionFileUrlSetting = "versionFileUrl";   // http, https or file
inline constexpr const char* kAnalyticsAppKeySetting = "analyticsAppKey"; // no default key
// The version file that ships beside the program: the default of versionFileUrl.
inline constexpr const char* kShippedVersionFile = "version.json";

// All three, for the menu scene.
void AddServices(engine::SceneBuild& build);

// "MDownload", fetching versionFileUrl.
MDownload& AddVersionCheck(engine::SceneBuild& build);
// "IAnalytics" with analyticsAppKey; the caller binds the level events to it.
IAnalytics& AddLevelAnalytics(engine::SceneBuild& build);
// "InAppReview", shown with the scene: each visit asks for a card, and the review service's
// quota decides whether one appears.
InAppReview& AddInAppReview(engine::SceneBuild& build);

} // namespace content
