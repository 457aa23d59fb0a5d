// Game type 4's welcome: the ice land gives 10000 points once per run.
#include "extras_parts.h"
#include "story.h"

namespace zavik::data {

using namespace paint;
using namespace story;

void addIceLandWelcome(DataSet& set) {
    Image img;
    Image view(320, 130);
    iceLand(view, 2010, true);
    igloo(view, 230, 120, 36, true);
    FigureStyle a = apprentice();
    figure(view, 90, 126, 60, a);
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 320; ++x) img.px[img.index(x, y)] = view.px[view.index(x, y)];
    fillRect(img, 0, 130, 320, 70, textured(vertical(130, 200, {{0, hex(0xe8f4ff)}, {1, hex(0x90b0d8)}}), 0.08f, 20, 4, 2011));
    // A chest of ice crystals.
    fillRect(img, 128, 112, 64, 34, textured(vertical(112, 146, {{0, hex(0x8a5a30)}, {1, hex(0x3a2010)}}), 0.3f, 2, 8, 2012));
    frame(img, 128, 112, 64, 34, 2, hex(0x5a4010), hex(0xffe090));
    for (int k = 0; k < 9; ++k) crystal(img, 134 + k * 6.5f, 108 - (k % 3) * 3.0f, 4, k % 2 ? hex(0x80d0ff) : hex(0xffffff), 0.4f);
    glow(img, 160, 104, 60, {200, 230, 255}, 0.7f);
    panel(img, 10, 150, 300, 44, hex(0x0a1a3a), 0.75f, hex(0xc0e0ff));

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&img}, g);
    Canvas c = toCanvas(img, pal.palette(), g);
    auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
    textBlock(c, {"10000 PUNKTE!"}, 160, 6, 10, ink({255, 230, 120}), ink({0, 0, 20}), 3);
    textBlock(c, {"WILLKOMMEN IM EISLAND, DER FÜNFTEN WELT!", "WER ALS ERSTER HIERHER FINDET, BEKOMMT DEN",
                  "SCHATZ DES NORDLICHTS: 10000 PUNKTE GESCHENKT."},
              160, 156, 12, ink({255, 255, 255}), ink({0, 0, 20}));
    extras::store(set, "ZAV201.QPC", c, pal);
}


}  // namespace zavik::data
