// zavik in a browser page: the chosen language's data set written into /data
// by the page, the highscore table in the browser's storage, the game on the
// web host.
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <memory>
#include <span>
#include <string_view>

#include "game/game.h"
#include "game/game_flow.h"
#include "host/web/web_host.h"
#include "host/web/web_storage.h"
#include "machine/language.h"
#include "machine/machine.h"

// The quit field ends the game; the page says so and offers a new start.
EM_JS(void, zavik_game_ended, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});

namespace {

// Keeps the table at once (the page may be gone a moment later): the page's
// storage is written in the background, so this copy goes into the
// synchronous local storage, and the next start moves it into the database.
EM_JS(int, zavik_keep_now, (const char* name, const unsigned char* bytes, int size), {
    try {
        let text = "";
        for (let i = 0; i < size; ++i) text += String.fromCharCode(HEAPU8[bytes + i]);
        localStorage.setItem('zavik-pending:' + UTF8ToString(name), btoa(text));
        return 1;
    } catch (e) {
        console.warn('highscore storage: ' + e);
        return 0;
    }
});

class KeepNow : public zavik::Storage {
public:
    zavik::StoredFile load(std::size_t) override { return {}; }
    bool save(std::span<const std::uint8_t> bytes) override {
        return zavik_keep_now(zavik::content::highscoreFile, bytes.data(), static_cast<int>(bytes.size())) == 1;
    }
};

// The page's remembered choice to skip the intro.
EM_JS(int, zavik_skip_intro_chosen, (), { return Module.zavikSkipIntro ? 1 : 0; });

zavik::Game* runningGame = nullptr;
zavik::Departure departure;

}  // namespace

// The page is left (pagehide): a game in progress leaves its result in the
// table. Called while the game loop is suspended; it does not wait.
extern "C" EMSCRIPTEN_KEEPALIVE int zavik_leave() {
    if (runningGame == nullptr) return 0;
    KeepNow keep;
    departure = zavik::leaveGame(*runningGame, keep);
    return departure.duringGame ? 1 : 0;
}

// The page came back from the browser's page cache (pageshow): the game goes
// on, so the result entered on leaving is taken back out of the table.
extern "C" EMSCRIPTEN_KEEPALIVE void zavik_back() {
    if (runningGame == nullptr) return;
    KeepNow keep;
    zavik::returnToGame(*runningGame, departure, keep);
    departure = {};
}

// The page passes its language as "--language de|en"; the data pack it loaded
// holds that language's set.
int main(int argc, char** argv) {
    using namespace zavik;
    Language language = Language::german;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--language") language = languageNamed(argv[i + 1]).value_or(language);
    WebHost host;
    WebStorage scores(content::highscoreFile);
    auto machine = std::make_unique<Machine>(host);
    auto game = std::make_unique<Game>(*machine, DataDir("/data"), scores);
    game->language = language;
    game->skipIntro = zavik_skip_intro_chosen() == 1;
    // A fault ends in a line on the console and the page's end, never in an abort.
    int status = 2;
    runningGame = game.get();
    try {
        status = runZavik(*game, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "zavik: " << e.what() << "\n";
    }
    runningGame = nullptr;
    zavik_game_ended();
    return status;
}
