#pragma once
// The game's data directory: every data file is opened by its bare name here.
#include <cstdint>
#include <filesystem>
#include <map>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zavik {

class DataDir {
public:
    DataDir() = default;
    explicit DataDir(std::filesystem::path root) : root_(std::move(root)) {}
    // A mod over a data directory: a file found in `mod` is taken in place
    // of the one of the same name in `root`.
    DataDir(std::filesystem::path root, std::filesystem::path mod) : root_(std::move(root)), mod_(std::move(mod)) {}

    const std::filesystem::path& root() const { return root_; }
    // A file held in memory, read in place of any file of that name (a
    // level given on the command line).
    void provide(const std::string& name, std::vector<std::uint8_t> bytes) { provided_[name] = std::move(bytes); }
    // Whole file, or at most `maxBytes` of it; nothing when it cannot be
    // opened. Only plain file names are accepted (no directories).
    std::optional<std::vector<std::uint8_t>> read(std::string_view name,
                                                  std::size_t maxBytes = SIZE_MAX) const;
    // The file's length and its first `headBytes` and last `tailBytes`
    // (fewer where the file is shorter), without reading what lies between:
    // a huge file costs no more than a small one.
    struct Ends {
        std::uint64_t length = 0;
        std::vector<std::uint8_t> head;
        std::vector<std::uint8_t> tail;
    };
    std::optional<Ends> readEnds(std::string_view name, std::size_t headBytes, std::size_t tailBytes) const;
    std::filesystem::path pathOf(std::string_view name) const;
    // Files that could not be opened so far (a complete data set has none).
    int failedOpens() const { return failedOpens_; }

private:
    bool open(std::string_view name, std::ifstream& in) const;

    std::filesystem::path root_{"."};
    std::filesystem::path mod_;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> provided_;
    mutable int failedOpens_ = 0;
};

bool isPlainFileName(std::string_view name);

}  // namespace zavik
