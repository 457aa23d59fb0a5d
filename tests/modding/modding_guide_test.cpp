// The modding guide walked through with the tools, command by command as it
// says: what the tools print where the guide quotes them is what it quotes.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "gfx/picture.h"
#include "modding_support.h"
#include "png_import.h"
#include "support/test_support.h"

namespace zavik::kit::testing {
namespace {

// Whitespace runs as one space, so quotes wrapped over lines (also with a
// shell's backslash) still match.
std::string flattened(std::string text) {
    for (std::size_t at; (at = text.find("\\\n")) != std::string::npos;) text.replace(at, 2, " ");
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

class ModdingGuide : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(dataToolPath) || !std::filesystem::exists(levelToolPath))
            GTEST_SKIP() << "tools not built";
        const Bytes text = readFile(ZAVIK_SOURCE_DIR "/docs/modding.md");
        guide = flattened(std::string(text.begin(), text.end()));
    }
    // Runs in the guide's working directory, with the tools by their names.
    CommandRun inGuide(const std::string& command) const {
        return runCommand("cd '" + dir.path().string() + "' && PATH='" + ZAVIK_BINARY_DIR "/tools/data:" +
                          ZAVIK_BINARY_DIR "/tools/levels:'\"$PATH\" && " + command);
    }
    void expectQuoted(const std::string& output) const {
        EXPECT_NE(guide.find(flattened(output)), std::string::npos) << "the guide does not quote:\n" << output;
    }
    std::string guide;
    zavik::testing::TempDir dir;
};

TEST_F(ModdingGuide, TheWorkedExamplePrintsWhatTheGuideQuotes) {
    if (std::system("command -v convert > /dev/null") != 0) GTEST_SKIP() << "ImageMagick is not installed";
    writeShippedSet(dir / "mymod");
    ASSERT_EQ(inGuide("zavik-data --only ZAV1A.QPC --png png").status, 0);
    // Step 2: the balloon in the sky, converted in the meadow's colours.
    const std::string balloon =
        "convert png/ZAV1A.QPC.png -fill 'rgb(215,35,35)' -draw 'circle 24,22 24,31' "
        "-fill 'rgb(120,80,40)' -draw 'line 24,31 24,41' meadow.png";
    expectQuoted(balloon);
    ASSERT_EQ(inGuide(balloon).status, 0);
    const CommandRun converted =
        inGuide("zavik-data from-png meadow.png mymod/ZAV1A.QPC --palette-of mymod/ZAV1A.QPC --nearest");
    ASSERT_EQ(converted.status, 0) << converted.out;
    expectQuoted(converted.out);
    // The balloon lands in the sky: every pixel around its middle is the balloon's red.
    const Bytes meadow = readFile(dir / "mymod" / "ZAV1A.QPC");
    Page pixels{};
    decodePictureBody({meadow.data() + pictureHeaderBytes, meadow.size() - pictureMinimumBytes}, pixels.data());
    const Palette palette = *paletteOfPictureFile(meadow);
    const std::uint8_t red = pixels[22 * 320 + 24];
    EXPECT_GT(palette[red * 3u], 2 * palette[red * 3u + 1]);
    const Page stock = [] {
        Page p{};
        const Bytes& f = shippedFiles().at("ZAV1A.QPC");
        decodePictureBody({f.data() + pictureHeaderBytes, f.size() - pictureMinimumBytes}, p.data());
        return p;
    }();
    const std::uint8_t sky = stock[22 * 320 + 24];
    EXPECT_GT(palette[sky * 3u + 2], palette[sky * 3u]) << "the stock picture is blue sky there";

    // The guard in front of the modder's work.
    const CommandRun guarded = inGuide("zavik-data mymod");
    EXPECT_EQ(guarded.status, 2);
    expectQuoted(guarded.out);

    // Step 4: the small cloud, and the error the guide quotes.
    ASSERT_EQ(inGuide("zavik-data scene-to-text mymod/ZAV1.ROM > meadow.txt").status, 0);
    const Bytes sceneBytes = readFile(dir / "meadow.txt");
    std::string scene(sceneBytes.begin(), sceneBytes.end());
    const std::size_t object2 = scene.find("\nobject 2\n"), object3 = scene.find("\nobject 3\n");
    ASSERT_NE(object2, std::string::npos);
    const std::string block = scene.substr(object2, object3 - object2);
    for (const char* line : {"position 0 22", "restart-at 0 22"}) {
        EXPECT_NE(block.find(line), std::string::npos) << block;
        expectQuoted(std::string("`") + line + "`");
    }
    std::istringstream lines(scene);
    std::string broken, line;
    for (int n = 1; std::getline(lines, line); ++n) broken += (n == 39 ? "  position 0" : line) + "\n";
    writeFile(dir / "broken.txt", Bytes(broken.begin(), broken.end()));
    ASSERT_EQ(inGuide("mv broken.txt meadow.txt").status, 0);
    const CommandRun sceneError = inGuide("zavik-data text-to-scene meadow.txt mymod/ZAV1.ROM");
    EXPECT_EQ(sceneError.status, 1);
    expectQuoted("`" + sceneError.out.substr(0, sceneError.out.size() - 1) + "`");
    scene.replace(scene.find("position 0 22", object2), 13, "position 0 30");
    scene.replace(scene.find("restart-at 0 22", object2), 15, "restart-at 0 30");
    writeFile(dir / "meadow.txt", Bytes(scene.begin(), scene.end()));
    ASSERT_EQ(inGuide("zavik-data text-to-scene meadow.txt mymod/ZAV1.ROM").status, 0);

    // Step 5: the three levels, and the two refusals the guide quotes.
    const char* levels[3] = {
        "# two cells: click the left one first\ncolours 4\n.......\n.......\n..21...\n.......\n.......\n.......\n.......\n",
        "colours 5\n.......\n...1...\n..151..\n...1...\n.......\n.......\n.......\n",
        "colours 3\n.......\n.32....\n.21....\n.......\n....21.\n.......\n.......\n"};
    for (int n = 0; n < 3; ++n) {
        const std::string text = levels[n];
        writeFile(dir / ("l" + std::to_string(n + 1) + ".txt"), Bytes(text.begin(), text.end()));
    }
    ASSERT_EQ(inGuide("for n in 1 2 3; do zavik-levels from-text l$n.txt mymod/ZAV$n.LEV; done").status, 0);
    for (const char* cross : {"colours 4\n.......\n...1...\n..151..\n...1...\n.......\n.......\n.......\n",
                              "colours 4\n.......\n...1...\n..141..\n...1...\n.......\n.......\n.......\n"}) {
        writeFile(dir / "l2.txt", Bytes(cross, cross + std::strlen(cross)));
        const CommandRun refused = inGuide("zavik-levels from-text l2.txt x.LEV");
        EXPECT_EQ(refused.status, 1);
        expectQuoted("`" + refused.out.substr(0, refused.out.size() - 1) + "`");
    }

    // Step 6: the check passes the mod with the line the guide quotes.
    const CommandRun check = inGuide("zavik-data check mymod");
    EXPECT_EQ(check.status, 0) << check.out;
    const std::string verdict = check.out.substr(check.out.rfind('\n', check.out.size() - 2) + 1);
    expectQuoted("`" + verdict.substr(0, verdict.size() - 1) + "`");
}

TEST_F(ModdingGuide, TheOtherQuotedOutputsAreWhatTheToolsPrint) {
    writeShippedSet(dir / "build" / "data");
    // A level as a code, back, and the code with a typo.
    const CommandRun code = inGuide("zavik-levels to-code build/data/ZAV3.LEV");
    ASSERT_EQ(code.status, 0);
    expectQuoted("$ zavik-levels to-code build/data/ZAV3.LEV " + code.out);
    const std::string text = code.out.substr(0, code.out.size() - 1);
    const CommandRun back = inGuide("zavik-levels from-code " + text + " ZAV3.LEV");
    expectQuoted("$ zavik-levels from-code " + text + " ZAV3.LEV " + back.out);
    // The guide's typo: the D before the last dash an E.
    std::string typo = text;
    ASSERT_EQ(typo[28], 'D');
    typo[28] = 'E';
    const CommandRun refused = inGuide("zavik-levels from-code " + typo + " x.LEV");
    EXPECT_EQ(refused.status, 1);
    expectQuoted(refused.out);

    // The colours of a rectangle, on the guide's small sky.
    Page page{};
    for (int y = 10; y < 14; ++y)
        for (int x = 50; x < 55; ++x) page[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(x < 53 ? 80 : 103);
    Palette palette{};
    palette[80 * 3] = 63;
    writeFile(dir / "sky.QPC", encodePicture(page, palette));
    const CommandRun colours = inGuide("zavik-data colours sky.QPC 50 10 6 4");
    EXPECT_EQ(colours.status, 0);
    expectQuoted("$ zavik-data colours sky.QPC 50 10 6 4 " + colours.out);
}

}  // namespace
}  // namespace zavik::kit::testing
