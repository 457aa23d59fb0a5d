#include "machine/input_recorder.h"

#include <algorithm>

namespace zavik {

InputRecorder::InputRecorder(const std::filesystem::path& file) : out_(file, std::ios::trunc) {
    if (out_) out_ << "# zavik input, recorded with --record; play it with --headless --script.\n";
}

void InputRecorder::clockRead(std::int64_t seconds, std::uint64_t ms) {
    if (clockWritten_) return;
    clockWritten_ = true;
    // The script's clock runs on with the game's from its start.
    out_ << "clock " << seconds - static_cast<std::int64_t>(ms / 1000) << "\n" << std::flush;
}

void InputRecorder::line(std::uint64_t ms, const std::string& text) {
    if (quitWritten_) return;
    if (ms > lastMs_) out_ << "wait " << ms - lastMs_ << " ms\n";
    lastMs_ = std::max(lastMs_, ms);
    out_ << text << "\n" << std::flush;  // kept even if the program dies
}

void InputRecorder::moved(std::uint64_t ms, int x, int y) {
    line(ms, "move " + std::to_string(x) + " " + std::to_string(y));
}

void InputRecorder::buttons(std::uint64_t ms, int word) {
    line(ms, word == 0 ? std::string("release") : "press " + std::to_string(word));
}

void InputRecorder::key(std::uint64_t ms, int code) { line(ms, "key " + std::to_string(code)); }

void InputRecorder::quit(std::uint64_t ms) {
    line(ms, "quit");
    quitWritten_ = true;
}

void InputRecorder::finish(std::uint64_t ms) {
    if (quitWritten_ || ms <= lastMs_) return;
    out_ << "wait " << ms - lastMs_ << " ms\n" << std::flush;
    lastMs_ = ms;
}

}  // namespace zavik
