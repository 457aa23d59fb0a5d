#include "game/game.h"

namespace zavik {

void enterResult(Game& g) {
    const GameState& s = g.state;
    const HighscoreEntry entry{s.playerName.data(), s.score, s.level, s.startLevel};
    if (!insertHighscore(g.highscores, entry)) return;
    saveHighscores(g.highscores, g.scores, g.errorScreen());
}

bool enterResultOnLeaving(Game& g, Storage& keep) {
    if (!g.gameRunning) return false;
    g.gameRunning = false;
    GameState& s = g.state;
    raiseBestScore(s);
    const HighscoreEntry entry{s.playerName.data(), s.score, s.level, s.startLevel};
    if (!insertHighscore(g.highscores, entry)) return false;
    return keep.save(g.highscores.bytes);
}

}  // namespace zavik
