#include "platform/platform.h"

namespace zavik {

void Platform::presentFrame() {
    checkQuit();
    const double now = static_cast<double>(ticksMs());
    if (nextFrameMs_ < 0.0 || now - nextFrameMs_ > 4 * frameIntervalMs) {
        nextFrameMs_ = now;  // first frame, or we fell far behind: start afresh
    } else if (now < nextFrameMs_) {
        const bool changed = displayChanged_;
        displayChanged_ = false;  // the frame below shows it; do not show it twice
        delayMs(static_cast<std::uint32_t>(nextFrameMs_ - now + 0.5));
        displayChanged_ = changed;
    }
    nextFrameMs_ += frameIntervalMs;
    displayChanged_ = true;
    flushDisplay();
}

void Platform::flushDisplay() {
    if (!displayChanged_ || screen_ == nullptr) return;
    displayChanged_ = false;
    ++framesPresented_;
    show(screen_, palette_);
}

}  // namespace zavik
