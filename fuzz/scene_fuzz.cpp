// A scene file (.ROM): loaded as every game type's scene and drawn for some
// frames on that type's board, across a timed switch, then as a bonus round
// scene with the bonus round's movers.
#include "board/board_screen.h"
#include "fuzz_support.h"
#include "game/game_flow.h"
#include "scene/scene.h"
#include "text/font.h"

using namespace zavik;

namespace {


void frames(Game& g, int count, const fuzz::PageGuard& guard) {
    for (int i = 0; i < count; ++i) {
        drawBoardFrame(g.boardParts());
        guard.check(g.video, {5, 0}, "board frame");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* name : {"ZAV1.ROM", "ZAV2.ROM", "ZAV3.ROM", "ZAV4.ROM", "ZAV5.ROM", "ZAV20.ROM"})
        fuzz::writeScratchFile(name, {data, size});
    for (int type = 0; type < gameTypeCount; ++type) {
        fuzz::Rig rig;
        Game& g = rig.g();
        rig.platform.key(' ');  // for a load error's message
        loadFont(g.font, g.data, "C_Z66.FNT");
        g.video.pages[0] = fuzz::cachedPicture(content::gameTypes[type].tiles);
        g.video.pages[1] = fuzz::cachedPicture(content::gameTypes[type].background);
        g.state.gameType = static_cast<std::uint8_t>(type);
        setUpGameTypeScene(g);
        const fuzz::PageGuard guard(g.video);
        frames(g, 8, guard);
        // Across the timed switch, and across the counter's wrap.
        g.scene.frameCounter = static_cast<std::uint8_t>(g.scene.switchThreshold - 1);
        frames(g, 4, guard);
        g.scene.frameCounter = 253;
        frames(g, 3, guard);
    }
    // The bonus round's frame step: movers with their own speeds, jittered.
    fuzz::Rig rig;
    Game& g = rig.g();
    rig.platform.key(' ');
    g.video.pages[0] = fuzz::cachedPicture("ZAV20B.QPC");
    g.video.pages[1] = fuzz::cachedPicture("ZAV20A.QPC");
    loadScene(g.scene, g.data, "ZAV20.ROM", g.errorScreen());
    g.scene.switchThreshold = 45;
    SceneSpeeds speeds{};
    speeds[1] = 4;
    speeds[2] = 3;
    const fuzz::PageGuard guard(g.video);
    for (int i = 0; i < 12; ++i) {
        composeSceneFrameWithSpeeds(g.video, g.scene, speeds, (i * 7) % 61 - 30);
        guard.check(g.video, {5}, "bonus frame");
    }
    return 0;
}
