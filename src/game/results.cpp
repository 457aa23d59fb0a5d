/*
 * Enters a run's result into the highscore table. enterResult saves through saveHighscores with
 * the error screen. enterResultOnLeaving, which leaveGame calls after taking a Departure snapshot,
 * ends the running game, calls raiseBestScore and writes the table's raw bytes through a Storage.
 * returnToGame undoes that from the snapshot and writes storage again only when the table bytes
 * differ. A result that insertHighscore refuses causes no write.
 */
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

Departure leaveGame(Game& g, Storage& keep) {
    Departure left{g.gameRunning, g.highscores, g.state.bestScore};
    enterResultOnLeaving(g, keep);
    return left;
}

void returnToGame(Game& g, const Departure& left, Storage& keep) {
    if (!left.duringGame) return;
    g.gameRunning = true;
    g.state.bestScore = left.bestScoreBefore;
    if (g.highscores.bytes == left.tableBefore.bytes) return;
    g.highscores = left.tableBefore;
    keep.save(g.highscores.bytes);
}

}  // namespace zavik
