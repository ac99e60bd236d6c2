/*
 * Creates the service objects and fills in their settings from the running engine's configuration,
 * so the engine has to exist before these builders are called. AddServices discards the references
 * the single builders return; a caller that must bind events calls those directly.
 */
#include "content/ServicesContent.h"

#include "platform/engine/Engine.h"
#include "platform/net/FileAddress.h"
#include "services/IAnalytics.h"
#include "services/InAppReview.h"
#include "services/MDownload.h"

namespace content {

void AddServices(engine::SceneBuild& build) {
    AddVersionCheck(build);
    AddLevelAnalytics(build);
}

MDownload& AddVersionCheck(engine::SceneBuild& build) {
    auto& versionCheck = build.Object("MDownload").Add<MDownload>();
    versionCheck.url = engine::Engine::Current().Config().Text(
        kVersionFileUrlSetting, net::ShippedFileAddress(kShippedVersionFile));
    return versionCheck;
}

IAnalytics& AddLevelAnalytics(engine::SceneBuild& build) {
    auto& levelAnalytics = build.Object("IAnalytics").Add<IAnalytics>();
    levelAnalytics.ANALYTICS_API_KEY =
        engine::Engine::Current().Config().Text(kAnalyticsAppKeySetting, "");
    return levelAnalytics;
}

InAppReview& AddInAppReview(engine::SceneObject& parent) {
    engine::SceneObject& object = parent.AddChild("InAppReview");
    // Hidden before the component is added, so the review starts out on an inactive object.
    object.SetActive(false);
    return object.Add<InAppReview>();
}

} // namespace content
