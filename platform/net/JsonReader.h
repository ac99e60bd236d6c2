// The JSON reader: text to record. A record names its fields through ReadFields(JsonFields&);
// missing fields keep the record's defaults and unknown ones are ignored. Knows nothing of the
// records it fills.
#pragma once

#include "platform/net/JsonFields.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace net {

class JsonReader {
public:
    // Fills `record` from `text`. False, with the reason in `error` and `record` untouched, when
    // the text is not JSON, is not an object, or a field holds the wrong kind of value.
    template <class Record>
    static bool Read(std::string_view text, Record& record, std::string& error) {
        Record read = record;
        if (!ReadObject(
                text, [&read](JsonFields& fields) { read.ReadFields(fields); }, error))
            return false;
        record = std::move(read);
        return true;
    }

private:
    static bool ReadObject(std::string_view text, const std::function<void(JsonFields&)>& read,
                           std::string& error);
};

} // namespace net
