#pragma once
// Writes what the player does as a headless input script
// (docs/headless-script.md): the clock line first, then the mouse and the
// keys as the machine received them, each after a wait for the looks the
// game took at its input in between. The game sees input only when it looks,
// and its bonus round counts frames, not milliseconds: stamped by looks, a
// replay on any clock hands every event to the same look as the original.
// Played with --headless --script, it drives the game the same way again: a
// bug report or a demo in one file.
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

    // The game read the wall clock; the first reading becomes the script's
    // clock line.
    void clockRead(std::int64_t seconds);
    // Each event is stamped with the looks the game had taken before it came.
    void moved(std::uint64_t looks, int x, int y);  // screen pixel
    void buttons(std::uint64_t looks, int word);    // the buttons now held
    void key(std::uint64_t looks, int code);        // one DOS character code
    void quit(std::uint64_t looks);                 // the window was closed
    // The run ended: the looks since the last event, so a replay lets the
    // game finish what it did with it.
    void finish(std::uint64_t looks);

private:
    void line(std::uint64_t looks, const std::string& text);

    std::ofstream out_;
    bool clockWritten_ = false;
    bool quitWritten_ = false;
    std::uint64_t lastLooks_ = 0;
};

}  // namespace zavik
