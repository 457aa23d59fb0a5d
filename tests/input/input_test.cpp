#include <gtest/gtest.h>

#include "input/input.h"
#include "host/headless/headless_host.h"
#include "machine/machine.h"

namespace zavik::testing {
namespace {

TEST(CursorLatch, RequestsOnlyWhenTheProgramsViewChanges) {
    struct Case { const char* ops; int requests; bool visible; };
    // R reset, S showCursor, H hideCursor.
    const Case cases[] = {
        {"S", 0, false}, {"H", 0, false}, {"SHS", 0, false},  // before the reset: nothing
        {"RH", 0, false},                                    // start-up's hide does nothing
        {"RHHS", 1, true},  {"RSSH", 2, false}, {"RSHSH", 4, false}, {"RSRS", 2, true},
    };
    for (const auto& c : cases) {
        HeadlessHost p;
        Machine m(p);
        Input in(m);
        bool wasReset = false;
        for (const char* op = c.ops; *op; ++op) {
            if (*op == 'R') resetMouse(in), wasReset = true;
            if (*op == 'S') showCursor(in);
            if (*op == 'H') hideCursor(in);
            // From the reset on the latch is in exactly one state.
            EXPECT_EQ(wasReset, in.cursorShown != in.cursorHidden) << c.ops;
        }
        EXPECT_EQ(m.pointerRequests(), c.requests) << c.ops;
        EXPECT_EQ(m.pointerVisible(), c.visible) << c.ops;
    }
}

TEST(Mouse, ColumnsAreHalvedAndButtonsLeftAlone) {
    struct Case { int column, row, x, y; };
    for (const Case c : {Case{639, 199, 319, 199}, Case{1, 0, 0, 0}, Case{2, 5, 1, 5}, Case{401, 100, 200, 100}}) {
        HeadlessHost p;
        p.setQuitWhenScriptEnds(false);
        Machine m(p);
        Input in(m);
        in.mouse.buttons = 5;
        p.moveToDriver(c.column, c.row);
        p.press(1);
        readMouse(in);
        EXPECT_EQ(in.mouse.x, c.x) << c.column;
        EXPECT_EQ(in.mouse.y, c.y) << c.row;
        EXPECT_EQ(in.mouse.buttons, 5);
        EXPECT_EQ(readButtons(in), 1);
        EXPECT_EQ(in.mouse.buttons, 5);
        EXPECT_EQ(in.mouse.x, c.x);
    }
}

TEST(WaitClick, IgnoresAHeldButtonUntilItIsPressedAgain) {
    HeadlessHost p;
    Machine m(p);
    Input in(m);
    p.press(1);  // still held from the previous screen
    p.moveTo(10, 10);
    p.waitMs(100);
    p.key('A');  // keys do not end the wait
    p.moveTo(20, 20);
    p.release();
    p.waitMs(50);
    p.moveTo(77, 88);
    p.press(3);  // both buttons
    p.waitMs(10);
    EXPECT_EQ(waitClick(in), 3);
    EXPECT_GE(p.ticksMs(), 150u);
    EXPECT_EQ(in.mouse.buttons, 3);
    EXPECT_EQ(in.mouse.x, 77);
    EXPECT_EQ(in.mouse.y, 88);
    EXPECT_TRUE(keyWaiting(in));

    // A button that is never let go never counts: the script runs out first.
    HeadlessHost q;
    Machine qm(q);
    Input held(qm);
    q.press(2);
    q.waitMs(500);
    EXPECT_THROW(waitClick(held), QuitRequested);
}

TEST(Keyboard, ExtendedKeysComeAsZeroThenTheScanCode) {
    HeadlessHost p;
    Machine m(p);
    Input in(m);
    p.extendedKey(83);  // Delete
    p.type("A\xE4");
    p.waitMs(1);
    EXPECT_TRUE(keyWaiting(in));
    EXPECT_TRUE(keyWaiting(in));  // asking consumes nothing
    EXPECT_EQ(readKey(in), 0);
    EXPECT_EQ(readKey(in), 83);
    EXPECT_EQ(readKey(in), 'A');
    EXPECT_EQ(readKey(in), 0xE4);
    EXPECT_FALSE(keyWaiting(in));
}

}  // namespace
}  // namespace zavik::testing
