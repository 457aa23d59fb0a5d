// The SDL back end on a real X server (Xvfb): the window as X shows it, and a
// click that xdotool makes at a known window point.
#include <SDL.h>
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
#include "board/board_screen.h"
#include "host/desktop/grid_step.h"
#include "host/sdl/sdl_host.h"
#include "machine/keymap.h"
#include "machine/machine.h"
#include "game/game_fixture.h"
#include "sdl/sdl_support.h"
#include "support/test_support.h"
#include "content/content.h"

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
            // -noreset: by default the server starts over whenever its last
            // client leaves, and a client that connects in that moment is
            // turned away ("no display found").
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                  "tcp", "-noreset", static_cast<char*>(nullptr));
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

// A player without a mouse, in a real window: looks at the screen (mirrored
// into a headless host to read the small data set's flat pictures) and
// answers with keys or a game controller, the way a person would steer the
// arrow: held towards far goals, tapped for the last pixels.
struct MouselessPlayer : Host {
    enum class Device { keys, controller };
    MouselessPlayer(SdlHost& window, Device device) : window(window), device(device) {}

    void show(const Frame& f) override {
        window.show(f);
        mirror.show(f);
        arrowX = f.pointerX;
        arrowY = f.pointerY;
        if (onGrid(grid, arrowX, arrowY)) {
            int column = 0, row = 0;
            cellUnder(grid, arrowX, arrowY, column, row);
            const bool middle = cellMiddle(grid, column, row) == GridPoint{arrowX, arrowY};
            ++(middle ? framesOnMiddles : framesOffMiddles);
        }
    }
    void setPointerGrid(const PointerGrid& g) override {
        window.setPointerGrid(g);
        grid = g;
    }
    void pollEvents(PollReason r, std::vector<HostEvent>& out) override {
        if (act) act();
        steer();
        window.pollEvents(r, out);
    }
    bool quitRequested() const override { return window.quitRequested(); }
    std::uint64_t ticksMs() override { return window.ticksMs(); }
    std::int64_t wallClockSeconds() override { return window.wallClockSeconds(); }
    void sleepMs(std::uint32_t ms) override { window.sleepMs(ms); }
    void waitForInput(std::uint32_t ms) override { window.waitForInput(ms); }

    // Goes to screen pixel (x, y) and clicks there.
    void clickAt(int x, int y) {
        goalX = x;
        goalY = y;
        goal = true;
    }
    bool idle() const { return !goal && pressedAtMs == 0; }
    int picture() const { return testing::stableColour(mirror); }

    void press(bool down) {
        if (device == Device::keys) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.sym = SDLK_SPACE;
            SDL_PushEvent(&e);
        } else {
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, down ? 1 : 0);
        }
    }
    // -1, 0, 1 on one axis: an arrow key held, or the stick pushed full (the
    // pad's cross when `fine`).
    void hold(int axis, int direction, bool fine = false) {
        if (held[axis] == direction) return;
        if (device == Device::controller && (fine || heldFine[axis])) {
            const SDL_GameControllerButton cross[2][2] = {
                {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN}};
            if (held[axis] != 0) SDL_JoystickSetVirtualButton(pad, cross[axis][held[axis] > 0], 0);
            if (direction != 0) SDL_JoystickSetVirtualButton(pad, cross[axis][direction > 0], 1);
            held[axis] = direction;
            heldFine[axis] = direction != 0;
            return;
        }
        if (device == Device::keys) {
            const SDL_Keycode keys[2][2] = {{SDLK_LEFT, SDLK_RIGHT}, {SDLK_UP, SDLK_DOWN}};
            auto push = [&](Uint32 type, SDL_Keycode key) {
                SDL_Event e{};
                e.type = type;
                e.key.keysym.sym = key;
                SDL_PushEvent(&e);
            };
            if (held[axis] != 0) push(SDL_KEYUP, keys[axis][held[axis] > 0]);
            if (direction != 0) push(SDL_KEYDOWN, keys[axis][direction > 0]);
        } else {
            SDL_JoystickSetVirtualAxis(pad, axis == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY,
                                       static_cast<Sint16>(direction * 32767));
        }
        held[axis] = direction;
    }
    void steer() {
        const std::uint64_t now = SDL_GetTicks64();
        if (pressedAtMs != 0) {
            if (now - pressedAtMs >= 60) {
                press(false);
                pressedAtMs = 0;
            }
            return;
        }
        if (!goal) return;
        const int off[2] = {goalX - arrowX, goalY - arrowY};
        bool there = true;
        for (int axis = 0; axis < 2; ++axis) {
            const int d = off[axis];
            if (std::abs(d) > 24) hold(axis, d > 0 ? 1 : -1);
            else if (axis != nudgeAxis) hold(axis, 0);
            if (std::abs(d) > 1) there = false;
        }
        if (!there) {
            // The last pixels: one short push at a time, once the arrow showed the last.
            if (held[0] == 0 && held[1] == 0 && now - nudgedAtMs >= 80) {
                const int axis = std::abs(off[0]) > 1 ? 0 : 1;
                hold(axis, off[axis] > 0 ? 1 : -1, true);
                nudgeAxis = axis;
                nudgedAtMs = now;
            } else if (nudgeAxis >= 0 && now - nudgedAtMs >= 30) {
                hold(nudgeAxis, 0);
                nudgeAxis = -1;
            }
            return;
        }
        if (nudgeAxis >= 0) return hold(nudgeAxis, 0), void(nudgeAxis = -1);
        goal = false;
        press(true);
        pressedAtMs = std::max<std::uint64_t>(now, 1);
    }

    SdlHost& window;
    Device device;
    SDL_Joystick* pad = nullptr;
    HeadlessHost mirror;
    std::function<void()> act;
    int arrowX = 0, arrowY = 0;
    PointerGrid grid;  // as the game set it
    int framesOnMiddles = 0, framesOffMiddles = 0;  // with the arrow on the grid
    bool goal = false;
    int goalX = 0, goalY = 0;
    int held[2] = {0, 0};
    bool heldFine[2] = {false, false};
    int nudgeAxis = -1;
    std::uint64_t nudgedAtMs = 0, pressedAtMs = 0;
};

// From the first picture to the second level, without a mouse: the start
// pictures clicked away, the name typed, the game started from the title,
// the level solved by its one move and the level-end picture clicked away
// (the data set's levels are solved by one click on the first cell).
void playALevelWithout(MouselessPlayer::Device device) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "X11 leaks inside the graphics libraries";
#endif
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string(driver) != "x11")
        GTEST_SKIP() << "SDL_VIDEODRIVER=" << driver << " asks for no X server";
    XServer x;
    std::string why;
    if (!x.start(why)) GTEST_SKIP() << "no X server: " << why;
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    testing::TempDir dir;
    testing::writeSmallDataSet(dir.path() / "data");

    SdlOptions options;
    options.windowWidth = 640;
    options.windowHeight = 480;
    SdlHost window(options);
    MouselessPlayer player(window, device);
    if (device == MouselessPlayer::Device::controller) {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        player.pad = SDL_JoystickOpen(index);
        ASSERT_NE(player.pad, nullptr) << SDL_GetError();
    }
    Machine machine(player);
    FileStorage scores(dir.path() / content::highscoreFile);
    Game game(machine, DataDir(dir.path() / "data"), scores);

    using testing::pictureColour;
    enum class Step { start, name, title, board, levelEnd, nextBoard, done } step = Step::start;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::uint64_t clickedAtMs = 0;
    player.act = [&] {
        if (step != Step::done && std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "stuck at step " << static_cast<int>(step) << " with the arrow at " << player.arrowX
                          << "," << player.arrowY << (player.goal ? " going to " : " resting, last goal ")
                          << player.goalX << "," << player.goalY;
            step = Step::done;
        }
        if (!player.idle()) return;
        switch (step) {
            case Step::start:
                if (testing::pixelAt(player.mirror, 160, 3) == pictureColour(content::titleSequence.secondParts)) {
                    player.clickAt(player.arrowX, player.arrowY);  // anywhere
                    clickedAtMs = SDL_GetTicks64();
                    step = Step::name;
                }
                break;
            case Step::name:
                // A press that came before the game waited for it is not a
                // click: again, until the name line opens.
                if (!window.textLineOpen() && SDL_GetTicks64() - clickedAtMs > 500) {
                    player.clickAt(player.arrowX, player.arrowY);
                    clickedAtMs = SDL_GetTicks64();
                } else if (window.textLineOpen()) {
                    SDL_Event t{};
                    t.type = SDL_TEXTINPUT;
                    SDL_strlcpy(t.text.text, "hans", sizeof t.text.text);
                    SDL_PushEvent(&t);
                    SDL_Event k{};
                    k.type = SDL_KEYDOWN;
                    k.key.keysym.sym = SDLK_RETURN;
                    SDL_PushEvent(&k);
                    step = Step::title;
                }
                break;
            case Step::title:
                if (player.picture() == pictureColour(content::title.picture)) {
                    player.clickAt(70, 168);
                    step = Step::board;
                }
                break;
            case Step::board:
                if (player.picture() == pictureColour(content::gameTypes[1].background)) {
                    // The move that solves it, on the first cell's middle
                    // (the keys step there exactly).
                    const GridPoint first = cellMiddle(boardPointerGrid(content::gameTypes[1].layout), 0, 0);
                    player.clickAt(first.x, first.y);
                    step = Step::levelEnd;
                }
                break;
            case Step::levelEnd:
                if (player.picture() == pictureColour(content::levelEnd.withBonus)) {
                    player.clickAt(20, 20);
                    step = Step::nextBoard;
                }
                break;
            case Step::nextBoard:
                // Past the level's end (a story picture may come first).
                if (player.picture() != pictureColour(content::levelEnd.withBonus) && game.state.level == 2) step = Step::done;
                break;
            case Step::done:
                if (!window.quitRequested()) {
                    SDL_Event q{};
                    q.type = SDL_QUIT;
                    SDL_PushEvent(&q);
                }
                break;
        }
    };
    std::ostringstream console;
    EXPECT_EQ(runZavik(game, console), 0);
    EXPECT_EQ(step, Step::done);
    EXPECT_EQ(game.state.level, 2);
    EXPECT_GT(game.state.score, 0);
    if (device == MouselessPlayer::Device::keys) {
        // On the board the keys only ever put the arrow on a cell's middle.
        EXPECT_GT(player.framesOnMiddles, 0);
        EXPECT_EQ(player.framesOffMiddles, 0);
    }
    if (player.pad) SDL_JoystickClose(player.pad);
}

TEST(Mouseless, PlaysALevelWithTheKeyboardOnly) { playALevelWithout(MouselessPlayer::Device::keys); }

TEST(Mouseless, PlaysALevelWithAGameController) { playALevelWithout(MouselessPlayer::Device::controller); }

}  // namespace
}  // namespace zavik
