// The data directory as the game reads it, alone and with a mod over it.
#include <gtest/gtest.h>

#include <fstream>

#include "machine/data_dir.h"
#include "support/test_support.h"

namespace zavik {
namespace {

void put(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string text(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

// A mod holds only what it changes; every other file comes from the stock
// directory, and a directory in the mod of a file's name changes nothing.
TEST(DataDir, AModsFilesTakeThePlaceOfTheStockOnes) {
    testing::TempDir t;
    put(t / "stock" / "ZAV1A.QPC", "stock meadow");
    put(t / "stock" / "ZAV1.LEV", "stock level");
    put(t / "stock" / "ZAV2.LEV", "stock level 2");
    put(t / "mod" / "ZAV1A.QPC", "my meadow");
    std::filesystem::create_directories(t / "mod" / "ZAV2.LEV");
    const DataDir modded(t / "stock", t / "mod");
    EXPECT_EQ(text(modded.read("ZAV1A.QPC")), "my meadow");
    EXPECT_EQ(text(modded.read("ZAV1.LEV")), "stock level");
    EXPECT_EQ(text(modded.read("ZAV2.LEV")), "stock level 2");
    EXPECT_EQ(text(modded.read("ZAV3.LEV")), "(none)");
    EXPECT_EQ(modded.readEnds("ZAV1A.QPC", 2, 2)->tail, (std::vector<std::uint8_t>{'o', 'w'}));
    EXPECT_EQ(text(DataDir(t / "stock").read("ZAV1A.QPC")), "stock meadow");
}

// A level given on the command line is read in place of the file, from a
// mod or the stock directory alike.
TEST(DataDir, AFileHeldInMemoryComesFirst) {
    testing::TempDir t;
    put(t / "stock" / "ZAV1.LEV", "stock level");
    put(t / "mod" / "ZAV1.LEV", "mod level");
    DataDir data(t / "stock", t / "mod");
    data.provide("ZAV1.LEV", {'c', 'o', 'd', 'e'});
    EXPECT_EQ(text(data.read("ZAV1.LEV")), "code");
    EXPECT_EQ(text(data.read("ZAV1.LEV", 2)), "co");
    const auto ends = data.readEnds("ZAV1.LEV", 1, 3);
    ASSERT_TRUE(ends);
    EXPECT_EQ(ends->length, 4u);
    EXPECT_EQ(ends->tail, (std::vector<std::uint8_t>{'o', 'd', 'e'}));
    EXPECT_EQ(data.failedOpens(), 0);
}

}  // namespace
}  // namespace zavik
