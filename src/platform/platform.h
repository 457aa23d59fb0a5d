#pragma once
// What DOS, the video BIOS, the timer and the mouse driver gave the game, and
// nothing more. Two back ends implement it: SDL2 for players, headless for tests.
#include <cstdint>
#include <exception>

namespace zavik {

inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 200;
inline constexpr int screenBytes = screenWidth * screenHeight;
inline constexpr int paletteBytes = 768;

// The mouse driver's answer to "position and buttons": x in 0..639 (the
// driver's range in mode 13h), y in 0..199, button word bit 0 left, bit 1
// right, bit 2 middle.
struct MouseReport {
    int x = 0;
    int y = 0;
    int buttons = 0;
};

// Thrown by a back end once the player asked to close the window; the program
// entry catches it and takes the farewell path of the quit button.
struct QuitRequested : std::exception {
    const char* what() const noexcept override { return "quit requested"; }
};

class Platform {
public:
    virtual ~Platform() = default;

    // --- Display -----------------------------------------------------------
    // The game's screen bytes and the adapter's colour registers (6-bit
    // values) live in the graphics code; the back end shows them.
    void attachDisplay(const std::uint8_t* screen, const std::uint8_t* palette) {
        screen_ = screen;
        palette_ = palette;
    }
    // The screen or the colour registers changed: shown no later than the
    // next wait, input poll or frame.
    void markDisplayChanged() { displayChanged_ = true; }
    // One whole frame: waits for the next 70 Hz slot, then shows the screen.
    void presentFrame();
    // Shows a pending change now (no pacing).
    void flushDisplay();

    // --- Timer -------------------------------------------------------------
    virtual void delayMs(std::uint32_t ms) = 0;        // shows pending changes first
    virtual std::uint64_t ticksMs() = 0;               // monotonic
    virtual std::int64_t wallClockSeconds() = 0;       // seconds since 1970

    // --- Mouse driver --------------------------------------------------------
    virtual void resetMouse() = 0;
    virtual void setPointerVisible(bool visible) = 0;  // the driver's own arrow
    virtual MouseReport pollMouse() = 0;

    // --- Keyboard (DOS console) ----------------------------------------------
    // A character code, or 0 followed by the scan code on the next call.
    virtual int readKey() = 0;
    virtual bool keyWaiting() = 0;

    // --- Window ----------------------------------------------------------------
    virtual bool quitRequested() = 0;

    std::uint64_t framesPresented() const { return framesPresented_; }

protected:
    // Back ends show the attached screen with the attached palette.
    virtual void show(const std::uint8_t* screen, const std::uint8_t* palette) = 0;
    // Throws QuitRequested when the window was closed.
    void checkQuit() {
        if (quitRequested()) throw QuitRequested{};
    }

private:
    const std::uint8_t* screen_ = nullptr;
    const std::uint8_t* palette_ = nullptr;
    bool displayChanged_ = false;
    std::uint64_t framesPresented_ = 0;
    double nextFrameMs_ = -1.0;
};

// VGA mode 13h refreshes 70 times a second; the game's frame-counted
// animations were made for that speed.
inline constexpr double frameIntervalMs = 1000.0 / 70.0;

}  // namespace zavik
