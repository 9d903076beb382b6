#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace teavora::platform {

// Where the game keeps its files (the settings store, the diagnostic log, the analytics events).
//
// Resolution order, first that applies:
//   1. the explicit directory (the command line's `--data-dir`);
//   2. headless runs only: a fresh temporary directory `teavora-XXXXXX` under $TMPDIR (or /tmp),
//      so every scripted run starts from an empty store whatever the shell has set;
//   3. $TEAVORA_DATA_DIR;
//   4. $XDG_DATA_HOME/teavora (only an absolute $XDG_DATA_HOME counts, as the XDG rules say);
//   5. ~/.local/share/teavora ($HOME, else the account's home directory).
// Empty variables count as unset. The directory is created (with its parents) before Resolve
// returns. Resolve never throws; a failure is reported through nullopt and `error`.
class DataDirectory {
  public:
    enum class Source { Explicit, Temporary, TeavoraDataDir, XdgDataHome, Home };

    static std::optional<DataDirectory> Resolve(const std::filesystem::path& explicitDir,
                                                bool headless, std::string& error);

    const std::filesystem::path& path() const { return path_; }
    Source source() const { return source_; }

  private:
    DataDirectory(std::filesystem::path path, Source source)
        : path_(std::move(path)), source_(source) {}

    std::filesystem::path path_;
    Source source_;
};

}  // namespace teavora::platform
