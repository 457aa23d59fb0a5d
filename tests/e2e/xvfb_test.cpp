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

// Why a script that plays the built game in a window cannot run here, or
// nothing when it can.
std::string whyNoWindowedRun() {
#if !defined(ZAVIK_HAVE_SDL)
    return "built without the window front end";
#elif defined(__SANITIZE_ADDRESS__)
    return "X11 leaks inside the graphics libraries; the sanitizer build plays headless only";
#else
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string(driver) != "x11")
        return std::string("SDL_VIDEODRIVER=") + driver + " asks for no X server";
    if (!std::filesystem::exists(ZAVIK_BINARY_DIR "/zavik")) return "zavik is not built";
    if (!holdsGameData(ZAVIK_BINARY_DIR "/data")) return "the build has not written its data directory";
    return "";
#endif
}

struct ScriptRun {
    int status = -1;  // 77: no X server could be started
    std::string log;  // the script's stderr
};

// Runs tests/e2e/SCRIPT with the built game, its data and a fresh work folder.
ScriptRun runWindowScript(const std::string& script) {
    TempDir work;
    const std::string command = "bash " ZAVIK_SOURCE_DIR "/tests/e2e/" + script + " " ZAVIK_BINARY_DIR "/zavik " +
                                ZAVIK_BINARY_DIR "/data " + work.path().string() + " 2>" +
                                (work.path() / "log").string();
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readLog(work.path() / "log")};
}

TEST(Xvfb, PlayerStartsAGameAndMakesAMove) {
    if (const std::string why = whyNoWindowedRun(); !why.empty()) GTEST_SKIP() << why;
    const ScriptRun run = runWindowScript("play_under_xvfb.sh");
    if (run.status == 77) GTEST_SKIP() << "no X server";
    EXPECT_EQ(run.status, 0) << run.log;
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
    if (const std::string why = whyNoWindowedRun(); !why.empty()) GTEST_SKIP() << why;
    const ScriptRun run = runWindowScript("window_place_under_wm.sh");
    if (run.status == 77) GTEST_SKIP() << run.log;
    EXPECT_EQ(run.status, 0) << run.log;
    std::cout << run.log;
}

}  // namespace
}  // namespace zavik::testing
