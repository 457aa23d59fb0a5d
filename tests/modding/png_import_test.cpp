// Pictures from PNG images: what is kept, what is mapped and what is refused.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>

#include "gfx/picture.h"
#include "modding_support.h"
#include "machine/png_writer.h"
#include "png_import.h"
#include "support/test_support.h"
#include "content/content.h"

namespace zavik::kit::testing {
namespace {

using zavik::testing::TempDir;

// An indexed PNG with a transparent entry, written with libpng.
bool writeIndexedPngWithAlpha(const std::filesystem::path& path, int w, int h, const Bytes& indices,
                              const std::vector<png_color>& palette, const Bytes& alpha) {
    // Opens the file, writes an 8-bit indexed image with its palette and transparency table
    // through libpng, and returns true only if every step succeeded and the file also closed
    // without error.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    // libpng reports a failure by jumping back here with a nonzero value; the write steps are then
    // skipped, ok stays false, and the struct is still destroyed and the file closed below.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        // Palette entries past the end of the alpha table count as opaque in PNG, so with alpha
        // {255, 255, 255, 0} only entry 3 is see-through and entries 4 and 5 are opaque.
        png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
        png_write_info(png, info);
        // One byte per pixel, so row y starts at y * w and indices must hold at least w * h bytes.
        for (int y = 0; y < h; ++y) png_write_row(png, indices.data() + static_cast<std::size_t>(y) * w);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

// Skips the picture header and decodes the body into a page of colour indices.
Page decoded(const Bytes& file) {
    Page page{};
    decodePictureBody({file.data() + pictureHeaderBytes, file.size() - pictureMinimumBytes}, page.data());
    return page;
}

// The shipped meadow background as a player exports it: RGB as shown.
Bytes shownRgb(const std::string& picture, const std::string& paletteOf) {
    const Bytes& file = shippedFiles().at(picture);
    const Palette pal = *paletteOfPictureFile(shippedFiles().at(paletteOf));
    const Page pixels = decoded(file);
    Bytes rgb;
    for (std::uint8_t c : pixels)
        for (int k = 0; k < 3; ++k) rgb.push_back(static_cast<std::uint8_t>(pal[c * 3u + static_cast<unsigned>(k)] * 255 / 63));
    return rgb;
}

TEST(PngImport, ExportedPicturesComeBackAsTheGameShowsThem) {
    TempDir dir;
    // Two cases: the background in its own palette, and the tiles picture in the background's
    // palette.
    for (auto [picture, paletteOf] : {std::pair{content::gameTypes[0].background, content::gameTypes[0].background}, std::pair{content::gameTypes[0].tiles, content::gameTypes[0].background}}) {
        SCOPED_TRACE(picture);
        ASSERT_TRUE(writeRgbPng(dir / "in.png", 320, 200, shownRgb(picture, paletteOf)));
        std::string error;
        auto image = readPng(dir / "in.png", error);
        ASSERT_TRUE(image) << error;
        ImportOptions options;
        options.palette = paletteOfPictureFile(shippedFiles().at(paletteOf));
        const ImportResult r = importPicture(*image, options);
        ASSERT_EQ(r.error, "");
        // A palette given in the options is written into the file unchanged.
        EXPECT_EQ(*paletteOfPictureFile(r.file), *options.palette);
        // Same colours on screen; black stays colour 0 (see-through in tiles).
        const Page before = decoded(shippedFiles().at(picture)), after = decoded(r.file);
        const Palette& pal = *options.palette;
        // Indices may differ where two entries hold the same colour; only the shown colour and
        // whether a pixel is colour 0 must match.
        for (std::size_t i = 0; i < before.size(); ++i) {
            ASSERT_EQ(before[i] == 0, after[i] == 0) << "pixel " << i;
            for (int k = 0; k < 3; ++k) ASSERT_EQ(pal[before[i] * 3u + k], pal[after[i] * 3u + k]) << "pixel " << i;
        }
    }
}

TEST(PngImport, IndexedImagesKeepTheirIndicesAndTransparencyBecomesColourZero) {
    TempDir dir;
    Bytes indices(64000);
    // Rows cycle through 0, 1, 2; columns 10 and up add 3, so entry 3 appears on every third row
    // from column 10 on.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>((i / 320) % 3 + (i % 320 < 10 ? 0 : 3));
    std::vector<png_color> palette(6);
    // Entry e is red 40 * e, no green, full blue.
    for (int e = 0; e < 6; ++e) palette[static_cast<std::size_t>(e)] = {static_cast<png_byte>(40 * e), 0, 255};
    ASSERT_TRUE(writeIndexedPngWithAlpha(dir / "in.png", 320, 200, indices, palette, {255, 255, 255, 0}));
    std::string error;
    auto image = readPng(dir / "in.png", error);
    ASSERT_TRUE(image) << error;
    // Own palette: indices and colours as in the image.
    const ImportResult own = importPicture(*image, {});
    ASSERT_EQ(own.error, "");
    EXPECT_EQ(decoded(own.file), [&] { Page p{}; std::copy(indices.begin(), indices.end(), p.begin()); return p; }());
    // Entry 2 has red 80, scaled down as 80 * 63 / 255 = 19 by integer division.
    EXPECT_EQ((*paletteOfPictureFile(own.file))[3 * 2], 80 * 63 / 255);
    // Another palette that holds entries 1..5 alike: the see-through entry 3 becomes 0.
    Palette target{};
    // The same colours as the image palette in 0..63 form, so every opaque entry finds itself and
    // only the transparent entry 3 must move.
    for (int e = 0; e < 6; ++e) {
        target[static_cast<std::size_t>(3 * e)] = static_cast<std::uint8_t>(40 * e * 63 / 255);
        target[static_cast<std::size_t>(3 * e + 2)] = 63;
    }
    ImportOptions options;
    options.palette = target;
    const ImportResult mapped = importPicture(*image, options);
    ASSERT_EQ(mapped.error, "");
    const Page page = decoded(mapped.file);
    // Every index is kept except 3, which becomes 0.
    for (std::size_t i = 0; i < indices.size(); ++i) ASSERT_EQ(page[i], indices[i] == 3 ? 0 : indices[i]) << i;
}

TEST(PngImport, RefusesWhatWouldNotFitAndSaysWhy) {
    TempDir dir;
    // Builds an opaque RGBA image from a function giving each pixel's red, green and blue.
    auto image = [](int w, int h, auto colourAt) {
        PngImage img;
        img.width = w;
        img.height = h;
        for (int i = 0; i < w * h; ++i) {
            auto [r, g, b] = colourAt(i);
            img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                             static_cast<std::uint8_t>(b), 255});
        }
        return img;
    };
    const Palette meadow = *paletteOfPictureFile(shippedFiles().at(content::gameTypes[0].background));
    // Meadow entry e scaled to 0..255, the colour an export would show.
    auto entry = [&](int e) {
        return std::tuple{meadow[3u * e] * 255 / 63, meadow[3u * e + 1] * 255 / 63, meadow[3u * e + 2] * 255 / 63};
    };
    struct Case {
        const char* what;
        PngImage img;
        std::optional<Palette> palette;
        const char* says;
    };
    // Each case has one fault: a 100 x 100 size; 64000 distinct red-green pairs; a colour the
    // meadow lacks, first met at pixel 0,0; or a spread of entries 192..239 that compresses too
    // poorly.
    const Case cases[] = {
        {"size", image(100, 100, [](int) { return std::tuple{0, 0, 0}; }), std::nullopt, "the image is 100 x 100"},
        {"colour count", image(320, 200, [](int i) { return std::tuple{i % 256, i / 256 % 256, 7}; }), std::nullopt,
         "colours besides the game's text colours; a picture has room for 244"},
        {"colour not in the palette", image(320, 200, [](int) { return std::tuple{1, 254, 3}; }), meadow,
         "1 colours of the image are not in the palette, the first (1,254,3) at 0,0"},
        {"body over 64000 bytes", image(320, 200, [&](int i) { return entry(192 + (i * 7 + i / 320) % 48); }), meadow,
         "the compressed picture is "},
    };
    // A refusal must name its reason and leave the file empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportOptions options;
        options.palette = c.palette;
        const ImportResult r = importPicture(c.img, options);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_TRUE(r.file.empty());
    }
    // --nearest takes the closest entry instead.
    ImportOptions nearest;
    nearest.palette = meadow;
    nearest.nearest = true;
    // The image refused above for its one missing colour passes once the closest entry may stand
    // in, and the note counts that colour.
    const ImportResult r = importPicture(cases[2].img, nearest);
    EXPECT_EQ(r.error, "");
    EXPECT_NE(r.note.find("1 colours mapped to their closest entries"), std::string::npos) << r.note;
    // Files that are no PNG are refused, not crashed on.
    writeFile(dir / "not.png", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3});
    std::string error;
    EXPECT_FALSE(readPng(dir / "not.png", error));
    EXPECT_NE(error.find("damaged"), std::string::npos);
    // A file that does not exist is refused as well.
    EXPECT_FALSE(readPng(dir / "missing.png", error));
}

TEST(PngImport, OwnPaletteKeepsTheGameTextColours) {
    PngImage img;
    img.width = 320;
    img.height = 200;
    // 200 reds at fixed green and blue, few enough to fit beside the text colours.
    for (int i = 0; i < 64000; ++i) img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(i % 200), 90, 30, 255});
    const ImportResult r = importPicture(img, {});
    ASSERT_EQ(r.error, "");
    const Palette pal = *paletteOfPictureFile(r.file);
    const Palette text = textColours();
    // The importer's own palette keeps each text colour entry exactly as the game defines it.
    for (int e = 0; e < 256; ++e) {
        if (!isTextColour(e)) continue;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(pal[3u * e + k], text[3u * e + k]) << "entry " << e;
    }
    // No pixel uses a text colour entry other than 0, so those entries stay free for the game's
    // text.
    for (std::uint8_t c : decoded(r.file)) ASSERT_FALSE(isTextColour(c) && c != 0);
}

}  // namespace
}  // namespace zavik::kit::testing
