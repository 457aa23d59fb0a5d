#include "host/desktop/screenshot.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

#include "host/png_writer.h"

namespace zavik {

namespace fs = std::filesystem;

fs::path screenshotDir(const char* xdgPicturesDir, const char* home) {
    if (xdgPicturesDir != nullptr && *xdgPicturesDir != 0 && fs::path(xdgPicturesDir).is_absolute())
        return fs::path(xdgPicturesDir) / "zavik";
    if (home != nullptr && *home != 0) return fs::path(home) / "Pictures" / "zavik";
    return {};
}

namespace {

// The number of a name "zavik-NNNN.png", or -1.
int numberOf(const fs::path& file) {
    const std::string name = file.filename().string();
    if (name.size() < 11 || name.rfind("zavik-", 0) != 0 || file.extension() != ".png") return -1;
    const std::string digits = name.substr(6, name.size() - 10);
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}

}  // namespace

std::optional<fs::path> saveScreenshot(const fs::path& dir, int width, int height,
                                       std::span<const std::uint32_t> argb, std::string& error) {
    std::error_code ec;
    if (dir.empty()) {
        error = "no picture directory (HOME is not set)";
        return std::nullopt;
    }
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return std::nullopt;
    }
    int next = 1;
    for (const auto& entry : fs::directory_iterator(dir, ec)) next = std::max(next, numberOf(entry.path()) + 1);

    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height && i < argb.size(); ++i) {
        rgb[i * 3] = static_cast<std::uint8_t>(argb[i] >> 16);
        rgb[i * 3 + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
        rgb[i * 3 + 2] = static_cast<std::uint8_t>(argb[i]);
    }
    // Written under a temporary name, then linked to its number: a link never
    // replaces a file, so a picture taken meanwhile by another run is kept.
    const fs::path temporary = dir / (".zavik-shot-" + std::to_string(::getpid()) + ".png");
    if (!writeRgbPng(temporary, width, height, rgb)) {
        fs::remove(temporary, ec);
        error = "cannot write " + temporary.string();
        return std::nullopt;
    }
    for (int tries = 0; tries < 1000; ++tries, ++next) {
        char name[32];
        std::snprintf(name, sizeof name, "zavik-%04d.png", next);
        const fs::path target = dir / name;
        fs::create_hard_link(temporary, target, ec);
        if (!ec) {
            fs::remove(temporary, ec);
            return target;
        }
        if (ec != std::errc::file_exists) break;
    }
    error = "cannot name the picture in " + dir.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return std::nullopt;
}

}  // namespace zavik
