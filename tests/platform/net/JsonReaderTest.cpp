// Text to record: fields by name, defaults kept for missing fields, unknown fields ignored, and
// every unreadable document refused whole, with the place of the fault, leaving the record as
// it was.
#include "platform/net/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The defaults are values the test texts do not contain, so a field that was never read can be
// told from one that was.
struct Entry {
    std::string name = "unnamed";
    double size = -1;
    // The reader calls this with the fields of one JSON object; each call pairs a name with the
    // member to fill, and a name the object lacks leaves that member alone.
    void ReadFields(net::JsonFields& fields) {
        fields.Field("name", name);
        fields.Field("size", size);
    }
    // std::to_string writes six decimals, hence expectations such as "a/1.500000" for a size of
    // 1.5.
    std::string Summary() const { return name + "/" + std::to_string(size); }
};

struct Document {
    std::string title = "untitled";
    double count = 7;
    // One entry is there from the start, so a list left alone (still "kept") differs from one read
    // as empty.
    std::vector<Entry> entries = {Entry{"kept", 0}};
    void ReadFields(net::JsonFields& fields) {
        fields.Field("title", title);
        fields.Field("count", count);
        fields.Field("entries", entries);
    }
    std::vector<std::string> Summaries() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.Summary());
        return out;
    }
};

TEST(JsonReaderTest, FieldsAreMatchedByNameAndMissingOnesKeepTheirDefaults) {
    // In the first row the second entry has no name and reads "unnamed", not "a": each element
    // starts from a fresh Entry. A list that is present replaces the default one, even when empty.
    const struct {
        const char* text;
        std::string title;
        double count;
        std::vector<std::string> entries;
    } cases[] = {
        {R"({"title":"t","count":2,"entries":[{"name":"a","size":1.5},{"size":2}]})",
         "t",
         2,
         {"a/1.500000", "unnamed/2.000000"}},
        {"{}", "untitled", 7, {"kept/0.000000"}},
        {R"({"count":1.25e2,"other":[1,2],"title":"x","entries":[]})", "x", 125, {}},
        {R"({"count":3,"count2":"not read","entries":[{"name":"b","extra":{}}]})",
         "untitled",
         3,
         {"b/-1.000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Document document;
        std::string error;
        ASSERT_TRUE(net::JsonReader::Read(c.text, document, error)) << error;
        EXPECT_EQ(document.title, c.title);
        EXPECT_EQ(document.count, c.count);
        EXPECT_EQ(document.Summaries(), c.entries);
    }
}

TEST(JsonReaderTest, AnUnreadableDocumentIsRefusedWholeWithItsReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"not json", "not valid JSON"},
        {"6e6666666", "not valid JSON"}, // too big for a number: once ended the game
        {R"({"count":1e999})", "not valid JSON"},
        {"", "not valid JSON"},
        {R"({"title":"x"} trailing)", "not valid JSON"},
        {"[1,2]", "the document is not a JSON object"},
        {R"({"count":"2"})", "count should be a number"},
        {R"({"title":5})", "title should be a text"},
        {R"({"title":"read first","entries":[{"name":"a"},{"size":"big"}]})",
         "entries[1].size should be a number"},
        {R"({"entries":{}})", "entries should be an array of objects"},
        {R"({"entries":[1]})", "entries[0] should be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Document document;
        // Neither the default nor a title from the texts, so both a partial write and a reset
        // would show. The row with "read first" has a good title ahead of the fault in entries[1].
        document.title = "before";
        std::string error;
        EXPECT_FALSE(net::JsonReader::Read(c.text, document, error));
        // Only a part is compared, so the message may say more around the reason.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(document.title, "before");
        EXPECT_EQ(document.Summaries(), std::vector<std::string>{"kept/0.000000"});
    }
}

} // namespace
