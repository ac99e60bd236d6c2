// The child's reports as the parent reads them: whatever a kill leaves in the pipe, only whole
// records are taken, and the bytes of a record cut short wait for the rest.
#include "tests/crash/SaveReport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

bool Same(const SaveReport& a, const SaveReport& b) {
    return a.kind == b.kind && a.frame == b.frame && a.scene == b.scene && a.document == b.document;
}

TEST(SaveReport, TakesOnlyWholeRecordsWhereverTheBytesAreCut) {
    // Line breaks and digits inside the document must not pass for a header.
    const std::vector<SaveReport> sent = {
        {SaveReport::Kind::Loaded, 0, "", "{\n  \"format\": 1,\n  \"entries\": {}\n}\n"},
        {SaveReport::Kind::Writing, 123, "MainMenu", "W 9 9 9\n{\"x\": 1}\n"},
        {SaveReport::Kind::Written, 123, "MainMenu", "W 9 9 9\n{\"x\": 1}\n"},
        {SaveReport::Kind::Writing, 485, "GamePlay", ""}};
    std::string stream;
    std::vector<std::size_t> ends; // where each record's last byte lands
    for (const SaveReport& report : sent) {
        stream += report.Encode();
        ends.push_back(stream.size());
    }

    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        std::string bytes = stream.substr(0, cut);
        const std::vector<SaveReport> taken = SaveReport::TakeWhole(bytes);
        std::size_t whole = 0;
        while (whole < ends.size() && ends[whole] <= cut)
            ++whole;
        ASSERT_EQ(taken.size(), whole);
        for (std::size_t i = 0; i < whole; ++i)
            EXPECT_TRUE(Same(taken[i], sent[i])) << "record " << i;
        EXPECT_EQ(bytes,
                  stream.substr(whole ? ends[whole - 1] : 0, cut - (whole ? ends[whole - 1] : 0)));

        // The rest of the stream completes the record that was cut.
        bytes += stream.substr(cut);
        const std::vector<SaveReport> rest = SaveReport::TakeWhole(bytes);
        ASSERT_EQ(whole + rest.size(), sent.size());
        for (std::size_t i = 0; i < rest.size(); ++i)
            EXPECT_TRUE(Same(rest[i], sent[whole + i])) << "record " << whole + i;
        EXPECT_TRUE(bytes.empty());
    }
}

TEST(SaveReport, RefusesBytesThatAreNoRecord) {
    for (const std::string bad :
         {"X 1 0 0\n", "W\n", "W 1 0\n", "W -1 0 0\n", "W 1 0 0 7\n", "W 1 a 0\n"}) {
        SCOPED_TRACE(bad);
        std::string bytes = bad;
        EXPECT_THROW(SaveReport::TakeWhole(bytes), std::runtime_error);
    }
}

} // namespace
