// The store application's link is built from the package identifier the platform reports, so
// it always names this build.
#include "screens/RateUsDialog.h"

#include "platform/engine/Engine.h"

void RateUsDialog::RateUs() {
    engine::Engine& running = Host();
    running.Store().SetInt(kRatedMarkerKey, 1);
    running.App().OpenAddress("market://details?id=" + running.App().PackageId());
    Object().SetActive(false);
}

const engine::OperationTable RateUsDialog::kOperations{{
    engine::Operation<&RateUsDialog::RateUs>("RateUs"),
}};
