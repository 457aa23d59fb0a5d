// The story pages put together: each group paints its pages; chapters 1 to 9
// are shown with the colours of the level-end screen, so they are mapped onto
// its palette; the finale has colours of its own.
#include <cstdio>

#include "extras_parts.h"
#include "story.h"

namespace zavik::data {

using namespace paint;

namespace {

Image paintPage(const story::Page& page) {
    Image img;
    if (!page.framed) {
        page.paint(img);
        return img;
    }
    // A carved frame around the illustration, a dark text field below.
    fillRect(img, 0, 0, 320, 200, textured(vertical(0, 200, {{0, hex(0x2a1a3a)}, {1, hex(0x0e0818)}}), 0.25f, 20, 8, 7));
    Image view(story::viewW, story::viewH);
    page.paint(view);
    for (int y = 0; y < story::viewH; ++y)
        for (int x = 0; x < story::viewW; ++x)
            img.px[img.index(story::viewX + x, story::viewY + y)] = view.px[view.index(x, y)];
    frame(img, story::viewX, story::viewY, story::viewW, story::viewH, 4, hex(0x4a3010), hex(0xffe0a0));
    panel(img, 8, story::textTop - 4, 304, 54, hex(0x06040c), 0.5f, hex(0x8a6a9a));
    return img;
}

template <class Ink>
void writeCaptions(Canvas& c, const story::Page& page, const Ink& ink) {
    for (const story::Caption& cap : page.captions)
        textBlock(c, cap.lines, cap.centreX, cap.y, cap.lineHeight, ink(cap.ink), ink(cap.shadow), cap.scale);
}

void addFinale(DataSet& set) {
    story::Page page = story::finalePage();
    Image img = paintPage(page);
    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&img}, g);
    Canvas c = toCanvas(img, pal.palette(), g);
    writeCaptions(c, page, [&](Col col) { return nearest(pal.palette(), g.classes[0], col); });
    extras::store(set, page.name, c, pal);
}

}  // namespace

void addStory(DataSet& set) {
    std::vector<story::Page> pages = story::openingPages();
    for (auto* group : {&story::worldPages, &story::fortressPages})
        for (story::Page& p : (*group)()) pages.push_back(std::move(p));

    const PictureEntry* levelEnd = set.picture("ZAV51.QPC");
    Palette palette{};
    std::bitset<256> planned;
    std::string shownWith;
    Group g;
    g.dither = 14.0f;
    if (levelEnd) {
        palette = levelEnd->palette;
        planned = levelEnd->planned;
        shownWith = "ZAV51.QPC";
    }

    std::vector<Image> painted;
    for (const story::Page& page : pages) painted.push_back(paintPage(page));
    if (!levelEnd) {
        // Without the level-end picture (a partial data set) the story brings its own colours.
        std::vector<const Image*> all;
        for (const Image& img : painted) all.push_back(&img);
        PaletteBuilder pal = reduce(all, extras::ownPalette());
        palette = pal.palette();
        planned = pal.planned();
        std::fprintf(stderr, "zavik-data: ZAV51.QPC missing, story pictures use a palette of their own\n");
    }
    g.classes[0] = plannedEntries(planned);
    auto ink = [&](Col c) { return nearest(palette, g.classes[0], c); };

    for (std::size_t n = 0; n < pages.size(); ++n) {
        Canvas c = toCanvas(painted[n], palette, g);
        writeCaptions(c, pages[n], ink);
        set.addPicture(pages[n].name, c.toPage(), palette, planned, shownWith);
    }
    addFinale(set);
}

}  // namespace zavik::data
