/*
 * Runs the zavik-data commands: runKitCommand drops the program name, takes the first word as the
 * command and hands the rest to one handler per command, inside a try block that turns any
 * exception into status 2. The handlers check a data directory (alone, or as a mod over a freshly
 * built stock set), turn scenes into text and back, turn pictures into PNG and back, print
 * palettes and the colours of a rectangle, and paint captions onto story pictures. Every picture
 * command reads its input through loadShown, which settles both the pixels and the palette in
 * force. Each handler returns 0, inputProblem or cannotRun, the statuses kitUsage lists.
 */
#include "kit_commands.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "art_common.h"
#include "data_check.h"
#include "data_set.h"
#include "extras_paint.h"
#include "gfx/picture.h"
#include "manifest.h"
#include "png_export.h"
#include "png_import.h"
#include "raster.h"
#include "scene_text.h"
#include "tool_files.h"

namespace zavik::kit {

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Exit statuses: 1 for a fault in the data given, 2 when a file cannot be read or written or the
// command line is wrong; 0 means done.
constexpr int inputProblem = 1, cannotRun = 2;

// Prints the usage on stderr and returns cannotRun, so a handler can end any malformed command
// line with `return usage();`.
int usage() {
    std::fputs(kitUsage(), stderr);
    return cannotRun;
}

// Reads the whole file into `out`; on failure prints the reader's message and leaves `out` as it
// was. Callers turn false into cannotRun.
bool readFile(const fs::path& path, Bytes& out) {
    std::string error;
    auto bytes = tools::readWholeFile(path, error);
    if (!bytes) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    out = std::move(*bytes);
    return true;
}

// Writes all of `bytes`; on failure prints the writer's message and returns false, which callers
// turn into cannotRun.
bool writeFile(const fs::path& path, const Bytes& bytes) {
    std::string error;
    if (!tools::writeWholeFile(path, bytes, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

std::string baseName(const std::string& path) { return fs::path(path).filename().string(); }

// Upper-cases byte by byte; the cast to unsigned char keeps toupper defined for bytes above 127.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Case-blind only on `s`: its tail is upper-cased, so `tail` must be given in capitals.
// endsWith("out.pic", ".PIC") is true, while a lower-case tail never matches.
bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && upper(s.substr(s.size() - tail.size())) == tail;
}

// A whole number from the command line, or nothing.
std::optional<int> number(const std::string& text) {
    // At most six digits, so stoi cannot overflow (the largest is 999999); a sign, a space or an
    // empty text gives nothing, and "007" gives 7.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(text);
}

// Every file name the game opens.
std::set<std::string> gameFileNames() {
    // Font and high-score files, every picture and scene in the game's tables, and one level file
    // per level, ZAV1.LEV up to ZAV<gameLevelCount>.LEV; the set folds names that appear in more
    // than one list.
    std::set<std::string> names{fontFile, highscoreFile};
    for (const PictureUse& use : gamePictures()) names.insert(use.name);
    for (const SceneUse& use : gameScenes()) names.insert(use.name);
    for (int level = 1; level <= gameLevelCount; ++level) names.insert("ZAV" + std::to_string(level) + ".LEV");
    return names;
}

// A scratch directory for the stock set under a mod, removed with the object.
struct StockDir {
    // Tries zavik-stock-PID-0, -1, … until create_directory reports a directory it made itself (it
    // returns false when one already exists), so concurrent runs and leftovers do not collide.
    StockDir() {
        for (int n = 0;; ++n) {
            path = fs::temp_directory_path() / ("zavik-stock-" + std::to_string(::getpid()) + "-" + std::to_string(n));
            if (fs::create_directory(path)) break;
        }
        // Fills it with the full built-in data set, the layer a mod's files are put over.
        data::buildDataSet().writeTo(path);
    }
    // Removes the directory and all it holds; the error_code overload keeps the destructor from
    // throwing.
    ~StockDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// `dir` alone, or with `mod` set: the stock set with the files of `dir` in
// their place, as `zavik --mod DIR` plays it.
int checkCommand(const std::string& dir, bool mod) {
    // With `ec`, a path that is missing or cannot be examined makes is_directory false instead of
    // throwing, and ends with "not a directory".
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "%s: not a directory\n", dir.c_str());
        return cannotRun;
    }
    // Built only for --mod; it must live until checkDataDirectory has read through DataDir, and it
    // is removed when the function returns.
    std::optional<StockDir> stock;
    std::vector<std::string> strangers;  // a mod's files the game never opens: a typo in a name?
    if (mod) {
        stock.emplace();
        const std::set<std::string> known = gameFileNames();
        // Names are compared exactly, so "zav1a.qpc" counts as a stranger beside ZAV1A.QPC, which
        // is why the message asks for capitals. Any entry counts, subdirectories included.
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (!known.count(entry.path().filename().string())) strangers.push_back(entry.path().filename().string());
        // Directory order is unspecified; sorting keeps the output the same from run to run.
        std::sort(strangers.begin(), strangers.end());
    }
    // As a mod, reads go through DataDir with the stock copy under the mod directory.
    const CheckReport report = mod ? checkDataDirectory(DataDir(stock->path, dir)) : checkDataDirectory(dir);
    // All output on stdout, in this order: figures, problems, strangers, then checks skipped.
    for (const std::string& line : report.figures) std::printf("%s\n", line.c_str());
    for (const Problem& p : report.problems) std::printf("%s\n", formatProblem(p).c_str());
    for (const std::string& name : strangers)
        std::printf("%s: the game opens no file of this name, so the mod does not change anything with it "
                    "(names are written in capitals, as ZAV1A.QPC)\n", name.c_str());
    for (const std::string& line : report.skipped) std::printf("%s\n", line.c_str());
    // Strangers count as problems, so a misnamed mod file gives status 1 even when the report
    // passes: two report problems and one stranger print "3 problems in DIR".
    const std::size_t problems = report.problems.size() + strangers.size();
    if (problems > 0) {
        std::printf("%zu problem%s in %s\n", problems, problems == 1 ? "" : "s", dir.c_str());
        return inputProblem;
    }
    if (mod)
        std::printf("%s: all %d files the game opens, ours with the mod's in their place, are there and shown as drawn\n",
                    dir.c_str(), report.filesChecked);
    else
        std::printf("%s: all %d files the game opens are there and shown as drawn\n", dir.c_str(), report.filesChecked);
    return 0;
}

int sceneToTextCommand(const std::string& path) {
    Bytes bytes;
    if (!readFile(path, bytes)) return cannotRun;
    // Passes the file name without its directories along with the bytes; on an error the scene
    // text is not printed and the status is 1.
    const SceneToText scene = sceneToText(bytes, baseName(path));
    if (!scene.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), scene.error.c_str());
        return inputProblem;
    }
    std::fputs(scene.text.c_str(), stdout);
    return 0;
}

int textToSceneCommand(const std::string& textPath, const std::string& scenePath) {
    Bytes text;
    if (!readFile(textPath, text)) return cannotRun;
    // Views the read bytes as characters without copying them.
    const SceneFromText scene = sceneFromText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    if (!scene.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", textPath.c_str(), scene.error.c_str());
        return inputProblem;
    }
    if (!writeFile(scenePath, scene.bytes)) return cannotRun;
    // The count takes the written file as a 2-byte head followed by 40-byte objects: 82 bytes give
    // (82 - 2) / 40 = 2 objects.
    std::printf("%s: %zu objects\n", scenePath.c_str(), (scene.bytes.size() - 2) / 40);
    return 0;
}

// The palette of a picture file given with --palette-of, or the exit status.
int paletteFrom(const std::string& path, Palette& palette) {
    Bytes other;
    if (!readFile(path, other)) return cannotRun;
    std::string why;
    auto found = paletteOfPictureFile(other, why);
    if (!found) {
        std::fprintf(stderr, "%s: %s; --palette-of takes the picture (.QPC) whose colours are in force\n", path.c_str(),
                     why.c_str());
        return inputProblem;
    }
    palette = *found;
    return 0;
}

// Options may come anywhere: the first bare word is the input, the second the output. A third bare
// word, an unknown option, or --palette-of with nothing after it ends in usage.
int fromPngCommand(const std::vector<std::string>& args) {
    std::string in, out, paletteOf;
    ImportOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--palette-of" && i + 1 < args.size()) {
            paletteOf = args[++i];
        } else if (args[i] == "--nearest") {
            options.nearest = true;
        } else if (!args[i].empty() && args[i][0] != '-' && in.empty()) {
            in = args[i];
        } else if (!args[i].empty() && args[i][0] != '-' && out.empty()) {
            out = args[i];
        } else {
            return usage();
        }
    }
    if (in.empty() || out.empty()) return usage();
    if (!paletteOf.empty()) {
        Palette palette{};
        // A failure to get the palette ends the command with that status.
        if (int status = paletteFrom(paletteOf, palette)) return status;
        options.palette = palette;
    }
    // An output named .PIC, in any case, asks for a page image without a palette.
    options.raw = endsWith(out, ".PIC");
    Bytes readable;
    // Reading the file first makes an unreadable input end with status 2 and the reader's message;
    // any failure of readPng after that counts as an input problem.
    if (!readFile(in, readable)) return cannotRun;
    std::string error;
    auto image = readPng(in, error);
    if (!image) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return inputProblem;
    }
    // On success the importer's note is printed after the output name.
    const ImportResult result = importPicture(*image, options);
    if (!result.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", in.c_str(), result.error.c_str());
        return inputProblem;
    }
    if (!writeFile(out, result.file)) return cannotRun;
    std::printf("%s: %s\n", out.c_str(), result.note.c_str());
    return 0;
}

// ------------------------------------------------------------ pictures as shown

// A picture file read as the game shows it: its pixels, and the palette in
// force then (its own, or that of the picture the game shows it with).
struct ShownFile {
    // One screen page of palette indices.
    Page pixels{};
    Palette palette{};
    // Set only for a .QPC; captionCommand refuses a picture without it.
    std::optional<Palette> own;  // a page image (.PIC) has none
    // Named in the commands' messages so the user sees whose colours were used.
    std::string paletteFrom;     // the file the palette came from
};

// The picture whose palette the game has in force when it shows `name`.
std::string paletteOwnerOf(const std::string& name) {
    std::string owner = name;
    for (int hops = 0; hops < 8; ++hops) {
        const PictureUse* use = findPicture(owner);
        if (!use || use->shownWith.empty()) break;
        owner = use->shownWith;
    }
    return owner;
}

// Reads `path`; the palette comes from `paletteOf` when given, else from the
// picture the game shows it with when that lies in the same directory.
// Returns the exit status (0 when read).
int loadShown(const fs::path& path, const std::string& paletteOf, ShownFile& out) {
    Bytes bytes;
    if (!readFile(path, bytes)) return cannotRun;
    const std::string name = upper(path.filename().string());
    // Only a file of exactly one screen of bytes whose header fails counts as a raw page; a valid
    // header wins even at that size.
    const bool raw = bytes.size() == screenBytes && pictureHeaderProblem(bytes) != "";
    if (raw) {
        std::copy(bytes.begin(), bytes.end(), out.pixels.begin());
    } else {
        if (const std::string problem = pictureHeaderProblem(bytes); !problem.empty()) {
            std::fprintf(stderr, "%s: %s\n", path.string().c_str(), problem.c_str());
            return inputProblem;
        }
        // The body starts after the header; its length is what lies beyond pictureMinimumBytes,
        // capped at one screen of bytes.
        const std::size_t body = std::min(bytes.size() - pictureMinimumBytes, static_cast<std::size_t>(screenBytes));
        const std::size_t decoded =
            decodePictureBody(std::span<const std::uint8_t>(bytes.data() + pictureHeaderBytes, body), out.pixels.data());
        // A body that decodes to less than a full 64000-pixel page is refused with status 1.
        if (decoded < static_cast<std::size_t>(screenBytes)) {
            std::fprintf(stderr, "%s: its body ends after %zu pixels (the game shows 64000): the file is cut short or too long\n",
                         path.string().c_str(), decoded);
            return inputProblem;
        }
        // The file's own palette is in force first; --palette-of or the owner lookup below may
        // replace it.
        out.own = paletteOfPictureFile(bytes);
        out.palette = *out.own;
        out.paletteFrom = path.string();
    }
    // An explicit palette file overrides both the file's own palette and the owner lookup, and its
    // status is the result.
    if (!paletteOf.empty()) {
        out.paletteFrom = paletteOf;
        return paletteFrom(paletteOf, out.palette);
    }
    // The owner is looked up by the upper-cased name and sought only in the same directory as the
    // file.
    const std::string owner = paletteOwnerOf(name);
    const fs::path ownerPath = path.parent_path() / owner;
    std::error_code ec;
    // Used only when the owner is another file that is there; if it cannot be read or holds no
    // palette, the lookup quietly falls through.
    if (owner != name && fs::is_regular_file(ownerPath, ec)) {
        Bytes ownerBytes;
        std::string ignored;
        if (readFile(ownerPath, ownerBytes))
            if (auto palette = paletteOfPictureFile(ownerBytes, ignored)) {
                out.palette = *palette;
                out.paletteFrom = ownerPath.string();
                return 0;
            }
    }
    // A raw page that got no palette anywhere is refused; a .QPC reaches here keeping its own
    // palette and returns 0.
    if (raw) {
        std::fprintf(stderr, "%s: a page image has no palette: put it beside the picture the game shows it with%s, "
                             "or give that picture with --palette-of\n",
                     path.string().c_str(), owner != name ? (" (" + owner + ")").c_str() : "");
        return inputProblem;
    }
    return 0;
}

// Keeps index order, so pixel values index the table directly.
std::vector<Rgb> eightBitPalette(const Palette& palette) {
    std::vector<Rgb> out;
    for (int i = 0; i < 256; ++i) out.push_back(eightBit(palette, i));
    return out;
}

// Pixel values go into the PNG unchanged as indices; only the palette table carries the colours.
Bytes shownPng(const ShownFile& picture) {
    const std::vector<Rgb> palette = eightBitPalette(picture.palette);
    return indexedPng(screenWidth, screenHeight, picture.pixels, palette);
}

// Same argument rules as from-png, plus --force.
int toPngCommand(const std::vector<std::string>& args) {
    std::string in, out, paletteOf;
    bool force = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--palette-of" && i + 1 < args.size())
            paletteOf = args[++i];
        else if (args[i] == "--force")
            force = true;
        else if (!args[i].empty() && args[i][0] != '-' && in.empty())
            in = args[i];
        else if (!args[i].empty() && args[i][0] != '-' && out.empty())
            out = args[i];
        else
            return usage();
    }
    if (in.empty() || out.empty()) return usage();
    std::error_code ec;
    // Anything that is not a directory, or cannot be examined, is read as a single picture file.
    if (!fs::is_directory(in, ec)) {
        ShownFile picture;
        if (int status = loadShown(in, paletteOf, picture)) return status;
        if (!writeFile(out, shownPng(picture))) return cannotRun;
        std::printf("%s: in the colours of %s\n", out.c_str(), picture.paletteFrom.c_str());
        return 0;
    }
    // Every picture of the game that the directory holds.
    std::map<std::string, Bytes> files;
    int status = 0;
    // Only names in the game's picture table are looked at; other files in the directory are
    // ignored. A picture that fails to load does not stop the rest: the others are still written
    // and the worst status is returned.
    for (const PictureUse& use : gamePictures()) {
        if (!fs::exists(fs::path(in) / use.name, ec)) continue;
        ShownFile picture;
        if (int s = loadShown(fs::path(in) / use.name, paletteOf, picture)) {
            status = std::max(status, s);
            continue;
        }
        // Output names keep the game name and add .png: ZAV1A.QPC becomes ZAV1A.QPC.png.
        files[use.name + ".png"] = shownPng(picture);
    }
    if (files.empty() && status == 0) {
        std::fprintf(stderr, "%s holds none of the game's pictures\n", in.c_str());
        return inputProblem;
    }
    // Unless --force, the predicate counts a file in the output directory as ours only when this
    // run writes the same name with equal bytes; any other file found makes the command refuse
    // with status 2 before anything is written.
    const std::string foreign = force ? "" : tools::firstForeignFile(out, [&](const std::string& name, const Bytes& bytes) {
        auto ours = files.find(name);
        return ours != files.end() && ours->second == bytes;
    });
    std::string error;
    if (!foreign.empty()) {
        std::fprintf(stderr, "%s\n", tools::foreignFileRefusal(out, foreign).c_str());
        return cannotRun;
    }
    if (!tools::makeDirectory(out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return cannotRun;
    }
    // The map writes in name order; the first failed write ends the command.
    for (const auto& [name, bytes] : files)
        if (!writeFile(fs::path(out) / name, bytes)) return cannotRun;
    std::printf("%s: %zu pictures as indexed PNG, each in the colours the game shows it with\n", out.c_str(), files.size());
    return status;
}

// The palette as a GIMP palette (.gpl) or as a swatch picture (.png).
int paletteCommand(const std::string& in, const std::string& out) {
    ShownFile picture;
    if (int status = loadShown(in, "", picture)) return status;
    Bytes bytes;
    if (endsWith(out, ".GPL")) {
        std::string text = "GIMP Palette\nName: " + baseName(in) + "\nColumns: 16\n# the colours in force when the game shows " +
                           baseName(in) + ", entry by entry\n";
        char line[64];
        // One line per entry: three right-aligned channels from 0 to 255, a tab and "colour N";
        // the longest line fits the 64-byte buffer.
        for (int i = 0; i < 256; ++i) {
            const Rgb c = eightBit(picture.palette, i);
            std::snprintf(line, sizeof line, "%3d %3d %3d\tcolour %d\n", c[0], c[1], c[2], i);
            text += line;
        }
        bytes.assign(text.begin(), text.end());
    } else if (endsWith(out, ".PNG")) {
        // Sixteen swatches a row, entry 0 at the top left.
        constexpr int swatch = 20;
        // A 320 x 320 image in 20-pixel squares. Pixel (x 45, y 130) lies in row 130 / 20 = 6 and
        // column 45 / 20 = 2, so it shows entry 6 * 16 + 2 = 98.
        Bytes pixels(static_cast<std::size_t>(16 * swatch) * 16 * swatch);
        for (int y = 0; y < 16 * swatch; ++y)
            for (int x = 0; x < 16 * swatch; ++x)
                pixels[static_cast<std::size_t>(y) * 16 * swatch + x] = static_cast<std::uint8_t>(y / swatch * 16 + x / swatch);
        const std::vector<Rgb> palette = eightBitPalette(picture.palette);
        bytes = indexedPng(16 * swatch, 16 * swatch, pixels, palette);
    } else {
        std::fprintf(stderr, "%s: name the palette file .gpl (GIMP palette) or .png (swatches)\n", out.c_str());
        return cannotRun;
    }
    if (!writeFile(out, bytes)) return cannotRun;
    std::printf("%s: the 256 colours of %s\n", out.c_str(), picture.paletteFrom.c_str());
    return 0;
}

// The palette entries a rectangle of the picture uses, for a scene's key colours.
int coloursCommand(const std::vector<std::string>& args) {
    // Exactly FILE X Y W H.
    if (args.size() != 5) return usage();
    std::optional<int> v[4];
    for (int i = 0; i < 4; ++i) v[i] = number(args[static_cast<std::size_t>(i) + 1]);
    // number() already rules out negatives; W and H must be at least 1 and the rectangle must fit:
    // X 300 with W 20 reaches x 319 and passes, W 21 is refused.
    if (!v[0] || !v[1] || !v[2] || !v[3] || *v[2] < 1 || *v[3] < 1 || *v[0] + *v[2] > screenWidth ||
        *v[1] + *v[3] > screenHeight) {
        std::fprintf(stderr, "give X Y W H of a rectangle inside the 320 x 200 picture, W and H at least 1\n");
        return cannotRun;
    }
    ShownFile picture;
    if (int status = loadShown(args[0], "", picture)) return status;
    const int x0 = *v[0], y0 = *v[1], w = *v[2], h = *v[3];
    // The map keeps entries in index order, so its first and last keys give the range printed at
    // the end; it is never empty since W and H are at least 1.
    std::map<int, int> counts;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) ++counts[picture.pixels[static_cast<std::size_t>(y) * screenWidth + x]];
    for (const auto& [colour, count] : counts) {
        const Rgb c = eightBit(picture.palette, colour);
        std::printf("colour %3d (%d,%d,%d): %d pixel%s\n", colour, c[0], c[1], c[2], count, count == 1 ? "" : "s");
    }
    std::printf("%zu colours in x %d..%d, y %d..%d; they lie in %d..%d (for key-colours)\n", counts.size(), x0, x0 + w - 1,
                y0, y0 + h - 1, counts.begin()->first, counts.rbegin()->first);
    return 0;
}

// ------------------------------------------------------------ captions

// The story pages' text field: lines centred under the picture, 10 rows apart.
constexpr int captionTop = 146, captionLineHeight = 10, captionLines = 5, captionColumns = 50;
// Inclusive bounds: the field is 300 pixels wide and 50 high.
constexpr int fieldLeft = 10, fieldTop = 144, fieldRight = 309, fieldBottom = 193;  // inside its frame

// The lines of a caption text, or an error naming the line.
std::vector<std::string> captionLinesOf(std::string_view text, std::string& error) {
    // Drops a UTF-8 byte order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The `<=` makes a text ending in a newline yield a last empty line and an empty text yield
    // one; the loop below trims such trailing blanks. A trailing carriage return is dropped so
    // CRLF files read alike.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
    if (lines.empty()) error = "the text is empty";
    if (lines.size() > static_cast<std::size_t>(captionLines))
        error = "line " + std::to_string(captionLines + 1) + ": a story page has room for " + std::to_string(captionLines) +
                " lines";
    // Stops at the first error, so the message names only the first bad line or character.
    for (std::size_t n = 0; n < lines.size() && error.empty(); ++n) {
        // Length is counted in the converted codes the font is indexed by, not in input bytes.
        const std::string codes = data::paint::cp437(lines[n]);
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        if (codes.size() > static_cast<std::size_t>(captionColumns))
            error = where + std::to_string(codes.size()) + " characters, a line has room for " +
                    std::to_string(captionColumns);
        for (std::size_t i = 0; i < codes.size() && error.empty(); ++i) {
            const auto code = static_cast<unsigned char>(codes[i]);
            if (code == ' ') continue;
            bool ink = false;
            // A glyph is 8 bytes, one per row, starting at code * 8; a character whose 8 rows are
            // all zero has no ink and is refused, except the space.
            for (int row = 0; row < 8; ++row) ink |= data::fontGlyphs()[code * 8u + static_cast<unsigned>(row)] != 0;
            if (!ink)
                error = where + "character " + std::to_string(i + 1) +
                        " has no letter in the game's font: write in capitals, digits and . , ! ? - ' :";
        }
    }
    // Returned even with an error set; the caller checks the error first.
    return lines;
}

// Squared distance in 8-bit RGB; the strict `<` gives the lowest index on a tie, and -1 marks no
// entry tried yet. The largest distance, 3 * 255², fits easily.
int nearestEntry(const Palette& palette, int r, int g, int b) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const Rgb c = eightBit(palette, i);
        const long d = (c[0] - r) * (c[0] - r) + (c[1] - g) * (c[1] - g) + (c[2] - b) * (c[2] - b);
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

int captionCommand(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    bool clear = false;
    for (const std::string& a : args) {
        if (a == "--clear")
            clear = true;
        else if (!a.empty() && a[0] != '-')
            files.push_back(a);
        else
            return usage();
    }
    // Exactly three names, picture, text and output, with --clear anywhere among them.
    if (files.size() != 3) return usage();
    ShownFile picture;
    if (int status = loadShown(files[0], "", picture)) return status;
    if (!picture.own) {
        std::fprintf(stderr, "%s: captions go on a picture file (.QPC)\n", files[0].c_str());
        return inputProblem;
    }
    Bytes text;
    if (!readFile(files[1], text)) return cannotRun;
    std::string error;
    const std::vector<std::string> lines =
        captionLinesOf(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", files[1].c_str(), error.c_str());
        return inputProblem;
    }
    data::Canvas canvas = data::Canvas::fromPage(picture.pixels);
    if (clear) {
        // The text field's ground is its most common colour.
        std::map<int, int> counts;
        // Counts every pixel of the inclusive field; max_element returns the first of equal
        // maxima, so a tie goes to the lowest colour index.
        for (int y = fieldTop; y <= fieldBottom; ++y)
            for (int x = fieldLeft; x <= fieldRight; ++x) ++counts[picture.pixels[static_cast<std::size_t>(y) * screenWidth + x]];
        const auto ground = std::max_element(counts.begin(), counts.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
        data::fillRect(canvas, fieldLeft, fieldTop, fieldRight - fieldLeft + 1, fieldBottom - fieldTop + 1,
                       static_cast<std::uint8_t>(ground->first));
    }
    // Warm white on a black shadow, as the story pages write.
    const auto ink = static_cast<std::uint8_t>(nearestEntry(picture.palette, 255, 245, 225));
    const auto shadow = static_cast<std::uint8_t>(nearestEntry(picture.palette, 0, 0, 0));
    // Lines centred on column 160, the first at row 146, each 10 rows below the last.
    data::paint::textBlock(canvas, lines, screenWidth / 2, captionTop, captionLineHeight, ink, shadow);
    // Encoded with the picture's own palette, which the check above guarantees is present.
    const Bytes file = encodePicture(canvas.toPage(), *picture.own);
    // The compressed body, the part beyond pictureMinimumBytes, must not exceed the one-screen cap
    // loadShown reads, or the text would be cut off when shown.
    if (file.size() - pictureMinimumBytes > static_cast<std::size_t>(screenBytes)) {
        std::fprintf(stderr, "%s: with the text the compressed picture grows past the 64000 bytes the game reads\n",
                     files[2].c_str());
        return inputProblem;
    }
    if (!writeFile(files[2], file)) return cannotRun;
    std::printf("%s: %zu line%s in colour %d on a shadow of colour %d\n", files[2].c_str(), lines.size(),
                lines.size() == 1 ? "" : "s", ink, shadow);
    return 0;
}

}  // namespace

const char* kitUsage() {
    return "usage: zavik-data check DIR                      does the game show DIR as meant?\n"
           "       zavik-data check --mod DIR                 the same for our set with the files of DIR in their place\n"
           "       zavik-data scene-to-text FILE.ROM          a scene as text, on standard output\n"
           "       zavik-data text-to-scene FILE.txt FILE.ROM\n"
           "       zavik-data from-png IN.png OUT.QPC [--palette-of OTHER.QPC] [--nearest]\n"
           "                  (OUT.PIC: a page image without palette; needs --palette-of or an indexed PNG)\n"
           "       zavik-data to-png FILE OUT.png | DIR OUTDIR [--palette-of OTHER.QPC] [--force]\n"
           "                  indexed PNG in the colours the game shows the picture with\n"
           "       zavik-data palette FILE OUT.gpl|OUT.png     those colours as a GIMP palette or swatches\n"
           "       zavik-data colours FILE X Y W H            the colours a rectangle of the picture uses\n"
           "       zavik-data caption PICTURE TEXTFILE OUT [--clear]\n"
           "                  up to 5 lines in the story pages' style (--clear: empty the text field first)\n"
           "Exit status: 0 done, 1 a problem in the input, 2 a file cannot be read or written or the\n"
           "command line is wrong.\n";
}

// Checks only the command word; a wrong argument count is still answered with the usage by
// runKitCommand.
bool isKitCommand(std::string_view command) {
    for (std::string_view c : {"check", "scene-to-text", "text-to-scene", "from-png", "to-png", "palette", "colours", "caption"})
        if (command == c) return true;
    return false;
}

int runKitCommand(int argc, char** argv) {
    // Skips the program name.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::string command = args[0];
    args.erase(args.begin());
    // Any exception from a handler, filesystem errors included, ends with the command's name, the
    // message and status 2.
    try {
        if (command == "check" && args.size() == 1) return checkCommand(args[0], false);
        if (command == "check" && args.size() == 2 && args[0] == "--mod") return checkCommand(args[1], true);
        if (command == "scene-to-text" && args.size() == 1) return sceneToTextCommand(args[0]);
        if (command == "text-to-scene" && args.size() == 2) return textToSceneCommand(args[0], args[1]);
        if (command == "from-png") return fromPngCommand(args);
        if (command == "to-png") return toPngCommand(args);
        if (command == "palette" && args.size() == 2) return paletteCommand(args[0], args[1]);
        if (command == "colours") return coloursCommand(args);
        if (command == "caption") return captionCommand(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zavik-data %s: %s\n", command.c_str(), e.what());
        return cannotRun;
    }
    // An unknown command, or a known one with the wrong number of arguments, ends here.
    return usage();
}

}  // namespace zavik::kit
