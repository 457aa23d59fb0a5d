/*
 * Checks how pictures are decoded, loaded and encoded. decodePictureBody turns codes into pixels:
 * values up to C0h are literal pixels, and C1h to FFh repeat the next byte (code minus C0h) times.
 * loadPicture reads a file through the DataDir, stages the body in one page, decodes it into the
 * destination page and turns the 8-bit palette at the end of the file into 6-bit values, without
 * showing anything. loadRawPicture copies bytes straight into a page. When ImageMagick is
 * installed, its tools must read the encoder's files and write files the loader reads, pixel for
 * pixel.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/picture.h"
#include "gfx_support.h"
#include "machine/data_dir.h"
#include "machine/png_writer.h"
#include "support/test_support.h"

namespace zavik::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The body follows the filler header, and the 8-bit palette fills the very end, where the loader
// looks for it.
Bytes pictureFile(const Bytes& body, const Bytes& palette8 = Bytes(paletteBytes, 0)) {
    Bytes file(pictureHeaderBytes + body.size() + palette8.size(), 0xAA);  // the header is never looked at
    std::copy(body.begin(), body.end(), file.begin() + pictureHeaderBytes);
    std::copy(palette8.begin(), palette8.end(), file.end() - static_cast<std::ptrdiff_t>(palette8.size()));
    return file;
}

Bytes literalBody() {  // 64000 codes, all literal pixels
    Bytes body(screenBytes);
    // Modulo 193 keeps every value at or below C0h, so each byte is one literal pixel and 64000
    // codes give exactly one page.
    for (int i = 0; i < screenBytes; ++i) body[i] = static_cast<std::uint8_t>((i * 7 + i / screenWidth) % 193);
    return body;
}

// The decoder on a buffer of exactly one page, so a sanitizer sees any overrun.
struct DecodeCase {
    const char* name;
    Bytes body;
    Bytes pixels;          // expected from offset 0
    std::size_t written;   // pixels produced
};

TEST(PictureBody, CodesDecodeAsTheTableSays) {
    // A run marker repeats the next byte (code minus C0h) times: FFh gives 63, C1h gives 1; a
    // marker with no colour after it writes nothing.
    const DecodeCase cases[] = {
        {"C0h is a literal", {0xC0, 0x05, 0xC0}, {192, 5, 192}, 3},
        {"FFh 07h is 63 pixels", {0xFF, 0x07, 0x01}, [] { Bytes b(63, 7); b.push_back(1); return b; }(), 64},
        {"C1h FFh is one pixel of 255", {0xC1, 0xFF, 0x00}, {255, 0}, 2},
        {"run marker without colour", {0x03, 0xC5}, {3, 0xEE}, 1},
        {"empty body", {}, {0xEE}, 0},
    };
    for (const auto& c : cases) {
        Bytes dest(screenBytes, 0xEE);
        EXPECT_EQ(decodePictureBody(c.body, dest.data()), c.written) << c.name;
        EXPECT_EQ(Bytes(dest.begin(), dest.begin() + c.pixels.size()), c.pixels) << c.name;
        // Everything past the furthest expected byte must still be 0xEE, so nothing was written
        // beyond the decoded pixels.
        EXPECT_TRUE(std::all_of(dest.begin() + std::max(c.written, c.pixels.size()), dest.end(),
                                [](auto v) { return v == 0xEE; })) << c.name;
    }
}

TEST(PictureBody, StopsAtTheLastPixelWhateverFollows) {
    Bytes body = literalBody();
    Bytes dest(screenBytes, 0);
    EXPECT_EQ(decodePictureBody(body, dest.data()), std::size_t(screenBytes));
    EXPECT_EQ(dest, body);

    // A run that passes the last pixel is cut; bytes after it are ignored.
    body.resize(screenBytes - 1);
    // After 63999 literals, the first run of 63 is cut to the one remaining pixel and the other
    // nine runs are ignored.
    for (int i = 0; i < 10; ++i) body.insert(body.end(), {0xFF, 0x09});
    std::fill(dest.begin(), dest.end(), 0);
    EXPECT_EQ(decodePictureBody(body, dest.data()), std::size_t(screenBytes));
    EXPECT_EQ(dest.back(), 9);
    EXPECT_TRUE(std::equal(dest.begin(), dest.end() - 1, body.begin()));
}

struct PictureRig : VideoRig {
    TempDir dir;
    DataDir data{dir.path()};
    void load(const Bytes& file, PageId dest = backgroundPage, PaletteChoice palette = takePalette) {
        dir.write("PIC.QPC", file);
        // The body is staged in workPage and decoded into dest; the palette is taken or kept as
        // asked.
        loadPicture(video, data, workPage, dest, "PIC.QPC", palette);
    }
};

TEST(LoadPicture, ConvertsThePaletteRoundingDown) {
    PictureRig r;
    // Each value becomes value*63/255 rounded down: 251*63/255 = 62.01 gives 62, and 250*63/255 =
    // 61.76 gives 61.
    const std::pair<int, int> examples[] = {{255, 63}, {254, 62}, {251, 62}, {250, 61},
                                            {128, 31}, {9, 2},    {5, 1},    {4, 0}};
    Bytes palette(paletteBytes, 0);
    for (std::size_t i = 0; i < std::size(examples); ++i) palette[i * 5] = static_cast<std::uint8_t>(examples[i].first);
    r.load(pictureFile(literalBody(), palette));
    for (std::size_t i = 0; i < std::size(examples); ++i)
        EXPECT_EQ(r.video.currentPalette[i * 5], examples[i].second) << examples[i].first;
}

TEST(LoadPicture, DecodesThroughTheStagingPageWithoutTouchingTheAdapter) {
    PictureRig r;
    r.page(5) = solidPage(0xEE);
    Bytes palette(paletteBytes, 200);
    r.load(pictureFile(literalBody(), palette), savedPage);
    EXPECT_TRUE(std::equal(r.page(3).begin(), r.page(3).end(), literalBody().begin()));
    EXPECT_TRUE(std::equal(r.page(5).begin(), r.page(5).end(), literalBody().begin()));  // staged body
    // 200*63/255 = 49.4, so every component becomes 49.
    EXPECT_EQ(r.video.currentPalette, [] { Palette p; p.fill(200 * 63 / 255); return p; }());
    // Nothing reached the adapter: screen and colour registers as they were.
    EXPECT_EQ(r.video.registers, Palette{});
    EXPECT_EQ(r.video.screen, solidPage(0));
    EXPECT_TRUE(r.platform.palettes.empty());
    applyPalette(r.video);
    EXPECT_EQ(r.video.registers, r.video.currentPalette);
}

TEST(LoadPicture, KeepingThePaletteLoadsOnlyThePixels) {
    PictureRig r;
    r.video.currentPalette.fill(9);
    r.load(pictureFile(literalBody(), Bytes(paletteBytes, 255)), backgroundPage, keepPalette);
    EXPECT_EQ(r.video.currentPalette[100], 9);
    EXPECT_EQ(r.page(2)[1000], literalBody()[1000]);
}

TEST(LoadPicture, UnreadableFilesChangeNothing) {
    // One byte short of the minimum counts as unreadable, like the missing file in the first pass
    // of the loop.
    const Bytes tooShort(pictureMinimumBytes - 1, 0x01);
    for (bool exists : {false, true}) {
        PictureRig r;
        r.page(2) = patternPage(1);
        r.page(5) = patternPage(2);
        r.video.currentPalette.fill(5);
        if (exists) r.dir.write("PIC.QPC", tooShort);
        loadPicture(r.video, r.data, workPage, backgroundPage, "PIC.QPC", takePalette);
        EXPECT_EQ(r.page(2), patternPage(1)) << exists;
        EXPECT_EQ(r.page(5), patternPage(2)) << exists;
        EXPECT_EQ(r.video.currentPalette, [] { Palette p; p.fill(5); return p; }());
    }
}

TEST(LoadPicture, ABodyLongerThanAPageIsReadOnlyUpToAPage) {
    PictureRig r;
    Bytes body = literalBody();
    // The extra bytes are run markers that would overrun the page if they were decoded.
    body.resize(screenBytes + 5000, 0xC5);  // run codes past the page; never decoded
    Bytes palette(paletteBytes, 0);
    palette[0] = 255;
    r.load(pictureFile(body, palette));
    EXPECT_TRUE(std::equal(r.page(2).begin(), r.page(2).end(), literalBody().begin()));
    EXPECT_EQ(r.page(5), r.page(2));  // staging holds exactly the first 64000 body bytes
    EXPECT_EQ(r.video.currentPalette[0], 63);  // the palette is still found at the end
    for (int n : {1, 3, 4}) EXPECT_EQ(r.page(n), solidPage(0)) << n;
    EXPECT_EQ(r.video.screen, solidPage(0));
}

TEST(LoadPicture, AShortBodyLeavesTheRestOfThePage) {
    PictureRig r;
    r.page(2) = solidPage(0xEE);
    r.page(5) = solidPage(0xDD);
    r.load(pictureFile({0xC3, 0x01, 0x02, 0xC2}));  // ends in a run marker without colour
    // C3h 01h gives three pixels of 1, 02h one literal, and the trailing C2h has no colour, so
    // decoding stops at four pixels.
    EXPECT_EQ(Bytes(r.page(2).begin(), r.page(2).begin() + 5), (Bytes{1, 1, 1, 2, 0xEE}));
    EXPECT_TRUE(std::all_of(r.page(2).begin() + 4, r.page(2).end(), [](auto c) { return c == 0xEE; }));
    EXPECT_EQ(r.page(5)[4], 0xDD);  // the staging page keeps what the body did not reach

    // A file of header and palette alone decodes nothing but sets the colours.
    r.load(pictureFile({}, Bytes(paletteBytes, 255)));
    // An empty body writes nothing, so the 1 from the previous load stays in place.
    EXPECT_EQ(r.page(2)[0], 1);
    EXPECT_EQ(r.video.currentPalette[767], 63);
}

TEST(LoadRawPicture, FillsAsMuchOfThePageAsTheFileHolds) {
    PictureRig r;
    r.page(2) = solidPage(0xEE);
    r.dir.write("SHORT.PIC", Bytes(100, 3));
    loadRawPicture(r.video, r.data, backgroundPage, "SHORT.PIC");
    EXPECT_EQ(r.page(2)[99], 3);
    // The raw load copies 100 bytes and leaves the rest of the page untouched.
    EXPECT_EQ(r.page(2)[100], 0xEE);

    Bytes longer(encodeRawPicture(patternPage(4)));
    longer.resize(screenBytes + 300, 1);
    r.dir.write("LONG.PIC", longer);
    loadRawPicture(r.video, r.data, backgroundPage, "LONG.PIC");
    // The 300 bytes past one page are ignored.
    EXPECT_EQ(r.page(2), patternPage(4));
    loadRawPicture(r.video, r.data, screenPage, "LONG.PIC");
    loadRawPicture(r.video, r.data, savedPage, "MISSING.PIC");
    // Per these checks, neither the raw load into screenPage nor the missing file changes the
    // screen or page 3.
    EXPECT_EQ(r.video.screen, solidPage(0));
    EXPECT_EQ(r.page(3), solidPage(0));
}

Palette rampPalette() {
    Palette p;
    // Multiplying by 5 modulo 64 keeps each component within 6 bits, so it survives the conversion
    // to 8 bits and back unchanged.
    for (int i = 0; i < paletteBytes; ++i) p[i] = static_cast<std::uint8_t>((i * 5) % 64);
    return p;
}

TEST(EncodePicture, LoadsBackExactly) {
    PictureRig r;
    // Every colour, in short runs: the body must fit the 64000-byte staging
    // page, which a picture full of single pixels of colours C0h-FFh does not.
    Page pixels;
    // Dividing by 3 gives runs of three, so colours of C0h and above are written as short runs and
    // the body stays within one page.
    for (int i = 0; i < screenBytes; ++i) pixels[i] = static_cast<std::uint8_t>((i / 3 + i / 320) & 0xFF);
    // A stretch of 200 pixels of C0h is longer than the 63 one marker can hold, so it must be
    // split into several runs.
    for (int x = 0; x < 200; ++x) pixels[x + 320 * 7] = 0xC0;  // long runs, including of C0h
    r.load(encodePicture(pixels, rampPalette()));
    EXPECT_EQ(r.page(2), pixels);
    EXPECT_EQ(r.video.currentPalette, rampPalette());
}

// --- ImageMagick agrees with us in both directions.

const char* const convertTool = "/usr/bin/convert";
const char* const identifyTool = "/usr/bin/identify";

// Returns whatever the command wrote to its output, or an empty string if the pipe cannot be
// opened.
std::string run(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// ImageMagick's own decoding of a picture, as 8-bit RGB triples.
Bytes imageMagickRgb(const std::filesystem::path& picture) {
    const std::string s = run(std::string(convertTool) + " '" + picture.string() + "' -depth 8 rgb:-");
    return Bytes(s.begin(), s.end());
}

bool haveImageMagick() {
    return std::filesystem::exists(convertTool) && std::filesystem::exists(identifyTool);
}

TEST(ImageMagick, ReadsOurPicturesPixelForPixel) {
    if (!haveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    Page pixels = patternPage(11);
    // Long stretches of C0h and FFh, neither of which can be stored as a literal, exercise runs of
    // those colours.
    for (int x = 10; x < 300; ++x) pixels[x + 320 * 50] = static_cast<std::uint8_t>(x < 150 ? 0xC0 : 0xFF);
    const Bytes file = encodePicture(pixels, rampPalette());
    dir.write("OURS.PCX", file);

    const std::string info = run(std::string(identifyTool) + " '" + (dir / "OURS.PCX").string() + "'");
    EXPECT_NE(info.find("PCX 320x200"), std::string::npos) << info;
    EXPECT_NE(info.find("8-bit"), std::string::npos) << info;

    const Bytes rgb = imageMagickRgb(dir / "OURS.PCX");
    ASSERT_EQ(rgb.size(), std::size_t(screenBytes) * 3);
    const std::uint8_t* palette8 = file.data() + file.size() - paletteBytes;
    for (int i = 0; i < screenBytes; ++i)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(rgb[i * 3 + k], palette8[pixels[i] * 3 + k]) << "pixel " << i;
}

TEST(ImageMagick, ItsPcxLoadsPixelForPixel) {
    if (!haveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
    PictureRig r;
    // A picture of some 250 colours with long flat stretches, so both runs and
    // literals occur.
    Bytes source(std::size_t(screenBytes) * 3);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            std::uint8_t* p = &source[(y * screenWidth + x) * 3];
            // 20-by-20 blocks give 16 across and 10 down, 160 flat areas.
            const int band = (x / 20) + (y / 20) * 16;  // 160 flat blocks
            p[0] = static_cast<std::uint8_t>(band * 37);
            // The top half adds a horizontal ramp in green, so the image has more colours than
            // flat blocks alone.
            p[1] = static_cast<std::uint8_t>(y < 100 ? x * 255 / 319 : band * 11);
            p[2] = static_cast<std::uint8_t>(255 - band);
        }
    ASSERT_TRUE(writeRgbPng(r.dir / "in.png", screenWidth, screenHeight, source));
    run(std::string(convertTool) + " '" + (r.dir / "in.png").string() + "' -colors 256 -type Palette 'pcx:" +
        (r.dir / "THEIRS.QPC").string() + "'");
    std::ifstream in(r.dir / "THEIRS.QPC", std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(file.size(), pictureMinimumBytes);
    // In the PCX header, byte 65 is the number of planes and byte 3 the bits per pixel; the loader
    // handles one 8-bit plane.
    ASSERT_EQ(file[65], 1) << "ImageMagick wrote more than one plane";
    ASSERT_EQ(file[3], 8);

    r.page(2) = solidPage(0);
    loadPicture(r.video, r.data, workPage, backgroundPage, "THEIRS.QPC", takePalette);
    const Bytes rgb = imageMagickRgb(r.dir / "THEIRS.QPC");
    ASSERT_EQ(rgb.size(), std::size_t(screenBytes) * 3);
    const std::uint8_t* palette8 = file.data() + file.size() - paletteBytes;
    // Each loaded component must equal the file's 8-bit value scaled by 63/255 and rounded down.
    for (int i = 0; i < paletteBytes; ++i) ASSERT_EQ(r.video.currentPalette[i], palette8[i] * 63 / 255);
    for (int i = 0; i < screenBytes; ++i)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(rgb[i * 3 + k], palette8[r.page(2)[i] * 3 + k]) << "pixel " << i;
}

}  // namespace
}  // namespace zavik::testing
