#pragma once
// Pieces shared by the five game-type worlds: board frame and preview frame
// at the layout of the game type, buttons and number plates at the game's
// rectangles, the tile picture and the scene file.
#include <string>
#include <vector>

#include "art_common.h"
#include "data_set.h"
#include "world_tiles.h"

namespace zavik::data {

// A map that squeezes every entry of the given ramps into the part lo..hi of
// its own ramp: the cells show the scenery as through frosted glass, light
// and calm enough for the dark outline of every tile.
ColourMap liftWithin(const std::vector<Ramp>& ramps, double lo, double hi);
// Adds to `map`: the entries of `from` go to the part lo..hi of `to`.
void liftInto(ColourMap& map, Ramp from, Ramp to, double lo, double hi);
// Adds to `map`: every entry of the ramps goes to the part lo..hi of `glass`
// by its own brightness, so the cells show the scenery in the glass's tint.
void frostInto(ColourMap& map, const PaletteBuilder& p, const std::vector<Ramp>& ramps, Ramp glass, double lo, double hi);

// Board and target preview of game type `type` over the scenery: the cells
// show the scenery through `cells`, the gaps and frames are drawn in `frame`.
void boardFrames(Canvas& c, int type, const ColourMap& cells, Ramp frame);
// The four buttons and the moves, par, level and bonus plates with labels.
void boardButtons(Canvas& c, int type);

struct World {
    int type = 0;
    PaletteBuilder palette;
    Canvas background;                 // finished picture (page 2)
    Canvas scenery;                    // the picture before controls
    Canvas sheet;                      // tile picture (page 1)
    TileMaterial material = TileMaterial::pebble;  // of the tiles, set by startSheet
    std::vector<SceneObject> objects;  // object 1 first
};

// Normal and alternate tile icons for the alternate-tiles indicator objects
// (each 10 x 12) drawn onto the sheet at the two spots; then the two
// objects at the slots of the game type are set (1-based numbers).
void indicatorObjects(World& w, Spot normalIcon, Spot altIcon);

// After the scenery is painted: background = scenery + frames + buttons.
void finishBackground(World& w, const ColourMap& cells, Ramp frame);
// A fresh tile picture with the world's tiles and the pointer; sets the
// tile colours of the palette.
void startSheet(World& w, TileMaterial material);
// Cloud-like blob sprite (w x h) shaded over the ramp, light at the top.
Canvas puffSprite(int w, int h, Ramp ramp, std::uint32_t seed);
// Places a sprite on the sheet and returns where it went.
Spot putSprite(World& w, SheetPacker& packer, const Canvas& sprite);

// Puts object `number` (1-based) into the scene, growing the list.
void setObject(World& w, int number, const SceneObject& o);
// Two still objects that take turns: `first` shows a, first + 1 shows b.
void timedPair(World& w, int first, SceneObject a, SceneObject b);

// Adds background, tile picture and scene of the world.
void addWorld(DataSet& set, World& w);

void paintMeadow(World& w);    // type 0
void paintSea(World& w);       // type 1
void paintSpace(World& w);     // type 2
void paintForest(World& w);    // type 3
void paintPolar(World& w);     // type 4

}  // namespace zavik::data
