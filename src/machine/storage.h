#pragma once
// The one file the game writes (the highscore table). A host keeps it where
// its platform keeps such things: a file on the desktop, the browser's own
// storage on the web.
#include <cstdint>
#include <span>
#include <vector>

namespace zavik {

struct StoredFile {
    enum class State { read, missing, failed };
    State state = State::missing;
    std::vector<std::uint8_t> bytes;  // what was read (State::read only)
};

class Storage {
public:
    virtual ~Storage() = default;
    // At most `maxBytes` of the file.
    virtual StoredFile load(std::size_t maxBytes) = 0;
    // The whole file replaced by `bytes`; false when it could not be written
    // (the old content is then still there).
    virtual bool save(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace zavik
