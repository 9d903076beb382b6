/*
 * Picks one directory for the game's files and checks that it can be used. Resolve tries its
 * sources in order, stops at the first that applies and passes that choice to Prepare. If the
 * chosen directory fails, the result is an error and the later sources are not tried.
 */
#include "platform/store/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace teavora::platform {
namespace {

constexpr const char* kAppFolder = "teavora";
constexpr const char* kHomeDataPath = ".local/share";
constexpr const char* kTempTemplate = "teavora-XXXXXX";
constexpr const char* kDefaultTemp = "/tmp";

// The variable's value, or nothing when it is unset or empty.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> HomeDirectory() {
    if (auto home = Env("HOME")) return std::filesystem::path(*home);
    if (const passwd* account = getpwuid(getuid());
        account != nullptr && account->pw_dir && *account->pw_dir != '\0') {
        // The account entry lives in storage that later lookups may overwrite, so the path is
        // copied out at once.
        return std::filesystem::path(account->pw_dir);
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> MakeTemporary(std::string& error) {
    std::filesystem::path base = Env("TMPDIR").value_or(kDefaultTemp);
    std::string pattern = (base / kTempTemplate).string();
    // mkdtemp writes the final name over the Xs, so it needs a writable buffer that ends in a null
    // character.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        error = "cannot create a temporary data directory under " + base.string() + ": " +
                std::strerror(errno);
        return std::nullopt;
    }
    return std::filesystem::path(buffer.data());
}

bool Prepare(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test covers a path that exists but is no directory, should create_directories
    // report no error for it.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        error = "cannot create data directory " + dir.string() + ": " +
                (ec ? ec.message() : std::string("a file of that name is in the way"));
        return false;
    }
    // Making a file in a directory takes both write and search permission.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "data directory " + dir.string() + " is not writable: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

std::optional<DataDirectory> DataDirectory::Resolve(const std::filesystem::path& explicitDir,
                                                    bool headless, std::string& error) {
    std::optional<DataDirectory> chosen;
    if (!explicitDir.empty()) {
        chosen = DataDirectory(explicitDir, Source::Explicit);
    } else if (headless) {
        std::optional<std::filesystem::path> temp = MakeTemporary(error);
        // A headless run stops here rather than fall back to a directory that outlives it, and
        // MakeTemporary has already filled in the error.
        if (!temp) return std::nullopt;
        chosen = DataDirectory(*temp, Source::Temporary);
    } else if (auto own = Env("TEAVORA_DATA_DIR")) {
        // This directory is used as it stands, while the next two sources get the app folder: an
        // XDG_DATA_HOME of /data gives /data/teavora.
        chosen = DataDirectory(*own, Source::TeavoraDataDir);
    } else if (auto xdg = Env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        chosen = DataDirectory(std::filesystem::path(*xdg) / kAppFolder, Source::XdgDataHome);
    } else if (auto home = HomeDirectory()) {
        chosen = DataDirectory(*home / kHomeDataPath / kAppFolder, Source::Home);
    } else {
        error =
            "no data directory: neither --data-dir, TEAVORA_DATA_DIR, XDG_DATA_HOME nor a "
            "home directory is available";
        return std::nullopt;
    }
    if (!Prepare(chosen->path_, error)) return std::nullopt;
    return chosen;
}

}  // namespace teavora::platform
