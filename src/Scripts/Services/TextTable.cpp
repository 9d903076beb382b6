#include "Scripts/Services/TextTable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace {

// The table's section names, in LanguageType order.
constexpr std::array<const char*, kLanguageCount> kSectionKeys = {
    "English",   "Hindi",  "Spanish", "French", "Russian", "Portuguese",
    "Indonesia", "German", "Italian", "Korean", "Arabic",  "Benganli"};
constexpr const char* kNameKey = "name";
constexpr const char* kLabelsKey = "labels";
// Deeper objects than this (outside the table's own three levels) go to the full parser.
constexpr int kMaxDepth = 64;
// The bytes a string holds as they are: printable ASCII but the quote and the backslash (most
// of the table, read a byte at a time with one look-up).
constexpr std::array<bool, 256> kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Eight bytes of a string read as one word: a stretch without a byte that needs a look (a
// quote, a backslash, a control character, UTF-8) is passed over a word at a time.
using Word = std::uint64_t;
constexpr Word kEveryByte = 0x0101010101010101ull;
constexpr Word kHighBits = 0x8080808080808080ull;
constexpr Word kFirstPlain = 0x20;  // bytes below it are control characters

// Whether some byte of `word` is zero (exactly: never a miss).
constexpr Word HasZeroByte(Word word) {
    return (word - kEveryByte) & ~word & kHighBits;
}

// The bytes of the eight at `p` that need a look, each marked by its top bit; the lowest mark
// is always a true one (a false mark only ever follows a true one).
Word Special(const char* p) {
    Word word = 0;
    std::memcpy(&word, p, sizeof word);
    return HasZeroByte(word ^ (kEveryByte * '"')) | HasZeroByte(word ^ (kEveryByte * '\\')) |
           ((word - kEveryByte * kFirstPlain) & ~word & kHighBits) | (word & kHighBits);
}
static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");

// The order labels are kept in: by length first, so most comparisons settle without reading
// the ids.
bool IdBefore(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

int SectionIndex(std::string_view key) {
    for (int i = 0; i < kLanguageCount; ++i) {
        if (key == kSectionKeys[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

}  // namespace

// A strict reader of JSON made of objects and strings, with JSON's own rules for both (escapes,
// surrogate pairs, well-formed UTF-8, no control characters); any other value, and any fault,
// stops it (ok_ false). Duplicate keys: the last one counts, as in the full parser. The table's
// store starts as a copy of the text, so a string without escapes is kept where it stands in
// it; one with escapes is decoded onto the store's end.
class TextTable::PlainReader {
  public:
    PlainReader(std::string_view text, TextTable& table)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), table_(table) {}

    bool Read() {
        SkipSpace();
        if (!Object([&](std::string_view key) {
                const int language = SectionIndex(key);
                if (language < 0) return SkipValue(1);
                Section& section = table_.sections_[static_cast<std::size_t>(language)];
                section = {};
                if (Peek() != '{') return SkipValue(1);
                section.present = true;
                return Object([&](std::string_view field) { return Field(section, field); });
            })) {
            return false;
        }
        SkipSpace();
        return p_ == end_;
    }

  private:
    bool Field(Section& section, std::string_view field) {
        if (field == kNameKey) {
            section.name.reset();
            if (Peek() != '"') return SkipValue(2);
            Span name;
            if (!String(&name)) return false;
            section.name = name;
            return true;
        }
        if (field == kLabelsKey) {
            section.hasLabels = false;
            section.labels.clear();
            if (Peek() != '{') return SkipValue(2);
            section.hasLabels = true;
            const bool read = Object([&](Span id) {
                Label label{id, {}, false};
                if (Peek() != '"') {
                    section.labels.push_back(label);
                    return SkipValue(3);
                }
                if (!String(&label.text)) return false;
                label.present = true;
                section.labels.push_back(label);
                return true;
            });
            if (read) table_.Seal(section, sorted_);
            return read;
        }
        return SkipValue(2);
    }

    char Peek() const { return p_ < end_ ? *p_ : '\0'; }

    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // `{ "key": value, ... }`: `member` reads each value (the reader on its first character),
    // given the key as a view of the store or as its span there.
    template <class Member>
    bool Object(Member member) {
        if (Peek() != '{') return false;
        ++p_;
        SkipSpace();
        if (Peek() == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            Span key;
            if (Peek() != '"' || !String(&key)) return false;
            SkipSpace();
            if (Peek() != ':') return false;
            ++p_;
            SkipSpace();
            bool read = false;
            if constexpr (std::is_invocable_v<Member, Span>) {
                read = member(key);
            } else {
                read = member(table_.View(key));
            }
            if (!read) return false;
            SkipSpace();
            const char next = Peek();
            ++p_;
            if (next == '}') return true;
            if (next != ',') return false;
            SkipSpace();
        }
    }

    bool SkipValue(int depth) {
        if (depth > kMaxDepth) return false;
        if (Peek() == '"') return String(nullptr);
        return Object([&](Span) { return SkipValue(depth + 1); });
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool Hex4(std::uint32_t& value) {
        if (end_ - p_ < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = Hex(*p_++);
            if (digit < 0) return false;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
        auto byte = [&out](std::uint32_t b) { out.push_back(static_cast<char>(b)); };
        if (code < 0x80) {
            byte(code);
        } else if (code < 0x800) {
            byte(0xC0 | (code >> 6));
            byte(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            byte(0xE0 | (code >> 12));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        } else {
            byte(0xF0 | (code >> 18));
            byte(0x80 | ((code >> 12) & 0x3F));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        }
    }

    // One escape after its backslash.
    bool Escape(std::string* out) {
        if (p_ >= end_) return false;
        const char c = *p_++;
        char plain = 0;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                plain = c;
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u': {
                std::uint32_t code = 0;
                if (!Hex4(code)) return false;
                if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low half alone
                if (code >= 0xD800 && code <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                    p_ += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                if (out) AppendUtf8(*out, code);
                return true;
            }
            default:
                return false;
        }
        if (out) out->push_back(plain);
        return true;
    }

    // The length of the well-formed UTF-8 sequence at p_ (its first byte 0x80 or more), 0 if
    // it is not one.
    std::size_t Utf8Length() const {
        const auto* u = reinterpret_cast<const unsigned char*>(p_);
        const unsigned b0 = u[0];
        // The second byte's range depends on the first: no overlong forms, no surrogates,
        // nothing past U+10FFFF; the rest are plain continuation bytes.
        std::ptrdiff_t length = 0;
        unsigned lo = 0x80;
        unsigned hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            return 0;
        }
        if (end_ - p_ < length || u[1] < lo || u[1] > hi) return 0;
        for (std::ptrdiff_t i = 2; i < length; ++i) {
            if ((u[i] & 0xC0) != 0x80) return 0;
        }
        return static_cast<std::size_t>(length);
    }

    // A string from its opening quote, checked and, unless `span` is null, kept in the store:
    // where it stands when it has no escape, else decoded onto the store's end.
    bool String(Span* span) {
        ++p_;  // the opening quote
        const char* start = p_;
        std::string* decoded = nullptr;  // the store, once an escape is met
        const char* run = p_;            // the stretch not yet decoded
        std::size_t at = 0;
        for (;;) {
            if (p_ >= end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (kPlainByte[c]) {
                ++p_;
                // A run of plain bytes, a word at a time, up to the first that needs a look.
                while (end_ - p_ >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
                    if (const Word special = Special(p_)) {
                        p_ += std::countr_zero(special) / 8;
                        break;
                    }
                    p_ += sizeof(Word);
                }
            } else if (c == '"') {
                break;
            } else if (c == '\\') {
                if (span && !decoded) {
                    decoded = &table_.store_;
                    at = decoded->size();
                }
                if (decoded) decoded->append(run, static_cast<std::size_t>(p_ - run));
                ++p_;
                if (!Escape(decoded)) return false;
                run = p_;
            } else if (c < 0x80) {
                return false;  // a control character
            } else {
                // A run of UTF-8 sequences (a word of Hindi, Korean, Arabic, ...).
                do {
                    const std::size_t length = Utf8Length();
                    if (length == 0) return false;
                    p_ += length;
                } while (p_ < end_ && static_cast<unsigned char>(*p_) >= 0x80);
            }
        }
        if (span) {
            if (decoded) {
                decoded->append(run, static_cast<std::size_t>(p_ - run));
                *span = {at, decoded->size() - at};
            } else {
                *span = {static_cast<std::size_t>(start - begin_),
                         static_cast<std::size_t>(p_ - start)};
            }
        }
        ++p_;  // the closing quote
        return true;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    TextTable& table_;
    SortedOrder sorted_;
};

const char* TextTable::Key(int language) {
    return language >= 0 && language < kLanguageCount
               ? kSectionKeys[static_cast<std::size_t>(language)]
               : "";
}

TextTable::Span TextTable::Keep(std::string_view text) {
    const Span span{store_.size(), text.size()};
    store_.append(text);
    return span;
}

bool TextTable::SameIds(const std::vector<Label>& a, const std::vector<Label>& b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (View(a[i].id) != View(b[i].id)) return false;
    }
    return true;
}

void TextTable::Seal(Section& section, SortedOrder& last) const {
    const std::vector<Label>& labels = section.labels;
    if (!SameIds(labels, last.read)) {
        last.read = labels;
        last.places.resize(labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            last.places[i] = static_cast<std::uint32_t>(i);
        }
        // Stable: of an id given more than once, the last one given comes last.
        std::stable_sort(last.places.begin(), last.places.end(),
                         [&](std::uint32_t a, std::uint32_t b) {
                             return IdBefore(View(labels[a].id), View(labels[b].id));
                         });
    }
    std::vector<Label> sorted;
    sorted.reserve(labels.size());
    const std::vector<std::uint32_t>& places = last.places;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Label& label = labels[places[i]];
        const Label* next = i + 1 < places.size() ? &labels[places[i + 1]] : nullptr;
        const bool overridden = next && View(label.id) == View(next->id);
        if (!overridden && label.present) sorted.push_back(label);
    }
    section.labels = std::move(sorted);
}

bool TextTable::ReadPlain(std::string_view json, TextTable& table) {
    TextTable read;
    // The text itself, then whatever is decoded, which is never longer than its JSON: the
    // store never grows again, so views of it stay valid while it is read.
    read.store_.reserve(2 * json.size());
    read.store_.assign(json);
    if (!PlainReader(json, read).Read()) return false;
    table = std::move(read);
    return true;
}

std::optional<TextTable> TextTable::Parse(std::string_view json) {
    TextTable table;
    if (ReadPlain(json, table)) return table;
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return FromJson(parsed);
}

TextTable TextTable::FromJson(const nlohmann::json& table) {
    TextTable out;
    if (!table.is_object()) return out;
    SortedOrder sorted;
    for (int language = 0; language < kLanguageCount; ++language) {
        auto found = table.find(Key(language));
        if (found == table.end() || !found->is_object()) continue;
        Section& section = out.sections_[static_cast<std::size_t>(language)];
        section.present = true;
        if (auto name = found->find(kNameKey); name != found->end() && name->is_string()) {
            section.name = out.Keep(name->get_ref<const std::string&>());
        }
        auto labels = found->find(kLabelsKey);
        if (labels == found->end() || !labels->is_object()) continue;
        section.hasLabels = true;
        for (const auto& [id, text] : labels->items()) {
            if (text.is_string())
                section.labels.push_back(
                    {out.Keep(id), out.Keep(text.get_ref<const std::string&>())});
        }
        out.Seal(section, sorted);
    }
    return out;
}

std::optional<std::string_view> TextTable::Name(int language) const {
    if (language < 0 || language >= kLanguageCount) return std::nullopt;
    const Section& section = sections_[static_cast<std::size_t>(language)];
    if (!section.name) return std::nullopt;
    return View(*section.name);
}

bool TextTable::HasLabels(int language) const {
    return language >= 0 && language < kLanguageCount &&
           sections_[static_cast<std::size_t>(language)].hasLabels;
}

std::optional<std::string_view> TextTable::Text(int language, std::string_view id) const {
    if (!HasLabels(language)) return std::nullopt;
    const auto& labels = sections_[static_cast<std::size_t>(language)].labels;
    auto it = std::lower_bound(
        labels.begin(), labels.end(), id,
        [this](const Label& l, std::string_view v) { return IdBefore(View(l.id), v); });
    if (it == labels.end() || View(it->id) != id) return std::nullopt;
    return View(it->text);
}

bool TextTable::operator==(const TextTable& other) const {
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& a = sections_[i];
        const Section& b = other.sections_[i];
        if (a.present != b.present || a.hasLabels != b.hasLabels ||
            a.name.has_value() != b.name.has_value() ||
            (a.name && View(*a.name) != other.View(*b.name)) ||
            a.labels.size() != b.labels.size()) {
            return false;
        }
        for (std::size_t k = 0; k < a.labels.size(); ++k) {
            if (View(a.labels[k].id) != other.View(b.labels[k].id) ||
                View(a.labels[k].text) != other.View(b.labels[k].text)) {
                return false;
            }
        }
    }
    return true;
}
