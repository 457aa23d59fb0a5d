// Closing the window ends the program the way the quit field does, wherever
// the player is; and the zavik binary itself, run headless with a script.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "game/game_fixture.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

TEST(Quit, ClosingTheWindowAnywhereSaysFarewellAndEndsWithStatusZero) {
    // The picture on the screen when the window is closed.
    const char* moments[] = {content::logo.second, content::titleSequence.nameScreen, content::title.picture, content::gameTypes[1].background, content::levelEnd.withBonus, content::storySteps[0].pictures[4],
                             content::highscoreScreen, content::title.levelPicker, content::title.sceneViewerBackground};
    for (const char* moment : moments) {
        SCOPED_TRACE(moment);
        GameRig rig;
        HeadlessHost& p = rig.platform();
        ScreenDriver driver(p);
        if (std::string(moment) != content::logo.second) reachTitle(driver, p);
        int titles = 0;
        driver.on(content::title.picture, [&] {
            const std::string m = moment;
            const int x = m == content::highscoreScreen ? 150 : m == content::title.levelPicker ? 20 : m == content::title.sceneViewerBackground ? 245 : 70;
            driver.click(x, 168);
            ++titles;
        });
        driver.onLive(content::gameTypes[1].background, [&] { driver.click(10, 10); });
        driver.onLive(content::levelEnd.withBonus, [&] { driver.click(awayX, awayY); });
        driver.on(content::storySteps[0].pictures[2], [&] { driver.click(awayX, awayY); });
        driver.onLive(moment, [&] { driver.finish(); });
        driver.start();
        EXPECT_EQ(rig.run(), 0);
        EXPECT_TRUE(driver.finished());
        EXPECT_EQ(rig.console.str(), farewell());
    }
}

TEST(Quit, ClosingRightAfterTheEndButtonKeepsTheCompletedHighscoreWrite) {
    GameRig rig;
    HeadlessHost& p = rig.platform();
    ScreenDriver driver(p);
    reachTitle(driver, p);
    driver.on(content::title.picture, [&] {
        rig.g().state.score = 9000;
        driver.click(70, 168);
    });
    driver.onLive(content::gameTypes[1].background, [&] {
        driver.click(219, 170);  // the end button, then the window closes
        p.quit();
    });
    driver.start();
    EXPECT_EQ(rig.run(), 0);
    EXPECT_EQ(rig.console.str(), farewell());
    ASSERT_EQ(std::filesystem::file_size(rig.scoresFile()), highscoreFileBytes);
    HighscoreTable t;
    std::ifstream in(rig.scoresFile(), std::ios::binary);
    in.read(reinterpret_cast<char*>(t.bytes.data()), static_cast<std::streamsize>(t.bytes.size()));
    EXPECT_EQ(t.score(9), 9000);
    EXPECT_EQ(t.name(9), "HANS");
}

// --- The binary -------------------------------------------------------------

struct BinaryRun {
    int status = -1;
    std::string out;
};

// Standard output (with `errors`, standard error too) and the exit status.
BinaryRun runBinary(const std::string& arguments, const std::string& environment = "", bool errors = false,
                    const std::string& binary = ZAVIK_BINARY_DIR "/zavik") {
    const std::string command = environment + " " + binary + " " + arguments + (errors ? " 2>&1" : " 2>/dev/null");
    BinaryRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class Binary : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(ZAVIK_BINARY_DIR "/zavik")) GTEST_SKIP() << "zavik is not built";
        writeSmallDataSet(dir.path() / "data");
    }
    void script(const std::string& text) const {
        std::ofstream(dir.path() / "run.script") << text;
    }
    std::string common() const {
        return "--headless --data " + (dir.path() / "data").string() + " --scores " +
               (dir.path() / "scores" / content::highscoreFile).string() + " --script " + (dir.path() / "run.script").string();
    }
    TempDir dir;
};

TEST_F(Binary, ScriptedRunToTheTitleAndTheQuitField) {
    // Times of the small data set: the first title rise has ended at 14 s,
    // the title stands 10 s after the name.
    script("wait 16000 ms\nclick 20 20\ntype hans\nenter\nwait 10000 ms\n"
           "dump " + (dir.path() / "title.png").string() + "\nclick 300 168\nwait 5000 ms\ndump " +
           (dir.path() / "later.png").string() + "\n");
    const BinaryRun r = runBinary(common());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, farewell());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "title.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "later.png"));  // the quit field ended the run
    // The factory table was read from the data; nothing was written.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "scores" / content::highscoreFile));
}

TEST_F(Binary, ScriptThatEndsEarlyClosesTheWindowWithTheFarewell) {
    script("wait 100 ms\n");
    const BinaryRun r = runBinary(common());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, farewell());
}

TEST_F(Binary, AHeadlessRunWithoutAScriptIsRefused) {
    // There is nothing to play and no window to play in.
    const BinaryRun r = runBinary("--headless --data " + (dir.path() / "data").string(), "", true);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.rfind("zavik: --headless needs --script FILE\n", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("DANKE"), std::string::npos);
}

TEST_F(Binary, AScriptOverTheLimitIsRefusedWithItsNameAndTheLimit) {
    // Sparse: the size costs no disk and no time to make.
    std::ofstream(dir.path() / "run.script");
    std::filesystem::resize_file(dir.path() / "run.script", 8ull << 30);
    const BinaryRun r = runBinary(common(), "", true);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "zavik: " + (dir.path() / "run.script").string() +
                         ": the script is larger than 16 MiB, the most a script may hold\n");
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZAVIK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define ZAVIK_SANITIZED 1
#endif
#endif

TEST_F(Binary, AnyExceptionEndsInOneLineAndStatusTwo) {
#ifdef ZAVIK_SANITIZED
    GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#else
    // Some million keys to type, within the size limit, and little memory
    // to keep them in: the queue cannot be built.
    {
        std::ofstream out(dir.path() / "run.script");
        const std::string line = "type " + std::string(1000, 'A') + "\n";
        for (int i = 0; i < 12'000; ++i) out << line;
    }
    const BinaryRun r = runBinary(common(), "ulimit -v 400000;", true);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "zavik: std::bad_alloc\n");
#endif
}

TEST_F(Binary, MissingDataNamesThePlacesAndFails) {
    // A copy of the program with no data directory beside it, and none named.
    std::filesystem::create_directory(dir.path() / "bin");
    std::filesystem::copy_file(ZAVIK_BINARY_DIR "/zavik", dir.path() / "bin" / "zavik");
    const BinaryRun r = runBinary("--headless", "env -u ZAVIK_DATA", true, (dir.path() / "bin" / "zavik").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find((dir.path() / "bin" / "data").string()), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("DANKE"), std::string::npos);  // no window was opened, no farewell
}

TEST_F(Binary, ANamedDataDirectoryWithoutTheGamesFilesIsAnError) {
    // The build's own data directory would be found by the search: a named
    // directory must not be passed over for it.
    writeSmallDataSet(dir.path() / "partial");
    std::filesystem::remove(dir.path() / "partial" / content::title.sceneViewerScene);
    const std::string partial = (dir.path() / "partial").string();
    script("");
    for (const auto& [arguments, environment] : std::vector<std::pair<std::string, std::string>>{
             {"--data " + partial, "ZAVIK_DATA=" + (dir.path() / "data").string()},
             {"", "ZAVIK_DATA=" + partial}}) {
        SCOPED_TRACE(arguments + environment);
        const BinaryRun r = runBinary("--headless --script " + (dir.path() / "run.script").string() + " " + arguments,
                                      environment, true);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find(partial), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("ZAV10.ROM is missing"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("DANKE"), std::string::npos);
    }
}

#ifdef ZAVIK_HAVE_SDL
TEST_F(Binary, WithoutADisplayTheWindowIsRefusedUnlessADriverWasChosen) {
    if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a graphics device could show the window";
    const std::string data = "--data " + (dir.path() / "data").string() + " --scores " +
                             (dir.path() / "hi.dat").string();
    // SDL's offscreen driver leaks inside its libraries; the run ends at once.
    // The window remembers its settings here, not in the player's home.
    const std::filesystem::path config = dir.path() / "config";
    const std::string ownConfig = " XDG_CONFIG_HOME=" + config.string();
    const BinaryRun refused = runBinary(data,
                                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR ASAN_OPTIONS=detect_leaks=0" +
                                            ownConfig + " timeout -k 5 60",
                                        true);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("no display"), std::string::npos) << refused.out;
    EXPECT_EQ(refused.out.find("XDG_RUNTIME_DIR"), std::string::npos) << "only our own message: " << refused.out;
    EXPECT_NE(refused.out.find("--headless --script FILE"), std::string::npos) << refused.out;
    EXPECT_EQ(refused.out.find("DANKE"), std::string::npos);

    // A driver the player chose is taken as it is. SDL turns the terminate
    // signal into a closed window: the game was running and says farewell.
    // A broken settings file is named, ignored and written anew at the end.
    std::filesystem::create_directories(config / "zavik");
    std::ofstream(config / "zavik" / "zavik.ini") << "scaling=blurry\n";
    const BinaryRun chosen = runBinary(
        data, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy" + ownConfig + " timeout --preserve-status -k 10 5",
        true);
    EXPECT_EQ(chosen.status, 0);
    EXPECT_NE(chosen.out.find(farewell()), std::string::npos) << chosen.out;
    EXPECT_NE(chosen.out.find("zavik.ini is ignored (line 1"), std::string::npos) << chosen.out;
    std::ifstream rewritten(config / "zavik" / "zavik.ini");
    std::stringstream ini;
    ini << rewritten.rdbuf();
    EXPECT_NE(ini.str().find("scaling=sharp"), std::string::npos) << ini.str();
    EXPECT_NE(ini.str().find("width="), std::string::npos) << ini.str();
}
#endif

TEST_F(Binary, DataFromTheEnvironmentAndHelpAndVersion) {
    script("");
    const BinaryRun viaEnvironment =
        runBinary("--headless --scores " + (dir.path() / "hi.dat").string() + " --script " +
                      (dir.path() / "run.script").string(),
                  "ZAVIK_DATA=" + (dir.path() / "data").string());
    EXPECT_EQ(viaEnvironment.status, 0);
    EXPECT_EQ(viaEnvironment.out, farewell());
    const BinaryRun help = runBinary("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--data DIR"), std::string::npos);
    const BinaryRun version = runBinary("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("zavik ", 0), 0u);
    EXPECT_EQ(runBinary("--bogus").status, 2);
}

}  // namespace
}  // namespace zavik::testing
