#include "data_set.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "gfx/picture.h"

namespace zavik::data {

namespace {

void putWord(Bytes& out, std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
}

}  // namespace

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

SceneObject stillObject(int srcPage, int srcX, int srcY, int w, int h, int x, int y, bool on, bool transparent) {
    SceneObject o;
    o.stateFlags = static_cast<std::uint8_t>(state_flag::drawn | (on ? state_flag::on : 0));
    o.motionFlags = transparent ? motion_flag::transparent : 0;
    o.rect = {static_cast<std::int16_t>(srcX), static_cast<std::int16_t>(srcY), static_cast<std::int16_t>(w),
              static_cast<std::int16_t>(h),    static_cast<std::int16_t>(x),    static_cast<std::int16_t>(y),
              static_cast<std::int16_t>(srcPage)};
    return o;
}

SceneObject moverObject(int srcPage, int srcX, int srcY, int w, int h, int x, int y, bool vertical, bool forward,
                        int limit, int keyLow, int keyHigh, bool restart, int restartAt) {
    SceneObject o = stillObject(srcPage, srcX, srcY, w, h, x, y, true, true);
    o.motionFlags = static_cast<std::uint8_t>(motion_flag::moving | motion_flag::transparent |
                                              (vertical ? motion_flag::vertical : 0) |
                                              (forward ? motion_flag::forward : 0) |
                                              (restart ? motion_flag::restart : 0));
    o.motion.words[6] = static_cast<std::int16_t>(keyLow);
    o.motion.words[7] = static_cast<std::int16_t>(keyHigh);
    o.motion.words[8] = static_cast<std::int16_t>(limit);
    o.motion.words[9] = static_cast<std::int16_t>(vertical ? x : restartAt);
    o.motion.words[10] = static_cast<std::int16_t>(vertical ? restartAt : y);
    return o;
}

void DataSet::checkNew(const std::string& name) const {
    if (picture(name) || scene(name) || plainFiles_.count(name)) throw std::logic_error("data file twice: " + name);
}

void DataSet::addPicture(const std::string& name, const Page& pixels, const PaletteBuilder& palette,
                         const std::string& shownWithPaletteOf) {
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
    const PictureEntry* source = picture(shownWithPaletteOf);
    if (!source) throw std::logic_error("raw picture shown with an unknown palette: " + name);
    PictureEntry e;
    e.name = name;
    e.pixels = pixels;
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
    plainFiles_[name] = std::move(bytes);
}

void DataSet::setScenery(const std::string& name, const Page& scenery) {
    for (auto& p : pictures_)
        if (p.name == name) {
            p.scenery = scenery;
            return;
        }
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
    if (p.shownWith.empty() || p.shownWith == p.name) return p;
    const PictureEntry* source = picture(p.shownWith);
    if (!source) throw std::logic_error(p.name + " is shown with the palette of a missing picture " + p.shownWith);
    return paletteSource(*source);
}

void checkPictureFits(const std::string& name, const Bytes& file) {
    if (file.size() < pictureMinimumBytes) throw std::logic_error(name + ": shorter than a picture file");
    const std::size_t body = file.size() - pictureMinimumBytes;
    if (body > static_cast<std::size_t>(screenBytes))
        throw std::runtime_error(name + ": compressed body of " + std::to_string(body) + " bytes, the game reads only " +
                                 std::to_string(screenBytes) + " (less dither noise, larger flat areas)");
}

std::map<std::string, Bytes> DataSet::files() const {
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

int DataSet::writeTo(const std::filesystem::path& dir) const {
    std::filesystem::create_directories(dir);
    int count = 0;
    for (const auto& [name, bytes] : files()) {
        std::filesystem::path target = dir / name;
        std::filesystem::path temp = dir / (name + ".tmp");
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) throw std::runtime_error("cannot write " + temp.string());
        }
        std::filesystem::rename(temp, target);
        ++count;
    }
    return count;
}

}  // namespace zavik::data
