/*
 * Formats each input event as one script line through line(), which puts a wait for the looks
 * since the previous line in front of it. The clock line is written at most once, nothing follows
 * quit, and finish appends only a trailing wait.
 */
#include "machine/input_recorder.h"

#include <algorithm>

namespace zavik {

InputRecorder::InputRecorder(const std::filesystem::path& file) : out_(file, std::ios::trunc) {
    if (out_) out_ << "# zavik input, recorded with --record; play it with --headless --script.\n";
}

void InputRecorder::clockRead(std::int64_t seconds) {
    if (clockWritten_) return;
    clockWritten_ = true;
    out_ << "clock " << seconds << "\n" << std::flush;
}

void InputRecorder::line(std::uint64_t looks, const std::string& text) {
    if (quitWritten_) return;
    // Example: events at looks 3 then 7 write "wait 4 looks" before the second; an older stamp
    // writes no wait, and the max keeps lastLooks_ from going back.
    if (looks > lastLooks_) out_ << "wait " << looks - lastLooks_ << " looks\n";
    lastLooks_ = std::max(lastLooks_, looks);
    out_ << text << "\n" << std::flush;  // kept even if the program dies
}

void InputRecorder::moved(std::uint64_t looks, int x, int y) {
    line(looks, "move " + std::to_string(x) + " " + std::to_string(y));
}

void InputRecorder::buttons(std::uint64_t looks, int word) {
    line(looks, word == 0 ? std::string("release") : "press " + std::to_string(word));
}

void InputRecorder::key(std::uint64_t looks, int code) { line(looks, "key " + std::to_string(code)); }

void InputRecorder::quit(std::uint64_t looks) {
    line(looks, "quit");
    quitWritten_ = true;
}

void InputRecorder::finish(std::uint64_t looks) {
    if (quitWritten_ || looks <= lastLooks_) return;
    out_ << "wait " << looks - lastLooks_ << " looks\n" << std::flush;
    lastLooks_ = looks;
}

}  // namespace zavik
