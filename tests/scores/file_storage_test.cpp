// The highscore file on disk against what else happens to it: two games
// saving at once, paths that are no regular file, links, short files and
// the reason a write could not be made.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>

#include "game/game_fixture.h"
#include "sync_log.h"
#include "content/content.h"

namespace zavik::testing {
namespace {

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every byte equals value, at full table length, so the file's content can be matched to the save
// that wrote it.
std::vector<std::uint8_t> filledTable(std::uint8_t value) {
    return std::vector<std::uint8_t>(highscoreFileBytes, value);
}

// A child process that saves `bytes` and stops before each of its write,
// fsync and rename calls until the parent lets it go on. Its exit status
// says whether the save reported success.
struct HeldSaver {
    pid_t pid = -1;
    int reports = -1;  // a byte each time it stops; end of file when it ends
    // Write end of the pipe the child reads; each byte releases one held call.
    int go = -1;
    bool running = true;

    // The parent closes its copies of the child's pipe ends. Once the child exits, the reports
    // pipe has no writer, so read returns end of file instead of blocking. The child leaves with
    // _exit, which skips the destructors and stdio flushing inherited from the parent; it exits
    // with 3 if a pipe operation fails. Construction returns only once the child is held at its
    // first call.
    HeldSaver(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        int toParent[2];
        int toChild[2];
        if (::pipe(toParent) != 0 || ::pipe(toChild) != 0) throw std::runtime_error("pipe");
        pid = ::fork();
        if (pid == 0) {
            ::close(toParent[0]);
            ::close(toChild[1]);
            const int report = toParent[1];
            const int wait = toChild[0];
            syncHook() = [report, wait](const std::string&, const std::string&) {
                char c = 'h';
                if (::write(report, &c, 1) != 1 || ::read(wait, &c, 1) != 1) ::_exit(3);
                return 0;
            };
            FileStorage storage(file);
            const bool saved = storage.save(bytes);
            syncHook() = nullptr;
            ::_exit(saved ? 0 : 1);
        }
        ::close(toParent[1]);
        ::close(toChild[0]);
        reports = toParent[0];
        go = toChild[1];
        awaitStop();
    }

    // Until the child stops at its next call or ends.
    void awaitStop() {
        char c;
        if (::read(reports, &c, 1) != 1) running = false;
    }

    // Releases exactly one held call and waits for the next stop or the end, so when it returns
    // the file reflects that call. Once the child has ended it does nothing.
    void step() {
        if (!running) return;
        const char c = 'g';
        ASSERT_EQ(::write(go, &c, 1), 1);
        awaitStop();
    }

    // The exit status once it has ended.
    int finish() {
        while (running) step();
        // Releases all remaining calls first. A death by signal maps to 100 plus the signal
        // number, which keeps it apart from exit codes 0, 1 and 3.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(reports);
        ::close(go);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
    }
};

// Every order of A's and B's steps, four each (the calls of one save).
std::vector<std::string> interleavings(int a, int b) {
    // There are (a + b)! / (a! b!) orders, split by their first letter; 4 and 4 give 70.
    if (a == 0) return {std::string(static_cast<std::size_t>(b), 'B')};
    if (b == 0) return {std::string(static_cast<std::size_t>(a), 'A')};
    std::vector<std::string> out;
    for (const std::string& rest : interleavings(a - 1, b)) out.push_back("A" + rest);
    for (const std::string& rest : interleavings(a, b - 1)) out.push_back("B" + rest);
    return out;
}

// Each search starts after the previous hit, so in "AABBABAB" A lies at 0, 1 and 4 and the result
// is 4.
std::size_t thirdStep(const std::string& order, char who) {
    std::size_t at = order.find(who);
    for (int n = 1; n < 3; ++n) at = order.find(who, at + 1);
    return at;
}

// Each of the 70 orders starts from a freshly written old table. After every released call the
// file must hold one whole table, never a mix or a part. Both saves must report success, and the
// saver whose rename came later wins. Only the highscore file may remain in the directory.
TEST(HighscoreFileConcurrency, TwoGamesSavingAtOnceInEveryOrderLeaveOneWholeTableAndBothSucceed) {
    TempDir dir;
    const auto file = dir / content::highscoreFile;
    const auto old = filledTable(0x11);
    const auto fromA = filledTable(0xAA);
    const auto fromB = filledTable(0xBB);
    for (const std::string& order : interleavings(4, 4)) {
        SCOPED_TRACE("order " + order);
        dir.write(content::highscoreFile, old);
        // Both have made their own copy and stop before the first write.
        HeldSaver a(file, fromA);
        HeldSaver b(file, fromB);
        for (const char who : order) {
            (who == 'A' ? a : b).step();
            const auto now = fileBytes(file);
            ASSERT_TRUE(now == old || now == fromA || now == fromB)
                << "after a step of " << who << " the file holds " << now.size() << " bytes of another table";
        }
        EXPECT_EQ(a.finish(), 0) << "A reported a failure";
        EXPECT_EQ(b.finish(), 0) << "B reported a failure";
        // The rename is each one's third call: the later one's table stays.
        const bool aRenamedLast = thirdStep(order, 'A') > thirdStep(order, 'B');
        EXPECT_EQ(fileBytes(file), aRenamedLast ? fromA : fromB);
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{content::highscoreFile}) << "no copy is left behind";
    }
}

// A child runs `body` with stderr going to a file; the parent waits for it
// to end, at most `seconds`. The child's exit status, or nothing if it hung
// (then it is killed).
std::optional<int> runInChild(const std::filesystem::path& stderrFile, int seconds, const std::function<int()>& body) {
    // The child holds the write end of done until it exits, and that closes it, so poll sees the
    // read end ready. On timeout poll returns 0 and the child is killed; either way it is then
    // reaped. Stderr goes to the file through dup2 onto descriptor 2 before body runs, and body's
    // result becomes the exit status.
    int done[2];
    if (::pipe(done) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(done[0]);
        const int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::_exit(body());
    }
    ::close(done[1]);
    pollfd ended{done[0], POLLIN, 0};
    const bool finished = ::poll(&ended, 1, seconds * 1000) == 1;
    ::close(done[0]);
    if (!finished) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!finished) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Opening a FIFO for reading blocks until a writer appears, so the load runs in a child with a
// ten-second limit that turns a hang into a failure. Inside, a queued key answers the error
// screen. Success needs a refused load and colour 255 at x 114 on row fileErrorTextY + 2, from the
// drawn message.
TEST(HighscoreFilePaths, NoRegularFileIsRefusedAtOnceWithTheMessageAndALineOnStderr) {
    struct Case {
        const char* name;
        std::function<std::filesystem::path(const TempDir&)> make;
    };
    const Case cases[] = {
        {"a directory",
         [](const TempDir& d) {
             std::filesystem::create_directory(d / content::highscoreFile);
             return d / content::highscoreFile;
         }},
        {"a FIFO",
         [](const TempDir& d) {
             ::mkfifo((d / content::highscoreFile).c_str(), 0644);
             return d / content::highscoreFile;
         }},
        {"a link to a FIFO",
         [](const TempDir& d) {
             ::mkfifo((d / "fifo").c_str(), 0644);
             std::filesystem::create_symlink("fifo", d / content::highscoreFile);
             return d / content::highscoreFile;
         }},
        {"a device", [](const TempDir&) { return std::filesystem::path("/dev/null"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        Game& g = rig.g();
        rig.platform.setQuitWhenScriptEnds(false);
        // The error screen needs a font to draw the message whose pixel the child checks.
        rig.dir.write("data/C_Z66.FNT", blockFont());
        loadFont(g.font, g.data, content::font);
        const std::filesystem::path path = c.make(rig.dir);
        const auto said = rig.dir / "stderr";
        const std::optional<int> status = runInChild(said, 10, [&] {
            FileStorage storage(path);
            rig.platform.key(' ');
            g.highscores = HighscoreTable{};
            const bool loaded = loadHighscores(g.highscores, storage, g.data, g.errorScreen());
            const bool shown = g.video.screen[(fileErrorTextY + 2) * screenWidth + 114] == 255;
            return !loaded && shown ? 0 : 1;
        });
        ASSERT_TRUE(status.has_value()) << "the read hung";
        EXPECT_EQ(*status, 0) << "refused, with the message on the screen";
        EXPECT_EQ(fileText(said), "zavik: cannot read the highscore file " + path.string() + ": not a regular file\n");
    }
}

// A save through a link must write the file that the chain ends at. The link stays a link with its
// stored target unchanged, and the target gets the new table even if it did not exist. A load
// through the link then reads that table back. The hop case puts a second link in the chain.
TEST(HighscoreFilePaths, ASaveReplacesWhatALinkPointsToAndTheLinkStays) {
    struct Case {
        const char* name;
        const char* linkTarget;  // as stored in the link
        const char* target;      // where the table ends up, below the directory
        bool targetExists;
    };
    const Case cases[] = {
        {"relative", "tables/mine.dat", "tables/mine.dat", true},
        {"through a second link", "hop", "tables/mine.dat", true},
        {"to a file not there yet", "tables/new.dat", "tables/new.dat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir / "tables");
        if (c.targetExists) dir.write(c.target, filledTable(0x11));
        if (std::string(c.linkTarget) == "hop") std::filesystem::create_symlink("tables/mine.dat", dir / "hop");
        std::filesystem::create_symlink(c.linkTarget, dir / content::highscoreFile);
        FileStorage storage(dir / content::highscoreFile);
        ASSERT_TRUE(storage.save(filledTable(0x22)));
        EXPECT_TRUE(std::filesystem::is_symlink(dir / content::highscoreFile));
        EXPECT_EQ(std::filesystem::read_symlink(dir / content::highscoreFile), c.linkTarget);
        EXPECT_EQ(fileBytes(dir / c.target), filledTable(0x22));
        EXPECT_EQ(storage.load(highscoreFileBytes).bytes, filledTable(0x22));
    }
}

// Sizes 0, 100 and 289 fall short of the 290-byte table. Load still reports read, returns exactly
// the bytes present and names the size on stderr. A whole table, below, logs nothing.
TEST(HighscoreFilePaths, ShortOrEmptyTableIsReadAndNamedOnStderr) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{100}, highscoreFileBytes - 1}) {
        SCOPED_TRACE(size);
        TempDir dir;
        dir.write(content::highscoreFile, std::vector<std::uint8_t>(size, 7));
        FileStorage storage(dir / content::highscoreFile);
        ::testing::internal::CaptureStderr();
        const StoredFile file = storage.load(highscoreFileBytes);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "zavik: the highscore file " + storage.path().string() + " is short: " + std::to_string(size) +
                      " of 290 bytes\n");
        EXPECT_EQ(file.state, StoredFile::State::read);
        EXPECT_EQ(file.bytes.size(), size);
    }
    // A whole table says nothing.
    TempDir dir;
    dir.write(content::highscoreFile, filledTable(7));
    FileStorage storage(dir / content::highscoreFile);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(storage.load(highscoreFileBytes).bytes, filledTable(7));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(HighscoreFilePaths, ADirectoryThatCannotBeMadeGivesItsOwnReason) {
    // Root may write anywhere: the save runs as nobody in a directory that
    // only its owner may change.
    TempDir dir;
    // Both the directory and locked get mode 0711, so another user may pass through but not add
    // entries. Creating locked/zavik for the table therefore fails with EACCES.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_exec);
    std::filesystem::create_directory(dir / "locked");
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_exec);
    const auto path = dir / "locked" / "zavik" / content::highscoreFile;
    // Kept outside the restricted tree, in the system temporary directory, and removed at the end.
    const auto said = std::filesystem::temp_directory_path() / ("zavik-stderr-" + std::to_string(::getpid()));
    const std::optional<int> status = runInChild(said, 10, [&] {
        // Group is dropped before user because once setuid has dropped root the process may no
        // longer change its group; 3 marks a failed drop.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
        FileStorage storage(path);
        // Exit 0 means the save was refused, 1 that it succeeded.
        return storage.save(filledTable(1)) ? 1 : 0;
    });
    ASSERT_TRUE(status.has_value());
    ASSERT_NE(*status, 3) << "could not become another user";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(fileText(said), "zavik: cannot write the highscore file " + path.string() + ": " +
                                  std::strerror(EACCES) + "\n");
    std::filesystem::remove(said);
}

}  // namespace
}  // namespace zavik::testing
