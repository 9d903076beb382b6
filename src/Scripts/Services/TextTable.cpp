#include "Scripts/Services/TextTable.h"

#include <cstdint>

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

int SectionIndex(std::string_view key) {
    for (int i = 0; i < kLanguageCount; ++i) {
        if (key == kSectionKeys[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

// A strict reader of JSON made of objects and strings, with JSON's own rules for both (escapes,
// surrogate pairs, well-formed UTF-8, no control characters); any other value, and any fault,
// stops it (ok_ false). Duplicate keys: the last one counts, as in the full parser.
class PlainReader {
  public:
    explicit PlainReader(std::string_view text)
        : p_(text.data()), end_(text.data() + text.size()) {}

    bool Read(std::array<TextTable::Section, kLanguageCount>& sections) {
        SkipSpace();
        if (!Object([&](std::string key) {
                const int language = SectionIndex(key);
                if (language < 0) return SkipValue(1);
                TextTable::Section& section = sections[static_cast<std::size_t>(language)];
                section = {};
                if (Peek() != '{') return SkipValue(1);
                section.present = true;
                return Object([&](std::string field) { return Field(section, field); });
            })) {
            return false;
        }
        SkipSpace();
        return p_ == end_;
    }

  private:
    bool Field(TextTable::Section& section, const std::string& field) {
        if (field == kNameKey) {
            section.name.reset();
            if (Peek() != '"') return SkipValue(2);
            std::string name;
            if (!String(&name)) return false;
            section.name = std::move(name);
            return true;
        }
        if (field == kLabelsKey) {
            section.hasLabels = false;
            section.labels.clear();
            if (Peek() != '{') return SkipValue(2);
            section.hasLabels = true;
            return Object([&](std::string id) {
                if (Peek() != '"') {
                    section.labels.erase(id);
                    return SkipValue(3);
                }
                std::string text;
                if (!String(&text)) return false;
                section.labels.insert_or_assign(std::move(id), std::move(text));
                return true;
            });
        }
        return SkipValue(2);
    }

    char Peek() const { return p_ < end_ ? *p_ : '\0'; }

    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // `{ "key": value, ... }`: `member` reads each value (the reader on its first character).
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
            std::string key;
            if (Peek() != '"' || !String(&key)) return false;
            SkipSpace();
            if (Peek() != ':') return false;
            ++p_;
            SkipSpace();
            if (!member(std::move(key))) return false;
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
        return Object([&](std::string) { return SkipValue(depth + 1); });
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
        const auto at = [&](std::ptrdiff_t i) {
            return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : 0u;
        };
        const unsigned b0 = at(0);
        const auto tail = [&](std::ptrdiff_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
            const unsigned b = at(i);
            return b >= lo && b <= hi;
        };
        if (b0 >= 0xC2 && b0 <= 0xDF) return tail(1) ? 2 : 0;
        if (b0 == 0xE0) return tail(1, 0xA0) && tail(2) ? 3 : 0;
        if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF)
            return tail(1) && tail(2) ? 3 : 0;
        if (b0 == 0xED) return tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;
        if (b0 == 0xF0) return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
        if (b0 >= 0xF1 && b0 <= 0xF3) return tail(1) && tail(2) && tail(3) ? 4 : 0;
        if (b0 == 0xF4) return tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
        return 0;
    }

    // A string from its opening quote; kept in `out` unless that is null.
    bool String(std::string* out) {
        ++p_;  // the opening quote
        const char* run = p_;
        auto flush = [&] {
            if (out) out->append(run, static_cast<std::size_t>(p_ - run));
        };
        while (p_ < end_) {
            if (kPlainByte[static_cast<unsigned char>(*p_)]) {
                ++p_;
                continue;
            }
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                flush();
                ++p_;
                return true;
            }
            if (c == '\\') {
                flush();
                ++p_;
                if (!Escape(out)) return false;
                run = p_;
            } else if (c < 0x80) {
                return false;  // a control character
            } else {
                const std::size_t length = Utf8Length();
                if (length == 0) return false;
                p_ += length;
            }
        }
        return false;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

const char* TextTable::Key(int language) {
    return language >= 0 && language < kLanguageCount
               ? kSectionKeys[static_cast<std::size_t>(language)]
               : "";
}

bool TextTable::ReadPlain(std::string_view json, TextTable& table) {
    TextTable read;
    if (!PlainReader(json).Read(read.sections_)) return false;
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
    for (int language = 0; language < kLanguageCount; ++language) {
        auto found = table.find(Key(language));
        if (found == table.end() || !found->is_object()) continue;
        Section& section = out.sections_[static_cast<std::size_t>(language)];
        section.present = true;
        if (auto name = found->find(kNameKey); name != found->end() && name->is_string()) {
            section.name = name->get<std::string>();
        }
        auto labels = found->find(kLabelsKey);
        if (labels == found->end() || !labels->is_object()) continue;
        section.hasLabels = true;
        for (const auto& [id, text] : labels->items()) {
            if (text.is_string()) section.labels.emplace(id, text.get<std::string>());
        }
    }
    return out;
}

const std::string* TextTable::Name(int language) const {
    if (language < 0 || language >= kLanguageCount) return nullptr;
    const Section& section = sections_[static_cast<std::size_t>(language)];
    return section.name ? &*section.name : nullptr;
}

bool TextTable::HasLabels(int language) const {
    return language >= 0 && language < kLanguageCount &&
           sections_[static_cast<std::size_t>(language)].hasLabels;
}

const std::string* TextTable::Text(int language, const std::string& id) const {
    if (!HasLabels(language)) return nullptr;
    const auto& labels = sections_[static_cast<std::size_t>(language)].labels;
    auto it = labels.find(id);
    return it == labels.end() ? nullptr : &it->second;
}
