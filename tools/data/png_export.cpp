/*
 * Encodes 8-bit images as PNG bytes held in memory, using libpng. rgbPng and indexedPng pass a
 * colour type and a byte count per pixel to pngOf. pngOf builds row pointers into the caller's
 * bytes, creates the libpng write structures and runs encode. encode registers append as the write
 * callback, so libpng's output collects in the vector. Any libpng error gives an empty vector.
 * eightBit widens a 6-bit palette entry to 8 bits per channel.
 */
#include "png_export.h"

#include <png.h>

namespace zavik::kit {

namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
    // The io pointer is the output vector that encode registered through png_set_write_fn.
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Rows are handed over by the caller, so a longjmp out of libpng skips no destructor.
bool encode(png_structp png, png_infop info, int width, int height, int type, std::span<const Rgb> palette,
            const std::vector<png_bytep>& rows, std::vector<std::uint8_t>* out) {
    // libpng reports errors by longjmp back to this point. setjmp then returns nonzero and encode
    // returns false.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, out, append, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> entries;
    for (const Rgb& c : palette) entries.push_back({c[0], c[1], c[2]});
    // The palette is handed to libpng only for palette images; rgbPng passes an empty palette.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    png_write_info(png, info);
    // libpng's signature takes non-const row pointers, hence the cast.
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    return true;
}

std::vector<std::uint8_t> pngOf(int width, int height, int type, std::span<const std::uint8_t> bytes,
                                std::size_t bytesPerPixel, std::span<const Rgb> palette) {
    std::vector<std::uint8_t> out;
    std::vector<png_bytep> rows;
    // Rows lie width * bytesPerPixel bytes apart; for example, a 320-pixel RGB row y starts at y *
    // 960. `bytes` must hold height full rows.
    for (int y = 0; y < height; ++y)
        rows.push_back(const_cast<png_bytep>(bytes.data() + static_cast<std::size_t>(y) * width * bytesPerPixel));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Short-circuiting means encode runs only when both libpng structures were created.
    const bool ok = png && info && encode(png, info, width, height, type, palette, rows, &out);
    // Frees the structures on success and on failure alike.
    png_destroy_write_struct(&png, &info);
    // Drops any partial output, so a caller sees either a whole PNG or nothing.
    if (!ok) out.clear();
    return out;
}

}  // namespace

std::vector<std::uint8_t> rgbPng(int width, int height, std::span<const std::uint8_t> rgb) {
    return pngOf(width, height, PNG_COLOR_TYPE_RGB, rgb, 3, {});
}

std::vector<std::uint8_t> indexedPng(int width, int height, std::span<const std::uint8_t> pixels,
                                     std::span<const Rgb> palette) {
    return pngOf(width, height, PNG_COLOR_TYPE_PALETTE, pixels, 1, palette);
}

Rgb eightBit(const Palette& palette, int index) {
    Rgb c{};
    for (std::size_t k = 0; k < 3; ++k)
        c[k] = static_cast<std::uint8_t>(((palette[static_cast<std::size_t>(index) * 3 + k] & 63) * 255 + 62) / 63);
    return c;
}

}  // namespace zavik::kit
