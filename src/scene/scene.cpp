/*
 * Parses, encodes and animates scene tables: applySceneBytes fills a SceneTable from a file image,
 * encodeScene writes the same 40-byte records back, and loadScene reads a file through the data
 * directory. Each frame, composeFrame copies the background page onto the work page, advances the
 * shared frame counter, fires timed switches and draws every on-and-drawn object in slot order, so
 * later slots cover earlier ones. Moving objects step one coordinate each frame and either restart
 * or stop at their limit. updateScene composes a frame and copies the work page to the screen.
 */
#include "scene/scene.h"

#include <algorithm>

#include "gfx/rect_copy.h"

namespace zavik {

namespace {

// Little-endian signed word: bytes 0x34, 0x12 give 0x1234; 0xFF, 0xFF give -1.
std::int16_t readWord(const std::uint8_t* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

void writeWord(std::vector<std::uint8_t>& out, std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The one frame step behind composeSceneFrame and the bonus rounds' variant.
// `speeds` is null for the plain step.
void composeFrame(Video& v, SceneTable& scene, const SceneSpeeds* speeds, int jitter) {
    // Every frame starts from a clean copy of the background, so nothing drawn in the previous
    // frame survives.
    copyPageRaw(v, pageBuffer(v, backgroundPage), pageBuffer(v, workPage));
    scene.frameCounter = static_cast<std::uint8_t>(scene.frameCounter + 1);
    // The counter wraps at 255 rather than 256, so it runs 0..254.
    if (scene.frameCounter == 255) scene.frameCounter = 0;

    // A count set by hand after a load still stays inside the table.
    const int count = std::min<int>(scene.objectCount, maxSceneObjects);
    for (int n = 1; n <= count; ++n) {
        SceneFlags& flags = scene.flags[n];
        // The object still counts as on for the rest of this frame even when
        // it switches itself off now: it is drawn one last time.
        const bool on = (flags.stateFlags & state_flag::on) != 0;
        // All timed objects share one counter, and a switch resets it to 0, so at most one timed
        // object switches in a given frame.
        if ((flags.stateFlags & state_flag::timed) && on && scene.frameCounter > scene.switchThreshold) {
            scene.frameCounter = 0;
            switchSceneObject(scene, n);
        }
        if (!on || !(flags.stateFlags & state_flag::drawn)) continue;

        SceneRect& r = scene.rects[n];
        // A mover whose moving flag was cleared at its limit lands here from the next frame on and
        // is drawn still, opaque or transparent by its flag.
        if (!(flags.motionFlags & motion_flag::moving)) {
            if (flags.motionFlags & motion_flag::transparent)
                copyRectTransparent(v, pageOfSceneWord(r.srcPage), r.srcX, r.srcY, r.width, r.height, workPage, r.x, r.y);
            else
                copyRect(v, pageOfSceneWord(r.srcPage), r.srcX, r.srcY, r.width, r.height, workPage, r.x, r.y);
            continue;
        }

        const SceneMotion& m = scene.motion[n];
        const bool forward = (flags.motionFlags & motion_flag::forward) != 0;
        const bool vertical = (flags.motionFlags & motion_flag::vertical) != 0;
        int step = forward ? 1 : -1;
        // With speeds, each object's own step replaces the unit step; a speed of 0 leaves it where
        // it is.
        if (speeds) step = forward ? (*speeds)[n] : -(*speeds)[n];

        std::int16_t& coordinate = vertical ? r.y : r.x;
        coordinate = static_cast<std::int16_t>(coordinate + step);
        if (speeds && coordinate < 1) coordinate = 0;
        const bool limitReached =
            (step < 0 && m.limit() >= coordinate) || (step > 0 && m.limit() <= coordinate);
        if (limitReached) {
            if (flags.motionFlags & motion_flag::restart) {
                if (vertical) {
                    r.y = m.restartY();
                } else {
                    r.x = m.restartX();
                    // Bonus targets fly each pass at a new height.
                    if (speeds) r.y = static_cast<std::int16_t>(m.restartY() + jitter);
                }
            } else {
                // A mover without the restart flag stops at its limit but is still drawn there
                // this frame.
                flags.motionFlags = static_cast<std::uint8_t>(flags.motionFlags & ~motion_flag::moving);
            }
        }
        // Only over background colours in the key range: the mover passes
        // behind everything else drawn so far.
        copyRectOntoRange(v, pageOfSceneWord(r.srcPage), r.srcX, r.srcY, r.width, r.height, workPage, r.x, r.y, m.keyLow(),
                          m.keyHigh());
    }
}

}  // namespace

PageId pageOfSceneWord(std::int16_t word) {
    // Only the low byte counts: the word 0x0102 names page 2, and 0 or 6 names the screen.
    const int number = word & 0xFF;
    if (number >= 1 && number <= 5) return static_cast<PageId>(number);
    return screenPage;
}

bool applySceneBytes(SceneTable& scene, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sceneHeaderBytes) return false;
    const std::int16_t count = readWord(bytes.data());
    // Every check happens before the first write, so a rejected image leaves the table untouched;
    // a count of 0 is accepted and only sets objectCount.
    if (count < 0 || count > maxSceneObjects) return false;
    if (bytes.size() < sceneHeaderBytes + static_cast<std::size_t>(count) * sceneRecordBytes) return false;

    scene.objectCount = count;
    for (int k = 1; k <= count; ++k) {
        // Record layout: state byte, motion byte, seven rect words at offset 2, twelve motion
        // words at offset 16, 40 bytes in all.
        const std::uint8_t* p = bytes.data() + sceneHeaderBytes + (k - 1) * sceneRecordBytes;
        scene.flags[k].stateFlags = p[0];
        scene.flags[k].motionFlags = p[1];
        SceneRect& r = scene.rects[k];
        std::int16_t* rectWords[] = {&r.srcX, &r.srcY, &r.width, &r.height, &r.x, &r.y, &r.srcPage};
        for (int w = 0; w < 7; ++w) *rectWords[w] = readWord(p + 2 + 2 * w);
        for (int w = 0; w < 12; ++w) scene.motion[k].words[w] = readWord(p + 16 + 2 * w);
    }
    return true;
}

std::vector<std::uint8_t> encodeScene(const SceneTable& scene) {
    std::vector<std::uint8_t> out;
    // A negative or oversized count is clamped, so the image is always 2 + 40 * count bytes with
    // count in 0..29.
    const int count = std::max<int>(0, std::min<int>(scene.objectCount, maxSceneObjects));
    writeWord(out, static_cast<std::int16_t>(count));
    for (int k = 1; k <= count; ++k) {
        out.push_back(scene.flags[k].stateFlags);
        out.push_back(scene.flags[k].motionFlags);
        const SceneRect& r = scene.rects[k];
        for (std::int16_t w : {r.srcX, r.srcY, r.width, r.height, r.x, r.y, r.srcPage}) writeWord(out, w);
        for (std::int16_t w : scene.motion[k].words) writeWord(out, w);
    }
    return out;
}

void loadScene(SceneTable& scene, const DataDir& data, std::string_view fileName, const ErrorScreen& errors) {
    // Nothing past the largest table that fits is ever used.
    const auto file = data.read(fileName, sceneHeaderBytes + maxSceneObjects * sceneRecordBytes);
    if (!file || !applySceneBytes(scene, *file)) showFileError(errors, loadErrorText);
}

void composeSceneFrame(Video& v, SceneTable& scene) { composeFrame(v, scene, nullptr, 0); }

void composeSceneFrameWithSpeeds(Video& v, SceneTable& scene, const SceneSpeeds& speeds, int jitter) {
    composeFrame(v, scene, &speeds, jitter);
}

void updateScene(Video& v, SceneTable& scene) {
    composeSceneFrame(v, scene);
    copyPageRaw(v, pageBuffer(v, workPage), v.screen.data());
}

void switchSceneObject(SceneTable& scene, int object) {
    // Only the on bit is cleared; the drawn bit and the motion state stay as they were.
    if (object < 0 || object >= sceneSlots) return;
    scene.flags[object].stateFlags =
        static_cast<std::uint8_t>(scene.flags[object].stateFlags & ~state_flag::on);
    // Slot 0 takes a switch to "no successor"; an out-of-range successor
    // switches nothing on.
    const int successor = scene.motion[object].successor();
    if (successor < 0 || successor >= sceneSlots) return;
    scene.flags[successor].stateFlags =
        static_cast<std::uint8_t>(scene.flags[successor].stateFlags | state_flag::on);
}

}  // namespace zavik
