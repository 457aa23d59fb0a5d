// The bonus round as the player meets it from the title screen: scoring,
// reloading, the hit banner and the exit corner, frame by frame.
#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

constexpr int fieldY = 168, quitX = 300;
constexpr int bannerProbeX = 120, bannerProbeY = 20;  // inside the banner at (85, 5), 86 x 26

struct Frame {
    bool banner;
    int crosshair;  // colour at the crosshair's top-left corner
    std::int32_t score;
};

// Records the frames of the bonus loop (those showing the variant's
// background) and lets `input` add input at loop frame n (1 = the first).
struct LoopRecorder {
    HeadlessHost& p;
    int background;
    std::function<void(int)> input;
    std::vector<Frame> frames;
    bool loopSeen = false;

    bool operator()(const GameState& s) {
        // The result screen closes in from the border: the edge goes first.
        const bool inLoop = pixelAt(p, 0, 100) == background && pixelAt(p, 300, 100) == background;
        if (!inLoop) return !loopSeen;  // before the loop: wait; after it: stop
        loopSeen = true;
        frames.push_back({pixelAt(p, bannerProbeX, bannerProbeY) == bannerColour, pixelAt(p, aimX - 6, aimY - 6),
                          s.score});
        input(static_cast<int>(frames.size()));
        return true;
    }
};

TEST(BonusRound, FirstFrameHitScoresThenBannerWhileReloadingThenResultWithHitPoints) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    GameState& s = rig.g().state;
    ScreenDriver driver(p);
    reachTitle(driver, p);
    LoopRecorder recorder{p, pictureColour(content::bonusVariants[1].background), [](int) {}, {}, false};
    std::vector<std::int32_t> resultScores;
    int titles = 0;
    driver.on(content::title.picture, [&] {
        if (titles++ == 0) {
            driver.click(awayX, awayY, 2);
        } else {
            driver.click(quitX, fieldY);
        }
    });
    driver.on(content::bonusScreens.opening, [&] { driver.click(awayX, awayY); });
    driver.on(content::bonusScreens.instructions, [&] {
        // Dismiss the instructions with the button held on the target: the
        // loop's first frame sees a fresh press and fires.
        p.waitMs(30);
        p.moveTo(aimX, aimY);
        p.press(1);
        driver.suspend();
        everyFrame(p, [&] {
            if (recorder(s)) return true;
            p.release();
            driver.resume();
            return false;
        });
    });
    driver.on(content::bonusScreens.result, [&] {
        resultScores.push_back(s.score);
        driver.click(awayX, awayY);
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());

    const auto& f = recorder.frames;
    ASSERT_EQ(f.size(), 1500u);  // the button stays down: no more shots, the round runs out
    EXPECT_EQ(f[0].score, 0);
    EXPECT_EQ(f[1].score, 1499);
    EXPECT_EQ(f.back().score, 1499);
    // Frame 1 fires; the banner shows from the next frame until the frame in
    // which the crosshair is ready again, inclusive.
    EXPECT_FALSE(f[0].banner);
    EXPECT_EQ(f[0].crosshair, readyCrosshairColour);
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(f[static_cast<std::size_t>(i)].banner);
        EXPECT_EQ(f[static_cast<std::size_t>(i)].crosshair, reloadingCrosshairColour);
    }
    EXPECT_TRUE(f[21].banner);
    EXPECT_EQ(f[21].crosshair, readyCrosshairColour);
    EXPECT_FALSE(f[22].banner);
    EXPECT_EQ(resultScores, std::vector<std::int32_t>{1499 + 525});
    EXPECT_EQ(s.bestScore, 1499 + 525);
    // The game's pictures, scene and layout are back: the title screen's
    // start works as before (covered elsewhere); here the layout.
    EXPECT_EQ(rig.g().boardScreen.layout.boardLeft, content::gameTypes[1].layout.boardLeft);
}

TEST(BonusRound, PressWhileReloadingIsForgottenAndTheCornerEndsTheRound) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    GameState& s = rig.g().state;
    ScreenDriver driver(p);
    reachTitle(driver, p);
    // The second round of the run has no instructions picture.
    s.bonusRoundSeen = true;
    LoopRecorder recorder{p, pictureColour(content::bonusVariants[1].background),
                          [&p](int frame) {
                              switch (frame) {
                                  case 5: p.release(); break;
                                  case 10: p.press(1); break;  // reloading: no shot, not remembered
                                  case 30: p.release(); break;
                                  case 45: p.press(1); break;  // a second hit
                                  case 50: p.release(); break;
                                  case 53: p.moveTo(10, 190); break;
                                  case 55: p.press(1); break;  // reloading again: the corner still ends it
                                  case 60: p.release(); break;
                                  default: break;
                              }
                          },
                          {},
                          false};
    driver.on(content::title.picture, [&] { driver.click(awayX, awayY, 2); });  // the run ends on the result screen
    driver.on(content::bonusScreens.opening, [&] {
        p.waitMs(30);
        p.moveTo(aimX, aimY);
        p.press(1);
        driver.suspend();
        everyFrame(p, [&] {
            if (recorder(s)) return true;
            driver.resume();
            return false;
        });
    });
    std::int32_t resultScore = -1;
    driver.on(content::bonusScreens.result, [&] {
        resultScore = s.score;
        driver.finish();
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());

    const auto& f = recorder.frames;
    EXPECT_EQ(f.size(), 55u);  // ended in the frame of the corner press
    std::vector<std::pair<int, std::int32_t>> gains;
    for (std::size_t i = 1; i < f.size(); ++i)
        if (f[i].score != f[i - 1].score) gains.emplace_back(static_cast<int>(i), f[i].score - f[i - 1].score);
    // Hits in loop frames 1 and 45 score the frames left at that point.
    const std::vector<std::pair<int, std::int32_t>> expected = {{1, 1499}, {45, 1500 - 45}};
    EXPECT_EQ(gains, expected);
    EXPECT_EQ(resultScore, 1499 + 1455 + 2 * 525);
    EXPECT_EQ(driver.timesSeen(content::bonusScreens.instructions), 0);
}

}  // namespace
}  // namespace zavik::testing
