#include "machine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

namespace zavik {

namespace {

// The file a path names once its symbolic links are followed, so that a save
// replaces the link's target and the link stays. A link to nowhere names the
// file to create. False with errno set on a loop or an unreadable link.
bool followLinks(const std::filesystem::path& path, std::filesystem::path& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) {
            errno = ec.value();
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    errno = ELOOP;
    return false;
}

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

// A new file of this save's own next to `path`: two games saving at once
// never write into or rename each other's copy. Created as the table itself
// would be (0644 less the umask). Returns the descriptor, or -1 with errno.
int createTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path;
        temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1'000'000'000);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Copies left by saves that were killed before their rename: those of
// processes that have ended, and the one name an earlier version used.
// Another running game's copy stays.
void removeLeftovers(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".tmp";
    std::error_code ec;
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string rest = name.substr(prefix.size());
        if (!rest.empty()) {
            // "-PID-NUMBER"
            if (rest[0] != '-') continue;
            const pid_t owner = static_cast<pid_t>(std::atol(rest.c_str() + 1));
            if (owner <= 0 || !(::kill(owner, 0) != 0 && errno == ESRCH)) continue;
        }
        ::unlink(entry.path().c_str());
    }
}

}  // namespace

std::string replaceFile(const std::filesystem::path& link, std::span<const std::uint8_t> bytes) {
    std::filesystem::path path;
    if (!followLinks(link, path)) return std::strerror(errno);
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        // The reason the directory could not be made, not the open's later ENOENT.
        if (ec) return ec.message();
    }
    // Only a regular file is replaced: a rename over a device or a FIFO would
    // remove it.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return "not a regular file";
    std::filesystem::path temporary;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) return std::strerror(errno);
    int error = 0;
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return std::strerror(error);
    }
    removeLeftovers(path);
    error = syncDirectory(path.parent_path());
    return error == 0 ? std::string() : std::strerror(error);
}

}  // namespace zavik
