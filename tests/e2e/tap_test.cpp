// A touch screen or a pen sends the move and the press in the same instant.
// The press must act where it happened: on a board cell, in the bonus round
// and on a title field, as a mouse click does.
#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

constexpr int fieldY = 168, startX = 70, quitX = 300;
constexpr int cellX = 10, cellY = 10;  // cell (0, 0) of game type 1: solves every level

TEST(Tap, OnABoardCellPlaysThatCell) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    Game& g = rig.g();
    ScreenDriver driver(p);
    reachTitle(driver, p);
    bool levelEnd = false;
    int frames = 0;
    driver.on(content::title.picture, [&] { driver.click(startX, fieldY); });
    driver.onLive(content::gameTypes[1].background, [&] {
        driver.off(content::gameTypes[1].background);
        driver.suspend();
        p.moveTo(150, 100);  // the pointer rests away from the cell
        everyFrame(p, [&] {
            if (++frames == 5) p.tap(cellX, cellY);  // arrives while the game shows a frame
            if (frames < 40 && g.board.moveCount == 0) return true;
            driver.resume();
            return false;
        });
    });
    driver.onLive(content::levelEnd.withBonus, [&] {
        levelEnd = true;
        p.quit();
        driver.finish();
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_EQ(g.board.moveCount, 1);
    EXPECT_EQ(g.board.board.at(0, 0), 1);
    EXPECT_TRUE(levelEnd);
}

TEST(Tap, InTheBonusRoundShootsWhereItHappenedAndTheCornerEndsIt) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    GameState& s = rig.g().state;
    ScreenDriver driver(p);
    reachTitle(driver, p);
    int titles = 0;
    std::int32_t scoreAfterShot = -1;
    int loopFrames = 0;
    driver.on(content::title.picture, [&] {
        if (titles++ == 0) {
            driver.click(awayX, awayY, 2);  // the right button: bonus round 1
        } else {
            driver.click(quitX, fieldY);
        }
    });
    driver.on(content::bonusScreens.opening, [&] { driver.click(awayX, awayY); });
    driver.on(content::bonusScreens.instructions, [&] {
        driver.click(awayX, awayY);
        driver.suspend();
        const int background = pictureColour(content::bonusVariants[1].background);
        everyFrame(p, [&, background] {
            if (pixelAt(p, 0, 100) != background) return loopFrames == 0;  // not yet in the loop
            ++loopFrames;
            if (loopFrames == 3) p.tap(aimX, aimY);  // the pointer is still at the corner of the click
            if (loopFrames == 40) {
                scoreAfterShot = s.score;
                p.tap(10, 190);  // the exit corner
            }
            if (loopFrames < 200) return true;
            driver.resume();
            return false;
        });
    });
    driver.on(content::bonusScreens.result, [&] {
        driver.resume();
        driver.click(awayX, awayY);
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_GT(scoreAfterShot, 0) << "the shot missed the target";
    EXPECT_LT(loopFrames, 200) << "the tap on the corner did not end the round";
}

TEST(Tap, OnATitleFieldChoosesThatField) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p);
    bool boardSeen = false;
    int titles = 0;
    driver.on(content::title.picture, [&] {
        if (titles++ > 0) {
            driver.click(quitX, fieldY);
            return;
        }
        p.moveTo(awayX, awayY);
        p.waitMs(30);
        p.tap(startX, fieldY);
    });
    driver.onLive(content::gameTypes[1].background, [&] {
        boardSeen = true;
        p.quit();
        driver.finish();
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_TRUE(boardSeen);
}

}  // namespace
}  // namespace zavik::testing
