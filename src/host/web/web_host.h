#pragma once
// The browser host: the picture in a canvas (indices through the colour
// registers into RGBA, then scaled sharp by the page), mouse and keyboard
// from the page's events, the browser's clock, and waits that hand control
// back to the browser (the program is built with Asyncify) instead of
// blocking its only thread.
#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/host.h"
#include "machine/letterbox.h"

namespace zavik {

// The backing store of the canvas for a picture shown in `box` (CSS pixels)
// at `devicePixelRatio`: the screen scaled by the largest whole factor that
// fits in each direction, at least 1. The page then smooths only the
// remaining fraction, so every pixel stays sharp and every row the same
// height.
struct CanvasSize {
    int width = 0, height = 0;
};
CanvasSize sharpCanvasSize(const Letterbox& box, double devicePixelRatio);

// What a key of the page puts into the game: a typed character (the DOM's
// `key` is one character), a named key, or nothing (shortcuts with Ctrl or
// Meta belong to the browser).
struct PageKey {
    enum class Kind { none, character, named };
    Kind kind = Kind::none;
    char32_t character = 0;
    HostKey key = HostKey::enter;
};
PageKey pageKeyOf(std::string_view domKey, bool ctrl, bool alt, bool meta);

class WebHost : public Host {
public:
    // Hooks the page's events: the picture area is the element `#screen`,
    // the canvas `#canvas` inside it.
    WebHost();
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    void show(const Frame& frame) override;
    void pollEvents(PollReason reason, std::vector<HostEvent>& out) override;
    bool quitRequested() const override { return false; }  // leaving the page needs no farewell
    std::uint64_t ticksMs() override;
    std::int64_t wallClockSeconds() override;
    void sleepMs(std::uint32_t ms) override;
    void waitForInput(std::uint32_t ms) override;

    // --- Called from the page's event handlers.
    void pointer(double cssX, double cssY);
    void button(int button, bool down);
    void key(const PageKey& key);
    void focusLost();
    void layoutChanged() { layoutWanted_ = true; }

private:
    void push(const HostEvent& e);
    void layout();  // places the canvas in the window and draws the last frame again
    void draw();

    std::vector<HostEvent> queue_;
    std::vector<std::uint32_t> argb_;  // the last frame as the machine renders it
    std::vector<std::uint8_t> rgba_;   // and in the canvas's byte order
    Letterbox box_;                   // where the picture lies, CSS pixels
    bool layoutWanted_ = true;
};

}  // namespace zavik
