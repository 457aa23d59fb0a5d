#pragma once
// The data set: every file the game reads, collected in memory with what the
// data check needs to know about it, then written into a directory.
//
// Pictures are registered with their own palette and the name of the picture
// whose palette is in force when the game shows them ("" = their own). The
// palette's planned entries (PaletteBuilder::planned) say which colours a
// picture drawn for that palette may use; the check holds every picture shown
// with another one's palette to them.
//
// The set is built in parts (dataParts), each drawing a group of files; a part
// that shows its pictures with another part's palette names that part among
// its needs and comes after it, so it can look up the palette:
//   const PictureEntry* end = set.picture("ZAV51.QPC");
//   set.addPicture("ZAV110.QPC", canvas.toPage(), end->palette, end->planned, "ZAV51.QPC");
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gfx/video.h"
#include "raster.h"
#include "scene/scene.h"
#include "texts.h"

namespace zavik::data {

using Bytes = std::vector<std::uint8_t>;

struct PictureEntry {
    std::string name;
    Page pixels{};
    Palette palette{};           // stored in the file (raw pictures: the palette they are shown with)
    std::bitset<256> planned;    // entries of `palette` the artist planned
    bool raw = false;            // .PIC: pixels only
    std::string shownWith;       // picture whose palette is in force when shown; "" = own
    // The picture before buttons and fields were drawn on it, if recorded:
    // the check compares hit rectangles with it.
    std::optional<Page> scenery;
};

// One scene object as stored in a scene file.
struct SceneObject {
    std::uint8_t stateFlags = 0;
    std::uint8_t motionFlags = 0;
    SceneRect rect;
    SceneMotion motion;
};

struct SceneEntry {
    std::string name;
    std::vector<SceneObject> objects;            // object 1 first
    std::string background;                      // picture in page 2 while the scene runs
    std::map<int, std::string> pages;            // source page -> picture loaded there
    std::map<int, std::int16_t> forcedHeights;   // object -> height the game sets after loading
};

Bytes encodeScene(const std::vector<SceneObject>& objects);

// Scene objects by their named parts (coordinates in page pixels): the image
// at srcX, srcY on srcPage, shown at x, y.
struct StillObject {
    int srcPage = 1;
    int srcX = 0, srcY = 0, width = 0, height = 0;
    int x = 0, y = 0;
    bool on = true;
    bool transparent = true;
};
SceneObject stillObject(const StillObject& s);
// A mover that walks one pixel per frame along x (or y) towards `limit`,
// drawn only over background colours keyLow..keyHigh; with `restart` it
// starts again at restartAt, else it stops there.
struct MovingObject {
    int srcPage = 1;
    int srcX = 0, srcY = 0, width = 0, height = 0;
    int x = 0, y = 0;
    bool vertical = false;
    bool forward = true;
    int limit = 0;
    int keyLow = 0, keyHigh = 0;
    bool restart = false;
    int restartAt = 0;
};
SceneObject moverObject(const MovingObject& m);

class DataSet {
public:
    void addPicture(const std::string& name, const Page& pixels, const PaletteBuilder& palette,
                    const std::string& shownWithPaletteOf = "");
    void addPicture(const std::string& name, const Page& pixels, const Palette& palette,
                    const std::bitset<256>& planned, const std::string& shownWithPaletteOf = "");
    // A raw page image (.PIC), always shown with another picture's palette.
    void addRawPicture(const std::string& name, const Page& pixels, const std::string& shownWithPaletteOf);
    void addScene(SceneEntry scene);
    void addFile(const std::string& name, Bytes bytes);
    // Records the picture as it was before its controls were drawn.
    void setScenery(const std::string& name, const Page& scenery);

    const PictureEntry* picture(const std::string& name) const;
    const SceneEntry* scene(const std::string& name) const;
    // The palette a picture is shown with (its own or the named one's).
    const PictureEntry& paletteSource(const PictureEntry& picture) const;

    const std::vector<PictureEntry>& pictures() const { return pictures_; }
    const std::vector<SceneEntry>& scenes() const { return scenes_; }
    // Every file of the data directory with its bytes, sorted by name; throws
    // for a picture the game cannot show whole (checkPictureFits).
    std::map<std::string, Bytes> files() const;
    // Writes every file into `dir` (created if needed); returns the count.
    int writeTo(const std::filesystem::path& dir) const;
    // Writes the one file `name` into `dir`; returns 1, or throws when the
    // set has no such file.
    int writeFileTo(const std::string& name, const std::filesystem::path& dir) const;

private:
    void checkNew(const std::string& name) const;
    std::vector<PictureEntry> pictures_;
    std::vector<SceneEntry> scenes_;
    std::map<std::string, Bytes> plainFiles_;
};

// Throws (naming the picture and its size) when the compressed body of a
// picture file is longer than the 64000 bytes the game stages: the loader
// would show it cut off.
void checkPictureFits(const std::string& name, const Bytes& file);

// One group of data files, drawn together.
struct DataPart {
    std::string name;
    void (*add)(DataSet&);
    std::vector<std::string> makes;  // every file the part adds
    std::vector<std::string> needs;  // parts whose pictures it looks up
};

// Every part of the data set in building order.
const std::vector<DataPart>& dataParts();
// The part that adds `file`, or nullptr.
const DataPart* partMaking(const std::string& file);

// The complete data set of the game, its words painted in `language`.
DataSet buildDataSet(Language language = Language::german);
// Only `part` and the parts it needs: enough to write and show its files.
DataSet buildPart(const DataPart& part, Language language = Language::german);

}  // namespace zavik::data
