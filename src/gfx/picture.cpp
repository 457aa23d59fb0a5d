#include "gfx/picture.h"

#include <algorithm>
#include <cstring>

#include "machine/data_dir.h"

namespace zavik {

std::size_t decodePictureBody(std::span<const std::uint8_t> body, std::uint8_t* dest) {
    std::size_t out = 0;
    std::size_t in = 0;
    while (out < screenBytes && in < body.size()) {
        const std::uint8_t code = body[in++];
        if (code <= 192) {  // C0h is a literal too
            dest[out++] = code;
            continue;
        }
        if (in >= body.size()) break;  // a run marker without its colour
        const std::uint8_t colour = body[in++];
        const std::size_t count = std::min<std::size_t>(code & 0x3F, screenBytes - out);
        std::memset(dest + out, colour, count);
        out += count;
    }
    return out;
}

void loadPicture(Video& v, const DataDir& data, PageId stagingPage, PageId destPage, std::string_view name,
                 PaletteChoice palette) {
    // Only the header, a page's worth of body and the palette at the very end
    // are ever used: a file of any length costs at most that much to read.
    const auto file = data.readEnds(name, pictureHeaderBytes + screenBytes, paletteBytes);
    // A file too short to hold a header and a palette counts as unreadable.
    if (!file || file->length < pictureMinimumBytes) return;
    const std::size_t bodyLength =
        static_cast<std::size_t>(std::min<std::uint64_t>(file->length - pictureMinimumBytes, screenBytes));
    // A file that shrank while it was read counts as unreadable too.
    if (file->head.size() < pictureHeaderBytes + bodyLength || file->tail.size() < paletteBytes) return;
    const auto body = std::span<const std::uint8_t>(file->head).subspan(pictureHeaderBytes, bodyLength);
    std::uint8_t* stage = pageBuffer(v, stagingPage);
    const bool stageIsPage = offscreenIndex(stagingPage).has_value();
    if (stageIsPage) std::copy(body.begin(), body.end(), stage);
    if (palette == takePalette) {
        for (int i = 0; i < paletteBytes; ++i) v.currentPalette[i] = static_cast<std::uint8_t>(file->tail[i] * 63 / 255);
    }
    std::uint8_t* target = pageBuffer(v, destPage);
    // Decoding from the staged copy keeps the original's order of effects;
    // a staging page that is no page decodes straight from the file.
    if (stageIsPage && stage != target) {
        decodePictureBody({stage, bodyLength}, target);
    } else {
        decodePictureBody(body, target);
    }
    if (v.isScreen(target)) v.screenChanged();
}

void loadRawPicture(Video& v, const DataDir& data, PageId page, std::string_view name) {
    auto file = data.read(name, screenBytes);
    if (!file) return;
    const auto index = offscreenIndex(page);
    if (!index) return;
    // std::copy, not memcpy: an empty file has no buffer to copy from.
    std::copy(file->begin(), file->end(), v.pages[*index].begin());
}

std::vector<std::uint8_t> encodePicture(const Page& pixels, const Palette& palette) {
    std::vector<std::uint8_t> out(pictureHeaderBytes, 0);
    auto put16 = [&](std::size_t at, int value) {
        out[at] = static_cast<std::uint8_t>(value & 0xFF);
        out[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    out[0] = 10;  // ZSoft
    out[1] = 5;   // version 3.0 with palette
    out[2] = 1;   // run-length encoding
    out[3] = 8;   // bits per pixel and plane
    put16(8, screenWidth - 1);
    put16(10, screenHeight - 1);
    put16(12, 72);
    put16(14, 72);
    out[65] = 1;  // one plane
    put16(66, screenWidth);
    put16(68, 1);  // colour palette
    // Runs never cross a line, so ordinary PCX readers agree with the game.
    for (int y = 0; y < screenHeight; ++y) {
        const std::uint8_t* row = pixels.data() + y * screenWidth;
        int x = 0;
        while (x < screenWidth) {
            const std::uint8_t c = row[x];
            int run = 1;
            while (x + run < screenWidth && run < 63 && row[x + run] == c) ++run;
            if (run > 1 || c >= 0xC0) {
                out.push_back(static_cast<std::uint8_t>(0xC0 | run));
                out.push_back(c);
            } else {
                out.push_back(c);
            }
            x += run;
        }
    }
    out.push_back(0x0C);
    // Rounded up, so that the loader's v * 63 / 255 gives the same 6-bit value.
    for (std::uint8_t v : palette) out.push_back(static_cast<std::uint8_t>(((v & 63) * 255 + 62) / 63));
    return out;
}

std::vector<std::uint8_t> encodeRawPicture(const Page& pixels) { return {pixels.begin(), pixels.end()}; }

}  // namespace zavik
