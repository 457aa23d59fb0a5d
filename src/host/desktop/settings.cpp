/*
 * Reads and writes the remembered settings as a small key=value text. parseSettings reads it line
 * by line into a Settings, refusing the whole text at the first line it does not understand;
 * settingsText writes the form it reads back. loadSettings and saveSettings join them to the file,
 * falling back to defaults when reading fails and writing through replaceFile.
 */
#include "host/desktop/settings.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "machine/atomic_file.h"

namespace zavik {

namespace fs = std::filesystem;

fs::path settingsFile(const char* xdgConfigHome, const char* home) {
    // An XDG_CONFIG_HOME that is null, empty or relative is ignored.
    if (xdgConfigHome != nullptr && *xdgConfigHome != 0 && fs::path(xdgConfigHome).is_absolute())
        return fs::path(xdgConfigHome) / "zavik" / "zavik.ini";
    if (home != nullptr && *home != 0) return fs::path(home) / ".config" / "zavik" / "zavik.ini";
    return {};
}

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// from_chars must take the whole trimmed value, so "12px", an empty value or a leading '+' are
// refused; low and high are inclusive.
std::optional<int> numberIn(std::string_view s, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size() || value < low || value > high) return std::nullopt;
    return value;
}

// Only the exact lowercase words count.
std::optional<bool> flagIn(std::string_view s) {
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

}  // namespace

std::optional<Settings> parseSettings(std::string_view text, std::string& error) {
    Settings s;
    int number = 0;
    while (!text.empty()) {
        // Counted before any skip, so the number in an error is the line's place in the text,
        // blank and comment lines included.
        ++number;
        const std::size_t newline = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Section headers are accepted anywhere and do not scope the keys: any key may stand under
        // either header.
        if (line.empty() || line.front() == '#' || line.front() == ';' || line == "[window]" || line == "[game]") continue;
        const std::size_t equals = line.find('=');
        bool ok = equals != std::string_view::npos;
        if (ok) {
            const std::string_view key = trimmed(line.substr(0, equals));
            const std::string_view value = trimmed(line.substr(equals + 1));
            // Sizes must be at least 1 and places may be negative, both within 100000.
            constexpr int far = 100000;
            if (key == "width" || key == "height") {
                const auto n = numberIn(value, 1, far);
                ok = n.has_value();
                // A key given twice keeps its last value.
                if (ok) (key == "width" ? s.windowWidth : s.windowHeight) = *n;
            } else if (key == "x" || key == "y") {
                const auto n = numberIn(value, -far, far);
                ok = n.has_value();
                if (ok) (key == "x" ? s.windowX : s.windowY) = *n;
            } else if (key == "fullscreen" || key == "pause-unfocused" || key == "skip-intro") {
                const auto f = flagIn(value);
                ok = f.has_value();
                if (ok) (key == "fullscreen" ? s.fullscreen : key == "skip-intro" ? s.skipIntro : s.pauseUnfocused) = *f;
            } else if (key == "language") {
                const auto language = languageNamed(value);
                ok = language.has_value();
                if (ok) s.language = *language;
            } else if (key == "scaling") {
                const auto scaling = scalingNamed(value);
                ok = scaling.has_value();
                if (ok) s.scaling = *scaling;
            } else {
                ok = false;
            }
        }
        if (!ok) {
            error = "line " + std::to_string(number) + " is not understood: " + std::string(line);
            return std::nullopt;
        }
    }
    // A size given only halfway is refused: width=800 with no height fails here though each line
    // was understood.
    if ((s.windowWidth == 0) != (s.windowHeight == 0)) {
        error = "width and height go together";
        return std::nullopt;
    }
    return s;
}

std::string settingsText(const Settings& s) {
    std::ostringstream out;
    out << "# zavik remembers these between runs.\n[window]\n";
    // The size is written only when both halves are known, so the text always passes the pairing
    // check in parseSettings.
    if (s.windowWidth > 0 && s.windowHeight > 0) out << "width=" << s.windowWidth << "\nheight=" << s.windowHeight << "\n";
    // Places are written only when known, so an unknown place stays unset on the next load.
    if (s.windowX) out << "x=" << *s.windowX << "\n";
    if (s.windowY) out << "y=" << *s.windowY << "\n";
    out << "fullscreen=" << (s.fullscreen ? "true" : "false") << "\n";
    out << "scaling=" << nameOf(s.scaling) << "\n";
    out << "pause-unfocused=" << (s.pauseUnfocused ? "true" : "false") << "\n";
    out << "[game]\nlanguage=" << languageCode(s.language) << "\n";
    out << "skip-intro=" << (s.skipIntro ? "true" : "false") << "\n";
    return out.str();
}

Settings loadSettings(const fs::path& file, std::string& problem) {
    std::error_code ec;
    // No path, a missing file, or a failing existence check all give the defaults with no problem
    // reported.
    if (file.empty() || !fs::exists(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // Read only from a regular file; a directory of that name is reported below as unreadable.
    if (in && fs::is_regular_file(file, ec)) text << in.rdbuf();
    if (!in || !fs::is_regular_file(file, ec)) {
        problem = file.string() + " cannot be read; it will be written anew";
        return {};
    }
    std::string error;
    const auto settings = parseSettings(text.str(), error);
    if (!settings) {
        problem = file.string() + " is ignored (" + error + "); it will be written anew";
        return {};
    }
    return *settings;
}

bool saveSettings(const fs::path& file, const Settings& settings, std::string& error) {
    if (file.empty()) {
        error = "no place for the settings (HOME is not set)";
        return false;
    }
    const std::string text = settingsText(settings);
    const std::string reason =
        replaceFile(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    // replaceFile reports success as an empty reason.
    if (reason.empty()) return true;
    error = "cannot write " + file.string() + ": " + reason;
    return false;
}

}  // namespace zavik
