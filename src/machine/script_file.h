#pragma once
// Plain-text input scripts, one event a line, played by the headless host or
// by the machine over any host (docs/headless-script.md describes the format):
//
//   # start a game on level 1
//   clock 1700000000
//   wait 10 frames
//   click 160 100
//   type HANS
//   enter
//   dump title.png
//   quit
#include <filesystem>
#include <string>
#include <string_view>

#include "machine/script_player.h"

namespace zavik {

// The largest script file that is read.
inline constexpr std::size_t scriptByteLimit = 16 * 1024 * 1024;

// Reads the script file and queues its events on the player. Relative dump
// paths are taken from the current directory at the time of loading. On a
// fault nothing is queued and `error` says why ("line 3: ...", without the
// file name). A file over `scriptByteLimit` is refused.
bool loadScript(ScriptPlayer& script, const std::filesystem::path& file, std::string& error);

// The same for script text; relative dump paths are resolved against `baseDir`.
bool parseScript(ScriptPlayer& script, std::string_view text, const std::filesystem::path& baseDir,
                 std::string& error);

}  // namespace zavik
