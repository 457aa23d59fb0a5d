#include "manifest.h"

#include <tuple>

namespace zavik::kit {

const std::vector<PictureUse>& gamePictures() {
    static const std::vector<PictureUse> pictures = [] {
        std::vector<PictureUse> p = {
            // Title screen, level picker, scene viewer, highscores.
            {"ZAV0A.QPC", ""}, {"ZAV0C.PIC", "ZAV0A.QPC", true}, {"ZAV10A.QPC", "ZAV0A.QPC"},
            {"ZAV0D.QPC", "ZAV0A.QPC"}, {"ZAV0E.QPC", "ZAV0A.QPC"}, {"ZAV95.QPC", ""},
            // The five worlds: background and tiles.
            {"ZAV1A.QPC", ""}, {"ZAV1B.QPC", "ZAV1A.QPC"}, {"ZAV2A.QPC", ""}, {"ZAV2C.QPC", "ZAV2A.QPC"},
            {"ZAV3A.QPC", ""}, {"ZAV3B.QPC", "ZAV3A.QPC"}, {"ZAV4A.QPC", ""}, {"ZAV4B.QPC", "ZAV4A.QPC"},
            {"ZAV5A.QPC", ""}, {"ZAV5B.QPC", "ZAV5A.QPC"}, {"ZAV201.QPC", ""},
            // Level end.
            {"ZAV51.QPC", ""}, {"ZAV52.QPC", "ZAV51.QPC"},
            // Logo and title sequence.
            {"QRT0.QPC", ""}, {"QRT2.QPC", "QRT0.QPC"}, {"ZAV94.QPC", ""}, {"ZAV90A.QPC", "ZAV94.QPC"},
            {"ZAV91.QPC", "ZAV94.QPC"}, {"ZAV92A.QPC", "ZAV94.QPC"}, {"ZAV93.QPC", "ZAV94.QPC"},
            // Story end, bonus rounds, result and secrets.
            {"ZAV200.QPC", ""}, {"ZAV999.QPC", ""}, {"ZAV998.QPC", "ZAV999.QPC"}, {"ZAV997.QPC", ""},
            {"ZAV20A.QPC", ""}, {"ZAV20B.QPC", "ZAV20A.QPC"}, {"ZAV21A.QPC", ""}, {"ZAV21B.QPC", "ZAV21A.QPC"},
            {"ZAV202.QPC", ""}, {"ZAV203.QPC", ""}, {"ZAV204.QPC", ""},
        };
        // The story pictures are shown over the level end's palette.
        for (const char* story : {"ZAV110", "ZAV111", "ZAV112", "ZAV113", "ZAV120", "ZAV121", "ZAV130", "ZAV131",
                                  "ZAV140", "ZAV141", "ZAV142", "ZAV150", "ZAV160", "ZAV170", "ZAV171", "ZAV180",
                                  "ZAV181", "ZAV190", "ZAV191"})
            p.push_back({std::string(story) + ".QPC", "ZAV51.QPC"});
        return p;
    }();
    return pictures;
}

const std::vector<SceneUse>& gameScenes() {
    static const std::vector<SceneUse> scenes = [] {
        std::vector<SceneUse> s;
        const char* const backgrounds[] = {"ZAV1A.QPC", "ZAV2A.QPC", "ZAV3A.QPC", "ZAV4A.QPC", "ZAV5A.QPC"};
        const char* const tiles[] = {"ZAV1B.QPC", "ZAV2C.QPC", "ZAV3B.QPC", "ZAV4B.QPC", "ZAV5B.QPC"};
        for (int t = 0; t < 5; ++t) {
            SceneUse u;
            u.name = "ZAV" + std::to_string(t + 1) + ".ROM";
            u.background = backgrounds[t];
            u.pages = {{1, tiles[t]}, {2, backgrounds[t]}};
            u.gameType = t;
            // The fifth world stretches its objects 3 to 5 down to the bottom.
            if (t == 4) u.forcedHeights = {{3, 200}, {4, 200}, {5, 200}};
            s.push_back(u);
        }
        SceneUse viewer;
        viewer.name = "ZAV10.ROM";
        viewer.background = "ZAV10A.QPC";
        viewer.pages = {{2, "ZAV10A.QPC"}};
        s.push_back(viewer);
        for (auto [name, background, sprites, jitter] :
             {std::tuple{"ZAV20.ROM", "ZAV20A.QPC", "ZAV20B.QPC", 30}, std::tuple{"ZAV21.ROM", "ZAV21A.QPC", "ZAV21B.QPC", 50}}) {
            SceneUse round;
            round.name = name;
            round.background = background;
            round.pages = {{1, sprites}};
            round.speeds = {{1, 4}, {2, 3}};
            round.jitter = jitter;
            s.push_back(round);
        }
        return s;
    }();
    return scenes;
}

const std::vector<TileUse>& gameTiles() {
    static const std::vector<TileUse> tiles = {
        {"ZAV1B.QPC", 0}, {"ZAV2C.QPC", 1}, {"ZAV3B.QPC", 2}, {"ZAV4B.QPC", 3}, {"ZAV5B.QPC", 4}};
    return tiles;
}

const PictureUse* findPicture(const std::string& name) {
    for (const auto& p : gamePictures())
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace zavik::kit
