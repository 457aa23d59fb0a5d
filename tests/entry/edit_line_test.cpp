// The name entry line: which keys get into the text, the limit, Backspace,
// Delete, Escape and Enter, and what is drawn.
#include <gtest/gtest.h>

#include <string>

#include "game/game_fixture.h"
#include "text/edit_line.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

constexpr int background = 77;

struct EntryRig {
    EntryRig() {
        rig.platform.setQuitWhenScriptEnds(false);  // every case ends with Enter or Escape
        rig.dir.write("data/C_Z66.FNT", blockFont());
        loadFont(rig.g().font, rig.g().data, content::font);
        fillPage(rig.g().video, background, screenPage);
    }
    // Types `keys` (0 before a scan code as the keyboard sends it) and runs
    // the entry line; the result is the typed text.
    std::string enter(const std::string& keys, int maxLen = 10, int hintX = 0, int hintY = 0) {
        for (unsigned char c : keys) rig.platform.key(c);
        return editLine(rig.g().video, rig.g().font, rig.g().input, 240, 184, maxLen, hint, hintX, hintY);
    }
    Rig rig;
    std::string hint;
};

TEST(EditLine, KeysThatGetIntoTheText) {
    struct Case {
        const char* name;
        std::string keys;
        std::string text;
    };
    const std::string del = std::string(1, '\0') + "S";  // Delete: 0, then scan code 83
    const Case cases[] = {
        {"small letters become capitals", "abc\r", "ABC"},
        {"capitals and digits", "Zx09\r", "ZX09"},
        {"a space becomes an underscore", "a b\r", "A_B"},
        {"a typed underscore is dropped, the backquote kept", "_`a\r", "`A"},
        {"colon, at sign, brackets, braces are dropped", ":@[]{}|~;a\r", "A"},
        {"umlauts and other codes above 122 are dropped", "\x81\x84\x94\xe1\xff" "b\r", "B"},
        {"the 11th character is dropped", "abcdefghijk\r", "ABCDEFGHIJ"},
        {"Backspace after the limit removes the 10th", "abcdefghijk\b\r", "ABCDEFGHI"},
        {"Backspace on an empty line does nothing", "\b\ba\r", "A"},
        {"Delete clears the line", "abc" + del + "d\r", "D"},
        {"other extended keys do nothing", std::string("ab") + '\0' + "K" + '\0' + ";" + '\0' + "H\r", "AB"},
        {"Escape gives the empty text", "abc\x1b", ""},
        {"Enter on an empty line gives the empty text", "\r", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryRig rig;
        EXPECT_EQ(rig.enter(c.keys), c.text);
    }
}

TEST(EditLine, LimitAboveTheWorkingTextIsCut) {
    EntryRig rig;
    EXPECT_EQ(rig.enter(std::string(30, 'q') + "\r", 40), std::string(23, 'Q'));
}

TEST(EditLine, TextGrowsLeftFromTheRightEdgeAndTheHintOnlyWithARow) {
    EntryRig rig;
    HeadlessHost& p = rig.rig.platform;
    rig.hint = "HI";
    std::vector<int> rowAfterTwoKeys;
    p.type("ab");
    p.waitMs(50);
    p.call([&] {
        // "AB" in 6-pixel cells ends at column 239: cells at 228 and 234.
        for (int x = 226; x <= 241; ++x) rowAfterTwoKeys.push_back(pixelAt(p, x, 186));
    });
    p.key(13);
    rig.enter("", 10, 0, 0);
    const std::vector<int> expected = {background, background, 255, 255, 255, 255, 255, background,
                                       255,        255,        255, 255, 255, background, background, background};
    EXPECT_EQ(rowAfterTwoKeys, expected);
    EXPECT_EQ(pixelAt(p, 1, 2), background);  // hint row 0: no hint

    EntryRig withHint;
    withHint.hint = "HI";
    withHint.enter("a\r", 10, 20, 30);
    EXPECT_EQ(pixelAt(withHint.rig.platform, 21, 32), 0);  // the hint in colour 0
}

TEST(NameEntry, EscapeAndEmptyLineAreAskedAgain) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p, "ab\x1b\r" "eva");
    driver.on(content::title.picture, [&] { driver.click(300, 168); });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_STREQ(rig.g().state.playerName.data(), "EVA");
}

}  // namespace
}  // namespace zavik::testing
