#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "gfx/gfx_support.h"
#include "input/input.h"
#include "machine/machine.h"
#include "support/test_support.h"

namespace zavik::testing {
namespace {

TEST(HeadlessFrames, WholePageCopiesArePacedAtSeventyAFrameEach) {
    VideoRig r;
    r.page(2) = patternPage(1);
    const auto start = r.platform.ticksMs();
    for (int i = 0; i < 140; ++i) showPage(r.video, backgroundPage);
    EXPECT_EQ(r.platform.framesPresented(), 140u);
    // 139 frame intervals after the first frame, which is shown at once.
    EXPECT_NEAR(double(r.platform.ticksMs() - start), 139 * 1000.0 / 70, 2.0);

    // A change already waiting is shown by the frame, not once more before it.
    r.video.screen[0] = 9;
    r.video.screenChanged();
    showPage(r.video, backgroundPage);
    EXPECT_EQ(r.platform.framesPresented(), 141u);
    EXPECT_EQ(r.platform.shownScreen()[0], r.page(2)[0]);
}

TEST(HeadlessFrames, DelayShowsPendingChangesThenWaits) {
    VideoRig r;
    delayMs(r.video, 5);  // nothing pending: nothing shown
    EXPECT_EQ(r.platform.framesPresented(), 0u);
    EXPECT_EQ(r.platform.ticksMs(), 5u);
    r.video.screen[321] = 42;
    r.video.screenChanged();
    EXPECT_EQ(r.platform.shownScreen()[321], 0);
    delayMs(r.video, 7);
    EXPECT_EQ(r.platform.framesPresented(), 1u);
    EXPECT_EQ(r.platform.shownScreen()[321], 42);
    EXPECT_EQ(r.platform.ticksMs(), 12u);
}

TEST(HeadlessScript, StepsTakeEffectAtTheirTimeAndFrame) {
    VideoRig r;
    HeadlessHost& p = r.platform;
    Input in(r.machine);
    std::uint64_t calledAt = 0;
    p.moveTo(1, 2);
    p.waitMs(100);
    p.moveTo(3, 4);
    p.call([&] { calledAt = p.ticksMs(); });
    p.waitFrames(3);
    p.press(1);

    readMouse(in);
    EXPECT_EQ(in.mouse.x, 1);
    EXPECT_EQ(in.mouse.y, 2);
    while (in.mouse.x == 1) readMouse(in);
    EXPECT_EQ(in.mouse.y, 4);
    EXPECT_GE(p.ticksMs(), 100u);
    EXPECT_LE(p.ticksMs(), 101u);
    EXPECT_EQ(calledAt, p.ticksMs());

    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(readButtons(in), 0) << frame;
        showPage(r.video, spritePage);
    }
    EXPECT_EQ(readButtons(in), 1);
}

TEST(HeadlessScript, AClickLandsWhereItWasMadeWhateverThePollingRhythm) {
    for (int phase = 0; phase < 4; ++phase) {
        // waitClick: position and buttons read one after the other, 1 ms apart.
        {
            HeadlessHost p;
            Machine m(p);
            Input in(m);
            p.moveTo(20, 20);
            p.waitMs(50 + phase);
            p.click(77, 88);
            EXPECT_EQ(waitClick(in), 1);
            EXPECT_EQ(in.mouse.x, 77) << phase;
            EXPECT_EQ(in.mouse.y, 88) << phase;
        }
        // A frame loop as on the board: position, frame, then the buttons.
        {
            VideoRig r;
            Input in(r.machine);
            r.platform.setQuitWhenScriptEnds(true);
            r.platform.moveTo(20, 20);
            r.platform.waitMs(50 + phase * 4);
            r.platform.click(77, 88);
            int buttons = 0;
            while (buttons == 0) {
                readMouse(in);
                showPage(r.video, backgroundPage);
                buttons = readButtons(in);
            }
            EXPECT_EQ(in.mouse.x, 77) << phase;
            EXPECT_EQ(in.mouse.y, 88) << phase;
        }
    }
}

TEST(HeadlessScript, EndOfScriptOrQuitStepEndsTheRun) {
    {
        HeadlessHost p;  // an empty script asks to quit at once
        Machine m(p);
        EXPECT_THROW(m.delayMs(1), QuitRequested);
        EXPECT_THROW(m.pollMouse(), QuitRequested);
        EXPECT_THROW(m.readKey(), QuitRequested);
        EXPECT_THROW(m.keyWaiting(), QuitRequested);
    }
    {
        HeadlessHost p;
        Machine m(p);
        p.waitMs(30);
        p.quit();
        p.press(1);  // never reached
        std::uint64_t polls = 0;
        EXPECT_THROW(for (;;) { m.pollMouse(); ++polls; }, QuitRequested);
        EXPECT_GE(p.ticksMs(), 30u);
        EXPECT_LE(polls, 31u);
        EXPECT_FALSE(p.scriptDone());
    }
    {
        VideoRig r;  // frames end the run too
        r.platform.setQuitWhenScriptEnds(true);
        r.platform.waitFrames(2);
        EXPECT_THROW(for (;;) showPage(r.video, spritePage), QuitRequested);
        // The step is reached as the first frame is shown, then two more.
        EXPECT_EQ(r.platform.framesPresented(), 3u);
    }
    {
        HeadlessHost p;
        Machine m(p);
        p.setQuitWhenScriptEnds(false);
        EXPECT_NO_THROW(for (int i = 0; i < 10; ++i) m.pollMouse());
    }
}

TEST(HeadlessScript, AFrameWaitEndsByTheClockWhenTheScreenStandsStill) {
    struct Case {
        const char* name;
        int framesWaited;
        int framesShown;          // paced frames shown while waiting, then a still screen
        std::uint64_t pressedAtMs;  // game clock when the press after the wait is seen
        bool complaint;           // a line on stderr
    };
    // (N + 1) x 1000 / 70 ms, rounded up: 158 ms for 10 frames, from the
    // wait's start (the first poll, at 1 ms, or the first frame, at 0 ms).
    const Case cases[] = {
        {"still screen: ends by the clock and says so", 10, 0, 159, true},
        {"a few frames, then still: ends by the clock quietly", 10, 3, 158, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoRig r;
        Input in(r.machine);
        r.platform.waitFrames(c.framesWaited);
        r.platform.press(1);
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < c.framesShown; ++i) showPage(r.video, spritePage);
        // A game waiting for a click: polls and nothing else.
        std::uint64_t polls = 0;
        while (readButtons(in) == 0 && polls < 1'000'000) ++polls;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_LT(polls, 1'000'000u) << "the wait never ended";
        EXPECT_EQ(r.platform.ticksMs(), c.pressedAtMs);
        EXPECT_EQ(said.find("wait 10 frames") != std::string::npos, c.complaint) << said;
    }
    // A screen animated at full speed still ends a long wait by its frames.
    VideoRig r;
    Input in(r.machine);
    r.platform.waitFrames(200);
    r.platform.press(1);
    ::testing::internal::CaptureStderr();
    showPage(r.video, spritePage);  // the wait starts with this frame
    for (int frame = 1; frame <= 200; ++frame) {
        ASSERT_EQ(readButtons(in), 0) << frame;
        showPage(r.video, spritePage);
    }
    EXPECT_EQ(readButtons(in), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(HeadlessScript, DumpWritesTheScreenThroughItsPalette) {
    TempDir dir;
    VideoRig r;
    r.video.screen[0] = 1;
    r.video.screen[319] = 2;
    r.video.currentPalette[3] = 63;
    r.video.currentPalette[5] = 32;
    r.video.currentPalette[6 + 1] = 1;
    applyPalette(r.video);
    r.platform.dump(dir / "shot.png");
    delayMs(r.video, 1);
    ASSERT_TRUE(std::filesystem::exists(dir / "shot.png"));
    std::ifstream in(dir / "shot.png", std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    if (!std::filesystem::exists("/usr/bin/convert")) GTEST_SKIP() << "ImageMagick is not installed";
    std::string rgb;
    if (std::FILE* pipe = popen(("/usr/bin/convert '" + (dir / "shot.png").string() + "' -depth 8 rgb:-").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) rgb.append(buffer, n);
        pclose(pipe);
    }
    ASSERT_EQ(rgb.size(), std::size_t(screenBytes) * 3);
    auto pixel = [&](int i, int k) { return static_cast<unsigned char>(rgb[i * 3 + k]); };
    EXPECT_EQ(pixel(0, 0), 255);
    EXPECT_EQ(pixel(0, 1), 0);
    EXPECT_EQ(pixel(0, 2), 32 * 255 / 63);
    EXPECT_EQ(pixel(319, 1), 255 / 63);
    EXPECT_EQ(pixel(1, 0), 0);
}

}  // namespace
}  // namespace zavik::testing
