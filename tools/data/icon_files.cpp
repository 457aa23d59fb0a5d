#include "icon_files.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/atomic_file.h"
#include "machine/icon.h"

namespace zavik::data {

namespace {

std::vector<std::uint8_t> rgbaOf(const std::vector<std::uint32_t>& argb) {
    std::vector<std::uint8_t> rgba(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        rgba[i * 4] = static_cast<std::uint8_t>(argb[i] >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(argb[i]);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(argb[i] >> 24);
    }
    return rgba;
}

png_image rgbaImage(int size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    return image;
}

void writeRgbaPng(const std::filesystem::path& file, int size, const std::vector<std::uint32_t>& argb) {
    const std::vector<std::uint8_t> rgba = rgbaOf(argb);
    png_image image = rgbaImage(size);
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::uint8_t> pngBytes(int size) {
    const std::vector<std::uint8_t> rgba = rgbaOf(drawIcon(size));
    png_image image = rgbaImage(size);
    png_alloc_size_t length = 0;
    if (!png_image_write_to_memory(&image, nullptr, &length, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot draw the icon as PNG");
    std::vector<std::uint8_t> png(length);
    if (!png_image_write_to_memory(&image, png.data(), &length, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot draw the icon as PNG");
    png.resize(length);
    return png;
}

void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// favicon.ico for the web page: browsers ask the server for it by that name
// whenever a document of ours names no icon (an image opened on its own, for
// one), and a missing one shows up as an error in the console. The entries
// hold PNG images, as every browser of the last fifteen years reads them.
void writeFavicon(const std::filesystem::path& file) {
    const int sizes[] = {16, 32, 48};
    std::vector<std::vector<std::uint8_t>> images;
    for (int size : sizes) images.push_back(pngBytes(size));
    std::vector<std::uint8_t> ico;
    putLe(ico, 0, 2);  // reserved
    putLe(ico, 1, 2);  // an icon, not a cursor
    putLe(ico, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        ico.push_back(static_cast<std::uint8_t>(sizes[i]));  // width
        ico.push_back(static_cast<std::uint8_t>(sizes[i]));  // height
        ico.push_back(0);                                     // no colour table
        ico.push_back(0);
        putLe(ico, 1, 2);   // planes
        putLe(ico, 32, 2);  // bits per pixel
        putLe(ico, static_cast<std::uint32_t>(images[i].size()), 4);
        putLe(ico, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& png : images) ico.insert(ico.end(), png.begin(), png.end());
    if (const std::string why = replaceFile(file, ico); !why.empty())
        throw std::runtime_error("cannot write " + file.string() + ": " + why);
}

}  // namespace

int writeIconFiles(const std::filesystem::path& dir) {
    int written = 0;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 192, 256, 512}) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = dir / "hicolor" / square / "apps";
        std::filesystem::create_directories(folder);
        writeRgbaPng(folder / (std::string(appId) + ".png"), size, drawIcon(size));
        ++written;
    }
    writeFavicon(dir / "favicon.ico");
    return written + 1;
}

}  // namespace zavik::data
