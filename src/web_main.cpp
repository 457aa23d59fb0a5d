// zavik in a browser page: the data set preloaded into /data, the highscore
// table in the browser's storage, the game on the web host.
#include <emscripten.h>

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
    const int status = runZavik(*game, std::cout);
    zavik_game_ended();
    return status;
}
