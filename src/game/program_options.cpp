#include "game/program_options.h"

#include <system_error>

namespace zavik {

namespace fs = std::filesystem;

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine c;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&](std::optional<fs::path>& target) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                c.error = a + " needs a value";
                return;
            }
            target = arguments[++i];
        };
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--square-pixels") {
            c.squarePixels = true;
        } else if (a == "--data") {
            value(c.dataDir);
        } else if (a == "--scores") {
            value(c.scoresFile);
        } else if (a == "--script") {
            value(c.script);
        } else {
            c.error = "unknown option " + a;
        }
        if (!c.error.empty()) return c;
    }
    if (c.script && !c.headless) c.error = "--script needs --headless";
    return c;
}

std::string usageText(const std::string& programName) {
    return "Usage: " + programName +
           " [options]\n"
           "A mouse puzzle on a 7 x 7 board.\n"
           "\n"
           "  --data DIR        game data directory (else $ZAVIK_DATA, the build's data\n"
           "                    directory next to the program, or the installed one)\n"
           "  --scores FILE     highscore file (default $XDG_DATA_HOME/zavik/ZAVIKHI.DAT)\n"
           "  --fullscreen      start in full screen (F11 or Alt+Enter switches)\n"
           "  --square-pixels   show 320 x 200 with square pixels instead of 4:3\n"
           "  --headless --script FILE\n"
           "                    run without a window, input from a script\n"
           "  --help            show this text\n"
           "  --version         show the version\n";
}

bool holdsGameData(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "C_Z66.FNT", ec) && fs::is_regular_file(dir / "ZAV0A.QPC", ec);
}

std::vector<fs::path> dataDirCandidates(const std::optional<fs::path>& option, const char* environment,
                                        const fs::path& executableDir, const fs::path& installDir) {
    std::vector<fs::path> places;
    if (option) places.push_back(*option);
    if (environment != nullptr && *environment != 0) places.emplace_back(environment);
    if (!executableDir.empty()) places.push_back(executableDir / "data");
    if (!installDir.empty()) places.push_back(installDir);
    return places;
}

std::optional<fs::path> findDataDir(const std::vector<fs::path>& candidates) {
    for (const fs::path& dir : candidates) {
        if (holdsGameData(dir)) return dir;
    }
    return std::nullopt;
}

fs::path defaultScoresFile(const char* xdgDataHome, const char* home) {
    // The XDG rules: a relative XDG_DATA_HOME is to be ignored.
    if (xdgDataHome != nullptr && *xdgDataHome != 0 && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "zavik" / "ZAVIKHI.DAT";
    }
    if (home != nullptr && *home != 0) return fs::path(home) / ".local" / "share" / "zavik" / "ZAVIKHI.DAT";
    return "ZAVIKHI.DAT";
}

fs::path executableDir(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    if (argv0 == nullptr || *argv0 == 0) return {};
    const fs::path given = fs::absolute(argv0, ec);
    return ec ? fs::path{} : given.parent_path();
}

}  // namespace zavik
