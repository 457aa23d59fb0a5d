#pragma once
// fsync and rename calls of this test program, in order: "fsync NAME" with
// the file or directory name, "rename FROM TO" with file names.
#include <functional>
#include <string>
#include <vector>

namespace zavik::testing {

std::vector<std::string>& syncLog();

// Called before every write, fsync and rename of this program's own code
// (not the C library's inner calls) while set, with the call's name and the
// file name: it may hold the call (to force an order between processes) and
// may fail it by returning an errno value.
using SyncHook = std::function<int(const std::string& call, const std::string& name)>;
SyncHook& syncHook();

}  // namespace zavik::testing
