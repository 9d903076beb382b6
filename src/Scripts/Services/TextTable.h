#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Services/LanguageType.h"

// The texts table (assets/texts.json) as the language screen reads it: for each of the twelve
// languages, the name it calls itself by and its labels' strings by id. A section that is not
// an object, a "labels" that is not an object and a text that is not a string count as absent,
// as does any key besides the twelve languages' sections, "name" and "labels".
class TextTable {
  public:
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

    // The language's name for itself; nothing when its section has none. Views into the table,
    // valid while it lives unchanged.
    std::optional<std::string_view> Name(int language) const;
    // Whether the language has a section with labels.
    bool HasLabels(int language) const;
    // The language's text for `id`; nothing when it has none.
    std::optional<std::string_view> Text(int language, std::string_view id) const;

    // Same sections with the same names and labels.
    bool operator==(const TextTable& other) const;

  private:
    class PlainReader;
    // A stretch of store_.
    struct Span {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    struct Label {
        Span id;
        Span text;
        bool present = true;  // false: the id's last value was not a string (until Seal)
    };
    struct Section {
        bool present = false;  // the language's section is an object
        std::optional<Span> name;
        bool hasLabels = false;     // its "labels" is an object
        std::vector<Label> labels;  // ordered by id, one per id, once sealed
    };

    Span Keep(std::string_view text);
    std::string_view View(Span span) const { return {store_.data() + span.at, span.size}; }
    // The last section Seal sorted: its labels in the order read, and the places they went to.
    struct SortedOrder {
        std::vector<Label> read;
        std::vector<std::uint32_t> places;
    };
    // Sorts a section's labels read in file order and keeps each id's last, when it is a text.
    // A section listing the same ids in the same order as `last` (translations do) takes its
    // order without sorting again.
    void Seal(Section& section, SortedOrder& last) const;
    bool SameIds(const std::vector<Label>& a, const std::vector<Label>& b) const;

    // Every name, id and text of the table (the table's text itself when it was read
    // directly): reading the table costs a few allocations, not several per label.
    std::string store_;
    std::array<Section, kLanguageCount> sections_;
};
