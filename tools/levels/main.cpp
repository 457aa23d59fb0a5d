// zavik-levels: solve, check, generate and show level files, and turn them
// into text and codes and back.
// Exit status: 0 done, 1 a problem in the input, 2 cannot run (a file that
// cannot be read or written, a wrong command line).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "board/level_code.h"
#include "board/level_file.h"
#include "level_set.h"
#include "level_solver.h"
#include "level_text.h"
#include "tool_files.h"

using namespace zavik;
using namespace zavik::levels;

namespace {

// usage() prints this to stderr and help() prints it to stdout, so only an explicit help request
// exits 0 with it.
const char* const usageText =
    "usage: zavik-levels solve FILE.LEV [--count]   a click order that builds the target\n"
    "       zavik-levels show FILE.LEV              rule byte and par, then the level as from-text reads it\n"
    "       zavik-levels check DIR                  every level of a data directory, and the set's curve\n"
    "       zavik-levels generate [--seed N] [--force] DIR\n"
    "                                               writes ZAV1.LEV .. ZAV100.LEV (the game's set for the\n"
    "                                               default seed 1993, others take minutes)\n"
    "       zavik-levels table [--seed N] FILE.cpp  generates the set anew as the stored table (minutes)\n"
    "       zavik-levels to-text FILE.LEV           the level as a 7 x 7 grid of digits\n"
    "       zavik-levels from-text FILE.txt FILE.LEV  a level from that grid; par is set, unsolvable boards refused\n"
    "       zavik-levels to-code FILE.LEV           the level as a short code to share\n"
    "       zavik-levels from-code CODE FILE.LEV    a level from such a code\n";

// Printed only by help(), after usageText.
const char* const columnsText =
    "\n"
    "Columns and rows are counted from 1 at the top left, in every command.\n"
    "The columns of check:\n"
    "  guess-bits  how much luck the level asks of a player who clicks forward from the empty board,\n"
    "              always takes a click that every solution allows now, and otherwise picks at random\n"
    "              among the clicks whose colour still comes out right: minus log2 of that player's\n"
    "              chance to win. 0 = never a guess, 1 = like one coin toss, 6 = one in 64.\n"
    "  difficulty  guess-bits + coloured cells / 8: the guesses weigh most, the size a little.\n"
    "  solutions   solutions that differ in more than the order of clicks on cells that do not touch.\n"
    "check passes when every level is solvable in exactly par clicks, par is the number of coloured cells,\n"
    "the rule byte is 0, the colour count is 1-8, no two levels share a target, and the mean guess-bits\n"
    "per ten levels are at most 0.5 for levels 1-20, never fall from one block to the next, and reach 6\n"
    "for levels 91-100.\n"
    "Exit status: 0 done, 1 a problem in the input, 2 a file cannot be read or written or the command\n"
    "line is wrong.\n";

// 0 is used directly for success. inputProblem means the input was read but is wrong, and
// cannotRun means the tool could not do the job at all.
constexpr int inputProblem = 1, cannotRun = 2;

// Every malformed command line ends here, so it exits with cannotRun (2).
int usage() {
    std::fputs(usageText, stderr);
    std::fputs("zavik-levels --help explains the columns of check\n", stderr);
    return cannotRun;
}

int help() {
    std::fputs(usageText, stdout);
    std::fputs(columnsText, stdout);
    return 0;
}

// The 68 bytes of a level file, or the exit status that says why not.
int readLevelFile(const std::string& path, tools::Bytes& bytes) {
    std::string error;
    auto read = tools::readWholeFile(path, error);
    if (!read) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return cannotRun;
    }
    if (read->size() != levelFileBytes) {
        std::fprintf(stderr, "%s is not a level file: it has %zu bytes, a level file has %zu\n", path.c_str(),
                     read->size(), levelFileBytes);
        return inputProblem;
    }
    bytes = std::move(*read);
    return 0;
}

int writeLevelFile(const std::string& path, const tools::Bytes& bytes) {
    std::string error;
    if (!tools::writeWholeFile(path, bytes, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return cannotRun;
    }
    // Par is stored little-endian in bytes 2 and 3: 0x2C and 0x00 print as par 44. Byte 0 is the
    // colour count.
    std::printf("%s: %d colours, par %d\n", path.c_str(), bytes[0], bytes[2] | bytes[3] << 8);
    return 0;
}

// The click order is checked with clicksSolve before it is printed, and only the solve is timed.
// The clicks are printed 1-based, ten to a line.
int solveCommand(const std::string& path, bool count) {
    tools::Bytes bytes;
    if (int status = readLevelFile(path, bytes)) return status;
    BoardModel m;
    applyLevelBytes(m, bytes);
    Puzzle p = Puzzle::fromBoard(m.colourCount, m.targetPattern);
    auto start = std::chrono::steady_clock::now();
    SolveResult r = solvePuzzle(p);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!r.clicks) {
        std::printf("unsolvable (%.3f ms)\n", ms);
        return inputProblem;
    }
    // A solver answer that fails its own check is a fault of the tool, not of the level, so it
    // exits 2 rather than 1.
    if (!clicksSolve(p, *r.clicks)) {
        std::printf("internal error: the click order does not rebuild the target\n");
        return cannotRun;
    }
    std::printf("%zu clicks (column,row from 1 at the top left), verified on the board model in %.3f ms:\n",
                r.clicks->size(), ms);
    for (std::size_t i = 0; i < r.clicks->size(); ++i)
        std::printf("%d,%d%s", (*r.clicks)[i].column + 1, (*r.clicks)[i].row + 1, (i + 1) % 10 == 0 ? "\n" : " ");
    // Ends the last, possibly partial, line of clicks.
    std::printf("\n");
    if (count) {
        // Counting stops at one million, so a result of n at or above the limit is shown as "at
        // least n".
        std::uint64_t n = countSolutions(p, 1000000);
        std::printf("%s%llu essentially different solutions (orders that differ only by swapping clicks on "
                    "cells that do not touch count once)\n",
                    n >= 1000000 ? "at least " : "", static_cast<unsigned long long>(n));
    }
    return 0;
}

// Progress is written with '\r' so each level overwrites the same stderr line.
int checkCommand(const std::string& dir) {
    auto start = std::chrono::steady_clock::now();
    const bool progress = tools::progressWanted();
    SetCheck check = checkLevelDirectory(dir, [&](int number) {
        if (progress) std::fprintf(stderr, "\rchecking level %d of %d ", number, levelCount);
    });
    // Blanks the progress line with 32 spaces so the report does not start after leftover text.
    if (progress) std::fprintf(stderr, "\r%*s\r", 32, "");
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A path that is not a level directory is a failure to run: the report goes to stderr with
    // exit 2. Otherwise the report goes to stdout and the exit status follows check.ok().
    if (!check.notLevelDirectory.empty()) {
        std::fprintf(stderr, "%s", formatSetCheck(check).c_str());
        return cannotRun;
    }
    std::fputs(formatSetCheck(check).c_str(), stdout);
    std::printf("checked in %.0f ms\n", ms);
    return check.ok() ? 0 : inputProblem;
}

// A seed is a whole number that fits 32 bits; anything else would start a
// long run on a seed nobody meant.
bool parseSeed(const char* text, std::uint32_t& seed) {
    const std::string s = text;
    // Digits only, so "-1", "+5" and " 7" are refused. The 10-character cap keeps stoull from
    // overflowing. "4294967296" passes this test but fails the range test below.
    if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long long v = std::stoull(s);
    if (v > 0xFFFFFFFFull) return false;
    seed = static_cast<std::uint32_t>(v);
    return true;
}

// The default seed copies the stored table instead of generating, which makes it fast.
int generateCommand(std::uint32_t seed, const std::string& dir, bool force) {
    // The default seed's set is stored as a table; a test keeps the two equal.
    const bool stored = seed == defaultLevelSeed;
    std::vector<LevelSpec> known;
    if (stored) known = shippedLevelSet();
    if (!force) {
        // Only the level files this run writes, with their bytes where they are known now.
        const std::string foreign = tools::firstForeignFile(dir, [&](const std::string& name, const tools::Bytes& bytes) {
            for (int n = 1; n <= levelCount; ++n)
                if (name == levelFileName(n)) return stored && bytes == levelBytes(known[static_cast<std::size_t>(n - 1)]);
            return false;
        });
        if (!foreign.empty()) {
            std::fprintf(stderr, "%s\n", tools::foreignFileRefusal(dir, foreign).c_str());
            return cannotRun;
        }
    }
    std::string error;
    // Made only after the guard has passed, so a refused run leaves the filesystem untouched.
    if (!tools::makeDirectory(dir, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return cannotRun;
    }
    bool written = true;
    // Once one write fails the rest are skipped, so `error` keeps the first failure's message.
    auto write = [&](const LevelSpec& spec) {
        if (written && !tools::writeWholeFile(std::filesystem::path(dir) / levelFileName(spec.number), levelBytes(spec), error))
            written = false;
    };
    if (stored) {
        for (const LevelSpec& spec : known) write(spec);
    } else {
        // Each level is written as it is made, so a long run shows its work.
        const bool progress = tools::progressWanted();
        const auto start = std::chrono::steady_clock::now();
        // The callback runs once per finished level, so files appear while the run goes on.
        generateLevelSet(seed, [&](const LevelSpec& spec, double bits) {
            write(spec);
            if (progress)
                std::fprintf(stderr, "level %3d of %d: %d colours, %2d cells, %5.2f guess-bits (%.0f s)\n", spec.number,
                             levelCount, spec.colours, spec.par, bits,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        });
    }
    if (!written) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return cannotRun;
    }
    std::printf("wrote %d levels to %s\n", levelCount, dir.c_str());
    return 0;
}

// Progress is printed whatever stderr is, unlike generate. Nothing is written until the whole set
// exists, so an interrupted run leaves no partial file.
int tableCommand(std::uint32_t seed, const std::string& file) {
    auto start = std::chrono::steady_clock::now();
    auto set = generateLevelSet(seed, [&](const LevelSpec& spec, double bits) {
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "level %3d: %d colours, %2d cells, %5.2f guess-bits (%.0f s)\n", spec.number, spec.colours,
                     spec.par, bits, s);
    });
    const std::string source = levelTableSource(set);
    std::string error;
    // The generated source text is written as raw bytes, unchanged.
    if (!tools::writeWholeFile(file, tools::Bytes(source.begin(), source.end()), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return cannotRun;
    }
    return 0;
}

// The rule byte and par, then the level as from-text reads it.
int showCommand(const std::string& path) {
    tools::Bytes bytes;
    if (int status = readLevelFile(path, bytes)) return status;
    BoardModel m;
    applyLevelBytes(m, bytes);
    // Rule and par come from the board model. The grid comes from levelGrid, so it can be fed back
    // to from-text.
    std::printf("# rule %d, par %d\n%s", m.ruleFlag, m.parMoves, levelGrid(bytes).c_str());
    return 0;
}

// The level as text on stdout (see level_text.h).
int levelToTextCommand(const std::string& path) {
    tools::Bytes bytes;
    if (int status = readLevelFile(path, bytes)) return status;
    std::fputs(levelToText(bytes).c_str(), stdout);
    return 0;
}

// Writes the level file only for a board the game shows and the player can build.
int levelFromTextCommand(const std::string& textPath, const std::string& levelPath) {
    std::string error;
    auto text = tools::readWholeFile(textPath, error);
    if (!text) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return cannotRun;
    }
    // A view over the bytes just read, with no copy; `text` outlives the call.
    LevelFromText level = levelFromText(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    if (!level.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", textPath.c_str(), level.error.c_str());
        return inputProblem;
    }
    // writeLevelFile also prints the colour count and par that from-text set.
    return writeLevelFile(levelPath, level.bytes);
}

int levelToCodeCommand(const std::string& path) {
    tools::Bytes bytes;
    if (int status = readLevelFile(path, bytes)) return status;
    // A file that the check would refuse gets no code. Only the first problem is printed.
    const std::vector<std::string> problems = levelFileProblems(bytes);
    if (!problems.empty()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), problems.front().c_str());
        return inputProblem;
    }
    BoardModel m;
    applyLevelBytes(m, bytes);
    std::printf("%s\n", levelCode(m.colourCount, m.targetPattern).c_str());
    return 0;
}

int levelFromCodeCommand(const std::string& code, const std::string& levelPath) {
    const DecodedLevel decoded = decodeLevelCode(code);
    if (!decoded.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", code.c_str(), decoded.error.c_str());
        return inputProblem;
    }
    // The file is built with rule byte 0 and par equal to the number of coloured cells. It then
    // goes through the same check as level files, so a code that decodes but breaks those rules is
    // refused before anything is written.
    const Puzzle p = Puzzle::fromBoard(decoded.colours, decoded.target);
    const tools::Bytes bytes = encodeLevel(static_cast<std::uint8_t>(decoded.colours), 0,
                                           static_cast<std::int16_t>(p.colouredCells()), decoded.target);
    const std::vector<std::string> problems = levelFileProblems(bytes);
    if (!problems.empty()) {
        std::fprintf(stderr, "%s: %s\n", code.c_str(), problems.front().c_str());
        return inputProblem;
    }
    return writeLevelFile(levelPath, bytes);
}

// `args` excludes the program name. Commands match only on their exact argument counts, and
// anything unmatched falls through to usage().
int run(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) return help();
    if (args.size() < 2) return usage();
    const std::string& command = args[0];
    if (command == "solve" && (args.size() == 2 || (args.size() == 3 && args[2] == "--count")))
        return solveCommand(args[1], args.size() == 3);
    if (args.size() == 2) {
        if (command == "check") return checkCommand(args[1]);
        if (command == "show") return showCommand(args[1]);
        if (command == "to-text") return levelToTextCommand(args[1]);
        if (command == "to-code") return levelToCodeCommand(args[1]);
    }
    if (args.size() == 3 && command == "from-text") return levelFromTextCommand(args[1], args[2]);
    if (args.size() == 3 && command == "from-code") return levelFromCodeCommand(args[1], args[2]);
    // Options may come in any order, and the first bare argument is the target. A second bare
    // argument, --force with table, or a trailing "--seed" with no value (it starts with '-') all
    // end in usage().
    if (command == "generate" || command == "table") {
        std::uint32_t seed = defaultLevelSeed;
        bool force = false;
        std::string target;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--seed" && i + 1 < args.size()) {
                if (!parseSeed(args[++i].c_str(), seed)) {
                    std::fprintf(stderr, "seed '%s': give a whole number from 0 to 4294967295\n", args[i].c_str());
                    return cannotRun;
                }
            } else if (args[i] == "--force" && command == "generate") {
                force = true;
            } else if (target.empty() && !args[i].empty() && args[i][0] != '-') {
                target = args[i];
            } else {
                return usage();
            }
        }
        if (target.empty()) return usage();
        return command == "generate" ? generateCommand(seed, target, force) : tableCommand(seed, target);
    }
    return usage();
}

}  // namespace

// Any std::exception escaping run is reported on one line and exits cannotRun.
int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zavik-levels: %s\n", e.what());
        return cannotRun;
    }
}
