// A returning player skips the logo and title pictures, by the remembered
// choice or by Esc during them, and lands on the same name entry picture as
// a player who watched them; keys typed before the skip stay out of the name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_fixture.h"

namespace zavik::testing {
namespace {

struct IntroEnd {
    std::vector<std::uint8_t> screen, palette;
    std::uint64_t ms = 0;
    bool keysLeft = false;
};

enum class Skip { none, chosen, escInLogo, escInTitlePictures };

IntroEnd runIntroWith(Skip skip) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    Game& g = rig.g();
    loadFont(g.font, g.data, "C_Z66.FNT");
    g.skipIntro = skip == Skip::chosen;
    p.setQuitWhenScriptEnds(false);
    p.waitMs(500);
    p.type("xy");  // a player typing ahead
    if (skip == Skip::escInLogo) p.key(27);
    p.waitMs(7000);  // into the title pictures: Esc at 7.5 s
    if (skip == Skip::escInTitlePictures) p.key(27);
    for (int k = 0; k < 30; ++k) {  // the click the title pictures wait for
        p.waitMs(1000);
        p.click(awayX, awayY);
    }
    const std::uint64_t start = p.ticksMs();
    runIntro(g);
    return {p.shownScreen(), p.shownPalette(), p.ticksMs() - start, g.machine.keyWaiting()};
}

TEST(Intro, SkippedByChoiceOrEscLandsOnTheSameNameEntryWithoutTheKeysTypedAhead) {
    const IntroEnd watched = runIntroWith(Skip::none);
    EXPECT_GT(watched.ms, 10000u);
    EXPECT_TRUE(watched.keysLeft) << "a player who watched keeps what was typed, as the PC's keyboard buffer did";
    EXPECT_EQ(watched.screen[100 * screenWidth + 150], pictureColour("ZAV91.QPC")) << "the name picture has risen";
    struct Case {
        Skip skip;
        const char* name;
        std::uint64_t atMostMs;
    };
    for (const Case& c : {Case{Skip::chosen, "chosen", 100}, Case{Skip::escInLogo, "Esc in the logo", 700},
                          Case{Skip::escInTitlePictures, "Esc in the title pictures", 7800}}) {
        SCOPED_TRACE(c.name);
        const IntroEnd skipped = runIntroWith(c.skip);
        EXPECT_LE(skipped.ms, c.atMostMs);
        EXPECT_TRUE(skipped.screen == watched.screen) << "not the name entry picture";
        EXPECT_TRUE(skipped.palette == watched.palette);
        EXPECT_FALSE(skipped.keysLeft);
    }
}

}  // namespace
}  // namespace zavik::testing
