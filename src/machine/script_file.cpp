/*
 * Turns plain-text input scripts into queued ScriptPlayer steps. The text is cut into lines, each
 * freed of its comment and split into words, and the first word chooses a command whose arguments
 * are range-checked and wrapped in an Action closure. Parser gathers every Action before any
 * reaches the player, so a bad line leaves the player untouched. apply then runs the clock lines
 * that came before all events ahead of the rest, which keep file order. loadScript reads a file in
 * capped pieces and resolves relative dump paths against the current directory.
 */
#include "machine/script_file.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <functional>
#include <vector>

#include "machine/keymap.h"

namespace zavik {

namespace {

using Action = std::function<void(ScriptPlayer&)>;

struct Line {
    std::string text;  // without its comment
    int number = 0;
};

// The line up to its first '#' that no backslash protects.
std::string withoutComment(std::string_view line) {
    std::string out;
    // An escaped pair is copied with its backslash, so unescape still sees \# and the hash
    // survives. A backslash as the last character is copied alone and left for unescape to refuse.
    // Example: type a\#b # note gives "type a\#b ".
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            out += line[i];
            out += line[++i];
        } else if (line[i] == '#') {
            break;
        } else {
            out += line[i];
        }
    }
    return out;
}

// Casting to unsigned char keeps isspace defined for bytes above 127; an all-space string trims to
// empty.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits on runs of whitespace, so an empty or blank line yields no words. The views point into s,
// which must outlive them, as parseLine's local line does.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        const std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Everything after the command word, trimmed.
std::string_view restAfterCommand(std::string_view line) {
    // Unlike words, this keeps the spacing inside the text: "type  A  B " gives "A  B". Leading or
    // trailing spaces must therefore be written as \s.
    line = trimmed(line);
    std::size_t i = 0;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    return trimmed(line.substr(i));
}

// Gives the value of one hex digit in either case, or -1 for any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// \s space, \\ backslash, \# hash, \xHH any byte.
bool unescape(std::string_view in, std::string& out, std::string& problem) {
    // out is cleared first, and on failure it holds whatever was built before the fault.
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        // A lone backslash at the very end has nothing to escape.
        if (i + 1 >= in.size()) {
            problem = "a backslash at the end of the text";
            return false;
        }
        const char e = in[++i];
        if (e == 's') out += ' ';
        else if (e == '\\') out += '\\';
        else if (e == '#') out += '#';
        else if (e == 'x' && i + 2 < in.size() && hexDigit(in[i + 1]) >= 0 && hexDigit(in[i + 2]) >= 0) {
            // Two hex digits make one byte: \x41 gives 4*16+1 = 65. A \x without two following hex
            // digits falls through to the unknown-escape error.
            out += static_cast<char>(hexDigit(in[i + 1]) * 16 + hexDigit(in[i + 2]));
            i += 2;
        } else {
            problem = std::string("unknown escape \\") + e + " (use \\s, \\\\, \\# or \\xHH)";
            return false;
        }
    }
    return true;
}

// Builds the actions of a whole script before handing any to the player; baseDir_ anchors relative
// dump paths.
class Parser {
public:
    Parser(std::filesystem::path baseDir) : baseDir_(std::move(baseDir)) {}

    // Lines are counted from 1, and parsing stops at the first bad one, whose number prefixes
    // problem_ in error.
    bool parse(std::string_view text, std::string& error) {
        int number = 0;
        std::size_t pos = 0;
        // The <= runs once more after a final newline, so text ending in a newline gives one extra
        // empty line, and empty text gives one empty line; both parse as nothing.
        while (pos <= text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view raw = text.substr(pos, end - pos);
            // Dropping a trailing carriage return lets files with CRLF endings parse like LF ones.
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            ++number;
            if (!parseLine(raw)) {
                error = "line " + std::to_string(number) + ": " + problem_;
                return false;
            }
            // At the last line end equals text.size(), so pos passes it and the loop ends.
            pos = end + 1;
        }
        return true;
    }

    // startActions_ run first, so a clock set before any event is in place before anything else is
    // queued.
    void apply(ScriptPlayer& p) const {
        for (const auto& a : startActions_) a(p);
        for (const auto& a : actions_) a(p);
    }

private:
    // Stores the message and returns false, so checks can read as return fail(...).
    bool fail(std::string message) {
        problem_ = std::move(message);
        return false;
    }

    // from_chars must consume the whole word, so "12px", "+3" or a value too big for int64 fail as
    // not a whole number. The range check is inclusive at both ends.
    bool number(std::string_view word, std::int64_t low, std::int64_t high, const char* what, std::int64_t& out) {
        const auto* first = word.data();
        const auto* last = word.data() + word.size();
        const auto [ptr, ec] = std::from_chars(first, last, out);
        if (ec != std::errc() || ptr != last)
            return fail(std::string(what) + " must be a whole number, not \"" + std::string(word) + "\"");
        if (out < low || out > high)
            return fail(std::string(what) + " must be " + std::to_string(low) + " to " + std::to_string(high));
        return true;
    }

    // Names map to single bits (left 1, right 2, middle 4), and a number 1 to 7 combines them, so
    // 3 presses left and right.
    bool buttonWord(std::string_view word, std::int64_t& out) {
        if (word == "left") out = 1;
        else if (word == "right") out = 2;
        else if (word == "middle") out = 4;
        else return number(word, 1, 7, "the button (left, right, middle or a button word 1-7)", out);
        return true;
    }

    // Counts the words after the command. parseLine calls this only with a non-empty w, so size -
    // 1 cannot wrap. Both bounds are inclusive.
    bool arguments(const std::vector<std::string_view>& w, std::size_t low, std::size_t high, const char* usage) {
        if (w.size() - 1 < low || w.size() - 1 > high) return fail(std::string("usage: ") + usage);
        return true;
    }

    void add(Action a) { actions_.push_back(std::move(a)); }

    bool parseLine(std::string_view raw) {
        const std::string line = withoutComment(raw);
        const auto w = words(line);
        // Blank and comment-only lines are accepted and queue nothing.
        if (w.empty()) return true;
        const std::string_view cmd = w[0];
        // Parsed values go into these int64 slots and are captured by value in each closure.
        std::int64_t a = 0, b = 0, c = 0;

        if (cmd == "move") {
            // Coordinates are screen pixels, 0-319 by 0-199, not driver columns.
            if (!arguments(w, 2, 2, "move X Y") || !number(w[1], 0, 319, "X", a) || !number(w[2], 0, 199, "Y", b))
                return false;
            add([a, b](ScriptPlayer& p) { p.moveTo(static_cast<int>(a), static_cast<int>(b)); });
        } else if (cmd == "press") {
            if (!arguments(w, 0, 1, "press [left|right|middle|N]")) return false;
            // press with no argument holds the left button.
            a = 1;
            if (w.size() == 2 && !buttonWord(w[1], a)) return false;
            add([a](ScriptPlayer& p) { p.press(static_cast<int>(a)); });
        } else if (cmd == "release") {
            if (!arguments(w, 0, 0, "release")) return false;
            add([](ScriptPlayer& p) { p.release(); });
        } else if (cmd == "click" || cmd == "tap") {
            const bool tap = cmd == "tap";
            // click and tap take the same arguments; only tap sends the move and the press
            // together.
            if (!arguments(w, 2, 3, tap ? "tap X Y [left|right|middle|N]" : "click X Y [left|right|middle|N]") ||
                !number(w[1], 0, 319, "X", a) || !number(w[2], 0, 199, "Y", b))
                return false;
            c = 1;
            if (w.size() == 4 && !buttonWord(w[3], c)) return false;
            add([a, b, c, tap](ScriptPlayer& p) {
                if (tap) {
                    p.tap(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c));
                } else {
                    p.click(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c));
                }
            });
        } else if (cmd == "key") {
            if (!arguments(w, 1, 1, "key CODE") || !number(w[1], 0, 255, "the key code", a)) return false;
            add([a](ScriptPlayer& p) { p.key(static_cast<int>(a)); });
        } else if (cmd == "extkey") {
            if (!arguments(w, 1, 1, "extkey SCAN") || !number(w[1], 0, 255, "the scan code", a)) return false;
            add([a](ScriptPlayer& p) { p.extendedKey(static_cast<int>(a)); });
        } else if (cmd == "type") {
            std::string text;
            // The text comes from the comment-free line rather than from the words, so its inner
            // spaces are kept. unescape reports its fault straight into problem_.
            const std::string_view rest = restAfterCommand(line);
            if (rest.empty()) return fail("usage: type TEXT");
            if (!unescape(rest, text, problem_)) return false;
            add([text](ScriptPlayer& p) { p.type(text); });
        } else if (cmd == "enter" || cmd == "escape" || cmd == "backspace" || cmd == "delete") {
            if (!arguments(w, 0, 0, "enter, escape, backspace or delete without arguments")) return false;
            if (cmd == "delete") {
                // delete has no character code, so it goes as an extended scan code; the other
                // three are plain keys.
                add([](ScriptPlayer& p) { p.extendedKey(dos_scan::del); });
            } else {
                const int code = cmd == "enter"    ? dos_key::enter
                                 : cmd == "escape" ? dos_key::escape
                                                   : dos_key::backspace;
                add([code](ScriptPlayer& p) { p.key(code); });
            }
        } else if (cmd == "wait") {
            // The cap of 100 000 000 fits the int of waitFrames and the uint32 of waitMs. The unit
            // word accepts frame and look in the singular, but only ms for milliseconds.
            if (!arguments(w, 2, 2, "wait N frames | wait N ms | wait N looks") ||
                !number(w[1], 0, 100'000'000, "the wait", a))
                return false;
            if (w[2] == "frames" || w[2] == "frame") {
                add([a](ScriptPlayer& p) { p.waitFrames(static_cast<int>(a)); });
            } else if (w[2] == "ms") {
                add([a](ScriptPlayer& p) { p.waitMs(static_cast<std::uint32_t>(a)); });
            } else if (w[2] == "looks" || w[2] == "look") {
                add([a](ScriptPlayer& p) { p.waitLooks(static_cast<std::uint64_t>(a)); });
            } else {
                return fail("usage: wait N frames | wait N ms | wait N looks");
            }
        } else if (cmd == "dump") {
            std::string name;
            const std::string_view rest = restAfterCommand(line);
            if (rest.empty()) return fail("usage: dump PATH.png");
            if (!unescape(rest, name, problem_)) return false;
            std::filesystem::path path(name);
            // The extension check runs on the unescaped name and ignores case, so shot.PNG passes.
            std::string ext = path.extension().string();
            for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (ext != ".png") return fail("dump writes a PNG file: the name must end in .png");
            // Joining with baseDir_ fixes the path at parse time, so a later change of the current
            // directory does not move the dump.
            if (path.is_relative()) path = baseDir_ / path;
            add([path](ScriptPlayer& p) { p.dump(path); });
        } else if (cmd == "clock") {
            if (!arguments(w, 1, 1, "clock SECONDS") ||
                !number(w[1], 0, std::int64_t{1} << 40, "the clock (seconds since 1970)", a))
                return false;
            // The wall clock reads SECONDS from this point of the script on.
            auto set = [a](ScriptPlayer& p) { p.setWallClockAt(a, p.clockMs()); };
            // actions_ is still empty only while every earlier command was a clock line. All
            // leading clock lines therefore land in startActions_ and read clockMs() when apply
            // runs.
            if (actions_.empty()) {
                // Before any event: the clock of the whole run, already
                // there when the game seeds its random numbers at start.
                startActions_.push_back(set);
            } else {
                // A later clock line becomes a call step, so clockMs() is read when the player
                // reaches it, not when the script is loaded.
                add([set](ScriptPlayer& p) { p.call([set, &p] { set(p); }); });
            }
        } else if (cmd == "quit") {
            if (!arguments(w, 0, 0, "quit")) return false;
            add([](ScriptPlayer& p) { p.quit(); });
        } else {
            return fail("unknown command \"" + std::string(cmd) + "\"");
        }
        return true;
    }

    std::filesystem::path baseDir_;
    // Holds the clock lines that came before any other command; apply runs them ahead of actions_.
    std::vector<Action> startActions_;
    std::vector<Action> actions_;
    // Set by fail and by unescape, and read by parse to build the line's error.
    std::string problem_;
};

}  // namespace

// Parsing finishes before apply, so a fault leaves the player with nothing queued; error is
// cleared only on success.
bool parseScript(ScriptPlayer& host, std::string_view text, const std::filesystem::path& baseDir,
                 std::string& error) {
    Parser parser(baseDir);
    if (!parser.parse(text, error)) return false;
    parser.apply(host);
    error.clear();
    return true;
}

bool loadScript(ScriptPlayer& host, const std::filesystem::path& file, std::string& error) {
    // Binary mode leaves any carriage return in place for parse to strip.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    // Read in pieces up to the limit: the size a file claims says nothing
    // for a pipe, and a huge script must not take the memory with it.
    std::string text;
    std::vector<char> piece(64 * 1024);
    // The limit is checked after each 64 KiB piece, so at most one piece beyond scriptByteLimit is
    // read before the refusal. A file of exactly the limit is accepted.
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > scriptByteLimit) {
            error = "the script is larger than " + std::to_string(scriptByteLimit / (1024 * 1024)) +
                    " MiB, the most a script may hold";
            return false;
        }
    }
    // The loop ends at end of file with failbit set as well; only badbit means the read itself
    // failed.
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    std::error_code ec;
    const auto base = std::filesystem::current_path(ec);
    // If the current directory cannot be found, relative dumps stay relative to "." and resolve
    // against whatever directory is current when they are written.
    return parseScript(host, text, ec ? std::filesystem::path(".") : base, error);
}

}  // namespace zavik
