// The remote version check: once per start of its scene, fetches the version file from `url`,
// compares the running version with its platform's entry and logs "Show Ads" or "Don't Show
// Ad". A diagnostic only; nothing reads the outcome. Reaches the network through platform/net.
#pragma once

#include "platform/engine/Component.h"
#include "services/RootObject.h"

#include <string>

class MDownload : public engine::ComponentOf<MDownload> {
public:
    std::string url;       // set in the scene content
    RootObject rootObject; // the last file read

    void OnStarted() override { StartRoutine(DownloadFile()); }

    // A request still in flight when the object is hidden or destroyed is cancelled with it.
    engine::Routine DownloadFile();
};
