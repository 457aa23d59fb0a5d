// What the extra pictures share: their palette group and how they are stored.
#include "art_common.h"
#include "extras_parts.h"

namespace zavik::data {

namespace extras {

void fixTextColours(paint::Group& g) {
    const PaletteBuilder base = ui::basePalette({0, 0, 0}, {0, 0, 0});
    for (int entry = 7; entry <= 16; ++entry) g.fixed[entry] = base.colour(entry);
}

paint::Group ownPalette() {
    paint::Group g;
    g.fixed[0] = {0, 0, 0};
    g.fixed[255] = {255, 255, 255};
    fixTextColours(g);
    g.classes[0] = paint::range(1, 255);
    g.dither = 9.0f;
    return g;
}

void store(DataSet& set, const std::string& name, const Canvas& canvas, const PaletteBuilder& palette,
           const std::string& shownWith) {
    set.addPicture(name, canvas.toPage(), palette, shownWith);
}

}  // namespace extras

}  // namespace zavik::data
