/*
 * Runs the game in an SDL2 window. show turns the 6-bit colour registers and screen bytes into
 * ARGB pixels in base_. composeFrame copies these into frame_ and draws the driver's arrow on top,
 * then render scales frame_ into a letterbox and present flips it. Every wait, poll and key read
 * pumps SDL events. handleEvent turns them into held buttons, short presses, DOS key codes queued
 * in keys_, and a window-space pointer position. currentPosition maps that position through the
 * same letterbox into driver coordinates. idleIfSpinning sleeps briefly when the game only polls
 * without drawing.
 */
#include "platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace zavik {

namespace {

// The mouse driver's arrow: 'X' black outline, 'o' white, blank transparent.
// Its hot spot is the top-left pixel.
constexpr std::array<const char*, 17> pointerShape = {
    "X          ",  //
    "XX         ",  //
    "XoX        ",  //
    "XooX       ",  //
    "XoooX      ",  //
    "XooooX     ",  //
    "XoooooX    ",  //
    "XooooooX   ",  //
    "XoooooooX  ",  //
    "XooooooooX ",  //
    "XoooooXXXXX",  //
    "XooXooX    ",  //
    "XoX XooX   ",  //
    "XX  XooX   ",  //
    "X    XooX  ",  //
    "     XooX  ",  //
    "      XX   ",  //
};

// In 4:3 mode the 320x200 picture is given the shape of 320x240.
constexpr int pictureHeight43 = 240;  // 200 rows shown 1.2 times as tall
// pumpEvents redraws for pointer moves or window changes no more often than this.
constexpr std::uint32_t redrawIntervalMs = 8;  // pointer-only redraws, at most
// A press that was released before the game polled is still reported for this many ms, counted
// from the first poll that saw it.
constexpr std::uint64_t shortPressMs = 20;     // how long a quick click stays visible

[[noreturn]] void sdlFailure(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// Decodes UTF-8 text from SDL's text input, one code point at a time.
std::vector<char32_t> decodeUtf8(const char* text) {
    // The lead byte gives the number of continuation bytes and the bits it keeps, and each
    // continuation byte adds 6 bits. Example: C3 A4 gives 0x03, then (0x03 << 6) | 0x24 = 0xE4,
    // 'ä'.
    std::vector<char32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s) {
        char32_t c = *s;
        int extra = 0;
        if (c >= 0xF0) c &= 0x07, extra = 3;
        else if (c >= 0xE0) c &= 0x0F, extra = 2;
        else if (c >= 0xC0) c &= 0x1F, extra = 1;
        else if (c >= 0x80) c = 0xFFFD;  // stray continuation byte
        ++s;
        // The loop stops at the first byte that is not a continuation byte, including the
        // terminator. That byte is then decoded on its own, and a sequence cut short yields
        // U+FFFD.
        for (; extra > 0 && (*s & 0xC0) == 0x80; --extra, ++s) c = (c << 6) | (*s & 0x3F);
        if (extra > 0) c = 0xFFFD;
        out.push_back(c);
    }
    return out;
}

// DOS scan codes of the keys that arrive as 0 followed by the scan code.
int extendedScanCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_HOME: return 71;
        case SDLK_UP: return 72;
        case SDLK_PAGEUP: return 73;
        case SDLK_LEFT: return 75;
        case SDLK_RIGHT: return 77;
        case SDLK_END: return 79;
        case SDLK_DOWN: return 80;
        case SDLK_PAGEDOWN: return 81;
        case SDLK_INSERT: return 82;
        case SDLK_DELETE: return 83;
        case SDLK_F12: return 134;
        default: break;
    }
    // F1..F10 are consecutive SDL keycodes, so F3 gives 59 + 2 = 61.
    if (key >= SDLK_F1 && key <= SDLK_F10) return 59 + static_cast<int>(key - SDLK_F1);
    return 0;
}

}  // namespace

Letterbox letterboxFor(int outputWidth, int outputHeight, bool aspect43) {
    const int shapeW = screenWidth;
    const int shapeH = aspect43 ? pictureHeight43 : screenHeight;
    Letterbox box;
    // A zero or negative output size gives a default-constructed Letterbox.
    if (outputWidth <= 0 || outputHeight <= 0) return box;
    // Compare outputWidth/outputHeight with shapeW/shapeH without rounding.
    if (static_cast<long long>(outputWidth) * shapeH >= static_cast<long long>(outputHeight) * shapeW) {
        box.h = outputHeight;
        box.w = static_cast<int>((static_cast<long long>(outputHeight) * shapeW + shapeH / 2) / shapeH);
    } else {
        box.w = outputWidth;
        box.h = static_cast<int>((static_cast<long long>(outputWidth) * shapeH + shapeW / 2) / shapeW);
    }
    // The clamp keeps at least one pixel and never more than the output.
    box.w = std::clamp(box.w, 1, outputWidth);
    box.h = std::clamp(box.h, 1, outputHeight);
    box.x = (outputWidth - box.w) / 2;
    box.y = (outputHeight - box.h) / 2;
    return box;
}

MouseReport driverPosition(const Letterbox& box, double outputX, double outputY) {
    MouseReport r;
    if (box.w <= 0 || box.h <= 0) return r;
    // x spans 640 driver columns across the box width, and points outside the box clamp to the
    // edge. Example: box x = 240, w = 1440 and outputX 960 give (720 * 640 / 1440) = 320.
    const double column = std::floor((outputX - box.x) * 640.0 / box.w);
    const double row = std::floor((outputY - box.y) * static_cast<double>(screenHeight) / box.h);
    r.x = static_cast<int>(std::clamp(column, 0.0, 639.0));
    r.y = static_cast<int>(std::clamp(row, 0.0, static_cast<double>(screenHeight - 1)));
    return r;
}

void startWindowSize(int desktopWidth, int desktopHeight, bool aspect43, int& width, int& height) {
    const int shapeH = aspect43 ? pictureHeight43 : screenHeight;
    const int titleBar = 48;  // the window manager's decorations, roughly
    // The largest whole scale that fits beside the title bar, at least 1. Example: 1920x1080 in
    // 4:3 gives min(6, 1032 / 240 = 4) = 4, so the window is 1280x960.
    const int scale = std::max(1, std::min(desktopWidth / screenWidth, (desktopHeight - titleBar) / shapeH));
    width = screenWidth * scale;
    height = shapeH * scale;
}

int dosCodeOfCharacter(char32_t c) {
    // Printable ASCII passes through unchanged. The listed letters map to their code page 437
    // values, and any other character gives 0, which handleEvent drops.
    if (c >= 32 && c < 127) return static_cast<int>(c);
    switch (c) {  // code page 437
        case U'Ä': return 142;
        case U'Ö': return 153;
        case U'Ü': return 154;
        case U'ä': return 132;
        case U'ö': return 148;
        case U'ü': return 129;
        case U'ß': return 225;
        default: return 0;
    }
}

bool driverShowsWindow(std::string_view driver) {
    // These drivers draw nowhere, and an empty name means there is no driver.
    return !driver.empty() && driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

SdlPlatform::SdlPlatform(const SdlOptions& options)
    : aspect43_(options.aspect43), base_(screenBytes, 0xFF000000u), frame_(screenBytes, 0xFF000000u) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // When a visible window is required, a failed start is reported as NoDisplayError rather
        // than runtime_error.
        if (options.needVisibleWindow) throw NoDisplayError(SDL_GetError());
        sdlFailure("SDL_Init");
    }
    // Without a display SDL falls back to a driver that draws nowhere: the
    // game would run on unseen, waiting for clicks that cannot come.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        options.needVisibleWindow && !driverShowsWindow(driver ? driver : "")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError(std::string("SDL's video driver is ") + (driver ? driver : "none"));
    }
    // Nearest-neighbour scaling keeps every game pixel a sharp block.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // frames are paced by the game's own clock

    int width = options.windowWidth;
    int height = options.windowHeight;
    if (width <= 0 || height <= 0) {
        SDL_Rect desktop{0, 0, 1024, 768};
        // The usable bounds leave out task bars, and the full display bounds are used if they
        // cannot be read.
        if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) SDL_GetDisplayBounds(0, &desktop);
        startWindowSize(desktop.w, desktop.h, aspect43_, width, height);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlFailure("SDL_CreateWindow");
    }
    // The window can never be smaller than one output pixel per picture pixel.
    SDL_SetWindowMinimumSize(window_, screenWidth, aspect43_ ? pictureHeight43 : screenHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     screenWidth, screenHeight);
    // The constructor is failing, so the destructor will not run: what was created so far is
    // released here before the throw.
    if (!renderer_ || !texture_) {
        const std::string error = SDL_GetError();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("SDL renderer: " + error);
    }
    SDL_ShowCursor(SDL_DISABLE);  // the driver's arrow is ours, drawn into the picture
    SDL_StartTextInput();
    present();
}

SdlPlatform::~SdlPlatform() {
    SDL_StopTextInput();
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

// --- Display --------------------------------------------------------------

void SdlPlatform::show(const std::uint8_t* screen, const std::uint8_t* palette) {
    // The colour registers hold 6-bit values, and & 63 ignores any higher bits. Scaling by 255 /
    // 63 maps 63 to 255 and 32 to 129.
    std::array<std::uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t r = (palette[3 * i] & 63u) * 255u / 63u;
        const std::uint32_t g = (palette[3 * i + 1] & 63u) * 255u / 63u;
        const std::uint32_t b = (palette[3 * i + 2] & 63u) * 255u / 63u;
        colours[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    for (int i = 0; i < screenBytes; ++i) base_[i] = colours[screen[i]];
    // A new frame means the game is not only waiting, so idle sleeping starts over.
    pollsWithoutFrame_ = 0;
    present();
}

void SdlPlatform::composeFrame() {
    // The arrow is drawn on a copy, so base_ stays free of it and the pointer can be redrawn at a
    // new place without a new show.
    frame_ = base_;
    if (!pointerVisible_) return;
    const MouseReport at = currentPosition();
    // The driver x is halved to a screen column. The arrow's top-left pixel is the hot spot, and
    // rows and columns past the right or bottom edge are cut off.
    const int left = at.x / 2;
    const int top = at.y;
    for (int row = 0; row < static_cast<int>(pointerShape.size()); ++row) {
        const int y = top + row;
        if (y >= screenHeight) break;
        for (int col = 0; pointerShape[row][col] != '\0'; ++col) {
            const int x = left + col;
            if (x >= screenWidth) break;
            const char c = pointerShape[row][col];
            if (c == 'X') frame_[y * screenWidth + x] = 0xFF000000u;
            else if (c == 'o') frame_[y * screenWidth + x] = 0xFFFFFFFFu;
        }
    }
}

Letterbox SdlPlatform::letterbox() const {
    int w = 0, h = 0;
    // The renderer's output size is in real pixels, which can exceed the window size on high-DPI
    // displays.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return letterboxFor(w, h, aspect43_);
}

void SdlPlatform::render() {
    // One row is screenWidth pixels of 4 bytes.
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), screenWidth * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Letterbox box = letterbox();
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
}

void SdlPlatform::present() {
    composeFrame();
    render();
    SDL_RenderPresent(renderer_);
    redrawWanted_ = false;
    // The time of this redraw starts the interval that pumpEvents waits before the next
    // pointer-only redraw.
    lastPresentMs_ = SDL_GetTicks64();
}

// Renders the current picture with the arrow, reads the output pixels back into a buffer of the
// output size, then presents. width and height receive that size.
std::vector<std::uint32_t> SdlPlatform::readBack(int& width, int& height) {
    composeFrame();
    render();
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
        sdlFailure("SDL_RenderReadPixels");
    SDL_RenderPresent(renderer_);
    return pixels;
}

void SdlPlatform::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The new window size needs a fresh letterbox, so a redraw is requested.
    redrawWanted_ = true;
}

bool SdlPlatform::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

const char* SdlPlatform::videoDriver() const { return SDL_GetCurrentVideoDriver(); }

// --- Events ---------------------------------------------------------------

void SdlPlatform::pumpEvents() {
    // All pending events are handled first, then at most one redraw follows if one is wanted and
    // the interval has passed.
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    // The game only polls while it waits for a click: the arrow still has
    // to follow the mouse.
    if (redrawWanted_ && SDL_GetTicks64() - lastPresentMs_ >= redrawIntervalMs) present();
}

void SdlPlatform::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                // Held buttons are cleared so a button released while the window lacks focus does
                // not stay held.
                case SDL_WINDOWEVENT_FOCUS_LOST: buttonsHeld_ = 0; break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED: redrawWanted_ = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            // These are window coordinates. currentPosition converts them when the game asks.
            mouseX_ = e.motion.x;
            mouseY_ = e.motion.y;
            mouseSeen_ = true;
            if (pointerVisible_) redrawWanted_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int bit = 0;
            if (e.button.button == SDL_BUTTON_LEFT) bit = 1;
            else if (e.button.button == SDL_BUTTON_RIGHT) bit = 2;
            else if (e.button.button == SDL_BUTTON_MIDDLE) bit = 4;
            mouseX_ = e.button.x;
            mouseY_ = e.button.y;
            mouseSeen_ = true;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                buttonsHeld_ |= bit;
                // The short-press bit is set on press and not cleared on release, so a click
                // faster than the game's polling is still seen. pollMouse clears it.
                shortPressButtons_ |= bit;
            } else {
                buttonsHeld_ &= ~bit;
            }
            break;
        }
        case SDL_TEXTINPUT:
            for (char32_t c : decodeUtf8(e.text.text))
                if (const int code = dosCodeOfCharacter(c); code != 0) keys_.push_back(code);
            break;
        case SDL_KEYDOWN: handleKeyDown(e); break;
        default: break;
    }
}

void SdlPlatform::handleKeyDown(const SDL_Event& e) {
    const SDL_Keycode key = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if ((key == SDLK_RETURN && alt) || key == SDLK_F11) {
        // Key repeats are ignored, so holding the keys does not toggle back and forth.
        if (!e.key.repeat) toggleFullscreen();
        return;
    }
    // Any other Alt combination is dropped.
    if (alt) return;  // the window manager's shortcuts, not the game's
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: keys_.push_back(13); return;
        case SDLK_ESCAPE: keys_.push_back(27); return;
        case SDLK_BACKSPACE: keys_.push_back(8); return;
        case SDLK_TAB: keys_.push_back(9); return;
        default: break;
    }
    if (const int scan = extendedScanCode(key); scan != 0) {
        // Extended keys are queued as 0 followed by the scan code, the same pair readKey hands
        // out.
        keys_.push_back(0);
        keys_.push_back(scan);
    }
    // Characters come as text input (SDL_TEXTINPUT), which knows the layout.
}

void SdlPlatform::idleIfSpinning() {
    // Two polls a frame are normal (position, then buttons); more without a
    // frame or a delay in between means the caller is only waiting.
    if (++pollsWithoutFrame_ <= 2) return;
    // Any event ends the wait at once; the longer the caller has only been
    // waiting, the longer it may sleep in between.
    SDL_WaitEventTimeout(nullptr, pollsWithoutFrame_ > 20 ? 10 : 1);
}

MouseReport SdlPlatform::currentPosition() const {
    // This position is used until the first mouse event arrives.
    if (!mouseSeen_) return MouseReport{320, 100, 0};  // where the driver's reset puts it
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    // sx and sy convert window coordinates to output pixels. Example: a window 800 wide with an
    // output 1600 wide gives sx = 2.
    const double sx = windowW > 0 ? static_cast<double>(outputW) / windowW : 1.0;
    const double sy = windowH > 0 ? static_cast<double>(outputH) / windowH : 1.0;
    // The centre of the pixel under the pointer.
    return driverPosition(letterboxFor(outputW, outputH, aspect43_), (mouseX_ + 0.5) * sx, (mouseY_ + 0.5) * sy);
}

// --- Timer ----------------------------------------------------------------

void SdlPlatform::delayMs(std::uint32_t ms) {
    flushDisplay();
    pumpEvents();
    checkQuit();
    // A delay counts as drawing time, so polls after it do not start out as idle.
    pollsWithoutFrame_ = 0;
    const std::uint64_t end = SDL_GetTicks64() + ms;
    for (std::uint64_t now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
        // Sleeps of at most 10 ms keep events and closing the window handled during a long delay.
        SDL_Delay(static_cast<Uint32>(std::min<std::uint64_t>(end - now, 10)));
        pumpEvents();
        checkQuit();
    }
}

std::uint64_t SdlPlatform::ticksMs() { return SDL_GetTicks64(); }

std::int64_t SdlPlatform::wallClockSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// --- Mouse driver -----------------------------------------------------------

void SdlPlatform::resetMouse() {
    // Pending short presses are dropped. The position is not changed.
    pointerVisible_ = false;
    shortPressButtons_ = 0;
    shortPressSeenMs_ = 0;
    redrawWanted_ = true;
}

void SdlPlatform::setPointerVisible(bool visible) {
    if (pointerVisible_ == visible) return;
    pointerVisible_ = visible;
    redrawWanted_ = true;
}

MouseReport SdlPlatform::pollMouse() {
    flushDisplay();
    pumpEvents();
    checkQuit();
    idleIfSpinning();
    // The second pump handles any event that ended the idle wait before the report is made.
    pumpEvents();
    checkQuit();
    const std::uint64_t now = SDL_GetTicks64();
    // The short-press timer starts at the first poll that sees the press, and a poll 20 ms or more
    // later clears it. Example: a click between polls at 100 and 105 is reported by the poll at
    // 105 and cleared at 125 or later.
    if (shortPressButtons_ != 0 && shortPressSeenMs_ != 0 && now - shortPressSeenMs_ >= shortPressMs) {
        shortPressButtons_ = 0;
        shortPressSeenMs_ = 0;
    }
    // 0 means "not yet seen", so the start time is kept at 1 or more.
    if (shortPressButtons_ != 0 && shortPressSeenMs_ == 0) shortPressSeenMs_ = std::max<std::uint64_t>(now, 1);
    MouseReport r = currentPosition();
    // A button counts as pressed when it is held or when a short press is still shown.
    r.buttons = buttonsHeld_ | shortPressButtons_;
    return r;
}

// --- Keyboard -------------------------------------------------------------

int SdlPlatform::readKey() {
    flushDisplay();
    for (;;) {
        pumpEvents();
        checkQuit();
        if (!keys_.empty()) {
            const int code = keys_.front();
            keys_.pop_front();
            return code;
        }
        // Sleeps until an event arrives or 10 ms pass, so waiting for a key does not spin.
        SDL_WaitEventTimeout(nullptr, 10);
    }
}

bool SdlPlatform::keyWaiting() {
    flushDisplay();
    pumpEvents();
    checkQuit();
    // The back end idles only when no key is queued, so a caller draining keys is not slowed.
    if (keys_.empty()) {
        idleIfSpinning();
        pumpEvents();
    }
    return !keys_.empty();
}

}  // namespace zavik
