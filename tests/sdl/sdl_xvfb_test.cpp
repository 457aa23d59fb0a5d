// The SDL back end on a real X server (Xvfb): the window as X shows it, and a
// click that xdotool makes at a known window point.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include "gfx/video.h"
#include "input/input.h"
#include "host/sdl/sdl_host.h"
#include "machine/keymap.h"
#include "machine/machine.h"
#include "sdl/sdl_support.h"
#include "support/test_support.h"

namespace zavik {
namespace {

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// An Xvfb of our own on a free display number, stopped when the test ends.
class XServer {
public:
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool start(std::string& why) {
        const std::string xvfb = findProgram("Xvfb");
        if (xvfb.empty()) return why = "Xvfb is not installed", false;
        int fds[2];
        if (pipe(fds) != 0) return why = "no pipe", false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) return close(fds[0]), why = "fork failed", false;
        // Xvfb writes the display number it took once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
            char buf[16];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) return why = "Xvfb did not start", false;
        display_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

int run(const std::string& command) { return std::system(command.c_str()); }

std::string output(const std::string& command) {
    std::string out;
    if (FILE* f = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, f)) out += buf;
        pclose(f);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

TEST(SdlOnX11, ShowsThePictureAt4To3AndMapsAClickToDriverCoordinates) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "X11 leaks inside the graphics libraries; the sanitizer build tests SDL with the dummy driver";
#endif
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string(driver) != "x11")
        GTEST_SKIP() << "SDL_VIDEODRIVER=" << driver << " asks for no X server";
    if (findProgram("xdotool").empty() || findProgram("import").empty())
        GTEST_SKIP() << "xdotool and ImageMagick's import are needed";
    XServer x;
    std::string why;
    if (!x.start(why)) GTEST_SKIP() << "no X server: " << why;
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    SdlOptions options;
    options.windowWidth = 640;
    options.windowHeight = 600;
    options.title = "zavik-x11-test-" + std::to_string(getpid());
    SdlHost host(options);
    Machine machine(host);
    Video video(machine);
    Input input(machine);
    resetMouse(input);
    sdltest::paintPattern(video);
    video.screenChanged();
    machine.flushDisplay();
    machine.delayMs(200);  // mapped and drawn

    const std::string env = "DISPLAY=" + x.display() + " ";
    const std::string window = output(env + "xdotool search --sync --name '" + options.title + "' 2>/dev/null");
    ASSERT_FALSE(window.empty()) << "xdotool does not find the window";

    // What X shows: the window's own pixels, letterboxed at 4:3.
    testing::TempDir dir;
    const auto shot = dir / "window.rgb";
    ASSERT_EQ(run(env + "import -window " + window + " -depth 8 rgb:" + shot.string()), 0);
    std::ifstream in(shot, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 640u * 600u * 3u);
    std::vector<std::uint32_t> rgb(640 * 600);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        auto c = [&](int k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[3 * i + k])); };
        rgb[i] = (c(0) << 16) | (c(1) << 8) | c(2);
    }
    EXPECT_EQ(sdltest::checkLetterboxedPattern(video, rgb, 640, 600), "");

    // A click at window point (333, 400): driver column 333, row 141, as
    // the letterbox puts rows 60..539 of the window onto rows 0..199.
    // (SDL drops a click that comes within 10 ms of the window getting the
    // focus, which the pointer's arrival gives it here: move first.)
    ASSERT_EQ(run(env + "xdotool mousemove --window " + window + " 333 400"), 0);
    machine.delayMs(100);
    ASSERT_EQ(run(env + "xdotool click 1"), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::uint16_t buttons = 0;
    while (buttons == 0 && std::chrono::steady_clock::now() < deadline) {
        readMouse(input);
        buttons = readButtons(input);
    }
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(input.mouse.x, 333 / 2);
    EXPECT_EQ(input.mouse.y, 141);
    EXPECT_EQ(machine.pollMouse().x, 333);

    // In the bar below the picture the pointer stays on the last row.
    ASSERT_EQ(run(env + "xdotool mousemove --window " + window + " 5 590"), 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    MouseReport r;
    do r = machine.pollMouse();
    while ((r.y != 199 || r.x != 5) && std::chrono::steady_clock::now() < until);
    EXPECT_EQ(r.x, 5);
    EXPECT_EQ(r.y, 199);

    // Waiting for a click with the driver's arrow shown must not keep a
    // core busy.
    showCursor(input);
    const double share = sdltest::cpuShareWaitingForClick(input);
    ASSERT_GE(share, 0.0) << "a button was seen down";
    std::cout << "CPU while waiting for a click (X11): " << share * 100 << " % of one core\n";
    EXPECT_LT(share, 0.10);
}

}  // namespace
}  // namespace zavik
