// The kit's data check: what it knows of the game's files, our own set, and
// a table of broken directories in which it must name the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "board/level_file.h"
#include "game/program_options.h"
#include "gfx/picture.h"
#include "manifest.h"
#include "modding_support.h"
#include "scene/scene.h"
#include "support/test_support.h"
#include "content/content.h"

namespace zavik::kit::testing {
namespace {

using zavik::testing::TempDir;

// Builds the names of every file the game uses (font, highscores, each level, each picture and
// scene use) and checks each use against the shipped data set's entry. The set must then equal the
// names shippedFiles writes, so a file written but never known fails just as a known file never
// written does.
TEST(KitManifest, NamesEveryFileOfOurSetWithTheUseTheDataToolDrewItFor) {
    const data::DataSet& set = shippedSet();
    // Seeded by hand because neither file comes from the level, picture or scene loops below.
    std::set<std::string> known{fontFile, highscoreFile};
    for (int level = 1; level <= gameLevelCount; ++level) known.insert(levelFileName(level));
    for (const PictureUse& use : gamePictures()) {
        SCOPED_TRACE(use.name);
        known.insert(use.name);
        // ASSERT stops this test on a missing entry before p is dereferenced below.
        const data::PictureEntry* p = set.picture(use.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(use.shownWith, p->shownWith);
        EXPECT_EQ(use.raw, p->raw);
    }
    for (const SceneUse& use : gameScenes()) {
        SCOPED_TRACE(use.name);
        known.insert(use.name);
        const data::SceneEntry* s = set.scene(use.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(use.background, s->background);
        EXPECT_EQ(use.pages, s->pages);
        // Copied into a std::map so the comparison does not depend on the entry's container or
        // order. If a key repeats, the map keeps its first pair.
        std::map<int, int> heights(s->forcedHeights.begin(), s->forcedHeights.end());
        EXPECT_EQ(use.forcedHeights, heights);
    }
    // Only checks that each tile's picture exists. Tile names are never added to known.
    for (const TileUse& use : gameTiles()) EXPECT_NE(findPicture(use.picture), nullptr) << use.picture;
    std::set<std::string> written;
    for (const auto& [name, bytes] : shippedFiles()) written.insert(name);
    // Equal sets: known has exactly the shipped file names, no more and no fewer.
    EXPECT_EQ(known, written);
    // The game refuses a named directory without these; the check knows each.
    for (std::string_view name : requiredDataFiles()) EXPECT_TRUE(known.count(std::string(name))) << name;
}

// A fresh copy of the shipped set must yield no problem lines at all, and the check must count
// exactly one file for each shipped file.
TEST(KitCheck, OurOwnDataSetPasses) {
    TempDir dir;
    writeShippedSet(dir.path());
    const CheckReport report = checkDataDirectory(dir.path());
    EXPECT_EQ(problemLines(report), std::vector<std::string>{});
    EXPECT_EQ(report.filesChecked, static_cast<int>(shippedFiles().size()));
}

// ------------------------------------------------------------ broken fixtures

Page decodedPicture(const Bytes& file) {
    Page page{};
    // Skips the header and leaves out the fixed part that pictureMinimumBytes counts.
    // decodePictureBody expands what remains into the page.
    decodePictureBody({file.data() + pictureHeaderBytes, file.size() - pictureMinimumBytes}, page.data());
    return page;
}

Palette filePalette(const Bytes& file) {
    Palette p{};
    // The file keeps 0..255 values, and the page palette wants 6-bit ones. For example, 255 gives
    // 63 and 128 gives 8064 / 255, which truncates to 31.
    for (std::size_t i = 0; i < paletteBytes; ++i) p[i] = static_cast<std::uint8_t>(file[file.size() - paletteBytes + i] * 63 / 255);
    return p;
}

// The same pixels coded with every pixel a run of one: twice the page size.
Bytes longWindedPicture(const Bytes& file) {
    // Decoded first, so the re-coding below starts from plain pixels whatever runs the original
    // used.
    const Page pixels = decodedPicture(file);
    Bytes out(file.begin(), file.begin() + pictureHeaderBytes);
    for (std::uint8_t c : pixels) {
        // 0xC1 marks a run of one, so each pixel costs two bytes and the body grows to twice the
        // page size.
        out.push_back(0xC1);
        out.push_back(c);
    }
    // Copies the file's last paletteBytes + 1 bytes unchanged: the palette and the single byte
    // before it.
    out.insert(out.end(), file.end() - paletteBytes - 1, file.end());
    return out;
}

// Decodes the scene, lets edit change the table, then encodes it again. A failed decode is
// recorded but still encoded, so the fault test sees its own output.
Bytes editedScene(const Bytes& file, const std::function<void(SceneTable&)>& edit) {
    SceneTable table;
    EXPECT_TRUE(applySceneBytes(table, file));
    edit(table);
    return encodeScene(table);
}

// Each tuple is (column, row, value); every other cell keeps Board's default. par is narrowed to
// int16.
Bytes levelWith(int colours, std::initializer_list<std::tuple<int, int, int>> cells, int par) {
    Board target;
    for (auto [c, r, v] : cells) target.at(c, r) = static_cast<std::uint8_t>(v);
    return encodeLevel(static_cast<std::uint8_t>(colours), 0, static_cast<std::int16_t>(par), target);
}

// Each fault has a label for the trace and a change to a freshly written set. file is the name the
// one new problem line must start with, and says is text it must contain.
struct Fault {
    const char* what;
    std::function<void(const std::filesystem::path&)> breakIt;
    std::string file;
    const char* says;
};

// Each entry breaks one file of its own copy of the shipped set. The lambdas run later, once per
// fault, in NamesTheFaultOfEachBrokenDirectory.
std::vector<Fault> faults() {
    const auto& files = shippedFiles();
    return {
        {"missing file", [](const auto& dir) { std::filesystem::remove(dir / content::gameTypes[2].tiles); }, content::gameTypes[2].tiles, "missing"},
        {"body over 64000 bytes",
         [&](const auto& dir) { writeFile(dir / content::storySteps[4].pictures[0], longWindedPicture(files.at(content::storySteps[4].pictures[0]))); },
         content::storySteps[4].pictures[0], "rows 100 to 199 are lost"},
        {"tiles drawn for another palette",
         [&](const auto& dir) {
             // Keeps the third world's tile pixels but re-encodes them with the fourth world's
             // background palette, so the same indices show other colours.
             writeFile(dir / content::gameTypes[2].tiles, encodePicture(decodedPicture(files.at(content::gameTypes[2].tiles)), filePalette(files.at(content::gameTypes[3].background))));
         },
         content::gameTypes[2].tiles, "look different in the palette of ZAV3A.QPC"},
        {"scene object off the page",
         [&](const auto& dir) {
             writeFile(dir / content::title.sceneViewerScene, editedScene(files.at(content::title.sceneViewerScene), [](SceneTable& s) {
                           // Motion flags are cleared so the object stays where it is placed.
                           s.flags[1].motionFlags = 0;
                           // Places the right edge at x + width = 325, five columns past a
                           // 320-wide page.
                           s.rects[1].x = static_cast<std::int16_t>(325 - s.rects[1].width);
                       }));
         },
         content::title.sceneViewerScene, "object 1 "},
        {"unsolvable level",
         [](const auto& dir) { writeFile(dir / content::levelFileName(5), levelWith(4, {{2, 2, 1}, {2, 3, 1}}, 2)); },
         content::levelFileName(5), "no order of clicks builds this board"},
        {"level colour above its colour count",
         [](const auto& dir) { writeFile(dir / content::levelFileName(6), levelWith(3, {{0, 0, 4}}, 1)); },
         content::levelFileName(6), "colour 4 but the level has 3 colours"},
        {"level file cut short",
         [&](const auto& dir) {
             Bytes b = files.at(content::levelFileName(9));
             // Cut to 40 bytes. The expected message must quote that length.
             b.resize(40);
             writeFile(dir / content::levelFileName(9), b);
         },
         content::levelFileName(9), "40 bytes"},
        {"mover keyed to colours it never passes",
         [&](const auto& dir) {
             writeFile(dir / content::gameTypes[0].scene, editedScene(files.at(content::gameTypes[0].scene), [](SceneTable& s) {
                           // The expected line reads words 6 and 7 as a key colour range, here
                           // 1..1.
                           s.motion[1].words[6] = 1;
                           s.motion[1].words[7] = 1;
                       }));
         },
         content::gameTypes[0].scene, "object 1 moves over the key colours 1..1"},
        {"object cut from a page the screen does not load",
         [&](const auto& dir) {
             // Objects take their pixels from a source page; page 4 is one the expected message
             // says this screen never loads.
             writeFile(dir / content::gameTypes[1].scene, editedScene(files.at(content::gameTypes[1].scene), [](SceneTable& s) { s.rects[1].srcPage = 4; }));
         },
         content::gameTypes[1].scene, "page 4, which this screen does not load"},
        {"scene count beyond its bytes",
         [&](const auto& dir) {
             Bytes b = files.at(content::gameTypes[2].scene);
             // Drops the last 40 bytes, so the count the scene states covers more than the file
             // holds.
             b.resize(b.size() - 40);
             writeFile(dir / content::gameTypes[2].scene, b);
         },
         content::gameTypes[2].scene, "not a scene the game loads"},
        {"empty tile",
         [&](const auto& dir) {
             Page tiles = decodedPicture(files.at(content::gameTypes[3].tiles));
             // With 14-column tiles, colour 2's tile spans x 2*14 = 28 to 3*14 - 1 = 41, as the
             // expected message says.
             const int w = 14, h = 15;  // the fourth world's tiles
             for (int y = 0; y < h; ++y)
                 for (int x = 2 * w; x < 3 * w; ++x) tiles[static_cast<std::size_t>(y * 320 + x)] = 0;
             writeFile(dir / content::gameTypes[3].tiles, encodePicture(tiles, filePalette(files.at(content::gameTypes[3].tiles))));
         },
         content::gameTypes[3].tiles, "tile for colour 2 (x 28..41, y 0..14) is empty"},
        {"two tiles alike",
         [&](const auto& dir) {
             Page tiles = decodedPicture(files.at(content::gameTypes[3].tiles));
             const int w = 14, h = 15;  // tile 1 copied over tile 4
             for (int y = 0; y < h; ++y)
                 for (int x = 0; x < w; ++x) tiles[static_cast<std::size_t>(y * 320 + 4 * w + x)] = tiles[static_cast<std::size_t>(y * 320 + w + x)];
             writeFile(dir / content::gameTypes[3].tiles, encodePicture(tiles, filePalette(files.at(content::gameTypes[3].tiles))));
         },
         content::gameTypes[3].tiles, "tiles for colours 1 and 4 differ in only 0%"},
        {"font glyphs missing",
         [&](const auto& dir) {
             Bytes font = files.at(content::font);
             // Eight bytes a glyph, indexed by character code: '7' is 55, so bytes 440..447 are
             // zeroed.
             std::fill(font.begin() + '7' * 8, font.begin() + '7' * 8 + 8, 0);
             writeFile(dir / content::font, font);
         },
         content::font, "\"7\""},
        {"picture that is not 320 x 200",
         [&](const auto& dir) {
             Bytes b = files.at(content::secretPictures[0]);
             // The x maximum is stored low byte first: 319 is 0x013F, and clearing the high byte
             // leaves 63, a width of 63 + 1 = 64.
             b[8] = 0x3F;  // x max 319 -> 63
             b[9] = 0;
             writeFile(dir / content::secretPictures[0], b);
         },
         content::secretPictures[0], "header says 64 x 200"},
    };
}

// Each fault adds exactly one line to what the check says of our own set,
// and that line names the file and the fault.
TEST(KitCheck, NamesTheFaultOfEachBrokenDirectory) {
    // The unbroken set's own problem lines form a baseline. Any line already in it is ignored when
    // counting what a fault adds.
    TempDir base;
    writeShippedSet(base.path());
    const std::vector<std::string> before = problemLines(checkDataDirectory(base.path()));
    for (const Fault& fault : faults()) {
        SCOPED_TRACE(fault.what);
        TempDir dir;
        writeShippedSet(dir.path());
        fault.breakIt(dir.path());
        const CheckReport report = checkDataDirectory(dir.path());
        std::vector<std::string> added;
        for (const std::string& line : problemLines(report))
            if (std::find(before.begin(), before.end(), line) == before.end()) added.push_back(line);
        ASSERT_EQ(added.size(), 1u) << ::testing::PrintToString(added);
        // rfind with position 0 can only match at the start, so this is a starts-with test for
        // "file: ".
        EXPECT_EQ(added[0].rfind(std::string(fault.file) + ": ", 0), 0u) << added[0];
        EXPECT_NE(added[0].find(fault.says), std::string::npos) << added[0];
    }
}

// Whatever the bytes, the check reports and does not crash.
TEST(KitCheck, SurvivesGarbageInEveryFile) {
    TempDir dir;
    writeShippedSet(dir.path());
    std::uint32_t seed = 12345;
    // A linear congruential step; the unsigned arithmetic wraps mod 2^32, so every run gets the
    // same bytes.
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (const auto& [name, bytes] : shippedFiles()) {
        // About one file in three gets a random length under 50. The rest keep their length but
        // get random contents.
        Bytes junk(next() % 3 == 0 ? next() % 50 : bytes.size());
        // Shifting by 16 drops the generator's weakest low bits, and the cast keeps bits 16..23.
        for (auto& b : junk) b = static_cast<std::uint8_t>(next() >> 16);
        writeFile(dir.path() / name, junk);
    }
    const CheckReport report = checkDataDirectory(dir.path());
    EXPECT_FALSE(report.ok());
    // Even for garbage, each problem must name the file it came from.
    for (const Problem& p : report.problems) EXPECT_FALSE(p.file.empty());
    // Scenes full of page-sized movers that run far off the page: one line
    // for each (the bonus rounds' first two stick at 0, as the game's step
    // holds them there).
    writeShippedSet(dir.path());
    SceneTable wild;
    wild.objectCount = maxSceneObjects;
    // Objects are numbered from 1, and every slot up to maxSceneObjects is filled with a full-page
    // rectangle that moves and restarts. Odd-numbered objects also move vertically.
    for (int n = 1; n <= maxSceneObjects; ++n) {
        wild.flags[n] = {state_flag::on | state_flag::drawn,
                         static_cast<std::uint8_t>(motion_flag::moving | motion_flag::restart | (n % 2 ? motion_flag::vertical : 0))};
        wild.rects[n] = {0, 0, 320, 200, 0, 0, 1};
        wild.motion[n].words = {0, 0, static_cast<std::int16_t>(n - 1), 0, 0, 0, 0, 255, -32768, 32767, -32768, 0};
    }
    for (const SceneUse& use : gameScenes()) writeFile(dir.path() / use.name, encodeScene(wild));
    const CheckReport wildReport = checkDataDirectory(dir.path());
    // Each scene must get one problem for each object beyond the count of its use's speeds.
    for (const SceneUse& use : gameScenes())
        EXPECT_EQ(std::count_if(wildReport.problems.begin(), wildReport.problems.end(),
                                [&](const Problem& p) { return p.file == use.name; }),
                  maxSceneObjects - static_cast<int>(use.speeds.size()))
            << use.name;
    std::filesystem::remove_all(dir.path() / content::gameTypes[0].background);
    // A directory stands where the first world's background file belongs, and the check must still
    // report a failure.
    std::filesystem::create_directory(dir.path() / content::gameTypes[0].background);  // a directory where a file belongs
    EXPECT_FALSE(checkDataDirectory(dir.path()).ok());
}

}  // namespace
}  // namespace zavik::kit::testing
