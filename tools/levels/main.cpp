// zavik-levels: solve, check, generate and show level files.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/level_file.h"
#include "level_set.h"
#include "level_solver.h"
#include "level_text.h"

using namespace zavik;
using namespace zavik::levels;

namespace {

const char* const usageText =
    "usage: zavik-levels solve FILE.LEV [--count]   a click order that builds the target\n"
    "       zavik-levels show FILE.LEV              colour count, rule byte, par and target\n"
    "       zavik-levels check DIR                  every level of a data directory, and the set's curve\n"
    "       zavik-levels generate [--seed N] DIR    writes ZAV1.LEV .. ZAV100.LEV (the game's set for the\n"
    "                                               default seed 1993, others take minutes)\n"
    "       zavik-levels table [--seed N] FILE.cpp  generates the set anew as the stored table (minutes)\n"
    "       zavik-levels to-text FILE.LEV           the level as a 7 x 7 grid of digits\n"
    "       zavik-levels from-text FILE.txt FILE.LEV  a level from that grid; par is set, unsolvable boards refused\n";

const char* const columnsText =
    "\n"
    "The columns of check:\n"
    "  guess-bits  how much luck the level asks of a player who clicks forward from the empty board,\n"
    "              always takes a click that every solution allows now, and otherwise picks at random\n"
    "              among the clicks whose colour still comes out right: minus log2 of that player's\n"
    "              chance to win. 0 = never a guess, 1 = like one coin toss, 6 = one in 64.\n"
    "  difficulty  guess-bits + coloured cells / 8: the guesses weigh most, the size a little.\n"
    "  solutions   solutions that differ in more than the order of clicks on cells that do not touch.\n"
    "check passes when every level is solvable in exactly par clicks, par is the number of coloured cells,\n"
    "the rule byte is 0, the colour count is 2-8, no two levels share a target, and the mean guess-bits\n"
    "per ten levels are at most 0.5 for levels 1-20, never fall from one block to the next, and reach 6\n"
    "for levels 91-100.\n";

int usage() {
    std::fputs(usageText, stderr);
    std::fputs("zavik-levels --help explains the columns of check\n", stderr);
    return 2;
}

int help() {
    std::fputs(usageText, stdout);
    std::fputs(columnsText, stdout);
    return 0;
}

bool readLevel(const char* path, BoardModel& m) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != levelFileBytes) {
        std::fprintf(stderr, "%s is not a level file: it has %zu bytes, a level file has %zu\n", path, bytes.size(),
                     levelFileBytes);
        return false;
    }
    applyLevelBytes(m, bytes);
    return true;
}

int solveCommand(const char* path, bool count) {
    BoardModel m;
    if (!readLevel(path, m)) return 2;
    Puzzle p = Puzzle::fromBoard(m.colourCount, m.targetPattern);
    auto start = std::chrono::steady_clock::now();
    SolveResult r = solvePuzzle(p);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!r.clicks) {
        std::printf("unsolvable (%.3f ms)\n", ms);
        return 1;
    }
    if (!clicksSolve(p, *r.clicks)) {
        std::printf("internal error: the click order does not rebuild the target\n");
        return 3;
    }
    std::printf("%zu clicks (column,row), verified on the board model in %.3f ms:\n", r.clicks->size(), ms);
    for (std::size_t i = 0; i < r.clicks->size(); ++i)
        std::printf("%d,%d%s", (*r.clicks)[i].column, (*r.clicks)[i].row, (i + 1) % 10 == 0 ? "\n" : " ");
    std::printf("\n");
    if (count) {
        std::uint64_t n = countSolutions(p, 1000000);
        std::printf("%s%llu essentially different solutions (orders that differ only by swapping clicks on "
                    "cells that do not touch count once)\n",
                    n >= 1000000 ? "at least " : "", static_cast<unsigned long long>(n));
    }
    return 0;
}

int checkCommand(const char* dir) {
    auto start = std::chrono::steady_clock::now();
    SetCheck check = checkLevelDirectory(dir);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!check.notLevelDirectory.empty()) {
        std::fprintf(stderr, "%s", formatSetCheck(check).c_str());
        return 2;
    }
    std::fputs(formatSetCheck(check).c_str(), stdout);
    std::printf("checked in %.0f ms\n", ms);
    return check.ok() ? 0 : 1;
}

int generateCommand(std::uint32_t seed, const char* dir) {
    std::filesystem::create_directories(dir);
    // The default seed's set is stored as a table; a test keeps the two equal.
    for (const LevelSpec& spec : seed == defaultLevelSeed ? shippedLevelSet() : generateLevelSet(seed)) {
        auto bytes = levelBytes(spec);
        std::ofstream out(std::filesystem::path(dir) / levelFileName(spec.number), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", levelFileName(spec.number).c_str());
            return 2;
        }
    }
    std::printf("wrote %d levels to %s\n", levelCount, dir);
    return 0;
}

int showCommand(const char* path) {
    BoardModel m;
    if (!readLevel(path, m)) return 2;
    std::printf("colours %d, rule %d, par %d\n%s", m.colourCount, m.ruleFlag, m.parMoves,
                formatTarget(m.targetPattern).c_str());
    return 0;
}

// The level as text on stdout (see level_text.h).
int levelToTextCommand(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 2;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != levelFileBytes) {
        std::fprintf(stderr, "%s: %zu bytes, a level file has 68\n", path, bytes.size());
        return 2;
    }
    std::fputs(levelToText(bytes).c_str(), stdout);
    return 0;
}

// Writes the level file only for a board the game shows and the player can build.
int levelFromTextCommand(const char* textPath, const char* levelPath) {
    std::ifstream in(textPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", textPath);
        return 2;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LevelFromText level = levelFromText(text);
    if (!level.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", textPath, level.error.c_str());
        return 1;
    }
    std::ofstream out(levelPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(level.bytes.data()), static_cast<std::streamsize>(level.bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", levelPath);
        return 2;
    }
    std::printf("%s: %d colours, par %d\n", levelPath, level.bytes[0], level.bytes[2] | level.bytes[3] << 8);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
                      std::strcmp(argv[1], "help") == 0))
        return help();
    if (argc < 3) return usage();
    std::string command = argv[1];
    if (command == "solve") return solveCommand(argv[2], argc > 3 && std::strcmp(argv[3], "--count") == 0);
    if (command == "check") return checkCommand(argv[2]);
    if (command == "show") return showCommand(argv[2]);
    if (command == "to-text") return levelToTextCommand(argv[2]);
    if (command == "from-text" && argc == 4) return levelFromTextCommand(argv[2], argv[3]);
    if (command == "table") {  // regenerates level_table.cpp
        std::uint32_t seed = defaultLevelSeed;
        int i = 2;
        if (std::strcmp(argv[i], "--seed") == 0 && argc >= 5) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
            i += 2;
        }
        auto start = std::chrono::steady_clock::now();
        auto set = generateLevelSet(seed, [&](const LevelSpec& spec, double bits) {
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::fprintf(stderr, "level %3d: %d colours, %2d cells, %5.2f guess-bits (%.0f s)\n", spec.number,
                         spec.colours, spec.par, bits, s);
        });
        std::ofstream out(argv[i]);
        out << levelTableSource(set);
        return out ? 0 : 2;
    }
    if (command == "generate") {
        std::uint32_t seed = defaultLevelSeed;
        int i = 2;
        if (std::strcmp(argv[i], "--seed") == 0) {
            if (argc < 5) return usage();
            seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
            i += 2;
        }
        return generateCommand(seed, argv[i]);
    }
    return usage();
}
