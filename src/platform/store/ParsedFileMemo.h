#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace teavora::platform {

// The last good parse of a data file the game reads at every start (the catalog, the texts, the
// build settings, the sandbox), kept for the next game started in this process while the file holds
// the same bytes. Tests and the in-process benchmarks start hundreds of games, each of which would
// parse the same bytes again; a file changed between two games (as some tests do) no longer matches
// and is parsed afresh, so a game always reads exactly what the file holds now. Only bytes and the
// value parsed from them are kept: nothing of one game reaches the next. Games may start on
// several threads at once.
template <class T>
class ParsedFileMemo {
  public:
    // The file's bytes, as many as can be read (none from a folder); nullopt when it cannot be
    // opened.
    static std::optional<std::string> ReadAll(const std::filesystem::path& file) {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                                 &std::fclose);
        if (!in) return std::nullopt;
        // Straight into the string, sized by the file's length and a byte over (so one read
        // meets the end), grown should the file be growing.
        std::error_code unknown;
        const std::uintmax_t length = std::filesystem::file_size(file, unknown);
        std::string bytes(unknown ? kGrowth : static_cast<std::size_t>(length) + 1, '\0');
        std::size_t got = 0;
        while (std::size_t n = std::fread(bytes.data() + got, 1, bytes.size() - got, in.get())) {
            got += n;
            if (got == bytes.size()) bytes.resize(got + kGrowth);
        }
        bytes.resize(got);
        return bytes;
    }

    // `parse(std::string_view bytes)` gives std::optional<T>; a failed parse is not kept, so its
    // message is composed again each time.
    template <class Parser>
    std::optional<T> Parse(const std::string& bytes, Parser parse) {
        {
            std::lock_guard lock(mutex_);
            if (value_ && bytes == bytes_) return value_;
        }
        std::optional<T> parsed = parse(std::string_view(bytes));
        if (parsed) {
            std::lock_guard lock(mutex_);
            bytes_ = bytes;
            value_ = parsed;
        }
        return parsed;
    }

  private:
    static constexpr std::size_t kGrowth = 16 * 1024;
    std::mutex mutex_;
    std::string bytes_;
    std::optional<T> value_;
};

}  // namespace teavora::platform
