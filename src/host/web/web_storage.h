#pragma once
// The highscore table in the browser's own storage (IndexedDB), so it
// survives reloads and browser restarts. Each save waits until the browser
// reports the write as durable.
#include <string>

#include "machine/storage.h"

namespace zavik {

class WebStorage : public Storage {
public:
    // `name` is the record's key in the page's database.
    explicit WebStorage(std::string name) : name_(std::move(name)) {}

    StoredFile load(std::size_t maxBytes) override;
    bool save(std::span<const std::uint8_t> bytes) override;

private:
    std::string name_;
};

}  // namespace zavik
