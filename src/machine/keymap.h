#pragma once
// The keyboard as DOS delivered it: character codes of code page 437, and
// the keys without a character as 0 followed by their scan code.
#include <vector>

#include "machine/host.h"

namespace zavik {

// The DOS code of a typed character: printable ASCII as it is, the German
// letters as code page 437 had them, 0 for anything the keyboard could not
// have typed.
int dosCodeOfCharacter(char32_t c);

// The codes a named key puts into the keyboard buffer (none for a key DOS
// did not report).
std::vector<int> dosCodesOfKey(HostKey key);

}  // namespace zavik
