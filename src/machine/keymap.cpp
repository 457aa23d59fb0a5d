/*
 * Translates host input into DOS keyboard codes. Typed characters become code page 437 codes, or 0
 * when they cannot be typed. UTF-8 text is split into code points one sequence at a time. Named
 * keys become either one character code or the extended marker 0 followed by a scan code.
 */
#include "machine/keymap.h"

namespace zavik {

int dosCodeOfCharacter(char32_t c) {
    if (c >= dos_key::firstPrintable && c <= dos_key::lastPrintable) return static_cast<int>(c);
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

Utf8Char firstUtf8Char(std::string_view text) {
    if (text.empty()) return {};
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1, true};
    if (lead < 0xC0) return {0xFFFD, 1, false};  // a continuation byte with no lead
    // The lead's payload bits: a 0xC0..0xDF lead keeps 5 bits (0x3F >> 1 = 0x1F), a 0xE0..0xEF
    // lead keeps 4, and 0xF0 and above keeps 3.
    const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t c = lead & (0x3Fu >> extra);
    std::size_t length = 1;
    // Stops at the first byte that is not a continuation, or at the end of the text; e.g.
    // "\xC3\xA4" gives (0x03 << 6) | 0x24 = 0xE4, length 2.
    for (; length <= extra && length < text.size() && (byte(length) & 0xC0) == 0x80; ++length)
        c = (c << 6) | (byte(length) & 0x3Fu);
    // Too few continuation bytes: the bytes read so far are consumed together as one U+FFFD.
    if (length <= extra) return {0xFFFD, length, false};
    return {c, length, true};
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    while (!text.empty()) {
        const Utf8Char c = firstUtf8Char(text);
        out.push_back(c.codePoint);
        // Every result has a length of at least 1, so the loop always advances and ends.
        text.remove_prefix(c.length);
    }
    return out;
}

std::vector<int> dosCodesOfKey(HostKey key) {
    auto extended = [](int scan) { return std::vector<int>{dos_key::extended, scan}; };
    switch (key) {
        case HostKey::enter: return {dos_key::enter};
        case HostKey::escape: return {dos_key::escape};
        case HostKey::backspace: return {dos_key::backspace};
        case HostKey::tab: return {dos_key::tab};
        case HostKey::home: return extended(dos_scan::home);
        case HostKey::up: return extended(dos_scan::up);
        case HostKey::pageUp: return extended(dos_scan::pageUp);
        case HostKey::left: return extended(dos_scan::left);
        case HostKey::right: return extended(dos_scan::right);
        case HostKey::end: return extended(dos_scan::end);
        case HostKey::down: return extended(dos_scan::down);
        case HostKey::pageDown: return extended(dos_scan::pageDown);
        case HostKey::insert: return extended(dos_scan::insert);
        case HostKey::del: return extended(dos_scan::del);
        case HostKey::f11: return {};  // the BIOS of the day had no code for F11
        case HostKey::f12: return extended(dos_scan::f12);
        default: break;
    }
    // F1..F10: scan codes 59..68.
    return extended(dos_scan::f1 + static_cast<int>(key) - static_cast<int>(HostKey::f1));
}

}  // namespace zavik
