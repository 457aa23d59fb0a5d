// The command line and where the program looks for its files.
#include <gtest/gtest.h>

#include <fstream>

#include "game/program_options.h"
#include "support/test_support.h"

namespace zavik::testing {
namespace {

namespace fs = std::filesystem;

void makeDataDir(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "C_Z66.FNT") << "x";
    std::ofstream(dir / "ZAV0A.QPC") << "x";
}

TEST(DataDir, LooksInOrderAndTakesTheFirstThatHoldsTheGame) {
    TempDir t;
    const fs::path option = t / "option", environment = t / "environment", exe = t / "bin", install = t / "share";
    const auto places = dataDirCandidates(option, environment.c_str(), exe, install);
    EXPECT_EQ(places, (std::vector<fs::path>{option, environment, exe / "data", install}));

    EXPECT_FALSE(findDataDir(places));
    makeDataDir(install);
    EXPECT_EQ(findDataDir(places), install);
    makeDataDir(exe / "data");
    EXPECT_EQ(findDataDir(places), exe / "data");
    makeDataDir(environment);
    EXPECT_EQ(findDataDir(places), environment);
    // A directory with only some of the files does not count.
    fs::create_directories(option);
    std::ofstream(option / "C_Z66.FNT") << "x";
    EXPECT_EQ(findDataDir(places), environment);
    std::ofstream(option / "ZAV0A.QPC") << "x";
    EXPECT_EQ(findDataDir(places), option);

    // No option and an empty variable are left out.
    EXPECT_EQ(dataDirCandidates(std::nullopt, "", exe, install), (std::vector<fs::path>{exe / "data", install}));
    EXPECT_EQ(dataDirCandidates(std::nullopt, nullptr, exe, ""), (std::vector<fs::path>{exe / "data"}));
}

TEST(ScoresFile, XdgDataHomeThenHome) {
    EXPECT_EQ(defaultScoresFile("/x/data", "/home/p"), fs::path("/x/data/zavik/ZAVIKHI.DAT"));
    EXPECT_EQ(defaultScoresFile("", "/home/p"), fs::path("/home/p/.local/share/zavik/ZAVIKHI.DAT"));
    EXPECT_EQ(defaultScoresFile("relative", "/home/p"), fs::path("/home/p/.local/share/zavik/ZAVIKHI.DAT"));
    EXPECT_EQ(defaultScoresFile(nullptr, nullptr), fs::path("ZAVIKHI.DAT"));
}

TEST(CommandLine, OptionsAndFaults) {
    const CommandLine none = parseCommandLine({});
    EXPECT_TRUE(none.error.empty());
    EXPECT_FALSE(none.headless || none.help || none.version || none.dataDir || none.scoresFile);

    const CommandLine all =
        parseCommandLine({"--data", "d", "--scores", "s.dat", "--headless", "--script", "run.txt", "--fullscreen"});
    EXPECT_TRUE(all.error.empty()) << all.error;
    EXPECT_EQ(all.dataDir, fs::path("d"));
    EXPECT_EQ(all.scoresFile, fs::path("s.dat"));
    EXPECT_EQ(all.script, fs::path("run.txt"));
    EXPECT_TRUE(all.headless && all.fullscreen);

    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--data"}, {"--scores", ""}, {"--script", "x"}, {"--wat"}, {"file"}}) {
        SCOPED_TRACE(::testing::PrintToString(bad));
        EXPECT_FALSE(parseCommandLine(bad).error.empty());
    }
}

}  // namespace
}  // namespace zavik::testing
