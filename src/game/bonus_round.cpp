// The shooting-gallery bonus round and the three secret pictures.
#include <algorithm>

#include "game/game.h"
#include "game/game_flow.h"
#include "gfx/palette_effects.h"
#include "gfx/palette_plan.h"
#include "gfx/picture.h"
#include "gfx/rect_copy.h"
#include "gfx/transitions.h"

namespace zavik {

namespace {

struct BonusVariant {
    const char* background;
    const char* sprites;
    const char* scene;
    std::uint8_t switchThreshold;
    std::int8_t jitterRange;
};

constexpr BonusVariant bonusVariants[2] = {
    {"ZAV20A.QPC", "ZAV20B.QPC", "ZAV20.ROM", 45, 30},
    {"ZAV21A.QPC", "ZAV21B.QPC", "ZAV21.ROM", 95, 50},
};

constexpr int startFrames = 1500;
constexpr int startShots = 10;
constexpr int reloadFrames = 20;
constexpr int pointsPerHit = 525;
// Targets are painted in these colours and nothing else in a bonus scene is.
constexpr int targetColourLow = 144;
constexpr int targetColourHigh = 175;

// Places on the sprite page (page 1).
constexpr int readyCrosshairX = 0, reloadingCrosshairX = 13, crosshairY = 188, crosshairSize = 12;
constexpr int bannerX = 233, bannerY = 1, bannerWidth = 86, bannerHeight = 26;

// A random height change for restarting targets, -range..range.
int drawJitter(Random& random, int range) {
    const int p = random.next() * 100 / 32768;
    const int m = random.next() * range / 32768;
    return p <= 50 ? -m : m;
}

}  // namespace

void runBonusRound(Game& g, int variantNumber) {
    Video& v = g.video;
    GameState& s = g.state;
    const BonusVariant& variant = bonusVariants[variantNumber == 0 ? 0 : 1];
    const std::int32_t scoreBefore = s.score;
    copyPage(v, spritePage, savedPage);
    copyPage(v, backgroundPage, sparePage);
    hideCursor(g.input);

    // Opening picture, and the instructions the first time in a run.
    loadPicture(v, g.data, workPage, spritePage, "ZAV999.QPC", takePalette);
    closeInColour(v, palette_plan::black, 5);
    applyPalette(v);
    copyPage(v, spritePage, workPage);
    openOutPage(v, 5);
    waitClick(g.input);
    if (!s.bonusRoundSeen) {
        s.bonusRoundSeen = true;
        loadPicture(v, g.data, workPage, spritePage, "ZAV998.QPC", keepPalette);
        copyPage(v, spritePage, workPage);
        closeInPage(v, 5);
        waitClick(g.input);
    }
    fadeToBlack(v, 3);
    fillPage(v, palette_plan::black, screenPage);

    loadPicture(v, g.data, workPage, backgroundPage, variant.background, takePalette);
    loadPicture(v, g.data, workPage, spritePage, variant.sprites, keepPalette);
    loadScene(g.scene, g.data, variant.scene, g.errorScreen());
    g.scene.frameCounter = 0;
    g.scene.switchThreshold = variant.switchThreshold;
    SceneSpeeds speeds{};
    speeds[1] = 4;
    speeds[2] = 3;
    applyPalette(v);

    int hits = 0;
    int shotsLeft = startShots;
    int reloadTimer = 0;
    int framesLeft = startFrames;
    bool hitShown = false;
    std::uint8_t sampledColour = 0;
    bool& buttonLatch = g.buttonLatch;
    MouseState& mouse = g.input.mouse;
    const std::uint8_t* work = pageBuffer(v, workPage);
    for (;;) {
        const int jitter = drawJitter(g.random, variant.jitterRange);
        composeSceneFrameWithSpeeds(v, g.scene, speeds, jitter);
        drawNumberLeft(v, g.font, workPage, shotsLeft, 10, 16, palette_plan::white);
        drawNumberLeft(v, g.font, workPage, hits, 66, 16, palette_plan::white);
        drawNumber(v, g.font, workPage, framesLeft, 310, 16, palette_plan::white);
        if (hitShown) copyRect(v, spritePage, bannerX, bannerY, bannerWidth, bannerHeight, workPage, 85, 5);

        readMouse(g.input);
        const int px = std::clamp<int>(mouse.x, 8, 308);
        const int py = std::clamp<int>(mouse.y, 8, 188);
        mouse.x = static_cast<std::int16_t>(px - 6);
        mouse.y = static_cast<std::int16_t>(py - 6);
        if (reloadTimer == 0) {
            sampledColour = work[py * screenWidth + px];
            hitShown = false;
            copyRectTransparent(v, spritePage, readyCrosshairX, crosshairY, crosshairSize, crosshairSize,
                                workPage, px - 6, py - 6);
        } else {
            --reloadTimer;
            copyRectTransparent(v, spritePage, reloadingCrosshairX, crosshairY, crosshairSize, crosshairSize,
                                workPage, px - 6, py - 6);
        }
        copyPageRaw(v, work, v.screen.data());

        if (--framesLeft == 0 || shotsLeft == 0) break;
        mouse.buttons = static_cast<std::int16_t>(readButtons(g.input));
        if (!takeNewPress(buttonLatch, mouse.buttons)) continue;
        if (px - 6 < 30 && py - 6 > 170) break;  // the exit corner, bottom left
        if (reloadTimer != 0) continue;
        reloadTimer = reloadFrames;
        if (sampledColour >= targetColourLow && sampledColour <= targetColourHigh) {
            ++hits;
            s.score += framesLeft;
            hitShown = true;
        }
        --shotsLeft;
    }

    s.score += pointsPerHit * hits;
    enterResult(g);
    raiseBestScore(s);

    // Result screen: the score before and after the round.
    loadPicture(v, g.data, workPage, spritePage, "ZAV997.QPC", takePalette);
    copyPage(v, spritePage, workPage);
    closeInColour(v, palette_plan::black, 5);
    applyPalette(v);
    drawNumber(v, g.font, workPage, scoreBefore, 300, 112, palette_plan::white);
    drawNumber(v, g.font, workPage, s.score, 300, 146, palette_plan::white);
    openOutPage(v, 5);
    waitClick(g.input);

    // Back to the game's pictures, scene and board layout.
    copyPage(v, savedPage, spritePage);
    copyPage(v, sparePage, backgroundPage);
    setUpGameTypeScene(g);
    g.boardScreen.altTiles = false;
    g.boardScreen.tileRow = 0;
}

void showSecretPicture(Game& g, int number, std::int16_t points) {
    static constexpr const char* pictures[3] = {"ZAV202.QPC", "ZAV203.QPC", "ZAV204.QPC"};
    Video& v = g.video;
    hideCursor(g.input);
    if (number >= 1 && number <= 3) loadPicture(v, g.data, workPage, backgroundPage, pictures[number - 1], takePalette);
    closeInColour(v, palette_plan::black, 1);
    applyPalette(v);
    revealRowsFromCentre(v, backgroundPage);
    waitClick(g.input);
    g.state.score += points;
}

}  // namespace zavik
