/*
 * Finds where screenshots go and writes them as numbered PNG files. screenshotDir tries an
 * absolute XDG_PICTURES_DIR, then the XDG_PICTURES_DIR line of user-dirs.dirs read by
 * picturesDirIn, then ~/Pictures, each with a zavik subdirectory. saveScreenshot makes that
 * directory, starts one past the highest zavik-NNNN.png it finds, converts the pixels to RGB
 * bytes, writes a temporary PNG and hard-links it to the first free number.
 */
#include "host/desktop/screenshot.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "machine/png_writer.h"

namespace zavik {

namespace fs = std::filesystem;

// Every matching line is read and the last one understood wins; a later line that is skipped does
// not clear an earlier find.
fs::path picturesDirIn(std::string_view text, const fs::path& home) {
    fs::path found;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        if (line.substr(0, key.size()) != key) continue;
        std::string_view value = line.substr(key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.find('\\') != std::string_view::npos) continue;  // escapes: not ours to guess
        // Tested before the "$HOME/" prefix below, which would otherwise turn this into the home
        // directory itself.
        if (value == "$HOME" || value == "$HOME/") {
            continue;  // "the home directory": no pictures directory of its own
        } else if (value.substr(0, 6) == "$HOME/") {
            // A $HOME path with no known home is left unresolved.
            if (!home.empty()) found = home / fs::path(value.substr(6));
        } else if (!value.empty() && value.front() == '/') {
            found = fs::path(value);
        }
    }
    return found;
}

fs::path screenshotDir(const char* xdgPicturesDir, const char* home, const char* xdgConfigHome) {
    // A null, empty or relative variable is ignored.
    if (xdgPicturesDir != nullptr && *xdgPicturesDir != 0 && fs::path(xdgPicturesDir).is_absolute())
        return fs::path(xdgPicturesDir) / "zavik";
    const fs::path homeDir = home != nullptr && *home != 0 ? fs::path(home) : fs::path();
    fs::path config;
    if (xdgConfigHome != nullptr && *xdgConfigHome != 0 && fs::path(xdgConfigHome).is_absolute())
        config = xdgConfigHome;
    else if (!homeDir.empty())
        config = homeDir / ".config";
    if (!config.empty()) {
        // A missing or unreadable file leaves the text empty, so nothing is found and the Pictures
        // fallback applies.
        std::ifstream in(config / "user-dirs.dirs", std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        const fs::path named = picturesDirIn(text.str(), homeDir);
        if (!named.empty()) return named / "zavik";
    }
    if (!homeDir.empty()) return homeDir / "Pictures" / "zavik";
    return {};
}

namespace {

// The number of a name "zavik-NNNN.png", or -1.
int numberOf(const fs::path& file) {
    const std::string name = file.filename().string();
    // At least 11 characters: "zavik-", one digit and ".png". Example: "zavik-0042.png" has 14, so
    // digits is the 4 characters from index 6, "0042", giving 42.
    if (name.size() < 11 || name.rfind("zavik-", 0) != 0 || file.extension() != ".png") return -1;
    const std::string digits = name.substr(6, name.size() - 10);
    // At most six digits, so stoi cannot overflow an int; signs and spaces are refused.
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
    // An existing directory is not an error.
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return std::nullopt;
    }
    int next = 1;
    // A directory that cannot be listed leaves next at 1; the linking below still steps past names
    // already taken.
    for (const auto& entry : fs::directory_iterator(dir, ec)) next = std::max(next, numberOf(entry.path()) + 1);

    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    // Bounded by the span's size too: a short span leaves the remaining pixels black; alpha is
    // dropped.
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
    // Up to 1000 numbers are tried from next; %04d pads to four digits and larger numbers grow
    // wider, which numberOf reads back up to six digits.
    for (int tries = 0; tries < 1000; ++tries, ++next) {
        char name[32];
        std::snprintf(name, sizeof name, "zavik-%04d.png", next);
        const fs::path target = dir / name;
        fs::create_hard_link(temporary, target, ec);
        if (!ec) {
            fs::remove(temporary, ec);
            return target;
        }
        // Only an existing name moves on to the next number; any other failure stops at once.
        if (ec != std::errc::file_exists) break;
    }
    // Built before the remove below, which overwrites ec.
    error = "cannot name the picture in " + dir.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return std::nullopt;
}

}  // namespace zavik
