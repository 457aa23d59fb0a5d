#include "host/file_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>

namespace zavik {

StoredFile FileStorage::load(std::size_t maxBytes) {
    StoredFile file;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) {
        file.state = StoredFile::State::missing;
        return file;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        file.state = StoredFile::State::failed;
        return file;
    }
    file.bytes.resize(maxBytes);
    in.read(reinterpret_cast<char*>(file.bytes.data()), static_cast<std::streamsize>(maxBytes));
    file.bytes.resize(static_cast<std::size_t>(in.gcount()));
    file.state = StoredFile::State::read;
    return file;
}

namespace {

// Writes all of `bytes` to `fd`; false with errno set on failure.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes a directory's entries, so a rename in it survives a power cut.
int syncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a directory; the file is written all the same.
    if (error == EINVAL || error == ENOTSUP) error = 0;
    return error;
}

// Writes the bytes next to the old file, flushes them to the disk and
// renames the new file over the old one, then flushes the directory: a crash
// or a power cut at any point leaves either the old file or the new one,
// never a torn or empty file. A temporary file left by a killed write is
// replaced. Returns 0 or the system's error number.
int replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // Unlinked first, so a leftover that we may no longer write to is no obstacle.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = 0;
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    return syncDirectory(path.parent_path());
}

}  // namespace

bool FileStorage::save(std::span<const std::uint8_t> bytes) {
    const int error = replaceFile(path_, bytes);
    if (error == 0) return true;
    // The screen's message says only that something failed; the player can
    // find out here which file and why.
    std::cerr << "zavik: cannot write the highscore file " << path_.string() << ": " << std::strerror(error)
              << "\n";
    return false;
}

}  // namespace zavik
