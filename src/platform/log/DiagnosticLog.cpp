#include "platform/log/DiagnosticLog.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/log/AppendOnlySink.h"

namespace teavora::platform {
namespace {

constexpr const char* kLoggerName = "teavora";
constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";
// Every analytics event is logged, so a long-lived desktop data directory would grow without end.
constexpr std::size_t kMaxFileBytes = 5 * 1024 * 1024;
constexpr std::size_t kKeptFiles = 2;

spdlog::level::level_enum SpdLevel(DiagnosticLog::Level level) {
    switch (level) {
        case DiagnosticLog::Level::Info:
            return spdlog::level::info;
        case DiagnosticLog::Level::Warning:
            return spdlog::level::warn;
        case DiagnosticLog::Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

}  // namespace

DiagnosticLog::DiagnosticLog() : DiagnosticLog(std::filesystem::path(), false) {}

DiagnosticLog::DiagnosticLog(const std::filesystem::path& dataDir, bool echo) {
    echo_ = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    logger_ = std::make_unique<spdlog::logger>(kLoggerName, echo_);
    logger_->set_pattern(kPattern);
    logger_->set_level(spdlog::level::trace);
    logger_->flush_on(spdlog::level::warn);
    SetEcho(echo);

    if (dataDir.empty()) return;
    std::filesystem::path file = dataDir / kFileName;
    try {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        auto sink = std::make_shared<AppendOnlySink>(file, kMaxFileBytes, kKeptFiles);
        sink->set_pattern(kPattern);
        logger_->sinks().push_back(std::move(sink));
        file_ = file;
    } catch (const std::exception& e) {
        Error("Diagnostic log: cannot open " + file.string() + ": " + e.what() +
              "; keeping lines in memory only");
    }
}

DiagnosticLog::~DiagnosticLog() {
    try {
        logger_->flush();
    } catch (...) {
        // A failing disk at exit has nobody left to tell.
    }
}

void DiagnosticLog::SetEcho(bool echo) {
    echo_->set_level(echo ? spdlog::level::trace : spdlog::level::off);
}

void DiagnosticLog::Debug(std::string_view text) {
    std::lock_guard lock(mutex_);
    try {
        logger_->log(spdlog::level::debug, spdlog::string_view_t(text.data(), text.size()));
    } catch (...) {
        // Only a developer's line: losing it must not reach the frame loop.
    }
}

void DiagnosticLog::Write(Level level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back(Line{level, std::string(text)});
    try {
        // The non-template overload takes the text as the message itself, never as a format.
        logger_->log(SpdLevel(level), spdlog::string_view_t(text.data(), text.size()));
    } catch (...) {
        // The line is kept in memory; losing its file copy must not reach the frame loop.
    }
}

std::vector<DiagnosticLog::Line> DiagnosticLog::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

nlohmann::json DiagnosticLog::ToJson() const {
    std::lock_guard lock(mutex_);
    nlohmann::json out = nlohmann::json::array();
    for (const Line& line : lines_) {
        out.push_back({{"level", LevelName(line.level)}, {"text", line.text}});
    }
    return out;
}

const char* DiagnosticLog::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "error";
}

}  // namespace teavora::platform
