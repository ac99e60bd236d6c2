// The fields of one JSON object as a record reads them, by name: each call names a field and
// the member that takes its value. A field the object lacks leaves the member as it was; fields
// the record does not ask for are ignored. No JSON library type shows here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

class JsonFields {
public:
    virtual ~JsonFields() = default;

    virtual void Field(std::string_view name, double& number) = 0;
    virtual void Field(std::string_view name, std::string& text) = 0;
    // An array of objects, each read by Record::ReadFields(JsonFields&) into a fresh Record.
    template <class Record>
    void Field(std::string_view name, std::vector<Record>& records) {
        Records(
            name, [&records](std::size_t count) { records.assign(count, Record{}); },
            [&records](std::size_t index, JsonFields& fields) {
                records[index].ReadFields(fields);
            });
    }

protected:
    virtual void Records(std::string_view name, const std::function<void(std::size_t)>& resize,
                         const std::function<void(std::size_t, JsonFields&)>& readAt) = 0;
};

} // namespace net
