#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace teavora::headless {

// Checks, before a run starts, that a file the run will write (a state dump, a screenshot) can
// be written, so a bad path fails at once instead of after the game has run and touched its data.
struct OutputPath {
    // Nullopt when `path` can be written: its directory exists and is writable, and the path is
    // not a directory nor an existing file that cannot be written. Otherwise what is wrong, as a
    // short phrase ("directory /x does not exist"). Nothing is created.
    static std::optional<std::string> CheckWritable(const std::filesystem::path& path);
};

}  // namespace teavora::headless
