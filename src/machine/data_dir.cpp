#include "machine/data_dir.h"

#include <algorithm>
#include <fstream>

namespace zavik {

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::filesystem::path DataDir::pathOf(std::string_view name) const { return root_ / std::string(name); }

std::optional<std::vector<std::uint8_t>> DataDir::read(std::string_view name, std::size_t maxBytes) const {
    if (!isPlainFileName(name)) {
        ++failedOpens_;
        return std::nullopt;
    }
    std::error_code ec;
    const auto path = pathOf(name);
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        ++failedOpens_;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    char buffer[8192];
    while (bytes.size() < maxBytes && in) {
        const std::size_t want = std::min<std::size_t>(sizeof buffer, maxBytes - bytes.size());
        in.read(buffer, static_cast<std::streamsize>(want));
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    return bytes;
}

}  // namespace zavik
