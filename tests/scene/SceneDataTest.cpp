#include <gtest/gtest.h>

#include <string>

#include "scene/SceneData.h"
#include "support/TempDir.h"

using teavora::test::TempDir;
using teavora::test::WriteFile;

namespace {

std::string Catalog(const std::string& firstDrink) {
    return R"({"drinks": [{"name": ")" + firstDrink +
           R"(", "image": "i", "tag": "t", "bobaSprite": "b", "botDataAsset": "a"}],
               "toppings": [{"name": "Pearl", "sprite": "p", "size": [0.5, 0.25]}],
               "backgrounds": [{"name": "Cafe", "sprite": "bg"}]})";
}

// Games started one after another in a process read the catalog as the file holds it at each
// start, though the parse of unchanged bytes is kept between them.
TEST(SceneDataTest, EachLoadReadsTheFileAsItIsThen) {
    TempDir dir;
    const auto file = dir / "catalog.json";
    struct Step {
        std::string content;
        const char* drink;  // nullptr: the load fails
    };
    const Step steps[] = {
        {Catalog("Taro"), "Taro"},     {Catalog("Taro"), "Taro"},
        {Catalog("Mint"), "Mint"},  // same size, other bytes
        {"{\"drinks\": []}", nullptr}, {Catalog("Taro"), "Taro"},
    };
    for (const Step& step : steps) {
        WriteFile(file, step.content);
        std::string error;
        const auto data = SceneData::Load(file, error);
        if (!step.drink) {
            EXPECT_FALSE(data) << step.content;
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(data) << error;
        EXPECT_EQ(data->drinks.at(0).name, step.drink);
        EXPECT_EQ(data->toppings.at(0).size[1], 0.25f);
        EXPECT_EQ(data->textsFile, dir / "texts.json");
    }
}

}  // namespace
