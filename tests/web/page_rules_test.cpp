// The web host's rules that need no browser: the canvas's sharp size and the
// meaning of the page's keys.
#include <gtest/gtest.h>

#include <string>

#include "host/web/page_rules.h"
#include "machine/keymap.h"

namespace zavik {
namespace {

TEST(SharpCanvas, WholeFactorsPerDirectionAtLeastOne) {
    struct Case {
        int boxW, boxH;
        double ratio;
        int width, height;
    };
    const Case cases[] = {
        {1280, 960, 1.0, 1280, 800},  // 4 x 4, the browser smooths 800 rows to 960
        {960, 720, 1.0, 960, 600},
        {320, 240, 1.0, 320, 200},
        {1279, 959, 1.0, 960, 800},   // one pixel short of 4 across
        {100, 75, 1.0, 320, 200},     // smaller than the picture
        {640, 480, 2.0, 1280, 800},   // counted in device pixels
        {1024, 768, 1.25, 1280, 800},
        {1000, 750, 0.0, 960, 600},   // no ratio known: 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boxW) + "x" + std::to_string(c.boxH) + " at " + std::to_string(c.ratio));
        const CanvasSize s = sharpCanvasSize(Letterbox{0, 0, c.boxW, c.boxH}, c.ratio);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
    }
}

TEST(PageKeys, CharactersNamedKeysAndTheBrowsersShortcuts) {
    struct Case {
        const char* key;
        bool ctrl, alt, meta;
        PageKey::Kind kind;
        int dosCode;  // characters: the code the machine makes of them
        HostKey named;
    };
    using K = PageKey::Kind;
    const Case cases[] = {
        {"a", false, false, false, K::character, 'a', {}},
        {"Z", false, false, false, K::character, 'Z', {}},
        {"\xC3\x84", false, false, false, K::character, 142, {}},  // Ä
        {"\xC3\x96", false, false, false, K::character, 153, {}},  // Ö
        {"\xC3\xBC", false, false, false, K::character, 129, {}},  // ü
        {"\xC3\x9F", false, false, false, K::character, 225, {}},  // ß
        {"\xE2\x82\xAC", false, false, false, K::character, 0, {}},  // €: a character DOS had not
        {"@", true, true, false, K::character, '@', {}},             // AltGr is Ctrl+Alt
        {"Enter", false, false, false, K::named, 0, HostKey::enter},
        {"Backspace", false, false, false, K::named, 0, HostKey::backspace},
        {"Delete", false, false, false, K::named, 0, HostKey::del},
        {"ArrowLeft", false, false, false, K::named, 0, HostKey::left},
        {"r", true, false, false, K::none, 0, {}},           // reload
        {"c", false, false, true, K::none, 0, {}},           // Meta shortcuts
        {"ArrowLeft", false, true, false, K::none, 0, {}},   // back
        {"F5", false, false, false, K::none, 0, {}},
        {"F11", false, false, false, K::none, 0, {}},
        {"F12", false, false, false, K::none, 0, {}},
        {"Tab", false, false, false, K::none, 0, {}},        // to the page's controls
        {"Shift", false, false, false, K::none, 0, {}},
        {"Dead", false, false, false, K::none, 0, {}},
        {"", false, false, false, K::none, 0, {}},
        {"\xC3", false, false, false, K::none, 0, {}},       // cut UTF-8
        {"ab", false, false, false, K::none, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key \"") + c.key + "\"" + (c.ctrl ? " ctrl" : "") + (c.alt ? " alt" : "") +
                     (c.meta ? " meta" : ""));
        const PageKey k = pageKeyOf(c.key, c.ctrl, c.alt, c.meta);
        ASSERT_EQ(k.kind, c.kind);
        if (k.kind == K::character) {
            EXPECT_EQ(dosCodeOfCharacter(k.character), c.dosCode);
        } else if (k.kind == K::named) {
            EXPECT_EQ(k.key, c.named);
        }
    }
}

TEST(ChangedRows, TheBandFromTheFirstToTheLastChangedRow) {
    const std::vector<std::uint32_t> before(screenBytes, 0x123456);
    struct Case {
        std::vector<int> changedPixels;
        RowSpan band;
    };
    const Case cases[] = {
        {{}, RowSpan{}},
        {{0}, {0, 0}},
        {{screenBytes - 1}, {199, 199}},
        {{5 * 320 + 319, 90 * 320, 40 * 320 + 7}, {5, 90}},
        {{0, screenBytes - 1}, {0, 199}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> after = before;
        for (int at : c.changedPixels) after[static_cast<std::size_t>(at)] ^= 1;
        const RowSpan band = changedRows(before, after);
        EXPECT_EQ(band.empty(), c.band.empty());
        if (!c.band.empty()) {
            EXPECT_EQ(band.first, c.band.first);
            EXPECT_EQ(band.last, c.band.last);
        }
    }
    // What waits to be drawn grows to cover every band since the last draw.
    const RowSpan waiting = RowSpan{}.joined({10, 20}).joined({}).joined({150, 160});
    EXPECT_EQ(waiting.first, 10);
    EXPECT_EQ(waiting.last, 160);
}

}  // namespace
}  // namespace zavik
