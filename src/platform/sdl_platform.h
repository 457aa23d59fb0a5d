#pragma once
// The SDL2 back end for players: a resizable window that shows the 320 x 200
// screen at 4:3 (each pixel 1.2 times as tall as wide, as on a VGA monitor),
// scaled nearest-neighbour and letterboxed, the mouse driver's arrow drawn
// over the picture, and the keyboard as DOS delivered it.
#include <array>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace zavik {

// Where the picture lands in an output (window) of the given pixel size: the
// largest rectangle of the picture's shape, centred, black bars around it.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;
};
Letterbox letterboxFor(int outputWidth, int outputHeight, bool aspect43 = true);

// An output pixel (column, row of the window's drawable) in the mouse
// driver's coordinates, 0..639 x 0..199; outside the picture it clamps to
// the nearest edge. Matches the nearest-neighbour sampling of the picture,
// so the driver column / 2 is the screen pixel drawn under the pointer.
MouseReport driverPosition(const Letterbox& box, double outputX, double outputY);

// The window size SDL starts with: the largest integer multiple of the
// picture (320 x 240 at 4:3, 320 x 200 otherwise) that fits the given
// desktop area with room for the window's title bar; at least one.
void startWindowSize(int desktopWidth, int desktopHeight, bool aspect43, int& width, int& height);

// The DOS code of a typed character: printable ASCII as it is, the German
// letters as code page 437 had them, 0 for anything the keyboard could not
// have typed.
int dosCodeOfCharacter(char32_t c);

// Whether windows of an SDL video driver can be seen: the offscreen and dummy
// drivers (and dummy's evdev variant) draw into memory only.
bool driverShowsWindow(std::string_view driver);

// No driver that shows a window could be started.
struct NoDisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SdlOptions {
    int windowWidth = 0;  // 0: startWindowSize for the desktop
    int windowHeight = 0;
    bool fullscreen = false;
    bool aspect43 = true;  // false: square pixels, 320 x 200
    std::string title = "Zavik";
    // Refuse to run on a driver that shows nothing (NoDisplayError). Off when
    // the player picked a driver with SDL_VIDEODRIVER.
    bool needVisibleWindow = false;
};

class SdlPlatform : public Platform {
public:
    // Opens the window; throws std::runtime_error when SDL cannot, and
    // NoDisplayError when there is no display to show it on.
    explicit SdlPlatform(const SdlOptions& options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // --- Platform.
    void delayMs(std::uint32_t ms) override;
    std::uint64_t ticksMs() override;
    std::int64_t wallClockSeconds() override;
    void resetMouse() override;
    void setPointerVisible(bool visible) override;
    MouseReport pollMouse() override;
    int readKey() override;
    bool keyWaiting() override;
    bool quitRequested() override { return quit_; }

    // --- Window.
    void toggleFullscreen();
    bool fullscreen() const;
    // The window's drawable as the next present will show it, 0xAARRGGBB
    // rows (for tests and screenshots).
    std::vector<std::uint32_t> readBack(int& width, int& height);
    // Where the picture currently lies in the drawable.
    Letterbox letterbox() const;
    const char* videoDriver() const;

protected:
    void show(const std::uint8_t* screen, const std::uint8_t* palette) override;

private:
    void pumpEvents();
    void handleEvent(const SDL_Event& e);
    void handleKeyDown(const SDL_Event& e);
    void composeFrame();  // base picture + pointer into frame_
    void render();        // frame_ onto the window's back buffer
    void present();       // compose, render and flip
    // Called by the polls: a caller that polls again and again without
    // showing anything in between gets a short wait, so a wait for a click
    // does not keep a core busy.
    void idleIfSpinning();
    MouseReport currentPosition() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool aspect43_ = true;

    std::vector<std::uint32_t> base_;   // the screen through the palette
    std::vector<std::uint32_t> frame_;  // base_ with the pointer over it
    bool redrawWanted_ = false;         // pointer moved, window exposed, ...
    std::uint64_t lastPresentMs_ = 0;
    int pollsWithoutFrame_ = 0;

    std::deque<int> keys_;
    bool pointerVisible_ = false;
    bool mouseSeen_ = false;  // no motion yet: the driver's reset position
    double mouseX_ = 0, mouseY_ = 0;  // window coordinates
    int buttonsHeld_ = 0;
    // A click shorter than the gap between two polls still counts: its
    // buttons are reported by every poll of a short time after the first
    // poll that saw them (the game reads the position, then the buttons).
    int shortPressButtons_ = 0;
    std::uint64_t shortPressSeenMs_ = 0;  // 0: no poll has reported it yet
    bool quit_ = false;
};

}  // namespace zavik
