/*
 * Turns images into the game's picture files and checks picture files it is given. readPng decodes
 * any PNG through libpng into 8-bit RGBA, keeping the indices and palette of indexed images as
 * well. pictureHeaderProblem and paletteOfPictureFile check the header and read the palette of a
 * picture file. importPicture maps a 320 x 200 image to palette indices in one of three ways
 * (against a given palette, keeping an indexed image as it is, or building a palette around the
 * text colours), then encodes a PCX picture or a raw page and rejects a body too large for the
 * game.
 */
#include "png_import.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <cstdio>
#include <map>
#include <memory>

#include "art_common.h"
#include "gfx/palette_plan.h"
#include "gfx/picture.h"

namespace zavik::kit {

namespace {

// Deleter for unique_ptr, so the file is closed on every return path of readPng.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A colour as the game's 6-bit palette registers hold it.
using Colour6 = std::array<std::uint8_t, 3>;
// Scales each channel down with floor division: 255 gives 63 and 128 gives 31 (8064 / 255 = 31.6).
Colour6 toSix(const std::uint8_t* rgb) {
    return {static_cast<std::uint8_t>(rgb[0] * 63 / 255), static_cast<std::uint8_t>(rgb[1] * 63 / 255),
            static_cast<std::uint8_t>(rgb[2] * 63 / 255)};
}
Colour6 entryOf(const Palette& p, int i) {
    const auto k = static_cast<std::size_t>(i) * 3;
    return {p[k], p[k + 1], p[k + 2]};
}

// Distance of an 8-bit colour to a 6-bit entry shown on screen.
double distance(const std::uint8_t* rgb, const Colour6& e) {
    // Squared distance in 0..255 space after scaling the entry up. The square root is left out
    // because results are only compared with each other.
    double d = 0;
    for (int k = 0; k < 3; ++k) {
        const double diff = rgb[k] - e[static_cast<std::size_t>(k)] * 255.0 / 63.0;
        d += diff * diff;
    }
    return d;
}

// The 6-bit colour an 8-bit one stands for, read the ways painting programs
// scale: rounded (our own exports), the top six bits, and the game's own
// rounding down. Tried in this order.
std::array<Colour6, 3> readings(const std::uint8_t* rgb) {
    // The three readings differ only near the top of the scale. For 254 they give 63 (rounded), 63
    // (shift) and 62 (floor), while 130 gives 32 in all three.
    std::array<Colour6, 3> r{};
    for (std::size_t k = 0; k < 3; ++k) {
        r[0][k] = static_cast<std::uint8_t>((rgb[k] * 63 + 127) / 255);
        r[1][k] = static_cast<std::uint8_t>(rgb[k] >> 2);
        r[2][k] = static_cast<std::uint8_t>(rgb[k] * 63 / 255);
    }
    return r;
}

// True when any reading equals the entry, so an image exported by a program that scales either way
// still matches.
bool sameColour(const std::uint8_t* rgb, const Colour6& e) {
    for (const Colour6& r : readings(rgb))
        if (r == e) return true;
    return false;
}

// The lowest entry showing the colour by the first reading that finds one.
int entryShowing(const std::uint8_t* rgb, const Palette& palette) {
    // The readings form the outer loop, so a match under the rounded reading wins even over a
    // lower entry that matches only under a later reading. The result is -1 when no entry matches.
    for (const Colour6& r : readings(rgb))
        for (int e = 0; e < 256; ++e)
            if (entryOf(palette, e) == r) return e;
    return -1;
}

// The largest change of one channel, on the 0..255 scale, from an 8-bit
// colour to the colour a 6-bit entry shows.
int channelDifference(const std::uint8_t* rgb, const Colour6& e) {
    // Scales the entry up with rounding, (e*255+31)/63, so 32 becomes 130 and 63 becomes 255. The
    // result is the worst channel's difference.
    int d = 0;
    for (std::size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(rgb[k] - (e[k] * 255 + 31) / 63));
    return d;
}

std::string rgbText(const std::uint8_t* rgb) {
    return "(" + std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]) + ")";
}

// Alpha below 128 counts as transparent. An opaque image has alpha 255 everywhere, filled in by
// readPng.
bool seeThrough(const PngImage& image, std::size_t i) { return image.rgba[i * 4 + 3] < 128; }

}  // namespace

namespace {

// What libpng hands over, held by the caller of readPngInto so that a
// longjmp out of libpng skips no destructor.
struct PngRead {
    // The size after the header is read, limited to 4096 on each side by readPngInto.
    int width = 0, height = 0;
    bool indexed = false;
    std::vector<std::uint8_t> pixels;  // indices, or RGBA
    std::vector<png_bytep> rows;
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::vector<std::uint8_t> alpha;
};

// Any libpng error longjmps back to the setjmp and returns false, so nothing here may own a
// resource that needs a destructor. The buffers live in *out, which the caller owns.
bool readPngInto(png_structp png, png_infop info, PngRead* out) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    // readPng has already consumed the 8 signature bytes from the stream.
    png_set_sig_bytes(png, 8);
    // Larger images fail inside png_read_info through the error handler.
    png_set_user_limits(png, 4096, 4096);
    png_read_info(png, info);
    out->width = static_cast<int>(png_get_image_width(png, info));
    out->height = static_cast<int>(png_get_image_height(png, info));
    out->indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (out->indexed) {
        png_colorp entries = nullptr;
        int entryCount = 0;
        png_get_PLTE(png, info, &entries, &entryCount);
        for (int i = 0; i < entryCount; ++i) out->palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
        png_bytep alpha = nullptr;
        int alphaCount = 0;
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alpha, &alphaCount, nullptr);
        out->alpha.assign(alpha, alpha + alphaCount);
        // Indexed images stay as one index byte per pixel, and their colours and tRNS alphas are
        // applied later in readPng.
        png_set_packing(png);  // 1, 2 and 4 bits per pixel to a byte each
    } else {
        // Every other type becomes 8-bit RGBA: palette-less low bit depths and tRNS are expanded,
        // 16-bit channels are cut to 8, grey is copied to RGB, and an opaque alpha of 255 is added
        // where none exists.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(out->width) * (out->indexed ? 1 : 4);
    // Guards the buffer size: if the transformed rows are not 1 or 4 bytes per pixel as assumed,
    // the read stops before png_read_image can write past a row.
    if (png_get_rowbytes(png, info) != rowBytes) return false;
    out->pixels.resize(rowBytes * static_cast<std::size_t>(out->height));
    out->rows.resize(static_cast<std::size_t>(out->height));
    // Row pointers into one contiguous buffer, so pixels ends up row-major with no padding.
    for (std::size_t y = 0; y < out->rows.size(); ++y) out->rows[y] = out->pixels.data() + y * rowBytes;
    png_read_image(png, out->rows.data());
    return true;
}

}  // namespace

std::optional<PngImage> readPng(const std::filesystem::path& path, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    png_byte signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        error = path.string() + " is not a PNG image";
        return std::nullopt;
    }
    // Errors come back through readPngInto's longjmp; nothing is printed.
    auto silentError = [](png_structp p, png_const_charp) { png_longjmp(p, 1); };
    // Warnings are dropped. Errors jump back into readPngInto instead of printing and aborting.
    auto silentWarning = [](png_structp, png_const_charp) {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, silentError, silentWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngRead read;
    bool ok = false;
    if (png && info) {
        png_init_io(png, file.get());
        ok = readPngInto(png, info, &read);
    }
    // Runs on success and failure alike, and also when creating either struct failed.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        error = path.string() + " is a damaged PNG image or larger than 4096 x 4096";
        return std::nullopt;
    }
    PngImage image;
    image.width = read.width;
    image.height = read.height;
    const std::size_t count = static_cast<std::size_t>(read.width) * static_cast<std::size_t>(read.height);
    if (!read.indexed) {
        image.rgba = std::move(read.pixels);
        return image;
    }
    image.indices = std::move(read.pixels);
    image.palette = std::move(read.palette);
    // Indexed images also get RGBA. An index beyond the palette reads as black, and an index
    // without a tRNS alpha is opaque.
    image.rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = image.indices[i];
        for (std::size_t k = 0; k < 3; ++k) image.rgba[i * 4 + k] = index < image.palette.size() ? image.palette[index][k] : 0;
        image.rgba[i * 4 + 3] = index < read.alpha.size() ? read.alpha[index] : 255;
    }
    return image;
}

// The game's text colours are black, white and the range from tableRowFirst to shadow. These
// entries are never given to an image's own colours.
bool isTextColour(int index) {
    using namespace palette_plan;
    return index == black || (index >= tableRowFirst && index <= shadow) || index == white;
}

Palette textColours() {
    // Only the text-colour entries are copied from the shipped base palette, and all other entries
    // stay zero.
    const Palette shipped = data::ui::basePalette({}, {}).palette();
    Palette p{};
    for (int i = 0; i < 256; ++i)
        if (isTextColour(i))
            for (int k = 0; k < 3; ++k) p[static_cast<std::size_t>(i * 3 + k)] = shipped[static_cast<std::size_t>(i * 3 + k)];
    return p;
}

std::string pictureHeaderProblem(const std::vector<std::uint8_t>& file) {
    // Only the first four bytes of the PNG signature are compared.
    static constexpr std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G'};
    if (file.size() >= 4 && std::equal(std::begin(pngSignature), std::end(pngSignature), file.begin()))
        return "a PNG image, not a picture file: convert it with zavik-data from-png";
    // A file of exactly one page of pixels is taken as a raw page, before the length and header
    // checks.
    if (file.size() == screenBytes)
        return "a page image of 64000 pixels without palette (like ZAV0C.PIC), not a picture file with a palette";
    if (file.size() < pictureMinimumBytes)
        return std::to_string(file.size()) + " bytes, too short for a picture (128-byte header, body, 768-byte palette)";
    if (file[0] != 10)
        return "not a PCX picture (a PCX file starts with the byte 10, this one with " + std::to_string(file[0]) +
               "): write it with zavik-data from-png";
    // Reads a little-endian 16-bit header word as signed. Width and height are max minus min plus
    // one, from offsets 8/4 and 10/6.
    auto word = [&](std::size_t at) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(file[at] | file[at + 1] << 8)); };
    const int bits = file[3], planes = file[65];
    // For example, a header with xmin 0 and xmax 319 gives width 320.
    const int width = word(8) - word(4) + 1, height = word(10) - word(6) + 1;
    if (bits != 8 || planes != 1 || width != screenWidth || height != screenHeight)
        return "a PCX picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels, " +
               std::to_string(planes) + " plane(s) of " + std::to_string(bits) +
               " bits; the game shows 320 x 200 with 256 colours (one plane of 8 bits): write it with zavik-data from-png";
    // An empty string means the header fits what the game shows.
    return {};
}

std::optional<Palette> paletteOfPictureFile(const std::vector<std::uint8_t>& file, std::string& error) {
    error = pictureHeaderProblem(file);
    if (!error.empty()) return std::nullopt;
    Palette p{};
    // The palette is the last paletteBytes bytes of the file, with 8-bit values floored to 6 bits:
    // 255 gives 63 and 252 gives 61.
    const std::size_t at = file.size() - paletteBytes;
    for (std::size_t i = 0; i < paletteBytes; ++i) p[i] = static_cast<std::uint8_t>(file[at + i] * 63 / 255);
    return p;
}

// For callers that only need to know whether a palette could be read.
std::optional<Palette> paletteOfPictureFile(const std::vector<std::uint8_t>& file) {
    std::string ignored;
    return paletteOfPictureFile(file, ignored);
}

ImportResult importPicture(const PngImage& image, const ImportOptions& options) {
    ImportResult result;
    // Size is checked first, so every branch below can assume exactly screenBytes pixels.
    if (image.width != screenWidth || image.height != screenHeight) {
        result.error = "the image is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                       ", a picture is 320 x 200: scale or crop it to that size";
        return result;
    }
    // An indexed image brings its indices; other images need the palette to map to.
    if (options.raw && !options.palette && image.indices.empty()) {
        // A raw page has no palette of its own. Without a given palette, only an indexed image's
        // own indices can fill it.
        result.error = "a .PIC picture has no palette of its own: give the picture whose colours it is shown "
                       "with (--palette-of), or an indexed PNG whose indices are kept";
        return result;
    }
    Page pixels{};
    Palette palette{};
    std::string note;
    const std::size_t count = screenBytes;
    if (options.palette) {
        // Each colour goes to an entry of the given palette that shows it:
        // an indexed image keeps its own index where that entry fits, others
        // take the lowest such entry. So the colour of entry 0 (black) and
        // transparent pixels become colour 0, which tiles and sprites show
        // as see-through.
        palette = *options.palette;
        // Caches the entry chosen for each 24-bit RGB value, so every colour is searched once. The
        // missing and approximated counts are therefore counts of distinct colours, not of pixels.
        std::map<std::uint32_t, int> chosen;
        int approximated = 0, missing = 0, worst = 0;
        std::string firstMissing;
        for (std::size_t i = 0; i < count; ++i) {
            if (seeThrough(image, i)) {
                pixels[i] = 0;
                continue;
            }
            const std::uint8_t* rgb = &image.rgba[i * 4];
            // An indexed image keeps its own index when that entry shows the pixel's colour under
            // any reading. This keeps duplicate entries apart where the lowest-entry search would
            // merge them.
            if (!image.indices.empty() && sameColour(rgb, entryOf(palette, image.indices[i]))) {
                pixels[i] = image.indices[i];
                continue;
            }
            // The RGB key packs 8 bits per channel and ignores alpha.
            const std::uint32_t key = rgb[0] << 16 | rgb[1] << 8 | rgb[2];
            auto found = chosen.find(key);
            if (found == chosen.end()) {
                // The colour of entry 0 is entry 0: see-through in tiles and sprites.
                int best = entryShowing(rgb, palette), closest = 0;
                double closestDistance = 1e9;
                // The closest entry is computed for every new colour but used only with nearest.
                // Ties keep the lower entry.
                for (int e = 0; e < 256; ++e) {
                    const double d = distance(rgb, entryOf(palette, e));
                    if (d < closestDistance) closestDistance = d, closest = e;
                }
                if (best < 0 && options.nearest) {
                    best = closest;
                    ++approximated;
                    worst = std::max(worst, channelDifference(rgb, entryOf(palette, best)));
                } else if (best < 0) {
                    ++missing;
                    if (firstMissing.empty())
                        firstMissing = rgbText(rgb) + " at " + std::to_string(i % screenWidth) + "," +
                                       std::to_string(i / screenWidth);
                }
                // A missing colour is cached as -1, so its later pixels add no count. Such pixels
                // are written as 0, but the error below stops the import anyway.
                found = chosen.emplace(key, best).first;
            }
            pixels[i] = static_cast<std::uint8_t>(std::max(found->second, 0));
        }
        if (missing > 0) {
            result.error = std::to_string(missing) + " colours of the image are not in the palette, the first " +
                           firstMissing + ": paint with the palette's colours, or add --nearest to use the closest ones";
            return result;
        }
        note = "every colour found in the palette";
        if (approximated > 0)
            note = std::to_string(approximated) + " colours mapped to their closest entries (the largest change of a red, "
                   "green or blue value is " + std::to_string(worst) + " of 255)";
    } else if (!image.indices.empty() && image.palette.size() <= 256) {
        // An indexed image keeps its indices and palette as they are.
        for (std::size_t i = 0; i < count; ++i) pixels[i] = image.indices[i];
        // Palette entries the image does not define stay zero. Colours are floored to 6 bits with
        // toSix.
        for (std::size_t e = 0; e < image.palette.size(); ++e) {
            const Colour6 c = toSix(image.palette[e].data());
            std::copy(c.begin(), c.end(), palette.begin() + static_cast<std::ptrdiff_t>(e * 3));
        }
        note = "indices and palette kept as in the image";
    } else {
        // A palette of the image's own colours around the game's text colours.
        palette = textColours();
        // emplace keeps the first entry, so when two text colours share a value, the lower index
        // wins.
        std::map<Colour6, int> entryOfColour;
        for (int e = 0; e < 256; ++e)
            if (isTextColour(e)) entryOfColour.emplace(entryOf(palette, e), e);
        // Entry 0 is never handed out, so only transparent pixels or black's own entry become 0.
        // advance skips over the text-colour entries.
        int nextFree = 1, colours = 0;
        auto advance = [&] {
            while (nextFree < 256 && isTextColour(nextFree)) ++nextFree;
        };
        advance();
        std::map<Colour6, int> distinct;
        for (std::size_t i = 0; i < count; ++i)
            if (!seeThrough(image, i)) distinct.emplace(toSix(&image.rgba[i * 4]), 0);
        // Counts distinct 6-bit colours, after flooring, that need an entry of their own. Colours
        // equal to a text colour reuse that entry.
        int needed = 0;
        for (const auto& [c, unused] : distinct) needed += entryOfColour.count(c) == 0;
        // The upper limit on new colours. The count is checked before any entry is assigned, so
        // nextFree never passes 255.
        const int room = 256 - 12;
        if (needed > room) {
            result.error = "the image has " + std::to_string(needed) +
                           " colours besides the game's text colours; a picture has room for " + std::to_string(room) +
                           ": reduce it, for example with  convert IN.png -colors " + std::to_string(room) +
                           " PNG24:OUT.png  (PNG24: keeps the image in true colour, so the game's text colours stay "
                           "in their places)";
            return result;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (seeThrough(image, i)) {
                pixels[i] = 0;
                continue;
            }
            const Colour6 c = toSix(&image.rgba[i * 4]);
            auto found = entryOfColour.find(c);
            // New colours get entries in order of first appearance, reading row by row from the
            // top left.
            if (found == entryOfColour.end()) {
                std::copy(c.begin(), c.end(), palette.begin() + nextFree * 3);
                found = entryOfColour.emplace(c, nextFree).first;
                ++nextFree;
                ++colours;
                advance();
            }
            pixels[i] = static_cast<std::uint8_t>(found->second);
        }
        note = std::to_string(colours) + " colours of its own besides the game's text colours";
    }
    // Raw output carries only the indices, so the palette built above is not written to the file.
    if (options.raw) {
        result.file = encodeRawPicture(pixels);
        result.note = note + ", written as a page image";
        return result;
    }
    std::vector<std::uint8_t> file = encodePicture(pixels, palette);
    // The body is the file minus the header and palette, so its length is the size of the
    // compressed pixel data.
    const std::size_t body = file.size() - pictureMinimumBytes;
    // The game reads only screenBytes bytes of body. A larger body would leave the bottom rows
    // undecoded, so it is refused rather than written.
    if (body > screenBytes) {
        result.error = "the compressed picture is " + std::to_string(body) +
                       " bytes, the game reads 64000 of it and would lose the bottom rows: use larger areas of one "
                       "colour (less dithering or noise), or fewer runs of colours 192 and above";
        return result;
    }
    result.file = std::move(file);
    result.note = note + ", " + std::to_string(body) + " of 64000 body bytes";
    return result;
}

}  // namespace zavik::kit
