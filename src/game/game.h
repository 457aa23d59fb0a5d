#pragma once
// Everything the game keeps, one instance per run. Tests create a fresh Game
// for every case; nothing survives in hidden static state.
#include <array>
#include <filesystem>
#include <string>

#include "board/board_model.h"
#include "board/board_screen.h"
#include "game/game_state.h"
#include "game/random.h"
#include "gfx/video.h"
#include "input/input.h"
#include "platform/data_dir.h"
#include "scene/scene.h"
#include "scores/highscores.h"
#include "text/font.h"

namespace zavik {

struct Game {
    Game(Platform& platform, DataDir dataDir, std::filesystem::path highscorePath)
        : platform(platform), video(platform), input(platform), data(std::move(dataDir)),
          highscorePath(std::move(highscorePath)) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform& platform;
    Video video;
    Input input;
    DataDir data;
    // The player's writable highscore file; the factory table in the data
    // directory is used while it does not exist yet.
    std::filesystem::path highscorePath;

    Font font;
    GameState state;
    BoardModel board;
    BoardScreen boardScreen;
    SceneTable scene;
    HighscoreTable highscores;
    bool highscoreChanged = false;
    Palette savedPalette{};
    Random random;
    char textBuffer[24] = {};
    char hintText[24] = {};
};

// A file error: the message centred at row 10 straight onto the screen, then
// one key press.
void showFileError(Game& g, std::string_view message);

}  // namespace zavik
