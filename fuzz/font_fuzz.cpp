// The font file (C_Z66.FNT): every glyph drawn at the page's corners and
// edges, partly beyond them, centred texts of every length, and numbers.
#include <climits>
#include <string>

#include "fuzz_support.h"
#include "text/font.h"

using namespace zavik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeScratchFile("C_Z66.FNT", {data, size});
    fuzz::Rig rig;
    Game& g = rig.g();
    Video& v = g.video;
    loadFont(g.font, g.data, "C_Z66.FNT");
    fuzz::markPages(v);
    const fuzz::PageGuard guard(v);

    // Page 3 lies between pages 2 and 4: any overrun shows on one of them.
    constexpr PageId page = savedPage;
    const int xs[] = {0, 1, screenWidth - 6, screenWidth - 5, screenWidth - 3, screenWidth - 1};
    const int ys[] = {0, screenHeight - 8, screenHeight - 5, screenHeight - 1};
    for (int code = 1; code < 256; ++code) {
        const std::string glyph(1, static_cast<char>(code));
        for (int x : xs)
            for (int y : ys) drawText(v, g.font, page, glyph, x, y, code, code % 3 == 0 ? -1 : 7);
    }
    std::string all;
    for (int code = 1; code < 256; ++code) {
        all += static_cast<char>(code);
        if (code % 17 == 0) drawText(v, g.font, page, all, -1, code % screenHeight, 255, code % 2 ? -1 : 0);
    }
    for (std::int32_t value : {INT32_MIN, -1, 0, 7, INT32_MAX}) {
        drawNumber(v, g.font, page, value, 0, 0, 200, 1);
        drawNumber(v, g.font, page, value, screenWidth, screenHeight - 8, 200, -1);
        drawNumberLeft(v, g.font, page, value, screenWidth - 6, screenHeight - 8, 200, 1);
    }
    guard.check(v, {static_cast<int>(page)}, "text drawing");
    return 0;
}
