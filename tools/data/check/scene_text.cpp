/*
 * Converts a scene file to an editable text and back. sceneToText decodes the bytes into a
 * SceneTable with applySceneBytes and writes one block of keyword lines per object. sceneFromText
 * reads those lines back into Object records, one per 'object' line, and encodes them with
 * encodeScene. Both directions share the known bit masks and the spareWords list: every flag bit
 * and motion word the named lines do not cover is written as spare-words or spare-bits, so that a
 * text read back gives the same bytes. Reading stops at the first problem, which is reported with
 * its line number.
 */
#include "scene_text.h"

#include <charconv>
#include <sstream>

#include "scene/scene.h"

namespace zavik::kit {

namespace {

// The bits the named lines cover ('state', 'timer', 'move', 'at-limit', 'copy'); any other bit
// goes through 'spare-bits' so no flag is dropped.
constexpr std::uint8_t knownStateBits = state_flag::on | state_flag::drawn | state_flag::timed;
constexpr std::uint8_t knownMotionBits = motion_flag::moving | motion_flag::vertical | motion_flag::forward |
                                         motion_flag::restart | motion_flag::transparent;
// Motion words the game stores but never reads.
constexpr int spareWords[] = {0, 1, 3, 4, 5, 11};

// Every line here starts with '#', and sceneFromText drops everything from a '#' on, so this help
// can stay in the text when it is read back.
const char* const heading =
    "# One block per object, numbered from 1 in order (at most 29). Lines:\n"
    "#   state on|off drawn|hidden   on: switched on at the start; hidden: never drawn, only a timer\n"
    "#   timer yes|no                yes: when the frame counter passes the scene's threshold, the object\n"
    "#                               switches itself off and its successor on\n"
    "#   successor N                 object switched on when this one switches off (0: none)\n"
    "#   position X Y                top left corner on the screen (320 x 200)\n"
    "#   size WIDTH HEIGHT\n"
    "#   image PAGE X Y              where the image is cut from: page 1 holds the tiles or sprites,\n"
    "#                               page 2 the background (see docs/modding.md for each scene)\n"
    "#   copy transparent|opaque     a still object: colour 0 shows what is behind it, or a solid box\n"
    "#   move x|y +1|-1              moves one pixel per frame along x or y (the bonus rounds set\n"
    "#                               their own speeds); 'move still' stands still\n"
    "#   limit N                     coordinate at which a mover stops or restarts\n"
    "#   at-limit stop|restart       what a mover does there\n"
    "#   restart-at X Y              where a restarting mover starts again (x for x movers, y for y movers)\n"
    "#   key-colours LOW HIGH        a mover shows only over background colours LOW..HIGH\n"
    "#   spare-words A B C D E F     stored, not read by the game (written only when not all 0)\n"
    "#   spare-bits STATE MOTION     flag bits the game does not read (written only when not 0)\n";

// One parsed block; blocks are collected in a vector because the object count is only known once
// the whole text has been read.
struct Object {
    SceneFlags flags;
    SceneRect rect;
    SceneMotion motion;
};

std::string twoNumbers(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }

}  // namespace

// `name` appears only in the first comment line of the text; on failure `result.error` is set and
// `text` stays empty.
SceneToText sceneToText(std::span<const std::uint8_t> bytes, std::string_view name) {
    SceneToText result;
    SceneTable table;
    if (!applySceneBytes(table, bytes)) {
        // A file shorter than 2 bytes cannot hold the object count, so it gets its own message.
        result.error = bytes.size() < 2 ? "too short for a scene file"
                                        : "not a scene file the game loads: the object count must be 0 to 29 "
                                          "and the file 2 + 40 bytes per object long";
        return result;
    }
    // For example, if the sizes are the 2 and 40 the message above names, 3 objects give 2 + 3 *
    // 40 = 122 bytes, and a 125-byte file is refused with "3 bytes after the last object".
    const std::size_t expected = sceneHeaderBytes + static_cast<std::size_t>(table.objectCount) * sceneRecordBytes;
    if (bytes.size() != expected) {
        result.error = std::to_string(bytes.size() - expected) +
                       " bytes after the last object; the game ignores them, the text form would lose them";
        return result;
    }
    std::ostringstream out;
    out << "# Scene " << name << " with " << table.objectCount
        << " objects. zavik-data text-to-scene turns this text back into the scene file.\n"
        << heading;
    // The table's arrays are indexed from 1, matching the object numbers in the text;
    // sceneFromText fills the same slots.
    for (int n = 1; n <= table.objectCount; ++n) {
        const SceneFlags& f = table.flags[n];
        const SceneRect& r = table.rects[n];
        const SceneMotion& m = table.motion[n];
        const bool moving = f.motionFlags & motion_flag::moving;
        const bool vertical = f.motionFlags & motion_flag::vertical;
        const bool forward = f.motionFlags & motion_flag::forward;
        out << "\nobject " << n << "\n";
        out << "  state " << (f.stateFlags & state_flag::on ? "on" : "off") << " "
            << (f.stateFlags & state_flag::drawn ? "drawn" : "hidden") << "\n";
        out << "  timer " << (f.stateFlags & state_flag::timed ? "yes" : "no") << "\n";
        // sceneFromText stores this number in motion word 2.
        out << "  successor " << m.successor() << "\n";
        out << "  position " << twoNumbers(r.x, r.y) << "\n";
        out << "  size " << twoNumbers(r.width, r.height) << "\n";
        out << "  image " << r.srcPage << " " << twoNumbers(r.srcX, r.srcY) << "\n";
        out << "  copy " << (f.motionFlags & motion_flag::transparent ? "transparent" : "opaque") << "\n";
        const char* axis = vertical ? "y" : "x";
        const char* step = forward ? "+1" : "-1";
        if (moving) {
            out << "  move " << axis << " " << step << "\n";
        } else if (vertical || forward) {
            out << "  move still " << axis << " " << step << "\n";
        } else {
            out << "  move still\n";
        }
        const bool restart = f.motionFlags & motion_flag::restart;
        // The limit block is skipped only when the object does not move, has no restart bit and
        // motion words 6 to 10 are all 0, so leaving it out loses nothing.
        if (moving || restart || m.words[6] || m.words[7] || m.words[8] || m.words[9] || m.words[10]) {
            out << "  limit " << m.words[8] << "\n";
            out << "  at-limit " << (restart ? "restart" : "stop") << "\n";
            out << "  restart-at " << twoNumbers(m.words[9], m.words[10]) << "\n";
            out << "  key-colours " << twoNumbers(m.words[6], m.words[7]) << "\n";
        }
        bool spare = false;
        // Spare words are written only when at least one of them is non-zero, as the heading
        // promises.
        for (int w : spareWords) spare = spare || m.words[static_cast<std::size_t>(w)] != 0;
        if (spare) {
            out << "  spare-words";
            for (int w : spareWords) out << " " << m.words[static_cast<std::size_t>(w)];
            out << "\n";
        }
        // For example, a state byte holding only the known bits gives stateSpare 0, and the line
        // is left out.
        const int stateSpare = f.stateFlags & ~knownStateBits, motionSpare = f.motionFlags & ~knownMotionBits;
        if (stateSpare || motionSpare) out << "  spare-bits " << twoNumbers(stateSpare, motionSpare) << "\n";
    }
    result.text = out.str();
    return result;
}

// Builds the scene bytes from text written by sceneToText or edited by hand; on any problem
// `error` holds the line number and reason and no bytes are produced.
SceneFromText sceneFromText(std::string_view text) {
    SceneFromText result;
    std::vector<Object> objects;
    int lineNumber = 0;
    std::string problem;
    // Editors may start a UTF-8 text with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::istringstream in{std::string(text)};
    // The loop stops once a problem is set; the next getline runs before the check but the body
    // does not, so lineNumber still names the failing line.
    for (std::string line; std::getline(in, line) && problem.empty();) {
        ++lineNumber;
        // A '#' starts a comment anywhere on a line, so no keyword or number can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string w; wordStream >> w;) words.push_back(w);
        if (words.empty()) continue;
        const std::string& key = words[0];
        // Reads words[i] as a number in lo..hi.
        auto number = [&](std::size_t i, int lo, int hi, int& out) {
            if (!problem.empty()) return false;
            if (i >= words.size()) {
                problem = "'" + key + "' needs more numbers";
                return false;
            }
            const std::string& w = words[i];
            // from_chars does not accept a leading '+', so it is skipped here; a lone "+" keeps
            // its sign and is refused.
            const char* begin = w.data() + (w.size() > 1 && w[0] == '+' ? 1 : 0);
            auto [end, ec] = std::from_chars(begin, w.data() + w.size(), out);
            // The whole word must be a number: "12px" stops at 'p' and is refused, as is any value
            // outside lo..hi.
            if (ec != std::errc() || end != w.data() + w.size() || out < lo || out > hi) {
                problem = "'" + w + "' is not a number from " + std::to_string(lo) + " to " + std::to_string(hi);
                return false;
            }
            return true;
        };
        // `n` counts the keyword too: 'position 10' has 2 words against 3 and reports "takes 2
        // values, found 1".
        auto wordCount = [&](std::size_t n) {
            if (problem.empty() && words.size() != n)
                problem = "'" + key + "' takes " + std::to_string(n - 1) + " values, found " + std::to_string(words.size() - 1);
            return problem.empty();
        };
        // Matching is exact and case-sensitive: 'Yes' is refused.
        auto choice = [&](std::size_t i, const char* yes, const char* no, bool& out) {
            if (!problem.empty()) return;
            if (i < words.size() && words[i] == yes) out = true;
            else if (i < words.size() && words[i] == no) out = false;
            else problem = "'" + key + "' takes '" + yes + "' or '" + no + "'";
        };
        auto setBit = [](std::uint8_t& flags, std::uint8_t bit, bool on) {
            flags = static_cast<std::uint8_t>(on ? flags | bit : flags & ~bit);
        };
        constexpr int lo16 = -32768, hi16 = 32767;

        if (key == "object") {
            int n = 0;
            // The numbers must run 1, 2, 3 in order, so each block appends exactly one Object; the
            // upper bound of 1000 only keeps the conversion in range before the order check.
            if (wordCount(2) && number(1, 1, 1000, n)) {
                if (n != static_cast<int>(objects.size()) + 1)
                    problem = "object " + std::to_string(n) + " follows object " + std::to_string(objects.size()) +
                              ": number the objects 1, 2, 3 ... in order";
                else if (n > maxSceneObjects)
                    problem = "a scene holds at most " + std::to_string(maxSceneObjects) + " objects";
                else
                    objects.emplace_back();
            }
            continue;
        }
        // Every other keyword writes into the latest object, so it needs one to exist.
        if (objects.empty()) {
            problem = "'" + key + "' before the first 'object' line";
            continue;
        }
        // A repeated keyword in one block overwrites the earlier value; a keyword left out keeps
        // what emplace_back gave the object.
        Object& o = objects.back();
        std::uint8_t& state = o.flags.stateFlags;
        std::uint8_t& motion = o.flags.motionFlags;
        auto& w = o.motion.words;
        int a = 0, b = 0, c = 0;
        if (key == "state") {
            bool on = false, drawn = false;
            if (wordCount(3)) {
                choice(1, "on", "off", on);
                choice(2, "drawn", "hidden", drawn);
            }
            // These bits are set even when the checks above failed, but then `problem` is set and
            // the whole result is discarded.
            setBit(state, state_flag::on, on);
            setBit(state, state_flag::drawn, drawn);
        } else if (key == "timer") {
            bool timed = false;
            if (wordCount(2)) choice(1, "yes", "no", timed);
            setBit(state, state_flag::timed, timed);
        } else if (key == "successor") {
            // Only the range is checked, not that the successor number names an object of this
            // text.
            if (wordCount(2) && number(1, 0, maxSceneObjects, a)) w[2] = static_cast<std::int16_t>(a);
        } else if (key == "position") {
            if (wordCount(3) && number(1, lo16, hi16, a) && number(2, lo16, hi16, b)) {
                o.rect.x = static_cast<std::int16_t>(a);
                o.rect.y = static_cast<std::int16_t>(b);
            }
        } else if (key == "size") {
            if (wordCount(3) && number(1, lo16, hi16, a) && number(2, lo16, hi16, b)) {
                o.rect.width = static_cast<std::int16_t>(a);
                o.rect.height = static_cast<std::int16_t>(b);
            }
        } else if (key == "image") {
            if (wordCount(4) && number(1, lo16, hi16, a) && number(2, lo16, hi16, b) && number(3, lo16, hi16, c)) {
                o.rect.srcPage = static_cast<std::int16_t>(a);
                o.rect.srcX = static_cast<std::int16_t>(b);
                o.rect.srcY = static_cast<std::int16_t>(c);
            }
        } else if (key == "copy") {
            bool transparent = false;
            if (wordCount(2)) choice(1, "transparent", "opaque", transparent);
            setBit(motion, motion_flag::transparent, transparent);
        } else if (key == "move") {
            // Accepted forms: 'move x +1' (3 words), 'move still' (2 words, all bits clear) and
            // 'move still y -1' (4 words), matching what sceneToText writes.
            const bool still = words.size() >= 2 && words[1] == "still";
            const std::size_t axisAt = still ? 2 : 1;
            bool vertical = false, forward = false;
            if (still && words.size() == 2) {
                // still, along x towards smaller coordinates: all bits clear
            } else if (wordCount(axisAt + 2)) {
                choice(axisAt, "y", "x", vertical);
                choice(axisAt + 1, "+1", "-1", forward);
            }
            // 'still' decides the moving bit alone; the axis and step bits are kept for still
            // objects too.
            setBit(motion, motion_flag::moving, !still);
            setBit(motion, motion_flag::vertical, vertical);
            setBit(motion, motion_flag::forward, forward);
        } else if (key == "limit") {
            if (wordCount(2) && number(1, lo16, hi16, a)) w[8] = static_cast<std::int16_t>(a);
        } else if (key == "at-limit") {
            bool restart = false;
            if (wordCount(2)) choice(1, "restart", "stop", restart);
            setBit(motion, motion_flag::restart, restart);
        } else if (key == "restart-at") {
            if (wordCount(3) && number(1, lo16, hi16, a) && number(2, lo16, hi16, b)) {
                w[9] = static_cast<std::int16_t>(a);
                w[10] = static_cast<std::int16_t>(b);
            }
        } else if (key == "key-colours") {
            if (wordCount(3) && number(1, lo16, hi16, a) && number(2, lo16, hi16, b)) {
                w[6] = static_cast<std::int16_t>(a);
                w[7] = static_cast<std::int16_t>(b);
            }
        } else if (key == "spare-words") {
            if (wordCount(7))
                for (std::size_t i = 0; i < 6; ++i)
                    if (number(i + 1, lo16, hi16, a)) w[static_cast<std::size_t>(spareWords[i])] = static_cast<std::int16_t>(a);
        } else if (key == "spare-bits") {
            if (wordCount(3) && number(1, 0, 255, a) && number(2, 0, 255, b)) {
                // Known bits are refused here so that spare-bits cannot contradict the state,
                // timer, move, at-limit or copy lines.
                if ((a & knownStateBits) || (b & knownMotionBits))
                    problem = "spare-bits may hold only bits the game does not read (state 0x7C, motion 0x62)";
                else {
                    // Keeps the known bits and replaces the spare ones, so spare-bits may come
                    // before or after the lines that set known bits.
                    state = static_cast<std::uint8_t>((state & knownStateBits) | a);
                    motion = static_cast<std::uint8_t>((motion & knownMotionBits) | b);
                }
            }
        } else {
            problem = "unknown line '" + key + "' (see the list at the top of a text written by scene-to-text)";
        }
    }
    // Any problem means no bytes at all, not a partial scene.
    if (!problem.empty()) {
        result.error = "line " + std::to_string(lineNumber) + ": " + problem;
        return result;
    }
    SceneTable table;
    // The 'object' check keeps the count at or below maxSceneObjects.
    table.objectCount = static_cast<std::int16_t>(objects.size());
    // Slot 0 of the table is left unset, matching the 1-based reading in sceneToText.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        table.flags[i + 1] = objects[i].flags;
        table.rects[i + 1] = objects[i].rect;
        table.motion[i + 1] = objects[i].motion;
    }
    result.bytes = encodeScene(table);
    return result;
}

}  // namespace zavik::kit
