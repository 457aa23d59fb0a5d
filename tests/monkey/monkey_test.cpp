// The monkey: the whole game on the generated data, played by a seeded
// random stream of clicks, holds, moves and keys anywhere on the screen.
// Nothing may crash or trip the sanitizers, and every run must end by itself
// when the stream runs out. When the monkey hits the quit field, a new
// program run takes the rest of the stream.
//
// It must also get somewhere: every seed reaches a board and solves a level.
// To make that likely the odd levels are one-colour boards to be filled
// completely (every click on an empty cell helps), and now and then the
// monkey sweeps over every cell of a board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include "game/game.h"
#include "board/board_layout.h"
#include "board/level_file.h"
#include "game/game_flow.h"
#include "host/file_storage.h"
#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "support/test_support.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

constexpr int eventsPerSeed = 25'000;

// Queues `count` random events. Returns how many were queued.
int queueMonkeyEvents(HeadlessHost& p, std::mt19937& random, int count) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int i = 0; i < count; ++i) {
        const int kind = pick(0, 99);
        const int x = pick(0, screenWidth - 1), y = pick(0, screenHeight - 1);
        // Mostly the left button; the right one alone is a gesture of its own.
        const int buttons = pick(0, 9) < 7 ? 1 : pick(0, 1) ? 2 : pick(3, 7);
        if (kind < 40) {
            p.click(x, y, buttons);
        } else if (kind < 50) {
            p.moveTo(x, y);
            p.press(buttons);
            p.waitMs(static_cast<std::uint32_t>(pick(20, 1500)));  // held over frames
            p.release();
        } else if (kind < 62) {
            p.moveTo(x, y);
        } else if (kind < 72) {
            // Keys for the name entry and for error messages.
            const char* useful = "ABCXYZ019_` \r\r\x08\x1b";
            p.key(static_cast<unsigned char>(useful[pick(0, 16)]));
        } else if (kind < 77) {
            p.key(pick(0, 255));
        } else if (kind < 80) {
            p.extendedKey(pick(0, 1) ? pick(71, 83) : pick(0, 255));
        } else if (kind < 81 && pick(0, 3) == 0) {
            // A sweep over the cells of one game type's board, mostly the
            // type a new game starts with.
            const BoardLayout& l = content::gameTypes[pick(0, 2) ? 1 : pick(0, gameTypeCount - 1)].layout;
            for (int c = 0; c < 7; ++c)
                for (int r = 0; r < 7; ++r)
                    p.click(l.boardLeft + 1 + c * l.cellWidth + l.tileWidth / 2,
                            l.boardTop + 1 + r * l.cellHeight + l.tileHeight / 2);
        } else if (kind < 97) {
            p.waitMs(static_cast<std::uint32_t>(pick(1, 300)));
        } else {
            // Few of these: on a still screen each says so on stderr.
            p.waitFrames(pick(1, 30));
        }
    }
    return count;
}

// The build's data set with every odd level a board of one colour to be
// filled: a click on an empty cell colours it and leaves its neighbours at
// that colour, so any click on the board brings it closer.
void writeMonkeyDataSet(const std::filesystem::path& built, const std::filesystem::path& dir) {
    std::filesystem::copy(built, dir, std::filesystem::copy_options::recursive);
    Board full;
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 7; ++r) full.at(c, r) = 1;
    const auto bytes = encodeLevel(1, 0, 49, full);
    for (int level = 1; level <= 100; level += 2) {
        std::FILE* f = std::fopen((dir / levelFileName(level)).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

TEST(Monkey, RandomClicksHoldsAndKeysEndEveryRunWithoutAFaultAndSolveALevel) {
    const std::filesystem::path built = std::filesystem::path(ZAVIK_BINARY_DIR) / "data";
    if (!std::filesystem::exists(built / content::font)) GTEST_SKIP() << "no generated data set in " << built;
    TempDir dataHome;
    const std::filesystem::path data = dataHome / "data";
    writeMonkeyDataSet(built, data);
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        TempDir home;
        HeadlessHost platform;
        Machine machine(platform);
        FileStorage scores(home / content::highscoreFile);
        std::mt19937 random(seed);
        platform.setWallClock(1'700'000'000 + seed);
        queueMonkeyEvents(platform, random, eventsPerSeed);
        int programRuns = 0, bonusRounds = 0, secrets = 0, boardsReached = 0, levelsSolved = 0;
        std::array<bool, 5> typesChosen{};
        // Each program run ends by the quit field or when the stream runs out;
        // each leaves at least one event behind or ends the stream.
        while (!platform.scriptDone() && programRuns < eventsPerSeed) {
            Game game(machine, DataDir(data), scores);
            std::ostringstream console;
            EXPECT_EQ(runZavik(game, console), 0);
            EXPECT_NE(console.str().find(farewellLine), std::string::npos);
            ++programRuns;
            bonusRounds += game.state.bonusRoundSeen;
            for (bool found : game.state.secretFound) secrets += found;
            if (game.state.gameType < typesChosen.size()) typesChosen[game.state.gameType] = true;
            // A move counted on a board (the bonus round from the title
            // screen sets up a board too, but makes no moves on it), and the
            // story moves on once per solved level.
            boardsReached += game.board.moveCount > 0 || game.state.storyStage > 0;
            levelsSolved += game.state.storyStage;
        }
        EXPECT_TRUE(platform.scriptDone());
        EXPECT_GT(boardsReached, 0) << "no program run made a move on a board";
        EXPECT_GT(levelsSolved, 0) << "no level was solved";
        // How far the monkey got, to see that it plays more than the title.
        std::printf(
            "seed %u: %d events, %d program runs, %llu ms of game time, %llu frames, bonus rounds seen in %d runs, "
            "%d secrets, %d game types last chosen, moves on a board in %d runs, %d levels solved\n",
            seed, eventsPerSeed, programRuns, static_cast<unsigned long long>(platform.ticksMs()),
            static_cast<unsigned long long>(platform.framesPresented()), bonusRounds, secrets,
            static_cast<int>(std::count(typesChosen.begin(), typesChosen.end(), true)), boardsReached, levelsSolved);
    }
}

}  // namespace
}  // namespace zavik::testing
