// Whole games on the headless back end: levels played by clicks, level end,
// story pictures, bonus rounds between levels, the wrap after the last level
// and the highscore entries on the way.
#include <gtest/gtest.h>

#include <fstream>

#include "board/level_file.h"
#include "game/game_fixture.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

constexpr int fieldY = 168, startX = 70, quitX = 300, pickerX = 20;
// Game type 1 (the default): cell (0, 0) and the end button.
constexpr int cellX = 10, cellY = 10, endX = 219, endY = 170;

// The level bonus of a level solved with one move.
std::int32_t oneMoveBonus(int level, int startLevel) {
    return levelBonusFor(1, static_cast<std::int16_t>(level), static_cast<std::int16_t>(startLevel)) - 25;
}

HighscoreTable readTable(const std::filesystem::path& file) {
    HighscoreTable t;
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(t.bytes.data()), static_cast<std::streamsize>(t.bytes.size()));
    EXPECT_EQ(in.gcount(), static_cast<std::streamsize>(highscoreFileBytes));
    return t;
}

// Clicks through every story picture that waits for a click, and through
// bonus rounds (leaving each by the exit corner at once).
void clickThroughStoryAndBonusRounds(ScreenDriver& driver) {
    for (const char* picture :
         {content::storySteps[0].pictures[2], content::storySteps[0].pictures[4], content::storySteps[1].pictures[2], content::storySteps[1].pictures[4], content::storySteps[2].pictures[2], content::storySteps[2].pictures[4], content::storySteps[3].pictures[0],
          content::storySteps[3].pictures[2], content::storySteps[3].pictures[4], content::storySteps[4].pictures[0], content::storySteps[5].pictures[0], content::storySteps[6].pictures[0], content::storySteps[6].pictures[2], content::storySteps[7].pictures[0],
          content::storySteps[7].pictures[2], content::storySteps[8].pictures[0], content::storySteps[8].pictures[2], content::storyEnd, content::bonusScreens.opening, content::bonusScreens.instructions, content::bonusScreens.result})
        driver.on(picture, [&driver] { driver.click(awayX, awayY); });
    for (const char* picture : {content::bonusVariants[0].background, content::bonusVariants[1].background})
        driver.onLive(picture, [&driver] { driver.click(10, 190); });
}

TEST(LevelSequence, PlayLevelEndScreenNextLevelLeaveAndContinue) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    GameState& s = rig.g().state;
    ScreenDriver driver(p);
    reachTitle(driver, p);
    clickThroughStoryAndBonusRounds(driver);
    int titles = 0, boards = 0;
    std::vector<std::int32_t> scoreOnLevelEnd;
    std::vector<std::pair<int, std::int32_t>> boardsSeen;  // level and score at each board
    driver.on(content::title.picture, [&] { driver.click(titles++ < 2 ? startX : quitX, fieldY); });
    driver.onLive(content::gameTypes[1].background, [&] {
        boardsSeen.emplace_back(s.level, s.score);
        // Solve the first board; leave the second; on the third (after a
        // new start) leave again.
        if (boards++ == 0) {
            driver.click(cellX, cellY);
        } else {
            driver.click(endX, endY);
        }
    });
    driver.onLive(content::levelEnd.withBonus, [&] {
        scoreOnLevelEnd.push_back(s.score);
        driver.click(awayX, awayY);
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());
    const std::int32_t bonus = oneMoveBonus(1, 1);
    EXPECT_EQ(bonus, 1325);
    // The level-end screen appears with the bonus already in the score.
    EXPECT_EQ(scoreOnLevelEnd, std::vector<std::int32_t>{bonus});
    const std::vector<std::pair<int, std::int32_t>> expectedBoards = {{1, 0}, {2, bonus}, {2, bonus}};
    EXPECT_EQ(boardsSeen, expectedBoards) << ::testing::PrintToString(driver.seen());
    EXPECT_EQ(s.bestScore, bonus);
    EXPECT_EQ(s.storyStage, 1);
    EXPECT_EQ(s.bonusRoundCounter, 1);
    // Below the ninth place: the table is not written.
    EXPECT_FALSE(std::filesystem::exists(rig.scoresFile()));
    EXPECT_EQ(rig.console.str(), farewell());
}

TEST(LevelSequence, BonusRoundsAfterSixthTwelfthAndEighteenthAndStoryUpToTen) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    GameState& s = rig.g().state;
    ScreenDriver driver(p, 300000);
    reachTitle(driver, p);
    clickThroughStoryAndBonusRounds(driver);
    int titles = 0;
    driver.on(content::title.picture, [&] { driver.click(titles++ == 0 ? startX : quitX, fieldY); });
    driver.onLive(content::gameTypes[1].background, [&] {
        if (s.level <= 18) {
            driver.click(cellX, cellY);
        } else {
            driver.click(endX, endY);
        }
    });
    driver.onLive(content::levelEnd.withBonus, [&] { driver.click(awayX, awayY); });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());

    // What followed each level end, up to the next board.
    std::vector<std::vector<std::string>> afterLevelEnd;
    for (const auto& picture : driver.seen()) {
        if (picture == content::levelEnd.withBonus) {
            afterLevelEnd.emplace_back();
        } else if (!afterLevelEnd.empty() && picture != content::levelEnd.withoutBonus && picture != content::gameTypes[1].background &&
                   picture != content::title.picture) {
            afterLevelEnd.back().push_back(picture);
        }
    }
    ASSERT_EQ(afterLevelEnd.size(), 18u) << ::testing::PrintToString(driver.seen());
    auto has = [](const std::vector<std::string>& list, const char* picture) {
        return std::find(list.begin(), list.end(), picture) != list.end();
    };
    for (std::size_t i = 0; i < 18; ++i) {
        const int solved = static_cast<int>(i) + 1;
        SCOPED_TRACE(solved);
        const auto& after = afterLevelEnd[i];
        EXPECT_EQ(has(after, content::bonusVariants[0].background), solved == 6 || solved == 18);
        EXPECT_EQ(has(after, content::bonusVariants[1].background), solved == 12);
        EXPECT_EQ(has(after, content::bonusScreens.instructions), solved == 6);  // the instructions, first round only
        EXPECT_EQ(has(after, content::storyEnd), solved == 10);
        if (solved > 10) {
            EXPECT_FALSE(has(after, content::storySteps[8].pictures[0]) || has(after, content::storySteps[0].pictures[0]));
            if (solved != 12 && solved != 18) {
                EXPECT_TRUE(after.empty()) << ::testing::PrintToString(after);
            }
        }
    }
    EXPECT_TRUE(has(afterLevelEnd[0], content::storySteps[0].pictures[4]));
    EXPECT_TRUE(has(afterLevelEnd[8], content::storySteps[8].pictures[2]));
    EXPECT_EQ(s.storyStage, 10);
    EXPECT_EQ(s.bonusRoundCounter, 6);
    EXPECT_EQ(s.level, 19);
    std::int32_t total = 0;
    for (int level = 1; level <= 18; ++level) total += oneMoveBonus(level, 1);
    EXPECT_EQ(s.score, total);  // the bonus rounds were left without a shot
    // Each bonus round entered the result into the table and wrote the file.
    const HighscoreTable onDisk = readTable(rig.scoresFile());
    EXPECT_EQ(onDisk.score(9), total);
    EXPECT_EQ(onDisk.name(9), "HANS");
}

TEST(LevelSequence, SolvingTheLastLevelWrapsToOneWithAHighscoreEntry) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    GameState& s = rig.g().state;
    ScreenDriver driver(p);
    reachTitle(driver, p);
    clickThroughStoryAndBonusRounds(driver);
    int titles = 0;
    std::vector<int> levelsPlayed;
    driver.on(content::title.picture, [&] {
        switch (titles++) {
            case 0: driver.click(pickerX, fieldY); break;
            case 1:
                s.score = 4000;  // as if from earlier levels
                driver.click(startX, fieldY);
                break;
            default: driver.click(quitX, fieldY); break;
        }
    });
    driver.on(content::title.levelPicker, [&] {
        for (int i = 0; i < 99; ++i) driver.click(40, 115);
        driver.click(20, 85);
    });
    driver.onLive(content::gameTypes[1].background, [&] {
        levelsPlayed.push_back(s.level);
        if (levelsPlayed.size() == 1) {
            driver.click(cellX, cellY);
        } else {
            driver.click(endX, endY);
        }
    });
    driver.onLive(content::levelEnd.withBonus, [&] { driver.click(awayX, awayY); });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(levelsPlayed, (std::vector<int>{100, 1}));
    const std::int32_t score = 4000 + oneMoveBonus(100, 100);
    EXPECT_EQ(s.score, score);
    EXPECT_EQ(s.startLevel, 100);
    EXPECT_EQ(s.storyStage, 1);  // the story goes on as usual
    // The wrap entered the result with level 1; leaving the board entered it
    // again, below the older equal entry.
    const HighscoreTable t = readTable(rig.scoresFile());
    for (int slot : {9, 8}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(t.name(slot), "HANS");
        EXPECT_EQ(t.score(slot), score);
        EXPECT_EQ(t.level(slot), 1);
        EXPECT_EQ(t.startLevel(slot), 100);
    }
    EXPECT_EQ(t.name(7), "KRAVENTIX");
}

TEST(LevelSequence, GameTypeFourAddsItsPictureBonusOnce) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    GameState& s = rig.g().state;
    ScreenDriver driver(p);
    reachTitle(driver, p);
    int titles = 0;
    std::vector<std::int32_t> scoreOnBoard;
    driver.on(content::title.picture, [&] {
        if (titles++ < 2) {
            driver.click(80, 125);  // game type 4
            p.waitMs(200);
            driver.click(startX, fieldY);
        } else {
            driver.click(quitX, fieldY);
        }
    });
    driver.on(content::gameTypes[4].intro.picture, [&] { driver.click(awayX, awayY); });
    driver.onLive(content::gameTypes[4].background, [&] {
        scoreOnBoard.push_back(s.score);
        driver.click(158, 193);  // the end button of game type 4
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(driver.timesSeen(content::gameTypes[4].intro.picture), 1);
    EXPECT_EQ(scoreOnBoard, (std::vector<std::int32_t>{10000, 10000}));
    // The board of game type 4 was set up with its scene heights.
    EXPECT_EQ(rig.g().boardScreen.layout.boardLeft, content::gameTypes[4].layout.boardLeft);
    EXPECT_EQ(rig.g().scene.rects[3].height, 200);
}

// A game type is one entry of the content table plus its pictures: a made-up
// sixth one is offered on the title screen and played with its own files,
// intro, scene heights and buttons.
TEST(LevelSequence, MadeUpSixthGameTypePlaysFromItsTableEntry) {
    GameRig rig;
    rig.g().gameTypes = sixGameTypes();
    HeadlessHost& p = rig.platform();
    GameState& s = rig.g().state;
    ScreenDriver driver(p);
    reachTitle(driver, p);
    const content::GameType& sixth = sixthGameType;
    auto centre = [](const ButtonRect& r) { return std::pair{(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; };
    int titles = 0;
    std::vector<std::int32_t> scoreOnBoard;
    driver.on(content::title.picture, [&] {
        if (titles++ == 0) {
            const auto [x, y] = centre(sixth.titleField);
            driver.click(x, y);
            p.waitMs(200);
            driver.click(startX, fieldY);
        } else {
            driver.click(quitX, fieldY);
        }
    });
    // Dismissed away from the board, which starts under the usual spot.
    driver.on(sixth.intro.picture, [&] { driver.click(300, 60); });
    driver.onLive(sixth.background, [&] {
        scoreOnBoard.push_back(s.score);
        const auto [x, y] = centre(sixth.buttons.end);
        driver.click(x, y);
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(s.gameType, 5);
    EXPECT_EQ(driver.timesSeen(sixth.intro.picture), 1);
    EXPECT_EQ(scoreOnBoard, (std::vector<std::int32_t>{sixth.intro.points}));
    EXPECT_EQ(rig.g().boardScreen.layout.boardLeft, sixth.layout.boardLeft);
    EXPECT_EQ(rig.g().scene.rects[2].height, 150);
}

TEST(Highscores, MissingFileShowsTheMessageOnceAndTheFirstResultIsWritten) {
    GameRig rig(false);  // no table of the player's and no factory table
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p, "hans", " ");  // one more key for the message
    bool messageShown = false;
    // "FEHLER HIGHSCORE" is centred on its dark band (16 cells from x 112).
    const int row = fileErrorTextY + 2;
    driver.once([&] { return pixelAt(p, 114, row) == 255 && pixelAt(p, 110, row) == 0; },
                [&] { messageShown = true; });
    clickThroughStoryAndBonusRounds(driver);
    int titles = 0;
    driver.on(content::title.picture, [&] { driver.click(titles++ == 0 ? startX : quitX, fieldY); });
    driver.onLive(content::gameTypes[1].background, [&] {
        if (rig.g().state.level == 1) {
            driver.click(cellX, cellY);
        } else {
            driver.click(endX, endY);
        }
    });
    driver.onLive(content::levelEnd.withBonus, [&] { driver.click(awayX, awayY); });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_TRUE(messageShown);
    const HighscoreTable t = readTable(rig.scoresFile());
    EXPECT_EQ(t.name(9), "HANS");
    EXPECT_EQ(t.score(9), oneMoveBonus(1, 1));
    EXPECT_EQ(t.level(9), 2);
    for (int slot = 0; slot < 9; ++slot) EXPECT_EQ(t.score(slot), 0);
    EXPECT_FALSE(std::filesystem::exists(rig.rig.dir.path() / "data" / content::highscoreFile));
}

TEST(Highscores, ScreenRightClickOnResetLeavesLeftClickResets) {
    GameRig rig;
    // The player's table: nine places of different scores.
    HighscoreTable mine = factoryTable();
    for (int slot = 0; slot < highscoreSlots; ++slot) {
        const char name[] = {'P', static_cast<char>('0' + slot), 0};
        mine.setName(slot, name);
        mine.setScore(slot, 100 * slot);
    }
    rig.rig.dir.write(content::highscoreFile, tableBytes(mine));
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p);
    int titles = 0, screens = 0;
    bool factoryShown = false;
    driver.on(content::title.picture, [&] { driver.click(titles++ < 2 ? 150 : quitX, fieldY); });
    driver.on(content::highscoreScreen, [&] {
        // Row 1 (slot 9) in colour 255 at y 50; rows 2..9 at y 74..158 in 14..7.
        EXPECT_EQ(pixelAt(p, 81, 52), 255);
        EXPECT_EQ(pixelAt(p, 81, 76), 14);
        EXPECT_EQ(pixelAt(p, 81, 160), 7);
        if (screens++ == 0) {
            driver.click(208, 192, 2);  // right button on the reset field
            return;
        }
        driver.click(208, 192);
        driver.once([&] { return pixelAt(p, 81 + 6 * 8, 160) == 7; },  // "KRAVENTIX" is 9 cells long
                    [&] {
                        factoryShown = true;
                        driver.click(awayX, awayY);
                    });
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(screens, 2);
    EXPECT_TRUE(factoryShown);
    EXPECT_EQ(readTable(rig.scoresFile()).bytes, factoryTable().bytes);
}

}  // namespace
}  // namespace zavik::testing
