/*
 * Appends text through a descriptor opened on first use, and moves older files along when the size
 * limit would be passed. Append drives the rest: it opens the file if fd_ is -1, rotates if
 * needed, then writes. size_ starts from the file's length on disk and follows each write, so the
 * limit also counts what earlier runs left.
 */
#include "platform/store/AppendOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace teavora::platform {
namespace {

constexpr int kOpenFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
constexpr mode_t kFileMode = 0644;
constexpr const char* kNotRegular = "is not a regular file; refusing to write to it";

std::string Why(const std::filesystem::path& path, std::string_view what) {
    return path.string() + ": " + std::string(what);
}

}  // namespace

AppendOnlyFile::AppendOnlyFile(std::filesystem::path path, std::size_t maxBytes,
                               std::size_t keptFiles)
    : path_(std::move(path)), maxBytes_(maxBytes), keptFiles_(keptFiles) {}

AppendOnlyFile::~AppendOnlyFile() {
    CloseFile();
}

std::filesystem::path AppendOnlyFile::RotatedName(const std::filesystem::path& path,
                                                  std::size_t index) {
    if (index == 0) return path;
    // One string, appended to piece by piece (GCC 12 warns falsely on a temporary's "." + index).
    std::string name = path.stem().string();
    // events.log with index 2 becomes events.2.log; a name without an extension just gains .2 at
    // its end.
    name += '.';
    name += std::to_string(index);
    name += path.extension().string();
    return path.parent_path() / name;
}

bool AppendOnlyFile::OpenFile(std::string& error) {
    // O_NONBLOCK keeps a planted FIFO from hanging the open; it is refused just below.
    int fd = ::open(path_.c_str(), kOpenFlags, kFileMode);
    if (fd < 0) {
        // ENXIO: a FIFO with no reader, or a device; ELOOP: the name is a link.
        error = errno == ELOOP   ? Why(path_, "is a symbolic link; refusing to follow it")
                : errno == ENXIO ? Why(path_, kNotRegular)
                                 : Why(path_, std::strerror(errno));
        return false;
    }
    struct stat info {};
    // The check is made on the open descriptor, not the name, so the file can't be swapped between
    // check and use. It also catches a FIFO that has a reader, which opens without an error.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = Why(path_, kNotRegular);
        return false;
    }
    // Back to blocking writes: a full disk must report, not half-write.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    size_ = static_cast<std::size_t>(info.st_size);
    return true;
}

void AppendOnlyFile::CloseFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool AppendOnlyFile::Rotate(std::string& error) {
    // keptFiles_ must be above 0 here, since index 0 names the live file and the remove below
    // would delete it.
    CloseFile();
    std::error_code ec;
    // rename(2) moves a link itself, never its target.
    std::filesystem::remove(RotatedName(path_, keptFiles_), ec);
    // Oldest first, so each target name is already free: with two kept files, .1 moves to .2 and
    // then the file itself to .1.
    for (std::size_t i = keptFiles_; i > 0; --i) {
        std::filesystem::path from = RotatedName(path_, i - 1);
        // exists follows links and misses one whose target is gone, so is_symlink is asked as
        // well.
        if (std::filesystem::is_symlink(from, ec) || std::filesystem::exists(from, ec)) {
            std::filesystem::rename(from, RotatedName(path_, i), ec);
            if (ec) {
                error = Why(from, "cannot be rotated: " + ec.message());
                return false;
            }
        }
    }
    return OpenFile(error);
}

bool AppendOnlyFile::Append(std::string_view text, std::string& error) {
    if (fd_ < 0 && !OpenFile(error)) return false;
    // With maxBytes_ at 100 and 90 bytes in the file, 10 more fit and 11 rotate. An empty file is
    // not rotated, since that would make no room for an oversized text.
    if (size_ > 0 && size_ + text.size() > maxBytes_ && keptFiles_ > 0 && !Rotate(error)) {
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, data, left);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure, or the loop could spin without progress.
        if (n <= 0) {
            error = Why(path_, n < 0 ? std::strerror(errno) : "nothing written");
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
        size_ += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace teavora::platform
