/*
 * Renders a data set as the game would show it, for review. picturesAsShown writes the set into a
 * scratch directory, runs a Machine on a host that shows nothing, and loads each picture through
 * the game's loaders, first loading the picture whose palette it is shown with so those colours
 * are current. It keeps a copy of video page 0 and the current palette for each picture.
 * writeContactSheet lays these out on one grey RGB image with a label under each, and
 * writePicturePngs writes each as its own indexed PNG.
 */
#include "contact_sheet.h"

#include <random>
#include <string>

#include "gfx/picture.h"
#include "machine/png_writer.h"
#include "machine/data_dir.h"
#include "machine/machine.h"

namespace zavik::data {

namespace {

// Cell layout: a gap of 4 pixels around every picture, and 12 rows under each for its label.
constexpr int columns = 4;
constexpr int gap = 4;
constexpr int labelHeight = 12;

void putRgb(std::vector<std::uint8_t>& rgb, int width, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Three bytes per pixel, row-major; x 2, y 1 in an image 10 wide starts at byte (10 + 2) * 3 =
    // 36. There is no bounds check, so callers keep x and y inside the image.
    auto i = (static_cast<std::size_t>(y) * width + x) * 3;
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
}

// The pictures are only loaded, never shown: a machine on a host that shows
// nothing and whose clock moves by waits alone.
class StillHost : public Host {
public:
    void show(const Frame&) override {}
    void pollEvents(PollReason, std::vector<HostEvent>&) override {}
    std::uint64_t ticksMs() override { return clockMs_; }
    std::int64_t wallClockSeconds() override { return 0; }
    // Waiting only moves the clock forward, so loader code that sleeps returns at once and its
    // timing still adds up.
    void sleepMs(std::uint32_t ms) override { clockMs_ += ms; }
    void waitForInput(std::uint32_t) override {}
    bool quitRequested() const override { return false; }

private:
    std::uint64_t clockMs_ = 0;
};

// A scratch directory for the written files, removed with the object.
struct ScratchDir {
    ScratchDir() {
        std::random_device random;
        // A random name may already exist, and create_directory then returns false, so the loop
        // tries fresh names until it creates a new directory.
        for (;;) {
            path = std::filesystem::temp_directory_path() / ("zavik-sheet-" + std::to_string(random()));
            if (std::filesystem::create_directory(path)) break;
        }
    }
    ~ScratchDir() {
        // This overload reports errors through `ignored` instead of throwing, so the destructor
        // cannot throw.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

std::vector<ShownPicture> picturesAsShown(const DataSet& set) {
    ScratchDir dir;
    // This throws before anything is loaded if any picture's compressed body is too long
    // (DataSet::files).
    set.writeTo(dir.path);
    StillHost host;
    Machine machine(host);
    Video video(machine);
    const DataDir data(dir.path);
    std::vector<ShownPicture> out;
    for (const auto& p : set.pictures()) {
        // The colours in force: the palette of the picture that brought them,
        // loaded as the game loads it; then the picture itself without palette.
        loadPicture(video, data, workPage, backgroundPage, set.paletteSource(p).name, takePalette);
        // Clears the page to 0 so nothing of the previous picture stays under this one.
        fillPage(video, 0, spritePage);
        if (p.raw)
            loadRawPicture(video, data, spritePage, p.name);
        else
            loadPicture(video, data, workPage, spritePage, p.name, keepPalette);
        out.push_back({p.name, p.shownWith, video.pages[0], video.currentPalette});
    }
    return out;
}

bool writeContactSheet(const std::vector<ShownPicture>& pictures, const std::filesystem::path& file) {
    // Rounds up: 9 pictures make 3 rows of 4.
    int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    int cellW = screenWidth + gap, cellH = screenHeight + labelHeight + gap;
    int width = columns * cellW + gap, height = rows * cellH + gap;
    // Every byte starts at 48, a dark grey that shows through the gaps.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 48);
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        const ShownPicture& p = pictures[n];
        const Palette& pal = p.palette;
        int ox = gap + static_cast<int>(n % columns) * cellW, oy = gap + static_cast<int>(n / columns) * cellH;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                // The palette holds three entries per colour index, so index i starts at i * 3.
                std::size_t c = p.pixels[static_cast<std::size_t>(y) * screenWidth + x] * 3u;
                // Palette entries are 6-bit (0..63) and are scaled to 8-bit: 63 becomes 255 and 32
                // becomes 129.
                putRgb(rgb, width, ox + x, oy + y, static_cast<std::uint8_t>(pal[c] * 255 / 63),
                       static_cast<std::uint8_t>(pal[c + 1] * 255 / 63), static_cast<std::uint8_t>(pal[c + 2] * 255 / 63));
            }
        std::string label = p.name;
        if (!p.shownWith.empty()) label += " (COLOURS OF " + p.shownWith + ")";
        int pen = ox;
        for (char ch : label) {
            // A space advances the pen 3 pixels and a glyph advances it 6, which is 5 columns plus
            // 1 of spacing.
            if (ch == ' ') {
                pen += 3;
                continue;
            }
            auto code = static_cast<unsigned char>(ch);
            // Each character has 8 bytes, one per row, and bit k is column k. The label starts 2
            // rows below the picture.
            for (int r = 0; r < 8; ++r)
                for (int k = 0; k < 5; ++k)
                    if ((fontGlyphs()[code * 8u + static_cast<unsigned>(r)] >> k) & 1)
                        putRgb(rgb, width, pen + k, oy + screenHeight + 2 + r, 230, 230, 230);
            pen += 6;
        }
    }
    return writeRgbPng(file, width, height, rgb);
}

int writePicturePngs(const std::vector<ShownPicture>& pictures, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    int count = 0;
    for (const auto& p : pictures)
        if (writeIndexedPng(dir / (p.name + ".png"), screenWidth, screenHeight, p.pixels, p.palette)) ++count;
    return count;
}

}  // namespace zavik::data
