#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/store/AppendOnlyFile.h"

namespace teavora::platform {

// A file in the data directory that a service appends one JSON object per line to, as it
// receives things (events.jsonl, attribution.jsonl). Each line is written before Append returns,
// so a killed process loses nothing already appended. Written through AppendOnlyFile: never
// through a link or into anything but a regular file, and rotated like the diagnostic log
// (`events.1.jsonl`, `events.2.jsonl`). Safe to call from any thread.
class JsonLinesFile {
  public:
    static constexpr std::size_t kMaxFileBytes = 5 * 1024 * 1024;
    static constexpr std::size_t kKeptFiles = 2;

    // An empty path writes nothing (a service built without a data directory).
    explicit JsonLinesFile(std::filesystem::path path, std::size_t maxBytes = kMaxFileBytes);

    // Appends `line` (dumped on one line). False when the file cannot be written (lastError()
    // says why); never throws.
    bool Append(const nlohmann::json& line);
    const std::filesystem::path& path() const { return path_; }
    std::string lastError() const;

  private:
    std::filesystem::path path_;
    mutable std::mutex mutex_;
    std::unique_ptr<AppendOnlyFile> file_;
    std::string lastError_;
};

}  // namespace teavora::platform
