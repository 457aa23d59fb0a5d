// The title group, all drawn for one palette: the title screen, the level
// picker (a raw page shown with the title's colours) and the scene viewer's
// picture, whose moving pieces come from its own film strip.
#include <algorithm>
#include <cmath>
#include <string>

#include "art_common.h"
#include "screens.h"

namespace zavik::data {

using namespace ui;

namespace {

struct TitleRamps {
    Ramp sky, stone, hills, lake, wood, glow, logo, star, tree, moon, fish;
};

PaletteBuilder titlePalette(TitleRamps& r) {
    PaletteBuilder p = basePalette({28, 16, 30}, {150, 110, 140});
    r.sky = p.ramp(32, 24, {{20, 12, 50}, {95, 45, 105}, {235, 120, 80}, {255, 205, 120}});
    r.stone = p.ramp(56, 16, {{22, 18, 30}, {120, 105, 120}, {215, 195, 185}});
    r.hills = p.ramp(72, 16, {{8, 22, 18}, {45, 85, 50}, {120, 140, 80}});
    r.lake = p.ramp(88, 16, {{10, 12, 40}, {80, 60, 120}, {240, 150, 110}});
    r.wood = p.ramp(104, 16, {{30, 16, 10}, {120, 75, 40}, {215, 165, 100}});
    r.glow = p.ramp(120, 8, {{120, 50, 0}, {255, 240, 150}});
    r.logo = p.ramp(128, 16, {{60, 0, 30}, {200, 30, 70}, {255, 170, 150}});
    r.star = p.ramp(144, 8, {{120, 110, 150}, {255, 255, 255}});
    r.tree = p.ramp(152, 16, {{6, 8, 10}, {40, 50, 35}, {95, 100, 60}});
    r.moon = p.ramp(168, 8, {{170, 160, 150}, {255, 255, 235}});
    r.fish = p.ramp(176, 16, {{70, 20, 0}, {240, 130, 30}, {255, 230, 160}});
    return p;
}

// Dusk landscape behind the title: sky, hills, lake, the tower (secret 2),
// the old tree (secret 3) and the moon (secret 1).
Canvas titleScenery(const TitleRamps& r) {
    Canvas c;
    fillRectWith(c, 0, 0, 320, 200, [&](int x, int y) { return r.sky.shade(y / 120.0 + 0.05 * (fbm(x / 30.0, y / 6.0, 3, 71) - 0.5), x, y); });
    for (int i = 0; i < 90; ++i) {
        int x = static_cast<int>(hash2(i, 0, 72) % 320), y = static_cast<int>(hash2(i, 1, 72) % 50);
        c.set(x, y, r.star.at(noise01(i, 2, 72)));
    }
    // The moon sits exactly in the first secret spot.
    fillCircle(c, 168.5, 28, 5, r.moon.at(0.8));
    fillCircle(c, 167, 26.5, 2.5, r.moon.at(1.0));
    c.set(170, 30, r.moon.at(0.3));
    for (int x = 0; x < 320; ++x) {
        int top = 92 - static_cast<int>(30 * fbm(x / 60.0, 1.0, 4, 73));
        for (int y = top; y < 200; ++y) c.set(x, y, r.hills.shade(0.55 - (y - top) / 60.0 + 0.25 * (fbm(x / 6.0, y / 4.0, 3, 74) - 0.5), x, y));
    }
    fillRectWith(c, 0, 100, 320, 100, [&](int x, int y) {
        double ripple = std::sin(x / 4.0 + y * 1.7) * 0.06;
        return r.lake.shade(0.85 - (y - 100) / 90.0 + ripple, x, y);
    });
    // Tower of the castle (second secret spot 98..126 x 44..90).
    fillRectWith(c, 99, 40, 27, 62, [&](int x, int y) {
        double brick = ((y / 5) % 2 ? (x + 3) % 9 : x % 9) == 0 || y % 5 == 0 ? -0.2 : 0.0;
        return r.stone.shade(0.65 - 0.4 * (x - 99) / 27.0 + brick + 0.15 * (noise01(x, y, 75) - 0.5), x, y);
    });
    fillPolygonWith(c, std::vector<Point>{{95, 41}, {112.5, 14}, {130, 41}}, [&](int x, int y) { return r.logo.shade(0.3 + 0.35 * (x < 112), x, y); });
    for (int k = 0; k < 4; ++k) fillRect(c, 97 + k * 8, 37, 5, 4, r.stone.at(0.5));
    fillRect(c, 108, 56, 8, 14, r.stone.at(0.05));
    fillEllipseWith(c, 112, 57, 4, 3, [&](int x, int y) { return r.glow.shade(0.6, x, y); });
    fillRectWith(c, 109, 57, 6, 12, [&](int x, int y) { return r.glow.shade(0.9 - (y - 57) / 20.0, x, y); });
    fillRect(c, 106, 78, 12, 13, r.stone.at(0.1));  // door
    fillRect(c, 107, 79, 10, 12, r.wood.at(0.35));
    fillRect(c, 114, 84, 2, 2, r.glow.at(1.0));
    // The old tree (third secret spot 240..285 x 11..106) with a hollow.
    fillPolygonWith(c, std::vector<Point>{{252, 106}, {256, 60}, {254, 30}, {262, 40}, {266, 28}, {270, 40}, {276, 60}, {280, 106}},
                    [&](int x, int y) { return r.tree.shade(0.3 + 0.3 * std::sin((x - 252) / 28.0 * 3.14) + 0.2 * (fbm(x / 2.0, y / 8.0, 2, 76) - 0.5), x, y); });
    for (int k = 0; k < 14; ++k) {
        double cx = 245 + hash2(k, 0, 77) % 38, cy = 16 + hash2(k, 1, 77) % 36, rr = 7 + hash2(k, 2, 77) % 7;
        fillEllipseWith(c, cx, cy, rr, rr * 0.8, [&](int x, int y) {
            return fbm(x / 3.0, y / 3.0, 2, 78) < 0.3 ? c.get(x, y) : r.tree.shade(0.35 + 0.6 * fbm(x / 4.0, y / 4.0, 3, 79) - 0.2 * (y - cy + rr) / (2 * rr), x, y);
        });
    }
    fillEllipse(c, 266, 78, 4, 6, r.tree.at(0.0));
    c.set(265, 77, r.glow.at(1.0));
    c.set(268, 77, r.glow.at(1.0));
    // Reflections of tower and tree in the lake.
    for (int y = 102; y < 140; ++y)
        for (int x = 95; x < 131; ++x)
            if ((x + y) % 3 && c.get(x, 2 * 101 - y) >= r.stone.first && c.get(x, 2 * 101 - y) <= r.stone.last())
                c.set(x, y, r.lake.at(0.25));
    return c;
}

void logo(Canvas& c, const TitleRamps& r, int x, int y) {
    TextStyle s{.colour = r.logo.at(0.6), .shadow = shadow, .outline = gold.at(0.9), .scale = 5, .shadowDx = 3, .shadowDy = 3};
    drawLabel(c, "ZAVIK", x, y, s);
    // light falling on the upper half of the letters
    for (int yy = y; yy < y + 35; ++yy)
        for (int xx = x; xx < x + textWidth("ZAVIK", s); ++xx)
            if (c.get(xx, yy) == r.logo.at(0.6)) c.set(xx, yy, r.logo.shade(0.95 - (yy - y) / 40.0, xx, yy));
}

void woodPanel(Canvas& c, const TitleRamps& r, int x, int y, int w, int h) {
    fillRectWith(c, x, y, w, h, [&](int px, int py) {
        return r.wood.shade(0.35 + 0.25 * fbm(px / 30.0, py / 2.0, 3, 81) + ((py - y) % 9 == 0 ? -0.2 : 0.0), px, py);
    });
    fillRect(c, x, y, w, 1, gold.at(0.9));
    fillRect(c, x, y + 1, w, 1, gold.at(0.5));
}

void worldIcon(Canvas& c, int type, int x, int y, int w, int h) {
    Ramp t = tileRamp(std::array<int, 5>{3, 5, 7, 2, 4}[static_cast<std::size_t>(type)]);
    bevelBox(c, x, y, w, h, t, 1);
    double cx = x + w / 2.0 - 0.5, cy = y + h / 2.0 - 0.5;
    switch (type) {
        case 0: fillPolygon(c, {{x + 1.0, y + h - 1.0}, {cx, y + 3.0}, {x + w - 1.0, y + h - 1.0}}, white); break;  // mountain
        case 1: fillEllipse(c, cx - 1, cy, 3.5, 2, white); fillPolygon(c, {{cx + 2, cy + 0.5}, {cx + 5, cy - 2.5}, {cx + 5, cy + 3.5}}, white); break;
        case 2: fillCircle(c, cx, cy, 3, white); line(c, x + 1, static_cast<int>(cy) + 2, x + w - 2, static_cast<int>(cy) - 2, shadow); break;
        case 3: fillEllipse(c, cx, cy, 2.5, 4.5, white); line(c, static_cast<int>(cx), y + 2, static_cast<int>(cx), y + h - 2, shadow); break;
        default: for (int k = 0; k < 3; ++k) line(c, x + 3 + 3 * k, y + 2, x + 2 + 3 * k, y + h - 3, white); break;
    }
}

// A button over the hit columns x1..x2; the plate widens evenly where the
// label with its letter spacing needs more room.
void titleButton(Canvas& c, int x1, int x2, std::string_view label) {
    TextStyle s = labelStyle();
    int grow = std::max(0, textWidth(label, s) + 4 - (x2 - x1 + 1));
    x1 -= grow / 2;
    x2 += grow - grow / 2;
    bevelBox(c, x1, 162, x2 - x1 + 1, 13, plate, 1);
    drawLabelCentred(c, label, (x1 + x2 + 1) / 2, 165, s);
}

}  // namespace

void addTitleScreens(DataSet& set) {
    TitleRamps r;
    PaletteBuilder pal = titlePalette(r);
    Canvas scenery = titleScenery(r);
    logo(scenery, r, 8, 6);

    // Title screen: the control panel over the lower part.
    Canvas title = scenery;
    woodPanel(title, r, 0, 104, 320, 96);
    Canvas titleScenery = title;
    drawLabel(title, "SPIELART", 12, 108, captionStyle());
    const int boxX[5] = {12, 28, 44, 60, 74};
    for (int t = 0; t < 5; ++t) {
        worldIcon(title, t, boxX[t], 118, 12, 14);
        fillRect(title, 16 * t + 15, 135, 8, 10, shadow);  // slot of the selection mark
        frameRect(title, 16 * t + 14, 134, 10, 12, gold.at(0.6));
    }
    numberPlate(title, 300, 120, 8, false);
    numberPlate(title, 300, 130, 8, false);
    fillRect(title, 300 - 51, 127, 54, 1, shadow);
    drawLabelRight(title, "PUNKTE", 245, 120, captionStyle());
    drawLabelRight(title, "BESTE", 245, 130, captionStyle());
    titleButton(title, 3, 44, "LEVEL");
    titleButton(title, 52, 103, "START");
    titleButton(title, 113, 187, "BESTENLISTE");
    titleButton(title, 232, 259, "SZENE");
    titleButton(title, 287, 315, "ENDE");
    numberPlate(title, 41, 185, 3, false);
    drawLabel(title, "KRAVENTIX", 110, 188, {.colour = gold.at(0.6), .shadow = shadow});
    set.addPicture("ZAV0A.QPC", title.toPage(), pal);
    set.setScenery("ZAV0A.QPC", titleScenery.toPage());

    // Level picker: a panel at the left and a band for the remark.
    Canvas picker = scenery;
    fillRectWith(picker, 0, 44, 50, 96, [&](int x, int y) { return r.wood.shade(0.3 + 0.2 * fbm(x / 20.0, y / 2.0, 2, 91), x, y); });
    frameRect(picker, 0, 44, 50, 96, gold.at(0.8));
    Canvas pickerScenery = picker;
    drawLabelCentred(picker, "LEVEL", 25, 50, captionStyle());
    bevelBox(picker, 10, 66, 26, 12, plate, 1);
    drawLabelCentred(picker, "NEIN", 23, 68, labelStyle());
    bevelBox(picker, 10, 79, 26, 12, plate, 1);
    drawLabelCentred(picker, "JA", 23, 81, labelStyle());
    bevelBox(picker, 0, 103, 12, 27, gold, 1);
    fillPolygon(picker, {{2, 113}, {10, 113}, {6, 120}}, shadow);  // down: fewer
    bevelBox(picker, 35, 103, 10, 27, gold, 1);
    fillPolygon(picker, {{36, 120}, {44, 120}, {40, 113}}, shadow);  // up: more
    numberPlate(picker, 32, 115, 3, false);
    fillRectWith(picker, 66, 128, 254, 14, [&](int x, int y) { return plate.shade(0.15 + 0.05 * (y - 128) / 14.0, x, y); });
    fillRect(picker, 66, 127, 254, 1, gold.at(0.8));
    fillRect(picker, 66, 142, 254, 1, gold.at(0.5));
    drawLabel(picker, "LEVEL W\x8E" "HLEN", 120, 186, {.colour = gold.at(0.9), .shadow = shadow});
    set.addRawPicture("ZAV0C.PIC", picker.toPage(), "ZAV0A.QPC");
    set.setScenery("ZAV0C.PIC", pickerScenery.toPage());

    // Scene viewer: the lake at dusk; its actors wait on a film strip at
    // the bottom of the same picture (the scene takes images from page 2 only).
    Canvas viewer = scenery;
    fillRect(viewer, 0, 178, 320, 22, shadow);
    for (int x = 2; x < 320; x += 8) {
        fillRect(viewer, x, 179, 4, 2, greys.at(0.7));
        fillRect(viewer, x, 197, 4, 2, greys.at(0.7));
    }
    // Actors: bat, fish, cloud, star on and off, boat.
    int fx = 4;
    auto frameAt = [&](int w) {
        int x = fx;
        fx += w + 4;
        return x;
    };
    int batX = frameAt(11), fishX = frameAt(16), cloudX = frameAt(40), starOnX = frameAt(5), starOffX = frameAt(5), boatX = frameAt(30);
    const int fy = 182;  // top of the actors' frames, 14 rows high
    // The frames themselves are colour 0: the scene leaves out only colour 0,
    // so any other backing would travel with the actor as a box.
    for (auto [x, w] : {std::pair{batX, 11}, {fishX, 16}, {cloudX, 40}, {starOnX, 5}, {starOffX, 5}, {boatX, 30}})
        fillRect(viewer, x, fy, w, 14, 0);
    thickLine(viewer, batX, fy + 2, batX + 5, fy + 5, 1, r.tree.at(0.05));
    thickLine(viewer, batX + 5, fy + 5, batX + 10, fy + 2, 1, r.tree.at(0.05));
    fillCircle(viewer, batX + 5, fy + 5, 1.2, r.tree.at(0.1));
    fillEllipseWith(viewer, fishX + 7, fy + 4, 6, 3, [&](int x, int y) { return r.fish.shade(0.9 - (y - fy) / 8.0, x, y); });
    fillPolygon(viewer, {{fishX + 12.0, fy + 4.5}, {fishX + 16.0, fy + 1.0}, {fishX + 16.0, fy + 8.0}}, r.fish.at(0.4));
    viewer.set(fishX + 3, fy + 3, shadow);
    for (int k = 0; k < 5; ++k)
        fillEllipseWith(viewer, cloudX + 6 + k * 7, fy + 8 - (k % 2) * 2, 7, 4, [&](int x, int y) { return r.sky.shade(0.75 - (y - fy) / 25.0, x, y); });
    fillRect(viewer, starOnX + 1, fy + 1, 3, 3, r.star.at(1.0));
    viewer.set(starOnX + 2, fy, r.star.at(0.7));
    viewer.set(starOnX + 2, fy + 4, r.star.at(0.7));
    viewer.set(starOffX + 2, fy + 2, r.star.at(0.3));
    fillPolygon(viewer, {{boatX + 0.0, fy + 9.0}, {boatX + 30.0, fy + 9.0}, {boatX + 25.0, fy + 13.0}, {boatX + 4.0, fy + 13.0}}, r.wood.at(0.4));
    fillPolygon(viewer, {{boatX + 14.0, fy + 0.0}, {boatX + 14.0, fy + 8.0}, {boatX + 24.0, fy + 8.0}}, r.moon.at(0.9));
    fillRect(viewer, boatX + 14, fy, 1, 9, r.wood.at(0.1));
    set.addPicture("ZAV10A.QPC", viewer.toPage(), pal.palette(), pal.planned(), "ZAV0A.QPC");

    auto still = [&](int sx, int w, int h, int x, int y, bool on) { return stillObject(2, sx, fy, w, h, x, y, on); };
    std::vector<SceneObject> o;
    Ramp skyKey = r.sky, lakeKey = r.lake;
    o.push_back(moverObject(2, cloudX, fy, 40, 14, 10, 20, false, true, 280, skyKey.first, skyKey.last(), true, 0));
    o.push_back(moverObject(2, cloudX, fy, 40, 14, 200, 55, false, false, 0, skyKey.first, skyKey.last(), true, 280));
    o.push_back(moverObject(2, batX, fy, 11, 8, 300, 40, false, false, 0, skyKey.first, skyKey.last(), true, 309));
    o.push_back(moverObject(2, batX, fy, 11, 8, 60, 70, false, true, 309, skyKey.first, skyKey.last(), true, 0));
    o.push_back(moverObject(2, fishX, fy, 16, 9, 20, 150, false, true, 304, lakeKey.first, lakeKey.last(), true, 0));
    o.push_back(moverObject(2, fishX, fy, 16, 9, 160, 165, false, true, 304, lakeKey.first, lakeKey.last(), true, 0));
    o.push_back(moverObject(2, boatX, fy, 30, 14, 0, 112, false, true, 290, lakeKey.first, lakeKey.last(), true, 0));
    // Twinkling stars: timed pairs, each pointing at its partner.
    const int starsAt[3][2] = {{40, 8}, {200, 14}, {300, 30}};
    for (int k = 0; k < 3; ++k) {
        int n = static_cast<int>(o.size()) + 1;
        SceneObject a = still(starOnX, 5, 5, starsAt[k][0], starsAt[k][1], true);
        SceneObject b = still(starOffX, 5, 5, starsAt[k][0], starsAt[k][1], false);
        a.stateFlags |= state_flag::timed;
        b.stateFlags |= state_flag::timed;
        a.motion.words[2] = static_cast<std::int16_t>(n + 1);
        b.motion.words[2] = static_cast<std::int16_t>(n);
        o.push_back(a);
        o.push_back(b);
    }
    SceneEntry s;
    s.name = "ZAV10.ROM";
    s.objects = o;
    s.background = "ZAV10A.QPC";
    s.pages = {{2, "ZAV10A.QPC"}};
    set.addScene(std::move(s));
}

}  // namespace zavik::data
