// Headless input scripts: what each line makes the game see, and how faults
// are reported.
#include "machine/script_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "gfx/video.h"
#include "input/input.h"
#include "machine/machine.h"
#include "support/test_support.h"

namespace zavik {
namespace {

using testing::TempDir;

// Every key the script gives.
std::vector<int> keysOf(const std::string& script) {
    // A fresh headless host and machine for each call, so keys from one script never mix with
    // another's.
    HeadlessHost p;
    Machine m(p);
    // With the script drained the host must not quit, so the loop below ends when keyWaiting turns
    // false.
    p.setQuitWhenScriptEnds(false);
    std::string error;
    // Parses with "." as the base directory and queues the events; error holds the message on
    // failure.
    EXPECT_TRUE(parseScript(p, script, ".", error)) << error;
    std::vector<int> keys;
    while (m.keyWaiting()) keys.push_back(m.readKey());
    return keys;
}

TEST(Script, KeyLinesGiveDosCodes) {
    // Extended keys arrive as 0 and then the scan code: delete is 0, 83 and "extkey 59" is 0, 59.
    // Spaces ending a type line are dropped, \s gives a space and \xe1 the byte 0xE1.
    const std::vector<int> expected = {'H', 'A', 'N', 'S', ' ', 'M', 13, 27, 8, 0, 83, 0, 59, 96,
                                       ' ', 'X', '#', '\\', 0xE1, 'Y'};
    // The last line shows that leading blanks and a CR before the newline are ignored.
    EXPECT_EQ(keysOf("type HANS M   \n"
                     "enter\n"
                     "escape\n"
                     "backspace\n"
                     "delete\n"
                     "extkey 59\n"
                     "key 96\n"
                     "type \\sX\\#\\\\\\xe1  # a space, X, hash, backslash and a byte\n"
                     "   type Y\r\n"),
              expected);
}

TEST(Script, MouseLinesDriveWaitClickAndPositions) {
    HeadlessHost p;
    Machine m(p);
    Input in(m);
    std::string error;
    // Each waitClick returns the button word of the next press: right 2, middle 4, a click naming
    // no button left 1, and "press 3" the word 3 itself.
    ASSERT_TRUE(parseScript(p,
                            "# comment line\n"
                            "\n"
                            "move 10 20   # trailing comment\n"
                            "wait 5 ms\n"
                            "press right\n"
                            "wait 5 ms\n"
                            "release\n"
                            "click 319 199 middle\n"
                            "click 100 50\n"
                            "press 3\n"
                            "wait 100 ms\n",
                            ".", error))
        << error;
    resetMouse(in);
    // The position read with the press is the one moved to before it.
    EXPECT_EQ(waitClick(in), 2);
    EXPECT_EQ(in.mouse.x, 10);
    EXPECT_EQ(in.mouse.y, 20);
    EXPECT_EQ(waitClick(in), 4);
    EXPECT_EQ(in.mouse.x, 319);
    EXPECT_EQ(in.mouse.y, 199);
    EXPECT_EQ(waitClick(in), 1);
    EXPECT_EQ(in.mouse.x, 100);
    EXPECT_EQ(in.mouse.y, 50);
    EXPECT_EQ(waitClick(in), 3);
    // With the script used up and the host quitting at its end, the next wait throws
    // QuitRequested.
    EXPECT_THROW(waitClick(in), QuitRequested);
}

TEST(Script, WaitsCountFramesAndMilliseconds) {
    HeadlessHost p;
    Machine m(p);
    Video v(m);
    std::string error;
    ASSERT_TRUE(parseScript(p, "wait 3 frames\nkey 65\nwait 100 ms\nkey 66\nwait 1 ms\n", ".", error)) << error;
    // Each copy of a page to the screen counts as one frame, so the key after "wait 3 frames" is
    // held back for three of them.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(m.keyWaiting()) << frame;
        copyPageRaw(v, v.pages[0].data(), v.screen.data());
    }
    EXPECT_TRUE(m.keyWaiting());
    const std::uint64_t before = p.ticksMs();
    EXPECT_EQ(m.readKey(), 65);
    EXPECT_EQ(m.readKey(), 66);
    // Reading 66 passes the 100 ms wait, so the host's clock moves by at least that much.
    EXPECT_GE(p.ticksMs() - before, 100u);
}

TEST(Script, ClockSetsTheWallClockAtStartOrWhereItStands) {
    HeadlessHost p;
    Machine m(p);
    std::string error;
    ASSERT_TRUE(parseScript(p, "clock 1000000\nwait 5000 ms\nclock 42\nkey 1\nwait 1 ms\n", ".", error)) << error;
    // A clock line before any wait takes effect as soon as the script is loaded.
    EXPECT_EQ(p.wallClockSeconds(), 1000000) << "set before the game reads it at start";
    m.delayMs(2000);
    // The wall clock runs on with the delay: 1000000 plus 2000 ms gives 1000002.
    EXPECT_EQ(p.wallClockSeconds(), 1000002);
    EXPECT_EQ(m.readKey(), 1);
    // Reading key 1 passes the rest of the 5000 ms wait and the second clock line, which sets the
    // clock to 42.
    EXPECT_EQ(p.wallClockSeconds(), 42);
}

TEST(Script, DumpWritesThePngAndQuitEndsTheRun) {
    TempDir dir;
    const auto script = dir / "run.txt";
    std::ofstream(script) << "dump shot.png\nquit\nkey 65\n";
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    HeadlessHost p;
    std::string error;
    const bool loaded = loadScript(p, script, error);
    // The working directory is restored before the run, so finding shot.png in dir shows that the
    // relative name was resolved against the directory current at load time.
    std::filesystem::current_path(cwd);  // the dump path was fixed when loading
    ASSERT_TRUE(loaded) << error;
    Machine m(p);
    Video v(m);
    // quit ends the run before key 65 is delivered.
    EXPECT_THROW(m.readKey(), QuitRequested);
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
}

TEST(Script, FaultsNameTheLineAndQueueNothing) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"enter\njump 3\n", "line 2: unknown command \"jump\""},
        {"move 320 0\n", "line 1: X must be 0 to 319"},
        {"move 10\n", "line 1: usage: move X Y"},
        {"click 1 2 left extra\n", "line 1: usage: click X Y [left|right|middle|N]"},
        {"press 8\n", "line 1: the button (left, right, middle or a button word 1-7) must be 1 to 7"},
        {"key 256\n", "line 1: the key code must be 0 to 255"},
        {"key x\n", "line 1: the key code must be a whole number, not \"x\""},
        {"wait 3 seconds\n", "line 1: usage: wait N frames | wait N ms | wait N looks"},
        {"wait -1 ms\n", "line 1: the wait must be 0 to 100000000"},
        {"type\n", "line 1: usage: type TEXT"},
        {"type A\\n\n", "line 1: unknown escape \\n (use \\s, \\\\, \\# or \\xHH)"},
        {"dump shot.pcx\n", "line 1: dump writes a PNG file: the name must end in .png"},
        {"\n\n\nquit now\n", "line 4: usage: quit"},
    };
    for (const auto& c : cases) {
        HeadlessHost p;
        p.setQuitWhenScriptEnds(false);
        std::string error;
        EXPECT_FALSE(parseScript(p, c.script, ".", error)) << c.script;
        EXPECT_EQ(error, c.message) << c.script;
        EXPECT_TRUE(p.scriptDone()) << "nothing queued for " << c.script;
    }
    HeadlessHost p;
    std::string error;
    EXPECT_FALSE(loadScript(p, "/nonexistent/zavik/script.txt", error));
    EXPECT_EQ(error, "cannot open the file");
}

TEST(Script, AFileUpToTheLimitIsReadAndOneByteMoreIsRefused) {
    TempDir dir;
    const auto script = dir / "big.txt";
    {
        // Comment lines up to the limit, then "quit".
        std::ofstream out(script, std::ios::binary);
        // Each comment line is 1024 bytes: '#', 1022 dashes and a newline.
        const std::string comment = "#" + std::string(1022, '-') + "\n";
        std::size_t written = 0;
        // Adds whole lines while one more line plus the 5 bytes of "quit\n" still fit. With the 16
        // MiB the message names, 16383 lines fit and 1019 newlines pad up to the limit.
        while (written + comment.size() + 5 <= scriptByteLimit) {
            out << comment;
            written += comment.size();
        }
        out << std::string(scriptByteLimit - written - 5, '\n') << "quit\n";
    }
    ASSERT_EQ(std::filesystem::file_size(script), scriptByteLimit);
    {
        HeadlessHost p;
        std::string error;
        EXPECT_TRUE(loadScript(p, script, error)) << error;
        // The quit line is queued, so the script is not done.
        EXPECT_FALSE(p.scriptDone());
    }
    // One more newline makes the file one byte over the limit.
    std::ofstream(script, std::ios::app) << "\n";
    HeadlessHost p;
    std::string error;
    EXPECT_FALSE(loadScript(p, script, error));
    EXPECT_EQ(error, "the script is larger than 16 MiB, the most a script may hold");
    EXPECT_TRUE(p.scriptDone()) << "nothing queued";
}

}  // namespace
}  // namespace zavik
