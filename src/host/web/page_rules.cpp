#include "host/web/page_rules.h"

#include <algorithm>
#include <cmath>

#include "machine/keymap.h"
#include "machine/screen.h"

namespace zavik {

CanvasSize sharpCanvasSize(const Letterbox& box, double devicePixelRatio) {
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // A hair below the next whole factor still counts as it (rounding of
    // fractional device pixels).
    const int fx = std::max(1, static_cast<int>(std::floor(box.w * ratio / screenWidth + 1e-6)));
    const int fy = std::max(1, static_cast<int>(std::floor(box.h * ratio / screenHeight + 1e-6)));
    return CanvasSize{screenWidth * fx, screenHeight * fy};
}

namespace {

struct NamedKey {
    std::string_view dom;
    HostKey key;
};
constexpr NamedKey namedKeys[] = {
    {"Enter", HostKey::enter},     {"Escape", HostKey::escape},     {"Backspace", HostKey::backspace},
    {"Delete", HostKey::del},        {"Insert", HostKey::insert},
    {"Home", HostKey::home},       {"End", HostKey::end},           {"PageUp", HostKey::pageUp},
    {"PageDown", HostKey::pageDown}, {"ArrowUp", HostKey::up},      {"ArrowDown", HostKey::down},
    {"ArrowLeft", HostKey::left},  {"ArrowRight", HostKey::right},  {"F1", HostKey::f1},
    {"F2", HostKey::f2},           {"F3", HostKey::f3},             {"F4", HostKey::f4},
    {"F6", HostKey::f6},           {"F7", HostKey::f7},             {"F8", HostKey::f8},
    {"F9", HostKey::f9},           {"F10", HostKey::f10},
};

}  // namespace

RowSpan changedRows(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after) {
    const auto rowDiffers = [&](int y) {
        const auto start = static_cast<std::ptrdiff_t>(y) * screenWidth;
        return !std::equal(before.begin() + start, before.begin() + start + screenWidth, after.begin() + start);
    };
    if (before.size() != after.size()) return RowSpan::all();
    RowSpan span;
    int y = 0;
    while (y < screenHeight && !rowDiffers(y)) ++y;
    if (y == screenHeight) return span;
    span.first = y;
    for (y = screenHeight - 1; !rowDiffers(y); --y) {
    }
    span.last = y;
    return span;
}

PageKey pageKeyOf(std::string_view domKey, bool ctrl, bool alt, bool meta) {
    PageKey k;
    // Ctrl alone and Meta are the browser's shortcuts; Ctrl with Alt is AltGr
    // on many layouts and types characters.
    if (meta || (ctrl && !alt)) return k;
    // A key that types is one well-formed character; the rest have names.
    const Utf8Char c = firstUtf8Char(domKey);
    if (c.wellFormed && c.length == domKey.size()) {
        k.kind = PageKey::Kind::character;
        k.character = c.codePoint;
        return k;
    }
    if (alt) return k;
    // F5 (reload), F11 (fullscreen), F12 (developer tools) and Tab (to the
    // page's controls, e.g. the fullscreen button) stay the browser's.
    for (const NamedKey& n : namedKeys) {
        if (n.dom == domKey) {
            k.kind = PageKey::Kind::named;
            k.key = n.key;
            return k;
        }
    }
    return k;
}

std::vector<HostEvent> hostEventsOfKey(const PageKey& key) {
    HostEvent e;
    switch (key.kind) {
        case PageKey::Kind::none: return {};
        case PageKey::Kind::character:
            e.kind = HostEvent::Kind::text;
            e.character = key.character;
            break;
        case PageKey::Kind::named:
            e.kind = HostEvent::Kind::key;
            e.key = key.key;
            break;
    }
    return {e};
}

bool controlTakesKey(PageControl control, std::string_view domKey) {
    switch (control) {
        case PageControl::none: return false;
        case PageControl::button: return domKey == "Enter" || domKey == " ";
        case PageControl::choice:
            for (std::string_view k : {"Enter", " ", "ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown"})
                if (domKey == k) return true;
            return false;
    }
    return false;
}

std::vector<HostEvent> hostEventsOfMouse(PageMouse what, PagePoint client, int domButton, PagePoint areaCorner,
                                         const Letterbox& picture) {
    std::vector<HostEvent> out;
    HostEvent moved;
    moved.kind = HostEvent::Kind::pointerMoved;
    // The centre of the CSS pixel under the pointer.
    moved.x = client.x - areaCorner.x + 0.5;
    moved.y = client.y - areaCorner.y + 0.5;
    moved.picture = picture;
    out.push_back(moved);
    if (what == PageMouse::move) return out;
    int bit = 0;
    switch (domButton) {
        case 0: bit = 1; break;
        case 1: bit = 4; break;
        case 2: bit = 2; break;
        default: return out;  // back, forward: the mouse driver knew three buttons
    }
    HostEvent pressed;
    pressed.kind = what == PageMouse::down ? HostEvent::Kind::buttonDown : HostEvent::Kind::buttonUp;
    pressed.button = bit;
    out.push_back(pressed);
    return out;
}

}  // namespace zavik
