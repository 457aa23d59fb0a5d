#include "machine/keymap.h"

namespace zavik {

int dosCodeOfCharacter(char32_t c) {
    if (c >= 32 && c < 127) return static_cast<int>(c);
    switch (c) {  // code page 437
        case U'Ä': return 142;
        case U'Ö': return 153;
        case U'Ü': return 154;
        case U'ä': return 132;
        case U'ö': return 148;
        case U'ü': return 129;
        case U'ß': return 225;
        default: return 0;
    }
}

std::vector<int> dosCodesOfKey(HostKey key) {
    auto extended = [](int scan) { return std::vector<int>{0, scan}; };
    switch (key) {
        case HostKey::enter: return {13};
        case HostKey::escape: return {27};
        case HostKey::backspace: return {8};
        case HostKey::tab: return {9};
        case HostKey::home: return extended(71);
        case HostKey::up: return extended(72);
        case HostKey::pageUp: return extended(73);
        case HostKey::left: return extended(75);
        case HostKey::right: return extended(77);
        case HostKey::end: return extended(79);
        case HostKey::down: return extended(80);
        case HostKey::pageDown: return extended(81);
        case HostKey::insert: return extended(82);
        case HostKey::del: return extended(83);
        case HostKey::f11: return {};  // the BIOS of the day had no code for F11
        case HostKey::f12: return extended(134);
        default: break;
    }
    // F1..F10: scan codes 59..68.
    return extended(59 + static_cast<int>(key) - static_cast<int>(HostKey::f1));
}

}  // namespace zavik
