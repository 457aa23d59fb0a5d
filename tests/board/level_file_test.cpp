/*
 * Checks how a level is named, scored and read from its file, and what happens when the file is
 * short or missing. Most tests build a BoardRig, set the level and start level in its game state,
 * call loadLevel with the rig's board, data, state and error screen, and then read back the board
 * model, the data's failed-open count, and the rig's screen and clock. A short file overwrites
 * only the leading fields it reaches. A missing file leaves the checked fields as they were and
 * blocks on a key.
 */
#include <gtest/gtest.h>

#include "board_support.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

TEST(LevelFile, NamesHaveNoLeadingZeros) {
    EXPECT_EQ(levelFileName(1), content::levelFileName(1));
    EXPECT_EQ(levelFileName(10), content::levelFileName(10));
    EXPECT_EQ(levelFileName(100), content::levelFileName(100));
}

// The expected values encode bonus = 1000 + 150·par + 200·(level − startLevel + 1), and only the
// par term wraps to 16 bits. For example, 218 gives 32700 and still fits, but 219 gives 32850,
// which becomes 32850 − 65536 = −32686.
TEST(LevelFile, BonusUsesSixteenBitArithmetic) {
    struct Case {
        std::int16_t par, level, startLevel;
        std::int32_t bonus;
    } cases[] = {
        {10, 1, 1, 1000 + 1500 + 200},
        {7, 5, 3, 1000 + 1050 + 600},
        {218, 1, 1, 1000 + 32700 + 200},
        {219, 1, 1, 1000 + (32850 - 65536) + 200},  // the par part wraps
        {-218, 1, 1, 1000 - 32700 + 200},
        {10, 1, 50, 1000 + 1500 + 200 * (1 - 50 + 1)},  // run wrapped past the last level
        {0, 40, 40, 1200},
        {0, 41, 40, 1400},
        {0, 100, 40, 1000 + 200 * 61},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levelBonusFor(c.par, c.level, c.startLevel), c.bonus)
            << "par " << c.par << " level " << c.level << " start " << c.startLevel;
    // Without a wrap, every term (1000, 150·par, 200·n) is a multiple of 25. So across the par
    // range that stays inside 16 bits, the whole bonus must be one too.
    for (int par = -218; par <= 218; ++par)
        EXPECT_EQ(levelBonusFor(static_cast<std::int16_t>(par), 1, 1) % 25, 0);
}

TEST(LevelFile, LoadSetsFieldsAndBonus) {
    BoardRig rig;
    Board target;
    target.at(2, 3) = 2;
    target.at(7, 7) = 9;  // storage cells are read as they are
    // Writes level 5 with 3 colours, rule 1, par 219 and the target, as the checks below read them
    // back.
    rig.writeLevel(5, 3, 1, 219, target);
    rig.g().state.level = 5;
    rig.g().state.startLevel = 3;
    loadLevel(rig.g().board, rig.g().data, rig.g().state.level, rig.g().state.startLevel, rig.g().errorScreen());
    const BoardModel& m = rig.g().board;
    EXPECT_EQ(m.colourCount, 3);
    EXPECT_EQ(m.ruleFlag, 1);
    EXPECT_EQ(m.parMoves, 219);
    EXPECT_EQ(m.targetPattern, target);
    EXPECT_EQ(m.levelBonus, levelBonusFor(219, 5, 3));
    // Par 219 wraps, so with level 5 and start 3 the bonus is 1000 − 32686 + 600 = −31086.
    EXPECT_LT(m.levelBonus, 0);
}

TEST(LevelFile, ShortFileKeepsTheFieldsItDoesNotReach) {
    Board old;
    old.cells.fill(4);
    // A full 68-byte file holds colours, rule, the par's low then high byte, and then 64 target
    // cells; each case cuts it to a prefix.
    const std::vector<std::uint8_t> full = encodeLevel(2, 1, 0x0305, Board{});
    struct Case {
        std::size_t length;
        std::uint8_t colours, rule;
        std::int16_t par;
        int targetBytesRead;
    } cases[] = {
        {0, 6, 0, 0x7F10, 0},  {1, 2, 0, 0x7F10, 0},   {3, 2, 1, 0x7F05, 0},  // only the low byte of the par
        {10, 2, 1, 0x0305, 6}, {68, 2, 1, 0x0305, 64},
    };
    for (const Case& c : cases) {
        BoardModel m;
        m.colourCount = 6;
        m.parMoves = 0x7F10;
        m.targetPattern = old;
        // Fields past the prefix keep the values set above. For example, length 10 reaches the
        // four header bytes and six cells.
        applyLevelBytes(m, std::span(full.data(), c.length));
        EXPECT_EQ(m.colourCount, c.colours) << c.length;
        EXPECT_EQ(m.ruleFlag, c.rule) << c.length;
        EXPECT_EQ(m.parMoves, c.par) << c.length;
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(m.targetPattern.cells[i], i < c.targetBytesRead ? 0 : 4) << c.length;
    }
}

TEST(LevelFile, ShortFileOnDiskStillGetsItsBonus) {
    BoardRig rig;
    // These three bytes give 3 colours, rule 0 and the par's low byte 4. The high byte 01 stays
    // from before, so the par becomes 0x0104.
    rig.dir.write("data/ZAV2.LEV", {3, 0, 4});
    rig.g().board.parMoves = 0x0100;
    rig.g().state.level = 2;
    loadLevel(rig.g().board, rig.g().data, rig.g().state.level, rig.g().state.startLevel, rig.g().errorScreen());
    EXPECT_EQ(rig.g().board.parMoves, 0x0104);
    EXPECT_EQ(rig.g().board.levelBonus, levelBonusFor(0x0104, 2, 1));
    // A short file still counts as opened, not failed.
    EXPECT_EQ(rig.g().data.failedOpens(), 0);
}

TEST(LevelFile, MissingFileShowsTheMessageAndWaitsForAKey) {
    BoardRig rig;
    BoardModel& m = rig.g().board;
    m.colourCount = 5;
    m.parMoves = 12;
    m.levelBonus = 777;
    m.targetPattern.at(1, 1) = 3;
    const BoardModel before = m;
    rig.g().state.level = 42;
    rig.platform.key('x');
    loadLevel(rig.g().board, rig.g().data, rig.g().state.level, rig.g().state.startLevel, rig.g().errorScreen());
    EXPECT_TRUE(rig.platform.scriptDone()) << "the key was read";
    // The open fails exactly once, and the model keeps every value it had before the call.
    EXPECT_EQ(rig.g().data.failedOpens(), 1);
    EXPECT_EQ(m.colourCount, before.colourCount);
    EXPECT_EQ(m.parMoves, before.parMoves);
    EXPECT_EQ(m.levelBonus, before.levelBonus);
    EXPECT_EQ(m.targetPattern, before.targetPattern);
    // Centred for 17 cells of 6 pixels from column 109, on the message's
    // rows (the two spaces take 3 pixels each, so the last letter ends at
    // 203); around it the dark band.
    const int top = fileErrorTextY;
    EXPECT_EQ(rig.shown(109, top), 255);
    EXPECT_EQ(rig.shown(203, top + 7), 255);
    EXPECT_EQ(rig.shown(204, top + 7), 0);
    EXPECT_EQ(rig.shown(108, top), 0);
    EXPECT_EQ(rig.shown(109, top - 1), 0);
}

TEST(LevelFile, MissingFileWaitsUntilAKeyComes) {
    BoardRig rig;
    rig.g().state.level = 3;
    rig.platform.waitMs(5000);
    rig.platform.quit();
    // With no key in the script, the load keeps waiting past the 5000 ms wait, and only the
    // scripted quit ends it by throwing QuitRequested.
    EXPECT_THROW(loadLevel(rig.g().board, rig.g().data, rig.g().state.level, rig.g().state.startLevel, rig.g().errorScreen()), QuitRequested);
    EXPECT_GE(rig.platform.ticksMs(), 5000u);
}

}  // namespace
}  // namespace zavik::testing
