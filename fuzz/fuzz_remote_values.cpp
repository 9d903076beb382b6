// libFuzzer target: any text as a remote configuration value, converted as the game converts
// them; an integer that reads must print back to the same number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Scripts/Services/FirebaseManager.h"
#include "platform/engine/Logger.h"
#include "platform/services/ConfigValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using teavora::platform::ConfigValue;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ConfigValue value(text, teavora::platform::ValueSource::Remote);
    const auto number = value.LongValue();
    value.BooleanValue();
    if (!number.error) {
        const auto again = ConfigValue::ParseInteger(std::to_string(number.value));
        if (!again || *again != number.value) std::abort();
    }
    static teavora::engine::NullLogger log;
    FirebaseManager::ParseLevels(text, log);
    return 0;
}
