// Game type 4's welcome: the ice land gives 10000 points once per run.
#include "extras_parts.h"
#include "figures.h"
#include "story.h"
#include "texts.h"

namespace zavik::data {

using namespace paint;
using namespace story;

void addIceLandWelcome(DataSet& set) {
    Image img;
    Image view(320, 130);
    iceLand(view, 2010, true);
    igloo(view, 230, 120, 36, true);
    person(view, Who::apprentice, 90, 126, 62, posed(false, Arm::raise, Arm::staff));
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 320; ++x) img.px[img.index(x, y)] = view.px[view.index(x, y)];
    fillRect(img, 0, 130, 320, 70, textured(vertical(130, 200, {{0, hex(0xe8f4ff)}, {1, hex(0x90b0d8)}}), 0.08f, 20, 4, 2011));
    // An open chest heaped with ice crystals.
    chest(img, 156, 144, 60, 28, true);
    glow(img, 168, 110, 60, {200, 230, 255}, 0.7f);
    for (int k = 0; k < 11; ++k)
        crystal(img, 136 + k * 5.6f, 113 - static_cast<float>((k * 7) % 4) * 1.5f, 3.5f + (k % 3) * 0.6f,
                k % 2 ? hex(0x80d0ff) : hex(0xf0f8ff), 0.3f);
    panel(img, 10, 150, 300, 44, hex(0x0a1a3a), 0.75f, hex(0xc0e0ff));

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&img}, g);
    Canvas c = toCanvas(img, pal.palette(), g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
    textBlock(c, paintedLines("iceWelcome.heading"), 160, 6, 10, ink({255, 230, 120}), ink({0, 0, 20}), 3);
    textBlock(c, paintedLines("iceWelcome.text"),
              160, 156, 12, ink({255, 255, 255}), ink({0, 0, 20}));
    extras::store(set, "ZAV201.QPC", c, pal);
}


}  // namespace zavik::data
