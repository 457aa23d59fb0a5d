// The browser build has no libpng and no files to dump into: nothing is
// written, and the callers hear so.
#include "machine/png_writer.h"

namespace zavik {

bool writeRgbPng(const std::filesystem::path&, int, int, std::span<const std::uint8_t>) { return false; }

bool writeIndexedPng(const std::filesystem::path&, int, int, std::span<const std::uint8_t>,
                     std::span<const std::uint8_t>) {
    return false;
}

}  // namespace zavik
