#pragma once
// Shared helpers for the tests: a fresh game on the headless back end with a
// temporary data directory.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "host/file_storage.h"
#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "content/content.h"

namespace zavik::testing {

// A temporary directory removed when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
    std::filesystem::path path_;
};

// A headless host with its machine, a data directory, the player's
// highscore file and a Game on top of them.
struct Rig {
    Rig();
    TempDir dir;
    HeadlessHost platform;
    Machine machine{platform};
    FileStorage scores{dir.path() / content::highscoreFile};
    std::unique_ptr<Game> game;
    Game& g() { return *game; }
};

// A font in which every glyph is a full 5 x 8 block (easy to see in tests).
std::vector<std::uint8_t> blockFont();

}  // namespace zavik::testing
