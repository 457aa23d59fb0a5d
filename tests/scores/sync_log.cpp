// Records the calls that make a file durable, for the tests of the highscore
// write: this program's own fsync and rename stand in front of the C
// library's, note what they are called on, and pass the call on.
#include "sync_log.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace zavik::testing {

std::vector<std::string>& syncLog() {
    static std::vector<std::string> log;
    return log;
}

}  // namespace zavik::testing

namespace {

std::string nameOfDescriptor(int fd) {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    return ec ? "?" : target.filename().string();
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    zavik::testing::syncLog().push_back("fsync " + nameOfDescriptor(fd));
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    zavik::testing::syncLog().push_back("rename " + std::filesystem::path(from).filename().string() + " " +
                                        std::filesystem::path(to).filename().string());
    return real(from, to);
}
