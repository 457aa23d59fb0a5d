// Level codes: every level comes back from its code, and a code that was
// mistyped is refused rather than read as another level.
#include <gtest/gtest.h>

#include <string>

#include "board/level_code.h"
#include "level_set.h"

namespace zavik {
namespace {

// The code alphabet has 32 characters: the digits and the letters, without I, L, O and U.
constexpr std::string_view codeLetters = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

TEST(LevelCode, EveryShippedLevelComesBackFromItsCode) {
    for (const levels::LevelSpec& spec : levels::shippedLevelSet()) {
        SCOPED_TRACE(spec.number);
        const std::string code = levelCode(spec.colours, spec.target);
        ASSERT_FALSE(code.empty());
        // The first character is the colour count as a digit.
        EXPECT_EQ(code.front(), static_cast<char>('0' + spec.colours));
        const DecodedLevel back = decodeLevelCode(code);
        EXPECT_EQ(back.error, "");
        EXPECT_EQ(back.colours, spec.colours);
        EXPECT_EQ(back.target, spec.target);
    }
    // The fullest board of eight colours fits as well as the emptiest.
    Board full;
    for (int c = 0; c < boardSize; ++c)
        for (int r = 0; r < boardSize; ++r) full.at(c, r) = 8;
    // A board of all 8s with eight colours must round-trip, just as the empty board does.
    EXPECT_EQ(decodeLevelCode(levelCode(8, full)).target, full);
    EXPECT_EQ(decodeLevelCode(levelCode(1, Board{})).target, Board{});
    // A cell of value 8 with only three colours cannot be encoded, so the encoder returns an empty
    // string.
    EXPECT_EQ(levelCode(3, full), "");  // a cell above the colour count has no code
}

TEST(LevelCode, ReadsWhatAChatMakesOfIt) {
    // Index 41 is level 42, since the shipped set is stored in level order from index 0.
    const levels::LevelSpec spec = levels::shippedLevelSet()[41];
    std::string code = levelCode(spec.colours, spec.target);
    std::string typed;
    for (char c : code) {
        if (c == '-') {
            typed += "  ";
            continue;
        }
        // The typed form turns 0 into 'o' and 1 into 'l', lowercases every other character, and
        // turns each dash into two spaces. The decoder must still read the code.
        typed += c == '0' ? 'o' : c == '1' ? 'l' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Surrounding whitespace and a trailing newline must also be accepted.
    const DecodedLevel back = decodeLevelCode(" " + typed + "\n");
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.target, spec.target);
}

// Every mistyped character and every swap of two neighbours is caught.
TEST(LevelCode, CatchesMistypedAndSwappedCharacters) {
    for (int n : {0, 37, 99}) {
        const levels::LevelSpec spec = levels::shippedLevelSet()[static_cast<std::size_t>(n)];
        std::string code = levelCode(spec.colours, spec.target);
        // With the dashes removed, every position holds a code character, so each substitution
        // below changes real data.
        std::erase(code, '-');
        SCOPED_TRACE(code);
        for (std::size_t i = 0; i < code.size(); ++i) {
            for (char other : codeLetters) {
                // Replacing a character with itself would leave the code valid, so that case is
                // skipped.
                if (other == code[i]) continue;
                std::string typo = code;
                typo[i] = other;
                EXPECT_NE(decodeLevelCode(typo).error, "") << typo;
            }
            // Swapping two equal neighbours gives back the same code, so only differing pairs are
            // swapped.
            if (i + 1 < code.size() && code[i] != code[i + 1]) {
                std::string swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_NE(decodeLevelCode(swapped).error, "") << swapped;
            }
        }
    }
}

TEST(LevelCode, SaysWhatIsWrongWithACode) {
    const levels::LevelSpec spec = levels::shippedLevelSet()[0];
    const std::string code = levelCode(spec.colours, spec.target);
    struct Case {
        std::string code;
        std::string error;
    };
    // Each expected text only has to appear somewhere in the error message, since it is matched
    // with find.
    for (const Case& c : {Case{"", "a level code starts with its colour count, 1 to 8"},
                          Case{"9" + code.substr(1), "a level code starts with its colour count, 1 to 8"},
                          Case{code + "7", "characters besides the dashes, this one has"},
                          Case{code.substr(0, 5) + "U" + code.substr(6), "'U' is not a character of level codes"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_NE(decodeLevelCode(c.code).error.find(c.error), std::string::npos) << decodeLevelCode(c.code).error;
    }
}

}  // namespace
}  // namespace zavik
