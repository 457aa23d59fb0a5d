// The data check for the extra pictures: logo, title sequence, story, bonus
// rounds and secret pictures, against what the game opens and draws.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/shared_set.h"
#include "data_set.h"
#include "extras_bonus.h"
#include "game/game_flow.h"
#include "gfx/palette_plan.h"
#include "support/test_support.h"
#include "text/font.h"
#include "content/content.h"

namespace zavik::data {
namespace {

// Every extras test here reads the shared set.
const DataSet& extrasSet() { return sharedDataSet(); }

// Pages are row-major and screenWidth wide. There is no bounds check, so callers keep x and y
// inside the page.
std::uint8_t at(const Page& page, int x, int y) { return page[static_cast<std::size_t>(y) * screenWidth + x]; }

// Weighted luminance of palette colour c, scaled so that a component of 63 counts as full: colour
// (63,63,63) gives 1.0 and (0,0,0) gives 0.
double lum(const Palette& p, int c) {
    auto i = static_cast<std::size_t>(c) * 3;
    return (0.3 * p[i] + 0.59 * p[i + 1] + 0.11 * p[i + 2]) / 63.0;
}

// Picture -> picture whose palette is in force when the game shows it.
const std::map<std::string, std::string> extraPaletteSources = [] {
    // An empty source means the picture is shown with its own palette.
    std::map<std::string, std::string> m = {
        {content::logo.parts, ""},           {content::logo.second, content::logo.parts},   {content::titleSequence.opening, ""},
        {content::titleSequence.nameScreen, content::titleSequence.opening}, {content::titleSequence.nameParts, content::titleSequence.opening}, {content::titleSequence.second, content::titleSequence.opening},
        {content::titleSequence.secondParts, content::titleSequence.opening}, {content::title.extras, content::title.picture}, {content::title.extrasParts, content::title.picture},
        {content::gameTypes[4].intro.picture, ""},         {content::storyEnd, ""},         {content::bonusScreens.opening, ""},
        {content::bonusScreens.instructions, content::bonusScreens.opening}, {content::bonusScreens.result, ""},       {content::bonusVariants[0].background, ""},
        {content::bonusVariants[0].sprites, content::bonusVariants[0].background}, {content::bonusVariants[1].background, ""},       {content::bonusVariants[1].sprites, content::bonusVariants[1].background},
        {content::secretPictures[0], ""},         {content::secretPictures[1], ""},         {content::secretPictures[2], ""},
    };
    // Each story picture in this list, with ".QPC" appended, is shown under the palette of
    // content::levelEnd.withBonus.
    for (const char* story : {"ZAV110", "ZAV111", "ZAV112", "ZAV113", "ZAV120", "ZAV121", "ZAV130", "ZAV131", "ZAV140",
                              "ZAV141", "ZAV142", "ZAV150", "ZAV160", "ZAV170", "ZAV171", "ZAV180", "ZAV181", "ZAV190",
                              "ZAV191"})
        m[std::string(story) + ".QPC"] = content::levelEnd.withBonus;
    return m;
}();

// For each extra picture, shownWith must match the table, every colour used must be planned in the
// palette owner's plan, and at least 24 distinct colours must appear. Pictures with their own
// palette must also have colour 0 black and palette_plan::white bright.
TEST(ExtrasCheck, EveryExtraPictureIsDrawnFromThePaletteItIsShownWith) {
    const DataSet& set = extrasSet();
    for (const auto& [name, source] : extraPaletteSources) {
        SCOPED_TRACE(name);
        const PictureEntry* p = set.picture(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->shownWith, source);
        const PictureEntry& owner = set.paletteSource(*p);
        std::set<int> unplanned, used;
        for (std::uint8_t c : p->pixels) {
            used.insert(c);
            if (!owner.planned.test(c)) unplanned.insert(c);
        }
        EXPECT_TRUE(unplanned.empty()) << unplanned.size() << " colours not planned by " << owner.name;
        EXPECT_GE(used.size(), 24u) << "a painted picture has more than a few flat colours";
        if (source.empty()) {
            EXPECT_EQ(p->palette[0] + p->palette[1] + p->palette[2], 0) << "colour 0 black";
            EXPECT_GT(lum(p->palette, palette_plan::white), 0.95)
                << "white: the game writes its numbers and names in it";
        }
    }
}

TEST(ExtrasCheck, RisingStripsHaveSeeThroughAndDrawnParts) {
    const DataSet& set = extrasSet();
    struct Strip {
        const char* name;
        int x, y, w, h;
    };
    // Colour 0 is see-through. Each rectangle needs more than a tenth of its pixels inked; only
    // the 320- and 220-wide strips must also keep some see-through pixel, so the 100x16 logo strip
    // may be solid.
    for (const Strip& s : {Strip{content::logo.parts, 0, 0, 320, 40}, Strip{content::logo.parts, 0, 155, 100, 16},
                           Strip{content::titleSequence.secondParts, 0, 0, 320, 194}, Strip{content::titleSequence.nameParts, 100, 0, 220, 194}}) {
        const PictureEntry* p = set.picture(s.name);
        ASSERT_NE(p, nullptr) << s.name;
        int ink = 0, area = s.w * s.h;
        for (int y = s.y; y < s.y + s.h; ++y)
            for (int x = s.x; x < s.x + s.w; ++x) ink += at(p->pixels, x, y) != 0;
        EXPECT_GT(ink, area / 10) << s.name << " rectangle at " << s.x << "," << s.y;
        if (s.w == 320 || s.w == 220) {
            EXPECT_LT(ink, area) << s.name << " has no see-through part";
        }
    }
}

// The strip is read at y - 3 because its top sits at screen row 3, so screen row 184 is strip row
// 181. The area covers 8 rows by columns 180 to 247, which is 544 pixels, each required to be
// opaque.
TEST(ExtrasCheck, NameEntryFieldCarriesTheTypedNameReadably) {
    // The strip of ZAV91 stops with its top at screen row 3; the name is drawn
    // at row 184 in colour 255, ending at column 239, the mark "<" at 242 in colour 0.
    const PictureEntry* strip = extrasSet().picture(content::titleSequence.nameParts);
    ASSERT_NE(strip, nullptr);
    const Palette& pal = extrasSet().paletteSource(*strip).palette;
    double sum = 0;
    int n = 0;
    for (int y = 184; y < 192; ++y)
        for (int x = 240 - 60; x < 248; ++x) {
            std::uint8_t c = at(strip->pixels, x, y - 3);
            ASSERT_NE(c, 0) << "see-through at " << x << "," << y;
            sum += lum(pal, c);
            ++n;
        }
    // The field's mean luminance must be more than 0.5 below white's, so white letters stand out
    // on it.
    EXPECT_GT(lum(pal, palette_plan::white) - sum / n, 0.5)
        << "the name field is too light for white letters";
}

TEST(ExtrasCheck, ResultScreenHasDarkFieldsForTheScores) {
    const PictureEntry* p = extrasSet().picture(content::bonusScreens.result);
    ASSERT_NE(p, nullptr);
    // Two score fields, each 8 rows tall, spanning columns 252 to 299 (6 * 8 columns ending at
    // 300).
    for (int y0 : {112, 146}) {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y0 + 8; ++y)
            for (int x = 300 - 6 * 8; x < 300; ++x, ++n) sum += lum(p->palette, at(p->pixels, x, y));
        EXPECT_GT(lum(p->palette, palette_plan::white) - sum / n, 0.5) << "row " << y0;
    }
}

// ---------------------------------------------------------------- bonus rounds

struct Variant {
    const char* background;
    const char* sprites;
    const char* scene;
};
// Pairs up the background, sprite sheet and scene names of the two bonus variants.
constexpr Variant variants[] = {{content::bonusVariants[0].background, content::bonusVariants[0].sprites, content::bonusVariants[0].scene}, {content::bonusVariants[1].background, content::bonusVariants[1].sprites, content::bonusVariants[1].scene}};

// The target colour range is inclusive at both ends.
bool isTargetColour(int c) { return c >= bonus::targetFirst && c <= bonus::targetLast; }

TEST(ExtrasCheck, OnlyTargetPixelsUseTheTargetColours) {
    const DataSet& set = extrasSet();
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.scene);
        const PictureEntry* bg = set.picture(v.background);
        const PictureEntry* sheet = set.picture(v.sprites);
        const SceneEntry* scene = set.scene(v.scene);
        ASSERT_TRUE(bg && sheet && scene);
        ASSERT_GE(scene->objects.size(), 2u);
        for (std::uint8_t c : bg->pixels) ASSERT_FALSE(isTargetColour(c)) << "background uses " << int(c);
        ASSERT_FALSE(isTargetColour(palette_plan::white)) << "the counters' colour";
        // Every pixel of the two targets is a target colour or see-through;
        // every other pixel of the sheet is not.
        std::vector<bool> inTarget(64000, false);
        for (int n = 0; n < 2; ++n) {
            const SceneRect& r = scene->objects[static_cast<std::size_t>(n)].rect;
            EXPECT_EQ(r.srcPage, 1);
            int ink = 0;
            for (int y = r.srcY; y < r.srcY + r.height; ++y)
                for (int x = r.srcX; x < r.srcX + r.width; ++x) {
                    inTarget[static_cast<std::size_t>(y) * 320 + x] = true;
                    std::uint8_t c = at(sheet->pixels, x, y);
                    if (c == 0) continue;
                    ++ink;
                    EXPECT_TRUE(isTargetColour(c)) << "target " << n + 1 << " pixel " << x << "," << y << " is " << int(c);
                }
            EXPECT_GT(ink, r.width * r.height / 5) << "target " << n + 1 << " hardly drawn";
        }
        // Outside the targets, no sheet pixel may use a target colour, whether or not it is
        // see-through.
        for (std::size_t i = 0; i < 64000; ++i)
            if (!inTarget[i]) {
                ASSERT_FALSE(isTargetColour(sheet->pixels[i])) << "sheet pixel " << i % 320 << "," << i / 320;
            }
        // The crosshairs and the hit banner are where the round takes them.
        auto ink = [&](int x0, int y0, int w, int h) {
            int k = 0;
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x) k += at(sheet->pixels, x, y) != 0;
            return k;
        };
        // The ready and reload crosshair cells are 12x12 and need more than 20 inked pixels each.
        EXPECT_GT(ink(bonus::readyX, bonus::readyY, 12, 12), 20);
        EXPECT_GT(ink(bonus::reloadX, bonus::reloadY, 12, 12), 20);
        EXPECT_EQ(ink(bonus::bannerX, bonus::bannerY, bonus::bannerW, bonus::bannerH), bonus::bannerW * bonus::bannerH)
            << "the banner is copied opaque";
    }
}

TEST(ExtrasCheck, TargetsStayInsideThePageAndInTheSkyAtEveryReachablePlace) {
    const DataSet& set = extrasSet();
    for (const Variant& v : variants) {
        const SceneEntry* scene = set.scene(v.scene);
        const PictureEntry* bg = set.picture(v.background);
        ASSERT_TRUE(scene && bg);
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(std::string(v.scene) + " object " + std::to_string(n));
            const SceneObject& o = scene->objects[static_cast<std::size_t>(n - 1)];
            const int speed = n == 1 ? bonus::speedOfObject1 : bonus::speedOfObject2;
            // Both the on and drawn state flags must be set, not just one of them.
            ASSERT_EQ(o.stateFlags & (state_flag::on | state_flag::drawn), state_flag::on | state_flag::drawn);
            ASSERT_TRUE(o.motionFlags & motion_flag::moving);
            ASSERT_TRUE(o.motionFlags & motion_flag::restart);
            ASSERT_FALSE(o.motionFlags & motion_flag::vertical);
            // The key range must cover the whole sky range and must lie entirely below or entirely
            // above the target colours.
            EXPECT_LE(o.motion.keyLow(), bonus::skyFirst);
            EXPECT_GE(o.motion.keyHigh(), bonus::skyLast);
            EXPECT_TRUE(o.motion.keyHigh() < bonus::targetFirst || o.motion.keyLow() > bonus::targetLast);
            // The bonus frame step: x moves by the speed, below 1 becomes 0, at
            // the limit x restarts and y becomes restartY plus the jitter.
            const int step = o.motionFlags & motion_flag::forward ? speed : -speed;
            std::set<int> xs{o.rect.x}, ys{o.rect.y};
            // Two passes: the first runs from the starting x until the limit is reached, and the
            // second from restartX to the limit again. Together they record both paths. The guard
            // ends a pass after 1000 steps if the limit never comes.
            for (int pass = 0, x = o.rect.x; pass < 2; ++pass) {
                for (int guard = 0; guard < 1000; ++guard) {
                    x += step;
                    // For example, a step of -3 from x 2 gives -1, which becomes 0.
                    if (x < 1) x = 0;
                    // Moving left, the limit is reached once x is at or below it; moving right,
                    // once x is at or above it. The x that reaches the limit is replaced by
                    // restartX and is not recorded.
                    bool reached = step < 0 ? o.motion.limit() >= x : o.motion.limit() <= x;
                    if (reached) {
                        x = o.motion.restartX();
                        xs.insert(x);
                        break;
                    }
                    xs.insert(x);
                }
            }
            // Every y the object can take after a restart: restartY plus each jitter from
            // -plannedJitter to plannedJitter, next to its starting y.
            for (int j = -bonus::plannedJitter; j <= bonus::plannedJitter; ++j) ys.insert(o.motion.restartY() + j);
            // The object must come within 4 pixels of both page edges.
            EXPECT_LE(*xs.begin(), 4) << "flies across the whole page";
            EXPECT_GE(*xs.rbegin() + o.rect.width, 316);
            for (int x : xs) ASSERT_TRUE(x >= 0 && x + o.rect.width <= 320) << "x " << x;
            // At every reachable y, each row the object covers must have at least 160 of its 320
            // background pixels inside the key range.
            for (int y : ys) {
                ASSERT_TRUE(y >= 0 && y + o.rect.height <= 200) << "y " << y;
                for (int row = y; row < y + o.rect.height; ++row) {
                    int sky = 0;
                    for (int x = 0; x < 320; ++x) {
                        int c = at(bg->pixels, x, row);
                        sky += c >= o.motion.keyLow() && c <= o.motion.keyHigh();
                    }
                    ASSERT_GE(sky, 320 / 2) << "row " << row << " is hardly sky (at y " << y << ")";
                }
            }
        }
    }
}

TEST(ExtrasCheck, CountersAndTheExitMarkStandOnTheBonusBackgrounds) {
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.background);
        const PictureEntry* bg = extrasSet().picture(v.background);
        ASSERT_NE(bg, nullptr);
        // Three counter fields, each 24 columns wide and 8 rows tall from counterY, must be dark
        // enough for white digits.
        for (auto [left, right] : {std::pair{10, 34}, {66, 90}, {286, 310}}) {
            double sum = 0;
            int n = 0;
            for (int y = bonus::counterY; y < bonus::counterY + 8; ++y)
                for (int x = left; x < right; ++x, ++n) sum += lum(bg->palette, at(bg->pixels, x, y));
            EXPECT_GT(lum(bg->palette, palette_plan::white) - sum / n, 0.5) << "counter at x " << left;
        }
        // The exit corner: clicks with the crosshair's corner at x < 30, y > 170.
        std::set<int> colours;
        int keyed = 0;
        // The exit corner area runs over x 6 to 33 and y 177 to 195. It needs at least 6 distinct
        // colours and no pixel in the sky range.
        for (int y = 177; y < 196; ++y)
            for (int x = 6; x < 34; ++x) {
                int c = at(bg->pixels, x, y);
                colours.insert(c);
                keyed += c >= bonus::skyFirst && c <= bonus::skyLast;
            }
        EXPECT_GE(colours.size(), 6u) << "no visible exit mark";
        EXPECT_EQ(keyed, 0);
    }
}

// The game is shown at 4:3, every row 1.2 times as tall as a pixel is wide:
// a moon drawn as wide as tall in pixels stands a fifth too tall.
TEST(ExtrasCheck, MoonsAreRoundAsShown) {
    struct Moon {
        const char* picture;
        int x, y;          // a pixel inside the disc
        double brightest;  // lum above this belongs to the disc, not the sky round it
    };
    // The title moon is seeded at the centre of the first secret spot's rectangle.
    const ButtonRect& titleMoon = title_layout::secretSpots[0];
    for (const Moon& m : {Moon{content::titleSequence.second, 250, 38, 0.55},
                          Moon{content::bonusVariants[1].background, 70, 64, 0.5},
                          Moon{content::title.picture, (titleMoon.x1 + titleMoon.x2) / 2, (titleMoon.y1 + titleMoon.y2) / 2, 0.5}}) {
        SCOPED_TRACE(m.picture);
        const PictureEntry* p = extrasSet().picture(m.picture);
        ASSERT_NE(p, nullptr);
        const Palette& pal = extrasSet().paletteSource(*p).palette;
        // The disc is the bright region joined to the given pixel.
        std::vector<bool> seen(p->pixels.size());
        std::vector<std::pair<int, int>> todo{{m.x, m.y}};
        int x0 = m.x, x1 = m.x, y0 = m.y, y1 = m.y;
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            // Neighbours off the page are dropped before they are indexed.
            if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) continue;
            const std::size_t i = static_cast<std::size_t>(y) * screenWidth + x;
            if (seen[i] || lum(pal, at(p->pixels, x, y)) <= m.brightest) continue;
            seen[i] = true;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) todo.push_back({x + dx, y + dy});
        }
        // Rows are scaled by 1.2. For example, a disc 20 wide and 17 rows tall shows 20.4 / 20 =
        // 1.02 and passes, while one 20 by 20 shows 1.2 and fails.
        const double shownWidth = x1 - x0 + 1, shownHeight = (y1 - y0 + 1) * 1.2;
        // The width bounds confirm the fill found a disc and did not leak into the sky.
        ASSERT_GT(shownWidth, 8);
        ASSERT_LT(shownWidth, 60) << "the disc ran into its surroundings";
        EXPECT_NEAR(shownHeight / shownWidth, 1.0, 0.1) << shownWidth << " wide, " << y1 - y0 + 1 << " rows";
    }
}

// ---------------------------------------------------------------- the game on the generated data

TEST(ExtrasCheck, LogoTitleStoryBonusRoundsAndSecretsFindAllTheirFiles) {
    testing::Rig rig;
    // The game runs on files written from the set, so any file it fails to find counts in
    // failedOpens.
    extrasSet().writeTo(rig.dir.path() / "data");
    Game& g = rig.g();
    // The font is loaded from the written data before any sequence runs.
    loadFont(g.font, g.data, content::font);
    // Clicks into the bottom-left corner answer every wait and end each bonus round.
    rig.platform.waitMs(2000);
    rig.platform.click(20, 185);
    rig.platform.waitMs(30000);
    rig.platform.type("DATA2");
    rig.platform.key(13);
    for (int k = 0; k < 80; ++k) {
        rig.platform.waitMs(3000);
        rig.platform.click(20, 185);
    }
    try {
        runLogoSequence(g);
        runTitleSequence(g);
        EXPECT_EQ(std::string(g.state.playerName.data()), "DATA2");
        // After 11 calls to advanceStory, storyStage is expected to be 10.
        for (int k = 0; k < 11; ++k) advanceStory(g);
        EXPECT_EQ(g.state.storyStage, 10);
        runBonusRound(g, 0);
        runBonusRound(g, 1);
        for (int n = 1; n <= 3; ++n) showSecretPicture(g, n, 1);
        g.state.gameType = 4;
        // Clearing type4IntroSeen keeps the type's intro from being skipped as already seen.
        g.state.type4IntroSeen = false;
        setUpGameType(g);
    } catch (const QuitRequested&) {
        ADD_FAILURE() << "the script ran out before the sequence ended";
    }
    // No open of a data file may have failed across all the sequences run above.
    EXPECT_EQ(g.data.failedOpens(), 0);
}

}  // namespace
}  // namespace zavik::data
