// The story pages put together: each group paints its pages; chapters 1 to 9
// are shown with the colours of the level-end screen, so they are mapped onto
// its palette; the finale has colours of its own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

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

// The level-end palette is built of ramps, sixteen entries each from dark to
// light. A plain nearest-colour dither lets a soft gradient hop between
// neighbouring ramps (a teal sea turns blue, then teal again) and leaves hard
// horizontal bands. Here every colour is placed on the nearest step of one
// ramp (two neighbouring entries) and dithered between just those two, so a
// gradient stays on its ramp and runs smooth.
}  // namespace

Canvas story::ditherAlongRamps(const Image& img, const Palette& palette, const std::vector<int>& allowed) {
    struct Step {
        int a, b;
        Col from, to;
    };
    auto colourOf = [&](int e) {
        auto k = static_cast<std::size_t>(e) * 3;
        // As PaletteBuilder::colour gives it, so colours taken from the palette land on their entry.
        auto channel = [](int v) { return static_cast<float>(v * 255 / 63); };
        return Col{channel(palette[k]), channel(palette[k + 1]), channel(palette[k + 2])};
    };
    std::vector<Step> steps;
    for (std::size_t n = 0; n < allowed.size(); ++n) {
        int e = allowed[n];
        steps.push_back({e, e, colourOf(e), colourOf(e)});
        if (n + 1 < allowed.size() && allowed[n + 1] == e + 1) {
            Col a = colourOf(e), b = colourOf(e + 1);
            Col d = b - a;
            // Neighbouring entries of one ramp lie close; the jump from the
            // light end of one ramp to the dark end of the next does not.
            if (d.r * d.r + d.g * d.g + d.b * d.b < 90.0f * 90.0f) steps.push_back({e, e + 1, a, b});
        }
    }
    // Where a colour lies along a step (0..1), and how far it is off it.
    auto along = [](const Step& s, Col c) {
        Col d = s.to - s.from, rel = c - s.from;
        float len = d.r * d.r + d.g * d.g + d.b * d.b;
        float t = len > 0 ? std::clamp((rel.r * d.r + rel.g * d.g + rel.b * d.b) / len, 0.0f, 1.0f) : 0.0f;
        Col off = c - (s.from + d * t);
        float rm = (c.r + s.from.r) / 2;
        return std::pair{t, (2 + rm / 256) * off.r * off.r + 4 * off.g * off.g + (2 + (255 - rm) / 256) * off.b * off.b};
    };
    auto nearestStep = [&](Col c) {
        float bestD = 1e30f;
        std::size_t best = 0;
        for (std::size_t n = 0; n < steps.size(); ++n) {
            float dist = along(steps[n], c).second;
            if (dist < bestD) bestD = dist, best = n;
        }
        return best;
    };
    Canvas out(img.width, img.height, 0);
    // The nearest step is looked up once per small cube of colours; where the
    // colour lies along it is measured for every pixel.
    std::unordered_map<int, std::size_t> cache;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            std::size_t i = img.index(x, y);
            Col c = img.px[i];
            auto byte = [](float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
            int r = byte(c.r), g = byte(c.g), b = byte(c.b);
            int key = (r >> 1) << 14 | (g >> 1) << 7 | (b >> 1);
            auto hit = cache.find(key);
            if (hit == cache.end())
                hit = cache.emplace(key, nearestStep({(r & ~1) + 0.5f, (g & ~1) + 0.5f, (b & ~1) + 0.5f})).first;
            const Step& s = steps[hit->second];
            float t = along(s, {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)}).first;
            out.pixels[i] = static_cast<std::uint8_t>(t > bayer(x, y) ? s.b : s.a);
        }
    return out;
}

namespace {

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
        Canvas c = story::ditherAlongRamps(painted[n], palette, g.classes[0]);
        writeCaptions(c, pages[n], ink);
        set.addPicture(pages[n].name, c.toPage(), palette, planned, shownWith);
    }
    addFinale(set);
}

}  // namespace zavik::data
