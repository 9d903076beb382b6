// libFuzzer target: any text as a scenario script. The parser must answer a script or an error,
// never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/GameModes.h"
#include "platform/desktop/headless/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const teavora::app::GameModes modes;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    teavora::headless::ScriptParser(modes).Parse(text, "fuzz.scenario", error);
    return 0;
}
