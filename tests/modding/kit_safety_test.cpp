// The kit's tools on wrong input and on a modder's directory: they say what
// is wrong with the documented exit status (0 done, 1 a problem in the
// input, 2 cannot run) and never write over a modder's work unasked.
#include <gtest/gtest.h>

#include <regex>

#include "board/level_file.h"
#include "level_solver.h"
#include "modding_support.h"
#include "support/test_support.h"

namespace zavik::kit::testing {
namespace {

// Unlike the other fixtures, this one writes no shipped set; each test writes only the files it
// needs.
class KitSafety : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(dataToolPath) || !std::filesystem::exists(levelToolPath))
            GTEST_SKIP() << "tools not built";
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    zavik::testing::TempDir dir;
};

// Each case runs one command and expects its status, a phrase in its output, and exactly one line
// of output.
TEST_F(KitSafety, WrongInputGetsOneReasonAndTheDocumentedStatus) {
    const auto& files = shippedFiles();
    std::filesystem::create_directories(dir / "adir");
    writeFile(dir / "afile", Bytes{'x'});
    // Keeps only the first 50 bytes of a level, against the 68 that the error message says a level
    // file has.
    writeFile(dir / "short.LEV", Bytes(files.at("ZAV3.LEV").begin(), files.at("ZAV3.LEV").begin() + 50));
    // A page image without a palette, used below as an invalid --palette-of source.
    writeFile(dir / "ZAV0C.PIC", files.at("ZAV0C.PIC"));
    writeFile(dir / "tiles.QPC", files.at("ZAV1B.QPC"));
    // Makes tiles.png, the PNG input that the from-png cases need.
    ASSERT_EQ(runCommand(dataToolPath + " to-png " + path("tiles.QPC") + " " + path("tiles.png")).status, 0);
    // command is run as given. status is the expected exit code, and says is a phrase the output
    // must contain.
    struct Case {
        std::string command;
        int status;
        std::string says;
    };
    const std::string levels = levelToolPath + " ", data = dataToolPath + " ";
    const std::vector<Case> cases = {
        {levels + "show " + path("adir"), 2, "cannot read " + path("adir") + ": it is a directory, not a file"},
        {levels + "solve " + path("adir"), 2, "it is a directory"},
        {levels + "to-text " + path("adir"), 2, "it is a directory"},
        {levels + "to-code " + path("adir"), 2, "it is a directory"},
        {levels + "from-text " + path("adir") + " " + path("x.LEV"), 2, "it is a directory"},
        {levels + "show " + path("nothing.LEV"), 2, "there is no such file"},
        {levels + "generate " + path("afile/sub"), 2, "cannot make the directory " + path("afile/sub")},
        {levels + "show " + path("short.LEV"), 1, "is not a level file: it has 50 bytes, a level file has 68"},
        {levels + "to-text " + path("short.LEV"), 1, "it has 50 bytes"},
        {levels + "generate --seed abc " + path("set"), 2, "seed 'abc': give a whole number from 0 to 4294967295"},
        {levels + "generate --seed -5 " + path("set"), 2, "seed '-5'"},
        {levels + "generate --seed 99999999999 " + path("set"), 2, "seed '99999999999'"},
        {levels + "from-code 4ABC " + path("x.LEV"), 1, "4ABC: a level code with 4 colours has"},
        {data + "from-png " + path("tiles.png") + " " + path("x.QPC") + " --palette-of " + path("tiles.png"), 1,
         path("tiles.png") + ": a PNG image, not a picture file"},
        {data + "from-png " + path("tiles.png") + " " + path("x.QPC") + " --palette-of " + path("ZAV0C.PIC"), 1,
         "a page image of 64000 pixels without palette"},
        {data + "from-png " + path("afile") + " " + path("x.QPC"), 1, path("afile") + " is not a PNG image"},
        {data + "from-png " + path("adir") + " " + path("x.QPC"), 2, "it is a directory"},
        {data + "from-png " + path("tiles.png") + " " + path("adir"), 2, "cannot write " + path("adir")},
        {data + "to-png " + path("afile") + " " + path("x.png"), 1, "too short for a picture"},
        {data + "--only ZAV95.QPC --png " + path("afile/png"), 2, "cannot make the directory " + path("afile/png")},
        {data + "colours " + path("tiles.QPC") + " 310 0 20 5", 2, "inside the 320 x 200 picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const CommandRun r = runCommand(c.command);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // Exactly one newline means the tool gives a single reason and nothing more.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
    // The seed is refused before the output directory is created.
    EXPECT_FALSE(std::filesystem::exists(dir / "set"));  // a bad seed starts nothing
    // None of the failing from-png cases leaves x.QPC behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.QPC"));
}

TEST_F(KitSafety, NothingOfTheModdersIsWrittenOverWithoutForce) {
    writeShippedSet(dir / "mymod");
    // Flips the low bit of byte 200, so mymod's ZAV1A.QPC no longer matches what the tool would
    // write there.
    Bytes meadow = shippedFiles().at("ZAV1A.QPC");
    meadow[200] ^= 0x01;
    writeFile(dir / "mymod" / "ZAV1A.QPC", meadow);
    // "Export my mod" guessed the wrong way round: the set would land in mymod.
    CommandRun r = runCommand(dataToolPath + " --only ZAV95.QPC " + path("mymod") + " --png " + path("out"));
    EXPECT_EQ(r.status, 0) << r.out;  // only ZAV95.QPC is written, and it is ours
    // edits is the empty output directory for the to-png pass in the loop below.
    std::filesystem::create_directories(dir / "edits");
    // Writing the whole set into mymod would replace the altered ZAV1A.QPC. The tool stops with
    // status 2 before writing anything, not even the PNG directory out2.
    r = runCommand(dataToolPath + " " + path("mymod") + " --png " + path("out2"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "zavik-data: " + path("mymod") + " holds ZAV1A.QPC, which this command did not write: nothing is "
                      "written. Choose another directory, or add --force to write over its files\n");
    EXPECT_EQ(readFile(dir / "mymod" / "ZAV1A.QPC"), meadow);
    EXPECT_FALSE(std::filesystem::exists(dir / "out2"));
    // A file of the modder's beside the PNGs stops --png and to-png alike.
    for (const std::string& command : {dataToolPath + " --only ZAV95.QPC --png " + path("out"),
                                       dataToolPath + " to-png " + path("mymod") + " " + path("edits")}) {
        SCOPED_TRACE(command);
        // The output directory is the last word of each command.
        const std::string out = command.substr(command.rfind(' ') + 1);
        // Puts a file there that neither command wrote. Each command must then refuse, naming that
        // file, and leave its bytes untouched.
        writeFile(std::filesystem::path(out) / "meadow.png", Bytes{1, 2, 3});
        r = runCommand(command);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find(out + " holds meadow.png"), std::string::npos) << r.out;
        EXPECT_EQ(readFile(std::filesystem::path(out) / "meadow.png"), (Bytes{1, 2, 3}));
    }

    // The level generator likewise; its own files it writes again.
    ASSERT_EQ(runCommand(levelToolPath + " generate " + path("levels")).status, 0);
    // A second generate into the same directory succeeds because every file in it is one that
    // generate wrote.
    EXPECT_EQ(runCommand(levelToolPath + " generate " + path("levels")).status, 0);
    Bytes first = readFile(dir / "levels" / "ZAV1.LEV");
    // Toggles one byte between 0 and 1, so ZAV1.LEV differs from what generate writes.
    first[4 + 3 * 8 + 3] = first[4 + 3 * 8 + 3] == 0 ? 1 : 0;
    writeFile(dir / "levels" / "ZAV1.LEV", first);
    r = runCommand(levelToolPath + " generate " + path("levels"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find(path("levels") + " holds ZAV1.LEV, which this command did not write"), std::string::npos) << r.out;
    EXPECT_EQ(readFile(dir / "levels" / "ZAV1.LEV"), first);

    // --force writes over.
    EXPECT_EQ(runCommand(levelToolPath + " generate --force " + path("levels")).status, 0);
    // After --force, generate without a seed writes the shipped ZAV1.LEV again.
    EXPECT_EQ(readFile(dir / "levels" / "ZAV1.LEV"), shippedFiles().at("ZAV1.LEV"));
    // --force also lets the data tool restore the shipped meadow over the altered copy.
    EXPECT_EQ(runCommand(dataToolPath + " --only ZAV1A.QPC --force " + path("mymod")).status, 0);
    EXPECT_EQ(readFile(dir / "mymod" / "ZAV1A.QPC"), shippedFiles().at("ZAV1A.QPC"));
}

// Columns and rows count from 1 in every command, and what show prints,
// from-text reads back as the same level.
TEST_F(KitSafety, OneNotationAcrossTheLevelCommands) {
    for (const char* name : {"ZAV3.LEV", "ZAV57.LEV"}) {
        SCOPED_TRACE(name);
        writeFile(dir / name, shippedFiles().at(name));
        const CommandRun shown = runCommand(levelToolPath + " show " + path(name) + " > " + path("shown.txt"));
        ASSERT_EQ(shown.status, 0) << shown.out;
        // The text printed by show must parse back through from-text into the identical level
        // bytes.
        const CommandRun back = runCommand(levelToolPath + " from-text " + path("shown.txt") + " " + path("back.LEV"));
        EXPECT_EQ(back.status, 0) << back.out;
        EXPECT_EQ(readFile(dir / "back.LEV"), shippedFiles().at(name));

        const CommandRun solved = runCommand(levelToolPath + " solve " + path(name));
        ASSERT_EQ(solved.status, 0) << solved.out;
        EXPECT_NE(solved.out.find("(column,row from 1 at the top left)"), std::string::npos) << solved.out;
        BoardModel m;
        applyLevelBytes(m, shippedFiles().at(name));
        std::vector<levels::Click> clicks;
        // Skips the first line of the solve output, then reads each "column,row" pair from the
        // rest as one click.
        const std::string list = solved.out.substr(solved.out.find('\n') + 1);
        const std::regex pair("(\\d+),(\\d+)");
        for (std::sregex_iterator it(list.begin(), list.end(), pair), end; it != end; ++it) {
            const int column = std::stoi((*it)[1]), row = std::stoi((*it)[2]);
            EXPECT_TRUE(column >= 1 && column <= 7 && row >= 1 && row <= 7) << it->str();
            // The 1-based notation is converted to the 0-based positions that Click takes. For
            // example, "1,7" becomes {0, 6}.
            clicks.push_back({column - 1, row - 1});
        }
        // The listed clicks must equal the level's par move count and must solve the puzzle built
        // from its colour count and target pattern.
        EXPECT_EQ(static_cast<int>(clicks.size()), m.parMoves);
        EXPECT_TRUE(levels::clicksSolve(levels::Puzzle::fromBoard(m.colourCount, m.targetPattern), clicks));
    }
}

// A long check shows how far it is on a terminal and stays quiet in a pipe.
TEST_F(KitSafety, CheckOfALevelSetShowsProgressOnlyOnATerminal) {
    // script(1) gives the tool a pseudo-terminal, which is how the terminal case is produced.
    if (std::system("command -v script > /dev/null") != 0) GTEST_SKIP() << "script(1) is not installed";
    std::filesystem::create_directories(dir / "set");
    // Writes 100 levels, so the last progress message is "level 100 of 100".
    for (int n = 1; n <= 100; ++n) writeFile(dir / "set" / levelFileName(n), shippedFiles().at(levelFileName(n)));
    // The shell applies redirections left to right: stderr goes to where stdout pointed (the
    // capture) and stdout is then discarded. An empty out therefore means no progress was written
    // to stderr.
    const CommandRun piped = runCommand(levelToolPath + " check " + path("set") + " 2>&1 >/dev/null");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, "");
    const CommandRun terminal =
        runCommand("script -qec '" + levelToolPath + " check " + path("set") + " >/dev/null' /dev/null");
    EXPECT_EQ(terminal.status, 0) << terminal.out;
    EXPECT_NE(terminal.out.find("checking level 100 of 100"), std::string::npos) << terminal.out;
}

}  // namespace
}  // namespace zavik::kit::testing
