// The data tool as a program, and its data directory as the game checks a
// directory named on its command line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data_set.h"
#include "game/program_options.h"
#include "support/test_support.h"

namespace zavik::data {
namespace {

struct ToolRun {
    int status = -1;
    std::string out, err;
};

ToolRun runTool(const std::string& arguments, const testing::TempDir& scratch) {
    const std::filesystem::path errFile = scratch / "stderr.txt";
    const std::string command =
        ZAVIK_BINARY_DIR "/tools/data/zavik-data " + arguments + " 2>'" + errFile.string() + "'";
    ToolRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream err;
    err << std::ifstream(errFile).rdbuf();
    r.err = err.str();
    return r;
}

TEST(DataTool, HelpGoesToStandardOutputAndFaultsToStandardError) {
    if (!std::filesystem::exists(ZAVIK_BINARY_DIR "/tools/data/zavik-data")) GTEST_SKIP() << "zavik-data is not built";
    testing::TempDir t;
    for (const char* help : {"--help", "-h", "--png somewhere --help"}) {
        SCOPED_TRACE(help);
        const ToolRun r = runTool(help, t);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("usage: zavik-data", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("--sheet FILE.png"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    EXPECT_FALSE(std::filesystem::exists("somewhere"));  // help wrote nothing
    for (const char* fault : {"", "--bogus", "--sheet", "one two"}) {
        SCOPED_TRACE(fault);
        const ToolRun r = runTool(fault, t);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("usage: zavik-data", 0), 0u) << r.err;
    }
}

TEST(DataTool, WritesADirectoryTheGameAcceptsWhenNamed) {
    testing::TempDir t;
    buildDataSet().writeTo(t.path());
    EXPECT_EQ(dataDirProblem(t.path()), "");
}

}  // namespace
}  // namespace zavik::data
