// Game type 4: a polar night under the northern lights, the moon high on the
// left. Light ripples along the curtain of the aurora, a shooting star
// crosses, a star twinkles and a polar bear plods along the far shore.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "world_glass.h"
#include "world_kit.h"

namespace zavik::data {

using namespace ui;

namespace {

constexpr double pi = 3.14159265358979;

// The sky right of the target, between its frame and the screen's edge.
constexpr int skyLeft = 218, skyRight = 320;

// The aurora: one curtain hanging over the range right of the target, its
// bright hem low, rays rising from it and fading up into the night. Its
// middle is a window of sky (the same colours under other entries) that a
// mover with rays repeating every `rayPeriod` pixels slides through, so the
// light ripples along the curtain while its outline stays put; the mover
// starts over one period back, where its picture is the same.
constexpr int rayPeriod = 24;
constexpr int windowLeft = skyLeft + rayPeriod + 1, windowRight = skyRight - rayPeriod - 1;
constexpr int curtainTop = 12, curtainHem = 100, curtainBottom = 110;

// Brightness of a ray pattern repeating every rayPeriod pixels, 0..1.
double rays(double x) {
    const double a = 2 * pi * x / rayPeriod;
    return std::clamp(0.5 + 0.28 * std::sin(a) + 0.2 * std::sin(2 * a + 1.3) + 0.12 * std::sin(3 * a + 4.1) + 0.09 * std::sin(5 * a + 0.7), 0.0, 1.0);
}

// Light of the curtain at row y for ray strength r (0..1): a hem bright
// where a ray stands on it, a quick fall below and a fade upwards, longer
// on strong rays, so the top of the curtain is ragged.
double curtainLight(int y, double r) {
    const double d = y + 0.5 - curtainHem;
    const double strength = 0.35 + 0.65 * r;
    if (d > 0) return strength * std::exp(-(d / 2.6) * (d / 2.6));
    const double reach = 8 + 46 * r * r;
    const double top = std::clamp((y - curtainTop - 2) / 24.0, 0.0, 1.0);  // gone before the top rows
    return strength * std::exp(d / reach) * top * top * (3 - 2 * top);
}

// The curtain's ends beside the window: its mean, lower and fading out
// towards the target's frame and the screen's edge.
double curtainEnds(int x, int y) {
    double fade = 1;
    if (x < windowLeft) fade = std::clamp((x - skyLeft - 2.0) / (windowLeft - skyLeft - 2.0), 0.0, 1.0);
    if (x >= windowRight) fade = std::clamp((skyRight - 4.0 - x) / (skyRight - 4.0 - windowRight), 0.0, 1.0);
    fade = fade * fade * (3 - 2 * fade);
    // Lower towards the ends, so the curtain's outline arches.
    const int row = y < curtainHem ? curtainHem - static_cast<int>((curtainHem - y) * (1 + 1.6 * (1 - fade))) : y;
    double sum = 0;
    for (int k = 0; k < rayPeriod; ++k) sum += curtainLight(row, rays(k + 0.5));
    return sum / rayPeriod * fade;
}

// Ramp entry of a light value, or colour 0 (see-through) where the night
// shows through.
std::uint8_t auroraColour(Ramp aurora, double light) {
    return light < 0.1 ? 0 : aurora.at(std::min(1.0, light));
}

// A polar bear walking to the left, drawn for the 4:3 screen: a heavy body
// with the rump as high as the shoulders, a hump over the forelegs, the long
// neck carrying the head low, thick legs on broad paws. Lit by the moon at
// the upper left: cream where the fur faces the light, cold blue-grey below;
// the far legs stand in the body's shade. A dark rim keeps it off the snow.
constexpr int bearWidth = 42, bearHeight = 21;

Canvas polarBear(Ramp fur, Ramp snow, std::uint8_t ink) {
    // Parts in display units: x to the right, v down (a row is 1.2 units).
    struct Blob { double cx, cv, rx, rv; };
    struct Limb { double x0, v0, x1, v1, r; };
    const Blob nearBlobs[] = {
        {24, 10.6, 13, 6.0},    // body
        {33, 10.6, 7.6, 7.0},   // rump
        {17.5, 9.8, 7.4, 6.0},  // shoulders with the hump
        {34, 14, 5.4, 5.0},     // hind thigh
        {15.4, 14, 4.2, 4.4},   // upper foreleg
        {6.4, 14.6, 4.6, 3.3},  // head
        {2.8, 15.8, 2.8, 1.9},  // muzzle
        {9.2, 11.4, 1.4, 1.4},  // ear
        {12.4, 23.4, 3.2, 1.4}, // near fore paw
        {36.6, 23.4, 3.2, 1.4}, // near hind paw
    };
    const Limb nearLimbs[] = {
        {14.5, 12, 8.5, 13.8, 4.0},     // neck, reaching forward and down
        {15.2, 14, 13.2, 22.8, 2.7},    // foreleg, reaching forward
        {34.2, 15, 37.2, 22.8, 2.8},    // hind leg, pushing off
        {40.2, 9.5, 41.2, 11.5, 1.1},   // tail
    };
    const Blob farBlobs[] = {{19.8, 23.4, 2.8, 1.3}, {28.4, 23.4, 2.8, 1.3}};
    const Limb farLimbs[] = {{18.6, 14, 20.4, 22.8, 2.2}, {29.6, 14, 28.4, 22.8, 2.2}};
    auto inBlob = [](const Blob& b, double x, double v) {
        const double dx = (x - b.cx) / b.rx, dv = (v - b.cv) / b.rv;
        return dx * dx + dv * dv <= 1;
    };
    auto inLimb = [](const Limb& l, double x, double v) {
        const double ex = l.x1 - l.x0, ev = l.v1 - l.v0;
        const double t = std::clamp(((x - l.x0) * ex + (v - l.v0) * ev) / (ex * ex + ev * ev), 0.0, 1.0);
        return std::hypot(x - l.x0 - t * ex, v - l.v0 - t * ev) <= l.r;
    };
    auto isNear = [&](int px, int py) {
        const double x = px + 0.5, v = (py + 0.5) * pixelAspect;
        for (const Blob& b : nearBlobs) if (inBlob(b, x, v)) return true;
        for (const Limb& l : nearLimbs) if (inLimb(l, x, v)) return true;
        return false;
    };
    auto isFar = [&](int px, int py) {
        const double x = px + 0.5, v = (py + 0.5) * pixelAspect;
        for (const Blob& b : farBlobs) if (inBlob(b, x, v)) return true;
        for (const Limb& l : farLimbs) if (inLimb(l, x, v)) return true;
        return false;
    };
    const int w = bearWidth, h = bearHeight;
    std::vector<int> mask(static_cast<std::size_t>(w * h), 0);  // 0 none, 1 far, 2 near
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : mask[static_cast<std::size_t>(y * w + x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[static_cast<std::size_t>(y * w + x)] = isNear(x, y) ? 2 : isFar(x, y) ? 1 : 0;
    // The near body as a soft height field: its slope says where the fur faces the moon.
    auto body = [&](int x, int y) {
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) n += at(x + dx, y + dy) == 2;
        return n / 25.0;
    };
    Canvas s(w, h);
    // Its shadow falls on the snow to the lower right.
    for (int x = 10; x < w; ++x) s.set(x, h - 1, snow.at(0.4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int m = at(x, y);
            if (m == 0) continue;
            double t;
            if (m == 2) {
                const double gx = body(x + 1, y) - body(x - 1, y), gy = body(x, y + 1) - body(x, y - 1);
                const double facing = 0.55 * gx + 0.85 * gy;  // towards the upper left
                t = 0.66 + 1.5 * facing - 0.018 * std::max(0, y - 9) + 0.1 * (fbm(x / 2.2 + y / 3.0, y / 1.4, 2, 51) - 0.5);
                if (at(x + 1, y + 1) == 0 || at(x, y + 1) == 0) t = std::min(t, 0.3);  // the shade side's edge
            } else {
                t = 0.24 - 0.02 * std::max(0, y - 16);
            }
            s.set(x, y, fur.at(std::clamp(t, 0.12, 1.0)));
        }
    // A dark rim round the whole bear, as the snow behind is as light as the fur.
    Canvas rimmed = s;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y) == 0 && (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1))) rimmed.set(x, y, fur.at(0.0));
    rimmed.set(0, 13, ink);  // nose
    rimmed.set(5, 11, ink);  // eye
    return rimmed;
}
// The mountains across the water: peaks lit by the moon on their left faces,
// in shadow on the right, snow streaked down the slopes along the gullies.
void paintRange(Canvas& c, Ramp snow) {
    struct Peak { double x, top, halfWidth; };
    const Peak peaks[] = {{30, 104, 70}, {120, 96, 60}, {205, 110, 55}, {265, 92, 62}, {320, 108, 50},
                          {75, 122, 45}, {165, 124, 42}, {240, 128, 40}, {300, 126, 38}};
    int index = 0;
    for (const Peak& pk : peaks) {
        const double base = 150, far = index < 5 ? 0.0 : 1.0;  // the first five stand behind
        for (int x = static_cast<int>(pk.x - pk.halfWidth); x < pk.x + pk.halfWidth; ++x) {
            if (x < 0 || x >= 320) continue;
            double d = std::abs(x - pk.x) / pk.halfWidth;
            double top = pk.top + (base - pk.top) * std::pow(d, 0.85) + 5 * (fbm(x / 7.0, index, 3, 40) - 0.5);
            for (int y = static_cast<int>(top); y < base; ++y) {
                // the spine wanders down from the summit; left of it is lit
                double spine = pk.x + 6 * (fbm(y / 11.0, index, 2, 41) - 0.5) + (y - pk.top) * 0.12;
                bool lit = x < spine;
                double down = (y - top) / (base - pk.top);
                double gully = fbm((x - (y - pk.top) * (lit ? -0.55 : 0.55)) / 2.3, y / 28.0, 2, 42 + index);
                double t = lit ? 0.88 - 0.25 * down : 0.42 - 0.12 * down;
                t += 0.22 * (gully - 0.5) * (lit ? 1.0 : 0.8);
                t -= 0.12 * far * (1 - down) - 0.06 * far;
                if (y - top < 1.5 && lit) t += 0.1;  // the moon catches the crest
                c.set(x, y, snow.shade(std::clamp(t - 0.25 * down * down, 0.05, 1.0), x, y));
            }
        }
        ++index;
    }
}

// The shore: drifts piled by the wind from the left, their windward sides
// lit, a sharp shadowed lee, fine wind streaks along them.
void paintDrifts(Canvas& c, Ramp snow) {
    for (int x = 0; x < 320; ++x) {
        int top = 168 - static_cast<int>(10 * fbm(x / 25.0, 7.0, 3, 34));
        for (int y = top; y < 200; ++y) {
            double phase = x / 46.0 - (y - 168) / 14.0 + 1.4 * fbm(x / 70.0, y / 25.0, 2, 36);
            double f = phase - std::floor(phase);
            double t = f < 0.82 ? 0.62 + 0.34 * f : 0.5 - 0.6 * (f - 0.82);
            if (y - top < 2) t += 0.1;
            t += 0.06 * (fbm(x / 9.0, y * 1.5, 2, 35) - 0.5) - (y - top) / 160.0;
            c.set(x, y, snow.shade(t, x, y));
        }
    }
}

// The igloo: courses of snow blocks up the dome, lit from the upper left,
// its shadow on the snow to the right, and the warm light of the entrance
// and a window spilling onto the snow (`lit`: the snow's ramp in lamplight).
void paintIgloo(Canvas& c, Ramp snow, Ramp warm, Ramp lit) {
    const double cx = 278, cy = 158, rx = 30, ry = 22;  // standing on the shore above the console
    fillEllipseWith(c, cx + 12, cy + 1, rx, 4, [&](int x, int y) { return snow.shade(0.4 + (y - cy) / 30.0, x, y); });
    fillEllipseWith(c, cx, cy, rx, ry, [&](int x, int y) {
        if (y > cy) return c.get(x, y);
        double nx = (x - cx) / rx, ny = (y - cy) / ry, nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
        double light = 0.3 + 0.6 * std::clamp(-0.55 * nx - 0.5 * ny + 0.45 * nz, 0.0, 1.0);
        double course = std::asin(std::clamp(-ny, 0.0, 1.0)) / 1.5708 * 6.0;  // rows by height on the dome
        int row = static_cast<int>(course);
        double along = (std::atan2(nx, nz) / 3.14159 + 1) * (14 - 2 * row) + row * 0.5;
        bool joint = course - row < 0.14 || along - std::floor(along) < 0.1;
        if (joint) light -= 0.22;
        else if (course - row < 0.3) light += 0.06;  // the top edge of each block catches light
        return snow.shade(light, x, y);
    });
    // The entrance tunnel standing out of the dome, lit from the left, its arch rimmed dark.
    fillEllipseWith(c, 292, cy + 1, 10, 13, [&](int x, int y) {
        if (y > cy + 1) return c.get(x, y);
        return snow.at(0.18);
    });
    fillEllipseWith(c, 292, cy + 1, 9, 12, [&](int x, int y) {
        if (y > cy + 1) return c.get(x, y);
        double t = 0.8 - 0.045 * (x - 283) - ((static_cast<int>(y) - 147) % 4 == 0 ? 0.18 : 0.0);
        return snow.shade(t, x, y);
    });
    fillEllipseWith(c, 292, cy + 1, 5, 8, [&](int, int y) { return warm.at(1.0 - (cy + 1 - y) / 9.0); });
    // Its warm light spills over the snow and the dome round the door,
    // fading with distance: the snow keeps its own shading and takes on the
    // warmth in plain steps.
    for (int y = static_cast<int>(cy) - 24; y < 200; ++y)
        for (int x = 250; x < 320; ++x) {
            const int under = c.get(x, y);
            if (!snow.contains(under)) continue;
            double glow = std::max(0.0, 1 - std::hypot((x - 292) / 24.0, (y - cy + 2) / 14.0));
            if (glow < 0.1) continue;
            double t = static_cast<double>(under - snow.first) / (snow.count - 1);
            c.set(x, y, lit.at(std::min(1.0, t + 0.22 * glow)));
        }
    // A window of ice in the dome glowing from inside.
    fillRect(c, 262, 141, 6, 5, snow.at(0.2));
    fillRectWith(c, 263, 142, 4, 3, [&](int x, int y) { return warm.at(0.95 - 0.15 * (y - 142) - 0.05 * (x - 263)); });
}

// The far shore at the foot of the range: a level shelf of snow, its rim
// catching the moon, fine wind streaks along it; the bear walks its top.
constexpr int shelfTop = 132;

void paintShelf(Canvas& c, Ramp snow) {
    for (int x = 0; x < 320; ++x) {
        const int top = shelfTop + static_cast<int>(std::lround(1.5 * fbm(x / 19.0, 3.0, 2, 44)));
        for (int y = top; y < 150; ++y) {
            double t = 0.6 - 0.012 * (y - top) + 0.08 * (fbm(x / 16.0, y / 1.3, 2, 45) - 0.5);
            if (y == top) t = 0.9;
            if (y == top + 1) t = 0.74;
            if (y >= 147) t -= 0.12 * (y - 146);  // the bank drops to the water
            c.set(x, y, snow.shade(t, x, y));
        }
    }
}

// The moon high on the left, the light of the scene: a full disc, round as
// shown, with grey seas on its face and a soft halo in the sky round it.
constexpr double moonX = 54, moonY = 24, moonRadius = 10;

double moonHalo(int x, int y) {
    const double d = std::hypot(x - moonX, (y - moonY) * pixelAspect) / (moonRadius * 3.2);
    return d >= 1 ? 0 : 0.2 * (1 - d) * (1 - d);
}

void paintMoon(Canvas& c, Ramp star) {
    fillDiscWith(c, moonX, moonY, moonRadius, [&](int x, int y) {
        const double nx = (x - moonX) / moonRadius, ny = (y - moonY) * pixelAspect / moonRadius;
        double t = 0.96 - 0.1 * (nx * nx + ny * ny);
        const double sea = fbm(x / 5.0, y / 4.0, 3, 61);
        if (sea > 0.58) t -= 0.16;
        else if (sea > 0.52) t -= 0.07;
        return star.at(t);
    });
}

}  // namespace

void paintPolar(World& w) {
    PaletteBuilder& p = w.palette;
    p = basePalette({10, 18, 40}, {120, 150, 200});
    Ramp sky = p.ramp(32, 24, {{2, 4, 20}, {18, 36, 85}, {55, 95, 135}});
    // The window of the aurora: sky under other entries (set below).
    Ramp windowSky = p.ramp(56, 16, {{0, 0, 0}, {0, 0, 0}});
    // The light starts from the night round it, violet where it is faint,
    // green towards the hem.
    Ramp aurora = p.ramp(72, 24, {{18, 34, 80}, {36, 40, 104}, {30, 96, 114}, {54, 186, 130}, {120, 240, 170}, {214, 255, 228}});
    Ramp star = p.ramp(96, 8, {{70, 80, 120}, {255, 255, 255}});
    Ramp snow = p.ramp(104, 32, {{25, 35, 65}, {150, 180, 225}, {245, 250, 255}});
    // The boards are sheets of frosted ice, past the last entry a mover of
    // the sky or the land is keyed to: nothing moving ever shows in a pane.
    Ramp frost = p.ramp(136, 8, {{90, 112, 160}, {160, 182, 220}, {222, 232, 248}});
    Ramp sea = p.ramp(144, 16, {{0, 8, 25}, {50, 90, 130}});
    Ramp warm = p.ramp(160, 8, {{80, 40, 0}, {255, 225, 130}});
    Ramp fur = p.ramp(168, 8, {{34, 40, 74}, {106, 116, 150}, {192, 194, 204}, {252, 248, 236}});
    Ramp lamplit = p.ramp(176, 16, {{32, 38, 66}, {165, 172, 205}, {255, 240, 215}});
    Canvas& c = w.scenery;
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) { return sky.shade(1.3 * y / 199.0 + moonHalo(x, y), x, y); });
    for (int i = 0; i < 300; ++i) {
        int x = static_cast<int>(hash2(i, 0, 31) % 320), y = static_cast<int>(hash2(i, 1, 31) % 140);
        if (moonHalo(x, y) > 0.02) continue;  // drowned in the moonlight
        c.set(x, y, star.at(noise01(i, 2, 31)));
    }
    paintMoon(c, star);
    // The ends of the aurora's curtain stand still beside its window.
    for (int y = curtainTop; y < curtainBottom; ++y)
        for (int x = skyLeft; x < skyRight; ++x)
            if ((x < windowLeft || x >= windowRight) && sky.contains(c.get(x, y))) {
                const std::uint8_t colour = auroraColour(aurora, curtainEnds(x, y));
                if (colour != 0) c.set(x, y, colour);
            }
    paintRange(c, snow);
    paintShelf(c, snow);
    fillRectWith(c, 0, 150, 320, 22, [&](int x, int y) {
        double swell = std::sin(x / 9.0 + 0.8 * std::sin(y * 1.3)) > 0.7 ? 0.12 : 0.0;
        return sea.shade(0.25 + swell + (y - 150) / 50.0, x, y);
    });
    // Floes drifting on the dark water, lit on top, a dark waterline under them.
    for (int i = 0; i < 9; ++i) {
        double fx = 12 + i * 36 + 14 * noise01(i, 0, 37), fy = 154 + 12 * noise01(i, 1, 37), fw = 6 + 10 * noise01(i, 2, 37);
        fillEllipseWith(c, fx, fy + 1, fw, 1.6, [&](int x, int y) { (void)x; (void)y; return sea.at(0.05); });
        fillEllipseWith(c, fx, fy, fw, 1.4, [&](int x, int y) {
            return snow.shade(0.75 - 0.012 * (x - fx) - 0.2 * (y - fy + 1.4), x, y);
        });
    }
    paintDrifts(c, snow);
    paintIgloo(c, snow, warm, lamplit);
    // The window: the sky it shows moves to entries of its own, the same
    // colours. It takes in the curtain's top rows, dark at every step of the
    // ripple, right across, where the ripple's picture starts.
    auto inWindow = [](int x, int y) {
        return y >= curtainTop && y < curtainBottom && x >= skyLeft && x < skyRight &&
               ((x >= windowLeft && x < windowRight) || y < curtainTop + 2);
    };
    int lowest = sky.last(), highest = sky.first;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (inWindow(x, y) && sky.contains(c.get(x, y)))
                lowest = std::min<int>(lowest, c.get(x, y)), highest = std::max<int>(highest, c.get(x, y));
    if (highest - lowest + 1 > windowSky.count) throw std::logic_error("the aurora's window spans too much sky");
    for (int i = 0; i < windowSky.count; ++i) p.set(windowSky.first + i, p.colour(std::min(lowest + i, highest)));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (inWindow(x, y) && sky.contains(c.get(x, y)))
                c.set(x, y, static_cast<std::uint8_t>(windowSky.first + c.get(x, y) - lowest));
    // The boards are sheets of ice: the night shows through them, frosted,
    // and calmed to an even glass so the stones lie on a quiet ground.
    ColourMap cells = identityMap();
    frostInto(cells, p, {sky, windowSky, aurora, snow, sea, star, warm, lamplit}, frost, 0.1, 0.7);
    finishBackground(w, cells, snow);
    calmPanes(w, cells, {.tint = [&](std::uint8_t) { return frost; }, .lo = 0.45, .hi = 0.7, .blur = 4, .sheen = 0.16, .dither = false});

    startSheet(w, TileMaterial::ice);
    // The moving middle of the curtain: its picture is one period wider than
    // the window and repeats every period, so it starts over unseen.
    const int curtainWidth = windowRight - windowLeft + rayPeriod, curtainHeight = curtainBottom - curtainTop;
    const Spot curtain{320 - curtainWidth - 2, 40};
    for (int y = 0; y < curtainHeight; ++y)
        for (int x = 0; x < curtainWidth; ++x)
            w.sheet.set(curtain.x + x, curtain.y + y, auroraColour(aurora, curtainLight(curtainTop + y, rays(x))));
    SheetPacker pack(130, 40, curtain.x - 134, 145, 2);
    Canvas shoot(24, 3);
    for (int x = 0; x < 24; ++x) shoot.set(x, 1, star.at(x / 24.0));
    shoot.set(23, 0, star.at(0.8));
    shoot.set(23, 2, star.at(0.8));
    Spot sh = putSprite(w, pack, shoot);
    Canvas tw1(5, 5), tw0(5, 5);
    tw1.set(2, 0, star.at(0.7));
    tw1.set(2, 4, star.at(0.7));
    tw1.set(0, 2, star.at(0.7));
    tw1.set(4, 2, star.at(0.7));
    fillRect(tw1, 1, 1, 3, 3, star.at(0.85));
    tw1.set(2, 2, star.at(1.0));
    tw0.set(2, 2, star.at(0.6));
    Spot t1 = putSprite(w, pack, tw1), t0 = putSprite(w, pack, tw0);
    Spot bear = putSprite(w, pack, polarBear(fur, snow, shadow));
    Spot iconN = pack.place(10, 12), iconA = pack.place(10, 12);
    // The game stretches objects 3 to 5 to the full height, across the
    // boards and the console, so they stay empty.
    for (int k = 3; k <= 5; ++k) setObject(w, k, SceneObject{});
    // The shooting star crosses the sky above the boards, behind the moon.
    setObject(w, 6, moverObject({.srcPage = 1, .srcX = sh.x, .srcY = sh.y, .width = 24, .height = 3, .x = 10,
                                 .y = 20, .forward = true, .limit = 296, .keyLow = sky.first, .keyHigh = sky.last(),
                                 .restart = true, .restartAt = 0}));
    timedPair(w, 7, stillObject({.srcPage = 1, .srcX = t1.x, .srcY = t1.y, .width = 5, .height = 5, .x = 300,
                                 .y = 7, .on = true}),
              stillObject({.srcPage = 1, .srcX = t0.x, .srcY = t0.y, .width = 5, .height = 5, .x = 300, .y = 7,
                           .on = false}));
    // The bear plods along the shelf right of the target, in front of the
    // range, the sky and the aurora (all of it below the snow's last entry).
    const int bearY = shelfTop + 3 - bearHeight;
    setObject(w, 9, moverObject({.srcPage = 1, .srcX = bear.x, .srcY = bear.y, .width = bearWidth,
                                 .height = bearHeight, .x = skyRight - 2 - bearWidth, .y = bearY, .forward = false,
                                 .limit = skyLeft + 1, .keyLow = sky.first, .keyHigh = snow.last(), .restart = true,
                                 .restartAt = skyRight - 2 - bearWidth}));
    // The light ripples along the curtain from left to right.
    setObject(w, 10, moverObject({.srcPage = 1, .srcX = curtain.x, .srcY = curtain.y, .width = curtainWidth,
                                  .height = curtainHeight, .x = windowLeft - rayPeriod, .y = curtainTop,
                                  .forward = true, .limit = windowLeft, .keyLow = windowSky.first,
                                  .keyHigh = windowSky.last(), .restart = true, .restartAt = windowLeft - rayPeriod}));
    indicatorObjects(w, iconN, iconA);
}

}  // namespace zavik::data
