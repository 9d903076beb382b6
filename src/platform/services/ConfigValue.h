#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace teavora::platform {

// Where a remote-configuration value came from: nowhere (the key is unknown, it reads as the
// static default 0 / false / ""), the defaults the game registered, or the activated server values.
enum class ValueSource { Static, Default, Remote };

// A value read as a type. `error` is true when the held text is not a value of that type; `value`
// is then the type's static default. Reading never throws.
template <class T>
struct Converted {
    T value{};
    bool error = false;
};

// One remote-configuration value as the service holds it: text, read on demand as a type with
// the real service's conversions.
class ConfigValue {
  public:
    ConfigValue() = default;  // a missing key
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    // A decimal 64-bit integer as ParseInteger reads it ("true", "1.5", "3x" and out-of-range
    // numbers are errors).
    Converted<std::int64_t> LongValue() const;
    // The one reading of a remote integer: white space around it, an optional sign ('+' or
    // '-') and decimal digits, nothing else; nullopt otherwise or when it leaves 64 bits.
    static std::optional<std::int64_t> ParseInteger(std::string_view text);
    // Case-insensitive: true for 1 true t yes y on; false for 0 false f no n off and the empty
    // text; anything else is an error.
    Converted<bool> BooleanValue() const;
    const std::string& StringValue() const { return text_; }
    ValueSource source() const { return source_; }

  private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

}  // namespace teavora::platform
