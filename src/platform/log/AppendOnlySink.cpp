/*
 * Formats each log message and appends it to the file, turning a failed append into an spdlog
 * exception.
 */
#include "platform/log/AppendOnlySink.h"

#include <spdlog/common.h>

#include <string>
#include <string_view>

namespace teavora::platform {

AppendOnlySink::AppendOnlySink(const std::filesystem::path& path, std::size_t maxBytes,
                               std::size_t keptFiles)
    : file_(path, maxBytes, keptFiles) {
    std::string error;
    // Appending nothing brings a failure out here, at construction, instead of at the first logged
    // line.
    if (!file_.Append({}, error)) throw spdlog::spdlog_ex(error);
}

void AppendOnlySink::sink_it_(const spdlog::details::log_msg& msg) {
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    std::string error;
    if (!file_.Append(std::string_view(formatted.data(), formatted.size()), error)) {
        throw spdlog::spdlog_ex(error);
    }
}

}  // namespace teavora::platform
