/*
 * One entry per game type in each of these parallel arrays, indexed by the game type number, so
 * entry n of the layout table and entry n of each button table describe the same game type. The
 * numbers are positions and sizes in pixels on the screen page, taken as they stand; the order of
 * the layout fields is listed below.
 */
#include "board/board_layout.h"

namespace zavik {

// cellWidth, cellHeight, tileWidth, tileHeight, boardLeft, boardTop,
// boardRight, boardBottom, movesX, movesY, levelX, levelY, bonusX, bonusY,
// targetOffsetX, altTilesOnObject, altTilesOffObject
const BoardLayout boardLayouts[gameTypeCount] = {
    {16, 18, 15, 16, 11, 69, 123, 188, 300, 180, 300, 154, 295, 27, 129, 11, 12},
    {20, 22, 20, 22, 1, 1, 138, 151, 47, 179, 106, 179, 228, 181, 144, 1, 2},
    {20, 22, 20, 22, 1, 2, 138, 151, 47, 179, 106, 179, 228, 181, 148, 1, 2},
    {15, 16, 14, 15, 5, 48, 109, 158, 47, 183, 106, 183, 217, 167, 119, 1, 2},
    {15, 16, 14, 15, 2, 48, 106, 158, 47, 183, 106, 183, 217, 167, 109, 1, 2},
};

// Game types 1 and 2 share every button rectangle, so a change to one of them must be made to the
// other as well to keep them alike.
const ButtonRect clearButtons[gameTypeCount] = {
    {195, 49, 221, 60},   {181, 164, 202, 176}, {181, 164, 202, 176},
    {251, 118, 274, 126}, {140, 177, 162, 183},
};
const ButtonRect undoButtons[gameTypeCount] = {
    {165, 49, 192, 60}, {148, 164, 177, 176}, {148, 164, 177, 176}, {33, 1, 60, 8}, {148, 164, 177, 176},
};
const ButtonRect endButtons[gameTypeCount] = {
    {223, 49, 246, 60}, {207, 164, 231, 176}, {207, 164, 231, 176}, {236, 16, 258, 24}, {140, 187, 177, 199},
};
const ButtonRect altTilesButtons[gameTypeCount] = {
    {237, 5, 250, 20}, {118, 160, 131, 177}, {118, 160, 131, 177}, {119, 165, 132, 181}, {119, 165, 132, 181},
};

}  // namespace zavik
