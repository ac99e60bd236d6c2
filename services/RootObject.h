// The version file as a record: the published versions per platform, in file order (entry 0
// Android, entry 1 every other platform). Read through the platform's JSON reader.
#pragma once

#include "platform/net/JsonFields.h"
#include "services/MPlatform.h"

#include <vector>

struct RootObject {
    std::vector<::MPlatform> MPlatform;

    void ReadFields(net::JsonFields& fields);
};
