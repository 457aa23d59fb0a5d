#pragma once
// The command line and where the program finds its files: the data
// directory (read only) and the player's highscore file.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/language.h"

namespace zavik {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    // Not given: as remembered. --windowed and --no-pause-unfocused say no.
    std::optional<bool> fullscreen;
    bool squarePixels = false;
    std::optional<bool> pauseUnfocused;
    std::optional<bool> skipIntro;  // --skip-intro or --play-intro
    std::optional<std::string> scaling;  // "sharp", "nearest" or "integer"
    std::optional<Language> language;     // --language de|en
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> scoresFile;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> modDir;  // files played in place of the data directory's
    std::optional<std::string> levelCode;         // a level to play at once (zavik-levels to-code)
    int startLevel = 1;                           // the level of the set a run starts at
    std::string error;  // not empty: the command line was not understood
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);
std::string usageText(const std::string& programName);

// A directory holds the game's data when the font and the title picture are there.
bool holdsGameData(const std::filesystem::path& dir);

// Every file the game opens from its data directory at start-up and in play:
// the font, each picture, each scene and the first level. The highscore table
// and the later levels may be missing (the game reports those as it meets them).
const std::vector<std::string>& requiredDataFiles();

// Empty when `dir` holds every required file; otherwise what is wrong with it
// ("no such directory", or the first file it lacks).
std::string dataDirProblem(const std::filesystem::path& dir);

// Where the data set in `language` lies beside the German one: the German
// set's directory itself, or the same name with "-en" (data -> data-en,
// share/zavik -> share/zavik-en).
std::filesystem::path dataDirIn(const std::filesystem::path& germanDir, Language language);

// The places to look for the data, in order: --data, ZAVIK_DATA, "data" next
// to the executable, "share/zavik" beside the executable's "bin" (an installed
// copy, wherever it was installed), the installed data directory. Empty
// entries are left out. Every place but --data, which names the set itself,
// is taken in `language` (dataDirIn).
std::vector<std::filesystem::path> dataDirCandidates(const std::optional<std::filesystem::path>& option,
                                                     const char* environment,
                                                     const std::filesystem::path& executableDir,
                                                     const std::filesystem::path& installDir,
                                                     Language language = Language::german);
std::optional<std::filesystem::path> findDataDir(const std::vector<std::filesystem::path>& candidates);

// The data directory to run on. One named by the player (--data, else a
// non-empty ZAVIK_DATA) must hold the game's files, or the run stops with
// status 2; otherwise the default places are searched and nothing found
// stops it with status 1. `error` then says why, ready for standard error.
struct DataDirChoice {
    std::optional<std::filesystem::path> dir;
    int status = 0;
    std::string error;
};
DataDirChoice chooseDataDir(const std::optional<std::filesystem::path>& option, const char* environment,
                            const std::filesystem::path& executableDir, const std::filesystem::path& installDir,
                            Language language = Language::german);

// The highscore file in $XDG_DATA_HOME/zavik, by default ~/.local/share/zavik;
// the current directory when neither variable is set.
std::filesystem::path defaultScoresFile(const char* xdgDataHome, const char* home);

// The directory of the running executable (argv[0] as a fallback).
std::filesystem::path executableDir(const char* argv0);

}  // namespace zavik
