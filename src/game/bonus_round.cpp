// The shooting-gallery bonus round and the three secret pictures.
#include <algorithm>

#include "content/content.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "gfx/palette_effects.h"
#include "gfx/palette_plan.h"
#include "gfx/picture.h"
#include "gfx/rect_copy.h"
#include "gfx/transitions.h"

namespace zavik {

namespace {

// framesLeft counts down from here. It is also what each hit adds to the score at once, so early
// hits are worth more.
constexpr int startFrames = 1500;
constexpr int startShots = 10;
// During these frames after a shot, clicks are ignored and cost no shot.
constexpr int reloadFrames = 20;
// Added per hit after the round ends, on top of the frames-left points.
constexpr int pointsPerHit = 525;
// Targets are painted in these colours and nothing else in a bonus scene is.
constexpr int targetColourLow = 144;
constexpr int targetColourHigh = 175;

// Places on the sprite page (page 1).
constexpr int readyCrosshairX = 0, reloadingCrosshairX = 13, crosshairY = 188, crosshairSize = 12;
constexpr int bannerX = 233, bannerY = 1, bannerWidth = 86, bannerHeight = 26;

// A random height change for restarting targets, -range..range.
int drawJitter(Random& random, int range) {
    // random.next() is scaled by 32768, so p picks the sign (51 of 100 values negative) and m the
    // size. For example, range 30 with next() 16384 gives m 15.
    const int p = random.next() * 100 / 32768;
    const int m = random.next() * range / 32768;
    return p <= 50 ? -m : m;
}

// The round in play: what the counters say and what the crosshair sees.
struct Shooting {
    int hits = 0;
    int shotsLeft = startShots;
    // Nonzero while reloading. It is counted down once per frame.
    int reloadTimer = 0;
    int framesLeft = startFrames;
    bool hitShown = false;
    // Sampled only on ready frames, before the crosshair is drawn, so it is the scene's pixel and
    // not the crosshair's.
    std::uint8_t sampledColour = 0;
};

// The opening picture, and the instructions the first time in a run.
void showBonusOpening(Game& g) {
    // bonusRoundSeen is set before the instructions are shown, so only the first round of a run
    // shows them.
    Video& v = g.video;
    loadPicture(v, g.data, workPage, spritePage, content::bonusScreens.opening, takePalette);
    closeInColour(v, palette_plan::black, 5);
    applyPalette(v);
    copyPage(v, spritePage, workPage);
    openOutPage(v, 5);
    waitClick(g.input);
    if (!g.state.bonusRoundSeen) {
        g.state.bonusRoundSeen = true;
        loadPicture(v, g.data, workPage, spritePage, content::bonusScreens.instructions, keepPalette);
        copyPage(v, spritePage, workPage);
        closeInPage(v, 5);
        waitClick(g.input);
    }
    fadeToBlack(v, 3);
    fillPage(v, palette_plan::black, screenPage);
}

// SceneSpeeds starts zeroed, so only the objects listed in the variant move at a set speed.
SceneSpeeds loadBonusScene(Game& g, const content::BonusVariant& variant) {
    Video& v = g.video;
    loadPicture(v, g.data, workPage, backgroundPage, variant.background, takePalette);
    loadPicture(v, g.data, workPage, spritePage, variant.sprites, keepPalette);
    loadScene(g.scene, g.data, variant.scene, g.errorScreen());
    g.scene.frameCounter = 0;
    g.scene.switchThreshold = variant.switchThreshold;
    SceneSpeeds speeds{};
    for (const content::SceneSpeed& s : variant.speeds) speeds[static_cast<std::size_t>(s.object)] = static_cast<std::int8_t>(s.speed);
    return speeds;
}

// One frame of the round: draws it, then takes a shot. False when the round
// is over: the time or the shots ran out, or the exit corner was clicked.
bool stepBonusRound(Game& g, Shooting& round, const content::BonusVariant& variant, const SceneSpeeds& speeds) {
    Video& v = g.video;
    MouseState& mouse = g.input.mouse;
    const std::uint8_t* work = pageBuffer(v, workPage);
    // A fresh jitter every frame is handed to the composer for the targets that restart.
    const int jitter = drawJitter(g.random, variant.jitterRange);
    composeSceneFrameWithSpeeds(v, g.scene, speeds, jitter);
    drawNumberLeft(v, g.font, workPage, round.shotsLeft, 10, 16, palette_plan::white);
    drawNumberLeft(v, g.font, workPage, round.hits, 66, 16, palette_plan::white);
    drawNumber(v, g.font, workPage, round.framesLeft, 310, 16, palette_plan::white);
    if (round.hitShown) copyRect(v, spritePage, bannerX, bannerY, bannerWidth, bannerHeight, workPage, 85, 5);

    readMouse(g.input);
    // The pointer is kept 8 pixels inside the screen so that the 12-pixel crosshair, drawn 6 up
    // and left of it, stays on the page. mouse then holds the crosshair's top left.
    const int px = std::clamp<int>(mouse.x, 8, 308);
    const int py = std::clamp<int>(mouse.y, 8, 188);
    mouse.x = static_cast<std::int16_t>(px - 6);
    mouse.y = static_cast<std::int16_t>(py - 6);
    if (round.reloadTimer == 0) {
        round.sampledColour = work[py * screenWidth + px];
        round.hitShown = false;
        copyRectTransparent(v, spritePage, readyCrosshairX, crosshairY, crosshairSize, crosshairSize, workPage,
                            px - 6, py - 6);
    } else {
        --round.reloadTimer;
        copyRectTransparent(v, spritePage, reloadingCrosshairX, crosshairY, crosshairSize, crosshairSize,
                            workPage, px - 6, py - 6);
    }
    copyPageRaw(v, work, v.screen.data());

    // The check comes after drawing. A round that runs out of shots ends on the frame after the
    // last shot, once that frame has been shown.
    if (--round.framesLeft == 0 || round.shotsLeft == 0) return false;
    mouse.buttons = static_cast<std::int16_t>(readButtons(g.input));
    // The latch is shared with the board loop. A held button fires once, and a press carried over
    // from the board fires nothing until it is released.
    if (mouse.buttons == 0) {
        g.buttonLatch = false;
        return true;
    }
    if (g.buttonLatch) return true;
    g.buttonLatch = true;
    // Tested before the reload check, so the exit corner works while reloading and costs no shot.
    if (px - 6 < 30 && py - 6 > 170) return false;  // the exit corner, bottom left
    if (round.reloadTimer != 0) return true;
    round.reloadTimer = reloadFrames;
    // framesLeft has already been decremented. A hit with 900 frames left adds 900 now and 525
    // more after the round.
    if (round.sampledColour >= targetColourLow && round.sampledColour <= targetColourHigh) {
        ++round.hits;
        g.state.score += round.framesLeft;
        round.hitShown = true;
    }
    // Every accepted click uses a shot, hit or miss.
    --round.shotsLeft;
    return true;
}

// The score before and after the round.
void showBonusResult(Game& g, std::int32_t scoreBefore) {
    Video& v = g.video;
    loadPicture(v, g.data, workPage, spritePage, content::bonusScreens.result, takePalette);
    copyPage(v, spritePage, workPage);
    closeInColour(v, palette_plan::black, 5);
    applyPalette(v);
    drawNumber(v, g.font, workPage, scoreBefore, 300, 112, palette_plan::white);
    drawNumber(v, g.font, workPage, g.state.score, 300, 146, palette_plan::white);
    openOutPage(v, 5);
    waitClick(g.input);
}

}  // namespace

// Any variant number other than 0 picks the second variant.
void runBonusRound(Game& g, int variantNumber) {
    Video& v = g.video;
    GameState& s = g.state;
    const content::BonusVariant& variant = content::bonusVariants[variantNumber == 0 ? 0 : 1];
    const std::int32_t scoreBefore = s.score;
    // The round loads over the sprite and background pages. Their copies come back at the end, so
    // the game's pictures are not reloaded.
    copyPage(v, spritePage, savedPage);
    copyPage(v, backgroundPage, sparePage);
    hideCursor(g.input);
    showBonusOpening(g);

    const SceneSpeeds speeds = loadBonusScene(g, variant);
    applyPalette(v);
    Shooting round;
    while (stepBonusRound(g, round, variant, speeds)) {
    }

    s.score += pointsPerHit * round.hits;
    // The result enters the highscore table before bestScore is raised.
    enterResult(g);
    if (s.score > s.bestScore) s.bestScore = s.score;
    showBonusResult(g, scoreBefore);

    // Back to the game's pictures, scene and board layout.
    copyPage(v, savedPage, spritePage);
    copyPage(v, sparePage, backgroundPage);
    // Only the scene part is set up again, because the pictures come from the copies.
    setUpGameTypeScene(g);
    g.boardScreen.altTiles = false;
    g.boardScreen.tileRow = 0;
}

void showSecretPicture(Game& g, int number, std::int16_t points) {
    Video& v = g.video;
    hideCursor(g.input);
    // Numbers outside 1..3 load nothing. The reveal then shows whatever the background page holds,
    // and the points are still added.
    if (number >= 1 && number <= 3) loadPicture(v, g.data, workPage, backgroundPage, content::secretPictures[number - 1], takePalette);
    closeInColour(v, palette_plan::black, 1);
    applyPalette(v);
    revealRowsFromCentre(v, backgroundPage);
    waitClick(g.input);
    g.state.score += points;
}

}  // namespace zavik
