// The machine over a host that hands out events as the test gives them: the
// mouse driver's click latch and pointer mapping, the keyboard mapping, the
// arrow in the frame and the waits a host is asked for.
#include <gtest/gtest.h>

#include <vector>

#include "machine/frame_rgb.h"
#include "machine/keymap.h"
#include "machine/machine.h"

namespace zavik {
namespace {

class FakeHost : public Host {
public:
    std::vector<HostEvent> pending;
    std::uint64_t clockMs = 1000;
    int shows = 0, refreshes = 0, inputWaits = 0;
    Frame lastFrame;
    bool closed = false;

    void show(const Frame& f) override { ++shows, lastFrame = f; }
    void refresh(const Frame& f) override { ++refreshes, lastFrame = f; }
    void pollEvents(PollReason, std::vector<HostEvent>& out) override {
        out.insert(out.end(), pending.begin(), pending.end());
        pending.clear();
    }
    bool quitRequested() const override { return closed; }
    std::uint64_t ticksMs() override { return clockMs; }
    std::int64_t wallClockSeconds() override { return 0; }
    void sleepMs(std::uint32_t ms) override { clockMs += ms; }
    void waitForInput(std::uint32_t) override { ++inputWaits; }

    void button(HostEvent::Kind kind, int bit) {
        HostEvent e;
        e.kind = kind;
        e.button = bit;
        pending.push_back(e);
    }
    void down(int bit) { button(HostEvent::Kind::buttonDown, bit); }
    void up(int bit) { button(HostEvent::Kind::buttonUp, bit); }
    void moveTo(int column, int row) {
        HostEvent e;
        e.kind = HostEvent::Kind::pointerAt;
        e.column = column;
        e.row = row;
        pending.push_back(e);
    }
};

TEST(ClickLatch, AClickBetweenTwoPollsIsReportedForAMomentAHeldOneUntilReleased) {
    FakeHost host;
    Machine m(host);
    // Down and up before any poll: every poll of the next 20 ms reports it.
    host.down(2);
    host.up(2);
    EXPECT_EQ(m.pollMouse().buttons, 2);
    host.clockMs += 19;
    EXPECT_EQ(m.pollMouse().buttons, 2);
    host.clockMs += 1;
    EXPECT_EQ(m.pollMouse().buttons, 0);

    // A press some poll has seen ends with its release.
    host.down(1);
    EXPECT_EQ(m.pollMouse().buttons, 1);
    host.up(1);
    EXPECT_EQ(m.pollMouse().buttons, 0);

    // Buttons add up; one let go leaves the others.
    host.down(1);
    host.down(4);
    EXPECT_EQ(m.pollMouse().buttons, 5);
    host.up(1);
    EXPECT_EQ(m.pollMouse().buttons, 4);
    HostEvent lost;
    lost.kind = HostEvent::Kind::allButtonsUp;
    host.pending.push_back(lost);
    EXPECT_EQ(m.pollMouse().buttons, 0);
}

// The game reads the position, shows a frame, then reads the buttons. On a
// loaded machine the frame can take longer than the latch lasts; a click the
// position read happened to see must still reach the button read.
TEST(ClickLatch, APositionReadDoesNotUseUpAClick) {
    FakeHost host;
    Machine m(host);
    // Down and up before the position read, the button read 50 ms later.
    host.down(1);
    host.up(1);
    EXPECT_EQ(m.pollPosition().x, 320);
    host.clockMs += 50;
    EXPECT_EQ(m.pollMouse().buttons, 1);
    host.clockMs += 20;
    EXPECT_EQ(m.pollMouse().buttons, 0);

    // Down when the position was read, up during the slow frame.
    host.down(2);
    m.pollPosition();
    host.clockMs += 50;
    host.up(2);
    EXPECT_EQ(m.pollMouse().buttons, 2);
    host.clockMs += 20;
    EXPECT_EQ(m.pollMouse().buttons, 0);
}

// A touch screen sends the move and the press at once. The game reads the
// position, shows a frame, then reads the buttons: a press that came with a
// move after the position read waits for the next read of the position.
TEST(ClickLatch, APressThatCameWithAMoveWaitsUntilItsPositionIsRead) {
    struct Case {
        const char* name;
        bool readPositionFirst;  // the caller looked at the position before the press came
        bool move;               // the press came with a move
        bool release;            // and was let go at once (a tap)
        int firstLook;           // buttons at the next look at the buttons
    };
    const Case cases[] = {
        {"position read, then move and press", true, true, false, 0},
        {"position read, then a tap elsewhere", true, true, true, 0},
        {"position read, then a press where it is", true, false, false, 1},
        {"a caller of the buttons alone", false, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        Machine m(host);
        m.pollMouse();
        if (c.readPositionFirst) m.pollPosition();
        if (c.move) host.moveTo(100, 50);
        host.down(1);
        if (c.release) host.up(1);
        EXPECT_EQ(m.pollMouse().buttons, c.firstLook);
        if (c.firstLook != 0) continue;
        // The next pass reads the position the press came with, then the press.
        const MouseReport at = m.pollPosition();
        EXPECT_EQ(at.x, 100);
        EXPECT_EQ(at.y, 50);
        EXPECT_EQ(m.pollMouse().buttons, 1);
    }
    // A caller that never reads the position sees the press one look later.
    FakeHost host;
    Machine m(host);
    m.pollPosition();
    host.moveTo(100, 50);
    host.down(2);
    host.up(2);
    EXPECT_EQ(m.pollMouse().buttons, 0);
    EXPECT_EQ(m.pollMouse().buttons, 2);
}

TEST(MouseDriver, PositionsInDriverUnitsFromEitherKindOfEvent) {
    FakeHost host;
    Machine m(host);
    m.resetMouse();
    MouseReport r = m.pollMouse();
    EXPECT_EQ(r.x, 320);
    EXPECT_EQ(r.y, 100);

    struct Case {
        double x, y;
        int column, row;
    } cases[] = {
        // A 640 x 600 output: the 4:3 picture is 640 x 480 from row 60.
        {0.5, 60.5, 0, 0}, {639.5, 539.5, 639, 199}, {333.5, 400.5, 333, 141},
        {320.5, 10.5, 320, 0}, {320.5, 590.5, 320, 199},  // the bars clamp to the edge
    };
    for (const Case& c : cases) {
        HostEvent e;
        e.kind = HostEvent::Kind::pointerMoved;
        e.x = c.x;
        e.y = c.y;
        e.picture = letterboxFor(640, 600);
        host.pending.push_back(e);
        r = m.pollMouse();
        EXPECT_EQ(r.x, c.column) << c.x << "," << c.y;
        EXPECT_EQ(r.y, c.row) << c.x << "," << c.y;
    }
    HostEvent at;
    at.kind = HostEvent::Kind::pointerAt;
    at.column = 900;
    at.row = -5;
    host.pending.push_back(at);
    r = m.pollMouse();
    EXPECT_EQ(r.x, 639);
    EXPECT_EQ(r.y, 0);
}

TEST(Keyboard, NamedKeysTextAndDosCodesBecomeTheBufferDosKept) {
    FakeHost host;
    Machine m(host);
    auto key = [](HostKey k) {
        HostEvent e;
        e.kind = HostEvent::Kind::key;
        e.key = k;
        return e;
    };
    auto text = [](char32_t c) {
        HostEvent e;
        e.kind = HostEvent::Kind::text;
        e.character = c;
        return e;
    };
    HostEvent dos;
    dos.kind = HostEvent::Kind::dosKey;
    dos.code = 0x181;  // only the low byte is a DOS code
    host.pending = {text(U'a'), text(U'Ü'), text(U'ß'), text(U'€'), key(HostKey::enter), key(HostKey::escape),
                    key(HostKey::backspace), key(HostKey::del), key(HostKey::home), key(HostKey::f1),
                    key(HostKey::f10), key(HostKey::f11), key(HostKey::f12), dos};
    const std::vector<int> expected = {'a', 154, 225, 13, 27, 8, 0, 83, 0, 71, 0, 59, 0, 68, 0, 134, 0x81};
    EXPECT_TRUE(m.keyWaiting());
    std::vector<int> codes;
    while (m.keyWaiting()) codes.push_back(m.readKey());
    EXPECT_EQ(codes, expected);
}

TEST(Utf8, WellFormedCharactersDecodeAndBrokenOnesBecomeOneReplacementEach) {
    struct Case {
        std::string_view text;
        std::vector<char32_t> decoded;
    };
    const Case cases[] = {
        {"A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", {U'A', U'ä', U'€', U'\U0001F600'}},
        {"\x80Z", {0xFFFD, U'Z'}},                // a continuation byte with no lead
        {"\xC3Z", {0xFFFD, U'Z'}},                // a lead without its continuation
        {"\xE2\x82", {0xFFFD}},                  // cut short at the end
        {"\xF0\x9F\x98\x80\x80", {U'\U0001F600', 0xFFFD}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.decoded) << c.text;
    // A key's text is one character only when it is well formed and whole.
    EXPECT_TRUE(firstUtf8Char("\xC3\xBC").wellFormed);
    EXPECT_EQ(firstUtf8Char("\xC3\xBC").length, 2u);
    EXPECT_FALSE(firstUtf8Char("\xC3").wellFormed);
    EXPECT_FALSE(firstUtf8Char("\x9F").wellFormed);
}

TEST(Arrow, DrawnOverThePictureAtThePointerAndClippedAtTheEdges) {
    std::vector<std::uint8_t> screen(screenBytes, 3);
    std::vector<std::uint8_t> palette(paletteBytes, 0);
    palette[9] = 63, palette[10] = 32, palette[11] = 1;  // colour 3
    std::vector<std::uint32_t> out(screenBytes);
    Frame f{screen.data(), palette.data(), false, 100, 50};
    renderFrameArgb(f, out);
    EXPECT_EQ(out[50 * screenWidth + 100], 0xFFFF8104u) << "6-bit values spread over 0..255";
    f.pointerVisible = true;
    renderFrameArgb(f, out);
    EXPECT_EQ(out[50 * screenWidth + 100], 0xFF000000u) << "the tip is black outline";
    EXPECT_EQ(out[52 * screenWidth + 101], 0xFFFFFFFFu) << "the body is white";
    EXPECT_EQ(out[50 * screenWidth + 101], 0xFFFF8104u) << "beside the tip the picture";
    EXPECT_EQ(screen[50 * screenWidth + 100], 3) << "the screen bytes stay as they are";
    f.pointerX = 315;
    f.pointerY = 195;
    renderFrameArgb(f, out);  // partly outside: drawn as far as it reaches
    EXPECT_EQ(out[199 * screenWidth + 315], 0xFF000000u);
}

TEST(Waits, OnlyALoopThatWaitsAsksTheHostToSleepAndTheArrowFollowsTheMouse) {
    FakeHost host;
    Machine m(host);
    std::vector<std::uint8_t> screen(screenBytes), palette(paletteBytes);
    m.attachDisplay(screen.data(), palette.data());
    m.resetMouse();
    m.pollMouse();
    EXPECT_EQ(host.inputWaits, 0) << "a poll never sleeps by itself";
    m.waitForInput();
    EXPECT_EQ(host.inputWaits, 1);

    host.refreshes = 0;
    m.setPointerVisible(true);
    m.pollMouse();
    EXPECT_EQ(host.refreshes, 1) << "the arrow appears at once";
    HostEvent at;
    at.kind = HostEvent::Kind::pointerAt;
    at.column = 100;
    at.row = 10;
    host.pending.push_back(at);
    m.pollMouse();
    EXPECT_EQ(host.refreshes, 1) << "moves are redrawn at most every 8 ms";
    host.clockMs += 8;
    m.pollMouse();
    EXPECT_EQ(host.refreshes, 2);
    EXPECT_EQ(host.lastFrame.pointerX, 50);
    EXPECT_EQ(host.lastFrame.pointerY, 10);

    // The window closed: every service ends.
    host.closed = true;
    EXPECT_THROW(m.pollMouse(), QuitRequested);
    EXPECT_THROW(m.delayMs(10), QuitRequested);
    EXPECT_THROW(m.presentFrame(), QuitRequested);
}

// A host's clock starts near 0 when the window opens. The first move must
// not wait for a redraw slot that was never used.
TEST(Waits, TheFirstMoveIsDrawnAtOnceOnAYoungClock) {
    FakeHost host;
    host.clockMs = 3;
    Machine m(host);
    std::vector<std::uint8_t> screen(screenBytes), palette(paletteBytes);
    m.attachDisplay(screen.data(), palette.data());
    m.markDisplayChanged();
    m.resetMouse();
    m.setPointerVisible(true);
    HostEvent at;
    at.kind = HostEvent::Kind::pointerAt;
    at.column = 200;
    at.row = 50;
    host.pending.push_back(at);
    m.pollMouse();
    EXPECT_EQ(host.lastFrame.pointerX, 100);
    EXPECT_EQ(host.lastFrame.pointerY, 50);
}

// presentFrame keeps 70 frames a second on the host's clock: a short lag is
// caught up by frames without a wait; after a long stall (more than four
// frames) it starts afresh instead of racing through the missed frames.
TEST(Frames, AShortLagIsCaughtUpALongStallStartsAfresh) {
    struct Case {
        std::uint64_t stallMs;
        int framesWithoutWait;
    } cases[] = {{0, 0}, {40, 2}, {100, 1}, {5000, 1}};
    for (const Case& c : cases) {
        FakeHost host;
        Machine m(host);
        std::vector<std::uint8_t> screen(screenBytes), palette(paletteBytes);
        m.attachDisplay(screen.data(), palette.data());
        for (int i = 0; i < 5; ++i) m.presentFrame();
        host.clockMs += c.stallMs;
        int withoutWait = 0;
        std::uint64_t before = host.clockMs;
        for (int i = 0; i < 10; ++i) {
            m.presentFrame();
            if (host.clockMs == before && withoutWait == i) ++withoutWait;
            before = host.clockMs;
        }
        EXPECT_EQ(withoutWait, c.framesWithoutWait) << "stall " << c.stallMs << " ms";
        // Then paced again: ten frames take ten intervals, give or take rounding.
        const std::uint64_t start = host.clockMs;
        for (int i = 0; i < 10; ++i) m.presentFrame();
        EXPECT_NEAR(static_cast<double>(host.clockMs - start), 10 * frameIntervalMs, 1.0)
            << "stall " << c.stallMs << " ms";
        EXPECT_EQ(host.shows, 25);
    }
}

}  // namespace
}  // namespace zavik
