/*
 * Checks the scene file format and its loader, then the scene viewer, which loads a picture and a
 * scene and animates them until a mouse button is pressed. Tables are built with setObject, turned
 * into bytes by encodeScene and written to the rig's data directory, where loadScene reads them
 * back into the game's table. Results are read field by field with expectSameObjects, or as pixels
 * of the work page and the shown screen. Viewer tests queue their input on the scripted platform
 * first, and the script then plays out while runSceneViewer runs.
 */
#include <gtest/gtest.h>

#include "gfx/picture.h"
#include "scene_support.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

// Object 3 has extra bits in both flag bytes and twelve distinct motion words, negative at both
// ends. A load that dropped or swapped a field, or misread its sign, would show in a comparison.
SceneTable threeObjects() {
    SceneTable t;
    setObject(t, 1, {.x = 20, .y = 50, .successor = 2});
    setObject(t, 2,
              {.motionFlags = motion_flag::moving | motion_flag::forward, .x = 40, .y = 50, .limit = 200});
    setObject(
        t, 3,
        {.stateFlags = state_flag::on | state_flag::drawn | 0x7C, .motionFlags = 0x62, .x = 60, .y = 50});
    t.motion[3].words = {-1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -12};
    return t;
}

// Covers every stored field of objects 1 to count, and each expectation carries n so a failure
// names the slot.
void expectSameObjects(const SceneTable& a, const SceneTable& b, int count) {
    for (int n = 1; n <= count; ++n) {
        EXPECT_EQ(a.flags[n].stateFlags, b.flags[n].stateFlags) << n;
        EXPECT_EQ(a.flags[n].motionFlags, b.flags[n].motionFlags) << n;
        const SceneRect& ra = a.rects[n];
        const SceneRect& rb = b.rects[n];
        EXPECT_EQ(std::tie(ra.srcX, ra.srcY, ra.width, ra.height, ra.x, ra.y, ra.srcPage),
                  std::tie(rb.srcX, rb.srcY, rb.width, rb.height, rb.x, rb.y, rb.srcPage))
            << n;
        EXPECT_EQ(a.motion[n].words, b.motion[n].words) << n;
    }
}

// Two header bytes hold the count, then each object takes 40 bytes: two flag bytes, seven rect
// words (srcX, srcY, width, height, x, y, srcPage) and twelve motion words. Object 1 starts at
// byte 2, so x lies at 4 + 4 * 2 = 12 and srcPage at 16. Its motion words start at 18, which puts
// word 2 at 18 + 2 * 2 = 22.
TEST(SceneFile, LayoutIsLittleEndianFortyBytesPerObject) {
    SceneTable t;
    setObject(t, 1, {.stateFlags = 0x83, .motionFlags = 0x9D, .x = -2, .y = 0x1234, .successor = 7});
    const std::vector<std::uint8_t> bytes = encodeScene(t);
    ASSERT_EQ(bytes.size(), 2u + 40u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0x83);
    EXPECT_EQ(bytes[3], 0x9D);
    EXPECT_EQ(bytes[4], 10);     // srcX
    EXPECT_EQ(bytes[12], 0xFE);  // x = -2
    EXPECT_EQ(bytes[13], 0xFF);
    EXPECT_EQ(bytes[14], 0x34);  // y
    EXPECT_EQ(bytes[15], 0x12);
    EXPECT_EQ(bytes[16], 1);      // srcPage
    EXPECT_EQ(bytes[18 + 4], 7);  // motion word 2: successor
}

// Only the low byte picks a page, so 0x0102 counts as 2 and -251 as 5. Low bytes 0, 6 and FFh,
// from 0, 6, 0x0100 and -1, fall back to the screen.
TEST(SceneFile, PageWordNamesAPageByItsLowByteAndOtherwiseTheScreen) {
    const std::pair<std::int16_t, PageId> cases[] = {
        {1, spritePage}, {5, workPage}, {0x0102, backgroundPage}, {-251, workPage},  // -251 is FF05h
        {0, screenPage}, {6, screenPage}, {0x0100, screenPage},  {-1, screenPage},
    };
    for (auto [word, page] : cases) EXPECT_EQ(pageOfSceneWord(word), page) << word;
}

// The counter and threshold get nonzero values before the load, so a load that reset them would
// fail here.
TEST(SceneFile, LoadReadsEveryFieldAndKeepsCounterAndThreshold) {
    SceneRig rig;
    const SceneTable t = threeObjects();
    rig.dir.write("data/ZAV1.ROM", encodeScene(t));
    rig.scene().frameCounter = 17;
    rig.scene().switchThreshold = 45;
    loadScene(rig.g().scene, rig.g().data, content::gameTypes[0].scene, rig.g().errorScreen());
    EXPECT_EQ(rig.scene().objectCount, 3);
    expectSameObjects(rig.scene(), t, 3);
    EXPECT_EQ(rig.scene().frameCounter, 17);
    EXPECT_EQ(rig.scene().switchThreshold, 45);
}

// A populated scene is loaded first, so the empty file (count 0 and nothing else) must replace it.
// pages[4] is the work page, and it is left holding only the rig's background colour.
TEST(SceneFile, EmptySceneShowsTheBackgroundOnly) {
    SceneRig rig;
    rig.dir.write("data/A.ROM", encodeScene(threeObjects()));
    rig.dir.write("data/EMPTY.ROM", {0, 0});
    loadScene(rig.g().scene, rig.g().data, "A.ROM", rig.g().errorScreen());
    loadScene(rig.g().scene, rig.g().data, "EMPTY.ROM", rig.g().errorScreen());
    EXPECT_EQ(rig.scene().objectCount, 0);
    composeSceneFrame(rig.g().video, rig.g().scene);
    const Page& work = rig.g().video.pages[4];
    EXPECT_TRUE(std::all_of(work.begin(), work.end(), [](auto v) { return v == sceneBackground; }));
}

// A load writes only as many slots as its count, so slots 2 and 3 keep the big scene's motion
// words. After five frames, (45, 55) and (65, 55), inside old objects 2 and 3, still show
// background, and the old forward mover has not moved.
TEST(SceneFile, SmallerSceneLeavesOldSlotsWithoutEffect) {
    SceneRig rig;
    const SceneTable big = threeObjects();
    SceneTable small;
    setObject(small, 1, {.x = 100, .y = 100});
    rig.dir.write("data/BIG.ROM", encodeScene(big));
    rig.dir.write("data/SMALL.ROM", encodeScene(small));
    loadScene(rig.g().scene, rig.g().data, "BIG.ROM", rig.g().errorScreen());
    loadScene(rig.g().scene, rig.g().data, "SMALL.ROM", rig.g().errorScreen());
    EXPECT_EQ(rig.scene().objectCount, 1);
    expectSameObjects(rig.scene(), small, 1);
    for (int n = 2; n <= 3; ++n) EXPECT_EQ(rig.scene().motion[n].words, big.motion[n].words);
    for (int f = 0; f < 5; ++f) composeSceneFrame(rig.g().video, rig.g().scene);
    EXPECT_EQ(rig.work(45, 55), sceneBackground);
    EXPECT_EQ(rig.work(65, 55), sceneBackground);
    EXPECT_EQ(rig.work(105, 105), objectColour(1));
    EXPECT_EQ(rig.scene().rects[2].x, 40) << "an object above the count does not move";
}

TEST(SceneFile, RejectedFilesKeepThePreviousScene) {
    std::vector<std::uint8_t> good = encodeScene(threeObjects());
    std::vector<std::uint8_t> thirty = good;
    thirty[0] = 30;
    // Padded to full length for 30 objects, so only the count, which is above the maximum, can
    // cause the refusal.
    thirty.resize(2 + 40 * 30, 0);
    std::vector<std::uint8_t> negative = good;
    negative[0] = 0xFF;
    negative[1] = 0xFF;
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;  // empty name: no file at all
    } cases[] = {{"count 30", thirty},
                 {"count -1", negative},
                 {"one byte short", truncated},
                 {"one byte", {1}},
                 {"missing", {}}};
    for (const Case& c : cases) {
        SceneRig rig;
        rig.dir.write("data/GOOD.ROM", good);
        if (std::string(c.name) != "missing") rig.dir.write("data/BAD.ROM", c.bytes);
        loadScene(rig.g().scene, rig.g().data, "GOOD.ROM", rig.g().errorScreen());
        const SceneTable before = rig.scene();
        // The error screen waits for a key; queuing it before the load lets that wait end, and
        // scriptDone shows it was taken. Colour 255 at x 109 on row fileErrorTextY comes from the
        // drawn message.
        rig.platform.key(' ');
        loadScene(rig.g().scene, rig.g().data, "BAD.ROM", rig.g().errorScreen());
        EXPECT_TRUE(rig.platform.scriptDone()) << c.name << ": waits for a key";
        EXPECT_EQ(rig.scene().objectCount, 3) << c.name;
        expectSameObjects(rig.scene(), before, 3);
        EXPECT_EQ(rig.platform.shownScreen()[fileErrorTextY * screenWidth + 109], 255) << c.name << ": message shown";
    }
}

// The largest count loads even with a stray byte after the last object, and no open is counted as
// failed.
TEST(SceneFile, TwentyNineObjectsAndTrailingBytesAreFine) {
    SceneRig rig;
    SceneTable t;
    for (int n = 1; n <= maxSceneObjects; ++n) setObject(t, n, {.x = static_cast<std::int16_t>(n)});
    std::vector<std::uint8_t> bytes = encodeScene(t);
    bytes.push_back(0xAB);
    rig.dir.write("data/FULL.ROM", bytes);
    loadScene(rig.g().scene, rig.g().data, "FULL.ROM", rig.g().errorScreen());
    EXPECT_EQ(rig.scene().objectCount, 29);
    EXPECT_EQ(rig.scene().rects[29].x, 29);
    EXPECT_EQ(rig.g().data.failedOpens(), 0);
}

// --- The scene viewer ----------------------------------------------------------

struct ViewerRig : SceneRig {
    // The picture is colour 44 everywhere, with palette entries 33. The one object is timed but
    // succeeds itself, so it stays on. Drawing it from srcPage 2 makes it show 44, which tells the
    // viewer's picture apart from the rig's sprites.
    ViewerRig() {
        Page picture{};
        picture.fill(44);
        Palette palette{};
        palette.fill(33);
        dir.write("data/ZAV10A.QPC", encodePicture(picture, palette));
        SceneTable t;
        setObject(t, 1,
                  {.stateFlags = state_flag::on | state_flag::drawn | state_flag::timed,
                   .x = 20,
                   .y = 50,
                   .successor = 1});
        t.rects[1].srcPage = 2;  // images from the viewer's own picture
        dir.write("data/ZAV10.ROM", encodeScene(t));
        resetMouse(g().input);
        showCursor(g().input);
    }
};

// Masks 1, 2 and 4, and two buttons at once, are each held 100 ms after some frames. The call
// records the counter and frame count when the press arrives. Equal values afterwards prove no
// frame was composed or presented after it, and scriptDone proves the viewer waited for the
// release.
TEST(SceneViewer, AnyButtonEndsItAfterTheFrameItWasSeen) {
    for (int buttons : {1, 2, 4, 3}) {
        ViewerRig rig;
        Game& g = rig.g();
        g.video.currentPalette.fill(5);
        rig.platform.waitMs(1000);  // past the reveal of the picture
        rig.platform.waitFrames(6);
        rig.platform.press(buttons);
        std::uint64_t framesAtPress = 0;
        std::uint8_t counterAtPress = 0;
        rig.platform.call([&] {
            counterAtPress = g.scene.frameCounter;
            framesAtPress = rig.platform.framesPresented();
        });
        rig.platform.waitMs(100);
        rig.platform.release();
        runSceneViewer(g.errorScreen(), g.data, g.scene, content::title.sceneViewerScene);
        EXPECT_TRUE(rig.platform.scriptDone()) << "waited for the release";
        EXPECT_EQ(g.scene.frameCounter, counterAtPress) << "no frame after the press";
        EXPECT_EQ(rig.platform.framesPresented(), framesAtPress);
        EXPECT_EQ(g.scene.switchThreshold, 20);
        EXPECT_FALSE(rig.machine.pointerVisible());
        EXPECT_EQ(g.video.currentPalette[0], 5) << "the title's palette stays";
        EXPECT_EQ(g.video.pages[1][0], 44) << "page 2 holds the viewer's picture";
        EXPECT_EQ(rig.platform.shownScreen()[55 * screenWidth + 25], 44);
        EXPECT_GT(framesAtPress, 0u);
    }
}

// A press during the reveal, held beyond it, ends the viewer after exactly one frame. The mouse
// state shows no button once the viewer returns.
TEST(SceneViewer, PressDuringLoadingEndsItAfterTheFirstFrame) {
    ViewerRig rig;
    Game& g = rig.g();
    rig.platform.press(2);  // held on entry: waited out first
    rig.platform.waitMs(20);
    rig.platform.release();
    rig.platform.waitMs(5);
    rig.platform.press(1);  // during the reveal of the picture, held past it
    rig.platform.waitMs(1000);
    rig.platform.release();
    runSceneViewer(g.errorScreen(), g.data, g.scene, content::title.sceneViewerScene);
    EXPECT_EQ(g.scene.frameCounter, 1);
    EXPECT_EQ(g.input.mouse.buttons, 0);
}

// The missing file brings up the error screen, which the queued 'k' answers. The viewer then
// animates the table it already had, drawing object 1 in colour 21 from the rig's sprite page.
TEST(SceneViewer, MissingSceneAnimatesThePreviousOne) {
    ViewerRig rig;
    Game& g = rig.g();
    SceneTable previous;
    setObject(previous, 1, {.x = 100, .y = 100});
    g.scene = previous;
    rig.platform.key('k');
    rig.platform.waitMs(1000);
    rig.platform.waitFrames(3);
    rig.platform.press(1);
    rig.platform.waitMs(50);
    rig.platform.release();
    runSceneViewer(g.errorScreen(), g.data, g.scene, "NOPE.ROM");
    EXPECT_EQ(g.scene.objectCount, 1);
    EXPECT_EQ(rig.platform.shownScreen()[105 * screenWidth + 105], objectColour(1));
}

}  // namespace
}  // namespace zavik::testing
