#pragma once
// A small data set written by the tests and a driver that plays the game on
// the headless back end by looking at the screen, the way a player would.
//
// Every picture is one flat colour of its own (see pictureColour), so the
// colour under a few probe points says which picture is on the screen. The
// tile and sprite pictures carry marks at the places the game copies from.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/level_file.h"
#include "content/content.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "gfx/picture.h"
#include "host/headless/headless_host.h"
#include "scene/scene.h"
#include "scores/highscores.h"
#include "support/test_support.h"

namespace zavik::testing {

// The game's types and a made-up sixth with pictures of its own: the data set
// holds its files too, so a game given this table can play it.
inline constexpr int sixthStretched[] = {2};
inline constexpr content::GameType sixthGameType{
    .background = "ZAV6A.QPC", .tiles = "ZAV6B.QPC", .scene = "ZAV6.ROM", .switchThreshold = 60,
    .layout = content::gameTypes[1].layout,
    .buttons = content::gameTypes[1].buttons,
    .titleField = {89, 117, 102, 132},
    .stretched = {sixthStretched, 150},
    .intro = {"ZAV601.QPC", 700}};
inline const std::vector<content::GameType>& sixGameTypes() {
    static const std::vector<content::GameType> types = [] {
        std::vector<content::GameType> t(std::begin(content::gameTypes), std::end(content::gameTypes));
        t.push_back(sixthGameType);
        return t;
    }();
    return types;
}

inline bool isPictureFile(const std::string& name) {
    return name.ends_with(".QPC") || name.ends_with(".PIC");
}

// The pictures of the game, each painted in its own colour (180 and up, away
// from the target colours 144..175 and from the text colours).
inline const std::vector<std::string>& pictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const std::string& file : content::requiredFiles(sixGameTypes()))
            if (isPictureFile(file)) n.push_back(file);
        return n;
    }();
    return names;
}

inline int pictureColour(const std::string& name) {
    const auto& names = pictureNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return 180 + static_cast<int>(i);
    ADD_FAILURE() << "no test picture " << name;
    return 0;
}

inline std::string pictureOfColour(int colour) {
    const auto& names = pictureNames();
    const int i = colour - 180;
    if (i >= 0 && i < static_cast<int>(names.size())) return names[static_cast<std::size_t>(i)];
    return "colour " + std::to_string(colour);
}

// Marks on the sprite pages of the bonus rounds.
inline constexpr int readyCrosshairColour = 40;
inline constexpr int reloadingCrosshairColour = 41;
inline constexpr int bannerColour = 42;
inline constexpr int targetColour = 150;
// The standing target of the bonus scenes (object 3) and where to aim at it.
inline constexpr int targetX = 200, targetY = 60, targetSize = 40;
inline constexpr int aimX = targetX + targetSize / 2, aimY = targetY + targetSize / 2;

inline Palette testPalette() {
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        p[3 * i] = static_cast<std::uint8_t>(i % 64);
        p[3 * i + 1] = static_cast<std::uint8_t>((i * 7) % 64);
        p[3 * i + 2] = static_cast<std::uint8_t>((i * 13) % 64);
    }
    return p;
}

inline Page flatPage(int colour) {
    Page page;
    page.fill(static_cast<std::uint8_t>(colour));
    return page;
}

inline void paint(Page& page, int x, int y, int w, int h, int colour) {
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            page[static_cast<std::size_t>(row * screenWidth + column)] = static_cast<std::uint8_t>(colour);
}

inline Page bonusSprites(const std::string& name) {
    Page page = flatPage(0);
    paint(page, 0, 0, 40, 20, pictureColour(name));  // so the picture can still be told apart
    paint(page, 100, 100, targetSize, targetSize, targetColour);
    paint(page, 0, 188, 12, 12, readyCrosshairColour);
    paint(page, 13, 188, 12, 12, reloadingCrosshairColour);
    paint(page, 233, 1, 86, 26, bannerColour);
    return page;
}

// A bonus scene: object 1 flies along the bottom and restarts, object 2 is
// an invisible timer, object 3 is a standing target.
inline std::vector<std::uint8_t> bonusScene() {
    SceneTable scene;
    scene.objectCount = 3;
    scene.flags[1] = {state_flag::on | state_flag::drawn,
                      motion_flag::moving | motion_flag::forward | motion_flag::restart};
    scene.rects[1] = {100, 100, 20, 20, 0, 160, 1};
    scene.motion[1].words[6] = 0;
    scene.motion[1].words[7] = 255;
    scene.motion[1].words[8] = 280;  // limit
    scene.motion[1].words[9] = 0;    // restartX
    scene.motion[1].words[10] = 160; // restartY
    scene.flags[2] = {state_flag::on, 0};
    scene.rects[2] = {0, 0, 1, 1, 0, 0, 1};
    scene.flags[3] = {state_flag::on | state_flag::drawn, 0};
    scene.rects[3] = {100, 100, targetSize, targetSize, targetX, targetY, 1};
    return encodeScene(scene);
}

inline std::vector<std::uint8_t> emptyScene() { return {0, 0}; }

inline HighscoreTable factoryTable() {
    HighscoreTable t;
    setFactoryEntries(t);
    return t;
}

inline std::vector<std::uint8_t> tableBytes(const HighscoreTable& t) { return {t.bytes.begin(), t.bytes.end()}; }

// Every level: one click on cell (0, 0) solves it (par 1).
inline std::vector<std::uint8_t> oneClickLevel() {
    Board target;
    target.at(0, 0) = 1;
    return encodeLevel(4, 0, 1, target);
}

// Writes the whole small data set into `dir`.
inline void writeSmallDataSet(const std::filesystem::path& dir, bool withFactoryTable = true) {
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    const Palette palette = testPalette();
    auto isBonusSprites = [](const std::string& name) {
        for (const content::BonusVariant& variant : content::bonusVariants)
            if (name == variant.sprites) return true;
        return false;
    };
    for (const std::string& name : pictureNames()) {
        if (name == content::title.levelPicker) {
            write(name, encodeRawPicture(flatPage(pictureColour(name))));
        } else if (isBonusSprites(name)) {
            write(name, encodePicture(bonusSprites(name), palette));
        } else {
            write(name, encodePicture(flatPage(pictureColour(name)), palette));
        }
    }
    write(content::font, blockFont());
    for (const content::GameType& type : sixGameTypes()) write(type.scene, emptyScene());
    write(content::title.sceneViewerScene, emptyScene());
    for (const content::BonusVariant& variant : content::bonusVariants) write(variant.scene, bonusScene());
    for (int level = 1; level <= content::levelFileCount; ++level) write(levelFileName(level), oneClickLevel());
    if (withFactoryTable) write(content::highscoreFile, tableBytes(factoryTable()));
}

// Probe points that no text, board, counter or pointer of the test runs
// covers. Between them every reveal and wipe paints one of them last or
// nearly last, so a picture counts as shown only once it is complete.
// Clicks that dismiss a picture go to (20, 20), away from all of them.
inline constexpr int probes[][2] = {{317, 2}, {317, 198}, {300, 100}, {2, 198}, {160, 100}};
inline constexpr int awayX = 20, awayY = 20;

// The colour of the whole screen at the probe points, or -1 while they differ
// (a picture is still coming in).
inline int stableColour(const HeadlessHost& p) {
    const auto& screen = p.shownScreen();
    const int first = screen[static_cast<std::size_t>(probes[0][1] * screenWidth + probes[0][0])];
    for (const auto& probe : probes)
        if (screen[static_cast<std::size_t>(probe[1] * screenWidth + probe[0])] != first) return -1;
    return first;
}

inline int pixelAt(const HeadlessHost& p, int x, int y) {
    return p.shownScreen()[static_cast<std::size_t>(y * screenWidth + x)];
}

// Plays the game by reacting to pictures: when a picture with a reaction
// comes onto the screen, its reaction queues input (clicks, keys, checks).
// A reaction fires once per appearance of its picture. The run ends (the
// window is closed) when `finish` is called or no reaction has fired for
// `patienceMs` of game time.
class ScreenDriver {
public:
    using Reaction = std::function<void()>;

    ScreenDriver(HeadlessHost& platform, std::uint32_t patienceMs = 120000)
        : p_(platform), patienceMs_(patienceMs) {}

    // A reaction to a picture once it has come in completely and the screen
    // has stood still for a moment (a dissolve may already show the new
    // picture at every probe point before it is done).
    void on(const std::string& picture, Reaction reaction) {
        reactions_[pictureColour(picture)] = {std::move(reaction), false};
    }
    // A reaction to an animated screen (board, bonus round): at once.
    void onLive(const std::string& picture, Reaction reaction) {
        reactions_[pictureColour(picture)] = {std::move(reaction), true};
    }
    void off(const std::string& picture) { reactions_.erase(pictureColour(picture)); }
    // A one-time reaction to a condition of the screen (checked every 2 ms).
    void once(std::function<bool()> condition, Reaction reaction) {
        watchers_.push_back({std::move(condition), std::move(reaction)});
    }
    // A click a little after the reaction: the game reaches its wait for a
    // click only after the picture is complete, and a press that began
    // before that wait does not count.
    void click(int x, int y, int buttons = 1) {
        p_.waitMs(30);
        p_.click(x, y, buttons);
    }
    void finish() { finished_ = true; }
    // While suspended the driver looks at nothing; a reaction that runs a
    // frame-by-frame script of its own suspends it and resumes it at the end.
    void suspend() { suspended_ = true; }
    void resume() {
        suspended_ = false;
        p_.waitMs(2);
        p_.call([this] { tick(); });
    }
    bool finished() const { return finished_; }
    bool timedOut() const { return timedOut_; }
    // The pictures seen, in order, each run of equal pictures once.
    const std::vector<std::string>& seen() const { return seen_; }
    int timesSeen(const std::string& picture) const {
        int n = 0;
        for (const auto& s : seen_) n += s == picture;
        return n;
    }
    void start() {
        p_.setQuitWhenScriptEnds(true);
        lastReactionMs_ = p_.ticksMs();
        p_.call([this] { tick(); });
    }

private:
    void tick() {
        const auto& screen = p_.shownScreen();
        const std::size_t hash =
            std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(screen.data()), screen.size()));
        if (hash != lastHash_) {
            lastHash_ = hash;
            stillSinceMs_ = p_.ticksMs();
        }
        const bool still = p_.ticksMs() - stillSinceMs_ >= stillMs;
        const int colour = stableColour(p_);
        if (colour > 0 && colour != current_) {
            current_ = colour;
            seen_.push_back(pictureOfColour(colour));
            handled_ = false;
        }
        if (colour > 0 && colour == current_ && !handled_) {
            handled_ = true;
            auto it = reactions_.find(colour);
            if (it != reactions_.end() && !it->second.second && !still) {
                handled_ = false;  // not yet: wait until the screen stands still
            } else if (it != reactions_.end()) {
                lastReactionMs_ = p_.ticksMs();
                Reaction reaction = it->second.first;  // a reaction may replace itself
                reaction();
            }
        }
        for (std::size_t i = 0; i < watchers_.size(); ++i) {
            if (watchers_[i].first()) {
                Reaction reaction = std::move(watchers_[i].second);
                watchers_.erase(watchers_.begin() + static_cast<std::ptrdiff_t>(i));
                lastReactionMs_ = p_.ticksMs();
                reaction();
                break;
            }
        }
        if (finished_ || suspended_) return;
        if (p_.ticksMs() - lastReactionMs_ > patienceMs_) {
            timedOut_ = true;
            return;
        }
        p_.waitMs(2);
        p_.call([this] { tick(); });
    }

    HeadlessHost& p_;
    std::uint32_t patienceMs_;
    static constexpr std::uint64_t stillMs = 60;
    std::map<int, std::pair<Reaction, bool>> reactions_;  // reaction, live
    std::vector<std::pair<std::function<bool()>, Reaction>> watchers_;
    std::vector<std::string> seen_;
    int current_ = -1;
    bool handled_ = true;
    bool finished_ = false;
    bool suspended_ = false;
    bool timedOut_ = false;
    std::uint64_t lastReactionMs_ = 0;
    std::size_t lastHash_ = 0;
    std::uint64_t stillSinceMs_ = 0;
};

// A game on the small data set, with the player's highscore file next to it.
struct GameRig {
    explicit GameRig(bool withFactoryTable = true) {
        writeSmallDataSet(rig.dir.path() / "data", withFactoryTable);
    }
    Rig rig;
    std::ostringstream console;
    Game& g() { return rig.g(); }
    HeadlessHost& platform() { return rig.platform; }
    std::filesystem::path scoresFile() const { return rig.dir.path() / content::highscoreFile; }
    int run() { return runZavik(rig.g(), console); }
};

// Reactions that bring a fresh program to the title screen: a click when
// the first title rise has reached the top, then the name typed and
// confirmed (the keys wait in the keyboard buffer for the entry line).
inline void reachTitle(ScreenDriver& driver, HeadlessHost& p, const std::string& name = "hans",
                       const std::string& extraKeys = "") {
    driver.once([&p] { return pixelAt(p, 160, 3) == pictureColour(content::titleSequence.secondParts); },
                [&driver, &p, name, extraKeys] {
                    driver.click(awayX, awayY);
                    p.type(name);
                    p.key(13);
                    p.type(extraKeys);
                });
}

// The fifth build of the title screen shows two extra pictures, each waiting
// for a click; the title itself is on the screen for a moment before them.
inline void clickThroughTitleExtras(ScreenDriver& driver) {
    for (const char* picture : {content::title.extras, content::title.extrasParts})
        driver.on(picture, [&driver] { driver.click(awayX, awayY); });
}
inline bool atExtrasBuild(const GameState& s) { return s.titleVisits == 5 && !s.titleExtrasShown; }

// Runs `perFrame` at every frame shown (inside the frame, before the game
// reads the mouse again), until it returns false. Input it queues applies
// to the frame it was called for.
inline void everyFrame(HeadlessHost& p, std::function<bool()> perFrame) {
    auto step = std::make_shared<std::function<void()>>();
    *step = [&p, perFrame, step] {
        if (!perFrame()) {
            *step = nullptr;  // ends the chain (and the self-reference)
            return;
        }
        p.waitFrames(1);
        p.call([step] {
            if (*step) (*step)();
        });
    };
    p.waitFrames(1);
    p.call([step] { (*step)(); });
}

inline std::string farewell() { return std::string(farewellLine) + "\n"; }

}  // namespace zavik::testing
