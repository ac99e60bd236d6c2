// One entry of the version file: a platform's label and its published version.
// Read through the platform's JSON reader; knows no file format.
#pragma once

#include "platform/net/JsonFields.h"

#include <string>

struct MPlatform {
    std::string platformname; // a label only; nothing reads it
    double version = 0;

    void ReadFields(net::JsonFields& fields);
};
