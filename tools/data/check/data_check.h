#pragma once
// The data check on any data directory: whether the game finds every file it
// opens and shows each as it was meant. Each problem names the file and what
// to change. The files are read as the game reads them, with its own loaders.
#include <filesystem>
#include <string>
#include <vector>

#include "machine/data_dir.h"

namespace zavik::kit {

struct Problem {
    std::string file;
    std::string text;
};

struct CheckReport {
    std::vector<Problem> problems;
    std::vector<std::string> figures;  // measurements worth showing even when they pass
    // Checks left out because a file they need is missing or broken (reported
    // on its own): "ZAV1B.QPC, ZAV1.ROM: skipped: depends on ZAV1A.QPC".
    std::vector<std::string> skipped;
    int filesChecked = 0;
    bool ok() const { return problems.empty(); }
};

CheckReport checkDataDirectory(const std::filesystem::path& dir);
// The same on what the game reads through `data`, a mod over stock files.
CheckReport checkDataDirectory(const DataDir& data);

// "FILE: text"
std::string formatProblem(const Problem& p);

}  // namespace zavik::kit
