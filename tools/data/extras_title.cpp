// The start-up pictures: the studio logo, the title sequence with the name
// entry, and the two extra title pictures.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "extras_parts.h"
#include "logo.h"
#include "texts.h"

namespace zavik::data {

using namespace paint;

namespace {

const char* const studio = "KRAVENTIX";

// The master's speech bubble on the name-entry strip (screen rows, final place).
constexpr float bubbleX = 104, bubbleY = 38, bubbleW = 82, bubbleH = 52;

// ---------------------------------------------------------------- studio logo
//
// The studio's mark: a glass prism takes a beam of white light from the left
// and sends the colours out as a band that runs under the name, which stands
// in polished chrome. The light comes from the upper left everywhere: lit
// bevels on the upper-left edges, dark ones lower right, shadows fall right.

// Where the mark sits in the strip (strip rows 0..39; on screen the strip
// ends with its top at row 65).
constexpr int logoStripH = 40, logoStripY = 65;
constexpr float wordScale = 4.0f, wordTop = 2.0f;
constexpr float prismLeft = 22, prismRight = 62, prismTop = 1.5f, prismBottom = 36.5f;
constexpr float bandTop = 31.0f;  // the spectrum band under the name, six rows
const Col spectrum[] = {hex(0xff3040), hex(0xff9020), hex(0xffe040), hex(0x40d860), hex(0x3890ff), hex(0x9a50ff)};

float wordLeft() { return prismRight + 10; }

// Chrome: sky above the waist, a hard dark horizon, warm ground below.
Col chromeAt(float v) {
    return gradientAt({{0.0f, hex(0xf4f8ff)},
                       {0.30f, hex(0x9cc4f0)},
                       {0.47f, hex(0xe8f0ff)},
                       {0.50f, hex(0x2a2038)},
                       {0.62f, hex(0x6a4a3a)},
                       {0.85f, hex(0xd8a878)},
                       {1.0f, hex(0xfff0d0)}},
                      std::clamp(v, 0.0f, 1.0f));
}

// Letters of a mask cut with bevels: `ink` says which pixels are letter.
void bevelled(Image& img, int x0, int y0, int x1, int y1, const std::function<bool(int, int)>& ink, float top,
              float bottom, int bevel) {
    fillRegion(img, x0, y0, x1, y1, [&](float px, float py) { return ink(static_cast<int>(px), static_cast<int>(py)); },
               [&](float px, float py) {
                   const int x = static_cast<int>(px), y = static_cast<int>(py);
                   bool litEdge = false, darkEdge = false;
                   for (int d = 1; d <= bevel; ++d) {
                       litEdge = litEdge || !ink(x, y - d) || !ink(x - d, y);
                       darkEdge = darkEdge || !ink(x, y + d) || !ink(x + d, y);
                   }
                   const Col face = chromeAt((py - top) / (bottom - top));
                   if (litEdge && !darkEdge) return lerp(face, Col{255, 255, 255}, 0.75f);
                   if (darkEdge && !litEdge) return lerp(face, hex(0x10102a), 0.6f);
                   return face;
               });
}

// A four-pointed glint.
void glint(Image& img, float x, float y, float r, float alpha = 1.0f) {
    strokeLine(img, x - r, y, x + r, y, 0.8f, flat({255, 255, 255}), 0.8f * alpha);
    strokeLine(img, x, y - r * 0.7f, x, y + r * 0.7f, 0.8f, flat({255, 255, 255}), 0.8f * alpha);
    fillEllipse(img, x, y, 1.1f, 1.1f, flat({255, 255, 255}), alpha);
}

// The mark with its top-left corner of the strip at row `top`: beam, prism,
// spectrum band, chrome name. `shadows` also casts the shadows to the lower
// right (on the backdrop, not over the black of the rising strip).
void studioMark(Image& img, float top, bool shadows) {
    const std::string word = studio;
    const float wx = wordLeft(), wy = top + wordTop;
    const float pl = prismLeft, pr = prismRight, pt = top + prismTop, pb = top + prismBottom, pc = (pl + pr) / 2;
    // Where the beam meets the left face, and where the colours leave the right one.
    const float inX = pl + (pc - pl) * 0.55f, inY = pb - (pb - pt) * 0.55f;
    const float outX = pc + (pr - pc) * 0.38f, outY = pt + (pb - pt) * 0.38f;
    Image mask(img.width, img.height);
    mask.makeTransparent();
    lettering(mask, word, wx, wy, wordScale, flat({255, 255, 255}));
    auto drawn = [&](int x, int y) { return mask.inside(x, y) && mask.opaque[mask.index(x, y)] && mask.get(x, y).r > 127; };
    auto letter = [&](int x, int y) { return drawn(x, y); };
    const int bx0 = static_cast<int>(wx) - 3, by0 = static_cast<int>(wy) - 3;
    const int bx1 = static_cast<int>(wx + letteringWidth(word, wordScale)) + 5;
    const int by1 = static_cast<int>(wy + 7 * wordScale) + 5;
    auto near = [&](float px, float py, float r, float dx, float dy) {
        for (int k = 0; k < 12; ++k) {
            float a = k * 3.14159265f / 6;
            if (letter(static_cast<int>(std::floor(px - dx + std::cos(a) * r)), static_cast<int>(std::floor(py - dy + std::sin(a) * r))))
                return true;
        }
        return letter(static_cast<int>(std::floor(px - dx)), static_cast<int>(std::floor(py - dy)));
    };
    const std::vector<Point> prism = {{pc, pt}, {pr, pb}, {pl, pb}};
    if (shadows) {
        fillRegion(img, bx0, by0, bx1 + 3, by1 + 3, [&](float px, float py) { return near(px, py, 1.2f, 3, 3); },
                   flat(hex(0x020108)), 0.7f);
        fillPolygon(img, {{pc + 3, pt + 3}, {pr + 3, pb + 3}, {pl + 3, pb + 3}}, flat(hex(0x020108)), 0.7f);
    }
    // The white beam from the left edge to the prism, brightest at its core.
    strokeLine(img, 0, inY - inX * 0.28f, inX, inY, 3.0f, flat(hex(0xb0b8d0)), 0.55f);
    strokeLine(img, 0, inY - inX * 0.28f, inX, inY, 1.2f, flat({255, 255, 255}));
    // The colours fan out from the right face, bend down to the band and run
    // under the name to its end.
    const float bandEnd = wx + letteringWidth(word, wordScale) + 2;
    for (int k = 0; k < 6; ++k) {
        const float ty = top + bandTop + k, sy = outY + k * 0.45f;
        std::vector<Point> ribbon;
        const float bendX = pr + 14;
        for (int s = 0; s <= 12; ++s) {
            float t = s / 12.0f, e = t * t * (3 - 2 * t);
            ribbon.push_back({outX + (bendX - outX) * t, sy + (ty - sy) * e});
        }
        ribbon.push_back({bandEnd - k * 0.5f, ty});
        for (std::size_t i = 0; i + 1 < ribbon.size(); ++i)
            strokeLine(img, static_cast<float>(ribbon[i].x), static_cast<float>(ribbon[i].y) + 0.5f,
                       static_cast<float>(ribbon[i + 1].x), static_cast<float>(ribbon[i + 1].y) + 0.5f, 1.05f,
                       flat(spectrum[k]));
    }
    // A lit top edge and a dark lower edge keep the band a solid ribbon.
    strokeLine(img, pr + 14, top + bandTop - 0.5f, bandEnd, top + bandTop - 0.5f, 0.7f, flat({255, 255, 255}), 0.6f);
    strokeLine(img, pr + 14, top + bandTop + 6.4f, bandEnd, top + bandTop + 6.4f, 0.7f, flat(hex(0x100820)), 0.8f);
    // The prism: a dark rim, glass that is light where the beam enters,
    // the colours glowing inside towards the right face.
    fillPolygon(img, {{pc, pt - 1.5f}, {pr + 1.6f, pb + 0.8f}, {pl - 1.6f, pb + 0.8f}}, flat(hex(0x0c0a20)));
    fillPolygon(img, prism, [=](float px, float py) {
        float across = std::clamp((px - pl) / (pr - pl), 0.0f, 1.0f);
        float down = std::clamp((py - pt) / (pb - pt), 0.0f, 1.0f);
        Col glass = lerp(hex(0x8aa8e0), hex(0x1a1e5a), across * 0.7f + down * 0.3f);
        // The rainbow inside the glass, between entry and exit.
        float inside = std::clamp((px - inX) / (outX - inX), 0.0f, 1.0f);
        float lineY = inY + (outY - inY) * inside;
        float spread = 1.0f + 5.0f * inside;
        float u = (py - lineY) / spread;
        if (u > -0.5f && u < 3.5f && px > inX && px < outX + 2) {
            int band = std::clamp(static_cast<int>((u + 0.5f) * 1.5f), 0, 5);
            glass = lerp(glass, spectrum[band], 0.35f + 0.4f * inside);
        }
        return glass;
    });
    // The facets: the light side of the prism is its left face.
    fillPolygon(img, {{pc, pt + 4}, {pc - 3.5f, pb - 4}, {pl + 5, pb - 2.5f}}, flat(hex(0xdce8ff)), 0.35f);
    strokeLine(img, pc, pt, pl, pb, 1.4f, flat(hex(0xf8fcff)));        // lit left edge
    strokeLine(img, pc, pt, pr, pb, 1.1f, flat(hex(0x5a6aa0)));        // shaded right edge
    strokeLine(img, pl, pb, pr, pb, 1.2f, flat(hex(0x20204a)));        // base in shadow
    strokeLine(img, pc, pt + 3, pc, pb - 1, 0.6f, flat(hex(0xc0d0ff)), 0.35f);  // the back edge seen through the glass
    glow(img, inX, inY, 9, {255, 255, 255}, 0.8f);
    glow(img, outX, outY + 1, 7, {255, 240, 220}, 0.5f);
    // The name: dark rim, chrome faces with bevels.
    fillRegion(img, bx0, by0, bx1, by1, [&](float px, float py) { return near(px, py, 1.3f, 0, 0); }, flat(hex(0x0c0a20)));
    bevelled(img, bx0, by0, bx1, by1, letter, wy, wy + 7 * wordScale, 1);
    glint(img, wx + 1.2f * wordScale, wy + 0.6f * wordScale, 4.5f);
    glint(img, pc, pt + 1, 5.5f);
    glint(img, bandEnd - 2, top + bandTop, 3.5f, 0.8f);
}

// QRT2: the studio's hall. A dark wall, the beam's lamp off to the left, a
// polished black floor that mirrors the mark.
Image logoBackground() {
    Image img;
    const float horizon = logoStripY + logoStripH + 4;  // the mark stands on the floor
    skyGradient(img, 0, 200, {{0.0f, hex(0x020208)}, {0.40f, hex(0x0c0c26)}, {0.54f, hex(0x1c1a44)}, {1.0f, hex(0x000000)}});
    // The wall: plain dark plaster; a spotlight from above pours a cone of
    // light down onto the mark and lays a pool of it on the floor.
    const float spotX = 172;
    for (int y = 0; y < static_cast<int>(horizon); ++y)
        for (int x = 0; x < 320; ++x) {
            const float halfWidth = 22 + y * 0.6f;
            const float across = std::fabs(x + 0.5f - spotX) / halfWidth;
            const float cone = std::clamp(1.0f - across * across, 0.0f, 1.0f);
            img.blend(x, y, hex(0x6a68c0), cone * (0.08f + 0.32f * y / horizon));
        }
    // The floor: large dark tiles in perspective seen from a little above,
    // the joints fading into the distance.
    const float vx = 160, eye = 40, tileSize = 44;
    for (int y = static_cast<int>(horizon); y < 200; ++y) {
        const float depth = y + 0.5f - horizon;
        const float z = 160.0f * eye / depth;  // distance into the room
        const float joint = std::clamp((depth - 3.0f) / 30.0f, 0.0f, 1.0f);
        for (int x = 0; x < 320; ++x) {
            const float across = (x + 0.5f - vx) * eye / depth;
            const float fx = across / tileSize - std::floor(across / tileSize);
            const float fz = z / tileSize - std::floor(z / tileSize);
            const float pixelAcross = eye / depth / tileSize, pixelDeep = z / depth / tileSize;
            const int tile = (static_cast<int>(std::floor(across / tileSize)) + static_cast<int>(std::floor(z / tileSize))) & 1;
            // Big slabs of polished black stone: barely told apart, thin joints.
            Col c = tile ? hex(0x0e0e26) : hex(0x11102c);
            if (fx < pixelAcross * 0.8f || fz < pixelDeep * 0.8f) c = lerp(c, hex(0x050514), joint * 0.7f);
            img.px[img.index(x, y)] = c * std::clamp(0.55f + depth / 90.0f, 0.0f, 1.1f);
        }
    }
    // The lamp's sheen on the floor, to the left, and the spotlight's pool.
    glow(img, 40, horizon + 18, 130, {50, 50, 90}, 0.5f);
    for (int y = static_cast<int>(horizon); y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const float dx = (x + 0.5f - spotX) / 120.0f, dy = (y + 0.5f - horizon - 26) / 22.0f;
            const float pool = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
            img.blend(x, y, hex(0x4a48a0), 0.4f * pool * pool);
        }
    // The mirror image of the mark in the floor, broken by the tiles' joints.
    Image mark(320, 200);
    mark.makeTransparent();
    studioMark(mark, logoStripY, false);
    for (int y = static_cast<int>(horizon); y < 200; ++y) {
        int from = static_cast<int>(2 * horizon) - y - 1;
        // A short mirror of the spectrum band and the prism's foot only: it
        // ends before the letters, whose few mirrored rows would only read
        // as specks, and leaves bare floor where the "presents" plate rests.
        if (from < logoStripY + bandTop - 1) break;
        float fade = 0.5f * (1.0f - (y - horizon) / 14.0f);
        if (fade <= 0) break;
        for (int x = 0; x < 320; ++x) {
            std::size_t s = mark.index(x, from);
            if (!mark.opaque[s]) continue;
            img.blend(x, y, mark.px[s], fade);
        }
    }
    // A line of light where the wall meets the floor.
    fillRect(img, 0, horizon - 1, 320, 1, flat(hex(0x3a3a70)), 0.8f);
    studioMark(img, logoStripY, true);
    return img;
}

// Where the game sets the rising "presents" plate down, and the plate's
// width that puts its middle under the middle of the name.
constexpr int presentsLanding = 135;
int presentsPlateWidth() {
    const int nameAxis = static_cast<int>(std::lround(wordLeft() + letteringWidth(studio, wordScale) / 2));
    return std::max(2 * (nameAxis - presentsLanding), textWidth(cp437(paintedText("logo.presents"))) + 10);
}

void addLogoImpl(DataSet& set) {
    // QRT0: the mark in rows 0..39 (the strip rises from the bottom edge to
    // row 65 over black) and the "presents" plate at (0, 155), which rises to
    // (135, 131) over QRT2.
    Image sprites;
    sprites.makeTransparent();
    studioMark(sprites, 0, false);
    {
        // The plate: black glass in a chrome rim, lit at the top and left
        // like the letters; the colours of the band at both ends.
        // The game lifts it to x 135 whatever its width: wide enough that its
        // middle stands under the middle of the name, in both languages.
        const float px = 0, py = 155, ph = 16;
        const float pw = static_cast<float>(presentsPlateWidth());
        fillRect(sprites, px, py, pw, ph, flat(hex(0x0c0a20)));
        fillRect(sprites, px + 1, py + 1, pw - 2, ph - 2, [=](float, float y) { return chromeAt((y - py) / ph); });
        fillRect(sprites, px + 1, py + 1, pw - 2, 1, flat(hex(0xffffff)));
        fillRect(sprites, px + 1, py + 1, 1, ph - 2, flat(hex(0xffffff)));
        fillRect(sprites, px + 2, py + 2, pw - 4, ph - 4,
                 vertical(py + 2, py + ph - 2, {{0, hex(0x04040e)}, {0.15f, hex(0x2a2a5a)}, {0.5f, hex(0x12123a)}, {1, hex(0x060618)}}));
        for (int k = 0; k < 6; ++k) fillRect(sprites, px + 3 + k * 2.0f, py + ph - 4, 2, 1, flat(spectrum[k]));
        for (int k = 0; k < 6; ++k) fillRect(sprites, px + pw - 15 + k * 2.0f, py + ph - 4, 2, 1, flat(spectrum[k]));
    }

    Image back = logoBackground();

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&sprites, &back}, g);
    Canvas top = toCanvas(sprites, pal.palette(), g);
    Canvas bottom = toCanvas(back, pal.palette(), g);
    TextStyle plate;
    plate.colour = nearest(pal.palette(), g.classes[0], {255, 240, 200});
    plate.shadow = nearest(pal.palette(), g.classes[0], {5, 5, 20});
    const int plateW = presentsPlateWidth();
    drawLabelCentred(top, cp437(paintedText("logo.presents")), plateW / 2, 159, plate);
    TextStyle small;
    small.colour = nearest(pal.palette(), g.classes[0], {200, 210, 240});
    small.shadow = nearest(pal.palette(), g.classes[0], {0, 0, 8});
    // The motto on the same axis as the name and the plate.
    drawLabelCentred(bottom, paintedText("logo.motto"), presentsLanding + plateW / 2, 156, small);
    extras::store(set, "QRT0.QPC", top, pal);
    extras::store(set, "QRT2.QPC", bottom, pal, "QRT0.QPC");
}

// ---------------------------------------------------------------- title sequence

// The valley of Zavik at dusk: sky, far mountains, the lake.
void valley(Image& img, bool night) {
    if (night)
        skyGradient(img, 0, 130,
                    {{0, hex(0x040818)}, {0.5f, hex(0x142a5a)}, {0.85f, hex(0x3a5a8a)}, {1, hex(0x8a7a9a)}});
    else
        skyGradient(img, 0, 130,
                    {{0, hex(0x1a1648)}, {0.35f, hex(0x5a3a78)}, {0.7f, hex(0xd07060)}, {1, hex(0xffc070)}});
    stars(img, night ? 260 : 90, 0, night ? 110 : 60, night ? 23 : 29, night ? 1.0f : 0.6f);
    if (night) {
        glow(img, 250, 38, 70, {90, 110, 150}, 0.7f);
        // The full moon: a bright disc (it is the light, not lit), its seas
        // grey-blue patches, the limb a touch darker.
        glow(img, 250, 38, 22, {120, 130, 170}, 0.6f);
        // Round as shown at 4:3: 28 pixels across, fewer rows up and down.
        const float moonRows = static_cast<float>(rowsFor(14));
        fillEllipse(img, 250, 38, 14, moonRows, [=](float px, float py) {
            const float r = std::hypot((px - 250) / 14, (py - 38) / moonRows);
            const float sea = static_cast<float>(fbm(px / 6.0, py / 6.0, 3, 24));
            Col c = lerp(hex(0xfcfcff), hex(0xc8ccdc), r * r * 0.6f);
            if (sea > 0.55f) c = lerp(c, hex(0xa8b0c8), std::min(1.0f, (sea - 0.55f) * 5));
            return c;
        });
    } else {
        glow(img, 160, 128, 160, {255, 150, 60}, 0.7f);
        sphere(img, 160, 124, 16, hex(0xffa040), hex(0xffd070), hex(0xfff0c0));
    }
    cloud(img, 70, 50, 60, 9, night ? hex(0x8a9ac0) : hex(0xffc0a0), night ? hex(0x2a3050) : hex(0x804060), 41, 0.7f);
    cloud(img, 230, 76, 70, 7, night ? hex(0x8090b0) : hex(0xffd0a0), night ? hex(0x303050) : hex(0x904868), 43, 0.6f);
    Col farTop = night ? hex(0x4a5a80) : hex(0x8a5a8a), farBottom = night ? hex(0x202a48) : hex(0x4a2a58);
    ridge(img, 51, 128, 48, 0.011f, textured(vertical(80, 130, {{0, farTop}, {1, farBottom}}), 0.15f, 12, 6, 52), 1.0f,
          6, 0.7f);
    // The faces of the far range turned towards the light (the moon on the
    // right at night, the low sun in the middle at dusk) catch it in streaks
    // running down from the crests.
    const float lightX = night ? 250.0f : 160.0f;
    for (int x = 0; x < img.width; ++x) {
        const float top = ridgeHeight(51, x + 0.5f, 128, 48, 0.011f, 6, 0.7f);
        const float fall = ridgeHeight(51, x + 1.5f, 128, 48, 0.011f, 6, 0.7f) - ridgeHeight(51, x - 0.5f, 128, 48, 0.011f, 6, 0.7f);
        const float facing = (x < lightX ? fall : -fall);  // the slope goes down towards the light
        if (facing <= 0.15f) continue;
        const float strength = std::min(1.0f, facing), dir = x < lightX ? 1.0f : -1.0f;
        const Col light = night ? hex(0x9aaad0) : hex(0xffb890);
        // The face itself, lit for a little way below the crest ...
        const float faceLen = 3.0f + 5.0f * strength;
        for (int y = static_cast<int>(top); y < top + faceLen && y < 130; ++y)
            img.blend(x, y, light, 0.35f * strength * (1.0f - (y - top) / faceLen));
        // ... and gullies running down it, slanting the way the slope falls.
        if (hash2(x, 0, 53) % 4 != 0) continue;
        const float len = (6.0f + 14.0f * static_cast<float>(noise01(x, 1, 53))) * strength;
        strokeLine(img, x + 0.5f, top + 0.5f, x + 0.5f + dir * len * 0.7f, top + len, 0.8f, flat(light), 0.35f * strength);
    }
    ridge(img, 57, 140, 26, 0.018f,
          textured(vertical(110, 140, {{0, night ? hex(0x1a2a3a) : hex(0x3a3050)}, {1, night ? hex(0x0a1420) : hex(0x1a1228)}}),
                   0.25f, 6, 4, 58),
          1.0f, 5, 0.3f);
    haze(img, 100, 140, night ? hex(0x5a6a90) : hex(0xe09080), 0.0f, 0.35f);
    water(img, 140, 199, night ? hex(0x0a1830) : hex(0x302040), 0.35f, 61);
}

// The tower of colours: a round keep lit from the right (the low sun on the
// title card, the moon at night), stone courses, a shingled roof, lit
// windows and the mosaic of colour stones near the top.
void towerOfColours(Image& img, float x, float baseY, float w, float h, float glowAmount) {
    const float left = x - w / 2, top = baseY - h;
    auto round = [=](float px) {  // 0 shadow side .. 1 lit side of the round wall
        float u = std::clamp((px - left) / w, 0.0f, 1.0f);
        return std::clamp(0.5f + 0.55f * std::sin((u - 0.35f) * 3.0f), 0.0f, 1.0f);
    };
    Brush wall = [=](float px, float py) {
        int course = static_cast<int>((py - top) / 5);
        float joint = std::fmod(py - top, 5.0f) < 0.9f || std::fmod(px - left + (course % 2) * 3.5f, 7.0f) < 0.8f ? 0.7f : 1.0f;
        float grain = 0.9f + 0.2f * static_cast<float>(fbm(px / 2.0, py / 1.5, 2, 92));
        return lerp(hex(0x2a2434), hex(0xc8bcc8), round(px)) * (joint * grain);
    };
    fillRect(img, left, top, w, h, wall);
    // A corbelled ring under the roof.
    fillRect(img, left - 2, top - 3, w + 4, 3, [=](float px, float) { return lerp(hex(0x282030), hex(0xe0d4dc), round(px)); });
    // Roof: shingles in rows, the right flank lit.
    const float roofH = w * 1.5f;
    fillPolygon(img, {{left - 4, top - 2}, {x + 1, top - roofH}, {left + w + 4, top - 2}}, [=](float px, float py) {
        float l = std::clamp((px - (left - 4)) / (w + 8), 0.0f, 1.0f);
        float row = std::fmod(py - (top - roofH), 3.0f) < 0.8f ? 0.65f : 1.0f;
        return lerp(hex(0x1a1040), hex(0x8a6ad0), l * l) * row;
    });
    strokeLine(img, x + 1, top - roofH, x + 1, top - roofH - 7, 1.0f, flat(hex(0x3a3040)));
    fillPolygon(img, {{x + 1.5f, top - roofH - 7}, {x + 9, top - roofH - 5}, {x + 1.5f, top - roofH - 3}}, flat(hex(0xff5060)));
    // Windows down the tower, warm light inside, and a door at the foot.
    for (float wy = top + 22; wy < baseY - 20; wy += 18) {
        fillRect(img, x - 1.5f, wy - 1, 5, 8, flat(hex(0x140c18)));
        fillRect(img, x - 0.5f, wy, 3, 6, flat(hex(0xffd880)));
        glow(img, x + 1, wy + 3, 10, {255, 190, 90}, 0.35f * glowAmount + 0.2f);
    }
    fillRect(img, x - 4, baseY - 11, 9, 11, flat(hex(0x100810)));
    fillEllipse(img, x + 0.5f, baseY - 11, 4.5f, 3, flat(hex(0x100810)));
    fillRect(img, x - 3, baseY - 10, 7, 10, vertical(baseY - 10, baseY, {{0, hex(0x6a4020)}, {1, hex(0x2a1408)}}));
    // The mosaic at the top of the tower: a small window of colour stones.
    const Col stones[] = {hex(0xff4a5a), hex(0xffc040), hex(0x50e070), hex(0x40a0ff), hex(0xc060ff)};
    fillRect(img, x - 5, top + 5, 13, 13, flat(hex(0x140c18)));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) fillRect(img, x - 4 + c * 4, top + 6 + r * 4, 3, 3, flat(stones[(r * 3 + c) % 5]));
    glow(img, x + 1.5f, top + 11, 34, {200, 160, 255}, 0.6f * glowAmount);
}

// A pine in moonlight: tiers of drooping branches that widen to the ground,
// ragged at their tips, the trunk showing between the lowest ones. The side
// towards the light (`lightX` +1 right, -1 left) catches it on the upper
// face of each tier and along its rim; needles streak out and down.
void pine(Image& img, float x, float baseY, float h, Col dark, Col lit, float lightX, std::uint32_t seed) {
    const float top = baseY - h, halfW = h * 0.36f, trunkH = h * 0.1f;
    const float tierH = std::max(4.0f, h / 7.5f);
    const float lean = (static_cast<float>(noise01(1, 1, seed)) - 0.5f) * 0.06f;
    // Where a point lies in its tier (0 top .. 1 drooping tip) and how wide
    // the tree is there.
    auto tierAt = [=](float px, float py) {
        const float dx = std::fabs(px - x - (py - top) * lean);
        const float t = (py - top - dx * 0.45f) / tierH;
        return t - std::floor(t);
    };
    auto halfWidth = [=](float px, float py) {
        const float rel = std::clamp((py - top) / (h - trunkH), 0.0f, 1.0f);
        const float env = halfW * (0.1f + 0.9f * std::pow(rel, 0.8f));
        const float tier = tierAt(px, py);
        const float rag = 0.82f + 0.3f * static_cast<float>(valueNoise(py * 0.7, std::floor((px - x) / 2.0) * 1.3, seed));
        return env * (0.3f + 0.7f * tier * tier) * rag;
    };
    // The trunk, dark, lit along one edge.
    const float trunkW = std::max(1.5f, h * 0.045f);
    strokeLine(img, x, baseY, x + (h * 0.6f) * lean, baseY - h * 0.6f, trunkW, flat(dark * 0.8f));
    strokeLine(img, x + lightX * trunkW * 0.35f, baseY, x + lightX * trunkW * 0.35f, baseY - trunkH - 2, 0.7f,
               flat(lerp(dark, lit, 0.5f)));
    const int x0 = static_cast<int>(x - halfW - 3), x1 = static_cast<int>(x + halfW + 3);
    fillRegion(
        img, x0, static_cast<int>(top - 1), x1, static_cast<int>(baseY - trunkH + 1),
        [=](float px, float py) {
            if (py < top || py > baseY - trunkH) return false;
            return std::fabs(px - x - (py - top) * lean) < halfWidth(px, py);
        },
        [=](float px, float py) {
            const float dx = px - x - (py - top) * lean;
            const float w = std::max(0.5f, halfWidth(px, py));
            const float side = std::clamp(dx / w * lightX, -1.0f, 1.0f);  // +1 on the lit rim
            const float tier = tierAt(px, py);
            // Upper face of a tier in light, its underside in the shadow of the next.
            float l = 0.12f + 0.5f * std::max(0.0f, side) * (1.0f - tier * 0.7f);
            if (side > 0.55f && w - std::fabs(dx) < 1.3f) l += 0.35f;  // rim
            if (tier > 0.8f) l *= 0.55f;
            const float needles = static_cast<float>(valueNoise((std::fabs(dx) * 0.9 - py) * 0.6, (py + std::fabs(dx) * 0.3) * 0.25, seed + 5));
            l *= 0.75f + 0.5f * needles;
            return lerp(dark, lit, std::clamp(l, 0.0f, 1.0f));
        });
}

// A rocky cliff with the tower of colours on it (foreground of ZAV93 and
// ZAV94), lit from the right: hewn planes split by dark cracks, and the
// skyline facing the light carries a rim. Grass holds on the top.
void towerCliff(Image& img, float x, float baseY) {
    const std::vector<Point> corners = {{x - 90, 200},        {x - 70, baseY + 24}, {x - 56, baseY + 18},
                                        {x - 44, baseY + 8},  {x - 26, baseY + 3},  {x, baseY},
                                        {x + 30, baseY + 2},  {x + 50, baseY + 7},  {x + 56, baseY + 16},
                                        {x + 66, baseY + 20}, {x + 74, baseY + 34}, {x + 86, baseY + 40},
                                        {x + 92, baseY + 56}, {x + 104, baseY + 64}, {x + 122, 200}};
    // A ragged skyline: each edge broken into short steps.
    std::vector<Point> outline;
    for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
        const Point a = corners[k], b = corners[k + 1];
        const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 5));
        for (int s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const double jag = (k == 0 || s == 0) ? 0.0 : (noise01(static_cast<int>(k), s, 83) - 0.5) * 3.0;
            outline.push_back({a.x + (b.x - a.x) * t + jag * 0.5, a.y + (b.y - a.y) * t + jag});
        }
    }
    outline.push_back(corners.back());
    auto insideRock = [&outline](double px, double py) {
        bool in = false;
        for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            const Point a = outline[i], b = outline[j];
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    // The rock as hewn planes: the crag is split into blocks, taller than
    // wide, each a flat face turned its own way and lit by how much it
    // turns to the light on the right. Between the blocks run dark cracks,
    // and a block's edge that faces the light carries a bright lip.
    struct Facet {
        float sx, sy, light;
    };
    constexpr float cellW = 24.0f, cellH = 30.0f;
    const int cols = 11, rows = 8;
    const float gx0 = x - 100, gy0 = baseY - 10;
    std::vector<Facet> facets;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float sx = gx0 + (c + 0.15f + 0.7f * static_cast<float>(noise01(c, r, 301))) * cellW;
            const float sy = gy0 + (r + 0.15f + 0.7f * static_cast<float>(noise01(c, r, 302))) * cellH;
            // The face's normal: mostly towards the viewer, turned right or
            // left, up or down; the light comes from the upper right.
            const float nx = static_cast<float>(noise01(c, r, 303)) * 1.6f - 0.7f, ny = static_cast<float>(noise01(c, r, 304)) * 1.2f - 0.7f;
            const float len = std::sqrt(nx * nx + ny * ny + 1.0f);
            const float lambert = std::clamp((0.75f * nx - 0.45f * ny + 0.5f) / len, 0.0f, 1.0f);
            facets.push_back({sx, sy, 0.06f + 0.88f * lambert});
        }
    auto nearestTwo = [=](float px, float py, int& best, int& second, float& d1, float& d2) {
        const int c0 = static_cast<int>(std::floor((px - gx0) / cellW)), r0 = static_cast<int>(std::floor((py - gy0) / cellH));
        d1 = d2 = 1e9f;
        best = second = -1;
        for (int r = r0 - 1; r <= r0 + 1; ++r)
            for (int c = c0 - 1; c <= c0 + 1; ++c) {
                if (r < 0 || c < 0 || r >= rows || c >= cols) continue;
                const Facet& f = facets[static_cast<std::size_t>(r * cols + c)];
                const float dx = px - f.sx, dy = (py - f.sy) * cellW / cellH;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d < d1) {
                    d2 = d1;
                    second = best;
                    d1 = d;
                    best = r * cols + c;
                } else if (d < d2) {
                    d2 = d;
                    second = r * cols + c;
                }
            }
    };
    Brush rock = [=](float px, float py) {
        int here = 0, next = 0;
        float d1 = 0, d2 = 0;
        nearestTwo(px, py, here, next, d1, d2);
        float light = here < 0 ? 0.2f : facets[static_cast<std::size_t>(here)].light;
        // The whole crag turns away from the light towards its left foot,
        // and big masses swell out of it, lit on their right.
        const double mx = px / 40.0, my = py / 32.0;
        const float massSlope = static_cast<float>(valueNoise(mx + 0.15, my, 88) - valueNoise(mx - 0.15, my, 88));
        light += 0.26f * std::clamp((px - (x - 60)) / 170.0f, 0.0f, 1.0f) - 0.14f + 1.1f * massSlope;
        // Where two planes meet: some joints are open cracks, dark with a
        // lit lip on the side towards the light; the others only fold.
        const float edge = d2 - d1;  // 0 on the border between two planes
        const bool crack = next >= 0 && noise01(std::min(here, next), std::max(here, next), 305) > 0.35;
        if (crack) {
            int there = 0, other = 0;
            float e1 = 0, e2 = 0;
            nearestTwo(px + 2.0f, py - 2.0f, there, other, e1, e2);
            if (edge < 1.2f) light *= 0.3f;
            else if (edge < 2.6f && there != here) light = std::min(1.0f, light + 0.18f);
            else if (edge < 2.4f) light *= 0.72f;
        }
        // A little grain in the stone, following nothing in particular.
        light += 0.05f * (static_cast<float>(fbm(px / 3.0, py / 3.0, 2, 90)) - 0.5f);
        light = std::clamp(light, 0.0f, 1.0f);
        Col c = light < 0.5f ? lerp(hex(0x0e0a16), hex(0x4a4052), light * 2) : lerp(hex(0x4a4052), hex(0xb8aab0), light * 2 - 1);
        return c * (1.0f - std::clamp((py - baseY) / 140.0f, 0.0f, 0.5f));
    };
    fillPolygon(img, outline, rock);
    // Rim light where the rock meets the sky on the side of the light.
    for (int py = static_cast<int>(baseY) - 2; py < 200; ++py)
        for (int px = static_cast<int>(x - 90); px < static_cast<int>(x + 124); ++px) {
            if (!insideRock(px + 0.5, py + 0.5) || px < x - 10) continue;
            if (!insideRock(px + 2.0, py - 1.0)) img.blend(px, py, hex(0xc8c0d8), 0.75f);
            else if (!insideRock(px + 3.5, py - 2.0)) img.blend(px, py, hex(0x8a80a0), 0.4f);
        }
    // Grass on the top, in upright tufts.
    for (int k = 0; k < 70; ++k) {
        float gx = x - 40 + k * 1.3f, gy = baseY + std::abs(gx - x) * 0.12f + 1;
        float len = 2.0f + 3.0f * static_cast<float>(noise01(k, 0, 80));
        strokeLine(img, gx, gy, gx + 0.6f, gy - len, 0.8f, flat(lerp(hex(0x1a2a18), hex(0x5a7a40), static_cast<float>(noise01(k, 1, 80)))));
    }
    towerOfColours(img, x - 2, baseY + 3, 24, 72, 1.0f);
}

// Master Orbo, facing left towards the player, lit by the candle on his
// right: pointed hat with a brim, a face with brows and nose under it, the
// beard over his chest, wide sleeves with hands, a staff with a stone.
// (x, top) is the tip of his hat; he is about 150 pixels tall.
void masterOrbo(Image& img, float x, float top) {
    const Col robeDark = hex(0x141238), robeMid = hex(0x2e2c78), robeLit = hex(0x7070d0);
    const Col trim = hex(0xd8b860), skin = hex(0xe8b090), skinShade = hex(0x9a5a48);
    const Col beardLit = hex(0xf4f0ea), beardShade = hex(0x9890a0);
    // Light from the right: 0 on the far left of a part, 1 on its right rim.
    auto lit = [](float px, float left, float right) { return std::clamp((px - left) / (right - left), 0.0f, 1.0f); };
    const float cx = x - 20, shoulderY = top + 68, hemY = top + 150;
    // Robe: shoulders, a body that widens to the hem, folds falling from the chest.
    Brush robe = [=](float px, float py) {
        float l = lit(px, cx - 34, cx + 34);
        float fold = std::sin((px - cx) * 0.55f + (py - shoulderY) * 0.03f);
        float f = std::pow(std::max(0.0f, fold), 6.0f) * 0.5f - std::pow(std::max(0.0f, -fold), 8.0f) * 0.5f;
        Col c = l < 0.55f ? lerp(robeDark, robeMid, l / 0.55f) : lerp(robeMid, robeLit, (l - 0.55f) / 0.45f);
        return lerp(c, f > 0 ? robeLit : robeDark, std::fabs(f));
    };
    fillPolygon(img, {{cx - 18, shoulderY - 2}, {cx + 18, shoulderY - 2}, {cx + 27, shoulderY + 8}, {cx + 36, hemY},
                      {cx - 36, hemY}, {cx - 27, shoulderY + 8}},
                robe);
    // His left sleeve (picture left) rises to the staff; a bell of cloth, gold at the cuff.
    const float staffX = cx - 33, handY = shoulderY + 18;
    fillPolygon(img, {{cx - 20, shoulderY}, {cx - 8, shoulderY + 14}, {staffX + 6, handY + 14}, {staffX - 4, handY + 12},
                      {staffX - 1, handY + 2}},
                robe);
    strokeLine(img, staffX - 4, handY + 12, staffX + 6, handY + 14, 2.0f, flat(trim));
    // His right sleeve hangs down to the book.
    fillPolygon(img, {{cx + 16, shoulderY}, {cx + 30, shoulderY + 10}, {cx + 34, shoulderY + 58}, {cx + 18, shoulderY + 60},
                      {cx + 14, shoulderY + 20}},
                robe);
    strokeLine(img, cx + 18, shoulderY + 60, cx + 34, shoulderY + 58, 2.0f, flat(trim));
    // Staff: knotted wood from the floor to above his hat, the stone on top.
    Brush wood = [=](float px, float) { return lerp(hex(0x3a2210), hex(0xb08050), lit(px, staffX - 2, staffX + 2)); };
    strokeLine(img, staffX, hemY + 10, staffX + 1, top + 14, 3.0f, wood);
    for (float ky : {top + 40, top + 96}) fillEllipse(img, staffX + 0.5f, ky, 2.5f, 2, wood);
    strokeLine(img, staffX + 1, top + 14, staffX - 4, top + 6, 1.6f, wood);
    strokeLine(img, staffX + 1, top + 14, staffX + 6, top + 6, 1.6f, wood);
    glow(img, staffX + 1, top + 6, 26, {120, 200, 255}, 0.7f);
    crystal(img, staffX + 1, top + 6, 5, hex(0x60c0ff), 0.5f);
    // Hand round the staff: knuckles lit on the right.
    fillEllipse(img, staffX + 1, handY + 2, 4, 5, [=](float px, float) { return lerp(skinShade, skin, lit(px, staffX - 3, staffX + 4)); });
    for (int k = 0; k < 3; ++k) strokeLine(img, staffX - 2, handY + k * 2.5f, staffX + 4, handY + k * 2.5f + 0.5f, 0.6f, flat(skinShade), 0.7f);
    // Head: the face under the brim, ear, nose turned left, brows and eyes.
    const float faceX = cx - 2, faceY = top + 52;
    fillEllipse(img, faceX, faceY, 9, 11, [=](float px, float) { return lerp(skinShade, skin, lit(px, faceX - 9, faceX + 7)); });
    fillEllipse(img, faceX + 8, faceY + 1, 2.2f, 3.5f, flat(skin * 0.85f));
    fillPolygon(img, {{faceX - 6, faceY - 1}, {faceX - 11, faceY + 5}, {faceX - 5, faceY + 6}}, [=](float px, float) {
        return lerp(skinShade, skin * 1.05f, lit(px, faceX - 11, faceX - 4));
    });
    for (float ex : {faceX - 7, faceX + 1}) {
        fillEllipse(img, ex, faceY - 1.5f, 1.3f, 1.0f, flat(hex(0x1a1020)));
        strokeLine(img, ex - 2.5f, faceY - 4, ex + 2.5f, faceY - 5, 1.6f, flat(beardLit));  // bushy brows
    }
    // Beard and moustache: strands falling from the cheeks to a point at the belt.
    fillPolygon(img, {{faceX - 10, faceY + 3}, {faceX + 8, faceY + 3}, {faceX + 10, faceY + 22}, {faceX + 4, faceY + 52},
                      {faceX - 3, faceY + 66}, {faceX - 8, faceY + 44}, {faceX - 13, faceY + 18}},
                [=](float px, float py) {
                    float strand = 0.5f + 0.5f * std::sin(px * 1.7f + std::sin(py * 0.15f) * 2.0f);
                    return lerp(beardShade, beardLit, std::clamp(0.25f + 0.6f * lit(px, faceX - 13, faceX + 10) * strand + 0.2f * strand, 0.0f, 1.0f));
                });
    fillEllipse(img, faceX - 5, faceY + 7, 6, 2.2f, flat(beardLit));  // moustache
    fillEllipse(img, faceX - 6, faceY + 10, 2.5f, 1.0f, flat(hex(0x5a2a2a)));  // mouth
    // Hat: brim, then a cone whose tip bends back over his shoulder; stars on it.
    Brush hat = [=](float px, float) { return lerp(hex(0x161450), hex(0x5a58c0), lit(px, cx - 22, cx + 24)); };
    fillPolygon(img, {{cx - 17, top + 42}, {cx + 19, top + 42}, {cx + 10, top + 18}, {cx + 16, top + 6}, {x + 6, top},
                      {cx + 6, top + 10}, {cx - 4, top + 24}},
                hat);
    fillEllipse(img, cx, top + 43, 27, 5, hat);
    fillEllipse(img, cx + 1, top + 41.5f, 24, 2, flat(hex(0x7a78e0)), 0.6f);  // lit top of the brim
    strokeLine(img, cx - 16, top + 38, cx + 18, top + 38, 2.0f, flat(trim));  // band
    for (auto [sx, sy] : {std::pair{cx - 2.0f, top + 28.0f}, {cx + 8.0f, top + 16.0f}}) {
        strokeLine(img, sx - 2, sy, sx + 2, sy, 0.8f, flat(trim));
        strokeLine(img, sx, sy - 2, sx, sy + 2, 0.8f, flat(trim));
    }
}

void addTitleSequenceImpl(DataSet& set) {
    // ZAV94: the title card.
    Image title;
    valley(title, false);
    // A grassy point of the near shore reaching into the lake from the
    // right, the two firs standing on it; a pale line where it meets the
    // water, the afterglow on its crest.
    {
        auto bankTop = [](float x) {
            const float run = std::max(0.0f, 250 - x);
            return std::min(201.0f, 177.0f - 5.0f * std::exp(-((x - 286) * (x - 286)) / 900.0f) + run * run / 900.0f + 0.6f * std::sin(x / 7.0f));
        };
        std::vector<Point> bank;
        for (float x = 110; x <= 320; x += 2) bank.push_back({x, bankTop(x)});
        bank.push_back({320, 201});
        bank.push_back({110, 201});
        for (float x = 110; x <= 320; x += 1) strokeLine(title, x, bankTop(x) - 0.6f, x + 1, bankTop(x + 1) - 0.6f, 1.0f, flat(hex(0xb890b8)), 0.55f);
        fillPolygon(title, bank, textured(vertical(168, 200, {{0, hex(0x2a2a24)}, {0.3f, hex(0x141a14)}, {1, hex(0x06080a)}}), 0.25f, 3, 1.5f, 91));
        for (float x = 110; x <= 320; x += 1) title.blend(static_cast<int>(x), static_cast<int>(bankTop(x)), hex(0x8a7060), 0.6f);
        for (int k = 0; k < 110; ++k) {  // tufts along the crest
            const float gx = 156 + k * 1.5f + static_cast<float>(noise01(k, 0, 92)), gy = bankTop(gx) + 1;
            const float len = 1.5f + 3.0f * static_cast<float>(noise01(k, 1, 92));
            strokeLine(title, gx, gy, gx - 0.8f, gy - len, 0.8f, flat(k % 3 ? hex(0x10180e) : hex(0x6a5a48)));
        }
    }
    towerCliff(title, 46, 120);
    pine(title, 268, 176, 40, hex(0x0a1410), hex(0x6a6a40), -1, 11);
    pine(title, 292, 175, 52, hex(0x0a1410), hex(0x6a6a40), -1, 12);
    // The logo stands in the sky right of the tower, clear of its roof.
    const float logoScale = 7.0f;
    const float logoLeft = 176.0f - logoWidth(logoScale) / 2.0f, logoTop = 12.0f;
    glow(title, 176, 44, 110, {90, 50, 110}, 0.8f);
    paintLogo(title, logoLeft, logoTop, logoScale);

    // ZAV92A and ZAV93: the valley at night, then the cliff with the tower
    // rises in front of it.
    Image nightValley;
    valley(nightValley, true);
    Image cliff;
    cliff.makeTransparent();
    {
        // Everything below row 194 of the strip never shows; the strip stops with its top at row 3.
        Image work;
        work.makeTransparent();
        towerCliff(work, 70, 96);
        Brush grass = textured(vertical(150, 197, {{0, hex(0x1a2a1a)}, {1, hex(0x050a06)}}), 0.3f, 4, 2, 88);
        ridge(work, 91, 176, 12, 0.03f, grass);
        // The crest of the meadow catches the moon where it turns towards it.
        for (int gx = 0; gx < 320; ++gx) {
            const float gy = ridgeHeight(91, gx + 0.5f, 176, 12, 0.03f);
            const float slope = ridgeHeight(91, gx + 1.5f, 176, 12, 0.03f) - ridgeHeight(91, gx - 0.5f, 176, 12, 0.03f);
            work.blend(gx, static_cast<int>(gy) + 1, hex(0x4a6a60), std::clamp(0.3f + slope * 0.6f, 0.0f, 0.8f));
        }
        // Grass along the near shore, the blades' tips in moonlight.
        for (int k = 0; k < 200; ++k) {
            const float gx = k * 1.6f + static_cast<float>(noise01(k, 0, 89)), gy = ridgeHeight(91, gx, 176, 12, 0.03f) + 1.5f;
            const float len = 2.0f + 4.0f * static_cast<float>(noise01(k, 1, 89));
            strokeLine(work, gx, gy, gx + 1.2f, gy - len, 0.8f, flat(k % 3 ? hex(0x0c180e) : hex(0x3a5a4a)));
        }
        // Pines on the near shore, the moon on their right.
        const Col pineDark = hex(0x03080a), pineLit = hex(0x5a7a88);
        pine(work, 206, 182, 40, pineDark, pineLit, 1, 21);
        pine(work, 306, 186, 74, pineDark, pineLit, 1, 22);
        pine(work, 226, 188, 58, pineDark, pineLit, 1, 23);
        pine(work, 280, 192, 92, pineDark, pineLit, 1, 24);
        pine(work, 150, 186, 30, pineDark, pineLit, 1, 25);
        pine(work, 166, 188, 24, pineDark, pineLit, 1, 26);
        // Moonlight on the tower's edge.
        glow(work, 60, 40, 30, {60, 70, 110}, 0.5f);
        for (int y = 0; y < 194; ++y)
            for (int x = 0; x < 320; ++x) {
                std::size_t from = work.index(x, y + extras::stripFinalY), to = cliff.index(x, y);
                cliff.px[to] = work.px[from];
                cliff.opaque[to] = work.opaque[from];
            }
    }
    // The moon's path on the lake: ripples that catch its light, thickest
    // under the moon, and fainter ones across the water.
    for (int n = 0; n < 420; ++n) {
        const float depth = static_cast<float>(noise01(n, 1, 62));
        const float y = 142 + depth * depth * 56;
        const float spread = 6 + depth * 40;
        const float u = static_cast<float>(noise01(n, 2, 62)) * 2 - 1;
        const bool path = n % 3 != 0;
        const float x = path ? 250 + u * spread : static_cast<float>(noise01(n, 3, 62)) * 320;
        const float len = 2 + 8 * static_cast<float>(noise01(n, 4, 62)) * (0.4f + depth);
        const float a = path ? 0.9f - 0.6f * std::fabs(u) : 0.25f;
        strokeLine(nightValley, x - len / 2, y, x + len / 2, y, 0.8f, flat(path ? hex(0xe8ecff) : hex(0x6a80b0)), a);
    }
    // The night valley shows its own copy of the ground below the strip.
    {
        Brush grass = textured(vertical(150, 200, {{0, hex(0x1a2a1a)}, {1, hex(0x050a06)}}), 0.3f, 4, 2, 88);
        fillRect(nightValley, 0, 196, 320, 4, grass);
    }

    // ZAV90A and ZAV91: the master's study; the master and his book rise in
    // from the right and ask for the player's name.
    Image study;
    {
        Brush wall = textured(vertical(0, 200, {{0, hex(0x2a1e1a)}, {0.6f, hex(0x4a362a)}, {1, hex(0x1a120e)}}), 0.3f,
                               9, 5, 101);
        fillRect(study, 0, 0, 320, 200, wall);
        // Stone blocks.
        for (int row = 0; row < 12; ++row) {
            float y = row * 16.0f;
            fillRect(study, 0, y, 320, 1.2f, flat(hex(0x140c08)), 0.7f);
            for (int k = 0; k < 8; ++k) {
                float x = k * 44.0f + (row % 2) * 22.0f;
                fillRect(study, x, y, 1.2f, 16, flat(hex(0x140c08)), 0.6f);
            }
        }
        // An arched window with the night sky.
        Image sky(320, 200);
        valley(sky, true);
        fillRegion(
            study, 20, 20, 100, 130,
            [](float x, float y) { return x > 26 && x < 94 && y < 126 && (y > 56 || std::hypot(x - 60, y - 56) < 34); },
            [&sky](float x, float y) { return sky.get(static_cast<int>(x * 2.2f + 40), static_cast<int>(y * 1.1f)); });
        frame(study, 26, 22, 68, 104, 4, hex(0x2a1a10), hex(0xa08060));
        fillRect(study, 59, 22, 2.5f, 104, flat(hex(0x3a2414)));
        fillRect(study, 26, 72, 68, 2.5f, flat(hex(0x3a2414)));
        // A shelf on two brackets with bottles of colour, lit by the candle on
        // the right: shadows fall to the left onto the wall.
        fillRect(study, 0, 150, 110, 6, vertical(150, 156, {{0, hex(0x9a6a3a)}, {1, hex(0x3a2010)}}));
        for (float bx : {14.0f, 92.0f})
            fillPolygon(study, {{bx, 156}, {bx + 5, 156}, {bx + 5, 168}}, vertical(156, 168, {{0, hex(0x6a4424)}, {1, hex(0x2a1408)}}));
        const Col jars[] = {hex(0xff4a5a), hex(0xffc040), hex(0x50e070), hex(0x40a0ff), hex(0xc060ff)};
        for (int k = 0; k < 5; ++k) {
            const float jx = 16 + k * 20.0f, r = 5.5f + (k % 2) * 1.0f;
            fillEllipse(study, jx - 3, 142, r, 8, flat(hex(0x0a0604)), 0.45f);  // shadow on the wall
            Brush glass = [=](float px, float py) {
                float l = std::clamp((px - (jx - r)) / (2 * r), 0.0f, 1.0f);
                Col c = lerp(jars[k] * 0.35f, jars[k] * 1.05f, l);
                return py > 146 ? c * 0.8f : c;
            };
            fillEllipse(study, jx, 143, r, 7, glass, 0.95f);       // round body
            fillRect(study, jx - 2, 131, 4, 6, glass, 0.95f);      // neck
            fillRect(study, jx - 2.5f, 128, 5, 3, vertical(128, 131, {{0, hex(0xa07a4a)}, {1, hex(0x5a3a1a)}}));  // cork
            fillRect(study, jx + r * 0.45f, 139, 1.2f, 6, flat({255, 255, 240}), 0.7f);  // the candle's gleam
        }
        fillRect(study, 0, 156, 320, 44, textured(vertical(156, 200, {{0, hex(0x3a2a1a)}, {1, hex(0x140c08)}}), 0.3f, 20, 2, 103));
        // Candle light.
        glow(study, 150, 120, 140, {120, 70, 20}, 0.7f);
    }
    Image master;
    master.makeTransparent();
    {
        Image work;
        work.makeTransparent();
        // Master Orbo behind his lectern, which stands in front of his robe.
        masterOrbo(work, 256, 6);
        // Lectern with the open book.
        // Dark walnut, redder than the wall's panelling, with a lit moulding
        // along its top, a lit left edge and a sunken panel in its front.
        fillPolygon(work, {{160, 200}, {172, 150}, {262, 150}, {274, 200}},
                    textured(vertical(150, 200, {{0, hex(0x5a2410)}, {1, hex(0x160604)}}), 0.25f, 2, 12, 111));
        fillPolygon(work, {{180, 196}, {188, 162}, {246, 162}, {254, 196}},
                    textured(vertical(162, 196, {{0, hex(0x2a0c06)}, {1, hex(0x120402)}}), 0.2f, 2, 10, 112));
        strokeLine(work, 180, 196, 254, 196, 1.0f, flat(hex(0x8a4a28)), 0.8f);
        strokeLine(work, 246, 162, 254, 196, 1.0f, flat(hex(0x7a3a20)), 0.8f);
        strokeLine(work, 188, 162, 246, 162, 1.0f, flat(hex(0x080200)), 0.8f);
        fillRect(work, 168, 148, 98, 3, vertical(148, 151, {{0, hex(0xd08a50)}, {1, hex(0x5a2410)}}));
        strokeLine(work, 160, 200, 171, 151, 1.2f, flat(hex(0xa05a30)), 0.8f);
        // The book lies open on the sloping top: a red leather cover, a
        // block of pages seen at its front edge, two leaves that swell up
        // from the gutter, lines of script following the curve of the
        // paper, and a ribbon hanging down; the candle on the right lights it.
        const float gutter = 216, half = 54;
        // Seen from above and in front and turned a little: the far edge of
        // the book is narrower than the near one, and its right side lies
        // lower. (bx, by) are places on the book as if seen straight on.
        const float skew = 0.07f;
        auto widthAt = [=](float by) { return 0.78f + 0.22f * std::clamp((by - 134) / 26, 0.0f, 1.0f); };
        auto onScreen = [=](float bx, float by) {
            const float x = gutter + (bx - gutter) * widthAt(by);
            return Point{x, by + skew * (x - gutter)};
        };
        auto onBook = [=](float x, float y) {
            const float by = y - skew * (x - gutter);
            return Point{gutter + (x - gutter) / widthAt(by), by};
        };
        auto bulge = [=](float x) {
            const float u = std::min(1.0f, std::fabs(x - gutter) / half);
            return std::sin(u * 3.14159265f) * (1.0f - 0.3f * u);
        };
        auto pageTop = [=](float x) { return 141 - 6 * bulge(x); };
        auto pageBottom = [=](float x) { return 154 + 2.0f * (1 - std::fabs(x - gutter) / half) - 2 * bulge(x); };
        {
            std::vector<Point> cover;
            for (Point q : {Point{gutter - half - 4, 140}, Point{gutter, 142}, Point{gutter + half + 4, 140}, Point{gutter + half + 5, 160},
                            Point{gutter, 163}, Point{gutter - half - 5, 160}})
                cover.push_back(onScreen(static_cast<float>(q.x), static_cast<float>(q.y)));
            fillPolygon(work, cover, [=](float x, float y) {
                const Point q = onBook(x, y);
                return lerp(hex(0x7a1a18), hex(0x2a0606), std::clamp(static_cast<float>((q.y - 140) / 22 + (gutter + half - q.x) / 300), 0.0f, 1.0f));
            });
            // The cover's lit edge along the near side.
            strokeLine(work, static_cast<float>(cover[5].x), static_cast<float>(cover[5].y), static_cast<float>(cover[4].x),
                       static_cast<float>(cover[4].y), 0.8f, flat(hex(0xb04838)), 0.7f);
        }
        const int boxX0 = static_cast<int>(gutter - half - 6), boxX1 = static_cast<int>(gutter + half + 6);
        // The page block's front edge: fine lines of paper.
        fillRegion(work, boxX0, 124, boxX1, 172,
                   [=](float x, float y) {
                       const Point q = onBook(x, y);
                       const float bx = static_cast<float>(q.x), by = static_cast<float>(q.y);
                       return std::fabs(bx - gutter) < half && by >= pageBottom(bx) && by < pageBottom(bx) + 3.5f;
                   },
                   [=](float x, float y) {
                       const Point q = onBook(x, y);
                       const float bx = static_cast<float>(q.x), by = static_cast<float>(q.y);
                       const bool line = static_cast<int>(std::floor((by - pageBottom(bx)) * 2)) % 2 == 0;
                       return lerp(hex(0xd8c090), hex(0x8a7050), line ? 0.5f : 0.1f) * (0.8f + 0.2f * (bx - gutter + half) / (2 * half));
                   });
        // The leaves.
        fillRegion(work, boxX0, 120, boxX1, 170,
                   [=](float x, float y) {
                       const Point q = onBook(x, y);
                       const float bx = static_cast<float>(q.x), by = static_cast<float>(q.y);
                       return std::fabs(bx - gutter) < half && by >= pageTop(bx) && by < pageBottom(bx);
                   },
                   [=](float x, float y) {
                       const Point q = onBook(x, y);
                       const float bx = static_cast<float>(q.x);
                       const float g = std::fabs(bx - gutter);
                       const float sink = g < 10 ? (1 - g / 10) * (1 - g / 10) * 0.45f : 0.0f;
                       const float candle = std::clamp(1.0f - std::hypot(x - 278, (y - 128) * 1.2f) / 160, 0.0f, 1.0f);
                       // The slope of the paper towards the light.
                       const float slope = (pageTop(bx + 1) - pageTop(bx - 1)) * 0.08f;
                       return lerp(hex(0x9a7a50), hex(0xfff4d8), std::clamp(0.55f + 0.4f * candle - sink + slope, 0.0f, 1.0f));
                   });
        {
            const Point g0 = onScreen(gutter, pageTop(gutter)), g1 = onScreen(gutter, pageBottom(gutter));
            strokeLine(work, static_cast<float>(g0.x), static_cast<float>(g0.y), static_cast<float>(g1.x), static_cast<float>(g1.y), 1.0f, flat(hex(0x6a4a28)));
        }
        // Script: short words along each line of the two pages.
        for (int side : {-1, 1})
            for (int k = 0; k < 5; ++k)
                for (float x = gutter + side * 7; std::fabs(x - gutter) < half - 6; x += side * 0.8f) {
                    const int word = static_cast<int>(std::fabs(x - gutter) / 1.0f) + k * 13;
                    if (noise01(word / 5, k, 116 + side) < 0.2 || word % 5 == 4) continue;
                    const Point q = onScreen(x, pageTop(x) + 3.5f + k * 2.4f);
                    work.blend(static_cast<int>(q.x), static_cast<int>(q.y), hex(0x4a3020), 0.75f);
                }
        // The ribbon out of the gutter, over the front edge.
        strokeLine(work, gutter + 2, pageBottom(gutter) - 6, gutter + 4, pageBottom(gutter) + 10, 2.0f, flat(hex(0xb02030)));
        strokeLine(work, gutter + 1.5f, pageBottom(gutter) - 6, gutter + 3.5f, pageBottom(gutter) + 10, 0.7f, flat(hex(0xff6070)), 0.7f);
        // His right hand rests on the page, fingers spread, lit from the candle.
        // A wrist out of the sleeve's cuff, the back of the hand lit on the
        // candle's side, four fingers with dark edges between them, a thumb.
        const Brush skin = [](float x, float) { return lerp(hex(0x9a5a44), hex(0xf6c8a4), std::clamp((x - 238) / 18, 0.0f, 1.0f)); };
        for (int k = 0; k < 4; ++k) {
            const float fx = 243 + k * 2.6f, tx = 238 + k * 3.2f, ty = 146 + (k == 1 || k == 2 ? 1.0f : 0.0f);
            strokeLine(work, fx, 139, tx, ty, 2.2f, flat(hex(0x5a2a1c)));
            strokeLine(work, fx, 139, tx, ty - 0.4f, 1.3f, skin);
            work.blend(static_cast<int>(tx), static_cast<int>(ty) - 1, hex(0xffe0d0), 0.6f);  // the nail
        }
        fillPolygon(work, {{256, 131}, {246, 134}, {241, 139}, {252, 141}, {258, 137}}, flat(hex(0x5a2a1c)));
        fillPolygon(work, {{255.5f, 132}, {246.5f, 134.8f}, {242.5f, 138.6f}, {251.5f, 140}, {257, 136.5f}}, skin);
        strokeLine(work, 245, 136, 250, 135, 0.7f, flat(hex(0xffe6cc)), 0.6f);  // knuckles catching the light
        strokeLine(work, 252, 140, 256, 144, 2.0f, flat(hex(0x5a2a1c)));
        strokeLine(work, 252, 140, 255.5f, 143.5f, 1.2f, skin);
        fillEllipse(work, 259, 133, 5, 4, vertical(129, 137, {{0, hex(0x7a5ab0)}, {1, hex(0x2a1a50)}}));  // the cuff
        // Candle on the lectern.
        fillRect(work, 276, 132, 5, 16, vertical(132, 148, {{0, hex(0xfff8e0)}, {1, hex(0xc0b090)}}));
        fillEllipse(work, 278.5f, 128, 2, 4, vertical(124, 132, {{0, hex(0xffffff)}, {1, hex(0xffa020)}}));
        glow(work, 278, 128, 40, {255, 160, 60}, 0.8f);
        // His words in a bubble left of the staff, clear of its glowing orb.
        fillPolygon(work, {{bubbleX + bubbleW - 2, bubbleY + 18}, {bubbleX + bubbleW + 8, bubbleY + 28},
                           {bubbleX + bubbleW - 2, bubbleY + 30}},
                    flat(hex(0xd8b870)));
        fillRect(work, bubbleX, bubbleY, bubbleW, bubbleH, vertical(bubbleY, bubbleY + bubbleH, {{0, hex(0x2a1a44)}, {1, hex(0x120a20)}}));
        frame(work, static_cast<int>(bubbleX), static_cast<int>(bubbleY), static_cast<int>(bubbleW), static_cast<int>(bubbleH),
              2, hex(0x5a3a18), hex(0xffd890));
        // The name plate under the book: the game writes the name here.
        const int plateTop = extras::nameRow - 4;
        fillRect(work, 108, static_cast<float>(plateTop), 146, 16,
                 vertical(static_cast<float>(plateTop), static_cast<float>(plateTop + 16),
                          {{0, hex(0x3a2a5a)}, {1, hex(0x140a24)}}));
        frame(work, 108, plateTop, 146, 16, 2, hex(0x5a3a18), hex(0xffd890));
        fillRect(work, 174, static_cast<float>(extras::nameRow - 2), 78, 12, flat(hex(0x0a0614)));
        for (int y = 0; y < 194; ++y)
            for (int x = 100; x < 320; ++x) {
                std::size_t from = work.index(x, y + extras::stripFinalY), to = master.index(x, y);
                master.px[to] = work.px[from];
                master.opaque[to] = work.opaque[from];
            }
    }

    Group g = extras::ownPalette();
    PaletteBuilder pal = reduce({&title, &nightValley, &cliff, &study, &master}, g);
    Canvas titleC = toCanvas(title, pal.palette(), g);
    auto ink = [&](Col c) { return nearest(pal.palette(), g.classes[0], c); };
    TextStyle sub;
    sub.colour = ink({255, 235, 190});
    sub.shadow = ink({20, 10, 30});
    drawLabelCentred(titleC, paintedText("titleSequence.subtitle"), 176, static_cast<int>(logoTop) + logoHeight(logoScale) + 6, sub);
    TextStyle credit;
    credit.colour = ink({220, 190, 230});
    credit.shadow = ink({10, 5, 15});
    drawLabelRight(titleC, paintedText("titleSequence.credit") + studio, 306, 185, credit);

    Canvas masterC = toCanvas(master, pal.palette(), g);
    TextStyle label;
    label.colour = ink({255, 220, 140});
    label.shadow = ink({10, 5, 15});
    drawLabel(masterC, paintedText("titleSequence.namePrompt"), 114, extras::nameRow - extras::stripFinalY, label);
    TextStyle speech;
    speech.colour = ink({255, 245, 220});
    speech.shadow = ink({10, 5, 15});
    const int speechX = static_cast<int>(bubbleX + bubbleW / 2), speechY = static_cast<int>(bubbleY) + 6 - extras::stripFinalY;
    int line = 0;
    for (const std::string& words : paintedLines("titleSequence.welcome"))
        drawLabelCentred(masterC, words, speechX, speechY + 11 * line++, speech);

    Canvas cliffC = toCanvas(cliff, pal.palette(), g);
    drawLabelRight(cliffC, paintedText("titleSequence.click"), 314, 180, credit);

    extras::store(set, "ZAV94.QPC", titleC, pal);
    extras::store(set, "ZAV90A.QPC", toCanvas(study, pal.palette(), g), pal, "ZAV94.QPC");
    extras::store(set, "ZAV91.QPC", masterC, pal, "ZAV94.QPC");
    extras::store(set, "ZAV92A.QPC", toCanvas(nightValley, pal.palette(), g), pal, "ZAV94.QPC");
    extras::store(set, "ZAV93.QPC", cliffC, pal, "ZAV94.QPC");
}

}  // namespace

void addLogo(DataSet& set) { addLogoImpl(set); }
void addTitleSequence(DataSet& set) { addTitleSequenceImpl(set); }

}  // namespace zavik::data
