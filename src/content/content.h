#pragma once
// What the game loads and where it shows it: the files of every screen, the
// game types with their boards and buttons, the bonus rounds and the story.
// Data only. The game reads it, the data tool paints to it, the data check
// and the modding kit hold a data set to it, so a file or a button that moves
// moves for all of them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "input/button_rect.h"

namespace zavik::content {

// Geometry of a game type's board screen.
struct BoardLayout {
    std::uint8_t cellWidth = 0, cellHeight = 0, tileWidth = 0, tileHeight = 0;
    std::int16_t boardLeft = 0, boardTop = 0, boardRight = 0, boardBottom = 0;
    std::int16_t movesX = 0, movesY = 0, levelX = 0, levelY = 0, bonusX = 0, bonusY = 0;
    std::int16_t targetOffsetX = 0;
    std::uint8_t altTilesOnObject = 0, altTilesOffObject = 0;
};

struct BoardButtons {
    ButtonRect clear, undo, end, altTiles;
};

// Scene objects whose height the game sets after loading the scene.
struct StretchedObjects {
    std::span<const int> objects;
    std::int16_t height = 0;
};

// A picture shown once per run before the type's first board, worth points.
struct IntroPicture {
    const char* picture = nullptr;
    std::int32_t points = 0;
};

struct GameType {
    const char* background;  // page 2, with its palette
    const char* tiles;       // page 1, the board's tiles and the scene's sprites
    const char* scene;
    std::uint8_t switchThreshold;
    BoardLayout layout;
    BoardButtons buttons;
    ButtonRect titleField;  // where the title screen selects it
    StretchedObjects stretched{};
    IntroPicture intro{};
};

inline constexpr int iceStretchedObjects[] = {3, 4, 5};

inline constexpr GameType gameTypes[] = {
    {.background = "ZAV1A.QPC", .tiles = "ZAV1B.QPC", .scene = "ZAV1.ROM", .switchThreshold = 45,
     .layout = {16, 18, 15, 16, 11, 69, 123, 188, 300, 180, 300, 154, 295, 27, 129, 11, 12},
     .buttons = {.clear = {195, 49, 221, 60}, .undo = {165, 49, 192, 60}, .end = {223, 49, 246, 60},
                 .altTiles = {237, 5, 250, 20}},
     .titleField = {11, 117, 24, 132}},
    {.background = "ZAV2A.QPC", .tiles = "ZAV2C.QPC", .scene = "ZAV2.ROM", .switchThreshold = 45,
     .layout = {20, 22, 20, 22, 1, 1, 138, 151, 47, 179, 106, 179, 228, 181, 144, 1, 2},
     .buttons = {.clear = {181, 164, 202, 176}, .undo = {148, 164, 177, 176}, .end = {207, 164, 231, 176},
                 .altTiles = {118, 160, 131, 177}},
     .titleField = {27, 117, 40, 132}},
    {.background = "ZAV3A.QPC", .tiles = "ZAV3B.QPC", .scene = "ZAV3.ROM", .switchThreshold = 15,
     .layout = {20, 22, 20, 22, 1, 2, 138, 151, 47, 179, 106, 179, 228, 181, 148, 1, 2},
     .buttons = {.clear = {181, 164, 202, 176}, .undo = {148, 164, 177, 176}, .end = {207, 164, 231, 176},
                 .altTiles = {118, 160, 131, 177}},
     .titleField = {43, 117, 56, 132}},
    {.background = "ZAV4A.QPC", .tiles = "ZAV4B.QPC", .scene = "ZAV4.ROM", .switchThreshold = 145,
     .layout = {15, 16, 14, 15, 5, 48, 109, 158, 47, 183, 106, 183, 217, 167, 119, 1, 2},
     .buttons = {.clear = {251, 118, 274, 126}, .undo = {33, 1, 60, 8}, .end = {236, 16, 258, 24},
                 .altTiles = {119, 165, 132, 181}},
     .titleField = {59, 117, 72, 132}},
    {.background = "ZAV5A.QPC", .tiles = "ZAV5B.QPC", .scene = "ZAV5.ROM", .switchThreshold = 185,
     .layout = {15, 16, 14, 15, 2, 48, 106, 158, 47, 183, 106, 183, 217, 167, 109, 1, 2},
     .buttons = {.clear = {140, 177, 162, 183}, .undo = {148, 164, 177, 176}, .end = {140, 187, 177, 199},
                 .altTiles = {119, 165, 132, 181}},
     .titleField = {73, 117, 86, 132},
     // The ice land's scene stretches its objects 3 to 5 down to the bottom.
     .stretched = {iceStretchedObjects, 200},
     .intro = {"ZAV201.QPC", 10000}},
};
inline constexpr int gameTypeCount = static_cast<int>(std::size(gameTypes));

// The shooting gallery between levels, in two variants.
struct SceneSpeed {
    int object;
    int speed;
};
struct BonusVariant {
    const char* background;  // page 2, with its palette
    const char* sprites;     // page 1: targets, crosshairs, the hit banner
    const char* scene;
    std::uint8_t switchThreshold;
    std::int8_t jitterRange;  // restarting targets move up or down by up to this
    SceneSpeed speeds[2];
};
inline constexpr BonusVariant bonusVariants[] = {
    {"ZAV20A.QPC", "ZAV20B.QPC", "ZAV20.ROM", 45, 30, {{1, 4}, {2, 3}}},
    {"ZAV21A.QPC", "ZAV21B.QPC", "ZAV21.ROM", 95, 50, {{1, 4}, {2, 3}}},
};
struct BonusScreens {
    const char* opening;       // before every round
    const char* instructions;  // the first round of a run only
    const char* result;        // the score before and after
};
inline constexpr BonusScreens bonusScreens{"ZAV999.QPC", "ZAV998.QPC", "ZAV997.QPC"};

// One step of the story after a level: pictures shown by a dissolve, a null
// name waits for a click, an empty one does nothing.
struct StoryStep {
    const char* pictures[6];
};
inline constexpr const char* click = nullptr;
inline constexpr StoryStep storySteps[] = {
    {{"ZAV110.QPC", "ZAV111.QPC", "ZAV112.QPC", click, "ZAV113.QPC", click}},
    {{"ZAV110.QPC", "ZAV111.QPC", "ZAV120.QPC", click, "ZAV121.QPC", click}},
    {{"ZAV110.QPC", "ZAV111.QPC", "ZAV130.QPC", click, "ZAV131.QPC", click}},
    {{"ZAV140.QPC", click, "ZAV141.QPC", click, "ZAV142.QPC", click}},
    {{"ZAV150.QPC", click, "", "", "", ""}},
    {{"ZAV160.QPC", click, "", "", "", ""}},
    {{"ZAV170.QPC", click, "ZAV171.QPC", click, "", ""}},
    {{"ZAV180.QPC", click, "ZAV181.QPC", click, "", ""}},
    {{"ZAV190.QPC", click, "ZAV191.QPC", click, "", ""}},
};
// After the last step: the end of the story, with its own palette.
inline constexpr const char* storyEnd = "ZAV200.QPC";

// The start: the font, the logo and the title sequence that asks the name.
inline constexpr const char* font = "C_Z66.FNT";
struct LogoFiles {
    const char* parts;   // what rises, with the palette
    const char* second;  // dissolved in after the first rise
};
inline constexpr LogoFiles logo{"QRT0.QPC", "QRT2.QPC"};
struct TitleSequenceFiles {
    const char* opening;      // with the palette
    const char* nameScreen;   // where the name is typed
    const char* nameParts;    // what rises on it
    const char* second;
    const char* secondParts;  // what rises on the second, with the palette
};
inline constexpr TitleSequenceFiles titleSequence{"ZAV94.QPC", "ZAV90A.QPC", "ZAV91.QPC", "ZAV92A.QPC",
                                                  "ZAV93.QPC"};

// The title screen, its extras and the screens it leads to.
struct TitleFiles {
    const char* picture;
    const char* extras;       // the picture the extras are cut from, with its palette
    const char* extrasParts;  // more of them
    const char* levelPicker;  // pixels only: shown with the title's palette
    const char* sceneViewerBackground;
    const char* sceneViewerScene;
};
inline constexpr TitleFiles title{"ZAV0A.QPC", "ZAV0D.QPC", "ZAV0E.QPC", "ZAV0C.PIC", "ZAV10A.QPC", "ZAV10.ROM"};
inline constexpr const char* highscoreScreen = "ZAV95.QPC";
inline constexpr const char* highscoreFile = "ZAVIKHI.DAT";
// The three hidden spots of the title scenery lead to these.
inline constexpr const char* secretPictures[] = {"ZAV202.QPC", "ZAV203.QPC", "ZAV204.QPC"};

// The level end: the score with the bonus line, and the same without it.
struct LevelEndFiles {
    const char* withBonus;
    const char* withoutBonus;
};
inline constexpr LevelEndFiles levelEnd{"ZAV51.QPC", "ZAV52.QPC"};

// Level files: prefix, level number, suffix.
inline constexpr const char* levelFilePrefix = "ZAV";
inline constexpr const char* levelFileSuffix = ".LEV";
inline constexpr int levelFileCount = 100;

}  // namespace zavik::content

// Click areas of the title screen, the level picker and the highscore screen.
// The game reads clicks through them, the data tool paints the controls under
// them and the data check holds the pictures to them.
namespace zavik::title_layout {
// The row of buttons...
inline constexpr ButtonRect levelPickerButton{3, 162, 44, 174};
inline constexpr ButtonRect startButton{52, 162, 103, 174};
inline constexpr ButtonRect highscoresButton{113, 162, 187, 174};
inline constexpr ButtonRect sceneButton{232, 162, 259, 174};
inline constexpr ButtonRect quitButton{287, 162, 315, 174};
// ...(the game-type fields are each game type's titleField) and three hidden
// spots in the scenery: the moon, the tower, the old tree.
inline constexpr ButtonRect secretSpots[3] = {{163, 22, 174, 34}, {97, 43, 127, 91}, {240, 11, 285, 106}};
// Level picker: fewer, more, cancel and accept. Fewer has no left edge:
// every click left of x 12 counts.
inline constexpr ButtonRect pickerFewer{-1, 104, 12, 129};
inline constexpr ButtonRect pickerMore{35, 104, 44, 129};
inline constexpr ButtonRect pickerCancel{10, 67, 35, 77};
inline constexpr ButtonRect pickerAccept{10, 80, 35, 90};
// Highscore screen: the field that resets the table.
inline constexpr ButtonRect highscoreReset{195, 186, 221, 198};
}  // namespace zavik::title_layout

namespace zavik::content {

// Every file the game reads from its data directory, in the order it first
// opens them (the first level only: the others are read as play reaches them).
std::vector<std::string> requiredFiles(std::span<const GameType> types = gameTypes);
std::string levelFileName(int level);

}  // namespace zavik::content
