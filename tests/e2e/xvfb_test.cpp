// The game in a real window on a virtual X display, played with xdotool over
// the data set the build writes (see play_under_xvfb.sh). Skipped where no
// X server can be started or the window front end was not built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "game/program_options.h"
#include "support/test_support.h"

namespace zavik::testing {
namespace {

std::string readLog(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Xvfb, PlayerStartsAGameAndMakesAMove) {
#if !defined(ZAVIK_HAVE_SDL)
    GTEST_SKIP() << "built without the window front end";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "X11 leaks inside the graphics libraries; the sanitizer build plays headless only";
#else
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string(driver) != "x11")
        GTEST_SKIP() << "SDL_VIDEODRIVER=" << driver << " asks for no X server";
    const std::filesystem::path binary = ZAVIK_BINARY_DIR "/zavik";
    const std::filesystem::path data = ZAVIK_BINARY_DIR "/data";
    if (!std::filesystem::exists(binary)) GTEST_SKIP() << "zavik is not built";
    if (!holdsGameData(data)) GTEST_SKIP() << "the build has not written its data directory";
    TempDir work;
    const std::string command = std::string("bash " ZAVIK_SOURCE_DIR "/tests/e2e/play_under_xvfb.sh ") +
                                binary.string() + " " + data.string() + " " + work.path().string() + " 2>" +
                                (work.path() / "log").string();
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (status == 77) GTEST_SKIP() << "no X server";
    std::string log;
    if (FILE* f = std::fopen((work.path() / "log").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, f)) log += buffer;
        std::fclose(f);
    }
    EXPECT_EQ(status, 0) << log;
#endif
}

// Under a window manager the window comes back where it was closed, start
// after start (see window_place_under_wm.sh).
TEST(Xvfb, TheWindowKeepsItsPlaceUnderAWindowManager) {
#if !defined(ZAVIK_HAVE_SDL)
    GTEST_SKIP() << "built without the window front end";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "X11 leaks inside the graphics libraries";
#else
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string(driver) != "x11")
        GTEST_SKIP() << "SDL_VIDEODRIVER=" << driver << " asks for no X server";
    const std::filesystem::path binary = ZAVIK_BINARY_DIR "/zavik";
    const std::filesystem::path data = ZAVIK_BINARY_DIR "/data";
    if (!std::filesystem::exists(binary)) GTEST_SKIP() << "zavik is not built";
    if (!holdsGameData(data)) GTEST_SKIP() << "the build has not written its data directory";
    TempDir work;
    const std::string command = std::string("bash " ZAVIK_SOURCE_DIR "/tests/e2e/window_place_under_wm.sh ") +
                                binary.string() + " " + data.string() + " " + work.path().string() + " 2>" +
                                (work.path() / "log").string();
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::string log = readLog(work.path() / "log");
    if (status == 77) GTEST_SKIP() << log;
    EXPECT_EQ(status, 0) << log;
    std::cout << log;
#endif
}

}  // namespace
}  // namespace zavik::testing
