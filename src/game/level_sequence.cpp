// The game proper: game-type set-up, level start, level end with the score
// transfer, story pictures and the bonus rounds between levels.
#include "board/board_layout.h"
#include "board/board_screen.h"
#include "board/level_file.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "gfx/palette_effects.h"
#include "gfx/palette_plan.h"
#include "gfx/picture.h"
#include "gfx/transitions.h"

namespace zavik {

namespace {

struct GameTypeSetUp {
    const char* background;
    const char* tiles;
    const char* scene;
    std::uint8_t switchThreshold;
};

constexpr GameTypeSetUp gameTypes[gameTypeCount] = {
    {"ZAV1A.QPC", "ZAV1B.QPC", "ZAV1.ROM", 45},   {"ZAV2A.QPC", "ZAV2C.QPC", "ZAV2.ROM", 45},
    {"ZAV3A.QPC", "ZAV3B.QPC", "ZAV3.ROM", 15},   {"ZAV4A.QPC", "ZAV4B.QPC", "ZAV4.ROM", 145},
    {"ZAV5A.QPC", "ZAV5B.QPC", "ZAV5.ROM", 185},
};

const GameTypeSetUp* currentGameType(const Game& g) {
    return g.state.gameType < gameTypeCount ? &gameTypes[g.state.gameType] : nullptr;
}

// One story step: pictures into page 3, shown by a dissolve; a null name
// marks a click.
struct StoryStep {
    const char* pictures[6];
};
constexpr const char* click = nullptr;
constexpr StoryStep storySteps[9] = {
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
constexpr std::uint8_t lastStoryStage = 10;

}  // namespace

void setUpGameTypeScene(Game& g) {
    const GameTypeSetUp* type = currentGameType(g);
    if (type == nullptr) return;
    loadScene(g.scene, g.data, type->scene, g.errorScreen());
    g.scene.frameCounter = 0;
    g.scene.switchThreshold = type->switchThreshold;
    if (g.state.gameType == 4) {
        for (int object : {3, 4, 5}) g.scene.rects[object].height = 200;
    }
    g.boardScreen.layout = boardLayouts[g.state.gameType];
}

void setUpGameType(Game& g) {
    const GameTypeSetUp* type = currentGameType(g);
    if (type == nullptr) return;
    Video& v = g.video;
    if (g.state.gameType == 4 && !g.state.type4IntroSeen) {
        g.state.type4IntroSeen = true;
        hideCursor(g.input);
        closeInColour(v, palette_plan::black, 4);
        loadPicture(v, g.data, workPage, backgroundPage, "ZAV201.QPC", takePalette);
        applyPalette(v);
        copyPage(v, backgroundPage, workPage);
        closeInPage(v, 5);
        g.state.score += 10000;
        waitClick(g.input);
    }
    loadPicture(v, g.data, workPage, backgroundPage, type->background, takePalette);
    loadPicture(v, g.data, workPage, spritePage, type->tiles, keepPalette);
    setUpGameTypeScene(g);
    g.boardScreen.altTiles = false;
}

void beginLevel(Game& g) {
    Video& v = g.video;
    const BoardLayout& layout = g.boardScreen.layout;
    copyPage(v, savedPage, backgroundPage);
    const Shadow shadow{palette_plan::shadow};
    drawShadowedNumber(v, g.font, backgroundPage, g.state.level, layout.levelX, layout.levelY,
                       palette_plan::darkGrey, shadow);
    loadLevel(g.board, g.data, g.state.level, g.state.startLevel, g.errorScreen());
    drawShadowedNumber(v, g.font, backgroundPage, g.board.parMoves, layout.movesX, layout.movesY + 9,
                       palette_plan::darkGrey, shadow);
    drawTargetPreview(g.boardParts());
    clearBoardForLevel(g.board);
}

void advanceStory(Game& g) {
    Video& v = g.video;
    const std::uint8_t stage = g.state.storyStage;
    if (stage >= lastStoryStage) return;
    g.state.storyStage = static_cast<std::uint8_t>(stage + 1);
    if (stage == lastStoryStage - 1) {
        loadPicture(v, g.data, workPage, savedPage, "ZAV200.QPC", takePalette);
        closeInColour(v, palette_plan::black, 5);
        applyPalette(v);
        dissolvePage(v, savedPage);
        waitClick(g.input);
        return;
    }
    for (const char* picture : storySteps[stage].pictures) {
        if (picture == click) {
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
    waitForRelease(g.input);
    g.savedPalette = v.currentPalette;
    fillPage(v, palette_plan::black, workPage);
    revealRowsFromEdges(v, workPage);
    loadPicture(v, g.data, workPage, savedPage, "ZAV51.QPC", takePalette);
    loadPicture(v, g.data, workPage, sparePage, "ZAV52.QPC", keepPalette);

    // The bonus is added first, so the screen shows the new score.
    s.score += g.board.levelBonus;
    raiseBestScore(s);
    // The second picture lacks the bonus line, so that it blinks.
    const Shadow shadow{palette_plan::shadow};
    for (PageId page : {savedPage, sparePage}) {
        drawShadowedNumber(v, g.font, page, s.score, 154, 163, palette_plan::white, shadow);
        if (page == savedPage)
            drawShadowedNumber(v, g.font, page, g.board.levelBonus, 154, 173, palette_plan::highlight, shadow);
        drawShadowedNumber(v, g.font, page, s.bestScore, 154, 183, palette_plan::white, shadow);
    }
    applyPalette(v);
    revealRowsFromCentre(v, savedPage);

    // The bonus line blinks until a click.
    int counter = 0;
    do {
        ++counter;
        if (counter < 40) showPage(v, savedPage);
        if (counter >= 40) showPage(v, sparePage);
        if (counter > 80) counter = 0;
    } while (readButtons(g.input) == 0);

    ++s.level;
    if (s.level > s.lastLevel) {
        s.level = 1;
        enterResult(g);
    }
    advanceStory(g);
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
    if (const GameTypeSetUp* type = currentGameType(g))
        loadPicture(v, g.data, workPage, backgroundPage, type->background, takePalette);
    copyPage(v, backgroundPage, savedPage);
}

LevelResult playBoardLevel(Game& g) {
    const PlayedLevel played = playLevel(g.boardParts(), g.state.gameType, g.buttonLatch);
    g.buttonLatch = played.buttonLatch;
    if (played.result == LevelResult::left) {
        // The end button: the result goes into the highscore table.
        g.gameRunning = false;  // a message about the table may wait; leaving then adds nothing
        raiseBestScore(g.state);
        enterResult(g);
    }
    return played.result;
}

void runGame(Game& g) {
    // Cleared however the game ends, a closed window included.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(g.gameRunning);
    Video& v = g.video;
    hideCursor(g.input);
    fadeToBlack(v, 10);
    fillPage(v, palette_plan::black, screenPage);
    g.boardScreen.tileRow = 0;
    setUpGameType(g);
    copyPage(v, backgroundPage, savedPage);
    fillPage(v, palette_plan::black, screenPage);
    applyPalette(v);
    for (;;) {
        beginLevel(g);
        if (playBoardLevel(g) == LevelResult::left) return;
        finishLevel(g);
    }
}

}  // namespace zavik
