#pragma once
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

namespace teavora::platform {

// A file in the data directory that a service appends one JSON object per line to, as it
// receives things (events.jsonl, attribution.jsonl). Each line is flushed before Append returns,
// so a killed process loses nothing already appended. Safe to call from any thread.
class JsonLinesFile {
  public:
    // An empty path writes nothing (a service built without a data directory).
    explicit JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Appends `line` (dumped on one line). False when the file cannot be written; never throws.
    bool Append(const nlohmann::json& line);
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::mutex mutex_;
};

}  // namespace teavora::platform
