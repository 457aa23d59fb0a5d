/*
 * Turns the argument list into a CommandLine record and works out where the game's data directory
 * and highscore file lie. parseCommandLine reads the arguments once, checks each value as it
 * comes, and stops at the first error; usageText describes the same options. When no directory is
 * named, chooseDataDir gathers places through dataDirCandidates, each shifted to the chosen
 * language by dataDirIn, and findDataDir takes the first one that passes holdsGameData. A
 * directory named by the player is instead checked file by file by dataDirProblem against
 * requiredDataFiles. defaultScoresFile and executableDir derive paths from environment values and
 * the running executable.
 */
#include "game/program_options.h"

#include <system_error>

#include "board/level_code.h"
#include "content/content.h"

namespace zavik {

namespace fs = std::filesystem;

// Every option assigns its field, so a repeated option keeps its last value: {"--fullscreen",
// "--windowed"} leaves fullscreen false. An element that matches no option is an error, including
// a leading program name, a bare word, or "--data=DIR". The record is returned at the first error
// with the fields set so far.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine c;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // This takes the next argument as the option's value by advancing i, so the loop's own ++i
        // then steps past it. An empty next argument counts as missing and is not consumed. Every
        // value passes through fs::path, and the text options turn it back with string().
        auto value = [&](std::optional<fs::path>& target) {
            // For example, {"--scores"} alone gives "--scores needs a value" and leaves the target
            // empty, so the later `if (name)` style checks skip their own validation.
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
        } else if (a == "--fullscreen" || a == "--windowed") {
            // Each pair of flags shares one optional<bool>, and either flag fills it. It stays
            // empty, meaning "as remembered", only when neither flag is given.
            c.fullscreen = a == "--fullscreen";
        } else if (a == "--square-pixels") {
            c.squarePixels = true;
        } else if (a == "--pause-unfocused" || a == "--no-pause-unfocused") {
            c.pauseUnfocused = a == "--pause-unfocused";
        } else if (a == "--skip-intro" || a == "--play-intro") {
            c.skipIntro = a == "--skip-intro";
        } else if (a == "--scaling") {
            std::optional<fs::path> name;
            value(name);
            if (name) {
                c.scaling = name->string();
                // The invalid name is still stored in scaling. The caller has to go by error,
                // which makes the loop return.
                if (*c.scaling != "sharp" && *c.scaling != "nearest" && *c.scaling != "integer")
                    c.error = "--scaling takes sharp, nearest or integer";
            }
        } else if (a == "--language") {
            std::optional<fs::path> code;
            value(code);
            if (code) {
                // An empty result from languageNamed marks an unknown code.
                c.language = languageNamed(code->string());
                if (!c.language) c.error = "--language takes de or en";
            }
        } else if (a == "--record") {
            value(c.record);
        } else if (a == "--data") {
            value(c.dataDir);
        } else if (a == "--scores") {
            value(c.scoresFile);
        } else if (a == "--script") {
            value(c.script);
        } else if (a == "--mod") {
            value(c.modDir);
        } else if (a == "--level") {
            std::optional<fs::path> code;
            value(code);
            if (code) {
                c.levelCode = code->string();
                // The code is decoded here only so a bad one is reported at once. The decoded
                // level is dropped and only the text is kept.
                const DecodedLevel level = decodeLevelCode(*c.levelCode);
                if (!level.error.empty()) c.error = "--level " + *c.levelCode + ": " + level.error;
            }
        } else if (a == "--start-level") {
            std::optional<fs::path> number;
            value(number);
            if (number) {
                const std::string n = number->string();
                // Length and digits are checked before std::stoi, so stoi cannot throw on "x" or
                // overflow on a long string. Traces: "007" gives 7, "0" fails the lower bound,
                // "101" fails the upper bound, and "+5" fails the digit test.
                if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos ||
                    std::stoi(n) < 1 || std::stoi(n) > 100)
                    c.error = "--start-level takes a level from 1 to 100";
                else
                    c.startLevel = std::stoi(n);
            }
        } else {
            c.error = "unknown option " + a;
        }
        // Arguments after the first error are not read.
        if (!c.error.empty()) return c;
    }
    return c;
}

// The highscore file name comes from content::highscoreFile, the same name defaultScoresFile uses.
std::string usageText(const std::string& programName) {
    return "Usage: " + programName +
           " [options]\n"
           "A mouse puzzle on a 7 x 7 board.\n"
           "\n"
           "  --data DIR        game data directory (else $ZAVIK_DATA, the build's data\n"
           "                    directory next to the program, or the installed one)\n"
           "  --scores FILE     highscore file (default $XDG_DATA_HOME/zavik/" +
           content::highscoreFile +
           ")\n"
           "  --language de|en  German (the default) or English: the game's words and the\n"
           "                    data set of that language (without --data: the directory\n"
           "                    of the German set with -en added, e.g. data-en)\n"
           "  --fullscreen      start in full screen (F11 or Alt+Enter switches)\n"
           "  --windowed        start in a window, though full screen is remembered\n"
           "  --scaling MODE    sharp (default: even rows, edges smoothed only where a\n"
           "                    pixel ends inside a window pixel), nearest, or integer\n"
           "                    (whole multiples, black borders)\n"
           "  --square-pixels   show 320 x 200 with square pixels instead of 4:3\n"
           "  --pause-unfocused pause while the window is not in front\n"
           "  --no-pause-unfocused  go on while it is not, though pausing is remembered\n"
           "  --skip-intro      go straight to the name entry (Esc skips the intro once);\n"
           "                    --play-intro shows it again\n"
           "  --mod DIR         play the data directory with the files of DIR in their place\n"
           "  --level CODE      play the level of a code (zavik-levels to-code) at once\n"
           "  --start-level N   start the run at level N of the set (1 to 100)\n"
           "  --script FILE     play the input of a script (docs/headless-script.md)\n"
           "  --headless        with --script: run without a window\n"
           "  --record FILE     write this session's mouse and keys as such a script\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "Keys: F1 shows the keys; F12 or Print saves a screenshot to\n"
           "$XDG_PICTURES_DIR/zavik (else ~/Pictures/zavik); Pause stops the game until\n"
           "pressed again or a click; F11 or Alt+Enter switches full screen. Window size\n"
           "and place, full screen, scaling, --pause-unfocused, --skip-intro and the\n"
           "language are remembered in $XDG_CONFIG_HOME/zavik/zavik.ini (else\n"
           "~/.config/zavik/zavik.ini).\n";
}

bool holdsGameData(const fs::path& dir) {
    std::error_code ec;
    // Only two files are checked, which is enough to pick among search places. The error_code
    // overloads make an unreadable or absent path count as false instead of throwing.
    return fs::is_regular_file(dir / content::font, ec) && fs::is_regular_file(dir / content::title.picture, ec);
}

const std::vector<std::string>& requiredDataFiles() {
    // This is built on the first call only, with static-local initialisation, and later calls
    // return the same vector.
    static const std::vector<std::string> files = content::requiredFiles();
    return files;
}

std::string dataDirProblem(const fs::path& dir) {
    std::error_code ec;
    // It reports the first problem in the order of requiredDataFiles and stops there.
    if (!fs::is_directory(dir, ec)) return "no such directory";
    for (const std::string& name : requiredDataFiles())
        if (!fs::is_regular_file(dir / name, ec)) return name + " is missing";
    return {};
}

fs::path dataDirIn(const fs::path& germanDir, Language language) {
    if (language == Language::german) return germanDir;
    fs::path dir = germanDir;
    // A trailing separator leaves an empty filename, so "data/" is first cut to "data"; otherwise
    // the result would be "data/-en". For example, "/opt/g/share/zavik" in English becomes
    // "/opt/g/share/zavik-en".
    if (!dir.has_filename()) dir = dir.parent_path();  // "data/"
    return dir.parent_path() / (dir.filename().string() + "-" + std::string(languageCode(language)));
}

std::vector<fs::path> dataDirCandidates(const std::optional<fs::path>& option, const char* environment,
                                        const fs::path& executableDir, const fs::path& installDir,
                                        Language language) {
    std::vector<fs::path> places;
    if (option) places.push_back(*option);
    // An empty variable counts as unset. Duplicate places are not removed.
    if (environment != nullptr && *environment != 0) places.push_back(dataDirIn(environment, language));
    if (!executableDir.empty()) {
        places.push_back(dataDirIn(executableDir / "data", language));
        // This applies only when the executable sits in a directory named "bin": "/usr/local/bin"
        // adds "/usr/local/share/zavik".
        if (executableDir.filename() == "bin")
            places.push_back(dataDirIn(executableDir.parent_path() / "share" / "zavik", language));
    }
    if (!installDir.empty()) places.push_back(dataDirIn(installDir, language));
    return places;
}

std::optional<fs::path> findDataDir(const std::vector<fs::path>& candidates) {
    for (const fs::path& dir : candidates) {
        // The first place that holds the font and title picture wins, even if later required files
        // are missing there.
        if (holdsGameData(dir)) return dir;
    }
    return std::nullopt;
}

DataDirChoice chooseDataDir(const std::optional<fs::path>& option, const char* environment,
                            const fs::path& executableDir, const fs::path& installDir, Language language) {
    DataDirChoice choice;
    // --data outranks ZAVIK_DATA, and the variable counts only when it is non-empty.
    const bool fromEnvironment = !option && environment != nullptr && *environment != 0;
    if (option || fromEnvironment) {
        // --data is used as given, while ZAVIK_DATA is shifted to the language by dataDirIn.
        const fs::path named = option ? *option : dataDirIn(environment, language);
        const std::string problem = dataDirProblem(named);
        if (problem.empty()) {
            choice.dir = named;
        } else {
            // When a named directory is unusable, the run stops with status 2 and no default place
            // is searched.
            choice.status = 2;
            choice.error = "the data directory " + named.string() + (option ? " (--data)" : " (ZAVIK_DATA)") +
                           " is not usable: " + problem + "\n";
        }
        return choice;
    }
    // Only the places next to the executable and the install directory are searched here, since
    // option and environment were handled above.
    const auto places = dataDirCandidates(std::nullopt, nullptr, executableDir, installDir, language);
    choice.dir = findDataDir(places);
    if (!choice.dir) {
        // Status 1 means nothing was found, and the error lists every place that was tried.
        choice.status = 1;
        choice.error = std::string("the game's data files (") + content::font + ", " + content::title.picture +
                       ", ...) were not found. Looked in:\n";
        for (const auto& place : places) choice.error += "  " + place.string() + "\n";
        choice.error += "Give the data directory with --data DIR or in ZAVIK_DATA.\n";
    }
    return choice;
}

fs::path defaultScoresFile(const char* xdgDataHome, const char* home) {
    // The XDG rules: a relative XDG_DATA_HOME is to be ignored.
    if (xdgDataHome != nullptr && *xdgDataHome != 0 && fs::path(xdgDataHome).is_absolute()) {
        // For example, XDG_DATA_HOME=/home/u/.data gives /home/u/.data/zavik/ followed by the
        // highscore file name.
        return fs::path(xdgDataHome) / "zavik" / content::highscoreFile;
    }
    // This is reached when XDG_DATA_HOME is unset, empty or relative.
    if (home != nullptr && *home != 0) return fs::path(home) / ".local" / "share" / "zavik" / content::highscoreFile;
    // A bare file name resolves against the current directory.
    return content::highscoreFile;
}

fs::path executableDir(const char* argv0) {
    std::error_code ec;
    // This link gives the executable's real path with symlinks resolved. When it cannot be read,
    // argv0 is made absolute against the current directory, so a bare name found through PATH
    // yields the current directory.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    if (argv0 == nullptr || *argv0 == 0) return {};
    const fs::path given = fs::absolute(argv0, ec);
    // An empty path means unknown, and dataDirCandidates then leaves out the executable's places.
    return ec ? fs::path{} : given.parent_path();
}

}  // namespace zavik
