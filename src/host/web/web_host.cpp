#include "host/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <ctime>

#include "machine/frame_rgb.h"
#include "machine/screen.h"

// --- The page side --------------------------------------------------------
// Kept small: the page (shell.html) owns the elements, these only draw and
// measure.

// The picture area's size and place in CSS pixels, and the screen's density.
EM_JS(double, zavik_area_width, (), { return document.getElementById('screen').clientWidth; });
EM_JS(double, zavik_area_height, (), { return document.getElementById('screen').clientHeight; });
EM_JS(double, zavik_area_left, (), { return document.getElementById('screen').getBoundingClientRect().left; });
EM_JS(double, zavik_area_top, (), { return document.getElementById('screen').getBoundingClientRect().top; });
EM_JS(double, zavik_pixel_ratio, (), { return window.devicePixelRatio || 1; });

// The canvas at its place, with a backing store of whole multiples of the
// picture; the browser's smooth scaling does the rest of the way.
EM_JS(void, zavik_place_canvas, (int x, int y, int w, int h, int backingW, int backingH), {
    const canvas = document.getElementById('canvas');
    canvas.style.left = x + 'px';
    canvas.style.top = y + 'px';
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    if (canvas.width != backingW) canvas.width = backingW;
    if (canvas.height != backingH) canvas.height = backingH;
});

// Rows first..last of a 320 x 200 RGBA frame: into a small canvas as they
// are, then onto the visible one scaled by whole factors without smoothing.
EM_JS(void, zavik_draw, (const unsigned char* rgba, int first, int last), {
    if (!Module.zavikPicture) {
        const small = document.createElement('canvas');
        small.width = 320;
        small.height = 200;
        Module.zavikPicture = {canvas : small, context : small.getContext('2d'), image : new ImageData(320, 200)};
    }
    const p = Module.zavikPicture;
    const rows = last - first + 1;
    p.image.data.set(HEAPU8.subarray(rgba + first * 1280, rgba + (last + 1) * 1280), first * 1280);
    p.context.putImageData(p.image, 0, 0, 0, first, 320, rows);
    const canvas = document.getElementById('canvas');
    const context = canvas.getContext('2d', {alpha : false});
    context.imageSmoothingEnabled = false;
    const scale = canvas.height / 200;
    context.drawImage(p.canvas, 0, first, 320, rows, 0, first * scale, canvas.width, rows * scale);
    Module.zavikDraws = (Module.zavikDraws || 0) + 1;
    Module.zavikRowsDrawn = (Module.zavikRowsDrawn || 0) + rows;
});

// The browser's pointer shows while the game draws no arrow of its own for
// a moment (the game hides its arrow briefly while it draws).
EM_JS(void, zavik_game_arrow, (int shown), {
    const area = document.getElementById('screen');
    clearTimeout(Module.zavikPointerTimer);
    if (shown) area.classList.remove('ownPointer');
    else Module.zavikPointerTimer = setTimeout(() => area.classList.add('ownPointer'), 250);
});

// The page control that has the keyboard's focus, if it was reached by the
// keyboard (a click leaves the keys with the game): 0 none, 1 a button or
// box, 2 a drop-down list (PageControl).
EM_JS(int, zavik_focused_control, (), {
    const e = document.activeElement;
    if (!e || e.id == 'keys' || !e.matches(':focus-visible')) return 0;
    if (e.tagName == 'SELECT') return 2;
    return e.tagName == 'BUTTON' || e.tagName == 'INPUT' ? 1 : 0;
});

// Lets the browser run until `ms` have passed or an event wakes us.
EM_ASYNC_JS(void, zavik_wait, (int ms), {
    await new Promise(resolve => {
        const done = () => {
            clearTimeout(timer);
            Module.zavikWake = null;
            resolve();
        };
        const timer = setTimeout(done, ms);
        Module.zavikWake = done;
    });
});
EM_JS(void, zavik_keys_wanted, (), {
    if (Module.onKeysWanted) Module.onKeysWanted();
});
EM_JS(void, zavik_wake, (), {
    if (Module.zavikWake) Module.zavikWake();
});

namespace zavik {

namespace {

void mouse(void* host, PageMouse what, const EmscriptenMouseEvent* e) {
    static_cast<WebHost*>(host)->mouse(what, PagePoint{static_cast<double>(e->clientX), static_cast<double>(e->clientY)},
                                       e->button);
}

EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* e, void* host) {
    mouse(host, PageMouse::move, e);
    return EM_FALSE;
}

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* e, void* host) {
    mouse(host, PageMouse::down, e);
    return EM_TRUE;  // no text selection, no focus change
}

EM_BOOL onMouseUp(int, const EmscriptenMouseEvent* e, void* host) {
    mouse(host, PageMouse::up, e);
    return EM_FALSE;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void* host) {
    if (controlTakesKey(static_cast<PageControl>(zavik_focused_control()), e->key)) return EM_FALSE;
    const std::vector<HostEvent> events = hostEventsOfKey(pageKeyOf(e->key, e->ctrlKey, e->altKey, e->metaKey));
    if (events.empty()) return EM_FALSE;
    static_cast<WebHost*>(host)->push(events);
    return EM_TRUE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* host) {
    static_cast<WebHost*>(host)->focusLost();
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* host) {
    static_cast<WebHost*>(host)->layoutChanged();
    zavik_wake();
    return EM_FALSE;
}

}  // namespace

WebHost::WebHost() : argb_(screenBytes), rgba_(static_cast<std::size_t>(screenBytes) * 4, 0) {
    for (std::size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 0xFF;
    const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback("#screen", this, EM_TRUE, onMouseDown);
    // Moves and releases outside the picture area still count (a drag that
    // leaves it, a button let go over the fullscreen button).
    emscripten_set_mousemove_callback(document, this, EM_TRUE, onMouseMove);
    emscripten_set_mouseup_callback(document, this, EM_TRUE, onMouseUp);
    emscripten_set_keydown_callback(window, this, EM_TRUE, onKeyDown);
    emscripten_set_blur_callback(window, this, EM_TRUE, onBlur);
    emscripten_set_resize_callback(window, this, EM_TRUE, onResize);
    layout();
}

WebHost::~WebHost() { emscripten_html5_remove_all_event_listeners(); }

void WebHost::push(const std::vector<HostEvent>& events) {
    queue_.insert(queue_.end(), events.begin(), events.end());
    zavik_wake();
}

void WebHost::mouse(PageMouse what, PagePoint client, int domButton) {
    push(hostEventsOfMouse(what, client, domButton, PagePoint{zavik_area_left(), zavik_area_top()}, box_));
}

void WebHost::focusLost() {
    HostEvent e;
    e.kind = HostEvent::Kind::allButtonsUp;
    push({e});
}

void WebHost::layout() {
    layoutWanted_ = false;
    changed_ = RowSpan::all();
    const int width = static_cast<int>(zavik_area_width());
    const int height = static_cast<int>(zavik_area_height());
    box_ = letterboxFor(std::max(width, 1), std::max(height, 1));
    const CanvasSize backing = sharpCanvasSize(box_, zavik_pixel_ratio());
    zavik_place_canvas(box_.x, box_.y, box_.w, box_.h, backing.width, backing.height);
    draw();
}

namespace {
constexpr double drawIntervalMs = 1000.0 / 70.0;
}

void WebHost::draw() {
    drawPending_ = false;
    lastDrawMs_ = emscripten_get_now();
    zavik_draw(rgba_.data(), changed_.first, changed_.last);
    changed_ = {};
}

void WebHost::drawIfDue() {
    if (drawPending_ && emscripten_get_now() - lastDrawMs_ >= drawIntervalMs) draw();
}

void WebHost::show(const Frame& frame) {
    if (frame.pointerVisible != arrowShown_) {
        arrowShown_ = frame.pointerVisible;
        zavik_game_arrow(arrowShown_ ? 1 : 0);
    }
    next_.resize(argb_.size());
    renderFrameArgb(frame, next_);
    const RowSpan rows = changedRows(argb_, next_);
    if (rows.empty() && !layoutWanted_) return;  // the same picture: nothing to put
    argb_.swap(next_);
    for (std::size_t i = static_cast<std::size_t>(rows.first) * screenWidth;
         i < static_cast<std::size_t>(rows.last + 1) * screenWidth; ++i) {
        const std::uint32_t c = argb_[i];
        rgba_[i * 4 + 0] = static_cast<std::uint8_t>(c >> 16);
        rgba_[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
        rgba_[i * 4 + 2] = static_cast<std::uint8_t>(c);
    }
    changed_ = changed_.joined(rows);
    if (layoutWanted_) {
        layout();  // draws too
    } else {
        drawPending_ = true;
        drawIfDue();
    }
}

void WebHost::pollEvents(PollReason reason, std::vector<HostEvent>& out) {
    // Only a screen that waits for typed keys looks at the keyboard: the page
    // then opens the soft keyboard on a tap.
    if (reason == PollReason::keyStatus || reason == PollReason::keyRead) zavik_keys_wanted();
    if (layoutWanted_) layout();
    drawIfDue();
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

std::uint64_t WebHost::ticksMs() { return static_cast<std::uint64_t>(emscripten_get_now()); }

std::int64_t WebHost::wallClockSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

void WebHost::sleepMs(std::uint32_t ms) {
    if (!queue_.empty()) return;  // input waits to be polled
    if (drawPending_) {
        // Wake for the held-back picture's turn.
        const double due = lastDrawMs_ + drawIntervalMs - emscripten_get_now();
        ms = std::min<std::uint32_t>(ms, static_cast<std::uint32_t>(std::max(1.0, due + 0.5)));
    }
    zavik_wait(static_cast<int>(ms));
    drawIfDue();
}

void WebHost::waitForInput(std::uint32_t ms) { sleepMs(ms); }

}  // namespace zavik
