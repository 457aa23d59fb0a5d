// The file error message: seen whatever the palette, clear of the
// pictures' headings, and gone on a key or a click.
#include <gtest/gtest.h>

#include <functional>

#include "support/test_support.h"
#include "text/file_error.h"

namespace zavik::testing {
namespace {

TEST(FileErrorMessage, IsReadableOnADarkScreenAndEndsOnAKeyOrAFreshClick) {
    struct Case {
        const char* name;
        std::function<void(HeadlessHost&)> before;  // what is queued before the check
        std::function<void(HeadlessHost&)> ending;
    };
    const Case cases[] = {
        {"a key", [](HeadlessHost&) {}, [](HeadlessHost& p) { p.key(' '); }},
        {"a click", [](HeadlessHost&) {}, [](HeadlessHost& p) {
             p.press();
             p.release();
         }},
        {"a click after the button held from before is let go",
         [](HeadlessHost& p) { p.press(); },
         [](HeadlessHost& p) {
             p.release();
             p.press();
             p.release();
         }},
    };
    constexpr std::uint8_t picture = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        Game& g = rig.g();
        rig.dir.write("data/C_Z66.FNT", blockFont());
        loadFont(g.font, g.data, "C_Z66.FNT");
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
        c.ending(rig.platform);

        EXPECT_NO_THROW(showFileError(g.errorScreen(), loadErrorText)) << "the message waited past its ending";
        EXPECT_TRUE(seen) << "white on black, mid-screen, while it waits";
        EXPECT_TRUE(rig.platform.scriptDone()) << "it waited for its ending";
        EXPECT_EQ(g.video.registers, dark) << "the palette in force comes back";
        EXPECT_FALSE(rig.machine.keyWaiting());
        EXPECT_EQ(readButtons(g.input), 0);
    }
}

}  // namespace
}  // namespace zavik::testing
