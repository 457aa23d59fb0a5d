// The file error message: seen whatever the palette, clear of the
// pictures' headings, and gone on a key or a click.
#include <gtest/gtest.h>

#include <functional>

#include "support/test_support.h"
#include "text/file_error.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

TEST(FileErrorMessage, IsReadableOnADarkScreenAndEndsOnAKeyOrAFreshClick) {
    struct Case {
        const char* name;
        std::function<void(HeadlessHost&)> before;  // what is queued before the check
        std::function<void(HeadlessHost&)> ending;
    };
    // A click as the mouse gives it: down for a while, then up.
    auto click = [](HeadlessHost& p) {
        p.press();
        p.waitMs(40);
        p.release();
    };
    const Case cases[] = {
        {"a key", [](HeadlessHost&) {}, [](HeadlessHost& p) { p.key(' '); }},
        {"a click", [](HeadlessHost&) {}, click},
        {"a click after the button held from before is let go", [](HeadlessHost& p) { p.press(); },
         [&](HeadlessHost& p) {
             p.waitMs(40);
             p.release();
             p.waitMs(40);
             click(p);
         }},
    };
    constexpr std::uint8_t picture = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        Game& g = rig.g();
        rig.platform.setQuitWhenScriptEnds(false);
        rig.dir.write("data/C_Z66.FNT", blockFont());
        loadFont(g.font, g.data, content::font);
        g.video.screen.fill(picture);
        const Palette dark{};  // a faded screen, or one not yet shown
        sendPalette(g.video, dark);

        bool seen = false;
        c.before(rig.platform);
        rig.platform.call([&] {
            const auto& rgb = rig.platform.shownPalette();
            const auto& shown = rig.platform.shownScreen();
            const bool whiteOnBlack = rgb[3 * 255] == 63 && rgb[3 * 255 + 1] == 63 && rgb[3 * 255 + 2] == 63 &&
                                      rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0;
            // "FEHLER BEIM LADEN" from x 109, on its band.
            const bool onItsBand = shown[fileErrorTextY * screenWidth + 109] == 255 &&
                                   shown[(fileErrorBandTop) * screenWidth + 109] == 0;
            bool headingsClear = true;
            for (int i = 0; i < 40 * screenWidth; ++i) headingsClear = headingsClear && shown[i] == picture;
            seen = whiteOnBlack && onItsBand && headingsClear;
        });
        rig.platform.waitMs(20);  // the message has been up a while
        c.ending(rig.platform);
        bool endingReached = false;
        bool tooLate = false;
        rig.platform.call([&] { endingReached = true; });
        rig.platform.waitMs(100);
        rig.platform.call([&] { tooLate = true; });
        rig.platform.quit();

        EXPECT_NO_THROW(showFileError(g.errorScreen(), loadErrorText)) << "the message waited past its ending";
        EXPECT_TRUE(seen) << "white on black, mid-screen, while it waits";
        EXPECT_TRUE(endingReached) << "it waited for its ending";
        EXPECT_FALSE(tooLate) << "it ended there";
        EXPECT_EQ(g.video.registers, dark) << "the palette in force comes back";
        EXPECT_FALSE(rig.machine.keyWaiting()) << "the key was taken";
    }
}

}  // namespace
}  // namespace zavik::testing
