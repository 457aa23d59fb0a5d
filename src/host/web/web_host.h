#pragma once
// The browser host: the picture in a canvas (indices through the colour
// registers into RGBA, then scaled sharp by the page), mouse and keyboard
// from the page's events, the browser's clock, and waits that hand control
// back to the browser (the program is built with Asyncify) instead of
// blocking its only thread.
#include <cstdint>
#include <vector>

#include "host/web/page_rules.h"
#include "machine/host.h"
#include "machine/letterbox.h"

namespace zavik {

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
    void mouse(PageMouse what, PagePoint client, int domButton);
    void push(const std::vector<HostEvent>& events);
    void focusLost();
    void layoutChanged() { layoutWanted_ = true; }

private:
    void layout();  // places the canvas in the window and draws the last frame again
    void draw();

    std::vector<HostEvent> queue_;
    void drawIfDue();  // a frame held back by the rate limit, once its time has come

    std::vector<std::uint32_t> argb_;  // the last frame as the machine renders it
    std::vector<std::uint32_t> next_;  // the frame being rendered, compared with the last
    // At most 70 pictures a second reach the canvas, and only changed ones:
    // the name line repaints its cursor mark every 5 ms.
    double lastDrawMs_ = -1e9;
    bool drawPending_ = false;
    std::vector<std::uint8_t> rgba_;   // and in the canvas's byte order
    RowSpan changed_;                  // rows not yet drawn since the last draw
    bool arrowShown_ = true;           // the game draws its arrow (no browser pointer)
    Letterbox box_;                   // where the picture lies, CSS pixels
    bool layoutWanted_ = true;
};

}  // namespace zavik
