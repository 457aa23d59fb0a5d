#pragma once
// What every fuzz harness shares: the generated data set, a scratch data
// directory the harness writes its input into, a fresh game per input, and
// the page guard.
//
// Each harness defines LLVMFuzzerTestOneInput. Built with clang and
// -fsanitize=fuzzer it is a libFuzzer program (scripts/fuzz.sh); built
// with replay_main.cpp it runs the stored corpus once (the CI tests).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "game/game.h"
#include "host/file_storage.h"
#include "host/headless/headless_host.h"
#include "machine/machine.h"

namespace zavik::fuzz {

using Bytes = std::span<const std::uint8_t>;

// A scratch data directory: every file of the generated data set, and the
// harness's own input written over one of them before each run.
const std::filesystem::path& scratchDataDir();
void writeScratchFile(const std::string& name, Bytes bytes);

// A picture of the generated data set as the game decodes it, loaded once.
const Page& cachedPicture(const std::string& name);

// A game on the headless back end over the scratch directory, its highscore
// file in the scratch directory too. The script does not quit at its end.
struct Rig {
    Rig();
    HeadlessHost platform;
    Machine machine{platform};
    FileStorage scores;
    std::unique_ptr<Game> game;
    Game& g() { return *game; }
};

// Fills page n with colour n, so that a copy from the wrong page or an
// overrun into a neighbour shows up as a changed byte.
void markPages(Video& v);

// The five pages and the screen as they are now. check() stops the program
// (so the fuzzer keeps the input) when a buffer that the step under test
// must not draw on has changed: pages lie next to each other in memory, so
// an overrun from one page into the next escapes AddressSanitizer.
class PageGuard {
public:
    explicit PageGuard(const Video& v);
    // `mayChange` lists page numbers 1..5, and 0 for the screen.
    void check(const Video& v, std::initializer_list<int> mayChange, const char* step) const;

private:
    std::array<Page, 6> saved_;
};

// Reads little pieces off the front of the input.
class InputReader {
public:
    explicit InputReader(Bytes bytes) : bytes_(bytes) {}
    std::uint8_t byte() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    Bytes take(std::size_t n);
    Bytes rest() { return take(bytes_.size() - at_); }
    bool empty() const { return at_ >= bytes_.size(); }

private:
    Bytes bytes_;
    std::size_t at_ = 0;
};

}  // namespace zavik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
