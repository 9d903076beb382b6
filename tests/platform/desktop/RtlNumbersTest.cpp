#include "platform/desktop/RtlNumbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using teavora::desktop::RtlNumbers;

// Shaping right to left reverses every character, so a number goes in reversed and comes out
// in its own order; the letters around it are left alone.
TEST(RtlNumbers, TurnsEachNumberRoundAndNothingElse) {
    const struct {
        const char* line;
        const char* prepared;
    } cases[] = {
        {"أضف 15 إضافة", "أضف 51 إضافة"}, {"هزّ 3 مرات للخلط!", "هزّ 3 مرات للخلط!"},
        {"4/12 و 250", "21/4 و 052"},    // separators between digits belong to the number
        {"1.5, 2: ok.", "5.1, 2: ok."},  // ... but not after it
        {"١٥ و ۲۰", "٥١ و ۰۲"},          // Arabic-Indic and Extended Arabic-Indic digits
        {"بدون أرقام", "بدون أرقام"},     {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(RtlNumbers::PrepareForShaping(c.line), c.prepared);
    }
}

}  // namespace
