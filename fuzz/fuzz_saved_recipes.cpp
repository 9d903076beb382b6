// libFuzzer target: any text as the stored saved-recipe list; it reads as a list or as
// unreadable, and a list read back writes and reads again to the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Scripts/UI/SavedDrink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto list = SavedDrinkJson::Read(text);
    if (!list) return 0;
    const std::string again = SavedDrinkJson::Write(*list);
    const auto reread = SavedDrinkJson::Read(again);
    if (!reread || SavedDrinkJson::Write(*reread) != again) std::abort();
    return 0;
}
