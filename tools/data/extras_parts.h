#pragma once
// The parts of the extra pictures (logo, title sequence, story, bonus rounds,
// secrets), in the order the data set adds them, and what they share.
#include <string>

#include "data_set.h"
#include "extras_paint.h"

namespace zavik::data {

void addLogo(DataSet& set);             // the logo
void addTitleSequence(DataSet& set);    // the title sequence
void addTitleExtras(DataSet& set);      // the title's extras
void addIceLandWelcome(DataSet& set);   // the ice land's intro picture
void addStory(DataSet& set);            // the story steps and the story end
void addBonusRounds(DataSet& set);      // the bonus screens and both variants
void addSecrets(DataSet& set);          // the secret pictures

namespace extras {

// A group of pictures with a palette of their own: 0 black, 255 white, the
// rest chosen from the paintings.
paint::Group ownPalette();
// The game's text colours mean the same in every palette: 8 dark grey, 9 the
// highlight, 7-14 the highscore rows, 16 the shadow.
void fixTextColours(paint::Group& g);
// Stores a reduced picture in the set.
void store(DataSet& set, const std::string& name, const Canvas& canvas, const PaletteBuilder& palette,
           const std::string& shownWith = "");

// Places of the name entry on the title sequence's last picture: the typed
// name ends at column 239 of row 184, the cursor mark stands at column 242.
inline constexpr int nameRight = 240;
inline constexpr int nameRow = 184;
// Final top row of the rising strips of the title sequence.
inline constexpr int stripFinalY = 3;

}  // namespace extras

}  // namespace zavik::data
