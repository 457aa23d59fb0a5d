#pragma once
// Writes what the player does as a headless input script
// (docs/headless-script.md): the clock line first, then the mouse and the
// keys as the machine received them, each after a wait for the time that
// passed on the game's clock. Played with --headless --script, it drives the
// game the same way again: a bug report or a demo in one file.
#include <cstdint>
#include <fstream>
#include <filesystem>
#include <string>

namespace zavik {

class InputRecorder {
public:
    // Opens the file for writing; `ok()` says whether that worked.
    explicit InputRecorder(const std::filesystem::path& file);
    bool ok() const { return static_cast<bool>(out_); }

    // The game read the wall clock at `ms` on its clock; the first reading
    // becomes the script's clock line.
    void clockRead(std::int64_t seconds, std::uint64_t ms);
    void moved(std::uint64_t ms, int x, int y);  // screen pixel
    void buttons(std::uint64_t ms, int word);    // the buttons now held
    void key(std::uint64_t ms, int code);        // one DOS character code
    void quit(std::uint64_t ms);                 // the window was closed
    // The run ended: the time since the last event, so a replay lets the
    // game finish what it did with it.
    void finish(std::uint64_t ms);

private:
    void line(std::uint64_t ms, const std::string& text);

    std::ofstream out_;
    bool clockWritten_ = false;
    bool quitWritten_ = false;
    std::uint64_t lastMs_ = 0;
};

}  // namespace zavik
