#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// One topping kind in a recipe: its id and how many pieces.
struct ItemSaved {
    int itemId = 0;
    int itemCount = 0;
    ItemSaved() = default;
    ItemSaved(int id, int count) : itemId(id), itemCount(count) {}
    friend bool operator==(const ItemSaved&, const ItemSaved&) = default;
};

// A DIY recipe: the milk-tea base and the toppings in the order each kind was first dropped.
// `listItemSaved` is absent until the first topping is recorded (stored as null).
struct SavedDrink {
    int milkTeaType = 0;
    std::optional<std::vector<ItemSaved>> listItemSaved;
    friend bool operator==(const SavedDrink&, const SavedDrink&) = default;
};

// The saved list is shared: the game state drinks a replayed recipe through the same object.
using SavedDrinkList = std::vector<std::shared_ptr<SavedDrink>>;

// The stored form under "save_drink": compact JSON, members in field order.
namespace SavedDrinkJson {
nlohmann::json ToJson(const SavedDrink& drink);
std::string Write(const SavedDrinkList& list);
// Reads the stored text; nullopt when it is not a list of recipes (the caller decides what to
// keep). Records are read by member name in any order.
std::optional<SavedDrinkList> Read(const std::string& text);
}  // namespace SavedDrinkJson
