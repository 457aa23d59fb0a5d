// The command line and where the program looks for its files.
#include <gtest/gtest.h>

#include <fstream>

#include "board/level_code.h"
#include "game/program_options.h"
#include "support/test_support.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

namespace fs = std::filesystem;

// makeDataDir writes only the font and the title picture, one byte each; the test below shows that
// findDataDir accepts a directory holding both of these and passes over one holding just the font.
void makeDataDir(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / content::font) << "x";
    std::ofstream(dir / content::title.picture) << "x";
}

TEST(DataDir, LooksInOrderAndTakesTheFirstThatHoldsTheGame) {
    TempDir t;
    // Each candidate gets its own directory under one temporary root, so each can be filled on its
    // own, and the place derived from the bin directory (t/share/zavik) differs from the install
    // path itself (t/share).
    const fs::path option = t / "option", environment = t / "environment", exe = t / "bin", install = t / "share";
    // The second argument is passed as a C string, as an environment variable's value would be; a
    // null or empty value adds no candidate, as the checks at the end show.
    const auto places = dataDirCandidates(option, environment.c_str(), exe, install);
    // An installed copy finds share/zavik beside its bin directory, wherever it was installed.
    EXPECT_EQ(places, (std::vector<fs::path>{option, environment, exe / "data", t / "share" / "zavik", install}));

    // Nothing has been created yet, so no candidate holds the game and the result is empty.
    EXPECT_FALSE(findDataDir(places));
    makeDataDir(install);
    EXPECT_EQ(findDataDir(places), install);
    makeDataDir(exe / "data");
    // Each directory filled here sits earlier in the list than the last one, so the answer moves
    // forward each time: the first complete candidate wins, not the most recently created one.
    EXPECT_EQ(findDataDir(places), exe / "data");
    makeDataDir(environment);
    EXPECT_EQ(findDataDir(places), environment);
    // A directory with only some of the files does not count.
    fs::create_directories(option);
    std::ofstream(option / content::font) << "x";
    // The option comes first in the list but holds only the font, so it is passed over and the
    // environment directory stays the answer.
    EXPECT_EQ(findDataDir(places), environment);
    std::ofstream(option / content::title.picture) << "x";
    // With the title picture added the option directory is complete and, being first, wins.
    EXPECT_EQ(findDataDir(places), option);

    // No option and an empty variable are left out.
    EXPECT_EQ(dataDirCandidates(std::nullopt, "", exe, install),
              (std::vector<fs::path>{exe / "data", t / "share" / "zavik", install}));
    // The executable's directory here is not named bin and the install path is empty, so only
    // build/data remains; no share/zavik entry is produced.
    EXPECT_EQ(dataDirCandidates(std::nullopt, nullptr, t / "build", ""), (std::vector<fs::path>{t / "build" / "data"}));
}

// Every file the game needs, each one byte long.
void makeFullDataDir(const fs::path& dir) {
    fs::create_directories(dir);
    // Writing every name from requiredDataFiles gives a directory that dataDirProblem reports no
    // problem for (its result is empty, as checked below).
    for (std::string_view name : requiredDataFiles()) std::ofstream(dir / std::string(name)) << "x";
}

TEST(DataDir, ANamedDirectoryMustHoldEveryFileTheGameOpens) {
    TempDir t;
    const fs::path exe = t / "bin", good = t / "good";
    makeFullDataDir(exe / "data");  // the default place is fine throughout: a named one is never passed over
    makeFullDataDir(good);
    // The path is kept as a std::string so the pointer from c_str() stays valid while it stands in
    // for the variable's value.
    const std::string goodText = good.string();

    struct Case {
        const char* what;
        const char* missing;  // file taken out of a full copy; nullptr: no directory at all
        const char* expected;
    };
    // Each case takes one required file out of an otherwise full copy, so the expected message
    // names exactly that file; the first case creates nothing at all.
    const Case cases[] = {
        {"no directory", nullptr, "no such directory"},
        {"no font", content::font, "C_Z66.FNT is missing"},
        {"no level picker", content::title.levelPicker, "ZAV0C.PIC is missing"},
        {"no bonus scene", content::bonusVariants[1].scene, "ZAV21.ROM is missing"},
        {"no first level", "ZAV1.LEV", "ZAV1.LEV is missing"},
        {"no last secret", content::secretPictures[2], "ZAV204.QPC is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses its own directory named after c.what, so no case sees files left by
        // another.
        const fs::path named = t / c.what;
        if (c.missing) {
            makeFullDataDir(named);
            fs::remove(named / c.missing);
        }
        EXPECT_EQ(dataDirProblem(named), c.expected);

        // The complete directory given as the variable does not rescue a broken --data: an
        // unusable named directory yields no directory and status 2 instead of a fallback.
        const DataDirChoice byOption = chooseDataDir(named, goodText.c_str(), exe, "");
        EXPECT_FALSE(byOption.dir);
        EXPECT_EQ(byOption.status, 2);
        // The message names the path, which source named it, and the reason, ending in a newline.
        EXPECT_EQ(byOption.error, "the data directory " + named.string() + " (--data) is not usable: " +
                                      c.expected + "\n");

        const DataDirChoice byEnvironment = chooseDataDir(std::nullopt, named.c_str(), exe, "");
        EXPECT_FALSE(byEnvironment.dir);
        EXPECT_EQ(byEnvironment.status, 2);
        // For the variable only the source label and the reason are checked, as substrings of the
        // message.
        EXPECT_NE(byEnvironment.error.find(named.string() + " (ZAVIK_DATA)"), std::string::npos);
        EXPECT_NE(byEnvironment.error.find(c.expected), std::string::npos);
    }

    // A full directory is taken; the option before the variable, whatever the variable holds.
    EXPECT_EQ(dataDirProblem(good), "");
    // The option wins even though the variable names a directory that does not exist.
    EXPECT_EQ(chooseDataDir(good, (t / "no directory").c_str(), exe, "").dir, good);
    EXPECT_EQ(chooseDataDir(std::nullopt, goodText.c_str(), exe, "").dir, good);
    // The highscore table and the levels after the first are not required.
    EXPECT_FALSE(fs::exists(good / content::highscoreFile) || fs::exists(good / content::levelFileName(2)));
}

TEST(DataDir, WithoutANamedDirectoryTheDefaultPlacesAreSearched) {
    TempDir t;
    const fs::path exe = t / "bin", install = t / "share";
    // An empty variable names nothing.
    DataDirChoice none = chooseDataDir(std::nullopt, "", exe, install);
    EXPECT_FALSE(none.dir);
    // Status 1 means nothing was found in the default places, apart from status 2 for an unusable
    // named directory; the message lists each place searched on its own line, indented two spaces,
    // and suggests --data DIR.
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.error.find("  " + (exe / "data").string() + "\n"), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("  " + install.string() + "\n"), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("--data DIR"), std::string::npos);

    makeFullDataDir(install);
    // A null variable is treated like an empty one; the full install directory is found with
    // status 0 and no message.
    const DataDirChoice found = chooseDataDir(std::nullopt, nullptr, exe, install);
    EXPECT_EQ(found.dir, install);
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.error, "");
}

// English takes the English set beside each German place, so the game's
// words and its pictures cannot disagree; --data names the set itself.
TEST(DataDir, EnglishLooksBesideEveryGermanPlace) {
    TempDir t;
    const fs::path option = t / "option", environment = t / "build" / "data", exe = t / "bin", install = t / "usr" / "share" / "zavik";
    // Every place except --data gets -en added to its last component, for example build/data
    // becomes build/data-en and usr/share/zavik becomes usr/share/zavik-en; the option is kept as
    // given.
    EXPECT_EQ(dataDirCandidates(option, environment.c_str(), exe, install, Language::english),
              (std::vector<fs::path>{option, t / "build" / "data-en", exe / "data-en", t / "share" / "zavik-en",
                                     t / "usr" / "share" / "zavik-en"}));
    // A trailing slash is dropped before the suffix, so data/ gives data-en.
    EXPECT_EQ(dataDirIn(t / "data/", Language::english), t / "data-en");
    EXPECT_EQ(dataDirIn(t / "data", Language::german), t / "data");

    makeFullDataDir(environment);
    const DataDirChoice noEnglish = chooseDataDir(std::nullopt, environment.c_str(), exe, "", Language::english);
    EXPECT_FALSE(noEnglish.dir) << "the German set does not stand in for the English one";
    // The message names the English place that was searched, so the missing set can be found from
    // it.
    EXPECT_NE(noEnglish.error.find("data-en"), std::string::npos) << noEnglish.error;
    makeFullDataDir(t / "build" / "data-en");
    EXPECT_EQ(chooseDataDir(std::nullopt, environment.c_str(), exe, "", Language::english).dir, t / "build" / "data-en");
    // --data is taken as is with English too, even though it holds the German set.
    EXPECT_EQ(chooseDataDir(environment, nullptr, exe, "", Language::english).dir, environment);
}

TEST(ScoresFile, XdgDataHomeThenHome) {
    // An absolute first argument gets zavik/ZAVIKHI.DAT appended; an empty or relative one falls
    // back to .local/share/zavik under the second.
    EXPECT_EQ(defaultScoresFile("/x/data", "/home/p"), fs::path("/x/data/zavik/ZAVIKHI.DAT"));
    EXPECT_EQ(defaultScoresFile("", "/home/p"), fs::path("/home/p/.local/share/zavik/ZAVIKHI.DAT"));
    EXPECT_EQ(defaultScoresFile("relative", "/home/p"), fs::path("/home/p/.local/share/zavik/ZAVIKHI.DAT"));
    // With neither value, the bare highscore file name is used as a relative path.
    EXPECT_EQ(defaultScoresFile(nullptr, nullptr), fs::path(content::highscoreFile));
}

TEST(CommandLine, OptionsAndFaults) {
    // No arguments give no error and leave every optional field unset.
    const CommandLine none = parseCommandLine({});
    EXPECT_TRUE(none.error.empty());
    EXPECT_FALSE(none.headless || none.help || none.version || none.dataDir || none.scoresFile);

    // Valued options and plain flags may be mixed in any order.
    const CommandLine all =
        parseCommandLine({"--data", "d", "--scores", "s.dat", "--headless", "--script", "run.txt", "--fullscreen"});
    EXPECT_TRUE(all.error.empty()) << all.error;
    EXPECT_EQ(all.dataDir, fs::path("d"));
    EXPECT_EQ(all.scoresFile, fs::path("s.dat"));
    EXPECT_EQ(all.script, fs::path("run.txt"));
    EXPECT_TRUE(all.headless && all.fullscreen == true);

    const CommandLine desktop =
        parseCommandLine({"--script", "demo.txt", "--record", "out.txt", "--scaling", "integer", "--pause-unfocused"});
    EXPECT_TRUE(desktop.error.empty()) << desktop.error;
    EXPECT_FALSE(desktop.headless) << "a script may play in a window";
    EXPECT_EQ(desktop.record, fs::path("out.txt"));
    EXPECT_EQ(desktop.scaling, "integer");
    EXPECT_EQ(desktop.pauseUnfocused, true);
    EXPECT_FALSE(none.fullscreen || none.pauseUnfocused) << "not given: as remembered";
    // Opposite flags override each other, so --windowed after --fullscreen leaves fullscreen
    // false.
    const CommandLine overrides = parseCommandLine({"--fullscreen", "--windowed", "--no-pause-unfocused"});
    EXPECT_EQ(overrides.fullscreen, false) << "the last word counts";
    EXPECT_EQ(overrides.pauseUnfocused, false);
    EXPECT_FALSE(desktop.skipIntro) << "the remembered choice stays";
    EXPECT_EQ(parseCommandLine({"--skip-intro"}).skipIntro, true);
    EXPECT_EQ(parseCommandLine({"--skip-intro", "--play-intro"}).skipIntro, false);

    EXPECT_FALSE(none.language) << "no choice: the settings or German decide";
    EXPECT_EQ(parseCommandLine({"--language", "en"}).language, Language::english);
    EXPECT_EQ(parseCommandLine({"--language", "de"}).language, Language::german);
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
    // Each list must give an error: a missing value, an empty scores path, an unknown scaling, an
    // unknown option, a bare word, or a language other than lowercase en or de.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--data"}, {"--scores", ""}, {"--scaling", "blurry"}, {"--record"}, {"--wat"}, {"file"},
             {"--language"}, {"--language", "fr"}, {"--language", "EN"}}) {
        SCOPED_TRACE(::testing::PrintToString(bad));
        EXPECT_FALSE(parseCommandLine(bad).error.empty());
    }
}

// A mod, a level code and a start level from the command line; a mistyped
// code or a level outside the set is refused before anything starts.
TEST(CommandLine, ModLevelCodeAndStartLevel) {
    Board target;
    target.at(1, 1) = 1;
    // levelCode builds a code that passes the check for a board with one marked cell at level 2.
    const std::string code = levelCode(2, target);
    const CommandLine c = parseCommandLine({"--mod", "mymod", "--level", code, "--start-level", "37"});
    EXPECT_EQ(c.error, "");
    EXPECT_EQ(c.modDir, std::filesystem::path("mymod"));
    EXPECT_EQ(c.levelCode, code);
    EXPECT_EQ(c.startLevel, 37);
    // Without --start-level the game starts at level 1.
    EXPECT_EQ(parseCommandLine({}).startLevel, 1);
    std::string typo = code;
    // The ternary guarantees the character really changes, so the check character no longer fits.
    typo[2] = typo[2] == 'A' ? 'B' : 'A';
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    for (const Case& bad : {Case{{"--level", typo}, "--level " + typo + ": the check character does not fit"},
                            Case{{"--start-level", "0"}, "--start-level takes a level from 1 to 100"},
                            Case{{"--start-level", "101"}, "--start-level takes a level from 1 to 100"},
                            Case{{"--start-level", "x"}, "--start-level takes a level from 1 to 100"},
                            Case{{"--mod"}, "--mod needs a value"}}) {
        SCOPED_TRACE(::testing::PrintToString(bad.arguments));
        // rfind with position 0 returns 0 only when the error begins with the expected text, so
        // more detail may follow it.
        EXPECT_EQ(parseCommandLine(bad.arguments).error.rfind(bad.error, 0), 0u) << parseCommandLine(bad.arguments).error;
    }
}

}  // namespace
}  // namespace zavik::testing
