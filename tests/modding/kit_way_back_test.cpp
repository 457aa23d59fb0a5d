// The way back from the game's files to what a modder edits: pictures as
// indexed PNG in the colours the game shows them with, the palette, the
// colours of a rectangle, captions for story pages and levels as codes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "gfx/picture.h"
#include "manifest.h"
#include "modding_support.h"
#include "png_export.h"
#include "png_import.h"
#include "support/test_support.h"

namespace zavik::kit::testing {
namespace {

// Decodes a picture file's body into a 320×200 page. It skips pictureHeaderBytes at the front and
// hands the decoder the file size minus pictureMinimumBytes.
Page decoded(const Bytes& file) {
    Page page{};
    decodePictureBody({file.data() + pictureHeaderBytes, file.size() - pictureMinimumBytes}, page.data());
    return page;
}

class KitWayBack : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(dataToolPath) || !std::filesystem::exists(levelToolPath))
            GTEST_SKIP() << "tools not built";
        writeShippedSet(dir / "data");
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    zavik::testing::TempDir dir;
};

// to-png then from-png gives every picture of our set back byte for byte,
// the page image too; the PNG shows the colours in force on screen.
TEST_F(KitWayBack, EveryPictureComesBackFromItsPngByteForByte) {
    // to-png on the whole data directory writes one PNG per picture into png/.
    const CommandRun out = runCommand(dataToolPath + " to-png " + path("data") + " " + path("png"));
    ASSERT_EQ(out.status, 0) << out.out;
    for (const PictureUse& use : gamePictures()) {
        SCOPED_TRACE(use.name);
        std::string error;
        const auto png = readPng(dir / "png" / (use.name + ".png"), error);
        ASSERT_TRUE(png) << error;
        ASSERT_EQ(png->palette.size(), 256u);
        std::string owner = use.name;
        while (!findPicture(owner)->shownWith.empty()) owner = findPicture(owner)->shownWith;
        const Palette shown = *paletteOfPictureFile(shippedFiles().at(owner));
        for (int e = 0; e < 256; ++e) ASSERT_EQ(png->palette[static_cast<std::size_t>(e)], eightBit(shown, e)) << e;
        const CommandRun back = runCommand(dataToolPath + " from-png " + path("png/" + use.name + ".png") + " " + path(use.name));
        ASSERT_EQ(back.status, 0) << back.out;
        // from-png without --palette-of must rebuild the exact shipped bytes from the PNG alone.
        EXPECT_TRUE(readFile(dir / use.name) == shippedFiles().at(use.name));
    }
}

// An edit in a to-png export comes back as exactly that edit.
TEST_F(KitWayBack, AnEditedExportKeepsEverythingElse) {
    ASSERT_EQ(runCommand(dataToolPath + " to-png " + path("data/ZAV1A.QPC") + " " + path("meadow.png")).status, 0);
    std::string error;
    auto png = readPng(dir / "meadow.png", error);
    ASSERT_TRUE(png) << error;
    // Paints the 20×10 block at x 100..119, y 20..29 with index 255. Indices are row-major with a
    // width of 320.
    for (int y = 20; y < 30; ++y)
        for (int x = 100; x < 120; ++x) png->indices[static_cast<std::size_t>(y * 320 + x)] = 255;
    std::vector<Rgb> palette(png->palette.begin(), png->palette.end());
    writeFile(dir / "edited.png", indexedPng(320, 200, png->indices, palette));
    ASSERT_EQ(runCommand(dataToolPath + " from-png " + path("edited.png") + " " + path("ZAV1A.QPC")).status, 0);
    const Bytes& original = shippedFiles().at("ZAV1A.QPC");
    const Bytes edited = readFile(dir / "ZAV1A.QPC");
    // The last 768 bytes, the palette, are unchanged by the edit.
    EXPECT_TRUE(std::equal(edited.end() - 768, edited.end(), original.end() - 768));
    const Page before = decoded(original), after = decoded(edited);
    for (int i = 0; i < 64000; ++i) {
        // i % 320 is the column and i / 320 the row, so only the painted block may differ from the
        // original page.
        const bool inside = i % 320 >= 100 && i % 320 < 120 && i / 320 >= 20 && i / 320 < 30;
        ASSERT_EQ(after[static_cast<std::size_t>(i)], inside ? 255 : before[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(KitWayBack, PaletteAsGimpPaletteAndSwatches) {
    const Palette meadow = *paletteOfPictureFile(shippedFiles().at("ZAV1A.QPC"));
    // The tiles are shown in the meadow's colours, so that is their palette.
    ASSERT_EQ(runCommand(dataToolPath + " palette " + path("data/ZAV1B.QPC") + " " + path("tiles.gpl")).status, 0);
    const Bytes gpl = readFile(dir / "tiles.gpl");
    std::istringstream text(std::string(gpl.begin(), gpl.end()));
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line, "GIMP Palette");
    int entry = 0;
    while (std::getline(text, line)) {
        int r, g, b;
        // Skips blank lines, comments, and any line that does not start with three numbers. Only
        // colour lines are counted.
        if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%d %d %d", &r, &g, &b) != 3) continue;
        const Rgb c = eightBit(meadow, entry);
        EXPECT_EQ((Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)}), c) << line;
        // Each colour line must also name its entry, for example "colour 17".
        EXPECT_NE(line.find("colour " + std::to_string(entry)), std::string::npos) << line;
        ++entry;
    }
    EXPECT_EQ(entry, 256);

    ASSERT_EQ(runCommand(dataToolPath + " palette " + path("data/ZAV1B.QPC") + " " + path("tiles.png")).status, 0);
    std::string error;
    const auto swatches = readPng(dir / "tiles.png", error);
    ASSERT_TRUE(swatches) << error;
    for (int e : {0, 17, 200, 255}) {
        // Swatches are 20-pixel squares, 16 to a row, sampled at their centres. For entry 17: x =
        // 1·20+10 = 30 and y = 1·20+10 = 30.
        const std::size_t x = static_cast<std::size_t>(e % 16 * 20 + 10), y = static_cast<std::size_t>(e / 16 * 20 + 10);
        EXPECT_EQ(swatches->indices[y * static_cast<std::size_t>(swatches->width) + x], e);
    }
    // An .act output name is refused with status 2.
    EXPECT_EQ(runCommand(dataToolPath + " palette " + path("data/ZAV1B.QPC") + " " + path("tiles.act")).status, 2);
}

TEST_F(KitWayBack, ColoursListsTheEntriesOfARectangle) {
    Page page{};
    for (int y = 10; y < 14; ++y)
        for (int x = 50; x < 55; ++x) page[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(x < 53 ? 80 : 103);
    Palette palette{};
    // Only the red channel of entry 80 is set. The 63 is reported as 255, and every other entry is
    // black.
    palette[80 * 3] = 63;
    writeFile(dir / "sky.QPC", encodePicture(page, palette));
    // The 6-wide query reaches column 55, which was never painted. It adds the 4 pixels of colour
    // 0.
    const CommandRun r = runCommand(dataToolPath + " colours " + path("sky.QPC") + " 50 10 6 4");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "colour   0 (0,0,0): 4 pixels\n"
              "colour  80 (255,0,0): 12 pixels\n"
              "colour 103 (0,0,0): 8 pixels\n"
              "3 colours in x 50..55, y 10..13; they lie in 0..103 (for key-colours)\n");
}

TEST_F(KitWayBack, CaptionWritesInTheStoryPagesStyle) {
    // Two lines of caption text, each ended by a newline.
    writeFile(dir / "story.txt", Bytes{'D', 'E', 'R', ' ', 'S', 'T', 'E', 'I', 'N', '\n', 'L', 'E', 'U', 'C', 'H', 'T', 'E', 'T', '\n'});
    CommandRun r = runCommand(dataToolPath + " caption " + path("data/ZAV130.QPC") + " " + path("story.txt") + " " +
                              path("ZAV130.QPC") + " --clear");
    ASSERT_EQ(r.status, 0) << r.out;
    const Bytes& original = shippedFiles().at("ZAV130.QPC");
    const Bytes written = readFile(dir / "ZAV130.QPC");
    EXPECT_TRUE(std::equal(written.end() - 768, written.end(), original.end() - 768));  // its palette kept
    const Page before = decoded(original), after = decoded(written);
    std::map<int, int> inkRows;
    for (int i = 0; i < 64000; ++i) {
        if (before[static_cast<std::size_t>(i)] == after[static_cast<std::size_t>(i)]) continue;
        // Every changed pixel lies at row 144 or below.
        ASSERT_GE(i / 320, 144) << "only the text field changes";
        ++inkRows[i / 320];
    }
    // Two lines of capitals from row 146, ten rows apart, with their shadow.
    EXPECT_GT(inkRows[147], 0);
    EXPECT_GT(inkRows[157], 0);
    EXPECT_EQ(inkRows[175], 0);
    Bytes sixLines;
    for (int n = 0; n < 6; ++n) sixLines.insert(sixLines.end(), {'A', '\n'});
    writeFile(dir / "six.txt", sixLines);
    r = runCommand(dataToolPath + " caption " + path("data/ZAV130.QPC") + " " + path("six.txt") + " " + path("x.QPC"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, path("six.txt") + ": line 6: a story page has room for 5 lines\n");
}

// A level goes to a code and back through the files a modder keeps.
TEST_F(KitWayBack, LevelsTravelAsCodes) {
    const CommandRun code = runCommand(levelToolPath + " to-code " + path("data/ZAV57.LEV"));
    ASSERT_EQ(code.status, 0) << code.out;
    // to-code prints the code on exactly one line; the trailing newline is stripped before the
    // code is reused.
    ASSERT_EQ(std::count(code.out.begin(), code.out.end(), '\n'), 1);
    const std::string text = code.out.substr(0, code.out.size() - 1);
    const CommandRun back = runCommand(levelToolPath + " from-code " + text + " " + path("ZAV57.LEV"));
    EXPECT_EQ(back.status, 0) << back.out;
    EXPECT_EQ(readFile(dir / "ZAV57.LEV"), shippedFiles().at("ZAV57.LEV"));
    std::string typo = text;
    // Changes the character at index 3 between 'A' and 'B'. The code's check character must catch
    // it, and no file is written.
    typo[3] = typo[3] == 'A' ? 'B' : 'A';
    const CommandRun refused = runCommand(levelToolPath + " from-code " + typo + " " + path("typo.LEV"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, typo + ": the check character does not fit: a character is mistyped or two are swapped\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "typo.LEV"));
}

}  // namespace
}  // namespace zavik::kit::testing
