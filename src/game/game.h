#pragma once
// Everything the game keeps, one instance per run. Tests create a fresh Game
// for every case; nothing survives in hidden static state.
#include "board/board_model.h"
#include "board/board_screen.h"
#include "content/content.h"
#include "game/game_state.h"
#include "game/random.h"
#include "gfx/video.h"
#include "input/input.h"
#include "machine/data_dir.h"
#include "machine/machine.h"
#include "machine/storage.h"
#include "scene/scene.h"
#include "scores/highscores.h"
#include "text/file_error.h"
#include "text/font.h"
#include "text/game_texts.h"

namespace zavik {

struct Game {
    // `scores` keeps the player's highscore table; the factory table in the
    // data directory is used while it holds none.
    Game(Machine& machine, DataDir dataDir, Storage& scores)
        : machine(machine), video(machine), input(machine), data(std::move(dataDir)), scores(scores) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Machine& machine;
    Video video;
    Input input;
    DataDir data;
    Storage& scores;

    // The game types the title screen offers; a test may give its own table.
    std::span<const content::GameType> gameTypes{content::gameTypes};

    Font font;
    GameState state;
    BoardModel board;
    BoardScreen boardScreen;
    SceneTable scene;
    HighscoreTable highscores;
    // The press latch of the board loop, which the bonus round goes on with.
    bool buttonLatch = false;
    // Between the start button and the end of the game: a player who leaves
    // the program now leaves a result behind.
    bool gameRunning = false;
    // A returning player's choice: straight to the name entry.
    bool skipIntro = false;
    Palette savedPalette{};
    Random random;
    // The language of the game's own words; the data directory has the same.
    Language language = Language::german;
    // Chosen on the command line: the level a run starts at, and whether the
    // game starts at once instead of waiting on the title screen's START.
    std::int16_t firstLevel = 1;
    bool startAtOnce = false;

    const GameTexts& texts() const { return gameTexts(language); }
    ErrorScreen errorScreen() { return {video, font, input, texts()}; }
    BoardParts boardParts() { return {video, input, font, scene, board, boardScreen}; }
};

// The current result into the highscore table; the table is saved when the
// result entered it, and a failed save is reported.
void enterResult(Game& g);

// The player leaves the program in the middle of a game (closes the tab or
// the window): the running game's result enters the table as the end button
// would put it, and `keep` stores the table. Once per game; outside a game
// nothing happens. It never waits, draws or shows a message, so a host may
// call it from its close handler while the game loop is suspended. Returns
// true when a changed table was stored.
bool enterResultOnLeaving(Game& g, Storage& keep);
inline bool enterResultOnLeaving(Game& g) { return enterResultOnLeaving(g, g.scores); }

// A browser may bring a left page back from its page cache, and the game goes
// on. What leaving changed is kept, so the return can take it back: the game
// runs again and enters its result once, when it really ends.
struct Departure {
    bool duringGame = false;
    HighscoreTable tableBefore;
    std::int32_t bestScoreBefore = 0;
};
Departure leaveGame(Game& g, Storage& keep);
// `keep` stores the table as it was before leaving (when leaving changed it).
void returnToGame(Game& g, const Departure& left, Storage& keep);

}  // namespace zavik
