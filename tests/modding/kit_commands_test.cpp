// The kit's commands as a player runs them: exit status, one line per
// problem, files written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "modding_support.h"
#include "support/test_support.h"
#include "content/content.h"

namespace zavik::kit::testing {
namespace {

// Result of one shell command. status stays -1 when popen fails or when the child does not exit
// normally, for example when a signal kills it.
struct ToolRun {
    int status = -1;
    std::string out;  // standard output and error
};

// Runs the command through the shell with " 2>&1" appended, so both streams arrive in one pipe in
// the order they are written. It reads the pipe in 4096-byte chunks until fread returns 0, then
// turns the wait status from pclose into an exit code.
ToolRun run(const std::string& command) {
    ToolRun r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    // n is declared in the loop header, and the loop ends on the first zero-length read, which is
    // either end of file or a read error.
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) r.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// ZAVIK_BINARY_DIR must expand to a string literal, because it is joined to the path by literal
// concatenation.
const std::string dataTool = ZAVIK_BINARY_DIR "/tools/data/zavik-data";
const std::string levelTool = ZAVIK_BINARY_DIR "/tools/levels/zavik-levels";

class KitCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips the test before anything is written when either tool binary is missing.
        if (!std::filesystem::exists(dataTool) || !std::filesystem::exists(levelTool)) GTEST_SKIP() << "tools not built";
        writeShippedSet(dir / "data");
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Each test gets its own temporary directory, so files written or removed by one test never
    // reach another.
    zavik::testing::TempDir dir;
};

TEST_F(KitCommands, CheckSaysOneLinePerProblemAndExitsOneOnProblems) {
    const ToolRun clean = run(dataTool + " check " + path("data"));
    // The expected status comes from running the same check in-process on the same directory, so
    // the test holds whether or not the shipped set already has known problems.
    const std::size_t known = checkDataDirectory(dir / "data").problems.size();
    EXPECT_EQ(clean.status, known == 0 ? 0 : 1);
    if (known == 0) {
        // The tile check's figures, a line for each of the ten tile sets, then the verdict.
        const std::string verdict = path("data") + ": all 166 files the game opens are there and shown as drawn\n";
        ASSERT_GE(clean.out.size(), verdict.size()) << clean.out;
        EXPECT_EQ(clean.out.substr(clean.out.size() - verdict.size()), verdict);
        // There are eleven newlines in all: one line for each of the ten tile sets plus the
        // verdict line.
        EXPECT_EQ(std::count(clean.out.begin(), clean.out.end(), '\n'), 11) << clean.out;
        EXPECT_NE(clean.out.find("ZAV4B.QPC: the alternate tiles: closest pair "), std::string::npos) << clean.out;
    }
    // Removes two files the game opens, a level and a game type's scene, which the tool reports
    // below as ZAV7.LEV and ZAV2.ROM.
    std::filesystem::remove(dir / "data" / content::levelFileName(7));
    std::filesystem::remove(dir / "data" / content::gameTypes[1].scene);
    const ToolRun broken = run(dataTool + " check " + path("data"));
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("ZAV7.LEV: missing: the game opens this file\n"), std::string::npos) << broken.out;
    EXPECT_NE(broken.out.find("ZAV2.ROM: missing: the game opens this file\n"), std::string::npos) << broken.out;
    // The count in the summary is the known problems plus the two removed files.
    EXPECT_NE(broken.out.find(std::to_string(known + 2) + " problems in " + path("data") + "\n"), std::string::npos)
        << broken.out;
    // A directory that does not exist gives status 2, meaning the tool cannot run.
    EXPECT_EQ(run(dataTool + " check " + path("nothing")).status, 2);
}

TEST_F(KitCommands, TextFormsRoundTripThroughFilesAndNameTheLineOfAnError) {
    // The shell applies the > redirect before the 2>&1 that run appends, so error output from
    // scene-to-text also lands in viewer.txt rather than in text.out.
    const ToolRun text = run(dataTool + " scene-to-text " + path("data/ZAV10.ROM") + " > " + path("viewer.txt"));
    ASSERT_EQ(text.status, 0) << text.out;
    ASSERT_EQ(run(dataTool + " text-to-scene " + path("viewer.txt") + " " + path("back.ROM")).status, 0);
    // The scene rebuilt from its text must match the title's scene-viewer scene byte for byte.
    EXPECT_EQ(readFile(dir / "back.ROM"), readFile(dir / "data" / content::title.sceneViewerScene));
    // The first line, "object 1", is accepted. The second, "bad", is the one the error must name.
    writeFile(dir / "bad.txt", Bytes{'o', 'b', 'j', 'e', 'c', 't', ' ', '1', '\n', 'b', 'a', 'd', '\n'});
    const ToolRun bad = run(dataTool + " text-to-scene " + path("bad.txt") + " " + path("bad.ROM"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, path("bad.txt") + ": line 2: unknown line 'bad' (see the list at the top of a text written by "
                                         "scene-to-text)\n");
    // A failed conversion leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.ROM"));

    ASSERT_EQ(run(levelTool + " to-text " + path("data/ZAV40.LEV") + " > " + path("level.txt")).status, 0);
    const ToolRun level = run(levelTool + " from-text " + path("level.txt") + " " + path("back.LEV"));
    EXPECT_EQ(level.status, 0) << level.out;
    EXPECT_EQ(readFile(dir / "back.LEV"), readFile(dir / "data" / content::levelFileName(40)));
    // The header line "colours 4" is followed by a row of only two cells, while a row needs seven.
    writeFile(dir / "two.txt", Bytes{'c', 'o', 'l', 'o', 'u', 'r', 's', ' ', '4', '\n', '1', '1', '\n'});
    const ToolRun refused = run(levelTool + " from-text " + path("two.txt") + " " + path("two.LEV"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, path("two.txt") + ": line 2: a board row needs 7 cells, this one has 2\n");
}

TEST_F(KitCommands, FromPngWritesPicturesAndRefusesWithAReason) {
    // Exports the set as PNGs into png/, which gives the images that the from-png calls below
    // read.
    ASSERT_EQ(run(dataTool + " --png " + path("png")).status, 0);
    const ToolRun tiles = run(dataTool + " from-png " + path("png/ZAV2C.QPC.png") + " " + path("tiles.QPC") +
                          " --palette-of " + path("data/ZAV2A.QPC"));
    EXPECT_EQ(tiles.status, 0) << tiles.out;
    EXPECT_NE(tiles.out.find("every colour found in the palette"), std::string::npos) << tiles.out;
    // The same tile image against ZAV95.QPC's palette is refused with status 1, and no file is
    // written.
    const ToolRun other = run(dataTool + " from-png " + path("png/ZAV2C.QPC.png") + " " + path("other.QPC") +
                          " --palette-of " + path("data/ZAV95.QPC"));
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.out.find("colours of the image are not in the palette"), std::string::npos) << other.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "other.QPC"));
    // Writing a .PIC needs --palette-of; without it the status is 1. With it, the output is the
    // bare 64000-byte page.
    EXPECT_EQ(run(dataTool + " from-png " + path("png/ZAV0A.QPC.png") + " " + path("picker.PIC")).status, 1);
    EXPECT_EQ(run(dataTool + " from-png " + path("png/ZAV0A.QPC.png") + " " + path("picker.PIC") + " --palette-of " +
                  path("data/ZAV0A.QPC")).status,
              0);
    EXPECT_EQ(std::filesystem::file_size(dir / "picker.PIC"), 64000u);
    // A missing input file and a missing output argument both give status 2.
    EXPECT_EQ(run(dataTool + " from-png " + path("missing.png") + " " + path("x.QPC")).status, 2);
    EXPECT_EQ(run(dataTool + " from-png " + path("png/ZAV0A.QPC.png")).status, 2);
}

}  // namespace
}  // namespace zavik::kit::testing
