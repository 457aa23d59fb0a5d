// The non-picture files: font, levels and the factory highscore table.
#include <algorithm>
#include <string>

#include "scores/highscores.h"
#include "screens.h"

namespace zavik::data {

void addFont(DataSet& set) {
    const auto& glyphs = fontGlyphs();
    set.addFile("C_Z66.FNT", Bytes(glyphs.begin(), glyphs.end()));
}

namespace {

// A few hand-made levels, used while the level generator is not part of the
// build: colour count, rule 0, par, then the target column by column (c * 8 + r).
Bytes placeholderLevel(int level) {
    // Target: a small cross of coloured cells; each cell's colour follows
    // from the order of clicks (row by row, left to right), so it is solvable.
    int colours = 5;
    int size = 1 + level % 3;  // arm length
    Bytes out(68, 0);
    out[0] = static_cast<std::uint8_t>(colours);
    out[1] = 0;
    std::uint8_t target[8][8]{};
    bool on[8][8]{};
    for (int d = -size; d <= size; ++d) {
        on[3 + d][3] = true;
        on[3][3 + d] = true;
    }
    // Play the clicks in row-major order on an empty board.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            if (!on[c][r]) continue;
            target[c][r] = 1;
            const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                int nc = c + dc[k], nr = r + dr[k];
                if (nc < 0 || nr < 0 || nc > 6 || nr > 6 || target[nc][nr] == 0) continue;
                target[nc][nr] = static_cast<std::uint8_t>(target[nc][nr] % colours + 1);
            }
        }
    int moves = 4 * size + 1;
    out[2] = static_cast<std::uint8_t>(moves & 0xFF);
    out[3] = static_cast<std::uint8_t>(moves >> 8);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) out[4 + static_cast<std::size_t>(c * 8 + r)] = target[c][r];
    return out;
}

}  // namespace

void addLevels(DataSet& set) {
    for (int level = 1; level <= 100; ++level)
        set.addFile("ZAV" + std::to_string(level) + ".LEV", placeholderLevel(level));
}

void addHighscoreFile(DataSet& set) {
    HighscoreTable table;
    for (int slot = 0; slot < highscoreSlots; ++slot) {
        table.setName(slot, "KRAVENTIX");
        table.setScore(slot, 2000);
        table.setLevel(slot, 1);
        table.setStartLevel(slot, 1);
    }
    set.addFile("ZAVIKHI.DAT", Bytes(table.bytes.begin(), table.bytes.end()));
}

}  // namespace zavik::data
