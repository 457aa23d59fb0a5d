// The non-picture files: font, levels and the factory highscore table.
#include <algorithm>
#include <string>

#include "board/level_file.h"
#include "content/content.h"
#include "level_set.h"

#include "scores/highscores.h"
#include "screens.h"

namespace zavik::data {

void addFont(DataSet& set) {
    const auto& glyphs = fontGlyphs();
    set.addFile(content::font, Bytes(glyphs.begin(), glyphs.end()));
}

// The hundred levels come from the level tools' stored set, checked there
// for solvability, par and a rising difficulty.
void addLevels(DataSet& set) {
    for (const auto& spec : levels::shippedLevelSet()) {
        const auto bytes = levels::levelBytes(spec);
        set.addFile(levelFileName(spec.number), Bytes(bytes.begin(), bytes.end()));
    }
}

void addHighscoreFile(DataSet& set) {
    HighscoreTable table;
    setFactoryEntries(table);
    set.addFile(content::highscoreFile, Bytes(table.bytes.begin(), table.bytes.end()));
}

}  // namespace zavik::data
