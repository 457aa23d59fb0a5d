#include "icon_files.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/icon.h"

namespace zavik::data {

namespace {

void writeRgbaPng(const std::filesystem::path& file, int size, const std::vector<std::uint32_t>& argb) {
    std::vector<std::uint8_t> rgba(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        rgba[i * 4] = static_cast<std::uint8_t>(argb[i] >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(argb[i]);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(argb[i] >> 24);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + file.string());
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
    return written;
}

}  // namespace zavik::data
