// The data check: the generated data set against what the game opens and
// draws. The tables at the top name every picture's palette source and every
// rectangle or text field the game uses; extend them for further pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/shared_set.h"
#include "board/board_layout.h"
#include "board/board_screen.h"
#include "contact_sheet.h"
#include "data_set.h"
#include "game/game_flow.h"
#include "gfx/palette_plan.h"
#include "gfx/picture.h"
#include "content/content.h"
#include "scores/highscores.h"
#include "support/test_support.h"

namespace zavik::data {
namespace {

// Tests reach the shared generated set through this accessor; only the determinism test builds a
// second set.
const DataSet& dataSet() { return sharedDataSet(); }

// Picture -> the picture whose palette is in force when the game shows it
// ("" = its own palette).
const std::map<std::string, std::string> paletteSources = {
    {content::title.picture, ""},           {content::title.levelPicker, content::title.picture}, {content::title.sceneViewerBackground, content::title.picture},
    {content::gameTypes[0].background, ""},           {content::gameTypes[0].tiles, content::gameTypes[0].background}, {content::gameTypes[1].background, ""},
    {content::gameTypes[1].tiles, content::gameTypes[1].background},  {content::gameTypes[2].background, ""},          {content::gameTypes[2].tiles, content::gameTypes[2].background},
    {content::gameTypes[3].background, ""},           {content::gameTypes[3].tiles, content::gameTypes[3].background}, {content::gameTypes[4].background, ""},
    {content::gameTypes[4].tiles, content::gameTypes[4].background},  {content::levelEnd.withBonus, ""},          {content::levelEnd.withoutBonus, content::levelEnd.withBonus},
    {content::highscoreScreen, ""},
};

// A screen rectangle in the game's strict sense: x1 < x < x2, y1 < y < y2.
struct Hit {
    // The picture the rectangle is tested on, by its name in the data set.
    const char* picture;
    // Names the control in failure messages only.
    const char* what;
    int x1, y1, x2, y2;
};

// Collects every clickable rectangle with the picture it lies on. These are the title's buttons
// plus one field per game type, the level picker's four buttons, the highscore reset, and four
// board buttons on each game type's background.
std::vector<Hit> hitRectangles() {
    using namespace title_layout;
    std::vector<Hit> hits;
    // Copies a ButtonRect's corners unchanged; the strict bounds are applied where the rectangle
    // is scanned.
    auto add = [&](const char* picture, const char* what, const ButtonRect& r) {
        hits.push_back({picture, what, r.x1, r.y1, r.x2, r.y2});
    };
    const char* title = content::title.picture;
    add(title, "level picker", levelPickerButton);
    add(title, "start", startButton);
    add(title, "highscores", highscoresButton);
    add(title, "scene", sceneButton);
    add(title, "quit", quitButton);
    for (const content::GameType& type : content::gameTypes) add(title, "game type", type.titleField);
    add(content::title.levelPicker, "fewer", pickerFewer);
    add(content::title.levelPicker, "more", pickerMore);
    add(content::title.levelPicker, "cancel", pickerCancel);
    add(content::title.levelPicker, "accept", pickerAccept);
    add(content::highscoreScreen, "reset", highscoreReset);
    for (const content::GameType& type : content::gameTypes) {
        const BoardButtons& b = type.buttons;
        for (auto [button, what] : {std::pair{b.clear, "clear"}, std::pair{b.undo, "undo"}, std::pair{b.end, "end"},
                                    std::pair{b.altTiles, "alternate tiles"}}) {
            add(type.background, what, button);
        }
    }
    return hits;
}

// A place where the game draws text: cells of `chars` characters ending at
// xRight (numbers) or starting at x (texts), in `colour`, shadow one pixel
// right and down.
struct TextField {
    const char* picture;
    const char* what;
    // left is the first pixel column. Each character takes 6 pixels, and the band checked is the 8
    // rows from y.
    int left, y, chars, colour;
    bool onScenery = false;  // written straight onto the painting, no plate of its own
};

// Lists where text is drawn. A number's left is its right edge minus six pixels per digit, so a
// seven-digit score ending at 299 starts at 299 − 42 = 257.
std::vector<TextField> textFields() {
    using namespace palette_plan;
    std::vector<TextField> f = {
        {content::title.picture, "score", 299 - 6 * 7, 119, 7, white},
        {content::title.picture, "best score", 299 - 6 * 7, 129, 7, white},
        {content::title.picture, "level", 40 - 18, 185, 3, white},
        {content::title.levelPicker, "selection", 31 - 18, 115, 3, white},
        {content::title.levelPicker, "remark", 71, 131, 40, white, true},
        {content::levelEnd.withBonus, "score", 154 - 42, 163, 7, white},
        {content::levelEnd.withBonus, "bonus", 154 - 30, 173, 5, highlight},
        {content::levelEnd.withBonus, "best", 154 - 42, 183, 7, white},
        {content::levelEnd.withoutBonus, "score", 154 - 42, 163, 7, white},
        {content::levelEnd.withoutBonus, "best", 154 - 42, 183, 7, white},
    };
    // One single-character mark per game type on the title, at x = 16, 32, 48, 64 and 80.
    for (int t = 0; t < 5; ++t) f.push_back({content::title.picture, "type mark", 16 * t + 16, 136, 1, white});
    static const char* const backgrounds[] = {content::gameTypes[0].background, content::gameTypes[1].background, content::gameTypes[2].background, content::gameTypes[3].background, content::gameTypes[4].background};
    for (int t = 0; t < gameTypeCount; ++t) {
        const BoardLayout& L = content::gameTypes[t].layout;
        // Moves and par share a two-digit field ending at movesX, with par one 9-pixel row lower
        // in dark grey. Level and bonus take three and five digits back from their right edges.
        f.push_back({backgrounds[t], "moves", L.movesX - 12, L.movesY, 2, white});
        f.push_back({backgrounds[t], "par", L.movesX - 12, L.movesY + 9, 2, darkGrey});
        f.push_back({backgrounds[t], "level", L.levelX - 18, L.levelY, 3, darkGrey});
        f.push_back({backgrounds[t], "bonus", L.bonusX - 30, L.bonusY, 5, white});
    }
    for (int row = 1; row <= 9; ++row) {
        // Row 1 stands alone at y 50 in white. Rows 2..9 use a 12-pixel pitch from 74 to 158, and
        // their colours run from tableRowLast for row 2 down to tableRowLast − 7 for row 9.
        int y = row == 1 ? 50 : 50 + 12 * row, colour = row == 1 ? white : tableRowLast + 2 - row;
        f.push_back({content::highscoreScreen, "name", 80, y, 10, colour});
        f.push_back({content::highscoreScreen, "score", 200 - 36, y, 6, colour});
        f.push_back({content::highscoreScreen, "level", 230 - 18, y, 3, colour});
        f.push_back({content::highscoreScreen, "start level", 260 - 18, y, 3, colour});
    }
    return f;
}

// Gives lightness from 0 to 1. Channels run 0..63 and are weighted 0.299, 0.587 and 0.114, so (63,
// 63, 63) gives exactly 1.
double luminance(const Palette& p, int colour) {
    auto c = static_cast<std::size_t>(colour) * 3;
    return (0.299 * p[c] + 0.587 * p[c + 1] + 0.114 * p[c + 2]) / 63.0;
}

// Row-major lookup with no bounds check, so x and y must already lie on the 320×200 screen.
std::uint8_t pixel(const Page& page, int x, int y) { return page[static_cast<std::size_t>(y) * screenWidth + x]; }

// Checks the fixed file sizes and that each encoded picture body decodes to exactly one screen
// equal to the set's pixels. It also checks the scene files' layout and the factory highscore
// entries.
TEST(DataCheck, EveryFileOfThePlayingScreensExistsWithItsForm) {
    auto files = dataSet().files();
    auto expectSize = [&](const std::string& name, std::size_t size) {
        ASSERT_TRUE(files.count(name)) << name;
        EXPECT_EQ(files[name].size(), size) << name;
    };
    expectSize(content::font, 2048);
    expectSize(content::title.levelPicker, 64000);
    expectSize(content::highscoreFile, highscoreFileBytes);
    // One file per level, named without leading zeros, each 68 bytes long. That is a four-byte
    // header (colour count first) followed by 64 target cells.
    for (int level = 1; level <= 100; ++level) expectSize("ZAV" + std::to_string(level) + ".LEV", 68);
    for (const auto& [name, source] : paletteSources) {
        ASSERT_TRUE(files.count(name)) << name;
        const PictureEntry* p = dataSet().picture(name);
        ASSERT_NE(p, nullptr) << name;
        // Pictures marked raw skip the decode round trip.
        if (p->raw) continue;
        const auto& bytes = files[name];
        ASSERT_GE(bytes.size(), pictureMinimumBytes) << name;
        Page decoded{};
        // The body starts after the header, and its length leaves out pictureMinimumBytes in
        // total. It must decode to exactly screenBytes and match the pixels the set holds.
        std::span<const std::uint8_t> body(bytes.data() + pictureHeaderBytes, bytes.size() - pictureMinimumBytes);
        EXPECT_EQ(decodePictureBody(body, decoded.data()), static_cast<std::size_t>(screenBytes)) << name;
        EXPECT_EQ(decoded, p->pixels) << name;
    }
    for (const char* scene : {content::gameTypes[0].scene, content::gameTypes[1].scene, content::gameTypes[2].scene, content::gameTypes[3].scene, content::gameTypes[4].scene, content::title.sceneViewerScene}) {
        ASSERT_TRUE(files.count(scene)) << scene;
        const auto& bytes = files[scene];
        // The first two bytes hold the object count, low byte first, and each object then takes 40
        // bytes. For example, three objects make 2 + 120 = 122 bytes.
        int count = bytes[0] | bytes[1] << 8;
        EXPECT_GE(count, 1) << scene;
        EXPECT_LE(count, maxSceneObjects) << scene;
        EXPECT_EQ(bytes.size(), 2u + 40u * static_cast<unsigned>(count)) << scene;
    }
    // Factory highscores: ten KRAVENTIX entries, 2000 points, level 1, start 1.
    HighscoreTable table;
    // The raw file is read through HighscoreTable's accessors, so names and numbers are checked
    // through the table's own decoding rather than fixed offsets.
    std::copy(files[content::highscoreFile].begin(), files[content::highscoreFile].end(), table.bytes.begin());
    for (int slot = 0; slot < highscoreSlots; ++slot) {
        EXPECT_EQ(table.name(slot), "KRAVENTIX");
        EXPECT_EQ(table.score(slot), 2000);
        EXPECT_EQ(table.level(slot), 1);
        EXPECT_EQ(table.startLevel(slot), 1);
    }
}

TEST(DataCheck, FontHasEveryCharacterTheGameAndItsPicturesUse) {
    auto font = dataSet().files()[content::font];
    std::string needed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:;!?-+'\"()/<>_`";
    needed += "\x8E\x99\x9A\xE1";
    for (char ch : needed) {
        auto code = static_cast<unsigned char>(ch);
        int ink = 0;
        // Each glyph takes 8 bytes starting at code × 8, and only the low five bits of a row count
        // as ink. A glyph passes if any row has ink.
        for (int r = 0; r < 8; ++r) ink += (font[code * 8u + static_cast<unsigned>(r)] & 0x1F) != 0;
        EXPECT_GT(ink, 0) << "glyph " << static_cast<int>(code);
    }
    // The space glyph covers bytes 256..263, and all eight must be zero.
    EXPECT_EQ(std::count(font.begin() + 32 * 8, font.begin() + 33 * 8, 0), 8) << "space stays blank";
}

// Ä, Ö and Ü read as capitals with their dots standing clear: in the font
// (for names typed in the game) and in the labels the data tool paints.
TEST(DataCheck, UmlautsAreCapitalsWithClearDots) {
    const auto font = dataSet().files()[content::font];
    // Each pair maps an umlaut code to the plain capital it is compared with.
    for (auto [umlaut, base] : {std::pair{0x8E, 'A'}, {0x99, 'O'}, {0x9A, 'U'}}) {
        SCOPED_TRACE(base);
        auto row = [&](int code, int r) { return font[static_cast<std::size_t>(code) * 8 + static_cast<std::size_t>(r)] & 0x1F; };
        EXPECT_EQ(std::popcount(static_cast<unsigned>(row(umlaut, 0))), 2) << "two dots on top";
        EXPECT_EQ(row(umlaut, 1), 0) << "a free row between dots and letter";
        int letterRows = 0;
        // Rows 2..7 must all carry ink, so the letter body is full height beneath the free row.
        for (int r = 2; r < 8; ++r) letterRows += row(umlaut, r) != 0;
        EXPECT_EQ(letterRows, 6) << "six rows of letter, not a small one";

        // A painted label: the full capital of the plain letter, dots two rows above.
        Canvas plain(8, 14), dotted(8, 14);
        // Both labels are painted at the same spot in colour 1. From row 3 down, the dotted label
        // must match the plain letter pixel for pixel, and row 2 must hold exactly two dots.
        drawLabel(plain, std::string(1, base), 1, 4, {.colour = 1});
        drawLabel(dotted, std::string(1, static_cast<char>(umlaut)), 1, 4, {.colour = 1});
        for (int y = 3; y < 14; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(dotted.get(x, y), plain.get(x, y)) << x << "," << y;
        int dots = 0;
        for (int x = 0; x < 8; ++x) dots += dotted.get(x, 2) != 0;
        EXPECT_EQ(dots, 2);
    }
}

// For each picture in the table, the recorded palette source must match the table. Every colour
// its pixels use must also be planned by that source, so no pixel picks up an unplanned entry of
// the borrowed palette.
TEST(DataCheck, PicturesShownWithAnotherPalettesUseOnlyItsPlannedColours) {
    const DataSet& set = dataSet();
    for (const auto& [name, source] : paletteSources) {
        const PictureEntry* p = set.picture(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->shownWith, source) << name << " is shown with another palette in the game";
        const PictureEntry& owner = set.paletteSource(*p);
        std::set<int> unplanned;
        for (std::uint8_t c : p->pixels)
            if (!owner.planned.test(c)) unplanned.insert(c);
        EXPECT_TRUE(unplanned.empty()) << name << " uses " << unplanned.size() << " colours " << owner.name
                                       << " does not plan, first " << (unplanned.empty() ? -1 : *unplanned.begin());
    }
}

// Only pictures that bring their own palette are checked here. The checks are: colour 0 black,
// white above 0.9, shadow below 0.15, highlight above 0.7, dark grey between 0.15 and 0.45 where
// it applies, and every table-row colour planned.
TEST(DataCheck, TextColoursKeepTheirMeaningInEveryPalette) {
    for (const auto& p : dataSet().pictures()) {
        if (!p.shownWith.empty()) continue;  // shown with another picture's palette
        const Palette& pal = p.palette;
        SCOPED_TRACE(p.name);
        EXPECT_EQ(pal[0] + pal[1] + pal[2], 0) << "colour 0 black";
        EXPECT_GT(luminance(pal, palette_plan::white), 0.9) << "white bright";
        EXPECT_LT(luminance(pal, palette_plan::shadow), 0.15) << "a dark shadow";
        // The highscore screen writes nothing but its rows in 7..14 and lays
        // them all on one dark ground, so there they are all light. The
        // boards print level and par on dark plates, so there it is light
        // too (the label check holds it to those plates).
        bool board = false;
        for (const auto& type : content::gameTypes) board |= p.name == type.background;
        if (p.name != content::highscoreScreen && !board) {
            EXPECT_GT(luminance(pal, palette_plan::darkGrey), 0.15);
            EXPECT_LT(luminance(pal, palette_plan::darkGrey), 0.45) << "a dark grey";
        }
        EXPECT_GT(luminance(pal, palette_plan::highlight), 0.7) << "a clear highlight";
        for (int c = palette_plan::tableRowFirst; c <= palette_plan::tableRowLast; ++c)
            EXPECT_TRUE(p.planned.test(static_cast<std::size_t>(c)));
    }
}

// Each rectangle is scanned strictly inside its bounds and clamped to the screen. At least 90% of
// its pixels must differ from the picture's scenery, and at least three colours must appear.
TEST(DataCheck, HitRectanglesLieOverDrawnControls) {
    for (const Hit& h : hitRectangles()) {
        const PictureEntry* p = dataSet().picture(h.picture);
        ASSERT_NE(p, nullptr) << h.picture;
        ASSERT_TRUE(p->scenery.has_value()) << h.picture;
        int inside = 0, changed = 0;
        std::set<int> colours;
        for (int y = std::max(0, h.y1 + 1); y < std::min(200, h.y2); ++y)
            for (int x = std::max(0, h.x1 + 1); x < std::min(320, h.x2); ++x) {
                ++inside;
                changed += pixel(p->pixels, x, y) != pixel(*p->scenery, x, y);
                colours.insert(pixel(p->pixels, x, y));
            }
        ASSERT_GT(inside, 0) << h.picture << " " << h.what;
        // Integer division rounds down, so 95 inside pixels need 85 changed.
        EXPECT_GE(changed, inside * 9 / 10) << h.picture << " " << h.what << ": not over a drawn control";
        EXPECT_GE(colours.size(), 3u) << h.picture << " " << h.what << ": a flat patch, no label or edge";
    }
}

// Each field's band is 6 × chars pixels wide (clamped at x 320) and 8 rows tall. Its mean
// lightness in the palette in force must differ from the text colour by more than 0.3. Fields not
// on scenery must also cover at least 80% of pixels that differ from the scenery.
TEST(DataCheck, TextFieldsAreDrawnAndTheirTextReadable) {
    for (const TextField& f : textFields()) {
        const PictureEntry* p = dataSet().picture(f.picture);
        ASSERT_NE(p, nullptr) << f.picture;
        const Palette& pal = dataSet().paletteSource(*p).palette;
        int right = std::min(320, f.left + 6 * f.chars);
        double sum = 0;
        int n = 0, changed = 0;
        for (int y = f.y; y < f.y + 8; ++y)
            for (int x = f.left; x < right; ++x) {
                sum += luminance(pal, pixel(p->pixels, x, y));
                ++n;
                if (p->scenery) changed += pixel(p->pixels, x, y) != pixel(*p->scenery, x, y);
            }
        double ground = sum / n;
        SCOPED_TRACE(std::string(f.picture) + " " + f.what);
        EXPECT_GT(std::abs(luminance(pal, f.colour) - ground), 0.3) << "text colour " << f.colour << " on ground " << ground;
        if (p->scenery && !f.onScenery) {
            EXPECT_GE(changed, n * 8 / 10) << "no field drawn for the text";
        }
    }
}

// The average above hides a frame line or a plate's edge running through the
// digits: on the boards every pixel under a number must set it off. Digits
// take the glyph's top seven rows; the eighth may carry the plate's lower
// frame where the number sits on the screen's last rows.
TEST(DataCheck, BoardNumbersHaveTheirPlateUnderEveryPixel) {
    for (const TextField& f : textFields()) {
        const std::string_view name = f.picture;
        // Only the five board backgrounds pass this filter: nine-character names of ZAV, a digit
        // 1..5, then A.QPC.
        const bool board = name.size() == 9 && name.starts_with("ZAV") && name.ends_with("A.QPC") && name[3] >= '1' && name[3] <= '5';
        if (!board) continue;
        const PictureEntry* p = dataSet().picture(f.picture);
        ASSERT_NE(p, nullptr) << f.picture;
        const Palette& pal = dataSet().paletteSource(*p).palette;
        SCOPED_TRACE(std::string(f.picture) + " " + f.what);
        // Checks seven rows from y, stopping before row 200. Each pixel alone, not an average,
        // must differ from the text colour by more than 0.3.
        for (int y = f.y; y < std::min(200, f.y + 7); ++y)
            for (int x = f.left; x < f.left + 6 * f.chars; ++x)
                EXPECT_GT(std::abs(luminance(pal, f.colour) - luminance(pal, pixel(p->pixels, x, y))), 0.3) << x << "," << y;
    }
}

// Every position a scene object can reach, as the frame step moves it.
std::vector<std::pair<int, int>> reachablePositions(const SceneObject& o) {
    // The resting position always comes first; a still object returns only that one.
    std::vector<std::pair<int, int>> out{{o.rect.x, o.rect.y}};
    if (!(o.motionFlags & motion_flag::moving)) return out;
    bool vertical = o.motionFlags & motion_flag::vertical;
    int step = o.motionFlags & motion_flag::forward ? 1 : -1;
    int limit = o.motion.limit();
    int start = vertical ? o.rect.y : o.rect.x;
    int restart = vertical ? o.motion.restartY() : o.motion.restartX();
    // Steps one pixel at a time along a single axis, pushing each position, until the limit is
    // met. At the limit, a restarting object pushes its restart coordinate instead. For example,
    // moving forward from x 10 with limit 13 gives 11, 12 and 13, then stops.
    auto walk = [&](int from) {
        for (int c = from;;) {
            c += step;
            // Backward motion stops once the coordinate falls to the limit; forward motion stops
            // once it rises to it.
            bool reached = step < 0 ? limit >= c : limit <= c;
            if (reached) {
                if (o.motionFlags & motion_flag::restart) c = restart;
                out.push_back(vertical ? std::pair{static_cast<int>(o.rect.x), c} : std::pair{c, static_cast<int>(o.rect.y)});
                break;
            }
            out.push_back(vertical ? std::pair{static_cast<int>(o.rect.x), c} : std::pair{c, static_cast<int>(o.rect.y)});
            // Ends a walk whose limit lies behind its direction, which would otherwise never be
            // met.
            if (std::abs(c) > 2000) break;
        }
    };
    walk(start);
    // A restarting object also walks from its restart point, so positions after a restart are
    // checked too.
    if (o.motionFlags & motion_flag::restart) walk(restart);
    return out;
}

// For each scene, successors must lie in 0..object count. Each drawn object needs a non-empty
// image wholly on a loaded page with some non-zero pixel, and every reachable position must stay
// on screen. A moving object must also find its key colour range in the background along its path.
TEST(DataCheck, SceneObjectsStayInsideTheirPagesAndMoversFindTheirKeyColours) {
    const DataSet& set = dataSet();
    for (const char* name : {content::gameTypes[0].scene, content::gameTypes[1].scene, content::gameTypes[2].scene, content::gameTypes[3].scene, content::gameTypes[4].scene, content::title.sceneViewerScene}) {
        const SceneEntry* s = set.scene(name);
        ASSERT_NE(s, nullptr) << name;
        const PictureEntry* background = set.picture(s->background);
        ASSERT_NE(background, nullptr) << name;
        int count = static_cast<int>(s->objects.size());
        for (int n = 1; n <= count; ++n) {
            SceneObject o = s->objects[static_cast<std::size_t>(n - 1)];
            SCOPED_TRACE(std::string(name) + " object " + std::to_string(n));
            // Forced heights replace the stored height, looked up by 1-based object number, before
            // any check.
            if (s->forcedHeights.count(n)) o.rect.height = s->forcedHeights.at(n);
            EXPECT_GE(o.motion.successor(), 0);
            EXPECT_LE(o.motion.successor(), count);
            if (!(o.stateFlags & state_flag::drawn)) continue;
            EXPECT_GE(o.rect.width, 1);
            EXPECT_GE(o.rect.height, 1);
            EXPECT_TRUE(o.rect.srcX >= 0 && o.rect.srcY >= 0 && o.rect.srcX + o.rect.width <= 320 &&
                        o.rect.srcY + o.rect.height <= 200) << "image outside its page";
            // Only the low byte of srcPage names the page, and the scene must load that page.
            ASSERT_TRUE(s->pages.count(o.rect.srcPage & 0xFF)) << "image on a page the screen does not load";
            const PictureEntry* source = set.picture(s->pages.at(o.rect.srcPage & 0xFF));
            ASSERT_NE(source, nullptr);
            int ink = 0;
            for (int y = o.rect.srcY; y < o.rect.srcY + o.rect.height; ++y)
                for (int x = o.rect.srcX; x < o.rect.srcX + o.rect.width; ++x) ink += pixel(source->pixels, x, y) != 0;
            EXPECT_GT(ink, 0) << "empty image";
            auto positions = reachablePositions(o);
            for (auto [x, y] : positions)
                ASSERT_TRUE(x >= 0 && y >= 0 && x + o.rect.width <= 320 && y + o.rect.height <= 200)
                    << "leaves the page at " << x << "," << y;
            if (o.motionFlags & motion_flag::moving) {
                // Samples the background down the object's left column at every other row, for
                // each reachable position. The in-range samples must outnumber a quarter of the
                // positions; for example, 40 positions need more than 10.
                int low = o.motion.keyLow(), high = o.motion.keyHigh(), keyed = 0;
                for (auto [x, y] : positions)
                    for (int yy = y; yy < y + o.rect.height; yy += 2)
                        keyed += pixel(background->pixels, x, yy) >= low && pixel(background->pixels, x, yy) <= high;
                EXPECT_GT(keyed, static_cast<int>(positions.size()) / 4) << "key range " << low << ".." << high << " hardly in the background";
            }
        }
    }
    // Game type 4 gives objects 3, 4 and 5 the height 200.
    ASSERT_NE(set.scene(content::gameTypes[4].scene), nullptr);
    for (int n : {3, 4, 5}) EXPECT_EQ(set.scene(content::gameTypes[4].scene)->forcedHeights.at(n), 200);
    // The viewer's objects take their images from page 2 only.
    for (const auto& o : set.scene(content::title.sceneViewerScene)->objects) EXPECT_EQ(o.rect.srcPage, 2);
}

// A moving actor is drawn with colour 0 left out: whatever else lies around
// it on its source page travels with it as a box.
TEST(DataCheck, MovingActorsStandOnSeeThroughGround) {
    // Only objects that both move and are drawn transparent are checked. At least half the pixels
    // on the outer ring of their source image must be colour 0.
    const DataSet& set = dataSet();
    for (const auto& s : set.scenes()) {
        for (std::size_t n = 0; n < s.objects.size(); ++n) {
            const SceneObject& o = s.objects[n];
            if (!(o.motionFlags & motion_flag::moving) || !(o.motionFlags & motion_flag::transparent)) continue;
            const PictureEntry* source = set.picture(s.pages.at(o.rect.srcPage & 0xFF));
            ASSERT_NE(source, nullptr);
            int ring = 0, clear = 0;
            for (int y = o.rect.srcY; y < o.rect.srcY + o.rect.height; ++y)
                for (int x = o.rect.srcX; x < o.rect.srcX + o.rect.width; ++x) {
                    const bool edge = y == o.rect.srcY || y == o.rect.srcY + o.rect.height - 1 || x == o.rect.srcX ||
                                      x == o.rect.srcX + o.rect.width - 1;
                    if (!edge) continue;
                    ++ring;
                    clear += pixel(source->pixels, x, y) == 0;
                }
            // For example, a 10×6 image has a ring of 28 pixels and needs at least 14 of them
            // clear.
            EXPECT_GE(clear, ring / 2) << s.name << " object " << n + 1 << ": its image has a backing of its own";
        }
    }
}

// On the ice land the cells are frosted glass over the night sky, so a mover
// passing behind a grid flickers through the empty cells like a redraw fault.
// Its movers keep clear of both grids and of the console below them.
TEST(DataCheck, IceLandMoversKeepClearOfTheGridsAndTheConsole) {
    const content::GameType& type = content::gameTypes[4];
    const content::BoardLayout& L = type.layout;
    constexpr int frame = 2;  // the grids' frames round the cells
    struct Area { const char* name; int left, top, right, bottom; };
    // Right and bottom edges are exclusive, and each grid is grown by the frame on every side. The
    // console covers everything from below the board's frame to the bottom of the screen.
    const Area areas[] = {
        {"the board", L.boardLeft - frame, L.boardTop - frame, L.boardRight + frame, L.boardBottom + frame},
        {"the target", L.boardLeft + L.targetOffsetX - frame, L.boardTop - frame, L.boardRight + L.targetOffsetX + frame,
         L.boardBottom + frame},
        {"the console", 0, L.boardBottom + frame, 320, 200},
    };
    const SceneEntry* s = dataSet().scene(type.scene);
    ASSERT_NE(s, nullptr);
    int movers = 0;
    for (std::size_t n = 0; n < s->objects.size(); ++n) {
        SceneObject o = s->objects[n];
        if (!(o.motionFlags & motion_flag::moving) || !(o.stateFlags & state_flag::drawn)) continue;
        ++movers;
        const int number = static_cast<int>(n + 1);
        // Heights are forced on this copy, as in the scene check, before positions are tested.
        if (s->forcedHeights.count(number)) o.rect.height = s->forcedHeights.at(number);
        for (auto [x, y] : reachablePositions(o))
            for (const Area& a : areas) {
                // The object counts as apart when it lies wholly left, right, above or below the
                // area; touching an exclusive edge still counts as apart.
                const bool apart = x + o.rect.width <= a.left || x >= a.right || y + o.rect.height <= a.top || y >= a.bottom;
                ASSERT_TRUE(apart) << "object " << number << " at " << x << "," << y << " crosses " << a.name;
            }
    }
    EXPECT_GE(movers, 3) << "the night stands still";
}

// On the meadow, space and autumn boards the panes are calm glass: whatever
// moves keeps to the scenery beside the grids. A mover never reaches into a
// grid or its frame, nor over the console (the plate ramp, 17..31, that every
// console and button is painted in), and each board keeps three of them.
TEST(DataCheck, BoardMoversKeepClearOfTheGridsAndTheConsole) {
    constexpr int frame = 2;  // the grids' frames round the cells
    constexpr int plateLow = 17, plateHigh = 31;
    for (int type : {0, 2, 3}) {
        SCOPED_TRACE(content::gameTypes[type].background);
        const content::BoardLayout& L = content::gameTypes[type].layout;
        struct Area { const char* name; int left, top, right, bottom; };  // right and bottom inclusive
        // Here the grids are worked out from cells: the left edge is boardLeft + 1, and the right
        // edge is 6 cell widths plus one tile width further. The frame is added on each side, and
        // right and bottom are inclusive.
        const Area grids[] = {
            {"the board", L.boardLeft + 1 - frame, L.boardTop + 1 - frame, L.boardLeft + 6 * L.cellWidth + L.tileWidth + frame,
             L.boardTop + 6 * L.cellHeight + L.tileHeight + frame},
            {"the target", L.boardLeft + 1 + L.targetOffsetX - frame, L.boardTop + 1 - frame,
             L.boardLeft + L.targetOffsetX + 6 * L.cellWidth + L.tileWidth + frame, L.boardTop + 6 * L.cellHeight + L.tileHeight + frame},
        };
        const SceneEntry* s = dataSet().scene(content::gameTypes[type].scene);
        const PictureEntry* background = dataSet().picture(content::gameTypes[type].background);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(background, nullptr);
        int movers = 0;
        for (std::size_t n = 0; n < s->objects.size(); ++n) {
            const SceneObject& o = s->objects[n];
            if (!(o.motionFlags & motion_flag::moving) || !(o.stateFlags & state_flag::drawn)) continue;
            ++movers;
            for (auto [x, y] : reachablePositions(o)) {
                const int right = x + o.rect.width - 1, bottom = y + o.rect.height - 1;
                for (const Area& a : grids)
                    ASSERT_TRUE(right < a.left || x > a.right || bottom < a.top || y > a.bottom)
                        << "object " << n + 1 << " at " << x << "," << y << " crosses " << a.name;
                // Every pixel the object covers, at every reachable position, is tested on the
                // background, so even one corner over the plate ramp fails.
                for (int yy = y; yy <= bottom; ++yy)
                    for (int xx = x; xx <= right; ++xx) {
                        const int c = pixel(background->pixels, xx, yy);
                        ASSERT_FALSE(c >= plateLow && c <= plateHigh)
                            << "object " << n + 1 << " at " << x << "," << y << " crosses the console at " << xx << "," << yy;
                    }
            }
        }
        EXPECT_GE(movers, 3) << "the scene stands still";
    }
}

// For each type, the on and off indicator objects must name each other as successor. Only the on
// object starts lit, and neither may carry the timed flag.
TEST(DataCheck, AlternateTileIndicatorsPointAtEachOther) {
    const char* const scenes[] = {content::gameTypes[0].scene, content::gameTypes[1].scene, content::gameTypes[2].scene, content::gameTypes[3].scene, content::gameTypes[4].scene};
    for (int t = 0; t < gameTypeCount; ++t) {
        const SceneEntry* s = dataSet().scene(scenes[t]);
        ASSERT_NE(s, nullptr);
        // The numbers are 1-based and must not exceed the object count before they are used as
        // indices.
        int on = content::gameTypes[t].layout.altTilesOnObject, off = content::gameTypes[t].layout.altTilesOffObject;
        ASSERT_LE(std::max(on, off), static_cast<int>(s->objects.size())) << scenes[t];
        const SceneObject& a = s->objects[static_cast<std::size_t>(on - 1)];
        const SceneObject& b = s->objects[static_cast<std::size_t>(off - 1)];
        EXPECT_EQ(a.motion.successor(), off) << scenes[t];
        EXPECT_EQ(b.motion.successor(), on) << scenes[t];
        EXPECT_TRUE(a.stateFlags & state_flag::on) << "normal tiles shown at the start";
        EXPECT_FALSE(b.stateFlags & state_flag::on);
        EXPECT_FALSE((a.stateFlags | b.stateFlags) & state_flag::timed) << "only the button switches them";
    }
}

// Reads each level's colour count (byte 0, in 1..8) and its 64 cells (bytes 4..67, none above the
// count), keeping the highest value any level asks for. It then checks that each tile sheet holds
// that many distinct, mostly inked tiles in both rows, plus an inked pointer.
TEST(DataCheck, EveryTileALevelCanAskForLiesInsideTheTilePicture) {
    auto files = dataSet().files();
    int highest = 0;
    for (int level = 1; level <= 100; ++level) {
        const auto& bytes = files["ZAV" + std::to_string(level) + ".LEV"];
        int colours = bytes[0];
        EXPECT_GE(colours, 1);
        EXPECT_LE(colours, 8) << "level " << level;
        for (std::size_t i = 4; i < 68; ++i) {
            EXPECT_LE(bytes[i], colours) << "level " << level;
            highest = std::max<int>(highest, bytes[i]);
        }
        // A level's colour count enters the maximum even when no cell uses it.
        highest = std::max(highest, colours);
    }
    const char* const tiles[] = {content::gameTypes[0].tiles, content::gameTypes[1].tiles, content::gameTypes[2].tiles, content::gameTypes[3].tiles, content::gameTypes[4].tiles};
    for (int t = 0; t < gameTypeCount; ++t) {
        const BoardLayout& L = content::gameTypes[t].layout;
        const PictureEntry* sheet = dataSet().picture(tiles[t]);
        ASSERT_NE(sheet, nullptr);
        std::set<std::vector<std::uint8_t>> seen;
        // There are two rows of tiles, the second starting one pixel below the first's height.
        // Tile v sits at x = v × tileWidth, so the slot at x 0 is never checked.
        for (int row : {0, L.tileHeight + 1})
            for (int v = 1; v <= highest; ++v) {
                int x0 = v * L.tileWidth;
                ASSERT_LE(x0 + L.tileWidth, 320) << tiles[t];
                ASSERT_LE(row + L.tileHeight, 200) << tiles[t];
                std::vector<std::uint8_t> tile;
                for (int y = row; y < row + L.tileHeight; ++y)
                    for (int x = x0; x < x0 + L.tileWidth; ++x) tile.push_back(pixel(sheet->pixels, x, y));
                // More than half of a tile's pixels must be non-zero, and no two tiles across both
                // rows may be identical.
                EXPECT_GT(std::count_if(tile.begin(), tile.end(), [](auto c) { return c != 0; }), L.tileWidth * L.tileHeight / 2)
                    << tiles[t] << " tile " << v;
                EXPECT_TRUE(seen.insert(tile).second) << tiles[t] << " tile " << v << " looks like another";
            }
        int pointerInk = 0;
        // The pointer occupies the 12×12 block at the sheet's bottom-left, rows 188..199, and
        // needs more than 20 inked pixels.
        for (int y = 188; y < 200; ++y)
            for (int x = 0; x < 12; ++x) pointerInk += pixel(sheet->pixels, x, y) != 0;
        EXPECT_GT(pointerInk, 20) << tiles[t] << " pointer";
    }
}

// How long a build takes is measured by the data benchmark, not here: a
// shared machine makes any time limit in a test flaky.
// The contact sheet decodes every picture with the game's loader from the
// written files and shows it in the palette in force when the game shows it.
TEST(DataCheck, ContactSheetShowsThePicturesAsDrawn) {
    const DataSet& set = dataSet();
    // picturesAsShown must return the pictures in the set's own order, with identical pixels and
    // with the palette of each picture's palette source.
    const auto shown = picturesAsShown(set);
    ASSERT_EQ(shown.size(), set.pictures().size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const PictureEntry& p = set.pictures()[i];
        EXPECT_EQ(shown[i].name, p.name);
        EXPECT_TRUE(shown[i].pixels == p.pixels) << p.name;
        EXPECT_TRUE(shown[i].palette == set.paletteSource(p).palette) << p.name;
    }
    EXPECT_TRUE(set.picture(content::title.extras) && set.paletteSource(*set.picture(content::title.extras)).name == content::title.picture)
        << "the game shows the hint pages in the title's colours";
}

// The game stages at most 64000 body bytes; the data tool refuses more.
TEST(DataCheck, PictureBodiesFitWhatTheGameStages) {
    for (const auto& [name, bytes] : dataSet().files()) {
        if (name.ends_with(".QPC")) {
            // A body is the file minus pictureMinimumBytes and may be at most one screen's bytes.
            EXPECT_LE(bytes.size() - pictureMinimumBytes, static_cast<std::size_t>(screenBytes)) << name;
        }
    }
    DataSet noisy;
    Page page;
    // Neighbouring pixels differ by 7 modulo 64, so no two neighbours share a value, and every
    // value lies in 0xC0..0xFF.
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>(0xC0 + (i * 7) % 0x40);
    PaletteBuilder palette;
    noisy.addPicture("NOISE.QPC", page, palette);
    try {
        // files() must throw a runtime_error that names the picture and its body size; returning
        // normally counts as a failure.
        noisy.files();
        ADD_FAILURE() << "a picture of 128001 body bytes passed";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("NOISE.QPC"), std::string::npos) << e.what();
        // 128000 two-byte pixels and the 0Ch mark before the palette.
        EXPECT_NE(std::string(e.what()).find("128001"), std::string::npos) << e.what();
    }
}

TEST(DataCheck, SameSourceGivesTheSameBytes) {
    // Building a second set from the same source must give byte-identical files.
    DataSet again = buildDataSet();
    EXPECT_EQ(again.files(), dataSet().files());
}

TEST(DataCheck, TheGameSetsUpEveryGameTypeFromTheDataSet) {
    // Runs the game's own setup on the generated files. It writes them to the rig's data folder
    // and loads the font. Then for each type it sets the type and level, sets up the type, begins
    // the level and draws 300 frames. Every type must end up with a colour count, and no open may
    // fail.
    testing::Rig rig;
    rig.platform.setQuitWhenScriptEnds(false);
    dataSet().writeTo(rig.dir.path() / "data");
    Game& g = rig.g();
    loadFont(g.font, g.data, content::font);
    g.state.type4IntroSeen = true;  // its picture belongs to the extra pictures
    for (int t = 0; t < gameTypeCount; ++t) {
        g.state.gameType = static_cast<std::uint8_t>(t);
        // Sets levels 1, 21, 41, 61 and 81, one per type.
        g.state.level = static_cast<std::int16_t>(1 + 20 * t);
        setUpGameType(g);
        copyPage(g.video, backgroundPage, savedPage);  // as the game start does
        beginLevel(g);
        for (int frame = 0; frame < 300; ++frame) drawBoardFrame(g.boardParts());
        EXPECT_GT(g.board.colourCount, 0) << "type " << t;
    }
    // Any file the whole run could not open shows up here.
    EXPECT_EQ(g.data.failedOpens(), 0);
}

}  // namespace
}  // namespace zavik::data
