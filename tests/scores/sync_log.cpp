// Records the calls that make a file durable, for the tests of the highscore
// write: this program's own write, fsync and rename stand in front of the C
// library's, note what they are called on, let the hook hold or fail them,
// and pass the call on.
#include "sync_log.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace zavik::testing {

std::vector<std::string>& syncLog() {
    static std::vector<std::string> log;
    return log;
}

SyncHook& syncHook() {
    static SyncHook hook;
    return hook;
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

// The hook's own writes (to a pipe, say) pass straight through.
bool inHook = false;

int askHook(const char* call, const std::string& name) {
    auto& hook = zavik::testing::syncHook();
    if (!hook || inHook) return 0;
    inHook = true;
    const int error = hook(call, name);
    inHook = false;
    return error;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (zavik::testing::syncHook() && !inHook) {
        if (const int error = askHook("write", nameOfDescriptor(fd))) {
            errno = error;
            return -1;
        }
    }
    return real(fd, bytes, count);
}

extern "C" int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    const std::string name = nameOfDescriptor(fd);
    zavik::testing::syncLog().push_back("fsync " + name);
    if (const int error = askHook("fsync", name)) {
        errno = error;
        return -1;
    }
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    const std::string names =
        std::filesystem::path(from).filename().string() + " " + std::filesystem::path(to).filename().string();
    zavik::testing::syncLog().push_back("rename " + names);
    if (const int error = askHook("rename", names)) {
        errno = error;
        return -1;
    }
    return real(from, to);
}
