#pragma once
// The SDL2 host for players: a resizable window that shows the 320 x 200
// screen at 4:3 (each pixel 1.2 times as tall as wide, as on a VGA monitor),
// letterboxed. The picture is scaled by our own code straight into the
// window's surface, and only where it changed; a real graphics card (not a
// software rasteriser) is given the 320 x 200 picture to scale instead.
//
// Besides the game's input it knows the keys of a desktop port: F12 or Print
// saves a screenshot, Pause stops the game's clock (so do focus changes with
// `pauseUnfocused`, and minimising), F11 or Alt+Enter switches full screen.
//
// Without a mouse: the arrow keys move the arrow and Space or Enter is the
// left button, except while the game reads the keyboard (a text line is
// open); a game controller's stick or pad moves it, A is the left button,
// B the right one, Start pauses.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/pause_clock.h"
#include "host/desktop/pointer_motion.h"
#include "host/desktop/scaler.h"
#include "host/desktop/window_options.h"
#include "machine/host.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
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

// The window's options, as the desktop wiring fills them.
using SdlOptions = WindowOptions;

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
    void setPointerGrid(const PointerGrid& grid) override { grid_ = grid; }

    // Called once when the player closes the window, before the game hears of
    // it: what must be kept of a running game is kept even if it unwinds.
    void onClose(std::function<void()> handler) { onClose_ = std::move(handler); }

    // --- Window.
    void toggleFullscreen();
    bool fullscreen() const;
    WindowPlace windowedPlace() const;
    Scaling scaling() const { return scaling_; }
    bool paused() const override { return pause_.paused(); }
    // The window's pixels as the last present showed them, 0xAARRGGBB rows.
    std::vector<std::uint32_t> readBack(int& width, int& height);
    // Where the picture currently lies in the window's pixels.
    Letterbox letterbox() const;
    const char* videoDriver() const;
    std::string windowTitle() const;
    std::uint64_t presents() const { return presents_; }
    // Window pixels handed to SDL to send so far.
    std::uint64_t pixelsSent() const { return pixelsSent_; }
    // The screen as shown (arrow included), 320 x 200 0xAARRGGBB.
    const std::vector<std::uint32_t>& shownPicture() const { return pixels_; }
    // Whether the game looked at the keyboard just now: a text line is open,
    // and the keys are its own.
    bool textLineOpen() const;
    // Writes the next screenshot; the file, or nothing (the reason on stderr).
    // A notice says so over the picture for a moment.
    std::optional<std::filesystem::path> takeScreenshot();
    bool helpShown() const { return helpShown_; }
    bool noticeShown() const { return noticeUntilMs_ != 0; }

private:
    void handleEvent(const SDL_Event& e, std::vector<HostEvent>& out);
    void handleKeyDown(const SDL_Event& e, std::vector<HostEvent>& out);
    void handleKeyUp(const SDL_Event& e, std::vector<HostEvent>& out);
    void handleController(const SDL_Event& e, std::vector<HostEvent>& out);
    // A button of the keyboard or a controller; a press ends a pause instead.
    void pressButton(int button, bool down, std::vector<HostEvent>& out);
    // The arrow keys or the pad changed: the arrow steps and goes on moving.
    void directionsChanged(std::vector<HostEvent>& out);
    void movePointerBy(double dx, double dy, std::vector<HostEvent>& out);
    // A key step on the grid; the keys glide on once it leaves the grid.
    void stepPointer(int dx, int dy, std::vector<HostEvent>& out);
    // Moves the arrow along with the held directions: glides, or steps again.
    void movePointerOn(std::vector<HostEvent>& out);
    // A window position as a point of the window's pixels, with the picture's place.
    HostEvent pointerEvent(double windowX, double windowY) const;
    void present(bool everything);
    // The graphics card's path: the picture as a texture it scales.
    void openRenderer();
    void drawWithRenderer(const std::vector<std::uint32_t>& picture);
    void showPending(std::uint64_t nowMs);  // the newest frame shown, if one waits
    // Shows a frame that is due; `ms` shortened to when a waiting one is.
    std::uint32_t untilPendingDue(std::uint32_t ms);  // scale what changed into the window surface and show it
    void setPaused(bool paused, bool byFocus);
    void updateTitle();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's, or nullptr after a resize
    // Where a graphics card scales instead (null without one).
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;    // the 320 x 200 picture
    SDL_Texture* stretched_ = nullptr;  // grown by whole pixels, for sharp scaling
    std::vector<std::uint32_t> uploaded_;

    std::vector<std::uint32_t> converted_;
    std::vector<SDL_Rect> rects_;  // what the last present sent  // for a window surface that is not 32-bit xRGB
    bool aspect43_ = true;
    Scaling scaling_ = Scaling::sharp;
    PictureScaler scaler_;
    std::vector<std::uint32_t> pixels_;  // the last frame, arrow included
    // What pixels_ was made of: only rows whose bytes differ are made again
    // while the colours and the arrow stay.
    std::vector<std::uint8_t> shownScreen_, shownPalette_;
    std::array<std::uint32_t, 256> shownColours_{};
    Frame shownArrow_;  // its pointer fields
    int changedFrom_ = 0, changedTo_ = screenHeight;  // rows the frame being presented changed
    // The picture with the window's signs over it; the game never sees them.
    std::vector<std::uint32_t> signed_;
    bool helpShown_ = false;            // F1: the keys, while the game stands
    std::uint64_t noticeUntilMs_ = 0;   // a notice is shown until then (0: none)
    const std::vector<std::uint32_t>& withSigns();
    bool redrawWanted_ = false;          // window exposed or resized
    bool quit_ = false;
    std::uint64_t presents_ = 0;
    std::uint64_t shows_ = 0;
    Frame pending_;
    bool framePending_ = false;
    std::uint64_t nextPresentMs_ = 0;
    std::uint64_t pixelsSent_ = 0;
    std::filesystem::path statsFile_;
    std::uint64_t statsWrittenMs_ = 0;
    void writeStats();
    std::string title_;
    std::filesystem::path screenshotDir_;
    bool pauseUnfocused_ = false;
    PauseClock pause_;
    bool pausedByFocus_ = false;
    int swallowButtonUp_ = 0;  // the click that ended a pause is not the game's
    WindowPlace windowed_;
    std::function<void()> onClose_;
    void closed();

    // The arrow without a mouse, in screen pixels.
    PointerMotion motion_;
    double pointerX_ = 160.5, pointerY_ = 100.5;
    int arrowKeys_ = 0;     // bits: left, right, up, down held
    int padX_ = 0, padY_ = 0;
    int heldX_ = 0, heldY_ = 0;  // of the keys and the pad's cross together
    // Where the keys step from cell to cell; while they do, the next step of
    // a held key is due then (0: not stepping).
    PointerGrid grid_;
    std::uint64_t nextStepMs_ = 0;
    double stickX_ = 0.0, stickY_ = 0.0;
    int keyButtons_ = 0;    // left button held by Space (1) or Enter (2)
    int padButtons_ = 0;
    bool swallowSpaceText_ = false;
    std::uint64_t keyPollMs_ = 0;  // when the game last looked at the keyboard
    std::vector<void*> controllers_;  // SDL_GameController
};

}  // namespace zavik
