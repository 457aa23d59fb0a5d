// The data tool as a program, and its data directory as the game checks a
// directory named on its command line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "content/content.h"
#include "data/shared_set.h"
#include "data_set.h"
#include "game/program_options.h"
#include "support/test_support.h"

namespace zavik::data {
namespace {

// Result of one run of the tool. status stays -1 when the pipe cannot be opened or the process did
// not exit normally; out holds all of standard output and err holds the contents of the standard
// error file.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Runs the built tool through the shell with the arguments pasted in as they are, so callers must
// quote paths themselves in single quotes. Standard error is redirected into stderr.txt under
// scratch, which every call overwrites, and standard output is read through the pipe until it
// ends.
ToolRun runTool(const std::string& arguments, const testing::TempDir& scratch) {
    const std::filesystem::path errFile = scratch / "stderr.txt";
    const std::string command =
        ZAVIK_BINARY_DIR "/tools/data/zavik-data " + arguments + " 2>'" + errFile.string() + "'";
    ToolRun r;
    FILE* pipe = popen(command.c_str(), "r");
    // If the shell cannot be started, the result keeps status -1 with empty out and err.
    if (pipe == nullptr) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    // pclose waits for the child and returns its wait status; a child killed by a signal is
    // reported as -1, not as an exit code.
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream err;
    // The error file is read only after pclose, so the child has finished writing it.
    err << std::ifstream(errFile).rdbuf();
    r.err = err.str();
    return r;
}

TEST(DataTool, HelpGoesToStandardOutputAndFaultsToStandardError) {
    // Runs the real binary, so the test is skipped when the tool was not built.
    if (!std::filesystem::exists(ZAVIK_BINARY_DIR "/tools/data/zavik-data")) GTEST_SKIP() << "zavik-data is not built";
    testing::TempDir t;
    // The third case puts --help after another option: help must still win, exit 0 and write only
    // the usage text to standard output.
    for (const char* help : {"--help", "-h", "--png somewhere --help"}) {
        SCOPED_TRACE(help);
        const ToolRun r = runTool(help, t);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("usage: zavik-data", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("--sheet FILE.png"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    // The relative path is checked in the test's own working directory, which is the one the tool
    // ran in.
    EXPECT_FALSE(std::filesystem::exists("somewhere"));  // help wrote nothing
    // Cases: no arguments, an unknown option, --sheet without its FILE, and two positional
    // arguments. Each must exit 2 with the usage text on standard error and nothing on standard
    // output.
    for (const char* fault : {"", "--bogus", "--sheet", "one two"}) {
        SCOPED_TRACE(fault);
        const ToolRun r = runTool(fault, t);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("usage: zavik-data", 0), 0u) << r.err;
    }
}

// The content table and the data set name the same files, both ways: what
// the game opens is made, and nothing is made that the game never opens.
TEST(DataTool, MakesExactlyTheFilesOfTheContentTable) {
    // The named set is built from the required files, each level file from 1 to levelFileCount,
    // and the highscore file. Comparing sets checks both directions at once, and duplicates
    // collapse.
    const std::vector<std::string> required = content::requiredFiles();
    std::set<std::string> named(required.begin(), required.end());
    for (int level = 1; level <= content::levelFileCount; ++level) named.insert(content::levelFileName(level));
    named.insert(content::highscoreFile);
    std::set<std::string> made;
    for (const auto& [name, bytes] : sharedDataSet().files()) made.insert(name);
    EXPECT_EQ(named, made);
}

// A painter iterates on one picture: its part alone must draw exactly what
// the whole set draws, or what they look at is not what ships.
TEST(DataTool, EachPartAloneMakesTheSameFilesAsTheWholeSet) {
    const auto wholeFiles = sharedDataSet().files();
    for (const auto& [name, bytes] : wholeFiles) {
        // Every file of the whole set must have a part that makes it.
        const DataPart* part = partMaking(name);
        ASSERT_NE(part, nullptr) << name << " is made by no part";
        int claims = 0;
        // Claims are counted over every part's makes list, so a name listed twice, even by the
        // same part, fails.
        for (const DataPart& p : dataParts()) claims += static_cast<int>(std::count(p.makes.begin(), p.makes.end(), name));
        EXPECT_EQ(claims, 1) << name;
    }
    for (const DataPart& part : dataParts()) {
        SCOPED_TRACE(part.name);
        // Only this part is built; each file it lists must come out byte for byte equal to the
        // whole set's.
        const auto partFiles = buildPart(part).files();
        for (const std::string& name : part.makes) {
            ASSERT_TRUE(partFiles.count(name)) << name << " is listed but not made";
            EXPECT_TRUE(partFiles.at(name) == wholeFiles.at(name)) << name << " differs from the whole set's";
        }
    }
}

TEST(DataTool, OnlyWritesTheNamedFileOrTheScenesPictures) {
    if (!std::filesystem::exists(ZAVIK_BINARY_DIR "/tools/data/zavik-data")) GTEST_SKIP() << "zavik-data is not built";
    testing::TempDir t;
    // Lists the file names directly inside dir, not recursively.
    auto names = [](const std::filesystem::path& dir) {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) out.insert(e.path().filename().string());
        return out;
    };
    const std::string dir = (t / "data").string(), png = (t / "png").string();
    // Naming one file with both a data directory and a png directory writes only that file and its
    // picture.
    ToolRun r = runTool("--only ZAV95.QPC '" + dir + "' --png '" + png + "'", t);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(names(dir), std::set<std::string>{content::highscoreScreen});
    EXPECT_EQ(names(png), std::set<std::string>{"ZAV95.QPC.png"});

    // Clears the png directory so the next check sees only what the next run writes.
    std::filesystem::remove_all(png);
    // A scene name with only --png writes its picture as png and nothing else.
    r = runTool("--only ZAV10.ROM --png '" + png + "'", t);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(names(png), std::set<std::string>{"ZAV10A.QPC.png"});

    // A name that no part makes is refused with status 2, and the name appears in the error text.
    r = runTool("--only ZAV0.QPC --png '" + png + "'", t);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("ZAV0.QPC"), std::string::npos) << r.err;
}

TEST(DataTool, WritesADirectoryTheGameAcceptsWhenNamed) {
    testing::TempDir t;
    // dataDirProblem returns an empty string when it finds no problem with the directory.
    sharedDataSet().writeTo(t.path());
    EXPECT_EQ(dataDirProblem(t.path()), "");
}

}  // namespace
}  // namespace zavik::data
