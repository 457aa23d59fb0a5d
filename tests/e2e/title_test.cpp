// The whole program on the headless back end: start-up, title screen and
// its fields, driven by the pictures it shows.
#include <gtest/gtest.h>

#include "game/game_fixture.h"

namespace zavik::testing {
namespace {

constexpr int quitX = 300, fieldY = 168;

TEST(StartUp, LogoTitleNameHighscoresThenQuitButton) {
    GameRig rig;
    HeadlessPlatform& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p, "hans meier");
    driver.on("ZAV0A.QPC", [&] { driver.click(quitX, fieldY); });
    driver.start();

    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(rig.console.str(), farewell());
    const std::vector<std::string> expected = {"QRT2.QPC", "ZAV94.QPC", "ZAV92A.QPC", "ZAV0A.QPC"};
    std::size_t next = 0;
    for (const auto& s : driver.seen())
        if (next < expected.size() && s == expected[next]) ++next;
    EXPECT_EQ(next, expected.size()) << ::testing::PrintToString(driver.seen());
    // The entry line takes capitals, an underscore for the space, 10 characters.
    EXPECT_STREQ(rig.g().state.playerName.data(), "HANS_MEIER");
    EXPECT_EQ(rig.g().highscores.name(9), "KRAVENTIX");
    EXPECT_EQ(rig.g().state.gameType, 1);
    EXPECT_EQ(rig.g().state.lastLevel, 100);
    // The quit field ends the program without waiting for the script to end.
    EXPECT_FALSE(driver.finished());
}

}  // namespace
}  // namespace zavik::testing
