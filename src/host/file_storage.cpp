#include "host/file_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "machine/atomic_file.h"

namespace zavik {

namespace {

void reportReadFailure(const std::filesystem::path& path, const std::string& reason) {
    std::cerr << "zavik: cannot read the highscore file " << path.string() << ": " << reason << "\n";
}

}  // namespace

StoredFile FileStorage::load(std::size_t maxBytes) {
    StoredFile file;
    // A look before the open: a directory, a FIFO or a device is never opened,
    // so nothing at the path can make the game wait for good.
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        const int error = errno;
        // No file yet (the first start) is no news.
        if (error == ENOENT || error == ENOTDIR) return file;
        file.state = StoredFile::State::failed;
        reportReadFailure(path_, std::strerror(error));
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.state = StoredFile::State::failed;
        reportReadFailure(path_, "not a regular file");
        return file;
    }
    // O_NONBLOCK in case the file was swapped for a FIFO since the look.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string reason = fd < 0 ? std::strerror(errno) : "not a regular file";
        if (fd >= 0) ::close(fd);
        file.state = StoredFile::State::failed;
        reportReadFailure(path_, reason);
        return file;
    }
    file.bytes.resize(maxBytes);
    std::size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd, file.bytes.data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            file.state = StoredFile::State::failed;
            file.bytes.clear();
            reportReadFailure(path_, std::strerror(error));
            return file;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    file.bytes.resize(got);
    file.state = StoredFile::State::read;
    // A short table is still read (what it holds fills the start); the player
    // can find out here why the rest looks as it does.
    if (got < maxBytes)
        std::cerr << "zavik: the highscore file " << path_.string() << " is short: " << got << " of " << maxBytes
                  << " bytes\n";
    return file;
}

bool FileStorage::save(std::span<const std::uint8_t> bytes) {
    const std::string error = replaceFile(path_, bytes);
    if (error.empty()) return true;
    // The screen's message says only that something failed; the player can
    // find out here which file and why.
    std::cerr << "zavik: cannot write the highscore file " << path_.string() << ": " << error << "\n";
    return false;
}

}  // namespace zavik
