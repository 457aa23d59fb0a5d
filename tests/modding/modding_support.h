#pragma once
// Helpers of the modding kit's tests: our own data set written into a
// directory, and small edits of its files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data_check.h"
#include "data_set.h"

namespace zavik::kit::testing {

using Bytes = std::vector<std::uint8_t>;

// Built once per test program (drawing the set takes a few seconds) and
// never changed.
inline const data::DataSet& shippedSet() {
    static const data::DataSet set = data::buildDataSet();
    return set;
}
inline const std::map<std::string, Bytes>& shippedFiles() {
    static const std::map<std::string, Bytes> files = shippedSet().files();
    return files;
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeShippedSet(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const auto& [name, bytes] : shippedFiles()) writeFile(dir / name, bytes);
}

inline std::vector<std::string> problemLines(const CheckReport& report) {
    std::vector<std::string> lines;
    for (const Problem& p : report.problems) lines.push_back(formatProblem(p));
    return lines;
}

// A command line run through the shell: exit status, and what it printed on
// standard output and error together.
struct CommandRun {
    int status = -1;
    std::string out;
};
inline CommandRun runCommand(const std::string& command) {
    CommandRun r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) r.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return r;
}

inline const std::string dataToolPath = ZAVIK_BINARY_DIR "/tools/data/zavik-data";
inline const std::string levelToolPath = ZAVIK_BINARY_DIR "/tools/levels/zavik-levels";

}  // namespace zavik::kit::testing
