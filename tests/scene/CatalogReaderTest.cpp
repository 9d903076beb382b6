/*
 * Checks that a catalog text gives the same result and the same error through SceneData::Parse as
 * through SceneData::ParseJson, and pins down which texts CatalogReader::Read takes by itself.
 * CatalogText builds the texts from one-entry defaults, so that a case spells out just the table
 * it is about, and ExpectCatalogReadAsJsonDoes makes all the comparisons for a text. The tests
 * feed it the shipped catalog, then variations that must be read directly, then texts for which
 * the direct reader must return nothing. The shipped catalog is also loaded from its file, to
 * check a few of its values.
 */
#include "scene/CatalogReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "scene/SceneData.h"

namespace {

// Holds no optional field. Leaving out botDataAsset as well is one of the refused cases further
// down.
constexpr const char* kCatalogDrink =
    R"({"name": "D", "image": "i", "tag": "t", "bobaSprite": "b", "botDataAsset": "a"})";
// The size needs both its numbers: [1] alone is among the refused cases.
constexpr const char* kCatalogTopping = R"({"name": "T", "sprite": "s", "size": [0.5, 0.25]})";
constexpr const char* kCatalogBackground = R"({"name": "B", "sprite": "s"})";

// Each argument is pasted unchecked between the brackets of its table, so it may hold several
// entries parted by commas, none at all (""), or broken JSON.
std::string CatalogText(const std::string& drink = kCatalogDrink,
                        const std::string& topping = kCatalogTopping,
                        const std::string& background = kCatalogBackground) {
    // The text has to begin with the opening brace itself: callers cut it off with substr(1) to
    // put other keys in front of the tables.
    return R"({"drinks": [)" + drink + R"(], "toppings": [)" + topping + R"(], "backgrounds": [)" +
           background + "]}";
}

// The catalog reads the same, error included, whether the direct reader takes it or not; and
// the direct reader takes it exactly when `direct`.
void ExpectCatalogReadAsJsonDoes(const std::string& text, bool direct) {
    // A value here means only that the direct reader took the text, not that the catalog is
    // accepted: the empty backgrounds table below is taken directly and still refused.
    EXPECT_EQ(CatalogReader::Read(text).has_value(), direct) << text;
    std::string error, jsonError;
    // Both calls get the same name, "catalog", so that a name quoted in an error cannot make the
    // two errors differ.
    const auto data = SceneData::Parse(text, "catalog", error);
    const auto json = SceneData::ParseJson(text, "catalog", jsonError);
    EXPECT_EQ(data.has_value(), json.has_value()) << text;
    // Two empty results are equal too, so for a refused text it is the error comparison that tells
    // the two readings apart.
    EXPECT_TRUE(data == json) << text;
    EXPECT_EQ(error, jsonError) << text;
}

TEST(CatalogReader, TheShippedCatalogIsReadDirectlyAsJsonReadsIt) {
    const std::string file = std::string(TEAVORA_ASSETS_DIR) + "/catalog.json";
    // The stream is not checked: a missing file leaves the text empty, which the direct reader
    // does not take, so the expectation of a direct read then fails.
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    ExpectCatalogReadAsJsonDoes(text.str(), true);
    std::string error;
    const auto data = SceneData::Load(file, error);
    // Stops the test here on a failed load, because the lines below dereference the result.
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->textsFile, std::filesystem::path(TEAVORA_ASSETS_DIR) / "texts.json");
    // Tied to the shipped content: adding or removing a topping in catalog.json means changing
    // this number.
    EXPECT_EQ(data->toppings.size(), 12u);
    EXPECT_EQ(data->drinks[0].label, "drink_name_classic");
}

TEST(CatalogReader, TheShippedFormReadsAsJsonDoes) {
    // The repeated-table case puts three empty tables in front of the filled ones. Each table then
    // occurs twice, and keeping the first instead of the last would leave it empty.
    for (const std::string& text : {
             CatalogText(),
             " \n\t" + CatalogText() + " \r\n",
             // optional fields given, and an unknown shape (a circle)
             CatalogText(R"({"name": "D", "image": "i", "tag": "t", "bobaSprite": "b",
                         "botDataAsset": "a", "label": "l"})",
                         R"({"name": "T", "sprite": "s", "shape": "polygon", "size": [1, 2],
                         "mass": 0.7, "locked": true}, {"name": "U", "sprite": "u",
                         "shape": "star", "size": [3, 4]})",
                         R"({"name": "B", "sprite": "s", "locked": true})"),
             // numbers as the parser reads them: integers, negative zero, fractions, exponents;
             // a size's extra values are not read
             CatalogText(kCatalogDrink,
                         R"({"name": "T", "sprite": "s", "size": [-0, 1e-2], "mass": -12.5E+1},
                        {"name": "U", "sprite": "s", "size": [0.1, 3.4028234e38, "x", {}]},
                        {"name": "V", "sprite": "s", "size": [-123456789012345678, 16777217]})"),
             // the last of a repeated key counts, a table too
             CatalogText(kCatalogDrink,
                         R"({"name": "T", "sprite": "s", "size": [1, 1], "size": [2, 3],
                         "shape": "box", "shape": "capsule", "name": "T2"})"),
             R"({"drinks": [], "toppings": [], "backgrounds": [], )" + CatalogText().substr(1),
             // keys the catalog does not know, holding anything
             R"({"version": 2, "notes": [true, false, null, {"a": [1.5, "b"]}], )" +
                 CatalogText(R"({"extra": {"x": [ ]}, "name": "D", "image": "i", "tag": "t",
                             "bobaSprite": "b", "botDataAsset": "a"})")
                     .substr(1),
         }) {
        // The checks inside do not stop the loop, so one run names every text that fails.
        ExpectCatalogReadAsJsonDoes(text, true);
    }
    // Read directly, refused as the parser's reading is: an empty table.
    ExpectCatalogReadAsJsonDoes(CatalogText(kCatalogDrink, kCatalogTopping, ""), true);
}

TEST(CatalogReader, AnythingElseGoesToTheJsonParser) {
    // The finished text is still well-formed JSON: 100 nested arrays under an unknown key,
    // followed by the default catalog. Unknown keys are read directly in the test above, so here
    // the depth is what sends it to the parser.
    std::string deep = R"({"x": )";
    for (int i = 0; i < 100; ++i) deep += "[";
    deep += std::string(100, ']') + ", " + CatalogText().substr(1);
    // The bare literals are wrapped in std::string because a braced list in a range-for needs
    // elements of one single type.
    for (const std::string& text : {
             std::string(),
             std::string("[]"),
             std::string("{"),
             CatalogText() + " x",
             CatalogText() + ",",
             "\xEF\xBB\xBF" + CatalogText(),  // a byte order mark
             deep,
             // what SceneData refuses: a table or a field missing, or of another type
             std::string(R"({"drinks": [], "toppings": []})"),
             CatalogText(R"({"name": "D", "image": "i", "tag": "t", "bobaSprite": "b"})"),
             CatalogText(kCatalogDrink, R"({"name": "T", "sprite": "s", "size": [1]})"),
             CatalogText(kCatalogDrink, R"({"name": "T", "sprite": "s", "size": "1 1"})"),
             CatalogText(kCatalogDrink, R"({"name": "T", "sprite": "s", "size": [1, true]})"),
             CatalogText(kCatalogDrink,
                         R"({"name": "T", "sprite": "s", "size": [1, 1], "mass": "2"})"),
             CatalogText(kCatalogDrink,
                         R"({"name": "T", "sprite": "s", "size": [1, 1], "locked": 1})"),
             CatalogText(kCatalogDrink, kCatalogTopping,
                         R"({"name": "B", "sprite": "s", "locked": null})"),
             CatalogText(R"({"name": 1, "image": "i", "tag": "t", "bobaSprite": "b",
                         "botDataAsset": "a"})"),
             CatalogText(kCatalogDrink, kCatalogTopping, R"("not an entry")"),
             std::string(R"({"drinks": {}, "toppings": [], "backgrounds": []})"),
             std::string(R"({"drinks": null, "toppings": null, "backgrounds": null})"),
             // the parser's own cases: escapes, other bytes, numbers past an int64, faults
             CatalogText(R"({"name": "D\u00e9", "image": "i", "tag": "t", "bobaSprite": "b",
                         "botDataAsset": "a"})"),
             CatalogText("{\"name\": \"Th\xC3\xA9\", \"image\": \"i\", \"tag\": \"t\", "
                         "\"bobaSprite\": \"b\", \"botDataAsset\": \"a\"}"),
             CatalogText(kCatalogDrink,
                         R"({"name": "T", "sprite": "s", "size": [12345678901234567890, 1]})"),
             CatalogText(kCatalogDrink, R"({"name": "T", "sprite": "s", "size": [01, 1]})"),
             CatalogText(kCatalogDrink, R"({"name": "T", "sprite": "s", "size": [1., 1]})"),
             CatalogText(kCatalogDrink, R"({"name": "T", "sprite": "s", "size": [1, 1],})"),
         }) {
        // False says only that the direct reader declines. Some of these are sound JSON, such as
        // the names with an escape or with bytes beyond ASCII, and others are faulty; either way
        // both routes must agree.
        ExpectCatalogReadAsJsonDoes(text, false);
    }
}

}  // namespace
