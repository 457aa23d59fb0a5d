#include "text/file_error.h"

namespace zavik {

void showFileError(const ErrorScreen& screen, std::string_view message) {
    drawText(screen.video, screen.font, 0, message, -1, 10, 255);
    screen.video.screenChanged();
    readKey(screen.input);
}

}  // namespace zavik
