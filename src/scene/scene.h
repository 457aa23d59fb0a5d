#pragma once
// Scenes: switchable, timed and moving picture pieces over a background.
#include <array>
#include <cstdint>
#include <string_view>

namespace zavik {

struct Game;

inline constexpr int sceneSlots = 30;  // slot 0 is never loaded or drawn
inline constexpr int maxSceneObjects = 29;
inline constexpr int sceneRecordBytes = 40;

struct SceneRect {
    std::int16_t srcX = 0, srcY = 0, width = 0, height = 0, x = 0, y = 0, srcPage = 0;
};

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

void loadScene(Game& g, std::string_view fileName);
void composeSceneFrame(Game& g);
void updateScene(Game& g);
void switchSceneObject(SceneTable& scene, int object);
void runSceneViewer(Game& g, std::string_view fileName);

}  // namespace zavik
