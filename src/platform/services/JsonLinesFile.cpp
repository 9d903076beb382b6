/*
 * Turns each JSON value into one line of text and hands it to an AppendOnlyFile, with one mutex
 * guarding both the writes and the last error.
 */
#include "platform/services/JsonLinesFile.h"

#include <nlohmann/json.hpp>

namespace teavora::platform {

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::size_t maxBytes)
    : path_(std::move(path)) {
    if (!path_.empty()) file_ = std::make_unique<AppendOnlyFile>(path_, maxBytes, kKeptFiles);
}

bool JsonLinesFile::Append(const nlohmann::json& line) {
    // Without a file there is nothing to write, which counts as success.
    if (!file_) return true;
    // The text is built before locking, so threads wait only for the write.
    std::string text;
    try {
        // Replace bad UTF-8 rather than throw: a line is diagnostic, never worth a crash.
        text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text.push_back('\n');
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex_);
        lastError_ = e.what();
        return false;
    }
    std::lock_guard lock(mutex_);
    return file_->Append(text, lastError_);
}

std::string JsonLinesFile::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

}  // namespace teavora::platform
