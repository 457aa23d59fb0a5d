#pragma once
// Scenes: switchable, timed and moving picture pieces over a background.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "machine/data_dir.h"
#include "text/file_error.h"

namespace zavik {

inline constexpr int sceneSlots = 30;  // slot 0 is never loaded or drawn
inline constexpr int maxSceneObjects = 29;
inline constexpr int sceneRecordBytes = 40;
inline constexpr int sceneHeaderBytes = 2;

struct SceneRect {
    std::int16_t srcX = 0, srcY = 0, width = 0, height = 0, x = 0, y = 0, srcPage = 0;
};

// The page a file's page word names: its low byte 1..5 an off-screen page,
// any other value the screen, as the files have always been read.
PageId pageOfSceneWord(std::int16_t word);

// Words 0, 1, 3, 4, 5 and 11 are stored but not interpreted.
struct SceneMotion {
    std::array<std::int16_t, 12> words{};
    std::int16_t successor() const { return words[2]; }
    std::uint8_t keyLow() const { return static_cast<std::uint8_t>(words[6]); }
    std::uint8_t keyHigh() const { return static_cast<std::uint8_t>(words[7]); }
    std::int16_t limit() const { return words[8]; }
    std::int16_t restartX() const { return words[9]; }
    std::int16_t restartY() const { return words[10]; }
};

namespace state_flag {
inline constexpr std::uint8_t on = 0x01, drawn = 0x02, timed = 0x80;
}
namespace motion_flag {
inline constexpr std::uint8_t moving = 0x01, vertical = 0x04, forward = 0x08, restart = 0x10,
                              transparent = 0x80;
}

struct SceneFlags {
    std::uint8_t stateFlags = 0;
    std::uint8_t motionFlags = 0;
};

struct SceneTable {
    std::int16_t objectCount = 0;
    std::uint8_t frameCounter = 0;
    std::uint8_t switchThreshold = 0;
    std::array<SceneRect, sceneSlots> rects{};
    std::array<SceneMotion, sceneSlots> motion{};
    std::array<SceneFlags, sceneSlots> flags{};
};

// Per-object step sizes of the bonus rounds, indexed by object number.
using SceneSpeeds = std::array<std::int8_t, sceneSlots>;

// Reads a scene file image into the table. A count outside 0..29 or fewer
// bytes than the count promises rejects the file: false, table unchanged.
// Slots above the new count keep what they held.
bool applySceneBytes(SceneTable& scene, std::span<const std::uint8_t> bytes);
// The file image of objects 1..objectCount (for tests and the data tools).
std::vector<std::uint8_t> encodeScene(const SceneTable& scene);

// A file that cannot be opened or is rejected shows "FEHLER BEIM LADEN" and
// waits for a key; the previous scene stays.
void loadScene(SceneTable& scene, const DataDir& data, std::string_view fileName, const ErrorScreen& errors);
// One frame of the scene on page 5, built over a copy of page 2.
void composeSceneFrame(Video& v, SceneTable& scene);
// The bonus rounds' frame step: each mover steps by its own speed, a
// coordinate below 1 becomes 0, and a horizontal mover that restarts flies
// on at restartY + jitter.
void composeSceneFrameWithSpeeds(Video& v, SceneTable& scene, const SceneSpeeds& speeds, int jitter);
void updateScene(Video& v, SceneTable& scene);  // composeSceneFrame, then page 5 to the screen
// Object n off, then its successor on. Numbers outside 0..29 do nothing.
void switchSceneObject(SceneTable& scene, int object);
// The scene viewer: the scene over its background picture until a click.
void runSceneViewer(const ErrorScreen& screen, const DataDir& data, SceneTable& scene, std::string_view fileName);

}  // namespace zavik
