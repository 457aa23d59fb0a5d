// The raw picture file (ZAV0C.PIC): loaded into every page number, then the
// level picker is drawn over it as the game does.
#include "fuzz_support.h"
#include "gfx/picture.h"

using namespace zavik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeScratchFile("ZAV0C.PIC", {data, size});
    fuzz::Rig rig;
    Video& v = rig.g().video;
    fuzz::markPages(v);
    for (int page : {0, 1, 2, 3, 4, 5}) {
        const fuzz::PageGuard guard(v);
        loadRawPicture(v, rig.g().data, static_cast<PageId>(page), "ZAV0C.PIC");
        if (page >= 1) {
            guard.check(v, {page}, "loadRawPicture");
        } else {
            guard.check(v, {}, "loadRawPicture of no page");
        }
    }
    return 0;
}
