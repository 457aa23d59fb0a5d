// Scenes and levels as text: byte-exact round trips on our own files, and
// errors that name the line.
#include <gtest/gtest.h>

#include "board/level_file.h"
#include "level_text.h"
#include "manifest.h"
#include "modding_support.h"
#include "scene/scene.h"
#include "scene_text.h"
#include "content/content.h"

namespace zavik::kit::testing {
namespace {

// For each scene the game uses, the shipped bytes are turned into text and back; an error at
// either step stops that scene, and the rebuilt bytes must equal the shipped ones exactly.
TEST(SceneText, EveryShippedSceneComesBackByteForByte) {
    for (const SceneUse& use : gameScenes()) {
        SCOPED_TRACE(use.name);
        const Bytes& original = shippedFiles().at(use.name);
        const SceneToText text = sceneToText(original, use.name);
        ASSERT_EQ(text.error, "");
        const SceneFromText back = sceneFromText(text.text);
        ASSERT_EQ(back.error, "");
        EXPECT_EQ(back.bytes, original);
    }
}

TEST(SceneText, KeepsTheBitsAndWordsTheGameDoesNotRead) {
    SceneTable table;
    table.objectCount = 2;
    // Object 1 gets 0x7C and 0x62 set beyond the named flags; the text is expected to carry them
    // as "spare-bits 124 98", since 0x7C is 124 and 0x62 is 98.
    table.flags[1] = {0x7C | state_flag::timed, 0x62 | motion_flag::vertical};  // odd bits, still, y
    // -32768 and 32767 are the two ends of the range the text accepts for a value, so both must
    // survive the round trip.
    table.rects[1] = {-1, 2, 3, 4, -32768, 32767, 0x0102};
    // The twelve words run from -5000 upward in steps of 1000 (word 11 is 6000); word 2 is then
    // overwritten with 2.
    for (int w = 0; w < 12; ++w) table.motion[1].words[static_cast<std::size_t>(w)] = static_cast<std::int16_t>(1000 * w - 5000);
    table.motion[1].words[2] = 2;
    table.flags[2] = {state_flag::on, motion_flag::moving | motion_flag::forward | motion_flag::restart};
    const Bytes original = encodeScene(table);
    const SceneToText text = sceneToText(original, "TEST.ROM");
    ASSERT_EQ(text.error, "");
    EXPECT_NE(text.text.find("spare-bits 124 98"), std::string::npos) << text.text;
    EXPECT_NE(text.text.find("move still y -1"), std::string::npos) << text.text;
    EXPECT_EQ(sceneFromText(text.text).bytes, original);
}

TEST(SceneText, RefusesFilesItCannotWriteBackExactly) {
    Bytes tooLong = shippedFiles().at(content::gameTypes[0].scene);
    tooLong.push_back(0);
    // One byte past a shipped scene must be reported as exactly one extra byte, not as a bad
    // object.
    EXPECT_NE(sceneToText(tooLong, "X").error.find("1 bytes after the last object"), std::string::npos);
    EXPECT_NE(sceneToText(Bytes{30, 0}, "X").error, "");   // 30 objects: the game refuses it
    // A lone byte is shorter than the two bytes an empty scene encodes to.
    EXPECT_NE(sceneToText(Bytes{1}, "X").error, "");
}

TEST(SceneText, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"# a comment\n\nsize 1 2\n", "line 3: 'size' before the first 'object' line"},
        {"object 1\n  state on visible\n", "line 2: 'state' takes 'drawn' or 'hidden'"},
        {"object 1\nobject 3\n", "line 2: object 3 follows object 1"},
        {"object 1\n  position 10\n", "line 2: 'position' takes 2 values, found 1"},
        {"object 1\n  size 10 70000\n", "line 2: '70000' is not a number from -32768 to 32767"},
        {"object 1\n  successor 30\n", "line 2: '30' is not a number from 0 to 29"},
        {"object 1\n  move z +1\n", "line 2: 'move' takes 'y' or 'x'"},
        {"object 1\n  colour 5\n", "line 2: unknown line 'colour'"},
        {"object 1\n  spare-bits 1 0\n", "line 2: spare-bits may hold only bits the game does not read"},
    };
    for (const Case& c : cases) {
        const SceneFromText r = sceneFromText(c.text);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.text << " -> " << r.error;
        // A failed parse gives no bytes at all, so callers cannot write out a partly read scene.
        EXPECT_TRUE(r.bytes.empty());
    }
    std::string thirty;
    for (int n = 1; n <= 30; ++n) thirty += "object " + std::to_string(n) + "\n";
    EXPECT_NE(sceneFromText(thirty).error.find("line 30: a scene holds at most 29 objects"), std::string::npos);
    // Empty text parses to a zero object count.
    EXPECT_EQ(sceneFromText("").bytes, (Bytes{0, 0}));  // an empty scene is fine
}

TEST(LevelText, EveryShippedLevelComesBackByteForByte) {
    for (int level = 1; level <= gameLevelCount; ++level) {
        const Bytes& original = shippedFiles().at(levelFileName(level));
        // Text from levelToText goes straight back through levelFromText, and the result must
        // match the shipped file byte for byte.
        const levels::LevelFromText back = levels::levelFromText(levels::levelToText(original));
        ASSERT_EQ(back.error, "") << "level " << level;
        EXPECT_EQ(back.bytes, original) << "level " << level;
    }
}

TEST(LevelText, SetsParAndReadsTheGridTopRowFirst) {
    const auto r = levels::levelFromText("colours 4\n# two cells\n2 1 . . . . .\n.......\n.......\n.......\n"
                                         ".......\n.......\n......3\n");
    // (6,6) alone can only be 1: refused; the same without it is accepted.
    EXPECT_NE(r.error, "");
    const auto ok = levels::levelFromText("colours 4\n21.....\n.......\n.......\n.......\n.......\n.......\n.......\n");
    ASSERT_EQ(ok.error, "");
    BoardModel m;
    // Decoding the bytes shows the colour count, a par of 2, rule flag 0, and that the first text
    // row becomes y 0, with characters giving x from the left.
    applyLevelBytes(m, ok.bytes);
    EXPECT_EQ(m.colourCount, 4);
    EXPECT_EQ(m.parMoves, 2);
    EXPECT_EQ(m.ruleFlag, 0);
    EXPECT_EQ(m.targetPattern.at(0, 0), 2);
    EXPECT_EQ(m.targetPattern.at(1, 0), 1);
    EXPECT_EQ(m.targetPattern.at(0, 1), 0);
}

TEST(LevelText, RefusesWhatTheGameCannotPlayAndNamesTheLine) {
    const std::string empty6 = ".......\n.......\n.......\n.......\n.......\n.......\n";
    struct Case {
        std::string text;
        const char* says;
    };
    // Whole-board faults (no solution, empty board, colour above the count, missing count, too few
    // rows) are found after every row is read and carry no line number; the rest name the line
    // where reading stopped. Columns and rows count from 1, so "31....." puts colour 3 at column
    // 1, row 1.
    const Case cases[] = {
        {"colours 4\n11.....\n" + empty6, "no order of clicks builds this board with 4 colours"},
        {"colours 4\n" + empty6 + ".......\n", "the board is empty"},
        {"colours 2\n31.....\n" + empty6, "column 1, row 1 has colour 3 but the level has 2 colours"},
        {"colours 9\n", "line 1: colour count 9: use 1 to 8"},
        {"colours four\n", "line 1: write the colour count as 'colours N'"},
        {"colours 4\n1......\n......\n", "line 3: a board row needs 7 cells, this one has 6"},
        {"colours 4\n1.x....\n", "line 2: cell 'x' in column 3"},
        {"colours 4\n1......\n" + empty6 + ".......\n", "line 9: an eighth board row"},
        {"1......\n" + empty6, "no colour count"},
        {"colours 4\n1......\n", "the board has 1 rows, it needs 7"},
        {"colours 4\ncolours 3\n", "line 2: a second colour count"},
    };
    for (const Case& c : cases) {
        const auto r = levels::levelFromText(c.text);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.text << " -> " << r.error;
        EXPECT_TRUE(r.bytes.empty());
    }
}

TEST(LevelText, FileProblemsNameWhatToChange) {
    Board one;
    one.at(0, 0) = 1;
    struct Case {
        Bytes bytes;
        const char* says;
    };
    Bytes ruled = encodeLevel(4, 1, 1, one);
    Bytes storage = encodeLevel(4, 0, 1, one);
    // With four header bytes and eight bytes per column (4 + 8 x 8 = 68), byte 4 + 7 x 8 + 2 = 62
    // is column 7, row 2, just past the 7 x 7 board.
    storage[4 + 7 * 8 + 2] = 1;  // column 7 is storage only
    const Case cases[] = {
        {encodeLevel(4, 0, 5, one), "par 5 is not the 1 moves the board takes: set it to 1"},
        {ruled, "rule byte 1 makes clicks change nothing"},
        {storage, "outside the 7 x 7 board"},
        {encodeLevel(0, 0, 1, one), "colour count 0"},
        {Bytes(70, 1), "70 bytes, a level file has 68"},
    };
    for (const Case& c : cases) {
        const auto problems = levels::levelFileProblems(c.bytes);
        // Each file must give exactly one problem, so one fault never piles up as several
        // messages.
        ASSERT_EQ(problems.size(), 1u) << c.says << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    }
    // The same 4-colour board with rule 0 and par 1 has no problems, so each case above differs
    // from a valid file in one field.
    EXPECT_TRUE(levels::levelFileProblems(encodeLevel(4, 0, 1, one)).empty());
}

}  // namespace
}  // namespace zavik::kit::testing
