/*
 * Draws a file error message and waits for a key.
 */
#include "game/game.h"

namespace zavik {

void showFileError(Game& g, std::string_view message) {
    drawText(g.video, g.font, 0, message, -1, 10, 255);
    g.video.screenChanged();
    readKey(g.input);
}

}  // namespace zavik
