#pragma once
// The game's progress variables.
#include <array>
#include <cstdint>

namespace zavik {

struct GameState {
    std::int16_t level = 1;
    std::int16_t startLevel = 1;
    std::int16_t lastLevel = 100;
    std::int32_t score = 0;
    std::int32_t bestScore = 0;
    std::uint8_t gameType = 1;
    std::uint8_t storyStage = 0;
    std::uint8_t bonusRoundCounter = 0;
    std::array<char, 11> playerName{'N', 'O', 'N', 'A', 'M', 'E', '!', 0};
    bool bonusRoundSeen = false;
    bool titleExtrasShown = false;
    std::uint8_t titleVisits = 0;
    bool type4IntroSeen = false;
    std::array<bool, 3> secretFound{};
};

// The best score of the run follows the score. Each caller raises it where
// the original did: before the level end's picture is drawn, before or after
// the result goes into the highscore table.
inline void raiseBestScore(GameState& s) {
    if (s.score > s.bestScore) s.bestScore = s.score;
}

}  // namespace zavik
