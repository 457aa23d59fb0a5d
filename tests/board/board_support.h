#pragma once
// A board screen on the headless back end: layout of a game type, a tile
// picture on page 1 in which tile v is solid colour 100 + v (alternate row:
// 150 + v), a pointer of colour 250 and a plain background of colour 7.
#include "board/board_layout.h"
#include "board/level_file.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "gfx/rect_copy.h"
#include "support/test_support.h"

namespace zavik::testing {

inline constexpr std::uint8_t backgroundColour = 7;
inline constexpr std::uint8_t pointerColour = 250;
inline std::uint8_t tileColour(int v) {
    return static_cast<std::uint8_t>(100 + v);
}
inline std::uint8_t altTileColour(int v) {
    return static_cast<std::uint8_t>(150 + v);
}

inline void fillRect(Page& page, int x, int y, int w, int h, std::uint8_t colour) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) page[row * screenWidth + col] = colour;
}

struct BoardRig : Rig {
    // Scripts end with an explicit quit() where a loop must be stopped.
    explicit BoardRig(int type = 1) {
        platform.setQuitWhenScriptEnds(false);
        Game& game = g();
        game.state.gameType = static_cast<std::uint8_t>(type);
        game.boardScreen.layout = content::gameTypes[type].layout;
        game.boardScreen.buttons = content::gameTypes[type].buttons;
        const BoardLayout& l = game.boardScreen.layout;
        Page& tiles = game.video.pages[0];
        for (int v = 1; v * l.tileWidth + l.tileWidth <= screenWidth; ++v) {
            fillRect(tiles, v * l.tileWidth, 0, l.tileWidth, l.tileHeight, tileColour(v));
            fillRect(tiles, v * l.tileWidth, l.tileHeight + 1, l.tileWidth, l.tileHeight, altTileColour(v));
        }
        fillRect(tiles, 0, 188, 12, 12, pointerColour);
        game.video.pages[1].fill(backgroundColour);
        for (std::size_t i = 0; i < game.font.data.size(); ++i) game.font.data[i] = blockFont()[i];
    }
    // Centre of a board cell on the screen.
    int cellX(int column) {
        const BoardLayout& l = g().boardScreen.layout;
        return l.boardLeft + 1 + column * l.cellWidth + l.cellWidth / 2;
    }
    int cellY(int row) {
        const BoardLayout& l = g().boardScreen.layout;
        return l.boardTop + 1 + row * l.cellHeight + l.cellHeight / 2;
    }
    // The player moves first and presses after: the board loop takes the
    // position of the frame drawn before the press.
    void clickAt(int x, int y, int buttons = 1) {
        platform.moveTo(x, y);
        platform.waitMs(30);
        platform.press(buttons);
        platform.waitMs(40);
        platform.release();
        platform.waitMs(40);
    }
    std::uint8_t shown(int x, int y) const { return platform.shownScreen()[y * screenWidth + x]; }
    std::uint8_t onPage(int page, int x, int y) { return g().video.pages[page - 1][y * screenWidth + x]; }
    void writeLevel(int level, std::uint8_t colours, std::uint8_t rule, std::int16_t par,
                    const Board& target) {
        dir.write("data/" + levelFileName(level), encodeLevel(colours, rule, par, target));
    }
};

}  // namespace zavik::testing
