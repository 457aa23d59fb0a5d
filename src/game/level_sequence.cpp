// The game proper: game-type set-up, level start, level end with the score
// transfer, story pictures and the bonus rounds between levels.
#include "board/board_layout.h"
#include "board/board_screen.h"
#include "board/level_file.h"
#include "content/content.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "gfx/palette_effects.h"
#include "gfx/palette_plan.h"
#include "gfx/picture.h"
#include "gfx/transitions.h"

namespace zavik {

namespace {

// gameType indexes the table directly, and an index past its end gives null. GameState starts it
// at 1, the table's second entry.
const content::GameType* currentGameType(const Game& g) {
    return g.state.gameType < g.gameTypes.size() ? &g.gameTypes[g.state.gameType] : nullptr;
}

// Equals 10. Stages 0..8 show storySteps[stage], stage 9 shows the story end, and from 10 on
// nothing happens.
constexpr std::uint8_t lastStoryStage = std::size(content::storySteps) + 1;

// The level end's numbers, right-aligned: the score, the level bonus and the
// best score, one row each; their shadows lie a pixel down and right.
constexpr int numbersRight = 154;
constexpr int scoreRow = 163, bonusRow = 173, bestRow = 183;
constexpr int shadowOffset = 1;

}  // namespace

// The stretched heights are written after loadScene, so they replace the scene file's values for
// those objects.
void setUpGameTypeScene(Game& g) {
    const content::GameType* type = currentGameType(g);
    if (type == nullptr) return;
    loadScene(g.scene, g.data, type->scene, g.errorScreen());
    g.scene.frameCounter = 0;
    g.scene.switchThreshold = type->switchThreshold;
    for (int object : type->stretched.objects) g.scene.rects[object].height = type->stretched.height;
    // The board screen draws and reads clicks through these copies, so they must follow any change
    // of game type.
    g.boardScreen.layout = type->layout;
    g.boardScreen.buttons = type->buttons;
}

void setUpGameType(Game& g) {
    const content::GameType* type = currentGameType(g);
    if (type == nullptr) return;
    Video& v = g.video;
    // Among the shown types, only the fifth has an intro picture. The flag is set before showing
    // it, so it is shown once per run.
    if (type->intro.picture != nullptr && !g.state.type4IntroSeen) {
        g.state.type4IntroSeen = true;
        hideCursor(g.input);
        closeInColour(v, palette_plan::black, 4);
        loadPicture(v, g.data, workPage, backgroundPage, type->intro.picture, takePalette);
        applyPalette(v);
        copyPage(v, backgroundPage, workPage);
        closeInPage(v, 5);
        g.state.score += type->intro.points;
        waitClick(g.input);
    }
    loadPicture(v, g.data, workPage, backgroundPage, type->background, takePalette);
    loadPicture(v, g.data, workPage, spritePage, type->tiles, keepPalette);
    setUpGameTypeScene(g);
    g.boardScreen.altTiles = false;
}

// Each level starts from the clean background kept in savedPage. The level number and par are then
// drawn onto it, with their shadows one pixel down and right.
void beginLevel(Game& g) {
    Video& v = g.video;
    const BoardLayout& layout = g.boardScreen.layout;
    copyPage(v, savedPage, backgroundPage);
    drawNumber(v, g.font, backgroundPage, g.state.level, layout.levelX + 1, layout.levelY + 1,
               palette_plan::shadow);
    drawNumber(v, g.font, backgroundPage, g.state.level, layout.levelX, layout.levelY,
               palette_plan::darkGrey);
    // If the file can't be read, parMoves keeps the previous level's value, and that value is
    // drawn as the par.
    loadLevel(g.board, g.data, g.state.level, g.state.startLevel, g.errorScreen());
    drawNumber(v, g.font, backgroundPage, g.board.parMoves, layout.movesX + 1, layout.movesY + 10,
               palette_plan::shadow);
    drawNumber(v, g.font, backgroundPage, g.board.parMoves, layout.movesX, layout.movesY + 9,
               palette_plan::darkGrey);
    drawTargetPreview(g.boardParts());
    clearBoardForLevel(g.board);
}

void advanceStory(Game& g) {
    Video& v = g.video;
    const std::uint8_t stage = g.state.storyStage;
    if (stage >= lastStoryStage) return;
    g.state.storyStage = static_cast<std::uint8_t>(stage + 1);
    // Stage 9 shows the story end with its own palette instead of a story step.
    if (stage == lastStoryStage - 1) {
        loadPicture(v, g.data, workPage, savedPage, content::storyEnd, takePalette);
        closeInColour(v, palette_plan::black, 5);
        applyPalette(v);
        dissolvePage(v, savedPage);
        waitClick(g.input);
        return;
    }
    // A null entry waits for a click, and an empty string is skipped. Any other name is loaded
    // onto savedPage with the current palette and dissolved in.
    for (const char* picture : content::storySteps[stage].pictures) {
        if (picture == content::click) {
            waitClick(g.input);
        } else if (*picture != 0) {
            loadPicture(v, g.data, workPage, savedPage, picture, keepPalette);
            dissolvePage(v, savedPage);
        }
    }
}

void finishLevel(Game& g) {
    Video& v = g.video;
    GameState& s = g.state;
    // Waiting for release first keeps the click that ended the level from ending the blink loop at
    // once.
    waitForRelease(g.input);
    // The board's palette is saved here, because the level-end picture takes its own palette. It
    // is restored before the board picture is reloaded.
    g.savedPalette = v.currentPalette;
    fillPage(v, palette_plan::black, workPage);
    revealRowsFromEdges(v, workPage);
    loadPicture(v, g.data, workPage, savedPage, content::levelEnd.withBonus, takePalette);
    loadPicture(v, g.data, workPage, sparePage, content::levelEnd.withoutBonus, keepPalette);

    // The bonus is added first, so the screen shows the new score.
    s.score += g.board.levelBonus;
    if (s.score > s.bestScore) s.bestScore = s.score;
    // All shadows first, then the numbers: sparePage is savedPage without the bonus line.
    constexpr int shadowX = numbersRight + shadowOffset;
    drawNumber(v, g.font, savedPage, s.score, shadowX, scoreRow + shadowOffset, palette_plan::shadow);
    drawNumber(v, g.font, savedPage, g.board.levelBonus, shadowX, bonusRow + shadowOffset, palette_plan::shadow);
    drawNumber(v, g.font, savedPage, s.bestScore, shadowX, bestRow + shadowOffset, palette_plan::shadow);
    drawNumber(v, g.font, sparePage, s.score, shadowX, scoreRow + shadowOffset, palette_plan::shadow);
    drawNumber(v, g.font, sparePage, s.bestScore, shadowX, bestRow + shadowOffset, palette_plan::shadow);
    drawNumber(v, g.font, savedPage, s.score, numbersRight, scoreRow, palette_plan::white);
    drawNumber(v, g.font, savedPage, g.board.levelBonus, numbersRight, bonusRow, palette_plan::highlight);
    drawNumber(v, g.font, savedPage, s.bestScore, numbersRight, bestRow, palette_plan::white);
    drawNumber(v, g.font, sparePage, s.score, numbersRight, scoreRow, palette_plan::white);
    drawNumber(v, g.font, sparePage, s.bestScore, numbersRight, bestRow, palette_plan::white);
    applyPalette(v);
    revealRowsFromCentre(v, savedPage);

    // The bonus line blinks until a click.
    constexpr int blinkHalf = 40, blinkPeriod = 80;
    int counter = 0;
    do {
        ++counter;
        // Counts 1..39 show the bonus line and 40..81 hide it. At 81 the counter resets, so one
        // blink cycle is 81 frames.
        if (counter < blinkHalf) showPage(v, savedPage);
        if (counter >= blinkHalf) showPage(v, sparePage);
        if (counter > blinkPeriod) counter = 0;
    } while (readButtons(g.input) == 0);

    ++s.level;
    // Past lastLevel the run wraps to level 1 and the result enters the table, but play goes on.
    if (s.level > s.lastLevel) {
        s.level = 1;
        enterResult(g);
    }
    advanceStory(g);
    // The first variant runs after the 6th level and the second after the 12th. The count then
    // restarts.
    ++s.bonusRoundCounter;
    if (s.bonusRoundCounter == 6) runBonusRound(g, 0);
    if (s.bonusRoundCounter == 12) {
        runBonusRound(g, 1);
        s.bonusRoundCounter = 0;
    }
    fadeToBlack(v, 10);
    fillPage(v, palette_plan::black, screenPage);
    v.currentPalette = g.savedPalette;
    applyPalette(v);
    // The background is reloaded because the story and the bonus rounds drew over the pages. It is
    // copied to savedPage for beginLevel.
    if (const content::GameType* type = currentGameType(g))
        loadPicture(v, g.data, workPage, backgroundPage, type->background, takePalette);
    copyPage(v, backgroundPage, savedPage);
}

LevelResult playBoardLevel(Game& g) {
    const PlayedLevel played = playLevel(g.boardParts(), g.buttonLatch);
    g.buttonLatch = played.buttonLatch;
    if (played.result == LevelResult::left) {
        // The end button: the result goes into the highscore table.
        g.gameRunning = false;  // a message about the table may wait; leaving then adds nothing
        // The best score is raised before the result enters the table, unlike in the bonus round.
        if (g.state.score > g.state.bestScore) g.state.bestScore = g.state.score;
        enterResult(g);
    }
    return played.result;
}

void runGame(Game& g) {
    // Cleared however the game ends, a closed window included.
    struct Running {
        bool& flag;
        // The destructor clears the flag on any way out of runGame, a return or an exception.
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(g.gameRunning);
    Video& v = g.video;
    hideCursor(g.input);
    fadeToBlack(v, 10);
    fillPage(v, palette_plan::black, screenPage);
    g.boardScreen.tileRow = 0;
    setUpGameType(g);
    // savedPage becomes the clean background that every beginLevel restores from.
    copyPage(v, backgroundPage, savedPage);
    fillPage(v, palette_plan::black, screenPage);
    applyPalette(v);
    for (;;) {
        beginLevel(g);
        // Only the end button leaves. Every other result goes through the level end and on to the
        // next level.
        if (playBoardLevel(g) == LevelResult::left) return;
        finishLevel(g);
    }
}

}  // namespace zavik
