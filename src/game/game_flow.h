#pragma once
// The game flow: start-up pictures, the title screen with its level picker,
// the level sequence with level end and story, bonus rounds and secret
// pictures. Every screen is a loop that returns to its caller.
#include <cstdint>
#include <ostream>

#include "board/board_screen.h"
#include "text/game_texts.h"

namespace zavik {

struct Game;

// The whole program on an opened platform: start-up, title screen until the
// player quits (by the quit button or by closing the window), then the
// farewell line on `console`. Returns the exit status.
int runZavik(Game& g, std::ostream& console);

// The German farewell line.
inline constexpr std::string_view farewellLine = germanTexts.farewell;

// Start-up up to the title screen: seed, font, screen, mouse, logo, title
// pictures with name entry, highscore file, initial progress.
void startUp(Game& g);
void runLogoSequence(Game& g);
void runTitleSequence(Game& g);  // its pictures, then the name entry
// The logo and title pictures up to the name entry, left out when the player
// chose to skip them; Esc skips the rest of them. Keys typed during skipped
// pictures are dropped, so they do not turn up in the name.
void runIntro(Game& g);
// Returns when the player clicks the quit field.
void runTitleScreen(Game& g);
void runLevelPicker(Game& g);

// Level sequence: returns when the player leaves the board with the end button.
void runGame(Game& g);
// One level on the board screen; leaving by the end button enters the result
// into the highscore table.
LevelResult playBoardLevel(Game& g);
void setUpGameType(Game& g);
void beginLevel(Game& g);
void finishLevel(Game& g);
void advanceStory(Game& g);

// The scene part of a game type's set-up, without pictures: scene file,
// frame counter, switch threshold, board layout. Types outside 0..4 do nothing.
void setUpGameTypeScene(Game& g);

// Bonus sequences.
void runBonusRound(Game& g, int variant);
void showSecretPicture(Game& g, int number, std::int16_t points);

}  // namespace zavik
