/*
 * Gives every fuzz harness one scratch directory per process, placed on /dev/shm when it exists
 * and otherwise in the temp directory, filled on first use with copies of the generated data set
 * and removed at program exit. scratchDataDir, writeScratchFile and Rig all reach it through
 * scratch(), so the first of them to run creates it. cachedPicture decodes from the generated set
 * instead, so fuzzed overwrites never reach it. markPages and PageGuard together catch drawing
 * that strays onto pages a step must leave alone.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "gfx/picture.h"

#ifndef ZAVIK_FUZZ_DATA_DIR
#define ZAVIK_FUZZ_DATA_DIR ""
#endif

namespace zavik::fuzz {

namespace {

// The generated data set: ZAVIK_FUZZ_DATA, or the build's data directory.
std::filesystem::path generatedDataDir() {
    const char* env = std::getenv("ZAVIK_FUZZ_DATA");
    // An unset or empty ZAVIK_FUZZ_DATA falls back to the build's directory; a directory without
    // C_Z66.FNT aborts instead of fuzzing against missing files.
    std::filesystem::path dir = env != nullptr && *env != '\0' ? env : ZAVIK_FUZZ_DATA_DIR;
    if (!std::filesystem::exists(dir / "C_Z66.FNT")) {
        std::fprintf(stderr, "fuzz: no generated data set in '%s' (build zavik_data or set ZAVIK_FUZZ_DATA)\n",
                     dir.c_str());
        std::abort();
    }
    return dir;
}

// In memory where there is a tmpfs: a file rewritten thousands of times a
// second on a disk file system waits for the disk on every close.
std::filesystem::path scratchBase() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

struct Scratch {
    std::filesystem::path dir;
    Scratch() {
        // The process id keeps parallel fuzz jobs from sharing, and overwriting, one directory.
        dir = scratchBase() / ("zavik-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "data");
        for (const auto& entry : std::filesystem::directory_iterator(generatedDataDir())) {
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), dir / "data" / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Scratch& scratch() {
    // Built on the first call; its destructor runs at program exit and ignores removal errors
    // through the error_code.
    static Scratch s;
    return s;
}

}  // namespace

const std::filesystem::path& scratchDataDir() {
    static const std::filesystem::path data = scratch().dir / "data";
    return data;
}

void writeScratchFile(const std::string& name, Bytes bytes) {
    // trunc lets a shorter input replace the whole old file instead of leaving its tail behind.
    std::ofstream out(scratchDataDir() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const Page& cachedPicture(const std::string& name) {
    // Never evicted: each name is decoded once per process and returned by reference from then on.
    static std::map<std::string, Page> pictures;
    auto found = pictures.find(name);
    if (found != pictures.end()) return found->second;
    HeadlessHost host;
    Machine machine(host);
    Video video(machine);
    loadPicture(video, DataDir(generatedDataDir()), workPage, backgroundPage, name, takePalette);
    // Page index 1 is copied out before the throwaway video is destroyed.
    return pictures.emplace(name, video.pages[1]).first->second;
}

Rig::Rig() : scores(scratch().dir / "ZAVIKHI.DAT") {
    platform.setQuitWhenScriptEnds(false);
    game = std::make_unique<Game>(machine, DataDir(scratchDataDir()), scores);
}

void markPages(Video& v) {
    for (int n = 1; n <= 5; ++n) v.pages[static_cast<std::size_t>(n - 1)].fill(static_cast<std::uint8_t>(n));
}

PageGuard::PageGuard(const Video& v) {
    for (int n = 0; n < 5; ++n) saved_[static_cast<std::size_t>(n)] = v.pages[static_cast<std::size_t>(n)];
    saved_[5] = v.screen;
}

void PageGuard::check(const Video& v, std::initializer_list<int> mayChange, const char* step) const {
    auto allowed = [&](int n) {
        for (int m : mayChange)
            if (m == n) return true;
        return false;
    };
    for (int n = 1; n <= 5; ++n) {
        // Page number n is pages[n-1]; the screen is checked under number 0 against snapshot slot
        // 5.
        if (!allowed(n) && v.pages[static_cast<std::size_t>(n - 1)] != saved_[static_cast<std::size_t>(n - 1)]) {
            std::fprintf(stderr, "fuzz: %s drew on page %d\n", step, n);
            std::abort();
        }
    }
    if (!allowed(0) && v.screen != saved_[5]) {
        std::fprintf(stderr, "fuzz: %s drew on the screen\n", step);
        std::abort();
    }
}

Bytes InputReader::take(std::size_t n) {
    // Clamps to what remains, so at_ never passes the end: with 10 bytes and at_ at 8, take(5)
    // returns 2.
    n = std::min(n, bytes_.size() - at_);
    const Bytes piece = bytes_.subspan(at_, n);
    at_ += n;
    return piece;
}

}  // namespace zavik::fuzz
