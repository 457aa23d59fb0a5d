#pragma once
// The keyboard as DOS delivered it: character codes of code page 437, and
// the keys without a character as 0 followed by their scan code.
#include <cstddef>
#include <string_view>
#include <vector>

#include "machine/host.h"

namespace zavik {

// Codes the game reads by value.
namespace dos_key {
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int extended = 0;  // a scan code follows
inline constexpr int firstPrintable = ' ';
inline constexpr int lastPrintable = '~';
}  // namespace dos_key
namespace dos_scan {
inline constexpr int f1 = 59;
inline constexpr int home = 71, up = 72, pageUp = 73, left = 75, right = 77, end = 79, down = 80, pageDown = 81;
inline constexpr int insert = 82, del = 83;
inline constexpr int f12 = 134;
}  // namespace dos_scan

// The DOS code of a typed character: printable ASCII as it is, the German
// letters as code page 437 had them, 0 for anything the keyboard could not
// have typed.
int dosCodeOfCharacter(char32_t c);

// One character of UTF-8 text as the hosts receive it: its code point and
// the bytes it took. A stray or cut-short sequence takes its lead byte and
// the continuation bytes that follow, reads as U+FFFD and is not well formed.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 0;
    bool wellFormed = false;
};
Utf8Char firstUtf8Char(std::string_view text);
std::vector<char32_t> decodeUtf8(std::string_view text);

// The codes a named key puts into the keyboard buffer (none for a key DOS
// did not report).
std::vector<int> dosCodesOfKey(HostKey key);

}  // namespace zavik
