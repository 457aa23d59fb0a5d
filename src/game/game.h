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
    Palette savedPalette{};
    Random random;

    ErrorScreen errorScreen() { return {video, font, input}; }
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

}  // namespace zavik
