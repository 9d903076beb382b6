#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Scripts/Services/TextTable.h"

namespace {

std::string ShippedTexts() {
    std::ifstream in(std::string(TEAVORA_ASSETS_DIR) + "/texts.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The direct reader must read a table exactly as the full JSON parser does.
void ExpectReadAsJsonDoes(const std::string& text) {
    TextTable direct;
    ASSERT_TRUE(TextTable::ReadPlain(text, direct)) << text;
    EXPECT_TRUE(direct == TextTable::FromJson(nlohmann::json::parse(text))) << text;
    EXPECT_TRUE(TextTable::Parse(text) == direct) << text;
}

TEST(TextTable, TheShippedTableIsReadDirectlyAsJsonReadsIt) {
    const std::string shipped = ShippedTexts();
    ASSERT_FALSE(shipped.empty());
    ExpectReadAsJsonDoes(shipped);
    const auto table = TextTable::Parse(shipped);
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->Name(Hindi));
    EXPECT_EQ(*table->Name(Hindi), "हिन्दी");
    ASSERT_TRUE(table->Text(English, "apply"));
    EXPECT_EQ(*table->Text(English, "apply"), "Apply");
}

TEST(TextTable, ObjectsAndStringsReadAsJsonReadsThem) {
    for (
        const char* text : {
            R"({})",
            " \n\t{ \"English\" : { \"name\" : \"English\" , \"labels\" : { } } } \r\n",
            // escapes, a surrogate pair, raw UTF-8 of two, three and four bytes
            R"({"French": {"labels": {"a": "\"\\\/\b\f\n\r\t\u00e9\u20AC\ud83d\ude00", "b": "é€😀", "c": "\u0000"}}})",
            // duplicate keys: the last one counts, whole sections and labels included
            R"({"Hindi": {"labels": {"x": "1"}}, "Hindi": {"name": "n"}})",
            R"({"Hindi": {"labels": {"x": "1", "x": {"y": "2"}}, "name": "a", "name": {}}})",
            R"({"Hindi": {"labels": {"x": "1"}, "labels": "none"}})",
            // sections listing the same ids in the same order (read in one order), repeats and
            // values that are not texts included, then one in another order
            R"({"Hindi": {"labels": {"b": "1", "a": "2", "b": "3"}},
                "French": {"labels": {"b": "4", "a": "5", "b": {}}},
                "German": {"labels": {"b": {}, "a": "6", "b": "7"}},
                "Korean": {"labels": {"a": "8", "b": "9", "b": "10"}}})",
            // what the table ignores or counts as absent
            R"({"Korean": "not a section", "Other": {"deep": {"deeper": {"s": "t"}}}})",
            R"({"German": {"name": {"n": "x"}, "labels": {"k": {}}, "extra": "e"}})",
        }) {
        ExpectReadAsJsonDoes(text);
    }
}

TEST(TextTable, AnythingElseGoesToTheFullParser) {
    struct Case {
        const char* text;
        bool json;  // what the full parser makes of it: an object (true) or nothing
    };
    for (const Case& c : {
             Case{R"({"English": {"labels": {"n": 7, "b": true, "z": null, "l": ["x"]}}})", true},
             Case{"\xEF\xBB\xBF{\"English\": {\"name\": \"E\"}}", true},  // a byte order mark
             Case{R"(["English"])", false},
             Case{R"("text")", false},
             Case{"", false},
             Case{R"({"English": {"name": "E"})", false},
             Case{R"({"English": {"name": "E"}} x)", false},
             Case{R"({"English": {"name": "E",}})", false},
             Case{"{\"English\": {\"name\": \"tab\there\"}}", false},
             Case{"{\"English\": {\"name\": \"\xC0\xAF\"}}", false},          // overlong UTF-8
             Case{"{\"English\": {\"name\": \"\xED\xA0\x80\"}}", false},      // a UTF-8 surrogate
             Case{"{\"English\": {\"name\": \"\xF4\x90\x80\x80\"}}", false},  // past U+10FFFF
             Case{"{\"English\": {\"name\": \"\xE2\x82\"}}", false},          // cut short
             Case{R"({"English": {"name": "\ude00"}})", false},  // a low surrogate alone
             Case{R"({"English": {"name": "\ud83dx"}})", false},
             Case{R"({"English": {"name": "\x41"}})", false},
         }) {
        TextTable direct;
        EXPECT_FALSE(TextTable::ReadPlain(c.text, direct)) << c.text;
        const auto parsed = nlohmann::json::parse(c.text, nullptr, false);
        ASSERT_EQ(!parsed.is_discarded() && parsed.is_object(), c.json) << c.text;
        const auto table = TextTable::Parse(c.text);
        ASSERT_EQ(table.has_value(), c.json) << c.text;
        if (table) {
            EXPECT_TRUE(*table == TextTable::FromJson(parsed)) << c.text;
        }
    }
    // Nesting far deeper than a table's is left to the full parser too.
    std::string deep = R"({"English": {"name": "E"}, "x": )";
    for (int i = 0; i < 200; ++i) deep += R"({"x": )";
    deep += R"("")" + std::string(201, '}');
    TextTable direct;
    EXPECT_FALSE(TextTable::ReadPlain(deep, direct));
    const auto table = TextTable::Parse(deep);
    ASSERT_TRUE(table);
    EXPECT_EQ(*table->Name(English), "E");
}

}  // namespace
