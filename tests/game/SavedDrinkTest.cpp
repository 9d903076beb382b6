/*
 * Pins the JSON text in which saved recipes are stored: writing gives one exact string, while
 * reading takes members in any order and returns nothing unless the whole text is a valid recipe
 * list.
 */
#include "Scripts/UI/SavedDrink.h"

#include <gtest/gtest.h>

TEST(SavedDrinkJson, WritesTheStoredFormCompactlyInFieldOrder) {
    auto drink = std::make_shared<SavedDrink>();
    drink->milkTeaType = 2;
    drink->listItemSaved = std::vector<ItemSaved>{{0, 5}, {7, 10}};
    // A drink whose list was never set is written with null, and reading null gives back an unset
    // list.
    auto fresh = std::make_shared<SavedDrink>();
    EXPECT_EQ(
        SavedDrinkJson::Write({drink}),
        R"([{"milkTeaType":2,"listItemSaved":[{"itemId":0,"itemCount":5},{"itemId":7,"itemCount":10}]}])");
    EXPECT_EQ(SavedDrinkJson::Write({fresh}), R"([{"milkTeaType":0,"listItemSaved":null}])");
    EXPECT_EQ(SavedDrinkJson::Write({}), "[]");
}

TEST(SavedDrinkJson, ReadsByMemberNameAndRejectsWhatIsNotARecipeList) {
    auto list = SavedDrinkJson::Read(
        R"([{"listItemSaved":[{"itemCount":3,"itemId":4}],"milkTeaType":1},{"milkTeaType":0,"listItemSaved":null}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->milkTeaType, 1);
    EXPECT_EQ(*(*list)[0]->listItemSaved, (std::vector<ItemSaved>{{4, 3}}));
    EXPECT_FALSE((*list)[1]->listItemSaved);

    // One bad entry rejects the whole list. 4294967298 is 2^32 + 2 and would pass as 2 if cut to
    // 32 bits.
    for (
        const char* bad :
        {"", "{}", "[1]", R"([{"milkTeaType":"x"}])",
         R"([{"milkTeaType":1,"listItemSaved":[{"itemId":1}]}])", "[{",
         // numbers no int holds: not a recipe the game wrote
         R"([{"milkTeaType":4294967298}])",
         R"([{"milkTeaType":1,"listItemSaved":[{"itemId":1,"itemCount":18446744073709551615}]}])"}) {
        EXPECT_FALSE(SavedDrinkJson::Read(bad)) << bad;
    }
}
