// A session recorded with the machine's recorder and played back from the
// recorded script alone: the same frames in the same order, the same
// highscore file, the same end.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "game/game_fixture.h"
#include "machine/script_file.h"
#include "machine/input_recorder.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

namespace fs = std::filesystem;

// Passes everything to a headless host and keeps a fingerprint of every
// frame shown. With `lagging`, its clock behaves like a window's: the game
// starts 1.5 s after the clock did, and showing a frame takes an uneven
// 0 to 40 ms, so frames often come late and the 70 Hz beat slips.
struct FrameLog : Host {
    FrameLog(HeadlessHost& inner, bool lagging) : inner(inner), lagging(lagging) {
        if (lagging) inner.setClockMs(1500);
    }
    void show(const Frame& f) override {
        const std::string_view screen(reinterpret_cast<const char*>(f.screen), screenBytes);
        const std::string_view palette(reinterpret_cast<const char*>(f.palette), paletteBytes);
        frames.push_back(std::hash<std::string_view>{}(screen) * 31 + std::hash<std::string_view>{}(palette));
        inner.show(f);
        if (lagging) inner.setClockMs(inner.ticksMs() + (frames.size() * 37) % 41);
    }
    void refresh(const Frame& f) override { inner.refresh(f); }
    void pollEvents(PollReason r, std::vector<HostEvent>& out) override { inner.pollEvents(r, out); }
    bool quitRequested() const override { return inner.quitRequested(); }
    std::uint64_t ticksMs() override { return inner.ticksMs(); }
    std::int64_t wallClockSeconds() override { return inner.wallClockSeconds(); }
    void sleepMs(std::uint32_t ms) override { inner.sleepMs(ms); }
    void waitForInput(std::uint32_t ms) override { inner.waitForInput(ms); }
    HeadlessHost& inner;
    bool lagging;
    std::vector<std::size_t> frames;
};

struct Session {
    std::vector<std::size_t> frames;
    std::string console;
    std::string scores;
    std::int32_t score = 0;
    int status = -1;
};

// Runs the game on the small data set; `drive` queues the input.
Session play(const fs::path& dir, const std::function<void(HeadlessHost&)>& drive, InputRecorder* recorder,
             bool lagging = false) {
    writeSmallDataSet(dir / "data");
    HeadlessHost host;
    FrameLog log(host, lagging);
    Machine machine(log);
    machine.setRecorder(recorder);
    FileStorage storage(dir / content::highscoreFile);
    Game game(machine, DataDir(dir / "data"), storage);
    drive(host);
    std::ostringstream console;
    Session s;
    s.status = runZavik(game, console);
    if (recorder) recorder->finish(machine.looksDone());
    s.frames = log.frames;
    s.console = console.str();
    std::ifstream in(dir / content::highscoreFile, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    s.scores = bytes.str();
    s.score = game.state.bestScore;
    return s;
}

TEST(Recording, TheRecordedScriptPlaysTheSameGameAgain) {
    TempDir t;
    const fs::path recorded = t / "session.txt";
    Session original;
    {
        InputRecorder recorder(recorded);
        ASSERT_TRUE(recorder.ok());
        std::unique_ptr<ScreenDriver> driver;
        int titles = 0, boards = 0;
        original = play(t / "original", [&](HeadlessHost& p) {
            p.setWallClock(1'712'345'678);
            driver = std::make_unique<ScreenDriver>(p);
            reachTitle(*driver, p, "rec");
            driver->on(content::title.picture, [&] { driver->click(titles++ == 0 ? 70 : 300, 168); });
            // Solve the first board with one click, leave the second by its end button.
            driver->onLive(content::gameTypes[1].background, [&] { boards++ == 0 ? driver->click(10, 10) : driver->click(219, 170); });
            driver->onLive(content::levelEnd.withBonus, [&] { driver->click(awayX, awayY); });
            for (const char* picture : {content::storySteps[0].pictures[2], content::storySteps[0].pictures[4]})
                driver->on(picture, [&] { driver->click(awayX, awayY); });
            driver->start();
        }, &recorder);
        ASSERT_FALSE(driver->timedOut());
        ASSERT_EQ(boards, 2) << ::testing::PrintToString(driver->seen());
    }
    std::ifstream in(recorded);
    std::string first;
    std::getline(in, first);
    std::getline(in, first);
    EXPECT_EQ(first, "clock 1712345678") << "the clock line comes first";

    const Session replay = play(t / "replay", [&](HeadlessHost& p) {
        std::string error;
        ASSERT_TRUE(loadScript(p, recorded, error)) << error;
    }, nullptr);

    EXPECT_EQ(replay.status, original.status);
    EXPECT_EQ(replay.console, original.console);
    EXPECT_GT(original.score, 0);
    EXPECT_EQ(replay.score, original.score);
    EXPECT_EQ(replay.scores, original.scores) << "the highscore file, byte for byte";
    ASSERT_EQ(replay.frames.size(), original.frames.size());
    EXPECT_TRUE(replay.frames == original.frames) << "the same screens in the same order";
}

// The bonus round counts frames, not milliseconds: on a window's clock the
// frames come late, and a replay on the headless clock must still see every
// shot in the same frame, with the same random targets.
TEST(Recording, ABonusRoundPlayedOnAWindowsClockReplaysShotForShot) {
    TempDir t;
    const fs::path recorded = t / "session.txt";
    Session original;
    {
        InputRecorder recorder(recorded);
        ASSERT_TRUE(recorder.ok());
        std::unique_ptr<ScreenDriver> driver;
        int titles = 0;
        original = play(t / "original", [&](HeadlessHost& p) {
            p.setWallClock(1'712'345'678);
            driver = std::make_unique<ScreenDriver>(p);
            reachTitle(*driver, p, "rec");
            driver->on("ZAV0A.QPC", [&] { titles++ == 0 ? driver->click(awayX, awayY, 2) : driver->click(300, 168); });
            for (const char* picture : {"ZAV999.QPC", "ZAV998.QPC", "ZAV997.QPC"})
                driver->on(picture, [&] { driver->click(awayX, awayY); });
            driver->onLive("ZAV21A.QPC", [&] {
                p.moveTo(aimX, aimY);
                for (int shot = 0; shot < 3; ++shot) {
                    p.waitMs(500 + 70 * static_cast<std::uint32_t>(shot));
                    p.press();
                    p.waitMs(30);
                    p.release();
                }
                p.waitMs(400);
                p.click(10, 190);  // the exit corner
            });
            driver->start();
        }, &recorder, true);
        ASSERT_FALSE(driver->timedOut());
        ASSERT_EQ(driver->timesSeen("ZAV997.QPC"), 1) << ::testing::PrintToString(driver->seen());
    }
    ASSERT_GT(original.score, 3 * 525) << "every shot hit";

    const Session replay = play(t / "replay", [&](HeadlessHost& p) {
        std::string error;
        ASSERT_TRUE(loadScript(p, recorded, error)) << error;
    }, nullptr);

    EXPECT_EQ(replay.score, original.score);
    EXPECT_EQ(replay.scores, original.scores) << "the highscore file, byte for byte";
    EXPECT_EQ(replay.console, original.console);
    EXPECT_TRUE(replay.frames == original.frames) << "the same screens in the same order";
}

}  // namespace
}  // namespace zavik::testing
