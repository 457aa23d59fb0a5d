/*
 * Writes 8-bit RGB PNG files with libpng, row by row from a packed buffer, and converts indexed
 * pixels with a 6-bit palette to RGB first. Both functions return false on short input, a file
 * that cannot be opened, or a libpng error.
 */
#include "machine/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace zavik {

bool writeRgbPng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgb) {
    if (rgb.size() < static_cast<std::size_t>(width) * height * 3) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // libpng reports errors by longjmp back to this point, which leaves ok false and falls through
    // to the cleanup.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * width * 3));
        png_write_end(png, nullptr);
        ok = true;
    }
    // Runs on every path, including after a failed create; a failure to close the file also fails
    // the write.
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

bool writeIndexedPng(const std::filesystem::path& path, int width, int height,
                     std::span<const std::uint8_t> pixels, std::span<const std::uint8_t> palette6) {
    if (pixels.size() < static_cast<std::size_t>(width) * height || palette6.size() < 768) return false;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
        for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = static_cast<std::uint8_t>((palette6[pixels[i] * 3 + k] & 63) * 255 / 63);
    return writeRgbPng(path, width, height, rgb);
}

}  // namespace zavik
