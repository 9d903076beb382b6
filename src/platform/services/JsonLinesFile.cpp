#include "platform/services/JsonLinesFile.h"

#include <fstream>

namespace teavora::platform {

bool JsonLinesFile::Append(const nlohmann::json& line) {
    if (path_.empty()) return true;
    std::string text;
    try {
        // Replace bad UTF-8 rather than throw: a line is diagnostic, never worth a crash.
        text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    std::lock_guard lock(mutex_);
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << text << '\n';
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace teavora::platform
