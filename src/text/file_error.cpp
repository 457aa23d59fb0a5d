#include "text/file_error.h"

#include "gfx/palette_plan.h"

namespace zavik {

void showFileError(const ErrorScreen& screen, std::string_view message) {
    drawText(screen.video, screen.font, screenPage, message, -1, 10, palette_plan::white);
    screen.video.screenChanged();
    readKey(screen.input);
}

}  // namespace zavik
