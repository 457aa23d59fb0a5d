// The player's highscore file (ZAVIKHI.DAT): read, shown on the highscore
// screen, a result inserted into it, and shown again.
//
// Input: four bytes of score, then the file.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "fuzz_support.h"
#include "scores/highscores.h"
#include "text/font.h"

using namespace zavik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader in({data, size});
    std::uint32_t score = 0;
    for (int i = 0; i < 4; ++i) score = score << 8 | in.byte();
    fuzz::Rig rig;
    Game& g = rig.g();
    {
        const auto file = in.rest();
        std::ofstream out(rig.scores.path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    Video& v = g.video;
    loadFont(g.font, g.data, "C_Z66.FNT");
    fuzz::markPages(v);
    const fuzz::PageGuard guard(v);

    rig.platform.key(' ');  // for a read error's message
    loadHighscores(g.highscores, g.scores, g.data, g.errorScreen());
    // A click away from the reset field, once the screen is up, leaves it:
    // one for each showing, and the run ends after them whatever happens.
    for (int showing = 0; showing < 2; ++showing) {
        rig.platform.waitMs(2000);
        rig.platform.click(20, 20);
    }
    rig.platform.setQuitWhenScriptEnds(true);
    try {
        showHighscores(g.errorScreen(), g.data, g.highscores, g.scores);
        g.state.score = static_cast<std::int32_t>(score);
        g.state.level = 17;
        // Not written: the file's own content is what is tested.
        insertHighscore(g.highscores, {g.state.playerName.data(), g.state.score, g.state.level, g.state.startLevel});
        showHighscores(g.errorScreen(), g.data, g.highscores, g.scores);
    } catch (const QuitRequested&) {
        std::fprintf(stderr, "fuzz: the highscore screen did not take its click\n");
        std::abort();
    }
    guard.check(v, {2, 5, 0}, "highscore screen");
    return 0;
}
