// A small modded data directory made with the kit as a player would: the
// meadow's background replaced from a PNG, its scene edited through the text
// form, two levels written as text. The check passes it and the game plays it.
#include <gtest/gtest.h>

#include "board/board_layout.h"
#include "board/level_file.h"
#include "game/game_flow.h"
#include "gfx/picture.h"
#include "level_solver.h"
#include "level_text.h"
#include "modding_support.h"
#include "machine/png_writer.h"
#include "png_import.h"
#include "scene/scene.h"
#include "scene_text.h"
#include "support/test_support.h"
#include "text/font.h"
#include "content/content.h"

namespace zavik::kit::testing {
namespace {

// A red balloon in the meadow's sky.
constexpr int balloonX = 110, balloonY = 25, balloonRadius = 9;

const char* const levelTexts[2] = {
    "colours 4\n21.....\n.......\n.......\n.......\n.......\n.......\n.......\n",
    "# a T of four cells\ncolours 4\n141....\n.1.....\n.......\n.......\n.......\n.......\n.......\n",
};

Page decoded(const Bytes& file) {
    Page page{};
    decodePictureBody({file.data() + pictureHeaderBytes, file.size() - pictureMinimumBytes}, page.data());
    return page;
}

struct ModdedSet {
    std::uint8_t balloonColour = 0;
    std::vector<std::vector<levels::Click>> solutions;
};

// Makes the modded set in `dir` with the kit's own functions, the steps the
// commands take.
ModdedSet makeModdedSet(const std::filesystem::path& dir) {
    ModdedSet made;
    writeShippedSet(dir);
    const Bytes& meadow = shippedFiles().at(content::gameTypes[0].background);
    const Palette palette = *paletteOfPictureFile(meadow);

    // The picture: exported as shown, painted on, converted back.
    const Page pixels = decoded(meadow);
    Bytes rgb;
    for (std::uint8_t c : pixels)
        for (unsigned k = 0; k < 3; ++k) rgb.push_back(static_cast<std::uint8_t>(palette[c * 3u + k] * 255 / 63));
    const std::uint8_t red[3] = {215, 35, 35};
    for (int y = balloonY - balloonRadius; y <= balloonY + balloonRadius; ++y)
        for (int x = balloonX - balloonRadius; x <= balloonX + balloonRadius; ++x)
            if ((x - balloonX) * (x - balloonX) + (y - balloonY) * (y - balloonY) <= balloonRadius * balloonRadius)
                std::copy(red, red + 3, rgb.begin() + (y * 320 + x) * 3);
    EXPECT_TRUE(writeRgbPng(dir / "meadow.png", 320, 200, rgb));
    std::string error;
    auto image = readPng(dir / "meadow.png", error);
    EXPECT_TRUE(image) << error;
    ImportOptions options;
    options.palette = palette;
    options.nearest = true;  // the red is the tile red, near enough
    ImportResult picture = importPicture(*image, options);
    EXPECT_EQ(picture.error, "");
    writeFile(dir / content::gameTypes[0].background, picture.file);
    std::filesystem::remove(dir / "meadow.png");
    made.balloonColour = decoded(picture.file)[balloonY * 320 + balloonX];

    // The scene: the first cloud flies four rows lower.
    const Bytes& scene = shippedFiles().at(content::gameTypes[0].scene);
    SceneTable table;
    EXPECT_TRUE(applySceneBytes(table, scene));
    std::string text = sceneToText(scene, content::gameTypes[0].scene).text;
    auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    const SceneRect& cloud = table.rects[1];
    replace("position " + std::to_string(cloud.x) + " " + std::to_string(cloud.y) + "\n",
            "position " + std::to_string(cloud.x) + " " + std::to_string(cloud.y + 4) + "\n");
    replace("restart-at " + std::to_string(table.motion[1].restartX()) + " " + std::to_string(table.motion[1].restartY()),
            "restart-at " + std::to_string(table.motion[1].restartX()) + " " + std::to_string(table.motion[1].restartY() + 4));
    const SceneFromText edited = sceneFromText(text);
    EXPECT_EQ(edited.error, "");
    SceneTable after;
    EXPECT_TRUE(applySceneBytes(after, edited.bytes));
    EXPECT_EQ(after.rects[1].y, cloud.y + 4);
    writeFile(dir / content::gameTypes[0].scene, edited.bytes);

    // Two levels from text.
    for (int n = 0; n < 2; ++n) {
        const levels::LevelFromText level = levels::levelFromText(levelTexts[n]);
        EXPECT_EQ(level.error, "");
        writeFile(dir / levelFileName(n + 1), level.bytes);
        BoardModel m;
        applyLevelBytes(m, level.bytes);
        made.solutions.push_back(*levels::solvePuzzle(levels::Puzzle::fromBoard(m.colourCount, m.targetPattern)).clicks);
    }
    return made;
}

TEST(ModdedSet, TheCheckPassesIt) {
    zavik::testing::TempDir dir;
    makeModdedSet(dir.path());
    // Our own set has no problem (KitCheck), so neither may the modded one.
    const CheckReport report = checkDataDirectory(dir.path());
    EXPECT_EQ(problemLines(report), std::vector<std::string>{});
    EXPECT_TRUE(report.ok());
}

TEST(ModdedSet, TheHeadlessGamePlaysItsLevelsOnTheNewMeadow) {
    zavik::testing::Rig rig;
    const ModdedSet made = makeModdedSet(rig.dir.path() / "data");
    Game& g = rig.g();
    HeadlessHost& p = rig.platform;
    loadFont(g.font, g.data, content::font);
    g.state.gameType = 0;  // the meadow
    const BoardLayout& L = content::gameTypes[0].layout;
    auto cellX = [&](int c) { return L.boardLeft + 1 + c * L.cellWidth + L.cellWidth / 2; };
    auto cellY = [&](int r) { return L.boardTop + 1 + r * L.cellHeight + L.cellHeight / 2; };
    std::vector<std::uint8_t> balloonSeen;
    std::vector<int> levelsSeen;
    for (const auto& clicks : made.solutions) {
        p.waitMs(5000);
        p.call([&] {
            balloonSeen.push_back(p.shownScreen()[balloonY * 320 + balloonX]);
            levelsSeen.push_back(g.state.level);
        });
        for (const levels::Click& c : clicks) p.click(cellX(c.column), cellY(c.row));
        // Through the level end and the story pictures: a click beside the
        // board does nothing on the board screen.
        for (int k = 0; k < 12; ++k) {
            p.waitMs(3000);
            p.click(315, 195);
        }
    }
    p.waitMs(5000);
    p.call([&] { levelsSeen.push_back(g.state.level); });
    const ButtonRect& end = content::gameTypes[0].buttons.end;
    p.click((end.x1 + end.x2) / 2, (end.y1 + end.y2) / 2);
    p.waitMs(3000);
    try {
        runGame(g);
    } catch (const QuitRequested&) {
        ADD_FAILURE() << "the script ran out before the end button was pressed";
    }
    EXPECT_EQ(levelsSeen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(balloonSeen, (std::vector<std::uint8_t>{made.balloonColour, made.balloonColour}));
    EXPECT_GT(g.state.score, 0);
    EXPECT_EQ(g.data.failedOpens(), 0);
}

}  // namespace
}  // namespace zavik::kit::testing
