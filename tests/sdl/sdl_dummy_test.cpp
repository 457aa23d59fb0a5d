// The SDL host with SDL's dummy video driver: no X server needed, the
// presented window is read back with SDL_RenderReadPixels.
#include <SDL.h>
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "gfx/video.h"
#include "input/input.h"
#include "machine/script_file.h"
#include "host/sdl/sdl_host.h"
#include "host/desktop/signs.h"
#include "machine/keymap.h"
#include "machine/machine.h"
#include "sdl/sdl_support.h"
#include "support/test_support.h"

#include <filesystem>

namespace zavik {
namespace {

using sdltest::checkLetterboxedPattern;

TEST(SdlWindowSize, StartsAtTheLargestWholeMultipleThatFitsTheDesktop) {
    struct Case {
        int desktopW, desktopH;
        bool aspect43;
        int w, h;
    } cases[] = {
        {1920, 1040, true, 1280, 960}, {1024, 768, true, 960, 720}, {800, 600, true, 640, 480},
        {300, 200, true, 320, 240},    {1920, 1040, false, 1280, 800}, {2560, 1400, true, 1600, 1200},
    };
    // With 4:3 the window is a whole multiple of 320 x 240. A 1920 x 1040 desktop takes 4, giving
    // 1280 x 960, because 5 would be 1200 high, and a 300 x 200 desktop still gets the single size
    // 320 x 240. Without 4:3 the multiples are of 320 x 200.
    for (const Case& c : cases) {
        int w = 0, h = 0;
        startWindowSize(c.desktopW, c.desktopH, c.aspect43, w, h);
        EXPECT_EQ(w, c.w) << c.desktopW << "x" << c.desktopH;
        EXPECT_EQ(h, c.h) << c.desktopW << "x" << c.desktopH;
    }
}

TEST(SdlKeyboard, TypedCharactersBecomeDosCodes) {
    // Characters map to their code page 437 codes: Ü is 154 and ß 225. A character with no code
    // there, such as €, and the control character 0x7F both give 0.
    EXPECT_EQ(dosCodeOfCharacter(U'a'), 'a');
    EXPECT_EQ(dosCodeOfCharacter(U'`'), 96);
    EXPECT_EQ(dosCodeOfCharacter(U' '), 32);
    EXPECT_EQ(dosCodeOfCharacter(U'Ü'), 154);
    EXPECT_EQ(dosCodeOfCharacter(U'ß'), 225);
    EXPECT_EQ(dosCodeOfCharacter(U'€'), 0);
    EXPECT_EQ(dosCodeOfCharacter(U'\x7f'), 0);
}

// A 640 x 600 window by default: the 4:3 picture is 640 x 480 with bars of
// 60 rows above and below.
struct DummyWindow : ::testing::Test {
    // SDL reads SDL_VIDEODRIVER when the host starts its video, so the dummy driver is set here
    // and the earlier value is restored in TearDown.
    void SetUp() override {
        if (const char* before = std::getenv("SDL_VIDEODRIVER")) driverBefore = before;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (driverBefore) setenv("SDL_VIDEODRIVER", driverBefore->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }
    // Empty when the variable was unset, so TearDown removes it instead of setting it.
    std::optional<std::string> driverBefore;
    // Options for a window of the given size; every other field keeps its default.
    static SdlOptions options(int width = 640, int height = 600) {
        SdlOptions o;
        o.windowWidth = width;
        o.windowHeight = height;
        o.title = "zavik dummy test";
        return o;
    }
};

void pushMotion(int x, int y) {
    // Zeroed, so every field not set below is 0 in the queued event; the host reads it on its next
    // poll.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void pushButton(bool down, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Only the key code and modifiers are set and the scancode stays 0. A key down alone carries no
// text; typed characters come from pushText.
void pushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void pushKeyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// No controller need be attached: the pushed event alone reaches the host.
void pushPadButton(bool down, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void pushStick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    SDL_PushEvent(&e);
}

// Polls the mouse driver until `done` says so (or a few seconds passed).
template <typename Done>
MouseReport pollUntil(Machine& machine, Done done) {
    // The five-second limit turns a missing event into a failed expectation rather than a hang.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    MouseReport m = machine.pollMouse();
    while (!done(m) && std::chrono::steady_clock::now() < end) {
        machine.waitForInput();
        m = machine.pollMouse();
    }
    return m;
}

void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL_strlcpy cuts the text to the size of SDL's text field and ends it with a zero.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

TEST_F(DummyWindow, ShowsTheScreenLetterboxedAt4To3ThroughThe6BitPalette) {
    SdlHost host(options());
    Machine machine(host);
    // The environment set in SetUp must have reached SDL.
    ASSERT_STREQ(host.videoDriver(), "dummy");
    Video video(machine);
    sdltest::paintPattern(video);
    video.screenChanged();
    machine.flushDisplay();

    int w = 0, h = 0;
    const auto rgb = host.readBack(w, h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 600);
    // The 320 x 200 picture shown at 4:3 is 640 x 480 here, with (600 - 480) / 2 = 60 rows of bar
    // above it.
    const Letterbox box = host.letterbox();
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 60);
    EXPECT_EQ(box.w, 640);
    EXPECT_EQ(box.h, 480);
    EXPECT_EQ(checkLetterboxedPattern(video, rgb, w, h), "");

    // 0..63 spreads over 0..255: 63 is full brightness, 32 rounds down.
    video.registers.fill(0);
    // Palette entry 7 gets the 6-bit levels 63, 32 and 1. As 8 bits, 63 * 255 / 63 = 255, 32 * 255
    // / 63 = 129.5 is kept as 129, and 1 * 255 / 63 = 4.05 is kept as 4, giving 0xFF8104.
    video.registers[3 * 7] = 63;
    video.registers[3 * 7 + 1] = 32;
    video.registers[3 * 7 + 2] = 1;
    video.screen.fill(7);
    video.screenChanged();
    machine.flushDisplay();
    const auto flat = host.readBack(w, h);
    // Window pixel 320 of row 300 lies inside the picture; the top byte is masked off.
    EXPECT_EQ(flat[300 * 640 + 320] & 0xFFFFFFu, 0xFF8104u);
}

TEST_F(DummyWindow, WideWindowsGetBarsAtTheSidesAndSquarePixelsAreAnOption) {
    {
        // At 480 rows the 4:3 picture is 640 wide, leaving (1000 - 640) / 2 = 180 columns of bar
        // on each side.
        SdlHost host(options(1000, 480));
        Machine machine(host);
        Video video(machine);
        sdltest::paintPattern(video);
        video.screenChanged();
        machine.flushDisplay();
        int w = 0, h = 0;
        const auto rgb = host.readBack(w, h);
        const Letterbox box = host.letterbox();
        EXPECT_EQ(box.x, 180);
        EXPECT_EQ(box.w, 640);
        EXPECT_EQ(checkLetterboxedPattern(video, rgb, w, h), "");
    }
    SdlOptions square = options(960, 720);
    // Square pixels keep 320:200: a width of 960 gives 600 rows, centred with (720 - 600) / 2 = 60
    // above.
    square.aspect43 = false;
    SdlHost host(square);
    Machine machine(host);
    const Letterbox box = host.letterbox();
    EXPECT_EQ(box.w, 960);
    EXPECT_EQ(box.h, 600);
    EXPECT_EQ(box.y, 60);
}

TEST_F(DummyWindow, ThePointerIsDrawnOverThePictureNotIntoTheScreenBytes) {
    SdlHost host(options());
    Machine machine(host);
    Video video(machine);
    Input input(machine);
    video.screen.fill(0);
    video.screenChanged();
    resetMouse(input);
    showCursor(input);
    // Screen pixel (100, 50) is window column 200.., row 60 + 120...
    pushMotion(201, 181);
    readMouse(input);
    EXPECT_EQ(input.mouse.x, 100);
    EXPECT_EQ(input.mouse.y, 50);

    int w = 0, h = 0;
    auto rgb = host.readBack(w, h);
    // Takes the window pixel at the centre of a screen pixel: 2 window columns and 2.4 window rows
    // per screen pixel, below the 60-row bar.
    auto windowPixelOf = [&](int sx, int sy) {
        const int wx = static_cast<int>((sx + 0.5) * 2);
        const int wy = 60 + static_cast<int>((sy + 0.5) * 2.4);
        return rgb[wy * w + wx] & 0xFFFFFFu;
    };
    EXPECT_EQ(windowPixelOf(101, 52), 0xFFFFFFu) << "the arrow's white body below its tip";
    EXPECT_EQ(windowPixelOf(99, 52), 0u) << "left of the arrow the black screen";
    // The arrow lives only in the window; the screen bytes stay 0 everywhere.
    for (std::uint8_t b : video.screen) ASSERT_EQ(b, 0);

    hideCursor(input);
    // A poll after hiding; the arrow must be gone from the window after it.
    readMouse(input);
    rgb = host.readBack(w, h);
    EXPECT_EQ(windowPixelOf(101, 52), 0u);
}

TEST_F(DummyWindow, MousePositionsMapThroughTheLetterboxAndClampAtItsEdges) {
    SdlHost host(options());
    Machine machine(host);
    struct Case {
        int wx, wy, column, row;
    } cases[] = {
        {0, 60, 0, 0},        {639, 539, 639, 199}, {333, 400, 333, 141},
        {320, 10, 320, 0},    {320, 590, 320, 199}, {1, 300, 1, 100},
    };
    // Reported x counts half screen pixels, 0 to 639, which here equals the window column; y is a
    // screen row. (333, 400) gives row (400 - 60) * 200 / 480 = 141.7, kept as 141, and points in
    // the bars clamp to row 0 or 199.
    for (const Case& c : cases) {
        pushMotion(c.wx, c.wy);
        const MouseReport r = machine.pollMouse();
        EXPECT_EQ(r.x, c.column) << c.wx << "," << c.wy;
        EXPECT_EQ(r.y, c.row) << c.wx << "," << c.wy;
    }
}

TEST_F(DummyWindow, AClickShorterThanThePollGapStillEndsWaitClick) {
    SdlHost host(options());
    Machine machine(host);
    Input input(machine);
    resetMouse(input);
    // Down and up arrive together between two passes of waitClick, which
    // reads the position first and the buttons after it.
    std::thread clicker([] {
        // SDL allows pushing from another thread; 50 ms in, waitClick is already waiting, and both
        // events reach the queue before its next poll.
        SDL_Delay(50);
        pushButton(true, SDL_BUTTON_RIGHT, 10, 100);
        pushButton(false, SDL_BUTTON_RIGHT, 10, 100);
    });
    const std::uint16_t buttons = waitClick(input);
    clicker.join();
    // 2 is the right button's bit: the press is reported although the button was already up when
    // polled.
    EXPECT_EQ(buttons, 2);
    // It is gone a moment later, so the next waitClick waits for a new one.
    machine.delayMs(30);
    // After 30 ms the remembered press is spent and no button reads as held.
    EXPECT_EQ(readButtons(input), 0);

    pushButton(true, SDL_BUTTON_LEFT, 10, 100);
    pushButton(true, SDL_BUTTON_MIDDLE, 10, 100);
    // Left 1 plus middle 4 gives 5.
    EXPECT_EQ(readButtons(input), 5);
    pushButton(false, SDL_BUTTON_LEFT, 10, 100);
    machine.delayMs(30);
    EXPECT_EQ(readButtons(input), 4) << "the middle button is still held";
}

TEST_F(DummyWindow, KeysArriveAsDosCodesWithExtendedKeysAsZeroThenScanCode) {
    SdlHost host(options());
    Machine machine(host);
    // Printable characters come only from text events, in the order typed; "Ä" becomes 142, its
    // code page 437 code.
    pushText("Ab 9`");
    pushText("Ä");
    pushKey(SDLK_RETURN);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_DELETE);
    pushKey(SDLK_HOME);
    pushKey(SDLK_END);
    pushKey(SDLK_UP);
    pushKey(SDLK_LEFT);
    pushKey(SDLK_RIGHT);
    pushKey(SDLK_DOWN);
    pushKey(SDLK_F10);
    pushKey(SDLK_a);  // letters come only as text: no second 'a'
    // Keys without a character arrive as 0 and a scan code: Delete 83, Home 71, End 79, Up 72,
    // Left 75, Right 77, Down 80 and F10 68.
    const int expected[] = {'A', 'b', ' ', '9', '`', 142, 13, 27, 8, 0, 83, 0, 71, 0, 79,
                            0,   72,  0,   75,  0,   77,  0,   80, 0, 68};
    EXPECT_TRUE(machine.keyWaiting());
    for (int code : expected) EXPECT_EQ(machine.readKey(), code);
    EXPECT_FALSE(machine.keyWaiting());
}

// Without a mouse: the arrow keys move the arrow (a tap a little, a held key
// ever faster), Space and Enter are the left button and leave no key behind.
TEST_F(DummyWindow, ArrowKeysMoveThePointerAndSpaceOrEnterClick) {
    SdlHost host(options());
    Machine machine(host);
    Video video(machine);
    machine.setPointerVisible(true);
    MouseReport m = machine.pollMouse();
    const int startColumn = m.x, startRow = m.y;

    pushKey(SDLK_LEFT);
    pushKeyUp(SDLK_LEFT);
    m = pollUntil(machine, [&](const MouseReport& r) { return r.x != startColumn; });
    // Reported x counts half screen pixels, so a tap of tapPixels screen pixels moves it by twice
    // that.
    EXPECT_EQ(m.x, startColumn - 2 * static_cast<int>(PointerMotion::tapPixels)) << "a tap steps a little";
    EXPECT_EQ(m.y, startRow);

    pushKey(SDLK_DOWN);
    // Held down with no key up, the arrow keeps moving until it is at least 60 rows lower.
    m = pollUntil(machine, [&](const MouseReport& r) { return r.y >= startRow + 60; });
    EXPECT_GE(m.y, startRow + 60) << "a held key goes on";
    pushKeyUp(SDLK_DOWN);
    m = machine.pollMouse();
    const int stoppedRow = m.y;
    // Five more waits with the key released must leave the row where it stopped.
    for (int i = 0; i < 5; ++i) machine.waitForInput();
    EXPECT_EQ(machine.pollMouse().y, stoppedRow) << "let go, it stops";

    pushKey(SDLK_SPACE);
    // The text event that goes with the Space key; it must not become a typed key.
    pushText(" ");
    m = pollUntil(machine, [](const MouseReport& r) { return r.buttons == 1; });
    EXPECT_EQ(m.buttons, 1) << "Space presses the left button";
    pushKeyUp(SDLK_SPACE);
    m = pollUntil(machine, [](const MouseReport& r) { return r.buttons == 0; });
    EXPECT_EQ(m.buttons, 0) << "and lets it go";
    EXPECT_FALSE(machine.keyWaiting()) << "the Space used as the mouse is not typed";
}

// On a grid the game names (a board) a press lands on the next cell's middle
// and a held key steps on; over the edge the keys glide as anywhere else,
// and gliding back onto the grid they stop on a cell's middle.
TEST_F(DummyWindow, OnTheGameGridTheArrowKeysStepFromCellMiddleToCellMiddle) {
    SdlHost host(options());
    Machine machine(host);
    // The arrow starts at the screen centre 160, 100, inside cell 3 of row 2, for cells 20 wide
    // from x 100 and 20 high from y 50, as the steps below bear out.
    machine.setPointerGrid({100, 50, 20, 20, 7, 7});  // the arrow starts at 160, 100: cell 3, 2
    const MouseReport start = machine.pollMouse();
    ASSERT_EQ(start.x, 2 * 160);

    pushKey(SDLK_RIGHT);
    pushKeyUp(SDLK_RIGHT);
    // One tap right lands on the middle of cell 4: 180 + 10 = 190, reported as 380.
    MouseReport m = pollUntil(machine, [&](const MouseReport& r) { return r.x != start.x; });
    EXPECT_EQ(m.x, 2 * 190);
    EXPECT_EQ(m.y, 100);

    pushKey(SDLK_UP);
    std::vector<int> rows;
    // Records each new row while the key is held: the row middles 80 and 60, then 40 where a row
    // above the grid's top at 50 would be, after which the arrow glides.
    m = pollUntil(machine, [&](const MouseReport& r) {
        if (r.y != 100 && (rows.empty() || rows.back() != r.y)) rows.push_back(r.y);
        return r.y < 30;
    });
    pushKeyUp(SDLK_UP);
    ASSERT_GE(rows.size(), 3u);
    // Two cells up, then out over the edge to where the next cell would be.
    EXPECT_EQ(std::vector<int>(rows.begin(), rows.begin() + 3), (std::vector<int>{80, 60, 40}));
    EXPECT_LT(m.y, 30) << "held on, it glides";
    EXPECT_EQ(m.x, 2 * 190);

    pushKey(SDLK_DOWN);
    m = pollUntil(machine, [](const MouseReport& r) { return r.y >= 50; });
    // Coming down from above the grid, the arrow stops on the first row's middle, 50 + 10 = 60.
    EXPECT_EQ(m.y, 60) << "back on the grid it stops on the first row's middle";
    pushKeyUp(SDLK_DOWN);
    EXPECT_EQ(m.x, 2 * 190);

    // An empty grid turns the stepping off.
    machine.setPointerGrid({});
    pushKey(SDLK_DOWN);
    pushKeyUp(SDLK_DOWN);
    m = pollUntil(machine, [](const MouseReport& r) { return r.y != 60; });
    EXPECT_EQ(m.y, 60 + static_cast<int>(PointerMotion::tapPixels)) << "without the grid a tap moves a little";
}

// While the game reads the keyboard (a name being typed) the keys are its own.
TEST_F(DummyWindow, AnOpenTextLineKeepsTheArrowsEnterAndSpace) {
    SdlHost host(options());
    Machine machine(host);
    const MouseReport before = machine.pollMouse();
    EXPECT_FALSE(machine.keyWaiting());
    // textLineOpen is true here, so the keys below go to the game as keys.
    EXPECT_TRUE(host.textLineOpen());
    pushKey(SDLK_RIGHT);
    pushKey(SDLK_SPACE);
    pushText(" ");
    pushKey(SDLK_RETURN);
    // Right arrives as 0, 77; Space gives 32 once, although both its key and its text event were
    // pushed; Return gives 13.
    for (int code : {0, 77, 32, 13}) EXPECT_EQ(machine.readKey(), code);
    const MouseReport after = machine.pollMouse();
    // The pointer neither moved nor pressed a button.
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.buttons, 0);
}

// A game controller: the stick glides the arrow, the pad steps it, A is the
// left button and B the right one; Start pauses.
TEST_F(DummyWindow, AGameControllerMovesThePointerAndClicks) {
    SdlHost host(options());
    Machine machine(host);
    Video video(machine);
    MouseReport m = machine.pollMouse();
    const int startColumn = m.x, startRow = m.y;

    // Full deflection to the right glides the arrow on each poll.
    pushStick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    m = pollUntil(machine, [&](const MouseReport& r) { return r.x >= startColumn + 40; });
    EXPECT_GE(m.x, startColumn + 40);
    // 3000 of 32767 is inside the dead zone, so the arrow stops.
    pushStick(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
    const int stopped = machine.pollMouse().x;
    for (int i = 0; i < 5; ++i) machine.waitForInput();
    EXPECT_EQ(machine.pollMouse().x, stopped);

    pushPadButton(true, SDL_CONTROLLER_BUTTON_DPAD_UP);
    pushPadButton(false, SDL_CONTROLLER_BUTTON_DPAD_UP);
    m = pollUntil(machine, [&](const MouseReport& r) { return r.y != startRow; });
    // A pad tap steps like an arrow key tap; rows are not doubled.
    EXPECT_EQ(m.y, startRow - static_cast<int>(PointerMotion::tapPixels));

    // A gives button word 1 and B word 2, each let go before the next.
    for (auto [button, word] : {std::pair{SDL_CONTROLLER_BUTTON_A, 1}, std::pair{SDL_CONTROLLER_BUTTON_B, 2}}) {
        pushPadButton(true, static_cast<Uint8>(button));
        m = pollUntil(machine, [&](const MouseReport& r) { return r.buttons == word; });
        EXPECT_EQ(m.buttons, word);
        pushPadButton(false, static_cast<Uint8>(button));
        m = pollUntil(machine, [](const MouseReport& r) { return r.buttons == 0; });
        EXPECT_EQ(m.buttons, 0);
    }

    pushPadButton(true, SDL_CONTROLLER_BUTTON_START);
    // One poll takes in the Start press.
    machine.pollMouse();
    EXPECT_TRUE(host.paused());
    pushPadButton(false, SDL_CONTROLLER_BUTTON_START);
    // The press that ends the pause is consumed, so the buttons read 0.
    pushPadButton(true, SDL_CONTROLLER_BUTTON_A);  // ends the pause, is no click
    pushPadButton(false, SDL_CONTROLLER_BUTTON_A);
    m = machine.pollMouse();
    EXPECT_FALSE(host.paused());
    EXPECT_EQ(m.buttons, 0);
}

TEST_F(DummyWindow, ClosingTellsTheCloseHandlerOnceBeforeTheGameHears) {
    SdlHost host(options());
    Machine machine(host);
    int calls = 0;
    bool quitSeenByHandler = true;
    // The handler records whether the game could already see the quit when the handler ran.
    host.onClose([&] {
        ++calls;
        quitSeenByHandler = host.quitRequested();
    });
    // Two close requests, to show that the handler runs only once.
    for (int i = 0; i < 2; ++i) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
    EXPECT_THROW(machine.delayMs(5), QuitRequested);
    EXPECT_EQ(calls, 1);
    // The handler runs before quitRequested turns true.
    EXPECT_FALSE(quitSeenByHandler);
}

TEST_F(DummyWindow, AltEnterTogglesFullscreenWithoutMakingAKey) {
    SdlHost host(options());
    Machine machine(host);
    ASSERT_FALSE(host.fullscreen());
    // Alt with Enter is taken by the host, so no 13 is queued.
    pushKey(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(machine.keyWaiting());
    EXPECT_TRUE(host.fullscreen());
    // F11 toggles back, also without queuing a key.
    pushKey(SDLK_F11);
    EXPECT_FALSE(machine.keyWaiting());
    EXPECT_FALSE(host.fullscreen());
}

TEST_F(DummyWindow, ClosingTheWindowEndsEveryWait) {
    SdlHost host(options());
    Machine machine(host);
    Input input(machine);
    resetMouse(input);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_THROW(waitClick(input), QuitRequested);
    EXPECT_TRUE(machine.quitRequested());
    // Once quit is requested each wait throws at once: together they finish in under a second,
    // though one asks for 5000 ms.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(machine.delayMs(5000), QuitRequested);
    EXPECT_THROW(machine.readKey(), QuitRequested);
    EXPECT_THROW(machine.presentFrame(), QuitRequested);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(DummyWindow, WaitingForAClickLeavesTheProcessorAlone) {
    SdlHost host(options());
    Machine machine(host);
    Input input(machine);
    resetMouse(input);
    showCursor(input);
    // A negative share means a button was seen down during the measurement.
    const double share = sdltest::cpuShareWaitingForClick(input);
    ASSERT_GE(share, 0.0) << "a button was seen down";
    std::cout << "CPU while waiting for a click: " << share * 100 << " % of one core\n";
    // RecordProperty stores the rounded percentage in gtest's XML report.
    RecordProperty("cpu_percent_waiting_for_click", static_cast<int>(share * 100 + 0.5));
    EXPECT_LT(share, 0.10);
}

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

TEST_F(DummyWindow, PauseStopsTheClockAndTheInputUntilTheKeyOrAClick) {
    SdlHost host(options());
    std::vector<HostEvent> events;
    pushKey(SDLK_PAUSE);
    // The host is polled directly, without a Machine, so events holds exactly what reaches the
    // game.
    host.pollEvents(PollReason::other, events);
    ASSERT_TRUE(host.paused());
    EXPECT_NE(host.windowTitle().find("PAUSE"), std::string::npos);
    const std::uint64_t stopped = host.ticksMs();
    // 40 ms pass while paused; the clock must not count them.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    pushText("a");
    pushMotion(100, 100);
    host.pollEvents(PollReason::other, events);
    EXPECT_EQ(host.ticksMs(), stopped);
    EXPECT_TRUE(events.empty()) << "nothing reaches the game while paused";

    // The click that ends the pause is not a click of the game's.
    pushButton(true, SDL_BUTTON_LEFT, 320, 300);
    pushButton(false, SDL_BUTTON_LEFT, 320, 300);
    // The click that ends the pause yields no button event for the game.
    host.pollEvents(PollReason::other, events);
    EXPECT_FALSE(host.paused());
    EXPECT_EQ(host.windowTitle().find("PAUSE"), std::string::npos);
    for (const HostEvent& e : events)
        EXPECT_TRUE(e.kind != HostEvent::Kind::buttonDown && e.kind != HostEvent::Kind::buttonUp);
    // The clock resumes from the stopped value: less than 30 ms on, though 40 ms of real time
    // passed during the pause.
    EXPECT_LT(host.ticksMs() - stopped, 30u) << "the clock goes on from where it stopped";

    pushKey(SDLK_PAUSE);
    // Two Pause keys in one poll turn the pause on and off again, and neither key is passed on.
    pushKey(SDLK_PAUSE);
    events.clear();
    host.pollEvents(PollReason::other, events);
    EXPECT_FALSE(host.paused()) << "the key again ends it";
    EXPECT_TRUE(events.empty()) << "the Pause key is no key of the game's";
}

TEST_F(DummyWindow, LosingFocusPausesOnlyWhenAskedTo) {
    for (bool pauseUnfocused : {false, true}) {
        SdlOptions o = options();
        o.pauseUnfocused = pauseUnfocused;
        SdlHost host(o);
        std::vector<HostEvent> events;
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        host.pollEvents(PollReason::other, events);
        EXPECT_EQ(host.paused(), pauseUnfocused);
        ASSERT_FALSE(events.empty());
        // Losing focus lets all buttons go whether or not it pauses, so no button stays held while
        // away.
        EXPECT_EQ(events.back().kind, HostEvent::Kind::allButtonsUp) << "the buttons are let go either way";
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        host.pollEvents(PollReason::other, events);
        EXPECT_FALSE(host.paused());
    }
    // Paused by the key, the focus coming back does not end it.
    SdlOptions o = options();
    o.pauseUnfocused = true;
    SdlHost host(o);
    std::vector<HostEvent> events;
    pushKey(SDLK_PAUSE);
    // The key's pause comes first; losing and regaining focus must not end it.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    host.pollEvents(PollReason::other, events);
    EXPECT_TRUE(host.paused());
}

TEST_F(DummyWindow, ScreenshotKeysWriteNumberedPicturesOfTheScreen) {
    testing::TempDir t;
    SdlOptions o = options();
    o.screenshotDir = t.path() / "zavik";
    SdlHost host(o);
    Machine machine(host);
    Video video(machine);
    video.registers[3 * 9] = 63;
    video.screen.fill(9);
    video.screenChanged();
    machine.flushDisplay();
    std::vector<HostEvent> events;
    // Each key writes one picture, numbered from 0001 in screenshotDir; neither key is passed to
    // the game.
    pushKey(SDLK_F12);
    pushKey(SDLK_PRINTSCREEN);
    host.pollEvents(PollReason::other, events);
    EXPECT_TRUE(events.empty()) << "the keys are not the game's";
    ASSERT_TRUE(std::filesystem::exists(o.screenshotDir / "zavik-0001.png"));
    ASSERT_TRUE(std::filesystem::exists(o.screenshotDir / "zavik-0002.png"));
    EXPECT_FALSE(std::filesystem::exists(o.screenshotDir / "zavik-0003.png"));
}

// How many pixels of a picture row the window shows in the signs' plate colour.
int plateInRow(SdlHost& host, int row) {
    int w = 0, h = 0;
    const auto rgb = host.readBack(w, h);
    const Letterbox box = host.letterbox();
    // Window row at the centre of picture row `row`, scaled through the letterbox.
    const int wy = box.y + static_cast<int>((row + 0.5) * box.h / screenHeight);
    int n = 0;
    for (int x = 0; x < screenWidth; ++x) {
        // Window column at the centre of picture column x, scaled the same way.
        const int wx = box.x + static_cast<int>((x + 0.5) * box.w / screenWidth);
        // Only the colour bytes are compared, so the top byte plays no part.
        n += (rgb[static_cast<std::size_t>(wy) * w + wx] & 0xFFFFFFu) == (signPlateColour & 0xFFFFFFu);
    }
    return n;
}

TEST_F(DummyWindow, PauseHelpAndScreenshotNoticeAreDrawnOverThePictureOnly) {
    testing::TempDir t;
    SdlOptions o = options();
    o.screenshotDir = t.path() / "shots";
    SdlHost host(o);
    Machine machine(host);
    Video video(machine);
    video.registers[3 * 9] = 63;
    video.screen.fill(9);
    video.screenChanged();
    machine.flushDisplay();
    // shownPicture is the game's frame without overlays; it must stay equal to this through all
    // the signs below.
    const std::vector<std::uint32_t> game = host.shownPicture();
    // Rows where only the pause sign covers row 100, only the help covers row 60 and only the
    // screenshot notice covers row 12.
    constexpr int middleRow = 100, helpOnlyRow = 60, noticeRow = 12;
    ASSERT_EQ(plateInRow(host, middleRow), 0);
    std::vector<HostEvent> events;

    pushKey(SDLK_PAUSE);
    host.pollEvents(PollReason::other, events);
    EXPECT_GT(plateInRow(host, middleRow), 50) << "the pause sign stands in the middle";
    EXPECT_EQ(plateInRow(host, helpOnlyRow), 0);
    EXPECT_EQ(host.shownPicture(), game) << "the game's picture stays as it was";
    pushButton(true, SDL_BUTTON_LEFT, 320, 300);
    pushButton(false, SDL_BUTTON_LEFT, 320, 300);
    host.pollEvents(PollReason::other, events);
    EXPECT_EQ(plateInRow(host, middleRow), 0) << "gone with the pause";

    // F1 opens the help and pauses the game; F1 again closes both.
    pushKey(SDLK_F1);
    host.pollEvents(PollReason::other, events);
    EXPECT_TRUE(host.paused()) << "the help stops the game";
    EXPECT_GT(plateInRow(host, helpOnlyRow), 50);
    pushKey(SDLK_F1);
    host.pollEvents(PollReason::other, events);
    EXPECT_FALSE(host.paused());
    EXPECT_EQ(plateInRow(host, helpOnlyRow), 0);
    EXPECT_TRUE(events.empty()) << "F1 is no key of the game's";

    pushKey(SDLK_F12);
    host.pollEvents(PollReason::other, events);
    ASSERT_TRUE(std::filesystem::exists(o.screenshotDir / "zavik-0001.png"));
    EXPECT_GT(plateInRow(host, noticeRow), 50) << "the notice says the picture was saved";
    // It goes by itself while the game only waits.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (host.noticeShown() && std::chrono::steady_clock::now() < end) machine.waitForInput();
    // The notice leaves on its own while the game only waits, within the 10 s allowed.
    EXPECT_FALSE(host.noticeShown());
    EXPECT_EQ(plateInRow(host, noticeRow), 0);
    EXPECT_EQ(host.shownPicture(), game);
}

TEST_F(DummyWindow, TheSamePictureIsNotSentAgain) {
    SdlHost host(options());
    Machine machine(host);
    Video video(machine);
    video.registers[3 * 3] = 63;      // red
    video.registers[3 * 4 + 1] = 63;  // green
    video.screen.fill(3);
    video.screenChanged();
    machine.flushDisplay();
    // The presents so far; flushing the same picture again and presentFrame must add none.
    const std::uint64_t presents = host.presents();
    video.screenChanged();
    machine.flushDisplay();
    machine.presentFrame();
    EXPECT_EQ(host.presents(), presents);
    // One changed pixel makes a new picture, which is presented once.
    video.screen[100 * 320 + 5] = 4;
    video.screenChanged();
    machine.flushDisplay();
    // The present may come a little later, so up to 100 ms are allowed for it.
    for (int i = 0; i < 100 && host.presents() == presents; ++i) machine.delayMs(1);
    EXPECT_EQ(host.presents(), presents + 1);
    // Register 4's green level of 63 is 255, shown as 0xFF00FF00: top byte 0xFF, then red, green
    // and blue.
    EXPECT_EQ(host.shownPicture()[100 * 320 + 5], 0xFF00FF00u);
}

// A cursor that changes colour every few milliseconds (the name entry) is
// sent at most once a screen refresh, and its last colour is what stays.
// Frames that change a few rows are converted and scaled only there; the
// window must look as a fresh one showing the same frame does, with the
// arrow over a changed row, rows far apart, then new colours and a moved arrow.
TEST_F(DummyWindow, AFrameThatChangesAFewRowsLooksAsIfDrawnWhole) {
    struct Look {
        std::vector<std::uint8_t> screen, palette;
        int pointerX, pointerY;
    };
    // Starting look: palette levels (i * 7) & 63 and bytes that vary with column and row, with the
    // arrow at 100, 40.
    Look now{std::vector<std::uint8_t>(screenBytes), std::vector<std::uint8_t>(paletteBytes), 100, 40};
    for (int i = 0; i < paletteBytes; ++i) now.palette[i] = static_cast<std::uint8_t>((i * 7) & 63);
    for (int i = 0; i < screenBytes; ++i) now.screen[i] = static_cast<std::uint8_t>(i % 320 + 3 * (i / 320));
    auto frameOf = [](const Look& l) {
        return Frame{l.screen.data(), l.palette.data(), true, l.pointerX, l.pointerY};
    };
    // Each change builds on the one before: a whole row under the arrow, two single pixels far
    // apart, one palette entry, then the arrow moved.
    const std::vector<std::function<void(Look&)>> changes = {
        [](Look& l) { std::fill_n(&l.screen[45 * 320], 320, 7); },  // under the arrow
        [](Look& l) { l.screen[5] = l.screen[199 * 320 + 300] = 9; },
        [](Look& l) { l.palette[3 * 7] = 63; },
        [](Look& l) { l.pointerX = 200, l.pointerY = 150; },
    };
    std::vector<Look> looks;
    std::vector<std::vector<std::uint32_t>> shown;
    {
        SdlHost host(options());
        int w = 0, h = 0;
        host.show(frameOf(now));
        // The first frame is read back too, so every later show updates a picture already in the
        // window.
        host.readBack(w, h);
        for (const auto& change : changes) {
            change(now);
            looks.push_back(now);
            host.show(frameOf(now));
            shown.push_back(host.readBack(w, h));
        }
    }
    for (std::size_t i = 0; i < looks.size(); ++i) {
        SdlHost fresh(options());
        fresh.show(frameOf(looks[i]));
        int w = 0, h = 0;
        // The window after partial updates must match, pixel for pixel, a new host that shows the
        // same look at once.
        EXPECT_TRUE(fresh.readBack(w, h) == shown[i]) << "after change " << i;
    }
}

TEST_F(DummyWindow, AQuicklyChangingPictureIsSentAtMostOnceARefresh) {
    SdlHost host(options());
    Machine machine(host);
    Video video(machine);
    // Entry i gets the red level i & 63, so the marks cycle through 64 colours.
    for (int i = 0; i < 256; ++i) video.registers[3 * i] = static_cast<std::uint8_t>(i & 63);
    const std::uint64_t presents = host.presents();
    const std::uint64_t start = host.ticksMs();
    // As the name entry does: a mark in a new colour every few milliseconds.
    for (int i = 1; i <= 500; ++i) {
        video.screen[0] = static_cast<std::uint8_t>(i);
        video.screenChanged();
        // 1 ms between changes, far more often than the screen refreshes.
        machine.delayMs(1);
    }
    const std::uint64_t elapsed = host.ticksMs() - start;
    // At most 70 presents a second plus 2: over 500 ms that is 500 * 70 / 1000 + 2 = 37.
    EXPECT_LE(host.presents() - presents, elapsed * 70 / 1000 + 2) << "over " << elapsed << " ms";
    // The last mark is 500 as a byte, 244. Its red level 244 & 63 = 52 becomes 52 * 255 / 63 =
    // 210, so the pixel should be 0xFFD20000.
    const std::uint32_t last = 0xFF000000u + (500 % 256 % 64 * 255 / 63 << 16);
    // The last picture may be sent a little later, so up to 100 ms are allowed for it.
    for (int i = 0; i < 100 && host.shownPicture()[0] != last; ++i) machine.delayMs(1);
    EXPECT_EQ(host.shownPicture()[0], last) << "the last picture is shown";
}

TEST_F(DummyWindow, AScriptPlaysInTheWindowOnTheWindowsClock) {
    ScriptPlayer script;
    std::string error;
    ASSERT_TRUE(parseScript(script, "clock 1234567\nwait 30 ms\nkey 65\nextkey 83\nwait 2 frames\nquit\n", ".", error))
        << error;
    SdlHost host(options());
    Machine machine(host);
    // The script plays on this host's real clock.
    machine.playScript(&script);
    Video video(machine);
    // The clock line sets the wall clock as soon as the script starts.
    EXPECT_EQ(machine.wallClockSeconds(), 1234567) << "the script's clock seeds the game";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(machine.readKey(), 65);
    // The 30 ms wait before key 65 takes real time, checked against 25 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25)) << "waits take real time";
    // extkey 83 arrives as 0 and then 83.
    EXPECT_EQ(machine.readKey(), 0);
    EXPECT_EQ(machine.readKey(), 83);
    EXPECT_FALSE(host.quitRequested());
    machine.presentFrame();
    machine.presentFrame();
    // After the two frames of waiting, quit closes the window and a present throws.
    EXPECT_THROW(for (int i = 0; i < 100; ++i) machine.presentFrame(), QuitRequested)
        << "the script's quit closes the window";
}

TEST_F(DummyWindow, DelayWaitsRealTime) {
    SdlHost host(options());
    Machine machine(host);
    const std::uint64_t before = host.ticksMs();
    machine.delayMs(30);
    // The 30 ms are counted on the host's own clock.
    EXPECT_GE(host.ticksMs() - before, 30u);
}

}  // namespace
}  // namespace zavik
