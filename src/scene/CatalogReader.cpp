/*
 * Reads the catalog's JSON in one forward pass straight into SceneData, without building a
 * document tree. Object and Array walk the punctuation and hand each value to a callback, which
 * has to consume exactly that value. They share the cursor p_, which may already have moved when a
 * step fails, so a false return ends the whole read. Refusal also covers valid JSON outside this
 * reader's limits, such as a string with an escape.
 */
#include "scene/CatalogReader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Deeper values than this (inside keys the catalog does not know) go to the JSON parser.
constexpr int kMaxDepth = 64;
// Longer integers than this could pass what an int64 holds: the JSON parser reads them.
constexpr std::size_t kMaxIntegerDigits = 18;
// Longer numbers with a fraction or an exponent are left to the JSON parser too.
constexpr std::size_t kMaxNumberLength = 64;
constexpr std::size_t kSizeValues = 2;  // a topping's "size": width and height

// The bytes a string may hold here: printable ASCII but the quote and the backslash.
bool PlainByte(char c) {
    // Char may be signed; as an unsigned byte, a UTF-8 letter such as é (0xC3 0xA9) lands above
    // 0x7F and is refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// A field of an entry, and whether the entry needs it.
template <class Entry>
struct TextField {
    std::string_view key;
    std::string Entry::*field;
    bool required;
};

constexpr TextField<SceneData::Drink> kDrinkFields[] = {
    {"name", &SceneData::Drink::name, true},
    {"image", &SceneData::Drink::image, true},
    {"tag", &SceneData::Drink::tag, true},
    {"bobaSprite", &SceneData::Drink::bobaSprite, true},
    {"botDataAsset", &SceneData::Drink::botDataAsset, true},
    {"label", &SceneData::Drink::label, false}};

}  // namespace

// Fills a local SceneData and hands it out only after the whole text passed, so a caller gets no
// half-read catalog.
std::optional<SceneData> CatalogReader::Read(std::string_view text) {
    SceneData data;
    if (!CatalogReader(text).Catalog(data)) return std::nullopt;
    return data;
}

bool CatalogReader::Catalog(SceneData& data) {
    bool drinks = false, toppings = false, backgrounds = false;
    const bool read = Object([&](std::string_view key) {
        if (key == "drinks") {
            return drinks = Table(data.drinks, [this](auto& entry) { return ReadDrink(entry); });
        }
        if (key == "toppings") {
            return toppings =
                       Table(data.toppings, [this](auto& entry) { return ReadTopping(entry); });
        }
        if (key == "backgrounds") {
            return backgrounds = Table(data.backgrounds,
                                       [this](auto& entry) { return ReadBackground(entry); });
        }
        // Depth counts the containers around a value: 1 directly in the root, 3 for a field of an
        // entry, 4 inside that field's array.
        return SkipValue(1);
    });
    SkipSpace();
    return read && p_ == end_ && drinks && toppings && backgrounds;
}

// Matches keys against kDrinkFields; a repeated key overwrites the earlier value, and an absent
// label keeps the entry's default.
bool CatalogReader::ReadDrink(SceneData::Drink& drink) {
    constexpr std::size_t kFields = std::size(kDrinkFields);
    bool seen[kFields] = {};
    if (!Object([&](std::string_view key) {
            for (std::size_t i = 0; i < kFields; ++i) {
                if (key != kDrinkFields[i].key) continue;
                seen[i] = true;
                return String(drink.*kDrinkFields[i].field);
            }
            return SkipValue(3);
        })) {
        return false;
    }
    for (std::size_t i = 0; i < kFields; ++i) {
        if (kDrinkFields[i].required && !seen[i]) return false;
    }
    return true;
}

bool CatalogReader::ReadTopping(SceneData::Topping& topping) {
    bool name = false, sprite = false;
    std::size_t sizes = 0;
    if (!Object([&](std::string_view key) {
            if (key == "name") return name = String(topping.name);
            if (key == "sprite") return sprite = String(topping.sprite);
            if (key == "shape") {
                std::string_view shape;
                if (!String(shape)) return false;
                topping.shape = SceneData::ShapeNamed(shape);
                return true;
            }
            if (key == "size") {
                // A repeated size key starts counting again: [1, 2] followed by [3] ends with 1
                // and refuses the entry.
                sizes = 0;
                return Array([&](std::size_t index) {
                    ++sizes;
                    // Further values are still parsed but dropped: [1, 2, 9] stores 1 and 2 and
                    // counts 3.
                    return index < kSizeValues ? Number(topping.size[index]) : SkipValue(4);
                });
            }
            if (key == "mass") return Number(topping.mass);
            if (key == "locked") return Boolean(topping.locked);
            return SkipValue(3);
        })) {
        return false;
    }
    return name && sprite && sizes >= kSizeValues;
}

bool CatalogReader::ReadBackground(SceneData::Background& background) {
    bool name = false, sprite = false;
    if (!Object([&](std::string_view key) {
            if (key == "name") return name = String(background.name);
            if (key == "sprite") return sprite = String(background.sprite);
            if (key == "locked") return Boolean(background.locked);
            return SkipValue(3);
        })) {
        return false;
    }
    return name && sprite;
}

// Calls member(key) with the cursor on the value's first byte; a repeated key is reported each
// time.
template <class Member>
bool CatalogReader::Object(Member member) {
    SkipSpace();
    if (Peek() != '{') return false;
    ++p_;
    SkipSpace();
    if (Peek() == '}') {
        ++p_;
        return true;
    }
    for (;;) {
        std::string_view key;
        if (!String(key)) return false;
        SkipSpace();
        if (Peek() != ':') return false;
        ++p_;
        SkipSpace();
        if (!member(key)) return false;
        SkipSpace();
        const char next = Peek();
        if (next != ',' && next != '}') return false;
        ++p_;
        if (next == '}') return true;
        // After a comma the loop demands another key, so {"a":1,} fails at the brace.
        SkipSpace();
    }
}

// An empty array succeeds without a call; a trailing comma fails, since the callbacks in use
// refuse ']' as a value.
template <class Element>
bool CatalogReader::Array(Element element) {
    SkipSpace();
    if (Peek() != '[') return false;
    ++p_;
    SkipSpace();
    if (Peek() == ']') {
        ++p_;
        return true;
    }
    for (std::size_t index = 0;; ++index) {
        SkipSpace();
        if (!element(index)) return false;
        SkipSpace();
        const char next = Peek();
        if (next != ',' && next != ']') return false;
        ++p_;
        if (next == ']') return true;
    }
}

// Makes a fresh Entry for each row, so optional fields one row omits cannot carry over from the
// row before.
template <class Entry, class ReadEntry>
bool CatalogReader::Table(std::vector<Entry>& table, ReadEntry readEntry) {
    // A repeated table key replaces the earlier rows instead of adding to them.
    table.clear();
    return Array([&](std::size_t) {
        Entry entry;
        if (!readEntry(entry)) return false;
        table.push_back(std::move(entry));
        return true;
    });
}

// Gives a view between the quotes without copying, valid only as long as the source text is.
bool CatalogReader::String(std::string_view& text) {
    if (Peek() != '"') return false;
    const char* start = ++p_;
    while (p_ < end_ && PlainByte(*p_)) ++p_;
    if (Peek() != '"') return false;  // the end, an escape or a byte left to the JSON parser
    text = std::string_view(start, static_cast<std::size_t>(p_ - start));
    ++p_;
    return true;
}

bool CatalogReader::String(std::string& text) {
    std::string_view view;
    if (!String(view)) return false;
    text.assign(view);
    return true;
}

// JSON's number: an integer as the parser reads it (a 64-bit integer made a float), anything
// else through strtod, as it does.
bool CatalogReader::Number(float& value) {
    const char* start = p_;
    const bool negative = Peek() == '-';
    if (negative) ++p_;
    const char* digits = p_;
    // A leading zero stands alone, as JSON asks: 012 stops after 0, and the caller then finds 1
    // where a separator should be.
    if (Peek() == '0') {
        ++p_;
    } else if (Digit(Peek())) {
        while (Digit(Peek())) ++p_;
    } else {
        return false;
    }
    const char* integerEnd = p_;
    bool integer = true;
    if (Peek() == '.') {
        integer = false;
        ++p_;
        if (!Digit(Peek())) return false;
        while (Digit(Peek())) ++p_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
        integer = false;
        ++p_;
        if (Peek() == '+' || Peek() == '-') ++p_;
        if (!Digit(Peek())) return false;
        while (Digit(Peek())) ++p_;
    }
    if (integer) {
        // Checked before the loop below, which could otherwise overflow; 18 nines still fit an
        // int64.
        if (static_cast<std::size_t>(integerEnd - digits) > kMaxIntegerDigits) return false;
        std::int64_t number = 0;
        for (const char* d = digits; d < integerEnd; ++d) number = number * 10 + (*d - '0');
        value = static_cast<float>(negative ? -number : number);
        return true;
    }
    const auto length = static_cast<std::size_t>(p_ - start);
    // Leaves room for the terminator strtod needs, which a view into the text does not promise: 63
    // characters is the longest token taken.
    if (length >= kMaxNumberLength) return false;
    char token[kMaxNumberLength];
    std::memcpy(token, start, length);
    token[length] = '\0';
    char* stop = nullptr;
    const double number = std::strtod(token, &stop);
    // (a locale whose decimal point is not '.' stops strtod early: the parser knows that case)
    if (stop != token + length || (std::isfinite(number) && std::fabs(number) > FLT_MAX)) {
        // A finite double beyond FLT_MAX, such as 1e39, has no defined conversion to float, so it
        // is refused here.
        return false;
    }
    value = static_cast<float>(number);
    return true;
}

bool CatalogReader::Boolean(bool& value) {
    if (Word("true")) {
        value = true;
        return true;
    }
    if (Word("false")) {
        value = false;
        return true;
    }
    return false;
}

// Moves the cursor only on a match, which lets Boolean try two words from the same place. What
// follows is the caller's to check: in truex the x fails as a separator.
bool CatalogReader::Word(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() ||
        std::string_view(p_, word.size()) != word) {
        return false;
    }
    p_ += word.size();
    return true;
}

// Passes over an unknown key's value under the same rules as a known one, so an escape inside it
// still refuses the whole catalog.
bool CatalogReader::SkipValue(int depth) {
    // Bounds the recursion, and with it the stack: a value at depth 64 is taken, one at 65 is
    // refused.
    if (depth > kMaxDepth) return false;
    switch (Peek()) {
        case '"': {
            std::string_view ignored;
            return String(ignored);
        }
        case '{':
            return Object([&](std::string_view) { return SkipValue(depth + 1); });
        case '[':
            return Array([&](std::size_t) { return SkipValue(depth + 1); });
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default: {
            float ignored = 0;
            return Number(ignored);
        }
    }
}

// Takes JSON's four whitespace characters; isspace would also accept others, such as a form feed.
void CatalogReader::SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
}
