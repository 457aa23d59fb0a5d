// The whole program on the headless back end: start-up, title screen and
// its fields, driven by the pictures it shows.
#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

// Title field positions: the quit field sits at x 300 on the field row at y 168. The tests in the
// later namespace block reuse both constants, because the unnamed namespace reopened in the same
// file is the same one.
constexpr int quitX = 300, fieldY = 168;

// Types the name "hans meier" at the name entry, then quits from the first title build. The run
// must end with status 0 and the farewell on the console.
TEST(StartUp, LogoTitleNameHighscoresThenQuitButton) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p, "hans meier");
    driver.on(content::title.picture, [&] { driver.click(quitX, fieldY); });
    driver.start();

    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(rig.console.str(), farewell());
    // These pictures must appear in this order, but other pictures may come between them. The loop
    // below is the same subsequence check as seenInOrder, which is only declared further down.
    const std::vector<std::string> expected = {content::logo.second, content::titleSequence.opening, content::titleSequence.second, content::title.picture};
    std::size_t next = 0;
    for (const auto& s : driver.seen())
        if (next < expected.size() && s == expected[next]) ++next;
    EXPECT_EQ(next, expected.size()) << ::testing::PrintToString(driver.seen());
    // The entry line takes capitals, an underscore for the space, 10 characters.
    EXPECT_STREQ(rig.g().state.playerName.data(), "HANS_MEIER");
    // Slot 9 of the table read at start-up already holds this name, so the scores file of the rig
    // was read before the title.
    EXPECT_EQ(rig.g().highscores.name(9), "KRAVENTIX");
    EXPECT_EQ(rig.g().state.gameType, 1);
    // The last level is 100 at start, which is the same ceiling the level picker stops at in
    // LevelPickerLimitsCancelAndAccept.
    EXPECT_EQ(rig.g().state.lastLevel, 100);
    // The quit field ends the program without waiting for the script to end.
    EXPECT_FALSE(driver.finished());
}

}  // namespace
}  // namespace zavik::testing

namespace zavik::testing {
namespace {

// x positions on the field row at y 168: the level picker, START and the highscore list.
constexpr int pickerX = 20, startX = 70, highscoresX = 150;

// Greedy subsequence match. Each entry of `expected` needs its own later occurrence in `seen`, so
// four copies of a picture need four separate shows. An empty `expected` is always matched.
bool seenInOrder(const std::vector<std::string>& seen, const std::vector<std::string>& expected) {
    std::size_t next = 0;
    for (const auto& s : seen)
        if (next < expected.size() && s == expected[next]) ++next;
    return next == expected.size();
}

// A click on the game type field moves the mark from type 1 to type 3. The title picture is seen
// once and titleVisits stays 1, so the mark is redrawn in place and the screen is not built anew.
TEST(TitleScreen, GameTypeFieldRedrawsTheMarkWithoutANewBuild) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p);
    const int title = pictureColour(content::title.picture);
    bool markMoved = false;
    driver.on(content::title.picture, [&] {
        // The mark of game type 1 stands at x 32, that of type 3 at x 64.
        EXPECT_EQ(pixelAt(p, 34, 140), 255);
        EXPECT_EQ(pixelAt(p, 66, 140), title);
        driver.click(65, 125);
        // Polls each frame until the mark's pixel reads 255, then runs the checks once. Checking
        // right after the click could still see the old screen.
        driver.once([&] { return pixelAt(p, 66, 140) == 255; },
                    [&] {
                        markMoved = true;
                        EXPECT_EQ(pixelAt(p, 34, 140), title);
                        EXPECT_EQ(rig.g().state.gameType, 3);
                        driver.click(quitX, fieldY);
                    });
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_TRUE(markMoved);
    EXPECT_EQ(rig.g().state.titleVisits, 1);
    EXPECT_EQ(driver.timesSeen(content::title.picture), 1);
    EXPECT_EQ(rig.console.str(), farewell());
}

// Trace: builds 1 to 4 open the highscore list, giving 4 shows. Build 5 waits while the extras
// play by themselves. The two builds after that open the list twice more, giving 6 shows in all,
// and the third of them quits. titleVisits must still read 5 at the end.
TEST(TitleScreen, ExtraPicturesAtTheFifthBuildOnce) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p);
    GameState& s = rig.g().state;
    int visitsAfterExtras = 0;
    driver.on(content::title.picture, [&] {
        if (s.titleVisits < 5) {
            driver.click(highscoresX, fieldY);
        } else if (!s.titleExtrasShown) {
            // The fifth build: the extra pictures follow by themselves.
        } else if (visitsAfterExtras++ < 2) {
            driver.click(highscoresX, fieldY);
        } else {
            driver.click(quitX, fieldY);
        }
    });
    // Each of these pictures waits for a click and then returns to the title.
    for (const char* picture : {content::highscoreScreen, content::title.extras, content::title.extrasParts})
        driver.on(picture, [&] { driver.click(awayX, awayY); });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(driver.timesSeen(content::title.extras), 1);
    EXPECT_EQ(driver.timesSeen(content::title.extrasParts), 1);
    EXPECT_EQ(driver.timesSeen(content::highscoreScreen), 6);
    EXPECT_TRUE(seenInOrder(driver.seen(), {content::highscoreScreen, content::highscoreScreen, content::highscoreScreen, content::highscoreScreen, content::title.extras,
                                            content::title.extrasParts, content::title.picture, content::highscoreScreen, content::highscoreScreen}))
        << ::testing::PrintToString(driver.seen());
    EXPECT_EQ(s.titleVisits, 5);
}

TEST(TitleScreen, EachSecretHotspotOnce) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p);
    int visit = 0;
    // Each click is followed by 300 ms, so that a shown secret picture can take the next handler
    // before the next point is clicked.
    auto clicks = [&](std::initializer_list<std::pair<int, int>> points) {
        for (auto [x, y] : points) {
            driver.click(x, y);
            p.waitMs(300);
        }
    };
    driver.on(content::title.picture, [&] {
        switch (visit++) {
            case 0: clicks({{168, 28}}); break;
            case 1: clicks({{168, 28}, {110, 60}}); break;             // secret 1 again: nothing
            case 2: clicks({{168, 28}, {110, 60}, {260, 50}}); break;  // 1 and 2 again: nothing
            // Visit 3 clicks secret 3 and secret 1 again, which must both do nothing, and then
            // quits. That makes the expected visit count 4.
            default: clicks({{260, 50}, {168, 28}, {quitX, fieldY}}); break;
        }
    });
    for (const char* picture : {content::secretPictures[0], content::secretPictures[1], content::secretPictures[2]})
        driver.on(picture, [&] { driver.click(awayX, awayY); });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_EQ(visit, 4);
    EXPECT_TRUE(seenInOrder(driver.seen(), {content::secretPictures[0], content::secretPictures[1], content::secretPictures[2]}));
    for (const char* picture : {content::secretPictures[0], content::secretPictures[1], content::secretPictures[2]}) EXPECT_EQ(driver.timesSeen(picture), 1);
    // One award per secret, each counted only the first time it is found. Repeated clicks add
    // nothing to the score.
    EXPECT_EQ(rig.g().state.score, 5000 + 5000 + 1);
}

// The right button alone on secret 1 starts bonus round 1 instead of the secret. Both buttons
// together act as a left click, so secret 1 is found and its 5000 is the whole score. Variant 0 of
// the bonus background must never appear.
TEST(TitleScreen, RightButtonAloneStartsBonusRoundOneBeforeAnyField) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p);
    int visit = 0;
    bool remarkShown = false;
    driver.on(content::title.picture, [&] {
        switch (visit++) {
            case 0: driver.click(168, 28, 2); break;  // right button on secret 1
            case 1: driver.click(168, 28, 3); break;  // both buttons: the field counts
            case 2: driver.click(pickerX, fieldY); break;
            default: driver.click(quitX, fieldY); break;
        }
    });
    for (const char* picture : {content::bonusScreens.opening, content::bonusScreens.instructions, content::bonusScreens.result, content::secretPictures[0]})
        driver.on(picture, [&] { driver.click(awayX, awayY); });
    // The exit corner ends the bonus round, and the result picture follows.
    driver.onLive(content::bonusVariants[1].background, [&] { driver.click(10, 190); });  // the exit corner
    driver.on(content::title.levelPicker, [&] {
        // After a bonus round the picker carries the painter's remark.
        remarkShown = pixelAt(p, 73, 134) == 255;
        // The cancel line of the picker, the same point as cancelY at pickerX in the next test,
        // leads back to the title for visit 3, which quits.
        driver.click(20, 72);
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_TRUE(seenInOrder(driver.seen(), {content::bonusScreens.opening, content::bonusScreens.instructions, content::bonusVariants[1].background, content::bonusScreens.result, content::title.picture,
                                            content::secretPictures[0], content::title.picture, content::title.levelPicker}))
        << ::testing::PrintToString(driver.seen());
    EXPECT_EQ(driver.timesSeen(content::bonusVariants[0].background), 0);
    EXPECT_TRUE(remarkShown);
    EXPECT_TRUE(rig.g().state.bonusRoundSeen);
    EXPECT_TRUE(rig.g().state.secretFound[0]);
    EXPECT_EQ(rig.g().state.score, 5000);
}

TEST(TitleScreen, LevelPickerLimitsCancelAndAccept) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p);
    GameState& s = rig.g().state;
    int visit = 0;
    int picker = 0;
    // Queues `times` clicks at one point with no wait between them; the picker must take each
    // click separately.
    auto clicks = [&](int x, int y, int times) {
        for (int i = 0; i < times; ++i) driver.click(x, y);
    };
    constexpr int downX = 5, upX = 40, arrowsY = 115, cancelY = 72, acceptY = 85;
    struct Expect {
        int level, startLevel, score, counter;
    };
    std::vector<Expect> afterPicker;
    // The extras build must not count as a visit, so this handler returns on it and the four
    // picker rounds stay aligned with `expected`.
    clickThroughTitleExtras(driver);
    driver.on(content::title.picture, [&] {
        if (atExtrasBuild(s)) return;
        // Visit 0 has no picker before it. Visits 1 to 4 each record the state left by the picker
        // just closed, and visit 5 quits.
        if (visit > 0) afterPicker.push_back({s.level, s.startLevel, s.score, s.bonusRoundCounter});
        ++visit;
        // Set before every picker round, so the test can show that accept clears the score and
        // counter while cancel keeps them.
        s.score = 777;  // a score carried over from a game
        s.bonusRoundCounter = 5;
        driver.click(visit <= 4 ? pickerX : quitX, fieldY);
    });
    driver.on(content::title.levelPicker, [&] {
        switch (picker++) {
            // From level 1, the two down clicks hit the lower limit, and accept keeps 1.
            case 0: clicks(downX, arrowsY, 2); clicks(pickerX, acceptY, 1); break;  // stays at 1
            // 1 + 3 - 1 = 3, and accept sets both level and startLevel to 3.
            case 1: clicks(upX, arrowsY, 3); clicks(downX, arrowsY, 1); clicks(pickerX, acceptY, 1); break;
            // Up 2 would give 5, but cancel keeps level 3 together with the 777 score and the
            // counter of 5.
            case 2: clicks(upX, arrowsY, 2); clicks(pickerX, cancelY, 1); break;
            // 105 up clicks from 3 would pass 100, and the picker stops at 100.
            default: clicks(upX, arrowsY, 105); clicks(pickerX, acceptY, 1); break;  // stops at 100
        }
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    ASSERT_EQ(afterPicker.size(), 4u) << ::testing::PrintToString(driver.seen()) << p.ticksMs() << driver.timedOut();
    const Expect expected[] = {{1, 1, 0, 0}, {3, 3, 0, 0}, {3, 3, 777, 5}, {100, 100, 0, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(afterPicker[i].level, expected[i].level);
        EXPECT_EQ(afterPicker[i].startLevel, expected[i].startLevel);
        EXPECT_EQ(afterPicker[i].score, expected[i].score);
        EXPECT_EQ(afterPicker[i].counter, expected[i].counter);
    }
}

}  // namespace
}  // namespace zavik::testing
