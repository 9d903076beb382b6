#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace teavora::platform {

// A file in the data directory that the game only ever appends to (the diagnostic log, the
// analytics events, the attribution records), rotated so it never grows without end.
//
// Guarantees:
// - The file is opened without following a link (O_NOFOLLOW) and is not inherited by child
//   processes (O_CLOEXEC); a link, a directory, a pipe or anything else that is not a regular
//   file is refused, so a link planted in the data directory never makes the game write
//   elsewhere.
// - Each Append is one write(2) of the whole text on an O_APPEND descriptor: once it returns,
//   a killed process loses nothing of it.
// - When an append would take the file past `maxBytes`, the file is rotated first: `name.ext`
//   becomes `name.1.ext`, `name.1.ext` becomes `name.2.ext`, ... and the oldest beyond
//   `keptFiles` goes. A single text larger than `maxBytes` is still written whole.
// - Nothing throws. Not safe for concurrent use: callers serialise their appends.
class AppendOnlyFile {
  public:
    AppendOnlyFile(std::filesystem::path path, std::size_t maxBytes, std::size_t keptFiles);
    ~AppendOnlyFile();
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

    // Appends `text`; false with `error` saying why when the file is refused or the disk fails.
    bool Append(std::string_view text, std::string& error);

    const std::filesystem::path& path() const { return path_; }
    // `name.ext` -> `name.<index>.ext` beside it (index 0 is the file itself).
    static std::filesystem::path RotatedName(const std::filesystem::path& path, std::size_t index);

  private:
    bool OpenFile(std::string& error);
    void CloseFile();
    bool Rotate(std::string& error);

    std::filesystem::path path_;
    std::size_t maxBytes_;
    std::size_t keptFiles_;
    int fd_ = -1;
    std::size_t size_ = 0;
};

}  // namespace teavora::platform
