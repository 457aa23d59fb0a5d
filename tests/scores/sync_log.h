#pragma once
// fsync and rename calls of this test program, in order: "fsync NAME" with
// the file or directory name, "rename FROM TO" with file names.
#include <string>
#include <vector>

namespace zavik::testing {

std::vector<std::string>& syncLog();

}  // namespace zavik::testing
