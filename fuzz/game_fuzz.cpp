// The real game on the headless host with one of its data files (a picture,
// a scene, a level, the font or a highscore table) replaced by fuzzed bytes,
// played by a fuzzed input script. Every run must end: the script's end
// closes the window, and a game that would go on without ever asking for
// input is stopped after a number of frames or a stretch of game time.
//
// Input: kind, file choice, entry, file length (2 bytes, little-endian),
// the file, then the script text. Dump lines would write files wherever the
// script says: they are turned into unknown commands first.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/game_flow.h"
#include "machine/script_file.h"

using namespace zavik;

namespace {

// The files the game opens on the ways a short script can reach.
const std::vector<std::vector<std::string>> fileKinds = {
    {"QRT2.QPC", "ZAV0A.QPC", "ZAV2A.QPC", "ZAV95.QPC", "ZAV51.QPC", "ZAV0C.PIC"},
    {"ZAV1.ROM", "ZAV2.ROM", "ZAV3.ROM", "ZAV10.ROM", "ZAV20.ROM", "ZAV21.ROM"},
    {"ZAV1.LEV", "ZAV2.LEV", "ZAV3.LEV", "ZAV100.LEV"},
    {"C_Z66.FNT"},
    {"ZAVIKHI.DAT"},  // the player's table, or with an odd choice the factory table
};

constexpr std::uint64_t frameCap = 30'000;
constexpr std::uint64_t gameTimeCapMs = 2ull * 60 * 60 * 1000;

// Stops a game that shows frames or lets time pass without end; the game
// takes it as the window's close button.
class CappedHost : public HeadlessHost {
public:
    void show(const Frame& frame) override {
        HeadlessHost::show(frame);
        checkCaps();
    }
    void sleepMs(std::uint32_t ms) override {
        HeadlessHost::sleepMs(ms);
        checkCaps();
    }

private:
    void checkCaps() {
        if (framesPresented() > frameCap || ticksMs() > gameTimeCapMs) throw QuitRequested{};
    }
};

std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The generated file as it was, to put back after each run.
const std::vector<std::uint8_t>& original(const std::string& name) {
    static std::map<std::string, std::vector<std::uint8_t>> files;
    auto found = files.find(name);
    if (found == files.end()) found = files.emplace(name, readFile(fuzz::scratchDataDir() / name)).first;
    return found->second;
}

// Start-up without its logo and title pictures, then the title screen.
void runFromTheTitle(Game& g) {
    try {
        std::strcpy(g.state.playerName.data(), "FUZZ");
        loadFont(g.font, g.data, "C_Z66.FNT");
        setVideoMode(g.video);
        resetMouse(g.input);
        hideCursor(g.input);
        loadHighscores(g.highscores, g.scores, g.data, g.errorScreen());
        g.state.level = 1;
        g.state.startLevel = 1;
        g.state.lastLevel = 100;
        g.state.gameType = 1;
        runTitleScreen(g);
    } catch (const QuitRequested&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader in({data, size});
    const auto& kind = fileKinds[in.byte() % fileKinds.size()];
    const std::uint8_t choice = in.byte();
    const std::string name = kind[choice % kind.size()];
    const bool fromTheStart = (in.byte() & 1) == 0;
    std::size_t length = in.byte();
    length |= static_cast<std::size_t>(in.byte()) << 8;
    const fuzz::Bytes file = in.take(length);
    const fuzz::Bytes rest = in.rest();
    std::string script(reinterpret_cast<const char*>(rest.data()), rest.size());
    for (std::size_t at = script.find("dump"); at != std::string::npos; at = script.find("dump", at)) script[at] = 'D';

    CappedHost host;
    std::string error;
    if (!parseScript(host, script, fuzz::scratchDataDir(), error)) return 0;

    const std::filesystem::path playersTable = fuzz::scratchDataDir().parent_path() / "ZAVIKHI.DAT";
    std::filesystem::remove(playersTable);
    const bool playersFile = name == "ZAVIKHI.DAT" && choice % 2 == 0;
    if (playersFile) {
        std::ofstream(playersTable, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    } else {
        original(name);  // kept before it is overwritten
        fuzz::writeScratchFile(name, file);
    }

    {
        Machine machine(host);
        FileStorage scores(playersTable);
        Game game(machine, DataDir(fuzz::scratchDataDir()), scores);
        // What the game says on stderr about the files is expected here.
        std::ostringstream console;
        if (fromTheStart) {
            runZavik(game, console);
        } else {
            runFromTheTitle(game);
        }
    }

    if (!playersFile) fuzz::writeScratchFile(name, original(name));
    return 0;
}
