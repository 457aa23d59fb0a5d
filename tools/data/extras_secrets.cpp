// The three secret pictures of the title screen and the two extra title
// pictures (hints) shown once per run.
#include <cmath>
#include <stdexcept>

#include "extras_parts.h"

namespace zavik::data {

using namespace paint;

namespace {

void parchment(Image& img, int x, int y, int w, int h, std::uint32_t seed) {
    fillRect(img, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
             textured(vertical(static_cast<float>(y), static_cast<float>(y + h), {{0, hex(0xfffbe6)}, {1, hex(0xe0d8c4)}}), 0.03f,
                      10, 10, seed));
    frame(img, x, y, w, h, 3, hex(0x5a3a18), hex(0xe8c890));
}

void candle(Image& img, float x, float y) {
    fillRect(img, x - 4, y, 8, 36, vertical(y, y + 36, {{0, hex(0xfff8e8)}, {1, hex(0xb0a080)}}));
    fillEllipse(img, x, y - 6, 2.5f, 6, vertical(y - 12, y, {{0, hex(0xffffff)}, {1, hex(0xff9020)}}));
    glow(img, x, y - 6, 60, {255, 170, 70}, 0.9f);
}

Image desk(std::uint32_t seed) {
    Image img;
    fillRect(img, 0, 0, 320, 200, textured(vertical(0, 200, {{0, hex(0x3a2414)}, {1, hex(0x140a04)}}), 0.22f, 50, 3, seed));
    return img;
}

void treasure(Image& img, float cx, float baseY) {
    glow(img, cx, baseY - 40, 120, {255, 200, 80}, 0.9f);
    chest(img, cx - 8, baseY, 88, 34, true);
    // Gold heaped in the open chest, higher in the middle.
    for (int k = 0; k < 46; ++k) {
        float u = static_cast<float>(noise01(k, 1, 77)) * 2 - 1;
        float x = cx - 8 + 10 + u * 44, y = baseY - 34 - 6 - (1 - u * u) * 8 + static_cast<float>(noise01(k, 2, 77)) * 6;
        sphere(img, x, y, 3.0f, hex(0x8a5a10), hex(0xffc030), hex(0xfff8c0));
    }
    crystal(img, cx - 22, baseY - 58, 7, hex(0xff3a4a));
    crystal(img, cx + 16, baseY - 56, 6, hex(0x50e070));
    crystal(img, cx - 2, baseY - 64, 8, hex(0x3a90ff));
    // Coins spilled in front, lying flat.
    for (int k = 0; k < 5; ++k)
        fillEllipse(img, cx - 50 + k * 19.0f + static_cast<float>(k % 2) * 5, baseY + 4 + static_cast<float>(k % 3), 3.2f, 1.3f,
                    vertical(baseY, baseY + 8, {{0, hex(0xfff0a0)}, {1, hex(0xa07010)}}));
}

// Mikesch asleep, curled up with his back to the fire (light from the right):
// tabby stripes that wrap round the body, the tail laid round the paws.
void cat(Image& img, float cx, float cy) {
    const Col light = hex(0xffb868), dark = hex(0x6a3410);
    auto fur = [=](float bodyX, float bodyY, float rx, float ry) {
        return Brush([=](float x, float y) {
            float nx = (x - bodyX) / rx, ny = (y - bodyY) / ry;
            float lit = std::clamp(0.55f + 0.45f * nx - 0.35f * ny, 0.0f, 1.0f);
            // Stripes run round the body, across its length.
            float stripe = std::sin(std::atan2(ny, nx) * 9.0f + std::hypot(nx, ny) * 2.0f);
            Col c = lerp(dark, light, lit);
            return stripe > 0.55f ? c * 0.68f : c;
        });
    };
    fillEllipse(img, cx - 4, cy + 15, 46, 4, flat({0, 0, 0}), 0.45f);
    // Body, haunch and the head tucked in at the left.
    fillEllipse(img, cx, cy, 34, 15, fur(cx, cy, 34, 15));
    fillEllipse(img, cx + 22, cy + 1, 14, 13, fur(cx + 22, cy + 1, 14, 13));
    Brush head = fur(cx - 30, cy + 3, 12, 10);
    fillEllipse(img, cx - 30, cy + 3, 12, 10, head);
    fillPolygon(img, {{cx - 41, cy - 1}, {cx - 39, cy - 13}, {cx - 32, cy - 5}}, head);
    fillPolygon(img, {{cx - 28, cy - 6}, {cx - 21, cy - 13}, {cx - 20, cy - 2}}, head);
    fillPolygon(img, {{cx - 38.5f, cy - 3}, {cx - 37.8f, cy - 9}, {cx - 34, cy - 5}}, flat(hex(0xe08080)));
    fillPolygon(img, {{cx - 26, cy - 5}, {cx - 22, cy - 9}, {cx - 22, cy - 4}}, flat(hex(0xe08080)));
    // Closed eyes, nose, whiskers.
    strokeLine(img, cx - 37, cy + 2, cx - 33, cy + 3.2f, 1, flat(hex(0x2a1006)));
    strokeLine(img, cx - 28, cy + 3.2f, cx - 24, cy + 2, 1, flat(hex(0x2a1006)));
    fillEllipse(img, cx - 31, cy + 7, 1.5f, 1, flat(hex(0xc05050)));
    for (int k = -1; k <= 1; ++k) {
        strokeLine(img, cx - 34, cy + 8, cx - 46, cy + 7 + k * 2.5f, 0.6f, flat(hex(0xfff0d0)), 0.7f);
        strokeLine(img, cx - 28, cy + 8, cx - 16, cy + 7 + k * 2.5f, 0.6f, flat(hex(0xfff0d0)), 0.7f);
    }
    // Front paws under the chin, the tail wrapped round in front.
    fillEllipse(img, cx - 20, cy + 12, 6, 3, flat(hex(0xffe0b0)));
    std::vector<Point> tail;
    for (int k = 0; k <= 12; ++k) {
        float a = 0.2f + k * 0.2f;
        tail.push_back({cx + 30 + std::cos(a) * 6 - k * 4.2f, cy + 11 + std::sin(a) * 2.5f});
    }
    for (std::size_t k = 0; k + 1 < tail.size(); ++k)
        strokeLine(img, static_cast<float>(tail[k].x), static_cast<float>(tail[k].y), static_cast<float>(tail[k + 1].x),
                   static_cast<float>(tail[k + 1].y), 5.5f - k * 0.15f, flat(k % 3 == 1 ? dark * 0.9f : lerp(dark, light, 0.75f)));
}

// The fireplace: dressed stone blocks lit by the fire from inside, a mantel,
// logs with flames licking upwards.
void fireplace(Image& img, float x, float y, float w, float h) {
    fillRect(img, x, y, w, h, [=](float px, float py) {
        int row = static_cast<int>((py - y) / 10);
        float col = (px - x + (row % 2) * 9) / 18;
        float fire = std::max(0.0f, 1.0f - std::hypot(px - (x + w / 2), py - (y + h)) / 110.0f);
        Col c = lerp(hex(0x2a2428), hex(0xa09088), 0.25f + fire * 0.75f);
        c = c * (0.9f + 0.2f * static_cast<float>(noise01(row, static_cast<int>(col), 3004)));
        if (py - y - row * 10 < 1.2f || col - std::floor(col) < 0.07f) c = c * 0.55f;
        return c;
    });
    fillRect(img, x - 8, y - 8, w + 16, 9, vertical(y - 8, y + 1, {{0, hex(0xc08a50)}, {1, hex(0x4a2a10)}}));
    float ox = x + 16, ow = w - 32, oy = y + 30;
    fillRegion(
        img, static_cast<int>(ox), static_cast<int>(oy - 14), static_cast<int>(ox + ow), static_cast<int>(y + h),
        [=](float px, float py) { return py >= oy || std::hypot((px - ox - ow / 2) / (ow / 2), (py - oy) / 14) < 1; },
        vertical(oy - 14, y + h, {{0, hex(0x0a0504)}, {1, hex(0x3a1408)}}));
    // Logs, then flames in front.
    strokeLine(img, ox + 10, y + h - 6, ox + ow - 12, y + h - 9, 7, flat(hex(0x4a2a14)));
    strokeLine(img, ox + 16, y + h - 4, ox + ow - 6, y + h - 3, 7, flat(hex(0x3a200e)));
    for (int k = 0; k < 7; ++k) {
        float fx = ox + 14 + k * (ow - 28) / 6, fh = 22 + static_cast<float>((k * 5) % 3) * 7;
        float base = y + h - 9;
        fillPolygon(img, {{fx - 6, base}, {fx - 3, base - fh * 0.5f}, {fx + (k % 2 ? 2.0f : -2.0f), base - fh}, {fx + 4, base - fh * 0.45f},
                          {fx + 6, base}},
                    vertical(base - fh, base, {{0, hex(0xffe070)}, {0.5f, hex(0xff9020)}, {1, hex(0xc02808)}}), 0.92f);
    }
    glow(img, ox + ow / 2, y + h - 14, 150, {255, 130, 40}, 0.8f);
}

// A gilt frame `t` wide around the rectangle (x, y, w, h), lit from the
// direction (lx, ly): mitred corners, a moulding of an outer step, a beaded
// ridge, a hollow and an inner lip, each facet shaded by how it faces the light.
void giltFrame(Image& img, float x, float y, float w, float h, float t, float lx, float ly) {
    const float ox = x - t, oy = y - t, ow = w + 2 * t, oh = h + 2 * t;
    // Profile height across the band, 0 at the outside .. 1 at the picture.
    auto height = [](float d) {
        const float bead = std::exp(-std::pow((d - 0.28f) / 0.13f, 2.0f));
        const float lip = std::exp(-std::pow((d - 0.86f) / 0.08f, 2.0f));
        return 0.35f * d + 0.9f * bead + 0.5f * lip - 0.4f * std::exp(-std::pow((d - 0.58f) / 0.14f, 2.0f));
    };
    fillRegion(
        img, static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(ox + ow) + 1, static_cast<int>(oy + oh) + 1,
        [=](float px, float py) { return px >= ox && px < ox + ow && py >= oy && py < oy + oh && !(px >= x && px < x + w && py >= y && py < y + h); },
        [=](float px, float py) {
            // Distances to the outer edge on each side: the nearest names the side.
            const float dl = px - ox, dr = ox + ow - px, dt = py - oy, db = oy + oh - py;
            float d = dl, nx = -1, ny = 0, along = py;
            if (dr < d) d = dr, nx = 1, ny = 0, along = py;
            if (dt < d) d = dt, nx = 0, ny = -1, along = px;
            if (db < d) d = db, nx = 0, ny = 1, along = px;
            const float u = std::clamp(d / t, 0.0f, 1.0f), e = 0.02f;
            const float slope = (height(u + e) - height(u - e)) / (2 * e);
            // Rising inwards, the surface faces outwards.
            float shade = 0.45f + 0.35f * slope * (nx * lx + ny * ly);
            if (u > 0.18f && u < 0.38f && std::fmod(along, 4.0f) < 1.0f) shade *= 0.7f;  // the beads
            if (u < 0.06f || u > 0.96f) shade *= 0.5f;
            shade = std::clamp(shade, 0.0f, 1.0f);
            return shade < 0.55f ? lerp(hex(0x2a1606), hex(0xb07a20), shade / 0.55f)
                                 : lerp(hex(0xb07a20), hex(0xfff0a0), (shade - 0.55f) / 0.45f);
        });
    // Rosettes on the corners.
    for (auto [cx, cy] : {std::pair{ox + t * 0.45f, oy + t * 0.45f}, {ox + ow - t * 0.45f, oy + t * 0.45f},
                          {ox + t * 0.45f, oy + oh - t * 0.45f}, {ox + ow - t * 0.45f, oy + oh - t * 0.45f}})
        sphere(img, cx, cy, t * 0.32f, hex(0x3a2008), hex(0xc08a28), hex(0xfff4c0));
}

// A brass candlestick standing on y = baseY: a dish with a ring handle, a
// candle with runs of wax, the flame with its blue heart. Returns the flame.
Point candlestick(Image& img, float x, float baseY, float candleH) {
    Brush brass = [=](float px, float) { return lerp(hex(0x5a3a10), hex(0xffe090), std::clamp(0.5f - (px - x) / 16.0f, 0.0f, 1.0f)); };
    fillEllipse(img, x + 10, baseY, 18, 2.5f, flat(hex(0x000000)), 0.4f);
    // The ring handle to the right.
    fillEllipse(img, x + 13, baseY - 5, 5, 4, brass);
    fillEllipse(img, x + 13, baseY - 5, 3, 2.2f, flat(hex(0x1a1008)));
    fillEllipse(img, x, baseY - 2, 13, 3.2f, brass);
    fillEllipse(img, x, baseY - 3.5f, 11, 2.2f, vertical(baseY - 6, baseY - 1, {{0, hex(0xfff0b0)}, {1, hex(0x8a5a18)}}));
    fillRect(img, x - 3.5f, baseY - 9, 7, 6, brass);
    fillEllipse(img, x, baseY - 9, 5, 1.6f, brass);
    // The candle: warm wax, brightest on its left towards the flame's light, drips.
    const float top = baseY - 9 - candleH;
    fillRect(img, x - 3.5f, top, 7, candleH, [=](float px, float) {
        return lerp(hex(0xfff6e0), hex(0x9a8060), std::clamp((px - (x - 3.5f)) / 7.0f, 0.0f, 1.0f));
    });
    fillEllipse(img, x, top, 3.5f, 1.2f, flat(hex(0xfff0d0)));
    for (auto [dx, len] : {std::pair{-2.2f, 9.0f}, {1.6f, 5.0f}}) {
        strokeLine(img, x + dx, top, x + dx, top + len, 1.4f, flat(hex(0xfffaf0)));
        fillEllipse(img, x + dx, top + len, 1.0f, 1.3f, flat(hex(0xfffaf0)));
    }
    strokeLine(img, x, top, x, top - 2, 0.7f, flat(hex(0x1a1008)));  // the wick
    const float fy = top - 7;
    glow(img, x, fy, 90, {255, 150, 60}, 0.65f);
    glow(img, x, fy, 18, {255, 220, 150}, 0.8f);
    fillPolygon(img, {{x, fy - 7}, {x + 2.6f, fy + 1}, {x, fy + 4.5f}, {x - 2.6f, fy + 1}},
                vertical(fy - 7, fy + 4.5f, {{0, hex(0xffffff)}, {0.5f, hex(0xffd060)}, {1, hex(0xff8020)}}));
    fillEllipse(img, x, fy + 2.5f, 1.0f, 1.5f, flat(hex(0x4060ff)), 0.6f);
    return {x, fy};
}

}  // namespace

void addSecrets(DataSet& set) {
    // 1: the mosaic master's treasure, 5000 points.
    {
        Image img = desk(3001);
        treasure(img, 160, 150);
        panel(img, 10, 160, 300, 34, hex(0x000000), 0.6f, hex(0xffe090));
        Group g = extras::ownPalette();
        PaletteBuilder pal = reduce({&img}, g);
        Canvas c = toCanvas(img, pal.palette(), g);
        auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
        textBlock(c, {"GEHEIMNIS!"}, 160, 10, 10, ink({255, 230, 120}), ink({20, 10, 0}), 3);
        textBlock(c, {"DU HAST ORBOS SCHATZKISTE GEFUNDEN.", "DAFÜR GIBT ES 5000 PUNKTE!"}, 160, 166, 12,
                  ink({255, 255, 255}), ink({0, 0, 0}));
        extras::store(set, "ZAV202.QPC", c, pal);
    }
    // 2: the master's cat asleep by the fire, 5000 points.
    {
        Image img = desk(3002);
        // A woven rug before the hearth: red with a gold border, threads running across.
        fillRect(img, 0, 150, 320, 50, textured(flat(hex(0x6a2020)), 0.12f, 1.5f, 14, 3003));
        fillRect(img, 0, 153, 320, 2, flat(hex(0xd0a040)), 0.6f);
        fillRect(img, 0, 194, 320, 2, flat(hex(0xd0a040)), 0.6f);
        for (int k = 0; k < 16; ++k)
            fillPolygon(img, {{10 + k * 20.0f, 174}, {20 + k * 20.0f, 166}, {30 + k * 20.0f, 174}, {20 + k * 20.0f, 182}},
                        flat(hex(0x9a4a20)), 0.5f);
        fireplace(img, 200, 40, 110, 110);
        cat(img, 120, 150);
        Group g = extras::ownPalette();
        g.dither = 5.0f;  // the fire's glow and the rug: calmer dither, a smaller file
        PaletteBuilder pal = reduce({&img}, g);
        Canvas c = toCanvas(img, pal.palette(), g);
        auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
        textBlock(c, {"PSST!"}, 90, 20, 10, ink({255, 230, 120}), ink({20, 10, 0}), 3);
        textBlock(c, {"DU HAST MIKESCH GEWECKT,", "ORBOS ALTEN KATER. ER", "SCHNURRT UND SCHENKT DIR", "5000 PUNKTE."}, 90,
                  56, 11, ink({255, 245, 225}), ink({0, 0, 0}));
        extras::store(set, "ZAV203.QPC", c, pal);
    }
    // 3: Graumar's first painting, worth exactly one point. It hangs in a
    // gilt frame on the wallpaper of his castle, above a shelf with a candle
    // on the left; the candle is the only light.
    {
        const float lightX = 26, lightY = 108;
        Image img;
        auto falloff = [=](float px, float py) {
            return std::clamp(1.25f - std::hypot(px - lightX, (py - lightY) * 1.2f) / 230.0f, 0.12f, 1.0f);
        };
        // Wallpaper: dark green with lighter stripes and a small diamond
        // pattern between them, warmed by the candle.
        fillRect(img, 0, 0, 320, 154, [=](float px, float py) {
            const float stripe = std::fmod(px, 24.0f);
            Col c = stripe < 2 ? hex(0x3a4a30) : stripe < 12 ? hex(0x26321e) : hex(0x1e2818);
            const float dx = std::fabs(std::fmod(px + 6, 12.0f) - 6), dy = std::fabs(std::fmod(py, 14.0f) - 7);
            if (stripe >= 12 && std::fabs(dx / 6 + dy / 7 - 0.6f) < 0.12f) c = hex(0x32402a);
            return lerp(c * 0.35f, c * 1.9f + Col{40, 20, 0}, falloff(px, py));
        });
        // The shelf and the panelling below it.
        fillRect(img, 0, 154, 320, 46, [=](float px, float py) {
            const float panel = std::fmod(px + 10, 80.0f);
            Col c = hex(0x3a2210);
            if (panel < 3 || py < 160) c = hex(0x2a180a);
            const float grain = static_cast<float>(valueNoise(px / 30.0, py / 2.0, 3007));
            return lerp(c * 0.3f, c * 1.4f, falloff(px, py) * (0.85f + 0.3f * grain));
        });
        fillRect(img, 0, 150, 320, 5, [=](float px, float py) {
            return lerp(hex(0x1a0e04), py < 151.5f ? hex(0xe8b070) : hex(0x8a5428), falloff(px, 150));
        });
        fillRect(img, 0, 155, 320, 3, flat(hex(0x000000)), 0.5f);
        // The painting: paper on a board in the frame, the frame's shadow
        // thrown to the right and down, away from the candle.
        const float fx = 100, fy = 22, fw = 120, fh = 92, ft = 12;
        fillPolygon(img, {{fx - ft + 8, fy - ft + 4}, {fx + fw + ft + 9, fy - ft + 4}, {fx + fw + ft + 9, fy + fh + ft + 5},
                          {fx - ft + 8, fy + fh + ft + 5}},
                    flat(hex(0x000000)), 0.55f);
        // The cord to the nail above.
        strokeLine(img, fx + 20, fy - ft + 1, fx + fw / 2, fy - ft - 10, 0.8f, flat(hex(0x8a7040)));
        strokeLine(img, fx + fw - 20, fy - ft + 1, fx + fw / 2, fy - ft - 10, 0.8f, flat(hex(0x8a7040)));
        fillEllipse(img, fx + fw / 2, fy - ft - 10, 1.6f, 1.6f, flat(hex(0xd0b070)));
        fillRect(img, fx, fy, fw, fh, [=](float px, float py) {
            const float fibre = static_cast<float>(valueNoise(px / 5.0, py / 5.0, 3006));
            return lerp(hex(0xf2ead8), hex(0xd8ccb0), fibre * 0.5f + (px - fx) / fw * 0.3f);
        });
        fillRect(img, fx, fy, fw, 2, flat(hex(0x000000)), 0.3f);  // the frame's own shadow on the paper
        fillRect(img, fx + fw - 2, fy, 2, fh, flat(hex(0x000000)), 0.3f);
        // A child's drawing: a house, a sun, a crooked tree, all slightly grey.
        fillRect(img, 130, 70, 34, 30, flat(hex(0xb08080)));
        fillPolygon(img, {{126, 72}, {147, 50}, {168, 72}}, flat(hex(0x807070)));
        fillRect(img, 143, 84, 8, 16, flat(hex(0x605050)));
        sphere(img, 196, 42, 9, hex(0xb0a060), hex(0xe0d080), hex(0xfff0c0));
        for (int k = 0; k < 8; ++k) {
            float a = k * 0.785f;
            strokeLine(img, 196 + std::cos(a) * 12, 42 + std::sin(a) * 12, 196 + std::cos(a) * 16, 42 + std::sin(a) * 16, 1.2f,
                       flat(hex(0xc0b070)));
        }
        strokeLine(img, 112, 100, 114, 70, 2.5f, flat(hex(0x6a5040)));
        fillEllipse(img, 114, 64, 10, 9, flat(hex(0x7a9a70)));
        fillRect(img, 102, 100, 116, 12, flat(hex(0x8aa080)), 0.8f);
        // The candle's light falls on the paper from the left.
        for (int py = static_cast<int>(fy); py < fy + fh; ++py)
            for (int px = static_cast<int>(fx); px < fx + fw; ++px) {
                const std::size_t i = img.index(px, py);
                img.px[i] = img.px[i] * (0.55f + 0.5f * falloff(static_cast<float>(px), static_cast<float>(py))) * Col{255, 235, 200};
            }
        giltFrame(img, fx, fy, fw, fh, ft, -0.85f, -0.2f);
        for (int py = static_cast<int>(fy - ft); py < fy + fh + ft; ++py)  // the far side of the frame in less light
            for (int px = static_cast<int>(fx - ft); px < fx + fw + ft; ++px) {
                if (px >= fx && px < fx + fw && py >= fy && py < fy + fh) continue;
                const std::size_t i = img.index(px, py);
                img.px[i] = img.px[i] * (0.45f + 0.6f * falloff(static_cast<float>(px), static_cast<float>(py)));
            }
        candlestick(img, lightX, 152, 24);
        Group g = extras::ownPalette();
        PaletteBuilder pal = reduce({&img}, g);
        Canvas c = toCanvas(img, pal.palette(), g);
        auto ink = [&](Col col) { return nearest(pal.palette(), g.classes[0], col); };
        textBlock(c, {"GRAUMARS ERSTES BILD"}, 160, 132, 10, ink({255, 230, 150}), ink({0, 0, 0}), 2);
        textBlock(c, {"ER ÜBT NOCH. ALS DANK FÜRS ANSCHAUEN", "SCHENKT ER DIR EINEN PUNKT. EINEN GANZEN!"}, 160,
                  160, 12, ink({255, 245, 225}), ink({0, 0, 0}));
        extras::store(set, "ZAV204.QPC", c, pal);
    }
}

void addTitleExtras(DataSet& set) {
    // Two hint pages on parchment; the second is shown with the first's colours.
    Image first = desk(3101);
    parchment(first, 30, 14, 260, 172, 3102);
    candle(first, 296, 150);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const Col cols[] = {hex(0xff3a4a), hex(0x3a90ff), hex(0x50e070)};
            bool on = (r == 1) || (c == 1);
            float x = 136 + c * 17.0f, y = 112 + r * 17.0f;
            fillRect(first, x, y, 16, 16, vertical(y, y + 16, {{0, hex(0x6a5a4a)}, {1, hex(0x3a2a20)}}));
            if (on) {
                Col col = cols[(r + c) % 3];
                fillRect(first, x + 1, y + 1, 14, 14, vertical(y, y + 16, {{0, col * 1.3f}, {1, col * 0.55f}}));
            }
        }
    Image second = desk(3103);
    parchment(second, 30, 14, 260, 172, 3104);
    candle(second, 24, 150);
    crystal(second, 230, 150, 9, hex(0xffc030));
    crystal(second, 252, 156, 7, hex(0xb060ff));

    // The game shows both pages in the title screen's colours: it loads the
    // first with its palette but never sends it. So they are drawn for the
    // title's palette, and the files carry that palette too.
    const PictureEntry* title = set.picture("ZAV0A.QPC");
    if (!title) throw std::logic_error("the hint pages need the title screen's palette");
    Group g;
    g.dither = 5.0f;
    g.classes[0] = plannedEntries(title->planned);
    const Palette& pal = title->palette;
    auto ink = [&](Col col) { return nearest(pal, g.classes[0], col); };
    Canvas a = toCanvas(first, pal, g);
    textBlock(a, {"WUSSTEST DU SCHON?"}, 160, 26, 10, ink({120, 30, 10}), ink({230, 200, 150}), 2);
    textBlock(a, {"EIN STEIN FÄNGT IMMER MIT DER ERSTEN FARBE", "AN. ER SCHIEBT DIE FARBE SEINER NACHBARN",
                  "UM EINS WEITER - NIE SEINE EIGENE.", "", "DARUM HAT DER STEIN, DEN DU ZULETZT LEGST,",
                  "IMMER DIE ERSTE FARBE."},
              160, 48, 10, ink({40, 25, 10}), ink({225, 205, 160}));
    Canvas b = toCanvas(second, pal, g);
    textBlock(b, {"NOCH EIN TIPP"}, 160, 26, 10, ink({120, 30, 10}), ink({230, 200, 150}), 2);
    textBlock(b, {"AUF DEM TITELBILD SIND DREI GEHEIMNISSE", "VERSTECKT. WER GENAU HINSIEHT UND KLICKT,",
                  "WIRD BELOHNT - MEISTENS.", "", "UND WER DIE RECHTE MAUSTASTE DRÜCKT,",
                  "GEHT AUF FOTOSAFARI.", "", "VIEL SPASS WÜNSCHT KRAVENTIX!"},
              160, 48, 11, ink({40, 25, 10}), ink({225, 205, 160}));
    set.addPicture("ZAV0D.QPC", a.toPage(), pal, title->planned, "ZAV0A.QPC");
    set.addPicture("ZAV0E.QPC", b.toPage(), pal, title->planned, "ZAV0A.QPC");
}

}  // namespace zavik::data
