#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "scene/SceneData.h"

// A quick reader of the catalog in the form the game ships it: one object whose "drinks",
// "toppings" and "backgrounds" are arrays of objects holding strings (printable ASCII, no
// escapes), numbers, booleans, and a topping's "size" array; other keys are skipped whatever
// they hold. Such a catalog it reads exactly as the JSON parser and SceneData's rules do (the
// last of a repeated key counts; a topping's numbers are the parser's doubles made floats).
// Anything else, a fault included, it declines, and SceneData hands the text to the JSON
// parser: every error message stays the parser's.
class CatalogReader {
  public:
    // The catalog's tables; nothing when the text is not of that form. The tables may be empty
    // (SceneData refuses that itself).
    static std::optional<SceneData> Read(std::string_view text);

  private:
    explicit CatalogReader(std::string_view text) : p_(text.data()), end_(p_ + text.size()) {}

    bool Catalog(SceneData& data);
    bool ReadDrink(SceneData::Drink& drink);
    bool ReadTopping(SceneData::Topping& topping);
    bool ReadBackground(SceneData::Background& background);

    // `{ "key": value, ... }`, calling `member(key)` with the reader on each value.
    template <class Member>
    bool Object(Member member);
    // `[ value, ... ]`, calling `element(index)` with the reader on each value.
    template <class Element>
    bool Array(Element element);
    // A table of entries read by `entry` into `table`, which it replaces.
    template <class Entry, class ReadEntry>
    bool Table(std::vector<Entry>& table, ReadEntry readEntry);

    bool String(std::string_view& text);
    bool String(std::string& text);
    bool Number(float& value);
    bool Boolean(bool& value);
    bool Word(std::string_view word);
    bool SkipValue(int depth);
    void SkipSpace();
    char Peek() const { return p_ < end_ ? *p_ : '\0'; }

    const char* p_;
    const char* end_;
};
