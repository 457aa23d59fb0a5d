/*
 * Plays the game headlessly and checks every screen the player sees against pictures composed from
 * the data set. runTour builds a game on a TourPlatform, and Tour::start hooks every shown frame
 * to watch() and queues tick() through the platform. Each tick decides whether the current step's
 * screen is ready, compares it with the step's layers outside its masks, runs the step's input and
 * moves on. A step that never becomes ready ends the tour with a finding. fullTour lists the steps
 * in the order the game shows them: logo, title sequence, title menu screens, bonus rounds, and
 * solved levels on every game type, with clicks computed by the level solver.
 */
#include "screen_tour.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "board/board_layout.h"
#include "board/level_file.h"
#include "extras_bonus.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "level_solver.h"
#include "support/test_support.h"
#include "content/content.h"

namespace zavik::data::tour {

// A picture sharing a name with an earlier one replaces it; each palette comes from the picture's
// palette source, not the picture itself.
std::map<std::string, Meant> meantPictures(const DataSet& set) {
    std::map<std::string, Meant> out;
    for (const auto& p : set.pictures()) out[p.name] = {p.pixels, set.paletteSource(p).palette};
    return out;
}

namespace {

constexpr std::uint64_t stillMs = 250;     // a screen standing this long is shown
constexpr std::uint64_t liveMs = 2500;     // animated screens: taken this long after the step before
// A step not ready this long after it began ends the whole tour with a "never shown" finding.
constexpr std::uint64_t patienceMs = 60000;

// The composed screen: a colour per pixel, black until a layer covers it, and the name of the
// layer picture that last set it. nullptr marks pixels no layer covered. The names point into the
// Step's Layer strings, which live in Tour::steps_ for the whole comparison.
struct Expected {
    std::vector<std::array<std::uint8_t, 3>> rgb = std::vector<std::array<std::uint8_t, 3>>(screenBytes, {0, 0, 0});
    std::vector<const char*> from = std::vector<const char*>(screenBytes, nullptr);
};

// The headless back end, telling the tour of every screen it shows: a
// screen that comes just before a long wait is seen at once, not only when
// the wait is over.
class TourPlatform : public HeadlessHost {
public:
    // Set by Tour::start; called after each frame the host shows.
    std::function<void()> onShow;

    void show(const Frame& frame) override {
        // The base host records the frame first, so watch() hashes the screen just shown.
        HeadlessHost::show(frame);
        if (onShow) onShow();
    }
};

class Tour {
public:
    // The meant map is held by reference and must outlive the tour; the platform is driven through
    // call() and waitMs().
    Tour(const std::map<std::string, Meant>& meant, TourPlatform& p, std::vector<Step> steps, std::filesystem::path screensDir)
        : meant_(meant), p_(p), steps_(std::move(steps)), screensDir_(std::move(screensDir)) {}

    void start() {
        // Keeps the game running when its input script runs out, so only tick() decides when to
        // quit.
        p_.setQuitWhenScriptEnds(false);
        p_.onShow = [this] { watch(); };
        next();
    }
    // Filled by tick() and compare(); read after the game loop returns.
    std::vector<Finding> findings;

private:
    // Notes when the screen (outside the current step's masks) last changed.
    void watch() {
        // While fresh_ is set, mask_ still belongs to the step before, or is empty on the very
        // first step, so there is nothing valid to hash yet.
        if (fresh_ || index_ >= steps_.size()) return;
        const std::uint64_t hash = screenHash(mask_);
        if (hash != lastHash_) {
            lastHash_ = hash;
            // stillSince_ restarts at each visible change outside the masks, so stillness is
            // measured from the last such change.
            stillSince_ = p_.ticksMs();
        }
        // The unmasked hash against the screen last taken: a change even inside the masks makes
        // the next screen count as new.
        if (screenHash(noMask_) != takenRaw_) changed_ = true;
    }

    void next() {
        // Polls about every 5 ms of game time; each tick queues the next one through this until
        // the tour quits.
        p_.waitMs(5);
        p_.call([this] { tick(); });
    }

    // Rects are clipped to the screen; for example {-2, 10, 18, 18} marks x 0..15 and y 10..27.
    std::vector<bool> maskOf(const Step& s) const {
        std::vector<bool> m(screenBytes, false);
        for (const Rect& r : s.masks)
            for (int y = std::max(0, r.y); y < std::min(screenHeight, r.y + r.h); ++y)
                for (int x = std::max(0, r.x); x < std::min(screenWidth, r.x + r.w); ++x) m[static_cast<std::size_t>(y * screenWidth + x)] = true;
        return m;
    }

    // Changes of the screen bytes outside the mask or of the colours.
    std::uint64_t screenHash(const std::vector<bool>& mask) const {
        // Each unmasked byte and then every palette byte is mixed in by xor and multiply, so a
        // palette change alone, such as a fade, also changes the hash.
        std::uint64_t h = 1469598103934665603ull;
        const auto& screen = p_.shownScreen();
        for (std::size_t i = 0; i < screen.size(); ++i)
            if (!mask[i]) h = (h ^ screen[i]) * 1099511628211ull;
        for (std::uint8_t v : p_.shownPalette()) h = (h ^ v) * 1099511628211ull;
        return h;
    }

    // True when every pixel's palette entry has all three components zero; such a screen, as
    // between fades, is never taken.
    bool allBlack() const {
        const auto& pal = p_.shownPalette();
        for (std::uint8_t c : p_.shownScreen())
            if (pal[c * 3u] | pal[c * 3u + 1] | pal[c * 3u + 2]) return false;
        return true;
    }

    void tick() {
        // After the last step the game is told to quit, which lets runZavik return.
        if (index_ >= steps_.size()) {
            p_.quit();
            return;
        }
        const Step& s = steps_[index_];
        const std::uint64_t now = p_.ticksMs();
        // First tick of a step: start its clock, build its mask and take the current screen as the
        // still baseline.
        if (fresh_) {
            fresh_ = false;
            stepStart_ = now;
            mask_ = maskOf(s);
            lastHash_ = screenHash(mask_);
            stillSince_ = now;
        }
        watch();
        // Hashed before compare and act, so takenRaw_ holds the screen that was judged, not what
        // the input leads to.
        const std::uint64_t raw = screenHash(noMask_);
        // A screen counts once: the next one must differ from it somewhere.
        bool ready = s.live ? now - stepStart_ >= liveMs : changed_ && now - stillSince_ >= stillMs && !allBlack();
        if (!ready && now - stepStart_ > patienceMs) {
            findings.push_back({s.name(), "never shown (the tour stopped here)"});
            p_.quit();
            return;
        }
        if (!ready) {
            next();
            return;
        }
        // Compare comes before act because the step's input changes the screen; index_ and fresh_
        // move on first so the next tick starts the next step.
        compare(s);
        takenRaw_ = raw;
        changed_ = false;
        ++index_;
        fresh_ = true;
        if (s.act) s.act(p_);
        next();
    }

    void compare(const Step& s) {
        if (!screensDir_.empty()) {
            char number[8];
            // index_ is still this step's number here; for index 7 and name X the file is
            // 007-X.png.
            std::snprintf(number, sizeof number, "%03zu-", index_);
            std::filesystem::create_directories(screensDir_);
            p_.writeScreenPng(screensDir_ / (number + s.name() + ".png"));
        }
        Expected e;
        // Layers are painted bottom first, each later layer overwriting what earlier ones set.
        for (const Layer& l : s.layers) {
            auto it = meant_.find(l.picture);
            if (it == meant_.end()) {
                findings.push_back({l.picture, "not in the data set"});
                // A picture missing from the map gives a single finding and skips the pixel
                // comparison for this step.
                return;
            }
            const Meant& m = it->second;
            for (int y = 0; y < l.from.h; ++y)
                for (int x = 0; x < l.from.w; ++x) {
                    const int sx = l.from.x + x, sy = l.from.y + y, dx = l.toX + x, dy = l.toY + y;
                    // Only the destination is clipped; the source rectangle is taken as given.
                    if (dx < 0 || dy < 0 || dx >= screenWidth || dy >= screenHeight) continue;
                    const std::uint8_t c = m.pixels[static_cast<std::size_t>(sy * screenWidth + sx)];
                    // See-through colour 0 leaves whatever a lower layer set there.
                    if (l.seeThrough && c == 0) continue;
                    const auto i = static_cast<std::size_t>(dy * screenWidth + dx);
                    e.rgb[i] = {m.palette[c * 3u], m.palette[c * 3u + 1], m.palette[c * 3u + 2]};
                    e.from[i] = l.picture.c_str();
                }
        }
        const auto& screen = p_.shownScreen();
        const auto& pal = p_.shownPalette();
        std::map<std::string, int> differing;
        std::map<std::string, std::string> first;
        // Comparison is in RGB through the shown palette, so different colour indices with equal
        // colours match; masked pixels are skipped.
        for (std::size_t i = 0; i < screen.size(); ++i) {
            if (mask_[i]) continue;
            const std::array<std::uint8_t, 3> shown = {pal[screen[i] * 3u], pal[screen[i] * 3u + 1], pal[screen[i] * 3u + 2]};
            if (shown == e.rgb[i]) continue;
            // Differences are grouped by the picture that set the pixel; uncovered pixels are
            // charged to the step's own name.
            const std::string picture = e.from[i] ? e.from[i] : s.name() + " (black around it)";
            // Only the first differing pixel of each picture is described; with a width of 320,
            // index 645 is reported as (5, 2).
            if (differing[picture]++ == 0) {
                std::ostringstream o;
                o << "first at (" << i % screenWidth << ", " << i / screenWidth << "): shown " << int(shown[0]) << ","
                  << int(shown[1]) << "," << int(shown[2]) << ", drawn " << int(e.rgb[i][0]) << "," << int(e.rgb[i][1])
                  << "," << int(e.rgb[i][2]);
                first[picture] = o.str();
            }
        }
        // One finding per picture, in name order since the counts sit in a std::map.
        for (const auto& [picture, count] : differing)
            findings.push_back({picture, std::to_string(count) + " pixels look other than drawn, " + first[picture]});
    }

    const std::map<std::string, Meant>& meant_;
    TourPlatform& p_;
    std::vector<Step> steps_;
    std::filesystem::path screensDir_;
    // Index of the current step; it equals steps_.size() once the tour is done.
    std::size_t index_ = 0;
    bool fresh_ = true;
    std::uint64_t stepStart_ = 0, stillSince_ = 0, lastHash_ = 0, takenRaw_ = 0;
    // Starts true so the first step needs no difference from a screen taken before.
    bool changed_ = true;
    std::vector<bool> mask_;
    // All false: used for the unmasked hash that tells screens apart.
    const std::vector<bool> noMask_ = std::vector<bool>(screenBytes, false);
};

}  // namespace

// The high scores go to a temporary home directory; tour.start must precede runZavik, which runs
// the game until tick() quits it. Console output is collected and dropped.
std::vector<Finding> runTour(const std::map<std::string, Meant>& meant, const std::filesystem::path& dataDir,
                             std::vector<Step> steps, Language language, const std::filesystem::path& screensDir) {
    testing::TempDir home;
    TourPlatform platform;
    Machine machine(platform);
    FileStorage scores(home.path() / content::highscoreFile);
    Game game(machine, DataDir(dataDir), scores);
    game.language = language;
    Tour tour(meant, platform, std::move(steps), screensDir);
    tour.start();
    std::ostringstream console;
    runZavik(game, console);
    return tour.findings;
}

// ---------------------------------------------------------------- the full tour

namespace {

// The whole picture at (0, 0), through the default Layer fields, not see-through.
Layer whole(const std::string& picture) { return {picture}; }

// The 30 ms wait lets the screen settle before input; buttons 2 is used for the right button on
// the title screen.
std::function<void(HeadlessHost&)> clickAt(int x, int y, int buttons = 1) {
    return [=](HeadlessHost& p) {
        p.waitMs(30);
        p.click(x, y, buttons);
    };
}

// Everything a scene can draw over: the path of every drawn object.
std::vector<Rect> sceneMasks(const SceneEntry& s, int jitter = 0) {
    // A still object masks its rect; a vertical mover masks the column spanning its y, limit and
    // restart y plus its height, so y 50, limit 10, restart 120 and height 20 give y 10 and height
    // 130. A horizontal mover masks from x 0 or less to past its farthest x, and its rows widened
    // by jitter.
    std::vector<Rect> out;
    for (std::size_t n = 0; n < s.objects.size(); ++n) {
        const SceneObject& o = s.objects[n];
        if (!(o.stateFlags & state_flag::drawn)) continue;
        const int w = o.rect.width;
        int h = o.rect.height;
        // forcedHeights is keyed by the 1-based object number.
        if (auto it = s.forcedHeights.find(static_cast<int>(n) + 1); it != s.forcedHeights.end()) h = it->second;
        if (!(o.motionFlags & motion_flag::moving)) {
            out.push_back({o.rect.x, o.rect.y, w, h});
        } else if (o.motionFlags & motion_flag::vertical) {
            const int y0 = std::min({static_cast<int>(o.rect.y), static_cast<int>(o.motion.limit()), static_cast<int>(o.motion.restartY())});
            const int y1 = std::max({static_cast<int>(o.rect.y), static_cast<int>(o.motion.limit()), static_cast<int>(o.motion.restartY())}) + h;
            out.push_back({o.rect.x, y0, w, y1 - y0});
        } else {
            const int x0 = std::min({static_cast<int>(o.rect.x), static_cast<int>(o.motion.limit()), static_cast<int>(o.motion.restartX()), 0});
            const int x1 = std::max({static_cast<int>(o.rect.x), static_cast<int>(o.motion.limit()), static_cast<int>(o.motion.restartX())}) + w;
            const int y0 = std::min(static_cast<int>(o.rect.y), static_cast<int>(o.motion.restartY())) - jitter;
            const int y1 = std::max(static_cast<int>(o.rect.y), static_cast<int>(o.motion.restartY())) + h + jitter;
            out.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    }
    return out;
}

// A number drawn right-aligned at xRight with its shadow one pixel right and down.
Rect numberField(int xRight, int y, int chars) { return {xRight - 6 * chars - 1, y - 1, 6 * chars + 3, 11}; }

// The row of the title screen's buttons, also used as a pointer position in board masks.
constexpr int titleRow = 168;

std::vector<Rect> titleMasks() {
    return {{236, 118, 66, 22}, {14, 134, 84, 12}, numberField(41, 185, 3)};
}

// The title picture with its masks, not live, leaving by `act`.
Step titleStep(std::function<void(HeadlessHost&)> act) { return {{whole(content::title.picture)}, titleMasks(), false, std::move(act)}; }

// The pictures shown after the stage-th solved level, counted from 0; stage 9 ends the story, and
// stages 10 and 11 show none.
std::vector<std::string> storyOfStage(int stage) {
    switch (stage) {
        case 0: return {content::storySteps[0].pictures[2], content::storySteps[0].pictures[4]};
        case 1: return {content::storySteps[1].pictures[2], content::storySteps[1].pictures[4]};
        case 2: return {content::storySteps[2].pictures[2], content::storySteps[2].pictures[4]};
        case 3: return {content::storySteps[3].pictures[0], content::storySteps[3].pictures[2], content::storySteps[3].pictures[4]};
        case 4: return {content::storySteps[4].pictures[0]};
        case 5: return {content::storySteps[5].pictures[0]};
        case 6: return {content::storySteps[6].pictures[0], content::storySteps[6].pictures[2]};
        case 7: return {content::storySteps[7].pictures[0], content::storySteps[7].pictures[2]};
        case 8: return {content::storySteps[8].pictures[0], content::storySteps[8].pictures[2]};
        case 9: return {content::storyEnd};
        default: return {};
    }
}

// Indexed by game type 0 to 4.
const char* const backgrounds[] = {content::gameTypes[0].background, content::gameTypes[1].background, content::gameTypes[2].background, content::gameTypes[3].background, content::gameTypes[4].background};
const char* const sceneFiles[] = {content::gameTypes[0].scene, content::gameTypes[1].scene, content::gameTypes[2].scene, content::gameTypes[3].scene, content::gameTypes[4].scene};

// The clicks that solve level `level` of the data directory on game type `type`.
std::vector<std::pair<int, int>> solvingClicks(const std::filesystem::path& dataDir, int level, int type) {
    // A missing level file gives empty bytes, which are applied as they are.
    std::ifstream in(dataDir / levelFileName(level), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BoardModel m;
    applyLevelBytes(m, bytes);
    auto solved = levels::solvePuzzle(levels::Puzzle::fromBoard(m.colourCount, m.targetPattern));
    std::vector<std::pair<int, int>> out;
    if (!solved.clicks) return out;
    const BoardLayout& L = content::gameTypes[type].layout;
    // Each click goes to a tile's centre; with boardLeft 10, cellWidth 20 and tileWidth 18, column
    // 2 gives x 10 + 1 + 40 + 9 = 60.
    for (const auto& c : *solved.clicks)
        out.emplace_back(L.boardLeft + 1 + c.column * L.cellWidth + L.tileWidth / 2,
                         L.boardTop + 1 + c.row * L.cellHeight + L.tileHeight / 2);
    return out;
}

std::vector<Rect> boardMasks(const DataSet& set, int type, std::pair<int, int> pointer) {
    const BoardLayout& L = content::gameTypes[type].layout;
    // Besides the scene objects: two board areas (the second at the target offset), the moves,
    // level and bonus numbers, and pointer spots.
    std::vector<Rect> m = sceneMasks(*set.scene(sceneFiles[type]));
    // The cells as drawn reach past the hit rectangle on some boards.
    const int w = std::max(L.boardRight - L.boardLeft, 6 * L.cellWidth + L.tileWidth) + 2;
    const int h = std::max(L.boardBottom - L.boardTop, 6 * L.cellHeight + L.tileHeight) + 2;
    m.push_back({L.boardLeft, L.boardTop, w, h});
    m.push_back({L.boardLeft + L.targetOffsetX, L.boardTop, w, h});
    m.push_back(numberField(L.movesX, L.movesY, 3));
    m.push_back(numberField(L.movesX, L.movesY + 9, 3));
    m.push_back(numberField(L.levelX, L.levelY, 3));
    m.push_back(numberField(L.bonusX, L.bonusY, 6));
    // The pointer sprite: where the last click of the tour left the mouse.
    for (auto [x, y] : {pointer, std::pair{20, 20}, std::pair{10, 190}, std::pair{77, titleRow}})
        m.push_back({x - 2, y - 2, 18, 18});
    return m;
}

std::vector<Rect> bonusMasks(const DataSet& set, const char* scene, std::pair<int, int> pointer) {
    // The scene objects' paths widened by the planned jitter, then the counters, the score, the
    // banner and the crosshair at its start.
    std::vector<Rect> m = sceneMasks(*set.scene(scene), bonus::plannedJitter);
    m.push_back({8, bonus::counterY - 1, 40, 11});
    m.push_back({64, bonus::counterY - 1, 40, 11});
    m.push_back(numberField(310, bonus::counterY, 6));
    m.push_back({bonus::bannerShownX, bonus::bannerShownY, bonus::bannerW, bonus::bannerH});
    m.push_back({pointer.first - 8, pointer.second - 8, 16, 16});
    return m;
}

void addBonusRound(std::vector<Step>& steps, const DataSet& set, int variant, bool first) {
    // The round's crosshair starts where the player clicked to begin; a
    // player clicks the picture, not its corner over the film counter.
    const std::pair<int, int> start{160, 110};
    steps.push_back({{whole(content::bonusScreens.opening)}, {}, false, clickAt(start.first, start.second)});
    // The rules page is shown only on the round marked first.
    if (first) steps.push_back({{whole(content::bonusScreens.instructions)}, {}, false, clickAt(start.first, start.second)});
    const char* background = variant ? content::bonusVariants[1].background : content::bonusVariants[0].background;
    // The round itself is live and is left with a click at (10, 190), which boardMasks also masks.
    steps.push_back({{whole(background)}, bonusMasks(set, variant ? content::bonusVariants[1].scene : content::bonusVariants[0].scene, start), true,
                     clickAt(10, 190)});
    steps.push_back({{whole(content::bonusScreens.result)}, {numberField(300, 112, 9), numberField(300, 146, 9)}, false, clickAt(20, 20)});
}

}  // namespace

std::vector<Step> fullTour(const DataSet& set, const std::filesystem::path& dataDir) {
    std::vector<Step> t;
    // Logo: the wordmark strip over black, then the picture with the plate risen.
    t.push_back({{{content::logo.parts, {0, 0, 320, 40}, 0, 65, true}}, {}, false, nullptr});
    t.push_back({{whole(content::logo.second), {content::logo.parts, {0, 155, 100, 16}, 135, 131, true}}, {}, false, nullptr});
    // Title sequence and name entry.
    t.push_back({{whole(content::titleSequence.opening)}, {}, false, nullptr});
    t.push_back({{whole(content::titleSequence.second), {content::titleSequence.secondParts, {0, 0, 320, 194}, 0, 3, true}}, {}, false, clickAt(20, 20)});
    t.push_back({{whole(content::titleSequence.nameScreen), {content::titleSequence.nameParts, {100, 0, 220, 194}, 100, 3, true}},
                 {{170, 182, 90, 12}},
                 false,
                 [](HeadlessHost& p) {
                     p.type("TOUR");
                     p.key(13);
                 }});
    // Title screen builds 1 to 4: level picker, scene viewer, highscores, secret 1.
    t.push_back(titleStep(clickAt(20, titleRow)));
    t.push_back({{whole(content::title.levelPicker)}, {numberField(31, 115, 3)}, false, clickAt(22, 72)});
    t.push_back(titleStep(clickAt(245, titleRow)));
    t.push_back({{whole(content::title.sceneViewerBackground)}, sceneMasks(*set.scene(content::title.sceneViewerScene)), true, clickAt(160, 100)});
    t.push_back(titleStep(clickAt(150, titleRow)));
    t.push_back({{whole(content::highscoreScreen)}, {{78, 48, 186, 120}}, false, clickAt(20, 20)});
    t.push_back(titleStep(clickAt(168, 28)));
    t.push_back({{whole(content::secretPictures[0])}, {}, false, clickAt(20, 20)});
    // The fifth build shows the two hint pages, then the title again.
    t.push_back(titleStep(nullptr));
    t.push_back({{whole(content::title.extras)}, {}, false, clickAt(20, 20)});
    t.push_back({{whole(content::title.extrasParts)}, {}, false, clickAt(20, 20)});
    t.push_back(titleStep(clickAt(110, 60)));
    t.push_back({{whole(content::secretPictures[1])}, {}, false, clickAt(20, 20)});
    t.push_back(titleStep(clickAt(262, 50)));
    t.push_back({{whole(content::secretPictures[2])}, {}, false, clickAt(20, 20)});
    // The right button: bonus round 1 with the rules page.
    t.push_back(titleStep(clickAt(200, 150, 2)));
    addBonusRound(t, set, 1, true);
    // Every game type: solve levels (twelve in all, for every story stage
    // and both bonus rounds between levels), then leave by the end button.
    const int solves[gameTypeCount] = {3, 3, 2, 2, 2};
    int solved = 0;
    for (int type = 0; type < gameTypeCount; ++type) {
        // Type 0 clicks x 17, type 4 clicks x 81, then the title row starts the game.
        const int typeX = 16 * type + 17;
        t.push_back(titleStep([typeX](HeadlessHost& p) {
            p.waitMs(30);
            p.click(typeX, 125);
            p.waitMs(200);
            p.click(77, titleRow);
        }));
        // Only type 4 shows an intro picture before its board.
        if (type == 4) t.push_back({{whole(content::gameTypes[4].intro.picture)}, {}, false, clickAt(20, 20)});
        // The pointer starts where the start click left it and follows the last solving click, so
        // each board masks the pointer where it was left.
        std::pair<int, int> pointer{77, titleRow};
        for (int k = 0; k <= solves[type]; ++k) {
            // Levels are numbered across all types, so type 1 starts at level 4.
            const int level = solved + 1;
            Step board{{whole(backgrounds[type])}, boardMasks(set, type, pointer), true, nullptr};
            if (k == solves[type]) {
                const ButtonRect& end = content::gameTypes[type].buttons.end;
                board.act = clickAt((end.x1 + end.x2) / 2, (end.y1 + end.y2) / 2);
                t.push_back(std::move(board));
                break;
            }
            auto clicks = solvingClicks(dataDir, level, type);
            board.act = [clicks](HeadlessHost& p) {
                for (auto [x, y] : clicks) {
                    p.waitMs(30);
                    p.click(x, y);
                }
            };
            if (!clicks.empty()) pointer = clicks.back();
            t.push_back(std::move(board));
            // The level end blinks between ZAV51 and ZAV52, which differ only
            // in the score board; the numbers are the game's own.
            t.push_back({{whole(content::levelEnd.withBonus)}, {{44, 157, 120, 40}}, false, clickAt(20, 20)});
            for (const std::string& picture : storyOfStage(solved)) t.push_back({{whole(picture)}, {}, false, clickAt(20, 20)});
            ++solved;
            // The bonus rounds come after the sixth and twelfth solved levels.
            if (solved == 6) addBonusRound(t, set, 0, false);
            if (solved == 12) addBonusRound(t, set, 1, false);
            // The click-through pictures after a level leave the mouse at (20, 20).
            pointer = {20, 20};
        }
    }
    // The tour's final click on the title row; after this step index_ passes the end and the next
    // tick quits.
    t.push_back(titleStep(clickAt(300, titleRow)));
    return t;
}

}  // namespace zavik::data::tour
