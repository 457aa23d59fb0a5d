// zavik in a browser page: the data set preloaded into /data, the highscore
// table in the browser's storage, the game on the web host.
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <memory>

#include "game/game.h"
#include "game/game_flow.h"
#include "host/web/web_host.h"
#include "host/web/web_storage.h"
#include "machine/machine.h"

// The quit field ends the game; the page says so and offers a new start.
EM_JS(void, zavik_game_ended, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});

int main() {
    using namespace zavik;
    WebHost host;
    WebStorage scores("ZAVIKHI.DAT");
    auto machine = std::make_unique<Machine>(host);
    auto game = std::make_unique<Game>(*machine, DataDir("/data"), scores);
    // A fault ends in a line on the console and the page's end, never in an abort.
    int status = 2;
    try {
        status = runZavik(*game, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "zavik: " << e.what() << "\n";
    }
    zavik_game_ended();
    return status;
}
