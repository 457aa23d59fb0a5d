/*
 * Gives each TempDir a new folder in the system temp directory, named by a random number, and
 * removes its whole tree when destroyed.
 */
#include "support/test_support.h"

#include <fstream>
#include <random>

namespace zavik::testing {

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("zavik-test-" + std::to_string(rd()));
        // create_directory returns false when the name already exists, so a clash draws another
        // number.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> blockFont() { return std::vector<std::uint8_t>(2048, 0x1F); }

}  // namespace zavik::testing
