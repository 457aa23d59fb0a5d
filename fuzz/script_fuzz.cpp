// A headless input script: parsed, and if it parses, played against a stand-in
// for the game that polls the mouse and the keyboard, shows frames and waits,
// until the script ends. Every run must end.
//
// Dump lines would write files wherever the script says: they are turned
// into unknown commands first.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "machine/script_file.h"
#include "machine/machine.h"

using namespace zavik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = text.find("dump"); at != std::string::npos; at = text.find("dump", at)) text[at] = 'D';

    HeadlessHost host;
    std::string error;
    if (!parseScript(host, text, fuzz::scratchDataDir(), error)) return 0;
    Machine machine(host);
    Video video(machine);
    // Long waits pass in large steps: the longest wait a line can ask for
    // passes within some 6000 steps. The cap is far above what any script
    // that ends needs, so reaching it means a run that would hang.
    const std::uint64_t lines = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    const std::uint64_t cap = 20'000 * (lines + 1);
    std::uint64_t steps = 0;
    try {
        for (; steps < cap; ++steps) {
            switch (steps % 4) {
                case 0: machine.pollMouse(); break;
                case 1:
                    if (machine.keyWaiting()) machine.readKey();
                    break;
                case 2:
                    video.screen[steps % screenBytes] ^= 1;
                    machine.presentFrame();
                    break;
                case 3: machine.delayMs(1u << 20); break;
            }
        }
    } catch (const QuitRequested&) {
        return 0;
    }
    std::fprintf(stderr, "fuzz: the script did not end after %llu steps\n", static_cast<unsigned long long>(steps));
    std::abort();
}
