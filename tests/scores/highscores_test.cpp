// The highscore table: insertion order, its file (player's copy, factory
// table, failed reads and writes) and names that fill their whole field.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "game/game_fixture.h"
#include "sync_log.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

// Slots 1..9 hold scores 100..900 (slot 0: 0), names "S0".."S9".
HighscoreTable ladder() {
    // Scores rise with the slot, so slot 9 holds first place and slot 0 the lowest entry, the
    // order insertHighscore keeps.
    HighscoreTable t;
    for (int slot = 0; slot < highscoreSlots; ++slot) {
        // Two letters and a terminating zero: slot 3 is named "S3".
        const char name[] = {'S', static_cast<char>('0' + slot), 0};
        t.setName(slot, name);
        t.setScore(slot, 100 * slot);
        // Level equal to the slot and start level 1 for every slot, so two ladders compare equal
        // byte for byte, as the failure test relies on.
        t.setLevel(slot, static_cast<std::int16_t>(slot));
        t.setStartLevel(slot, 1);
    }
    return t;
}

// Slot 0 comes first, in the same order as Case::order.
std::vector<std::string> names(const HighscoreTable& t) {
    std::vector<std::string> out;
    for (int slot = 0; slot < highscoreSlots; ++slot) out.push_back(t.name(slot));
    return out;
}

// Reads the whole file; a file that cannot be opened gives an empty vector, which no expected
// content equals.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(InsertHighscore, NewResultClimbsPastLowerScoresOnlyAndSetsTheChangedFlag) {
    struct Case {
        const char* name;
        std::int32_t score;
        bool changed;
        std::vector<std::string> order;  // slot 0 .. slot 9
    };
    // The entry goes into slot 0 and climbs past each higher slot whose score is strictly lower.
    // 500 passes 100 to 400 but not the equal 500, so it ends in slot 4. 100 cannot pass the equal
    // 100 of slot 1 and stays, so changed is false although S0 was overwritten.
    const Case cases[] = {
        {"equal to the ninth place: stays in the entry slot", 100, false,
         {"NEW", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9"}},
        {"equal to the fifth place: stops below it", 500, true,
         {"S1", "S2", "S3", "S4", "NEW", "S5", "S6", "S7", "S8", "S9"}},
        {"above everything: first place, the ninth drops to slot 0", 5000, true,
         {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "NEW"}},
        {"negative: stays", -5, false, {"NEW", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        Game& g = rig.g();
        g.highscores = ladder();
        // The name the game would have typed; strcpy needs playerName to hold at least four bytes.
        std::strcpy(g.state.playerName.data(), "NEW");
        g.state.score = c.score;
        // Level 42 and start level 7 match no ladder value, so finding them beside "NEW" shows
        // that the whole record moved, not just the name.
        g.state.level = 42;
        g.state.startLevel = 7;
        const GameState& s = g.state;
        // The record is built from the game state, field by field, as the game passes it in.
        EXPECT_EQ(insertHighscore(g.highscores, {s.playerName.data(), s.score, s.level, s.startLevel}), c.changed);
        // Compares all ten names at once, so a wrong drop or shift anywhere fails with the full
        // order printed.
        EXPECT_EQ(names(g.highscores), c.order);
        int slot = 0;
        while (g.highscores.name(slot) != "NEW") ++slot;
        // Every expected order holds "NEW", so the search above ends inside the table.
        EXPECT_EQ(g.highscores.score(slot), c.score);
        EXPECT_EQ(g.highscores.level(slot), 42);
        EXPECT_EQ(g.highscores.startLevel(slot), 7);
    }
}

TEST(HighscoreTable, NameWithoutZeroIsCutAtTwentyCharacters) {
    HighscoreTable t;
    // Fills slot 1's whole name field with 'Q' and no terminating zero; the names lie one after
    // another at the start of the bytes.
    for (int i = 0; i < highscoreNameBytes; ++i) t.bytes[static_cast<std::size_t>(highscoreNameBytes + i)] = 'Q';
    t.bytes[2 * highscoreNameBytes] = 'R';  // the next slot's name starts right after
    // name stops at the field's end instead of running on into slot 2's 'R'.
    EXPECT_EQ(t.name(1), std::string(20, 'Q'));
}

TEST(HighscoreFile, ThePlayersCopyStartsFromTheFactoryTableAndTheDataStaysUntouched) {
    Rig rig;
    Game& g = rig.g();
    // The factory table as file bytes, used both as the data file and as the later expectation.
    const auto factory = tableBytes(factoryTable());
    rig.dir.write("data/ZAVIKHI.DAT", factory);
    const auto playersFile = rig.dir.path() / "home" / "zavik" / content::highscoreFile;
    FileStorage players(playersFile);
    // With no player's file yet, the table comes from the factory data file.
    loadHighscores(g.highscores, players, g.data, g.errorScreen());
    EXPECT_EQ(g.highscores.bytes, factoryTable().bytes);
    // Changes the table so the player's copy can be told apart from the factory one when it is
    // loaded again.
    g.highscores.setScore(9, 99999);
    saveHighscores(g.highscores, players, g.errorScreen());
    // Saving writes only the player's copy; the data directory's table keeps its bytes.
    EXPECT_EQ(fileBytes(rig.dir.path() / "data" / content::highscoreFile), factory);
    EXPECT_EQ(fileBytes(playersFile).size(), highscoreFileBytes);
    // A default table replaces the loaded one, so a score of 99999 read back can only come from
    // the player's file.
    HighscoreTable again;
    g.highscores = again;
    loadHighscores(g.highscores, players, g.data, g.errorScreen());  // now the player's copy
    EXPECT_EQ(g.highscores.score(9), 99999);
}

TEST(HighscoreFile, FailuresShowTheMessageAndKeepWhatThereWas) {
    Rig rig;
    Game& g = rig.g();
    // Ending the script must not end the run here: each message below waits for a queued key, and
    // the test goes on after it.
    rig.platform.setQuitWhenScriptEnds(false);
    // A font on disk is needed for the error text to draw any pixels.
    rig.dir.write("data/C_Z66.FNT", blockFont());
    loadFont(g.font, g.data, content::font);
    // Clears page 0, queues the Space the message waits for, and runs the action. It then checks
    // one pixel of the centred text, two rows below fileErrorTextY at column 114, and that the key
    // was consumed.
    auto messageShownAndKeyTaken = [&](auto action) {
        fillPage(g.video, 0, screenPage);
        rig.platform.key(' ');
        action();
        // "FEHLER HIGHSCORE" centred; the key was taken.
        const bool shown = g.video.screen[(fileErrorTextY + 2) * screenWidth + 114] == 255;
        return shown && !rig.machine.keyWaiting();
    };

    // No player's file and no factory table: the table stays as it was.
    g.highscores = ladder();
    // g.scores is the player's storage; with neither it nor the data file present the load fails
    // and must leave the ladder in place.
    EXPECT_TRUE(messageShownAndKeyTaken([&] { loadHighscores(g.highscores, g.scores, g.data, g.errorScreen()); }));
    EXPECT_EQ(g.highscores.bytes, ladder().bytes);

    // A write that cannot be made keeps the old file whole.
    const std::vector<std::uint8_t> old = tableBytes(factoryTable());
    // The existing player's file, which a failed save must leave byte for byte.
    rig.dir.write(content::highscoreFile, old);
    // The disk fails the new copy.
    syncHook() = [](const std::string& call, const std::string& name) {
        return call == "fsync" && name.starts_with("ZAVIKHI.DAT.tmp") ? EIO : 0;
    };
    EXPECT_TRUE(messageShownAndKeyTaken([&] { saveHighscores(g.highscores, g.scores, g.errorScreen()); }));
    EXPECT_EQ(fileBytes(rig.dir.path() / content::highscoreFile), old);
    // A reset whose write fails still shows the factory entries.
    EXPECT_TRUE(messageShownAndKeyTaken([&] { resetHighscores(g.highscores, g.scores, g.errorScreen()); }));
    EXPECT_EQ(g.highscores.name(5), "KRAVENTIX");
    EXPECT_EQ(g.highscores.score(5), 2000);
    EXPECT_EQ(fileBytes(rig.dir.path() / content::highscoreFile), old);

    // With the hook cleared, the directory must hold no "ZAVIKHI.DAT." copy left from either
    // failed write.
    syncHook() = nullptr;
    EXPECT_EQ(std::vector<std::string>{}, [&] {
        std::vector<std::string> copies;
        for (const auto& e : std::filesystem::directory_iterator(rig.dir.path()))
            if (e.path().filename().string().starts_with("ZAVIKHI.DAT.")) copies.push_back(e.path().filename());
        return copies;
    }()) << "a failed copy is removed";

    // Success shows nothing.
    fillPage(g.video, 0, screenPage);
    // A good save leaves the checked pixel at its cleared 0.
    saveHighscores(g.highscores, g.scores, g.errorScreen());
    EXPECT_EQ(g.video.screen[(fileErrorTextY + 2) * screenWidth + 114], 0);
}

TEST(HighscoreFile, AWriteIsOnTheDiskBeforeItReplacesTheOldTableAndALeftoverIsNeverRead) {
    Rig rig;
    Game& g = rig.g();
    const auto old = tableBytes(factoryTable());
    rig.dir.write(content::highscoreFile, old);
    // A write killed before its rename left a torn copy that we cannot write to.
    rig.dir.write("ZAVIKHI.DAT.tmp", std::vector<std::uint8_t>(17, 0xEE));
    std::filesystem::permissions(rig.dir / "ZAVIKHI.DAT.tmp", std::filesystem::perms::owner_read);
    // So did a game that has ended since; a game still running keeps its copy.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string endedCopy = "ZAVIKHI.DAT.tmp-" + std::to_string(ended) + "-7";
    // The parent of the test process is still running, so a copy carrying its pid counts as a live
    // game's.
    const std::string runningCopy = "ZAVIKHI.DAT.tmp-" + std::to_string(::getppid()) + "-7";
    rig.dir.write(endedCopy, {1});
    rig.dir.write(runningCopy, {2});
    // None of the leftover copies may be read: the table equals the real file.
    loadHighscores(g.highscores, g.scores, g.data, g.errorScreen());
    EXPECT_EQ(std::vector<std::uint8_t>(g.highscores.bytes.begin(), g.highscores.bytes.end()), old);

    g.highscores.setScore(9, 4711);
    // From here the log holds only the calls of the next save.
    syncLog().clear();
    saveHighscores(g.highscores, g.scores, g.errorScreen());
    const std::string dir = rig.dir.path().filename().string();
    // Exactly three steps: fsync of the new copy, its rename over the table, then fsync of the
    // directory so that the rename itself is kept.
    ASSERT_EQ(syncLog().size(), 3u) << ::testing::PrintToString(syncLog());
    // The copy's name is taken from the first entry after "fsync ", since the save chooses its
    // suffix.
    const std::string copy = syncLog()[0].substr(std::string("fsync ").size());
    EXPECT_TRUE(copy.starts_with("ZAVIKHI.DAT.tmp-")) << copy;
    EXPECT_EQ(syncLog(), (std::vector<std::string>{"fsync " + copy, "rename " + copy + " ZAVIKHI.DAT", "fsync " + dir}));
    EXPECT_EQ(fileBytes(rig.dir / content::highscoreFile),
              std::vector<std::uint8_t>(g.highscores.bytes.begin(), g.highscores.bytes.end()));
    // The save removes the torn copy and the ended game's copy but leaves the running game's.
    EXPECT_FALSE(std::filesystem::exists(rig.dir / "ZAVIKHI.DAT.tmp"));
    EXPECT_FALSE(std::filesystem::exists(rig.dir / endedCopy));
    EXPECT_TRUE(std::filesystem::exists(rig.dir / runningCopy));
}

TEST(HighscoreFile, AFailedWriteNamesTheFileAndTheReasonOnStderr) {
    Rig rig;
    Game& g = rig.g();
    rig.platform.setQuitWhenScriptEnds(false);
    rig.dir.write("data/C_Z66.FNT", blockFont());
    loadFont(g.font, g.data, content::font);
    // A plain file stands where a directory is needed, so opening any path under it fails with
    // ENOTDIR.
    rig.dir.write("blocker", {1});  // a file where the directory should be
    FileStorage blocked(rig.dir / "blocker" / content::highscoreFile);
    // Save and reset both write the file, and each must report its failure.
    const std::function<void()> writes[] = {
        [&] { saveHighscores(g.highscores, blocked, g.errorScreen()); },
        [&] { resetHighscores(g.highscores, blocked, g.errorScreen()); },
    };
    for (const auto& write : writes) {
        fillPage(g.video, 0, screenPage);
        // The Space taken by the error screen that each failed write shows.
        rig.platform.key(' ');
        ::testing::internal::CaptureStderr();
        write();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(g.video.screen[(fileErrorTextY + 2) * screenWidth + 114], 255);  // and "FEHLER HIGHSCORE" as ever
        // One line: the program name, the full path and strerror's text, ended by a newline.
        EXPECT_EQ(said, "zavik: cannot write the highscore file " + blocked.path().string() + ": " +
                            std::strerror(ENOTDIR) + "\n");
    }
    // A read that fails (no file yet, on the first start) is no news on stderr.
    rig.platform.key(' ');
    ::testing::internal::CaptureStderr();
    // Fails the same way as the writes did, yet prints nothing.
    loadHighscores(g.highscores, blocked, g.data, g.errorScreen());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(HighscoreFile, ShortFileFillsOnlyTheStart) {
    Rig rig;
    Game& g = rig.g();
    const auto full = tableBytes(factoryTable());
    // Only the first 100 bytes of a full table.
    rig.dir.write(content::highscoreFile, std::vector<std::uint8_t>(full.begin(), full.begin() + 100));
    g.highscores = ladder();
    loadHighscores(g.highscores, g.scores, g.data, g.errorScreen());
    // Slot 0's name lies within those bytes and now reads the factory name.
    EXPECT_EQ(g.highscores.name(0), "KRAVENTIX");
    EXPECT_EQ(g.highscores.score(9), 900);  // beyond the 100 bytes: as before
}

}  // namespace
}  // namespace zavik::testing
