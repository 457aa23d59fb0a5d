// A player who closes the program in the middle of a game keeps the result:
// it enters the table as the end button would have put it.
#include <gtest/gtest.h>

#include <fstream>

#include "board/level_file.h"
#include "game/game_fixture.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

constexpr int fieldY = 168, startX = 70;
constexpr int cellX = 10, cellY = 10;  // cell (0, 0) of game type 1

HighscoreTable readTable(const std::filesystem::path& file) {
    HighscoreTable t;
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(t.bytes.data()), static_cast<std::streamsize>(t.bytes.size()));
    EXPECT_EQ(in.gcount(), static_cast<std::streamsize>(highscoreFileBytes));
    return t;
}

TEST(LeavingTheProgram, DuringAGameEntersTheResultOnceAndOutsideAGameNothing) {
    GameRig rig(false);  // an empty table of the player's: every result enters it
    HeadlessHost& p = rig.platform();
    Game& g = rig.g();
    ScreenDriver driver(p);
    reachTitle(driver, p, "hans", " ");  // one more key for the missing table's message
    std::vector<bool> stored;             // what each call of the leave function answered
    driver.on(content::title.picture, [&] {
        stored.push_back(enterResultOnLeaving(g));  // on the title: no game, nothing happens
        driver.click(startX, fieldY);
    });
    driver.onLive(content::gameTypes[1].background, [&] {
        if (g.state.level == 1) {
            driver.click(cellX, cellY);
            return;
        }
        // Level 2 on the board: the player closes the program.
        stored.push_back(enterResultOnLeaving(g));
        stored.push_back(enterResultOnLeaving(g));  // a second close handler call adds nothing
        p.quit();
        driver.finish();
    });
    for (const char* picture : {content::levelEnd.withBonus, content::storySteps[0].pictures[2], content::storySteps[0].pictures[4]})  // level end, first story pictures
        driver.on(picture, [&driver] { driver.click(awayX, awayY); });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut()) << ::testing::PrintToString(driver.seen());
    EXPECT_EQ(stored, (std::vector<bool>{false, true, false}));
    const HighscoreTable t = readTable(rig.scoresFile());
    const std::int32_t bonus = levelBonusFor(1, 1, 1) - 25;
    EXPECT_EQ(t.name(9), "HANS");
    EXPECT_EQ(t.score(9), bonus);
    EXPECT_EQ(t.level(9), 2);
    for (int slot = 0; slot < 9; ++slot) EXPECT_EQ(t.score(slot), 0);
    EXPECT_EQ(g.state.bestScore, bonus);
    EXPECT_FALSE(g.gameRunning);
}

}  // namespace
}  // namespace zavik::testing
