#pragma once
// The SDL2 host for players: a resizable window that shows the 320 x 200
// screen at 4:3 (each pixel 1.2 times as tall as wide, as on a VGA monitor),
// scaled nearest-neighbour and letterboxed.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace zavik {

// The window size SDL starts with: the largest integer multiple of the
// picture (320 x 240 at 4:3, 320 x 200 otherwise) that fits the given
// desktop area with room for the window's title bar; at least one.
void startWindowSize(int desktopWidth, int desktopHeight, bool aspect43, int& width, int& height);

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

class SdlHost : public Host {
public:
    // Opens the window; throws std::runtime_error when SDL cannot, and
    // NoDisplayError when there is no display to show it on.
    explicit SdlHost(const SdlOptions& options = {});
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // --- Host.
    void show(const Frame& frame) override;
    void pollEvents(PollReason reason, std::vector<HostEvent>& out) override;
    std::uint64_t ticksMs() override;
    std::int64_t wallClockSeconds() override;
    void sleepMs(std::uint32_t ms) override;
    void waitForInput(std::uint32_t ms) override;
    bool quitRequested() const override { return quit_; }

    // --- Window.
    void toggleFullscreen();
    bool fullscreen() const;
    // The window's drawable as the next present will show it, 0xAARRGGBB
    // rows (for tests and screenshots).
    std::vector<std::uint32_t> readBack(int& width, int& height);
    // Where the picture currently lies in the drawable.
    Letterbox letterbox() const;
    const char* videoDriver() const;

private:
    void handleEvent(const SDL_Event& e, std::vector<HostEvent>& out);
    void handleKeyDown(const SDL_Event& e, std::vector<HostEvent>& out);
    // A window position as a point of the drawable, with the picture's place.
    HostEvent pointerEvent(double windowX, double windowY) const;
    void render();   // the last frame onto the window's back buffer
    void present();  // render and flip

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool aspect43_ = true;
    std::vector<std::uint32_t> pixels_;  // the last frame, arrow included
    bool redrawWanted_ = false;          // window exposed or resized
    bool quit_ = false;
};

}  // namespace zavik
