#pragma once
// File handling shared by the command-line tools: whole files read and
// written with a reason on failure, and the guard that keeps a command from
// overwriting a modder's work.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zavik::tools {

using Bytes = std::vector<std::uint8_t>;

// The whole file; nothing and `error` set ("cannot read X: it is a directory")
// when it is not a readable plain file.
std::optional<Bytes> readWholeFile(const std::filesystem::path& path, std::string& error);
// False and `error` set when the file cannot be written completely.
bool writeWholeFile(const std::filesystem::path& path, const Bytes& bytes, std::string& error);
// Creates `dir` and its parents; false and `error` set when that fails.
bool makeDirectory(const std::filesystem::path& dir, std::string& error);

// Whether a file found in an output directory is one the command itself
// would write there with these very bytes.
using OwnFile = std::function<bool(const std::string& name, const Bytes& bytes)>;
// The first entry of `dir` (by name) that is not the command's own: a file it
// does not write, a file whose bytes differ, or a subdirectory. Empty when
// there is none or `dir` does not exist yet.
std::string firstForeignFile(const std::filesystem::path& dir, const OwnFile& own);
// The refusal for such a file, naming it and the way out.
std::string foreignFileRefusal(const std::filesystem::path& dir, const std::string& file);

// Whether standard error is a terminal: progress is shown only there.
bool progressWanted();

}  // namespace zavik::tools
