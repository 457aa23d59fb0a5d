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

// The shared Xvfb start (scripts/xvfb.sh) while another run's server comes up
// on the display this one would take: the display named must be served by
// the server started, gone once that is stopped. A game sent to the other
// run's display loses it when that run ends ("no display found").
TEST(Xvfb, TheDisplayNamedIsTheOneOfTheServerStarted) {
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    TempDir work;
    // Stands in for Xvfb: first starts the other run's server on the number
    // asked for, or else on the first free one, and waits until it answers;
    // then starts the real server as asked.
    std::ofstream(work.path() / "Xvfb") << R"(#!/bin/bash
real=$(PATH=${PATH#*:} command -v Xvfb)
n=""
for a in "$@"; do [[ $a =~ ^:([0-9]+)$ ]] && n=${BASH_REMATCH[1]}; done
if [ -z "$n" ]; then
    n=0
    while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
fi
"$real" :$n -screen 0 64x64x24 -nolisten tcp -noreset >/dev/null 2>&1 &
echo $! >"$WORK/other.pid"
for _ in $(seq 600); do DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
exec "$real" "$@"
)";
    std::filesystem::permissions(work.path() / "Xvfb", std::filesystem::perms::owner_all);
    std::ofstream(work.path() / "start.sh") << R"(set -u
export WORK=$1
trap 'kill $(cat "$WORK/other.pid") 2>/dev/null' EXIT
PATH=$WORK:$PATH
source "$2/scripts/xvfb.sh"
start_xvfb 64x64x24 "$WORK/xvfb.log" || exit 3
DISPLAY=$display xdotool getdisplaygeometry >/dev/null || exit 4
kill $xvfb
wait $xvfb
DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && exit 5
exit 0
)";
    const std::string command = "bash " + (work.path() / "start.sh").string() + " " + work.path().string() + " " ZAVIK_SOURCE_DIR;
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const char* why = status == 3   ? "no X server was started"
                      : status == 4 ? "the display named does not answer"
                      : status == 5 ? "the display named is served by the other run's server"
                                    : "";
    EXPECT_EQ(status, 0) << why;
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
