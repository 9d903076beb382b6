#include "platform/engine/GuardedCall.h"

#include <string>

namespace teavora::engine {
namespace {
constexpr const char* kUnknownError = "unknown exception";
}

void ReportFailedCall(Logger& log, std::string_view hook, std::string_view where,
                      const std::exception_ptr& error) noexcept {
    try {
        std::string what = kUnknownError;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        std::string line;
        line.append(hook).append(" on '").append(where).append("' failed: ").append(what);
        log.Error(line);
    } catch (...) {
        // Out of memory while reporting: nothing more can be said, and the frame must go on.
    }
}

}  // namespace teavora::engine
