// A compressed picture file (.QPC): loaded with and without its palette into
// the pages the game loads pictures into, then shown.
#include "fuzz_support.h"
#include "gfx/palette_effects.h"
#include "gfx/picture.h"

using namespace zavik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeScratchFile("ZAV1A.QPC", {data, size});
    fuzz::Rig rig;
    Video& v = rig.g().video;
    fuzz::markPages(v);
    for (int dest = 1; dest <= 4; ++dest) {
        const fuzz::PageGuard guard(v);
        loadPicture(v, rig.g().data, workPage, static_cast<PageId>(dest), "ZAV1A.QPC", dest == 2 ? takePalette : keepPalette);
        guard.check(v, {dest, 5}, "loadPicture");
    }
    const fuzz::PageGuard guard(v);
    applyPalette(v);
    showPage(v, backgroundPage);
    guard.check(v, {0}, "showPage");
    return 0;
}
