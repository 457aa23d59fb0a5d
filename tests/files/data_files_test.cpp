// Every file the game reads from outside, at its extremes: empty, and far
// larger than anything it uses (a sparse file of 8 GiB, which costs no disk
// space). An empty file must not trip the sanitizers; a huge one is read
// only as far as it is useful and behaves as its first bytes say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "board/level_file.h"
#include "game/game.h"
#include "gfx/picture.h"
#include "scene/scene.h"
#include "scores/highscores.h"
#include "support/test_support.h"
#include "text/font.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes this process has read from files so far (Linux only).
std::optional<std::uint64_t> bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return std::nullopt;
}

// Literal codes only, so the compressed body is exactly a page long.
Page patternPage(int seed) {
    Page p;
    for (int i = 0; i < screenBytes; ++i) p[i] = static_cast<std::uint8_t>((i * 7 + i / screenWidth + seed) % 192);
    return p;
}

// A file of every kind the game reads, where it is read, and what of the
// game's state shows the load.
struct FileKind {
    const char* name;
    std::string file;  // under the rig's directory
    Bytes valid;
    std::function<void(Rig&)> load;
    std::function<Bytes(Rig&)> state;
};

std::vector<FileKind> fileKinds() {
    Palette palette;
    for (int i = 0; i < paletteBytes; ++i) palette[i] = static_cast<std::uint8_t>(i % 64);
    SceneTable scene;
    scene.objectCount = 2;
    scene.rects[1] = {1, 2, 3, 4, 5, 6, 2};
    scene.rects[2] = {7, 8, 9, 10, 11, 12, 1};
    scene.flags[2].stateFlags = 3;
    Board target;
    target.cells[9] = 2;
    HighscoreTable table;
    setFactoryEntries(table);
    table.setScore(9, 12345);
    const Bytes tableBytes(table.bytes.begin(), table.bytes.end());
    Bytes font(fontBytes);
    for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<std::uint8_t>(i * 5);

    auto pageState = [](int n) { return [n](Rig& r) { const Page& p = r.g().video.pages[n - 1]; return Bytes(p.begin(), p.end()); }; };
    auto tableState = [](Rig& r) { return Bytes(r.g().highscores.bytes.begin(), r.g().highscores.bytes.end()); };
    return {
        {"compressed picture", "data/PIC.QPC", encodePicture(patternPage(3), palette),
         [](Rig& r) { loadPicture(r.g().video, r.g().data, workPage, backgroundPage, "PIC.QPC", takePalette); }, pageState(2)},
        {"raw picture", "data/ZAV0C.PIC", encodeRawPicture(patternPage(4)),
         [](Rig& r) { loadRawPicture(r.g().video, r.g().data, backgroundPage, content::title.levelPicker); }, pageState(2)},
        {"scene", "data/ZAV1.ROM", encodeScene(scene), [](Rig& r) { loadScene(r.g().scene, r.g().data, content::gameTypes[0].scene, r.g().errorScreen()); },
         [](Rig& r) {
             std::ostringstream s;
             const SceneTable& t = r.g().scene;
             s << t.objectCount;
             for (const SceneRect& q : t.rects) s << ' ' << q.srcX << ' ' << q.y << ' ' << q.srcPage;
             for (const SceneFlags& f : t.flags) s << ' ' << int(f.stateFlags);
             const std::string text = s.str();
             return Bytes(text.begin(), text.end());
         }},
        {"level", "data/ZAV1.LEV", encodeLevel(3, 0, 17, target),
         [](Rig& r) {
             Game& g = r.g();
             loadLevel(g.board, g.data, g.state.level, g.state.startLevel, g.errorScreen());
         },
         [](Rig& r) {
             const BoardModel& m = r.g().board;
             return encodeLevel(m.colourCount, m.ruleFlag, m.parMoves, m.targetPattern);
         }},
        {"font", "data/C_Z66.FNT", font, [](Rig& r) { loadFont(r.g().font, r.g().data, content::font); },
         [](Rig& r) { return Bytes(r.g().font.data.begin(), r.g().font.data.end()); }},
        {"factory highscore table", "data/ZAVIKHI.DAT", tableBytes, [](Rig& r) { loadHighscores(r.g().highscores, r.g().scores, r.g().data, r.g().errorScreen()); },
         tableState},
        {"player's highscore table", content::highscoreFile, tableBytes, [](Rig& r) { loadHighscores(r.g().highscores, r.g().scores, r.g().data, r.g().errorScreen()); },
         tableState},
    };
}

// A rig whose pages, scene, board, font and table hold something other than
// the files', so a load shows, and a key for any error message.
struct FilledRig : Rig {
    FilledRig() {
        platform.setQuitWhenScriptEnds(false);
        platform.key(' ');
        for (int n = 1; n <= 5; ++n) g().video.pages[n - 1].fill(static_cast<std::uint8_t>(0x40 + n));
        g().font.data.fill(0x11);
        g().highscores.bytes.fill(0x22);
        g().board.targetPattern.cells.fill(1);
    }
};

TEST(DataFiles, AnEmptyFileChangesNothingAndIsNoFault) {
    for (const FileKind& kind : fileKinds()) {
        SCOPED_TRACE(kind.name);
        FilledRig before;
        FilledRig r;
        r.dir.write(kind.file, {});
        kind.load(r);
        EXPECT_EQ(kind.state(r), kind.state(before));
    }
}

TEST(DataFiles, AHugeFileIsReadOnlyAsFarAsItIsUsed) {
    constexpr std::uint64_t huge = std::uint64_t{8} << 30;
    if (!bytesReadSoFar()) GTEST_SKIP() << "no /proc/self/io to count the bytes read";
    for (const FileKind& kind : fileKinds()) {
        SCOPED_TRACE(kind.name);
        FilledRig exact;
        exact.dir.write(kind.file, kind.valid);
        kind.load(exact);

        FilledRig r;
        r.dir.write(kind.file, kind.valid);
        std::error_code ec;
        std::filesystem::resize_file(r.dir.path() / kind.file, huge, ec);
        if (ec) GTEST_SKIP() << "cannot make a sparse file here: " << ec.message();
        const std::uint64_t readBefore = *bytesReadSoFar();
        kind.load(r);
        const std::uint64_t read = *bytesReadSoFar() - readBefore;
        EXPECT_LT(read, 1u << 20);
        EXPECT_EQ(kind.state(r), kind.state(exact));
    }
}

TEST(DataFiles, AHugePictureTakesItsPaletteFromTheEndOfTheFile) {
    FilledRig r;
    Palette palette;
    palette.fill(40);
    r.dir.write("data/PIC.QPC", encodePicture(patternPage(1), palette));
    std::filesystem::resize_file(r.dir.path() / "data/PIC.QPC", std::uint64_t{8} << 30);
    loadPicture(r.g().video, r.g().data, workPage, backgroundPage, "PIC.QPC", takePalette);
    // The body is the picture's; the last 768 bytes, the file's hole, are black.
    EXPECT_EQ(r.g().video.pages[1], patternPage(1));
    EXPECT_EQ(r.g().video.currentPalette, Palette{});
}

}  // namespace
}  // namespace zavik::testing
