/*
 * Converts recipe lists to compact JSON text and back. Writing goes through one ordered builder,
 * while reading builds a fresh list record by record and gives up on the whole text at the first
 * malformed one, so a caller gets a complete list or nothing. An absent topping list and an empty
 * one stay distinct both ways: null against [].
 */
#include "Scripts/UI/SavedDrink.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

namespace SavedDrinkJson {
namespace {

// A whole number the game's int holds; anything larger is no recipe the game wrote.
bool ReadInt(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    // The parser stores non-negative numbers as unsigned, so 3000000000 is checked here as 64 bits
    // and refused instead of wrapping to a negative int.
    if (it->is_number_unsigned()) {
        const auto n = it->get<std::uint64_t>();
        if (!std::in_range<int>(n)) return false;
        out = static_cast<int>(n);
        return true;
    }
    const auto n = it->get<std::int64_t>();
    if (!std::in_range<int>(n)) return false;
    out = static_cast<int>(n);
    return true;
}

// Members in field order, as the stored text has them.
nlohmann::ordered_json Ordered(const SavedDrink& drink) {
    nlohmann::ordered_json j;
    j["milkTeaType"] = drink.milkTeaType;
    if (!drink.listItemSaved) {
        j["listItemSaved"] = nullptr;
        return j;
    }
    j["listItemSaved"] = nlohmann::ordered_json::array();
    for (const ItemSaved& item : *drink.listItemSaved) {
        nlohmann::ordered_json e;
        e["itemId"] = item.itemId;
        e["itemCount"] = item.itemCount;
        j["listItemSaved"].push_back(std::move(e));
    }
    return j;
}

}  // namespace

nlohmann::json ToJson(const SavedDrink& drink) {
    // The round trip through text turns the ordered value into a plain json, whose object keys are
    // sorted by name.
    return nlohmann::json::parse(Ordered(drink).dump());
}

std::string Write(const SavedDrinkList& list) {
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    // Each entry is dereferenced unchecked, so the list must hold no null pointers.
    for (const auto& drink : list) arr.push_back(Ordered(*drink));
    return arr.dump();
}

std::optional<SavedDrinkList> Read(const std::string& text) {
    // With exceptions turned off, bad text comes back as a discarded value instead of throwing.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) return std::nullopt;
    SavedDrinkList list;
    for (const auto& r : j) {
        if (!r.is_object()) return std::nullopt;
        auto drink = std::make_shared<SavedDrink>();
        if (!ReadInt(r, "milkTeaType", drink->milkTeaType)) return std::nullopt;
        auto items = r.find("listItemSaved");
        if (items != r.end() && items->is_array()) {
            // Emplaced before the loop so that [] reads as an empty list, not an absent one.
            drink->listItemSaved.emplace();
            for (const auto& e : *items) {
                ItemSaved item;
                if (!e.is_object() || !ReadInt(e, "itemId", item.itemId) ||
                    !ReadInt(e, "itemCount", item.itemCount)) {
                    return std::nullopt;
                }
                drink->listItemSaved->push_back(item);
            }
        } else if (items != r.end() && !items->is_null()) {
            // A missing or null member is accepted as absent; a string, number or object here
            // rejects the whole text.
            return std::nullopt;
        }
        list.push_back(std::move(drink));
    }
    return list;
}

}  // namespace SavedDrinkJson
