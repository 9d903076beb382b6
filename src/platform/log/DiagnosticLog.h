#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Logger.h"

namespace spdlog {
class logger;
namespace sinks {
class sink;
}
}  // namespace spdlog

namespace teavora::platform {

// The developers' diagnostic log: information, warning and error lines.
//
// Guarantees:
// - Every line is kept in memory, in the order written, for the state dump.
// - With a data directory, every line is also appended to `teavora.log` there (rotated when it
//   grows large), each line as it is written. The file is never opened through a link nor used
//   when it is not a regular file (AppendOnlyFile): the log then stays in memory and says so.
// - A text is written verbatim: braces and percent signs are never read as a format.
// - The log has its own spdlog logger, outside spdlog's registry, so scenes built one after
//   another in one process never share or collide over a logger.
// - Nothing throws: a log file that cannot be opened leaves a memory-only log and says so in an
//   error line.
// Lines may be written from any thread (a service's worker continuation may log).
class DiagnosticLog final : public engine::Logger {
  public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    static constexpr const char* kFileName = "teavora.log";

    // Memory only (for tests).
    DiagnosticLog();
    // Appends to `dataDir`/teavora.log; `echo` also copies every line to stderr.
    explicit DiagnosticLog(const std::filesystem::path& dataDir, bool echo = false);
    ~DiagnosticLog() override;
    DiagnosticLog(const DiagnosticLog&) = delete;
    DiagnosticLog& operator=(const DiagnosticLog&) = delete;

    void Info(std::string_view text) override { Write(Level::Info, text); }
    void Warning(std::string_view text) override { Write(Level::Warning, text); }
    void Error(std::string_view text) override { Write(Level::Error, text); }

    // A developer's line (frame times): written to the file at debug level, kept out of Lines()
    // and the state dump.
    void Debug(std::string_view text);

    // Copies every line to stderr from now on (or stops doing so).
    void SetEcho(bool echo);

    std::vector<Line> Lines() const;
    // [{"level": "info"|"warning"|"error", "text": ...}, ...] in order.
    nlohmann::json ToJson() const;
    static const char* LevelName(Level level);

    // The log file, or empty for a memory-only log.
    const std::filesystem::path& file() const { return file_; }

  private:
    void Write(Level level, std::string_view text);

    std::filesystem::path file_;
    std::shared_ptr<spdlog::sinks::sink> echo_;
    std::unique_ptr<spdlog::logger> logger_;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace teavora::platform
