#pragma once
// The web host's rules that need no browser: how large the canvas is drawn
// and what a key of the page means to the game.
#include <string_view>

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

}  // namespace zavik
