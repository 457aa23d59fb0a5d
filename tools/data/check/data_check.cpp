/*
 * Checks a game data directory against what the game reads and gathers problems, skipped checks
 * and tile figures into a CheckReport. Checker::run makes one pass per kind of file in a fixed
 * order: pictures are decoded into pictures_, palettes are then compared across pictures, levels
 * record the highest cell value that the tile pass uses, and scenes, font and highscores follow. A
 * file that is missing or fails is reported once and marked broken; later checks relying on it ask
 * needs(), which records a skip instead of repeating the failure. run then writes one skip line
 * per cause.
 */
#include "data_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "board/board_layout.h"
#include "board/level_file.h"
#include "gfx/palette_plan.h"
#include "gfx/picture.h"
#include "label_check.h"
#include "level_text.h"
#include "machine/data_dir.h"
#include "manifest.h"
#include "png_export.h"
#include "png_import.h"
#include "scene/scene.h"
#include "scores/highscores.h"
#include "text/font.h"
#include "tile_check.h"

namespace zavik::kit {

namespace {

using Bytes = std::vector<std::uint8_t>;

// One decoded picture: palette indices, one byte per pixel, read through at() in row-major order.
struct Picture {
    Page pixels{};
    std::optional<Palette> palette;  // .PIC files have none
};

// Pixel (x, y) with screenWidth pixels per row; callers keep x and y on the page.
std::uint8_t at(const Page& p, int x, int y) { return p[static_cast<std::size_t>(y) * screenWidth + x]; }

// On the 0..255 scale of painting programs, as from-png and to-png write it.
std::string rgb(const Palette& p, int i) {
    const Rgb c = eightBit(p, i);
    return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + ")";
}
bool sameEntry(const Palette& a, const Palette& b, int i) {
    const auto k = static_cast<std::size_t>(i) * 3;
    return a[k] == b[k] && a[k + 1] == b[k + 1] && a[k + 2] == b[k + 2];
}
double lightness(const Palette& p, int i) {
    const auto k = static_cast<std::size_t>(i) * 3;
    // Luma with the 0.299, 0.587, 0.114 weights over entries that run 0..63, so full white is 1.0
    // and black 0; checkPalettes asks at least 0.8 of the white entry.
    return (0.299 * p[k] + 0.587 * p[k + 1] + 0.114 * p[k + 2]) / 63.0;
}

// Signed little-endian 16-bit word at offset at: bytes 0x05, 0x00 give 5 and 0xFF, 0xFF give -1;
// the caller makes sure two bytes exist.
int readWord(const Bytes& b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | b[at + 1] << 8));
}

class Checker {
public:
    explicit Checker(DataDir data) : data_(std::move(data)) {}

    // The order matters: checkPalettes reads the pictures checkPictures stored, and checkTiles
    // uses the highest cell value checkLevels found. Skip lines are written only after every pass,
    // so each cause lists all its dependents; report_ is moved out, so a Checker runs once.
    CheckReport run() {
        checkPictures();
        checkPalettes();
        checkLevels();
        checkTiles();
        checkScenes();
        checkFont();
        checkHighscores();
        for (const auto& [cause, dependents] : skips_) {
            std::string names;
            // Joins the dependents with commas, giving lines such as "A, B: skipped: depends on
            // C".
            for (const std::string& d : dependents) names += (names.empty() ? "" : ", ") + d;
            report_.skipped.push_back(names + ": skipped: depends on " + cause);
        }
        return std::move(report_);
    }

private:
    void problem(const std::string& file, const std::string& text) { report_.problems.push_back({file, text}); }

    // `file` failed to read or decode, or brings a wrong palette: it is
    // reported once, and what depends on it is not checked.
    void broken(const std::string& file) { broken_.insert(file); }
    // A file is usable when it was not marked broken and, if it is a game picture, was decoded
    // into pictures_; other files only need to be unbroken.
    bool usable(const std::string& file) const { return !broken_.count(file) && (pictures_.count(file) || !isPicture(file)); }
    static bool isPicture(const std::string& file) { return findPicture(file) != nullptr; }
    // Whether `cause` can be used for the checks of `dependent`; notes the skip when not.
    bool needs(const std::string& dependent, const std::string& cause) {
        // A dependent is listed once per cause, however often it asks.
        if (usable(cause)) return true;
        auto& list = skips_[cause];
        if (std::find(list.begin(), list.end(), dependent) == list.end()) list.push_back(dependent);
        return false;
    }

    // Every read attempt counts towards filesChecked, missing ones included; a missing file gets
    // its single problem here and is marked broken.
    std::optional<Bytes> read(const std::string& name) {
        ++report_.filesChecked;
        auto bytes = data_.read(name);
        if (!bytes) {
            problem(name, "missing: the game opens this file");
            broken(name);
        }
        return bytes;
    }

    const Picture* picture(const std::string& name) const {
        auto found = pictures_.find(name);
        return found == pictures_.end() ? nullptr : &found->second;
    }

    // ------------------------------------------------------------ pictures
    void checkPictures() {
        // Raw page images must be exactly screenBytes long and are copied unchanged, without a
        // palette; other pictures go through checkPictureFile. Only pictures that pass reach
        // pictures_, which usable() and picture() look at.
        for (const PictureUse& use : gamePictures()) {
            auto bytes = read(use.name);
            if (!bytes) continue;
            Picture p;
            if (use.raw) {
                if (bytes->size() != screenBytes) {
                    problem(use.name, std::to_string(bytes->size()) +
                                          " bytes, a page image has 64000 (320 x 200 pixels, one byte each): "
                                          "write it with zavik-data from-png");
                    broken(use.name);
                    continue;
                }
                std::copy(bytes->begin(), bytes->end(), p.pixels.begin());
                pictures_[use.name] = p;
                continue;
            }
            if (!checkPictureFile(use.name, *bytes, p)) {
                broken(use.name);
                continue;
            }
            pictures_[use.name] = p;
        }
    }

    // Decodes as the game does; false when nothing sensible can be shown.
    bool checkPictureFile(const std::string& name, const Bytes& bytes, Picture& p) {
        if (const std::string header = pictureHeaderProblem(bytes); !header.empty()) {
            problem(name, header);
            return false;
        }
        // The compressed body is what is left after pictureMinimumBytes, and at most screenBytes
        // of it reach the decoder, the amount the game reads.
        const std::size_t body = bytes.size() - pictureMinimumBytes;
        const std::size_t staged = std::min(body, static_cast<std::size_t>(screenBytes));
        const std::size_t decoded =
            decodePictureBody(std::span<const std::uint8_t>(bytes.data() + pictureHeaderBytes, staged), p.pixels.data());
        // An overlong body that still does not fill the page is blamed on its size: a 70000-byte
        // body that decodes 50000 pixels reports rows 156 to 199 as lost. A shorter body that
        // stops early is reported as cut short.
        if (body > screenBytes && decoded < static_cast<std::size_t>(screenBytes)) {
            problem(name, "its compressed body is " + std::to_string(body) +
                              " bytes, the game reads only 64000, so rows " + std::to_string(decoded / screenWidth) +
                              " to 199 are lost: use larger areas of one colour (less dithering or noise)");
            return false;
        }
        if (decoded < static_cast<std::size_t>(screenBytes)) {
            problem(name, "its body ends after " + std::to_string(decoded) + " pixels, rows " +
                              std::to_string(decoded / screenWidth) + " to 199 are not drawn: the file is cut short");
            return false;
        }
        // The palette is taken only once the whole page has decoded.
        p.palette = paletteFromFile(bytes);
        return true;
    }

    static Palette paletteFromFile(const Bytes& bytes) {
        Palette pal{};
        const std::size_t from = bytes.size() - paletteBytes;
        // Scales the file's 0..255 values to 0..63 by integer division: 255 gives 63 and 128 gives
        // 31.
        for (std::size_t i = 0; i < paletteBytes; ++i) pal[i] = static_cast<std::uint8_t>(bytes[from + i] * 63 / 255);
        return pal;
    }

    // The picture whose palette is in force when `use` is shown.
    static const PictureUse& paletteOwner(const PictureUse& use) {
        // Follows shownWith from picture to picture, stopping at one with none, at a name that is
        // no game picture, or after 8 hops, which bounds a loop of names; a picture without
        // shownWith is its own owner.
        const PictureUse* p = &use;
        for (int hops = 0; hops < 8 && !p->shownWith.empty(); ++hops) {
            const PictureUse* next = findPicture(p->shownWith);
            if (!next) break;
            p = next;
        }
        return *p;
    }

    void checkPalettes() {
        // The game writes numbers and names in white on its pictures.
        for (const PictureUse& use : gamePictures()) {
            const Picture* p = picture(use.name);
            // Only pictures shown with their own palette, and having one, are tested here.
            if (!p || !use.shownWith.empty() || !p->palette) continue;
            const std::string white = "colour " + std::to_string(palette_plan::white);
            if (lightness(*p->palette, palette_plan::white) < 0.8) {
                problem(use.name, white + " is " + rgb(*p->palette, palette_plan::white) +
                                      ": the game writes its texts and numbers in " + white + ", make it white");
                broken(use.name);
            }
        }
        for (const PictureUse& use : gamePictures()) {
            const Picture* p = picture(use.name);
            if (!p || use.shownWith.empty()) continue;
            std::set<int> used;
            // The indices the picture's pixels use, in ascending order, so wrong[0] below is the
            // lowest offending one.
            for (std::uint8_t c : p->pixels) used.insert(c);
            const PictureUse& owner = paletteOwner(use);
            if (!needs(use.name, owner.name)) continue;
            const Picture* shown = picture(owner.name);
            if (!shown || !shown->palette) continue;
            const Palette& pal = *shown->palette;
            std::vector<int> wrong;
            // A picture with its own palette must match the owner's palette exactly at every index
            // it uses; one problem gives the count and the first differing index.
            if (p->palette) {
                for (int c : used)
                    if (!sameEntry(*p->palette, pal, c)) wrong.push_back(c);
                if (!wrong.empty())
                    problem(use.name, std::to_string(wrong.size()) + " of its colours look different in the palette of " +
                                          owner.name + ", which the game shows it with (colour " + std::to_string(wrong[0]) +
                                          " is " + rgb(*p->palette, wrong[0]) + " here, " + rgb(pal, wrong[0]) +
                                          " there): convert it with zavik-data from-png --palette-of " + owner.name);
                continue;
            }
            // A page image has no palette: it may use the colours the owner's
            // palette defines, not the black entries nothing uses.
            std::set<int> ownerUses;
            for (std::uint8_t c : shown->pixels) ownerUses.insert(c);
            // An index counts as wrong only when it is not 0, its entry in the owner's palette is
            // pure black and the owner never draws it, so black colours the owner really uses stay
            // allowed.
            for (int c : used)
                if (c != 0 && lightness(pal, c) == 0 && !ownerUses.count(c)) wrong.push_back(c);
            if (!wrong.empty())
                problem(use.name, "uses " + std::to_string(wrong.size()) + " colours (first " + std::to_string(wrong[0]) +
                                      ") that are empty in the palette of " + owner.name +
                                      ", which the game shows it with: convert it with zavik-data from-png --palette-of " +
                                      owner.name);
        }
    }

    // ------------------------------------------------------------ levels
    void checkLevels() {
        // Each level file is read and its problems from levelFileProblems reported; only files of
        // the exact size feed highestCellValue_, from byte 4 on.
        for (int level = 1; level <= gameLevelCount; ++level) {
            const std::string name = levelFileName(level);
            auto bytes = read(name);
            if (!bytes) continue;
            for (const std::string& text : levels::levelFileProblems(*bytes)) problem(name, text);
            if (bytes->size() == levelFileBytes)
                for (std::size_t i = 4; i < levelFileBytes; ++i) highestCellValue_ = std::max<int>(highestCellValue_, (*bytes)[i]);
        }
    }

    // ------------------------------------------------------------ tiles
    void checkTiles() {
        // Tiles are checked only up to the highest colour a level uses, capped at maxLevelColours;
        // with no level read that is 0, so no tile is tested and checkTileLooks returns at once.
        const int highest = std::min(highestCellValue_, levels::maxLevelColours);
        for (const TileUse& use : gameTiles()) {
            const Picture* p = picture(use.picture);
            if (!p) continue;
            const BoardLayout& L = content::gameTypes[use.gameType].layout;
            // Row 0 holds the normal tiles and row tileHeight + 1 the alternates; tile v starts at
            // x v * tileWidth, so with a tileWidth of 16 colour 3 covers x 48..63.
            for (int row : {0, L.tileHeight + 1})
                for (int v = 1; v <= highest; ++v) {
                    const int x0 = v * L.tileWidth;
                    const std::string what = std::string(row == 0 ? "tile" : "alternate tile") + " for colour " +
                                             std::to_string(v) + " (x " + std::to_string(x0) + ".." +
                                             std::to_string(x0 + L.tileWidth - 1) + ", y " + std::to_string(row) + ".." +
                                             std::to_string(row + L.tileHeight - 1) + ")";
                    // A tile that would run off the 320 x 200 sheet is reported and not read,
                    // which also keeps at() inside the page.
                    if (x0 + L.tileWidth > screenWidth || row + L.tileHeight > screenHeight) {
                        problem(use.picture, what + " lies outside the picture");
                        continue;
                    }
                    int ink = 0;
                    for (int y = row; y < row + L.tileHeight; ++y)
                        for (int x = x0; x < x0 + L.tileWidth; ++x) ink += at(p->pixels, x, y) != 0;
                    if (ink == 0) problem(use.picture, what + " is empty (all colour 0, see-through): draw the tile there");
                }
            checkTileLooks(use, *p, highest);
            checkNumberFields(use);
        }
    }

    // The board the tiles are shown on keeps the places of the game's numbers readable.
    void checkNumberFields(const TileUse& use) {
        const PictureUse* tileUse = findPicture(use.picture);
        if (!tileUse) return;
        // The board checked is the picture whose palette the tile sheet is shown with.
        const std::string& name = paletteOwner(*tileUse).name;
        const Picture* board = picture(name);
        if (!usable(name) || !board || !board->palette) return;  // reported with the board, or skipped with the tiles
        for (const std::string& text : numberFieldProblems(board->pixels, *board->palette, use.gameType))
            problem(name, text);
        for (const std::string& text : coveredLetterProblems(board->pixels, *board->palette, use.gameType))
            problem(name, text);
    }

    // Tiles of a set tell apart without colour and stand out from the board
    // and the target preview they are drawn on.
    void checkTileLooks(const TileUse& use, const Picture& tiles, int count) {
        const PictureUse* tileUse = findPicture(use.picture);
        // A count below 1 leaves nothing to compare; an unusable board records a skip for the tile
        // sheet.
        if (!tileUse || count < 1 || !needs(use.picture, paletteOwner(*tileUse).name)) return;
        const Picture* board = picture(paletteOwner(*tileUse).name);
        if (!board || !board->palette) return;
        const BoardLayout& L = content::gameTypes[use.gameType].layout;
        // When the tiles overflow the sheet checkTiles has reported it, and measuring would read
        // outside the page.
        if ((count + 1) * L.tileWidth > screenWidth || 2 * L.tileHeight + 1 > screenHeight) return;  // reported above
        // The cells are the 7 x 7 board plus the same grid moved by targetOffsetX for the target
        // preview, keeping only cells whose whole tile lies on the screen; each set is then
        // measured against the board under these cells.
        std::vector<TileCell> cells;
        for (int preview = 0; preview < 2; ++preview)
            for (int col = 0; col < 7; ++col)
                for (int row = 0; row < 7; ++row) {
                    TileCell cell{L.boardLeft + 1 + col * L.cellWidth + (preview ? L.targetOffsetX : 0),
                                  L.boardTop + 1 + row * L.cellHeight};
                    if (cell.x >= 0 && cell.y >= 0 && cell.x + L.tileWidth <= screenWidth && cell.y + L.tileHeight <= screenHeight)
                        cells.push_back(cell);
                }
        for (int row : {0, L.tileHeight + 1}) {
            const TileFigures f = measureTiles(tiles.pixels, board->pixels, *board->palette, L.tileWidth, L.tileHeight, row,
                                               count, cells);
            const std::string set = row == 0 ? "the tiles" : "the alternate tiles";
            for (const std::string& text : tileProblems(f, set)) problem(use.picture, text);
            // Each set adds one figures line to the report besides any problems.
            report_.figures.push_back(use.picture + ": " + tileFigureLine(f, set));
        }
    }

    // ------------------------------------------------------------ scenes
    void checkScenes() {
        for (const SceneUse& use : gameScenes()) {
            auto bytes = read(use.name);
            if (!bytes) continue;
            SceneTable table;
            if (!applySceneBytes(table, *bytes)) {
                // When the game would not load the scene, the first word picks the message: no
                // word, or a count outside 0..maxSceneObjects, gives the general one; otherwise
                // the size the count needs is stated, 2 bytes plus 40 per object, e.g. 122 for 3
                // objects.
                const int count = bytes->size() >= 2 ? readWord(*bytes, 0) : -1;
                problem(use.name, count < 0 || count > maxSceneObjects
                                      ? "not a scene the game loads: it must start with an object count of 0 to 29"
                                      : "not a scene the game loads: " + std::to_string(count) + " objects need " +
                                            std::to_string(2 + 40 * count) + " bytes, the file has " +
                                            std::to_string(bytes->size()));
                continue;
            }
            // Bytes past the last record are reported, but the scene is still checked since the
            // game ignores them.
            const std::size_t expected = sceneHeaderBytes + static_cast<std::size_t>(table.objectCount) * sceneRecordBytes;
            if (bytes->size() != expected)
                problem(use.name, std::to_string(bytes->size() - expected) +
                                      " bytes after the last object, which the game ignores: write it with text-to-scene");
            // Heights the screen forces replace those in the file before any check, indexed by
            // object number.
            for (auto [object, height] : use.forcedHeights) table.rects[static_cast<std::size_t>(object)].height = static_cast<std::int16_t>(height);
            checkSceneNeeds(use, table);
            // Objects are numbered from 1, matching the successor numbers checked in
            // checkSceneObject, where 0 means none.
            for (int n = 1; n <= table.objectCount; ++n) checkSceneObject(use, table, n);
        }
    }

    void checkSceneNeeds(const SceneUse& use, const SceneTable& table) {
        // A non-negative gameType marks a board screen, whose scene must reach both objects the
        // alternate-tiles button switches.
        if (use.gameType >= 0) {
            const BoardLayout& L = content::gameTypes[use.gameType].layout;
            const int needed = std::max(L.altTilesOnObject, L.altTilesOffObject);
            if (table.objectCount < needed)
                problem(use.name, "the alternate-tiles button switches objects " + std::to_string(L.altTilesOnObject) +
                                      " and " + std::to_string(L.altTilesOffObject) + ", the scene has only " +
                                      std::to_string(table.objectCount) + " objects");
        }
        // Each object the bonus round gives a speed must exist in the scene.
        for (auto [object, speed] : use.speeds)
            if (table.objectCount < object)
                problem(use.name, "the bonus round shoots at objects 1 and 2, the scene has only " +
                                      std::to_string(table.objectCount) + " objects");
    }

    // Every place the object can reach, as the frame step moves it.
    static std::vector<std::pair<int, int>> reachable(const SceneUse& use, const SceneTable& table, int n) {
        // A still object has only its start. A mover steps one pixel, or its bonus speed, per
        // frame, forward or back by the forward flag, recording each place until it meets its
        // limit; with restart it jumps to the restart place and walks once more from there. For x
        // 10, limit 13, forward at speed 1 without restart the places are 10, 11, 12 and 13. The
        // guard of 4000 steps ends a walk that never meets its limit, and a speed of 0 does not
        // walk.
        const SceneRect& r = table.rects[static_cast<std::size_t>(n)];
        const std::uint8_t flags = table.flags[static_cast<std::size_t>(n)].motionFlags;
        const SceneMotion& m = table.motion[static_cast<std::size_t>(n)];
        std::vector<std::pair<int, int>> out{{r.x, r.y}};
        if (!(flags & motion_flag::moving)) return out;
        const bool vertical = flags & motion_flag::vertical, restart = flags & motion_flag::restart;
        const bool bonus = use.speeds.count(n) != 0;
        const int speed = bonus ? use.speeds.at(n) : 1;
        const int step = flags & motion_flag::forward ? speed : -speed;
        // Returns whether the mover reached its limit.
        auto walk = [&](int from, const std::vector<int>& across) {
            int c = from;
            for (int guard = 0; guard < 4000 && step != 0; ++guard) {
                c += step;
                // Bonus movers are held at 0 once they pass below 1.
                if (bonus && c < 1) c = 0;
                // Moving back, the limit is met once the coordinate is at or below it; moving
                // forward, at or above it.
                const bool reached = step < 0 ? m.limit() >= c : m.limit() <= c;
                if (reached && restart) c = vertical ? m.restartY() : m.restartX();
                // A vertical mover keeps its x; a horizontal one is recorded once for each y in
                // across.
                for (int other : across) out.push_back(vertical ? std::pair{static_cast<int>(r.x), c} : std::pair{c, other});
                if (reached) return true;
            }
            return false;
        };
        const bool reached = walk(vertical ? r.y : r.x, {vertical ? r.x : r.y});
        if (reached && restart) {
            std::vector<int> across{vertical ? r.x : r.y};
            // After a restart a horizontal bonus mover may come back at any row within jitter of
            // the restart row, so every such row is walked.
            if (bonus && !vertical) {
                across.clear();
                for (int j = -use.jitter; j <= use.jitter; ++j) across.push_back(m.restartY() + j);
            }
            walk(vertical ? m.restartY() : m.restartX(), across);
        }
        return out;
    }

    // Each failed check returns, so later checks never work with a bad size, source or position.
    void checkSceneObject(const SceneUse& use, const SceneTable& table, int n) {
        const std::string object = "object " + std::to_string(n) + " ";
        const SceneFlags& f = table.flags[static_cast<std::size_t>(n)];
        const SceneRect& r = table.rects[static_cast<std::size_t>(n)];
        const SceneMotion& m = table.motion[static_cast<std::size_t>(n)];
        // Checked before the drawn test, so timers are checked too.
        if (m.successor() < 0 || m.successor() > table.objectCount)
            problem(use.name, object + "has successor " + std::to_string(m.successor()) + ": use 0 (none) to " +
                                  std::to_string(table.objectCount));
        if (!(f.stateFlags & state_flag::drawn)) return;  // a timer only
        if (r.width < 1 || r.height < 1) {
            problem(use.name, object + "has the size " + std::to_string(r.width) + " x " + std::to_string(r.height) +
                                  ": give it a width and height of at least 1");
            return;
        }
        if (r.srcX < 0 || r.srcY < 0 || r.srcX + r.width > screenWidth || r.srcY + r.height > screenHeight) {
            problem(use.name, object + "takes its image from x " + std::to_string(r.srcX) + ".." +
                                  std::to_string(r.srcX + r.width - 1) + ", y " + std::to_string(r.srcY) + ".." +
                                  std::to_string(r.srcY + r.height - 1) + ", outside its 320 x 200 page");
            return;
        }
        // Only the low byte of srcPage picks the page, though the message shows the whole value.
        const int page = r.srcPage & 0xFF;
        auto source = use.pages.find(page);
        if (source == use.pages.end()) {
            std::string loaded;
            for (const auto& [p, name] : use.pages) loaded += (loaded.empty() ? "" : ", ") + std::to_string(p) + " (" + name + ")";
            problem(use.name, object + "takes its image from page " + std::to_string(r.srcPage) +
                                  ", which this screen does not load: use page " + loaded);
            return;
        }
        const std::vector<std::pair<int, int>> positions = reachable(use, table, n);
        // Only the first place off the screen is reported, then the object's checks end.
        for (auto [x, y] : positions)
            if (x < 0 || y < 0 || x + r.width > screenWidth || y + r.height > screenHeight) {
                problem(use.name, object + "(" + std::to_string(r.width) + " x " + std::to_string(r.height) +
                                      ") leaves the screen at " + std::to_string(x) + "," + std::to_string(y) +
                                      ": keep its position, limit and restart place inside 320 x 200");
                return;
            }
        // A source page whose picture is unusable records a skip and leaves image null, so the ink
        // test is passed over.
        const Picture* image = needs(use.name, source->second) ? picture(source->second) : nullptr;
        const bool moving = f.motionFlags & motion_flag::moving;
        // The image must hold some ink when it moves or is drawn transparent, since its colour 0
        // pixels are see-through.
        if (image && (moving || (f.motionFlags & motion_flag::transparent))) {
            int ink = 0;
            for (int y = r.srcY; y < r.srcY + r.height; ++y)
                for (int x = r.srcX; x < r.srcX + r.width; ++x) ink += at(image->pixels, x, y) != 0;
            if (ink == 0)
                problem(use.name, object + "has an empty image (all colour 0, see-through) at " + std::to_string(r.srcX) +
                                      "," + std::to_string(r.srcY) + " of " + source->second);
        }
        if (!moving || !needs(use.name, use.background)) return;
        const Picture* background = picture(use.background);
        if (!background) return;
        // A mover shows only over background colours in its key range.
        // Sums of key pixels over rectangles answer each place at once.
        const int low = m.keyLow(), high = m.keyHigh();
        // A summed-area table of 321 x 201 entries with a zero first row and column: sumAt(x + 1,
        // y + 1) counts key pixels in columns 0..x and rows 0..y.
        std::vector<int> sums(static_cast<std::size_t>((screenWidth + 1) * (screenHeight + 1)), 0);
        auto sumAt = [&](int x, int y) -> int& { return sums[static_cast<std::size_t>(y * (screenWidth + 1) + x)]; };
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                const int c = at(background->pixels, x, y);
                sumAt(x + 1, y + 1) = (c >= low && c <= high) + sumAt(x, y + 1) + sumAt(x + 1, y) - sumAt(x, y);
            }
        std::size_t seen = 0;
        // A place counts as seen when its rectangle holds at least one key pixel, found by four
        // lookups: S(x + w, y + h) - S(x, y + h) - S(x + w, y) + S(x, y).
        for (auto [x, y] : positions)
            seen += sumAt(x + r.width, y + r.height) - sumAt(x, y + r.height) - sumAt(x + r.width, y) + sumAt(x, y) > 0;
        // Reported when fewer than half the places are seen: 4 of 10 is reported, 5 of 10 is not.
        if (seen * 2 < positions.size())
            problem(use.name, object + "moves over the key colours " + std::to_string(low) + ".." + std::to_string(high) +
                                  " of " + use.background + " at only " + std::to_string(seen) + " of its " +
                                  std::to_string(positions.size()) +
                                  " places, elsewhere it is hidden: set key-colours to the colours it should pass over");
    }

    // ------------------------------------------------------------ font, highscores
    void checkFont() {
        // A missing font has already been reported by read.
        auto bytes = read(fontFile);
        if (!bytes) return;
        if (bytes->size() != fontBytes) {
            problem(fontFile, std::to_string(bytes->size()) + " bytes, the font has 2048 (256 glyphs of 8 rows)");
            return;
        }
        std::string blank;
        // Each glyph is 8 bytes at its character code times 8; only the low five bits of each row
        // count as ink, so a glyph drawn only in the top three bits counts as blank. The digits,
        // capitals and hyphen are tested, and all blank ones go into one problem.
        for (char ch : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-")) {
            const std::size_t code = static_cast<unsigned char>(ch);
            int ink = 0;
            for (std::size_t row = 0; row < 8; ++row) ink += ((*bytes)[code * 8 + row] & 0x1F) != 0;
            if (ink == 0) blank += ch;
        }
        if (!blank.empty())
            problem(fontFile, "the glyphs of \"" + blank + "\" are empty; the game writes numbers, names and messages with them");
    }

    void checkHighscores() {
        auto bytes = read(highscoreFile);
        // A missing file was reported by read; only the size of a present one is checked.
        if (bytes && bytes->size() != highscoreFileBytes)
            problem(highscoreFile, std::to_string(bytes->size()) + " bytes, the highscore table has " +
                                       std::to_string(highscoreFileBytes));
    }

    // broken_ holds files that failed, pictures_ the decoded pictures by name, and
    // highestCellValue_ is set by checkLevels for checkTiles.
    DataDir data_;
    CheckReport report_;
    std::set<std::string> broken_;
    std::map<std::string, std::vector<std::string>> skips_;  // cause -> files whose checks were skipped
    std::map<std::string, Picture> pictures_;
    int highestCellValue_ = 0;
};

}  // namespace

// Each call checks with a new Checker, so no state carries between directories.
CheckReport checkDataDirectory(const std::filesystem::path& dir) { return Checker(DataDir(dir)).run(); }
CheckReport checkDataDirectory(const DataDir& data) { return Checker(data).run(); }

std::string formatProblem(const Problem& p) { return p.file + ": " + p.text; }

}  // namespace zavik::kit
