// A level file (.LEV): the level starts on a game type's board and is played
// with clicks on cells, undo, clear, the alternate tiles and the end button,
// through the board loop as the player's mouse gives them.
//
// Input: one byte for the game type, one for the file's length, the file,
// then one byte per action.
#include "board/board_layout.h"
#include "board/board_screen.h"
#include "fuzz_support.h"
#include "game/game_flow.h"
#include "text/font.h"

using namespace zavik;

namespace {

constexpr std::size_t maxActions = 48;

void clickAt(HeadlessHost& p, int x, int y) {
    p.moveTo(x, y);
    p.press(1);
    p.waitFrames(1);
    p.release();
    p.waitFrames(1);
}

void clickButton(HeadlessHost& p, const ButtonRect& b) { clickAt(p, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader in({data, size});
    const int type = in.byte() % gameTypeCount;
    const std::size_t fileLength = in.byte();
    fuzz::writeScratchFile("ZAV1.LEV", in.take(fileLength));

    fuzz::Rig rig;
    Game& g = rig.g();
    Video& v = g.video;
    loadFont(g.font, g.data, "C_Z66.FNT");
    v.pages[0] = fuzz::cachedPicture(content::gameTypes[type].tiles);
    v.pages[2] = fuzz::cachedPicture(content::gameTypes[type].background);
    g.state.gameType = static_cast<std::uint8_t>(type);
    setUpGameTypeScene(g);
    g.state.level = 1;
    g.state.startLevel = static_cast<std::int16_t>(1 + in.byte() % 100);

    const BoardLayout& l = g.boardScreen.layout;
    std::size_t actions = 0;
    while (!in.empty() && actions++ < maxActions) {
        const std::uint8_t a = in.byte();
        if (a < 49) {
            const int c = a / 7, r = a % 7;
            clickAt(rig.platform, l.boardLeft + c * l.cellWidth + l.cellWidth / 2,
                    l.boardTop + r * l.cellHeight + l.cellHeight / 2);
        } else if (a < 60) {
            clickButton(rig.platform, content::gameTypes[type].buttons.undo);
        } else if (a < 63) {
            clickButton(rig.platform, content::gameTypes[type].buttons.clear);
        } else if (a < 66) {
            clickButton(rig.platform, content::gameTypes[type].buttons.altTiles);
        } else {
            clickAt(rig.platform, a % 2 ? a : 319 - a, (a * 3) % 200);  // anywhere
        }
    }
    clickButton(rig.platform, content::gameTypes[type].buttons.end);
    rig.platform.quit();  // in case the end button is never reached

    beginLevel(g);
    const fuzz::PageGuard guard(v);
    try {
        playLevel(g.boardParts(), g.buttonLatch);
    } catch (const QuitRequested&) {
    }
    guard.check(v, {2, 5, 0}, "playLevel");  // page 2: the alternate tiles redraw the preview
    return 0;
}
