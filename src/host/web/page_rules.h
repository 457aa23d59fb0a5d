#pragma once
// The web host's rules that need no browser: how large the canvas is drawn,
// what the page's mouse and keys mean to the machine, which rows to draw.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/host.h"
#include "machine/letterbox.h"
#include "machine/screen.h"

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
// The key as the machine gets it (a PageKey of kind none gives nothing).
std::vector<HostEvent> hostEventsOfKey(const PageKey& key);

// A page control that has the keyboard's focus (reached by Tab) takes the
// keys that work it; every other key stays the game's.
enum class PageControl { none, button, choice };  // choice: a drop-down list
bool controlTakesKey(PageControl control, std::string_view domKey);

// A mouse event of the page as the machine gets it: first the pointer's
// place (`clientX/Y` and the picture area's corner `areaLeft/Top` in CSS
// pixels, `picture` where the picture lies in the area), then for a press or
// a release its button (the DOM's `button`: 0 left, 1 middle, 2 right; other
// buttons only move). The place comes first, so a press counts where it
// happened.
enum class PageMouse { move, down, up };
struct PagePoint {
    double x = 0, y = 0;
};
std::vector<HostEvent> hostEventsOfMouse(PageMouse what, PagePoint client, int domButton, PagePoint areaCorner,
                                         const Letterbox& picture);

// The rows first..last of the picture, as one band; empty when last < first.
// Only the band that changed is put on the canvas.
struct RowSpan {
    int first = screenHeight, last = -1;
    bool empty() const { return last < first; }
    static RowSpan all() { return {0, screenHeight - 1}; }
    RowSpan joined(const RowSpan& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        return {std::min(first, other.first), std::max(last, other.last)};
    }
};
// The band of rows in which two 320 x 200 frames differ.
RowSpan changedRows(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after);

}  // namespace zavik
