#pragma once
// What the game opens from its data directory and how it uses each file:
// which palette a picture is shown with, which pictures a scene's objects
// are cut from and which background they move over, which tile pictures
// the board takes its tiles from. The kit's checker works from this list.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/content.h"

namespace zavik::kit {

struct PictureUse {
    std::string name;
    std::string shownWith;  // picture whose palette is in force when shown; "" = its own
    bool raw = false;       // .PIC: pixels only, always shown with another palette
};

struct SceneUse {
    std::string name;
    std::string background;                  // picture in page 2 while the scene runs
    std::map<int, std::string> pages;        // source page -> picture the screen loads there
    std::map<int, int> forcedHeights;        // object -> height the game gives it after loading
    // The bonus rounds move their objects by their own speeds (object -> pixels
    // per frame) and fly each pass at restartY plus up to +-jitter rows.
    std::map<int, int> speeds;
    int jitter = 0;
    int gameType = -1;                       // board scenes: the game type, else -1
};

struct TileUse {
    std::string picture;
    int gameType = 0;
};

inline constexpr int gameLevelCount = content::levelFileCount;  // levels 1..100, then the run wraps to 1
inline constexpr const char* fontFile = content::font;
inline constexpr const char* highscoreFile = content::highscoreFile;

const std::vector<PictureUse>& gamePictures();
const std::vector<SceneUse>& gameScenes();
const std::vector<TileUse>& gameTiles();
const PictureUse* findPicture(const std::string& name);

}  // namespace zavik::kit
