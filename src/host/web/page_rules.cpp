#include "host/web/page_rules.h"

#include <algorithm>
#include <cmath>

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

// The first code point of UTF-8 text and how many bytes it took; 0 bytes
// for text that is not one well-formed character.
char32_t firstCodePoint(std::string_view s, std::size_t& length) {
    length = 0;
    if (s.empty()) return 0;
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 4;
    if (extra > 3 || s.size() < extra + 1) return 0;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    length = extra + 1;
    return c;
}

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
    std::size_t length = 0;
    const char32_t c = firstCodePoint(domKey, length);
    if (length != 0 && length == domKey.size()) {
        k.kind = PageKey::Kind::character;
        k.character = c;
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

}  // namespace zavik
