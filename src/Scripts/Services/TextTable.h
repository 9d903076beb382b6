#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Scripts/Services/LanguageType.h"

// The texts table (assets/texts.json) as the language screen reads it: for each of the twelve
// languages, the name it calls itself by and its labels' strings by id. A section that is not
// an object, a "labels" that is not an object and a text that is not a string count as absent,
// as does any key besides the twelve languages' sections, "name" and "labels".
class TextTable {
  public:
    struct Section {
        bool present = false;  // the language's section is an object
        std::optional<std::string> name;
        bool hasLabels = false;  // its "labels" is an object
        std::unordered_map<std::string, std::string> labels;
        bool operator==(const Section&) const = default;
    };

    // The table in `json`; nothing when the text is not JSON or not an object. The shipped table
    // holds only objects and strings and is read directly; any other text goes through the full
    // JSON parser, so both read every text alike.
    static std::optional<TextTable> Parse(std::string_view json);
    // Reads a table of objects and strings only, as JSON reads it. False when the text holds
    // anything else (another kind of value, a byte order mark, a fault), which Parse hands to
    // the full JSON parser.
    static bool ReadPlain(std::string_view json, TextTable& table);
    static TextTable FromJson(const nlohmann::json& table);

    // The section's key in the table ("English", ..., "Benganli"); "" outside the list.
    static const char* Key(int language);

    // The language's name for itself; null when its section has none.
    const std::string* Name(int language) const;
    // Whether the language has a section with labels.
    bool HasLabels(int language) const;
    // The language's text for `id`; null when it has none.
    const std::string* Text(int language, const std::string& id) const;

    bool operator==(const TextTable&) const = default;

  private:
    std::array<Section, kLanguageCount> sections_;
};
