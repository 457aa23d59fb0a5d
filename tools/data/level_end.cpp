// Level end (ZAV51/ZAV52, one palette, shared with the story pictures) and
// the highscore screen (ZAV95).
#include <cmath>

#include "art_common.h"
#include "level_end_palette.h"
#include "screens.h"

namespace zavik::data {

using namespace ui;

PaletteBuilder levelEndPalette(StoryRamps& r) {
    PaletteBuilder p = basePalette({25, 14, 40}, {150, 110, 190});
    r.sky = p.ramp(32, 16, {{25, 55, 130}, {200, 225, 250}});
    r.night = p.ramp(48, 16, {{8, 5, 25}, {110, 70, 150}});
    r.green = p.ramp(64, 16, {{10, 40, 10}, {170, 220, 90}});
    r.wood = p.ramp(80, 16, {{35, 18, 8}, {215, 165, 100}});
    r.skin = p.ramp(96, 16, {{80, 40, 25}, {255, 215, 180}});
    r.red = p.ramp(112, 16, {{60, 0, 10}, {255, 110, 90}});
    r.stone = p.ramp(128, 16, {{25, 28, 40}, {210, 215, 230}});
    r.sand = p.ramp(144, 16, {{90, 60, 20}, {255, 230, 150}});
    r.water = p.ramp(160, 16, {{0, 30, 45}, {120, 230, 230}});
    r.fire = p.ramp(176, 16, {{120, 20, 0}, {255, 150, 20}, {255, 250, 200}});
    return p;
}

void addLevelEnd(DataSet& set) {
    StoryRamps r;
    PaletteBuilder pal = levelEndPalette(r);
    Canvas c;
    // A night sky of fireworks over a stage.
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) { return r.night.shade(0.15 + y / 260.0 + 0.1 * (fbm(x / 40.0, y / 20.0, 3, 101) - 0.5), x, y); });
    const struct { double x, y, rad; Ramp ramp; } bursts[] = {{60, 45, 34, r.fire}, {170, 30, 26, r.red}, {270, 60, 38, r.water}, {120, 95, 20, r.sand}};
    for (const auto& b : bursts) {
        for (int k = 0; k < 28; ++k) {
            double a = k * 3.14159265 * 2 / 28;
            for (double d = b.rad * 0.25; d < b.rad; d += 1.0) {
                int x = static_cast<int>(std::lround(b.x + d * std::cos(a))), y = static_cast<int>(std::lround(b.y + d * std::sin(a) + d * d / 180));
                c.set(x, y, b.ramp.shade(1.0 - d / b.rad * 0.8, x, y));
            }
            fillCircle(c, b.x + b.rad * std::cos(a), b.y + b.rad * std::sin(a) + b.rad * b.rad / 180, 1, b.ramp.at(1.0));
        }
        fillCircle(c, b.x, b.y, 3, white);
    }
    // Trophy on a stage.
    fillRectWith(c, 0, 150, 320, 50, [&](int x, int y) { return r.wood.shade(0.55 - (y - 150) / 80.0 + ((x + (y - 150) * 3) % 24 == 0 ? -0.25 : 0.0), x, y); });
    fillRect(c, 0, 150, 320, 2, gold.at(0.9));
    fillEllipseWith(c, 240, 104, 24, 20, [&](int x, int y) { return y < 98 ? c.get(x, y) : gold.shade(0.95 - 0.6 * std::abs(x - 232) / 24.0, x, y); });
    fillRectWith(c, 216, 84, 49, 16, [&](int x, int y) { return gold.shade(0.95 - 0.6 * std::abs(x - 232) / 24.0, x, y); });
    ellipse(c, 213, 96, 6, 9, gold.at(0.6));
    ellipse(c, 267, 96, 6, 9, gold.at(0.6));
    fillRect(c, 236, 122, 9, 14, gold.at(0.5));
    bevelBox(c, 222, 134, 37, 14, r.wood, 1);
    drawLabelCentred(c, "1", 240, 90, {.colour = gold.at(0.2), .scale = 2});
    drawLabelCentred(c, "GESCHAFFT!", 160, 8, {.colour = gold.at(0.95), .shadow = shadow, .outline = r.red.at(0.2), .scale = 3, .shadowDx = 2, .shadowDy = 2});
    Canvas scenery = c;

    // Score board: three lines, numbers right-aligned at 154.
    auto line = [&](Canvas& k, const char* label, int y) {
        numberPlate(k, 155, y, 8, false);
        drawLabelRight(k, label, 101, y, captionStyle());
    };
    fillRectWith(c, 44, 157, 118, 38, [&](int x, int y) { return plate.shade(0.35, x, y); });
    frameRect(c, 44, 157, 118, 38, gold.at(0.8));
    Canvas without = c;
    line(c, "PUNKTE", 163);
    line(c, "BONUS", 173);
    line(c, "BESTE", 183);
    line(without, "PUNKTE", 163);
    line(without, "BESTE", 183);
    set.addPicture("ZAV51.QPC", c.toPage(), pal);
    set.setScenery("ZAV51.QPC", scenery.toPage());
    set.addPicture("ZAV52.QPC", without.toPage(), pal.palette(), pal.planned(), "ZAV51.QPC");
    set.setScenery("ZAV52.QPC", scenery.toPage());
}

void addHighscoreScreen(DataSet& set) {
    PaletteBuilder pal = basePalette({10, 14, 40}, {90, 110, 190});
    Ramp velvet = pal.ramp(32, 16, {{10, 4, 20}, {70, 30, 90}});
    Ramp parchment = pal.ramp(48, 16, {{120, 100, 70}, {250, 240, 210}});
    Ramp marble = pal.ramp(64, 16, {{30, 30, 45}, {200, 200, 220}});
    Canvas c;
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) {
        double v = std::sin(x / 9.0 + 3 * fbm(x / 20.0, y / 20.0, 3, 111)) * 0.15;
        return velvet.shade(0.35 + v + 0.2 * std::exp(-std::hypot(x - 160, y - 90) / 120.0), x, y);
    });
    for (int x : {18, 288}) fillRectWith(c, x, 0, 14, 200, [&](int px, int py) { return marble.shade(0.2 + 0.7 * std::sin((px - x) / 14.0 * 3.14159) + 0.2 * (fbm(px / 3.0, py / 10.0, 3, 112) - 0.5), px, py); });
    drawLabelCentred(c, "BESTENLISTE", 160, 6, {.colour = gold.at(0.95), .shadow = shadow, .outline = gold.at(0.15), .scale = 2, .shadowDx = 2, .shadowDy = 2});
    Canvas scenery = c;
    // Table: row 1 on a dark banner, rows 2..9 on alternating stripes
    // (light stripes for the dark row colours 14, 12, 10, 8).
    bevelFrame(c, 66, 36, 202, 136, 3, gold);
    fillRect(c, 66, 36, 202, 136, shadow);
    fillRectWith(c, 68, 47, 198, 12, [&](int x, int y) { return plate.shade(0.3 - (y - 47) / 60.0, x, y); });
    for (int row = 2; row <= 9; ++row) {
        int y = 50 + 12 * row;
        bool light = row % 2 == 0;
        fillRectWith(c, 68, y - 2, 198, 12, [&](int x, int yy) { return light ? parchment.shade(0.85 - (yy - y) / 40.0, x, yy) : plate.shade(0.2, x, yy); });
    }
    TextStyle head{.colour = gold.at(0.85), .shadow = shadow};
    drawLabel(c, "NAME", 80, 38, head);
    drawLabelRight(c, "PUNKTE", 200, 38, head);
    drawLabelRight(c, "LV", 230, 38, head);
    drawLabelRight(c, "AB", 260, 38, head);
    drawLabel(c, "1.", 69, 50, head);
    for (int row = 2; row <= 9; ++row) drawLabel(c, std::to_string(row) + ".", 69, 50 + 12 * row, {.colour = row % 2 == 0 ? shadow : gold.at(0.8)});
    bevelBox(c, 195, 186, 27, 13, plate, 1);
    drawLabelCentred(c, "NEU", 209, 189, labelStyle());
    drawLabelRight(c, "TABELLE ZUR\x9A" "CKSETZEN:", 191, 189, {.colour = gold.at(0.7), .shadow = shadow});
    set.addPicture("ZAV95.QPC", c.toPage(), pal);
    set.setScenery("ZAV95.QPC", scenery.toPage());
}

}  // namespace zavik::data
