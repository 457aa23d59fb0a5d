/*
 * Collects every data file by name: pictures with their palettes, scenes as object lists, and
 * plain byte files. A name may be used only once across all three kinds. files() encodes
 * everything afresh on each call and checks that each compressed picture fits. writeTo and
 * writeFileTo write through files(), one temporary file and one rename per file.
 */
#include "data_set.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "gfx/picture.h"

namespace zavik::data {

namespace {

// Little-endian with two's complement through the unsigned cast: -2 is written as FE FF.
void putWord(Bytes& out, std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
}

}  // namespace

// The layout is a word with the object count, then for each object two flag bytes, the seven
// rectangle words in the order below, and the motion words.
Bytes encodeScene(const std::vector<SceneObject>& objects) {
    Bytes out;
    putWord(out, static_cast<std::int16_t>(objects.size()));
    for (const auto& o : objects) {
        out.push_back(o.stateFlags);
        out.push_back(o.motionFlags);
        const SceneRect& r = o.rect;
        for (std::int16_t w : {r.srcX, r.srcY, r.width, r.height, r.x, r.y, r.srcPage}) putWord(out, w);
        for (std::int16_t w : o.motion.words) putWord(out, w);
    }
    return out;
}

SceneObject stillObject(const StillObject& s) {
    auto word = [](int v) { return static_cast<std::int16_t>(v); };
    SceneObject o;
    // Every still object is drawn, and only `on` is optional.
    o.stateFlags = static_cast<std::uint8_t>(state_flag::drawn | (s.on ? state_flag::on : 0));
    o.motionFlags = s.transparent ? motion_flag::transparent : 0;
    o.rect = {.srcX = word(s.srcX), .srcY = word(s.srcY), .width = word(s.width), .height = word(s.height),
              .x = word(s.x), .y = word(s.y), .srcPage = word(s.srcPage)};
    return o;
}

SceneObject moverObject(const MovingObject& m) {
    auto word = [](int v) { return static_cast<std::int16_t>(v); };
    // Taking the still object's rectangle also sets its flags, but the motion flags are replaced
    // next, and a mover is always transparent.
    SceneObject o = stillObject({.srcPage = m.srcPage, .srcX = m.srcX, .srcY = m.srcY, .width = m.width,
                                 .height = m.height, .x = m.x, .y = m.y});
    o.motionFlags = static_cast<std::uint8_t>(motion_flag::moving | motion_flag::transparent |
                                              (m.vertical ? motion_flag::vertical : 0) |
                                              (m.forward ? motion_flag::forward : 0) |
                                              (m.restart ? motion_flag::restart : 0));
    // Example: a vertical mover at x 40 with restartAt 10 restarts at (40, 10).
    o.motion.setKeyRange(word(m.keyLow), word(m.keyHigh));
    o.motion.setLimit(word(m.limit));
    // The coordinate that does not move restarts where it was.
    if (m.vertical)
        o.motion.setRestart(word(m.x), word(m.restartAt));
    else
        o.motion.setRestart(word(m.restartAt), word(m.y));
    return o;
}

void DataSet::checkNew(const std::string& name) const {
    // A linear search over all three collections; a duplicate is a logic_error whatever kind the
    // earlier file was.
    if (picture(name) || scene(name) || plainFiles_.count(name)) throw std::logic_error("data file twice: " + name);
}

void DataSet::addPicture(const std::string& name, const Page& pixels, const PaletteBuilder& palette,
                         const std::string& shownWithPaletteOf) {
    // The builder supplies both the palette and its planned entries.
    addPicture(name, pixels, palette.palette(), palette.planned(), shownWithPaletteOf);
}

void DataSet::addPicture(const std::string& name, const Page& pixels, const Palette& palette,
                         const std::bitset<256>& planned, const std::string& shownWithPaletteOf) {
    checkNew(name);
    PictureEntry e;
    e.name = name;
    e.pixels = pixels;
    e.palette = palette;
    e.planned = planned;
    e.shownWith = shownWithPaletteOf;
    pictures_.push_back(std::move(e));
}

void DataSet::addRawPicture(const std::string& name, const Page& pixels, const std::string& shownWithPaletteOf) {
    checkNew(name);
    // The palette picture must already be in the set, so parts that add raw pictures come after
    // the part that adds it.
    const PictureEntry* source = picture(shownWithPaletteOf);
    if (!source) throw std::logic_error("raw picture shown with an unknown palette: " + name);
    PictureEntry e;
    e.name = name;
    e.pixels = pixels;
    // Copied so the check holds the raw picture to the palette it is shown with.
    e.palette = source->palette;
    e.planned = source->planned;
    e.raw = true;
    e.shownWith = shownWithPaletteOf;
    pictures_.push_back(std::move(e));
}

void DataSet::addScene(SceneEntry s) {
    checkNew(s.name);
    scenes_.push_back(std::move(s));
}

void DataSet::addFile(const std::string& name, Bytes bytes) {
    checkNew(name);
    // checkNew has already run, so this inserts and never overwrites.
    plainFiles_[name] = std::move(bytes);
}

void DataSet::setScenery(const std::string& name, const Page& scenery) {
    for (auto& p : pictures_)
        if (p.name == name) {
            p.scenery = scenery;
            return;
        }
    // Only a picture that is already added can get scenery.
    throw std::logic_error("scenery for a missing picture: " + name);
}

const PictureEntry* DataSet::picture(const std::string& name) const {
    for (const auto& p : pictures_)
        if (p.name == name) return &p;
    return nullptr;
}

const SceneEntry* DataSet::scene(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const PictureEntry& DataSet::paletteSource(const PictureEntry& p) const {
    // Follows the chain of shownWith names to a picture that uses its own palette. If A is shown
    // with B and B with C, A gets C.
    if (p.shownWith.empty() || p.shownWith == p.name) return p;
    const PictureEntry* source = picture(p.shownWith);
    if (!source) throw std::logic_error(p.name + " is shown with the palette of a missing picture " + p.shownWith);
    return paletteSource(*source);
}

void checkPictureFits(const std::string& name, const Bytes& file) {
    if (file.size() < pictureMinimumBytes) throw std::logic_error(name + ": shorter than a picture file");
    // Everything past the minimum size counts as compressed body. A body above screenBytes throws
    // runtime_error with both sizes.
    const std::size_t body = file.size() - pictureMinimumBytes;
    if (body > static_cast<std::size_t>(screenBytes))
        throw std::runtime_error(name + ": compressed body of " + std::to_string(body) + " bytes, the game reads only " +
                                 std::to_string(screenBytes) + " (less dither noise, larger flat areas)");
}

std::map<std::string, Bytes> DataSet::files() const {
    // Starts from the plain files. Picture and scene names are unique, so the entries below never
    // overwrite one. Raw pictures skip the fit check.
    std::map<std::string, Bytes> out = plainFiles_;
    for (const auto& p : pictures_) {
        if (p.raw) {
            out[p.name] = encodeRawPicture(p.pixels);
        } else {
            out[p.name] = encodePicture(p.pixels, p.palette);
            checkPictureFits(p.name, out[p.name]);
        }
    }
    for (const auto& s : scenes_) out[s.name] = encodeScene(s.objects);
    return out;
}

namespace {

// Through a temporary name, so a reader never sees half a file.
void writeFile(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes) {
    std::filesystem::path target = dir / name;
    // The temporary file sits in the same directory, so the rename stays on one filesystem and
    // replaces any existing target.
    std::filesystem::path temp = dir / (name + ".tmp");
    {
        // Scoped so the stream is closed before the rename. The check after the write catches a
        // failed open as well as a failed write.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, target);
}

}  // namespace

int DataSet::writeTo(const std::filesystem::path& dir) const {
    std::filesystem::create_directories(dir);
    int count = 0;
    // files() is built in full before the first write, so a picture that does not fit stops this
    // call before it writes anything.
    for (const auto& [name, bytes] : files()) {
        writeFile(dir, name, bytes);
        ++count;
    }
    return count;
}

int DataSet::writeFileTo(const std::string& name, const std::filesystem::path& dir) const {
    // The whole set is encoded even for one file, so any picture in the set that does not fit
    // throws here too.
    const auto all = files();
    const auto file = all.find(name);
    if (file == all.end()) throw std::logic_error("the data set has no file " + name);
    std::filesystem::create_directories(dir);
    writeFile(dir, name, file->second);
    return 1;
}

}  // namespace zavik::data
