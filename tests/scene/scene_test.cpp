/*
 * Drives composeSceneFrame and composeSceneFrameWithSpeeds over hand-built tables. The tests cover
 * how timed objects hand over to their successors as the frame counter passes the switch
 * threshold, and how movers step, stop and restart at their limits. They also cover the order,
 * clipping and keying with which objects reach the work page. Each test fills the rig's table,
 * composes some frames and reads object fields or pixels of page 5, where an object's own colour
 * shows that it was drawn.
 */
#include <gtest/gtest.h>

#include <set>

#include "scene_support.h"

namespace zavik::testing {
namespace {

constexpr std::uint8_t timedOn = state_flag::on | state_flag::drawn | state_flag::timed;
constexpr std::uint8_t timedOff = state_flag::drawn | state_flag::timed;

// Objects whose colour shows at their own spot (x 20 n, y 50) on page 5.
std::set<int> visibleObjects(SceneRig& rig, int highest) {
    std::set<int> seen;
    for (int n = 1; n <= highest; ++n)
        if (rig.work(20 * n + 5, 55) == objectColour(n)) seen.insert(n);
    return seen;
}

// With threshold 2 the counter reads 1, 2 and the third frame switches, so each object holds for
// three frames. Frames 3 and 6 show the outgoing and the higher incoming object together. On frame
// 9 object 3 hands over to the lower object 1, which first appears on frame 10.
TEST(SceneTiming, ChainShowsEachObjectInTurn) {
    SceneRig rig;
    SceneTable& s = rig.scene();
    setObject(s, 1, {.stateFlags = timedOn, .x = 20, .y = 50, .successor = 2});
    setObject(s, 2, {.stateFlags = timedOff, .x = 40, .y = 50, .successor = 3});
    setObject(s, 3, {.stateFlags = timedOff, .x = 60, .y = 50, .successor = 1});
    s.switchThreshold = 2;
    // A switching object is drawn one last time; a higher successor shows in
    // the same frame, a lower one from the next frame on.
    const std::vector<std::set<int>> expected = {{1}, {1}, {1, 2}, {2}, {2}, {2, 3},
                                                 {3}, {3}, {3},    {1}, {1}, {1, 2}};
    for (std::size_t f = 0; f < expected.size(); ++f) {
        composeSceneFrame(rig.g().video, rig.g().scene);
        EXPECT_EQ(visibleObjects(rig, 3), expected[f]) << "frame " << f + 1;
    }
}

// Successor 0 would turn object 1 off at a switch, so isOn(1) after 855 frames shows that none
// happened. The counter still wraps from 254 to 0 on frame 255.
TEST(SceneTiming, CounterRunsTo254AndWraps) {
    SceneRig rig;
    SceneTable& s = rig.scene();
    setObject(s, 1, {.stateFlags = timedOn, .successor = 0});
    s.switchThreshold = 254;
    for (int f = 1; f <= 254; ++f) composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_EQ(s.frameCounter, 254);
    composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_EQ(s.frameCounter, 0);
    for (int f = 0; f < 600; ++f) composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_TRUE(rig.isOn(1)) << "threshold 254 never switches";
}

// Every frame switches and the counter stays 0, so object 2 is on after odd frames and object 1
// after even ones.
TEST(SceneTiming, ThresholdZeroSwitchesEveryFrame) {
    SceneRig rig;
    SceneTable& s = rig.scene();
    setObject(s, 1, {.stateFlags = timedOn, .successor = 2});
    setObject(s, 2, {.stateFlags = timedOff, .successor = 1});
    s.switchThreshold = 0;
    for (int f = 1; f <= 6; ++f) {
        composeSceneFrame(rig.g().video, rig.g().scene);
        EXPECT_EQ(rig.isOn(2), f % 2 == 1) << f;
        EXPECT_EQ(rig.isOn(1), f % 2 == 0) << f;
        EXPECT_EQ(s.frameCounter, 0);
    }
}

// With threshold 3 the counter reads 1, 2, 3, then the fourth frame switches and resets it to 0.
// Switching to itself keeps the object on and visible throughout.
TEST(SceneTiming, SelfSuccessorStaysOnAndResetsTheCounter) {
    SceneRig rig;
    SceneTable& s = rig.scene();
    setObject(s, 1, {.stateFlags = timedOn, .x = 20, .y = 50, .successor = 1});
    s.switchThreshold = 3;
    const int counters[] = {1, 2, 3, 0, 1, 2, 3, 0};
    for (int c : counters) {
        composeSceneFrame(rig.g().video, rig.g().scene);
        EXPECT_EQ(s.frameCounter, c);
        EXPECT_TRUE(rig.isOn(1));
        EXPECT_EQ(visibleObjects(rig, 1), std::set<int>{1});
    }
}

// Threshold 1 switches on frame 2, where object 1 is still drawn. From frame 3 nothing shows,
// since object 2 is not named. Successor 0 switches slot 0 on, while 30, -1 and 999 switch nothing
// on.
TEST(SceneTiming, SuccessorZeroOrOutOfRangeSwitchesNothingOn) {
    for (std::int16_t successor : {0, 30, -1, 999}) {
        SceneRig rig;
        SceneTable& s = rig.scene();
        setObject(s, 1, {.stateFlags = timedOn, .x = 20, .y = 50, .successor = successor});
        setObject(s, 2, {.stateFlags = state_flag::drawn, .x = 40, .y = 50});
        s.switchThreshold = 1;
        composeSceneFrame(rig.g().video, rig.g().scene);
        composeSceneFrame(rig.g().video, rig.g().scene);
        EXPECT_EQ(visibleObjects(rig, 2), std::set<int>{1}) << "drawn in the frame it switches";
        composeSceneFrame(rig.g().video, rig.g().scene);
        EXPECT_EQ(visibleObjects(rig, 2), std::set<int>{}) << successor;
        EXPECT_EQ(rig.isOn(0), successor == 0);
    }
}

// Not being drawn does not stop the timer: nothing shows on frame 1, and the higher successor 2
// appears on the switch frame.
TEST(SceneTiming, InvisibleTimerStillSwitches) {
    SceneRig rig;
    SceneTable& s = rig.scene();
    setObject(s, 1, {.stateFlags = state_flag::on | state_flag::timed, .x = 20, .y = 50, .successor = 2});
    setObject(s, 2, {.stateFlags = state_flag::drawn, .x = 40, .y = 50});
    s.switchThreshold = 1;
    composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_EQ(visibleObjects(rig, 2), std::set<int>{});
    composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_EQ(visibleObjects(rig, 2), std::set<int>{2});
}

// switchSceneObject changes only flags, so the work page still shows object 1 until the next
// compose. Object 1 is not timed here, so only these calls switch it. Number 77 leaves both
// objects as they were.
TEST(SceneTiming, SwitchFromOutsideTakesEffectOnTheNextDrawing) {
    SceneRig rig;
    SceneTable& s = rig.scene();
    setObject(s, 1, {.x = 20, .y = 50, .successor = 2});
    setObject(s, 2, {.stateFlags = state_flag::drawn, .x = 40, .y = 50, .successor = 1});
    composeSceneFrame(rig.g().video, rig.g().scene);
    switchSceneObject(s, 1);
    EXPECT_EQ(visibleObjects(rig, 2), std::set<int>{1});
    composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_EQ(visibleObjects(rig, 2), std::set<int>{2});
    switchSceneObject(s, 2);
    switchSceneObject(s, 77);  // no such object: nothing happens
    composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_EQ(visibleObjects(rig, 2), std::set<int>{1});
}

// Forward means increasing and vertical means the y axis; without forward a coordinate decreases,
// by one pixel per plain step. After each step the position is checked against the limit, reached
// or passed. Without restart the mover stays there and its moving flag clears. With restart the
// moved coordinate jumps to its restart value in that same frame and the other coordinate is kept,
// as the unused 99s show. A mover beyond its limit takes one step and stops, and one that is on
// but not drawn does not move.
TEST(SceneMovement, MoversStopOrRestartAtTheirLimits) {
    using namespace motion_flag;
    struct Case {
        const char* name;
        SceneObject object;
        std::vector<std::pair<int, int>> positions;  // (x, y) after each frame
        bool movingAtEnd;
    } cases[] = {
        {"forward stops",
         {.motionFlags = moving | forward, .x = 10, .y = 5, .limit = 13},
         {{11, 5}, {12, 5}, {13, 5}, {13, 5}},
         false},
        {"forward restarts",
         {.motionFlags = moving | forward | restart,
          .x = 10,
          .y = 5,
          .limit = 13,
          .restartX = 4,
          .restartY = 99},
         {{11, 5}, {12, 5}, {4, 5}, {5, 5}},
         true},
        {"up stops",
         {.motionFlags = moving | vertical, .x = 7, .y = 20, .limit = 18},
         {{7, 19}, {7, 18}, {7, 18}},
         false},
        {"up restarts",
         {.motionFlags = moving | vertical | restart,
          .x = 7,
          .y = 20,
          .limit = 18,
          .restartX = 99,
          .restartY = 40},
         {{7, 19}, {7, 40}, {7, 39}},
         true},
        {"starts beyond its limit",
         {.motionFlags = moving | forward, .x = 50, .y = 5, .limit = 13},
         {{51, 5}, {51, 5}},
         false},
        {"on but not drawn keeps still",
         {.stateFlags = state_flag::on, .motionFlags = moving | forward, .x = 10, .y = 5, .limit = 13},
         {{10, 5}, {10, 5}, {10, 5}, {10, 5}},
         true},
    };
    for (const Case& c : cases) {
        SceneRig rig;
        setObject(rig.scene(), 1, c.object);
        for (std::size_t f = 0; f < c.positions.size(); ++f) {
            composeSceneFrame(rig.g().video, rig.g().scene);
            const SceneRect& r = rig.scene().rects[1];
            EXPECT_EQ(std::make_pair(int(r.x), int(r.y)), c.positions[f]) << c.name << ", frame " << f + 1;
        }
        EXPECT_EQ(rig.isMoving(1), c.movingAtEnd) << c.name;
    }
}

// A mover is drawn keyed, writing only over pixels whose colour lies in the key range. Background
// 3 is replaced, but object 1's 21 and the right half's 9 are not. So object 1 covers the mover
// even though it is drawn first, and object 3 covers it by being drawn after. After one frame the
// 100-wide mover spans x 80 to 179.
TEST(SceneMovement, MoverPassesBehindAllButItsKeyColours) {
    SceneRig rig;
    Game& g = rig.g();
    fillRect(g.video.pages[1], 160, 0, 160, 200, 9);  // right half out of the key range
    fillRect(g.video.pages[0], 0, 100, 100, 10, 77);  // the mover's image
    SceneTable& s = rig.scene();
    setObject(s, 1, {.x = 100, .y = 50});
    // Key words: only the low bytes count (0 .. 5).
    setObject(s, 2,
              {.motionFlags = motion_flag::moving | motion_flag::forward,
               .x = 79,
               .y = 50,
               .limit = 300,
               .keyLow = 0x0100,
               .keyHigh = 0x7F05,
               .width = 100});
    s.rects[2].srcX = 0;
    s.rects[2].srcY = 100;
    setObject(s, 3, {.x = 140, .y = 50});
    composeSceneFrame(g.video, g.scene);
    auto row = [&](int x) { return rig.work(x, 55); };
    EXPECT_EQ(row(79), sceneBackground);
    EXPECT_EQ(row(80), 77);
    EXPECT_EQ(row(105), objectColour(1)) << "drawn before: covers the mover";
    EXPECT_EQ(row(115), 77);
    EXPECT_EQ(row(145), objectColour(3)) << "drawn after: covers the mover";
    EXPECT_EQ(row(155), 77);
    EXPECT_EQ(row(165), 9) << "background outside the key range";
    EXPECT_EQ(row(180), 9);
}

// Limit 22 is reached on frame 2. That frame is still drawn keyed and leaves background at (25,
// 55); from frame 3 the stopped object is drawn whole at x 22.
TEST(SceneMovement, StoppedMoverIsDrawnWholeFromTheNextFrame) {
    SceneRig rig;
    SceneTable& s = rig.scene();
    // Background colour 3 lies outside the key range 10..12: a mover is
    // invisible until it stops.
    setObject(s, 1,
              {.motionFlags = motion_flag::moving | motion_flag::forward,
               .x = 20,
               .y = 50,
               .limit = 22,
               .keyLow = 10,
               .keyHigh = 12});
    composeSceneFrame(rig.g().video, rig.g().scene);
    composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_EQ(rig.work(25, 55), sceneBackground) << "stopping frame still keyed";
    EXPECT_FALSE(rig.isMoving(1));
    composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_EQ(rig.work(22, 55), objectColour(1));
}

// Objects are drawn in number order, so 2 covers 1 and 3 covers 2. The transparent flag skips
// colour 0, so x 109, in image 3's left half, keeps object 2's colour. Object 4 copies the same
// image without the flag and writes the zeros.
TEST(SceneDrawing, HigherNumbersCoverLowerAndTransparencyKeepsColourZero) {
    SceneRig rig;
    Game& g = rig.g();
    fillRect(g.video.pages[0], 30, 0, 5, 10, 0);  // left half of image 3 is colour 0
    SceneTable& s = rig.scene();
    setObject(s, 1, {.x = 100, .y = 100});
    setObject(s, 2, {.x = 105, .y = 100});
    setObject(s, 3, {.motionFlags = motion_flag::transparent, .x = 108, .y = 100});
    setObject(s, 4, {.x = 200, .y = 100});
    s.rects[4].srcX = 30;  // image 3 drawn opaquely
    composeSceneFrame(g.video, g.scene);
    EXPECT_EQ(rig.work(102, 105), objectColour(1));
    EXPECT_EQ(rig.work(109, 105), objectColour(2)) << "transparent part of 3 shows 2";
    EXPECT_EQ(rig.work(114, 105), objectColour(3));
    EXPECT_EQ(rig.work(201, 105), 0) << "opaque copy writes colour 0";
    EXPECT_EQ(rig.work(206, 105), objectColour(3));
}

// Object 1 keeps only its top-left 5 x 5 part, and object 2 only its bottom-right one. Object 3
// moves left one pixel a frame, from 2 to -18 after 20 frames, far from its limit of -1000, so it
// lies wholly off the page. Object 4 is outside in both axes.
TEST(SceneDrawing, ObjectsOffThePageAreClipped) {
    SceneRig rig;
    SceneTable& s = rig.scene();
    setObject(s, 1, {.x = 315, .y = 195});
    setObject(s, 2, {.x = -5, .y = -5});
    setObject(s, 3, {.motionFlags = motion_flag::moving, .x = 2, .y = 30, .limit = -1000});
    setObject(s, 4, {.x = 5000, .y = -3000, .width = 400, .height = 400});
    for (int f = 0; f < 20; ++f) composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_EQ(rig.work(319, 199), objectColour(1));
    EXPECT_EQ(rig.work(314, 199), sceneBackground);
    EXPECT_EQ(rig.work(0, 0), objectColour(2));
    EXPECT_EQ(rig.work(4, 4), objectColour(2));
    EXPECT_EQ(rig.work(5, 5), sceneBackground);
    EXPECT_EQ(rig.scene().rects[3].x, -18);
    EXPECT_EQ(rig.work(0, 35), sceneBackground) << "the mover has left the page";
}

// updateScene both composes and presents, so the object and the background reach the shown screen.
TEST(SceneDrawing, UpdateSceneShowsTheFrame) {
    SceneRig rig;
    setObject(rig.scene(), 1, {.x = 20, .y = 50});
    updateScene(rig.g().video, rig.g().scene);
    EXPECT_EQ(rig.platform.shownScreen()[55 * screenWidth + 25], objectColour(1));
    EXPECT_EQ(rig.platform.shownScreen()[0], sceneBackground);
}

// --- The bonus rounds' step --------------------------------------------------

TEST(SceneSpeedsStep, MoversUseTheirSpeedsAndRestartAtANewHeight) {
    using namespace motion_flag;
    // The speeds step moves each mover by its own speed, and a horizontal restart adds the frame's
    // jitter to restartY. Object 1 goes 10, 14, 18, 22, 26, then 30 meets the limit and it
    // restarts at x 2, y 60 - 9 = 51. Object 3's y grows by 4, so 10 + 4 = 14 passes 13 and it
    // restarts at 4, then goes 8, 12, and at 16 restarts again.
    SceneRig rig;
    SceneTable& s = rig.scene();
    setObject(s, 1,
              {.motionFlags = moving | forward | restart,
               .x = 10,
               .y = 50,
               .limit = 30,
               .restartX = 2,
               .restartY = 60});
    setObject(
        s, 2,
        {.motionFlags = moving | restart, .x = 5, .y = 70, .limit = 0, .restartX = 100, .restartY = 80});
    setObject(s, 3,
              {.motionFlags = moving | forward | vertical | restart,
               .x = 40,
               .y = 10,
               .limit = 13,
               .restartX = 1,
               .restartY = 4});
    setObject(s, 4, {.motionFlags = moving | forward, .x = 90, .y = 90, .limit = 90});
    // Indexed by object number; object 4's entry stays 0.
    SceneSpeeds speeds{};
    speeds[1] = 4;
    speeds[2] = 3;
    speeds[3] = 4;
    struct Frame {
        int jitter;
        int x1, y1, x2, y2, y3;
    } frames[] = {
        {5, 14, 50, 2, 70, 4},     // 3 restarts vertically: no jitter, x kept
        {-7, 18, 50, 100, 73, 8},  // 2: -1 becomes 0 and meets limit 0
        {0, 22, 50, 97, 73, 12},  {0, 26, 50, 94, 73, 4},
        {-9, 2, 51, 91, 73, 8},  // 1 reaches 30: new height 60 - 9
    };
    for (const Frame& f : frames) {
        composeSceneFrameWithSpeeds(rig.g().video, rig.g().scene, speeds, f.jitter);
        EXPECT_EQ(s.rects[1].x, f.x1);
        EXPECT_EQ(s.rects[1].y, f.y1);
        EXPECT_EQ(s.rects[2].x, f.x2);
        EXPECT_EQ(s.rects[2].y, f.y2);
        EXPECT_EQ(s.rects[3].y, f.y3);
        EXPECT_EQ(s.rects[3].x, 40);
    }
    // Speed 0 never meets its limit: still moving, drawn keyed every frame.
    EXPECT_EQ(s.rects[4].x, 90);
    EXPECT_TRUE(rig.isMoving(4));
}

// Under the speeds step, a coordinate that would drop below 0 is set to 0. So 6 - 5 = 1, then 1 -
// 5 = -4 becomes 0 and stays there, and limit -50 is never reached.
TEST(SceneSpeedsStep, CoordinatesBelowOneBecomeZero) {
    SceneRig rig;
    SceneTable& s = rig.scene();
    setObject(s, 1, {.motionFlags = motion_flag::moving, .x = 6, .y = 50, .limit = -50});
    SceneSpeeds speeds{};
    speeds[1] = 5;
    composeSceneFrameWithSpeeds(rig.g().video, rig.g().scene, speeds, 0);
    EXPECT_EQ(s.rects[1].x, 1);
    composeSceneFrameWithSpeeds(rig.g().video, rig.g().scene, speeds, 0);
    EXPECT_EQ(s.rects[1].x, 0);
    composeSceneFrameWithSpeeds(rig.g().video, rig.g().scene, speeds, 0);
    EXPECT_EQ(s.rects[1].x, 0);
    // The plain step has no such floor.
    composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_EQ(s.rects[1].x, -1);
}

}  // namespace
}  // namespace zavik::testing
