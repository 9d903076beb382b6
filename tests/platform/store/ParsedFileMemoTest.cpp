/*
 * Checks that the memo returns the kept result for the same bytes and parses others, and that a
 * failed parse is neither kept nor replaces the last good one.
 */
#include "platform/store/ParsedFileMemo.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

using teavora::platform::ParsedFileMemo;
using teavora::test::TempDir;

namespace {

TEST(ParsedFileMemoTest, ParsesOnlyBytesItHasNotKept) {
    ParsedFileMemo<int> memo;
    int parses = 0;
    // Counts its calls, so an answer from the memo shows as an unchanged count.
    auto length = [&](std::string_view bytes) -> std::optional<int> {
        ++parses;
        if (bytes == "bad") return std::nullopt;
        return static_cast<int>(bytes.size());
    };
    EXPECT_EQ(memo.Parse("abc", length), 3);
    EXPECT_EQ(memo.Parse("abc", length), 3);
    EXPECT_EQ(parses, 1);
    EXPECT_EQ(memo.Parse("bad", length), std::nullopt);
    EXPECT_EQ(memo.Parse("bad", length), std::nullopt);
    EXPECT_EQ(parses, 3) << "a failure is parsed again, for its message";
    EXPECT_EQ(memo.Parse("abc", length), 3);
    EXPECT_EQ(parses, 3) << "the last good parse is still kept";
    EXPECT_EQ(memo.Parse("abcd", length), 4);
    EXPECT_EQ(parses, 4);

    TempDir dir;
    // A missing file is nullopt, which a caller can tell apart from content that is empty.
    EXPECT_EQ(ParsedFileMemo<int>::ReadAll(dir / "missing"), std::nullopt);
    EXPECT_EQ(ParsedFileMemo<int>::ReadAll(dir.path()), std::string()) << "a folder reads empty";
}

}  // namespace
