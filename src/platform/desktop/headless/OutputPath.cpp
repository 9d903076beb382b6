/*
 * Asks the file system, without opening anything, whether a file could be written at a path, and
 * answers with the first obstacle found.
 */
#include "platform/desktop/headless/OutputPath.h"

#include <unistd.h>

#include <system_error>

namespace teavora::headless {

std::optional<std::string> OutputPath::CheckWritable(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return "the file name is empty";
    std::error_code ec;
    if (fs::is_directory(path, ec)) return path.string() + " is a directory";
    if (fs::exists(path, ec)) {
        if (::access(path.c_str(), W_OK) != 0) return path.string() + " cannot be written";
        return std::nullopt;
    }
    // A bare name such as "out.json" has no parent part, so the current directory is checked.
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(dir, ec)) return "directory " + dir.string() + " does not exist";
    // Creating a file needs search permission on its directory as well as write permission.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        return "directory " + dir.string() + " is not writable";
    }
    return std::nullopt;
}

}  // namespace teavora::headless
