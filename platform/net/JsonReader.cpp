// Reads with nlohmann-json; the first field of the wrong kind ends the reading with its place
// named ("MPlatform[1].version"), so a half-read file is never taken for a whole one.
#include "platform/net/JsonReader.h"

#include <nlohmann/json.hpp>

namespace net {

namespace {

// A nested reader holds a reference to the same error string as its parent. The first failure
// fills it, and from then on Find returns null, so the fields still to come are passed over and
// the first message survives.
class ObjectFields final : public JsonFields {
public:
    ObjectFields(const nlohmann::json& object, std::string place, std::string& error)
        : object_(object), place_(std::move(place)), error_(error) {}

    void Field(std::string_view name, double& number) override {
        // A field present with the value null is found, so it fails as the wrong kind instead of
        // counting as absent.
        if (const nlohmann::json* value = Find(name)) {
            if (value->is_number()) {
                number = value->get<double>();
            } else {
                Fail(name, "a number");
            }
        }
    }
    void Field(std::string_view name, std::string& text) override {
        if (const nlohmann::json* value = Find(name)) {
            if (value->is_string()) {
                text = value->get<std::string>();
            } else {
                Fail(name, "a text");
            }
        }
    }
    using JsonFields::Field;

protected:
    void Records(std::string_view name, const std::function<void(std::size_t)>& resize,
                 const std::function<void(std::size_t, JsonFields&)>& readAt) override {
        const nlohmann::json* value = Find(name);
        if (!value) return;
        if (!value->is_array()) {
            Fail(name, "an array of objects");
            return;
        }
        // Sizing comes before reading because readAt indexes into the records. An empty array
        // therefore empties the list, while an absent field has returned above and leaves it
        // alone.
        resize(value->size());
        // Testing the shared error each round stops the loop after an element whose own fields
        // failed.
        for (std::size_t i = 0; i < value->size() && error_.empty(); ++i) {
            const std::string place = Place(name) + "[" + std::to_string(i) + "]";
            const nlohmann::json& element = (*value)[i];
            if (!element.is_object()) {
                error_ = place + " should be an object";
                return;
            }
            ObjectFields fields(element, place, error_);
            readAt(i, fields);
        }
    }

private:
    // Null when the field is absent or an earlier field already failed.
    const nlohmann::json* Find(std::string_view name) const {
        if (!error_.empty()) return nullptr;
        const auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }
    // With place_ "items[2]" and name "size" this gives "items[2].size"; at the top level place_
    // is empty and the name stands alone.
    std::string Place(std::string_view name) const {
        return place_.empty() ? std::string(name) : place_ + "." + std::string(name);
    }
    void Fail(std::string_view name, std::string_view wanted) {
        error_ = Place(name) + " should be " + std::string(wanted);
    }

    // Held by reference, so the parsed document must outlive the reader and any reader nested in
    // it.
    const nlohmann::json& object_;
    std::string place_;
    std::string& error_;
};

} // namespace

bool JsonReader::ReadObject(std::string_view text, const std::function<void(JsonFields&)>& read,
                            std::string& error) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) { // a number too big is not a parse error
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!document.is_object()) {
        error = "the document is not a JSON object";
        return false;
    }
    // A fresh string is needed: text left in the caller's error from an earlier call would make
    // Find skip every field. On success the caller's error is not touched.
    std::string fieldError;
    ObjectFields fields(document, "", fieldError);
    // The callback runs to its end even after a failure, since Field reports nothing back; the
    // outcome is known only afterwards.
    read(fields);
    if (!fieldError.empty()) {
        error = fieldError;
        return false;
    }
    return true;
}

} // namespace net
