#pragma once
// The words the game writes by itself, one table per language; every other
// word the player reads is painted into the pictures of the data set of the
// same language. German is the game as it always was.
#include <string_view>

#include "machine/language.h"

namespace zavik {

struct GameTexts {
    std::string_view loadError;       // a scene or level file that cannot be read
    std::string_view highscoreError;  // the highscore file cannot be read or written
    std::string_view farewell;        // on the console as the program ends (UTF-8)
    // Written over the level picker's lake once a bonus round was played: a
    // joke after the photo safari.
    std::string_view pickerRemark;
};

inline constexpr GameTexts germanTexts{
    .loadError = "FEHLER BEIM LADEN",
    .highscoreError = "FEHLER HIGHSCORE",
    .farewell = "DANKE F\xC3\x9CR IHR INTERESSE AN DIESEM KRAVENTIX-GAME",
    .pickerRemark = "TJA ICH BIN NUR GEMALT - NICHT FOTOGRAFIERT !",
};

inline constexpr GameTexts englishTexts{
    .loadError = "ERROR LOADING FILE",
    .highscoreError = "HIGHSCORE ERROR",
    .farewell = "THANK YOU FOR YOUR INTEREST IN THIS KRAVENTIX GAME",
    .pickerRemark = "WELL, I'M ONLY PAINTED - NOT PHOTOGRAPHED!",
};

constexpr const GameTexts& gameTexts(Language language) {
    return language == Language::english ? englishTexts : germanTexts;
}

}  // namespace zavik
