// Runs started from the command line: at a chosen level of the set, or at
// once on a level given as a code, without the title screen's START.
#include <gtest/gtest.h>

#include "board/level_code.h"
#include "board/level_file.h"
#include "game/game_fixture.h"

namespace zavik::testing {
namespace {

constexpr int fieldY = 168, startX = 70, quitX = 300;
constexpr int endX = 219, endY = 170;  // game type 1 (the default)

TEST(StartChoice, ACodesLevelIsPlayedAtOnceThenTheTitleFollows) {
    GameRig rig;
    Board target;
    target.at(2, 3) = 2;
    target.at(3, 3) = 1;
    const DecodedLevel level = decodeLevelCode(levelCode(3, target));
    ASSERT_EQ(level.error, "");
    rig.g().data.provide(levelFileName(1), encodeLevel(3, 0, 2, level.target));
    rig.g().startAtOnce = true;
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p);
    std::vector<std::string> order;
    driver.onLive("ZAV2A.QPC", [&] {
        order.push_back("board");
        EXPECT_EQ(rig.g().board.targetPattern, target);
        EXPECT_EQ(rig.g().board.colourCount, 3);
        driver.click(endX, endY);
    });
    driver.on("ZAV0A.QPC", [&] {
        order.push_back("title");
        driver.click(quitX, fieldY);
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(order, (std::vector<std::string>{"board", "title"}));
}

TEST(StartChoice, AStartLevelIsWhereTheRunBegins) {
    GameRig rig;
    rig.g().firstLevel = 5;
    HeadlessHost& p = rig.platform();
    GameState& s = rig.g().state;
    ScreenDriver driver(p);
    reachTitle(driver, p);
    int titles = 0;
    std::vector<std::pair<int, int>> boards;  // level and start level
    driver.on("ZAV0A.QPC", [&] { driver.click(titles++ == 0 ? startX : quitX, fieldY); });
    driver.onLive("ZAV2A.QPC", [&] {
        boards.emplace_back(s.level, s.startLevel);
        driver.click(endX, endY);
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(boards, (std::vector<std::pair<int, int>>{{5, 5}}));
}

}  // namespace
}  // namespace zavik::testing
