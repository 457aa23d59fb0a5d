// What the desktop game keeps and writes: settings, screenshots, the paused
// clock and the icon.
#include <png.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "machine/icon.h"
#include "host/desktop/desktop_session.h"
#include "host/desktop/pause_clock.h"
#include "host/desktop/screenshot.h"
#include "host/desktop/settings.h"
#include "support/test_support.h"

namespace zavik {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Reads the whole file in binary mode so that bytes come back unchanged. A file that cannot be
// opened yields an empty string. The screenshot test uses it to prove that a foreign file keeps
// its contents.
std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every field gets a value other than its default, so the round trip can only pass if each one is
// actually written and read back.
TEST(Settings, EverythingRemembered) {
    Settings s;
    s.windowWidth = 960;
    s.windowHeight = 720;
    s.windowX = -20;
    s.windowY = 35;
    s.fullscreen = true;
    s.scaling = Scaling::integer;
    s.pauseUnfocused = true;
    s.language = Language::english;
    s.skipIntro = true;
    std::string error;
    const auto back = parseSettings(settingsText(s), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->windowWidth, 960);
    EXPECT_EQ(back->windowHeight, 720);
    EXPECT_EQ(back->windowX, -20);
    EXPECT_EQ(back->windowY, 35);
    EXPECT_TRUE(back->fullscreen);
    EXPECT_EQ(back->scaling, Scaling::integer);
    EXPECT_TRUE(back->pauseUnfocused);
    EXPECT_EQ(back->language, Language::english);
    EXPECT_TRUE(back->skipIntro);

    // A comment, a blank line, a section header and a CRLF ending are all accepted and leave every
    // default in place. windowX tests false here while the round trip gives -20, so an unset
    // position differs from any remembered one.
    const auto defaults = parseSettings("# nothing yet\n\n[window]\r\n", error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->windowWidth, 0);
    EXPECT_FALSE(defaults->windowX);
    EXPECT_EQ(defaults->scaling, Scaling::sharp);
    EXPECT_EQ(defaults->language, Language::german) << "a file from before the choice keeps German";
    EXPECT_FALSE(defaults->skipIntro) << "a first run shows the intro";
}

// Each text must reject the whole file and leave a non-empty reason. The cases are a non-number, a
// width without a height, unknown values or keys, a line with no '=', a negative size, trailing
// junk after a number, and an empty language.
TEST(Settings, ABrokenFileIsIgnoredWhole) {
    for (const char* text : {"width=wide\n", "width=640\n", "scaling=blurry\n", "colour=blue\n", "fullscreen=yes\n",
                             "just words\n", "width=-5\nheight=400\n", "x=12abc\n", "language=fr\n", "language=\n"}) {
        std::string error;
        EXPECT_FALSE(parseSettings(text, error)) << text;
        EXPECT_NE(error, "") << text;
    }
}

// An absolute config directory gets zavik/zavik.ini appended. A relative one falls back to the
// home's .config, and with neither path the result is an empty path.
TEST(Settings, LoadedWithAReasonWhenBrokenAndSavedWhole) {
    TempDir t;
    const fs::path file = settingsFile((t.path() / "config").c_str(), "/home/nobody");
    EXPECT_EQ(file, t.path() / "config" / "zavik" / "zavik.ini");
    EXPECT_EQ(settingsFile("relative", "/home/p"), fs::path("/home/p/.config/zavik/zavik.ini"));
    EXPECT_EQ(settingsFile(nullptr, nullptr), fs::path());

    std::string problem;
    // A file that does not exist yet gives the defaults and no problem.
    EXPECT_EQ(loadSettings(file, problem).windowWidth, 0);
    EXPECT_EQ(problem, "") << "no file yet is no problem";

    fs::create_directories(file.parent_path());
    std::ofstream(file) << "width=800\nheight=600\nscaling=nearest\nfullscreen=maybe\n";
    const Settings broken = loadSettings(file, problem);
    EXPECT_NE(problem.find("line 4"), std::string::npos) << problem;
    EXPECT_EQ(broken.windowWidth, 0) << "nothing is taken from a broken file";
    EXPECT_EQ(broken.scaling, Scaling::sharp);

    Settings s;
    s.windowWidth = 800;
    s.windowHeight = 600;
    s.scaling = Scaling::nearest;
    std::string error;
    ASSERT_TRUE(saveSettings(file, s, error)) << error;
    problem.clear();
    EXPECT_EQ(loadSettings(file, problem).scaling, Scaling::nearest);
    EXPECT_EQ(problem, "");
    // Counting the directory's entries shows that the save leaves only zavik.ini behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left behind";

    // A directory where the file should be: not readable, and not replaceable.
    const fs::path blocked = t.path() / "blocked" / "zavik.ini";
    // With a directory at the file's path, loading must report a problem, and saving must fail
    // without removing that directory.
    fs::create_directories(blocked);
    problem.clear();
    loadSettings(blocked, problem);
    EXPECT_NE(problem, "");
    EXPECT_FALSE(saveSettings(blocked, s, error));
    EXPECT_TRUE(fs::is_directory(blocked));
    // The error must describe a real failure, not the "Success" text that a zero error code would
    // produce.
    EXPECT_EQ(error.find("Success"), std::string::npos) << error;
}

// Width, height and the first pixel of a PNG file.
struct PngInfo {
    unsigned width = 0, height = 0;
    std::uint32_t first = 0;
};
// Decodes with libpng's simplified API and forces three bytes per pixel. It returns zeros if the
// file cannot be read. The first pixel is packed as 0xRRGGBB.
PngInfo readPng(const fs::path& file) {
    PngInfo info;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return info;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return info;
    info.width = image.width;
    info.height = image.height;
    info.first = static_cast<std::uint32_t>(rgb[0]) << 16 | rgb[1] << 8 | rgb[2];
    return info;
}

// The command line says what this run does; the settings keep what it said
// last, and what it did not say stays as remembered.
TEST(Settings, TheCommandLineOverridesWhatIsRememberedEitherWay) {
    TempDir t;
    // openDesktopSession reads the settings through XDG_CONFIG_HOME, so the test points that
    // variable at its temporary directory. It keeps the earlier value so it can restore it at the
    // end.
    const char* configBefore = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = configBefore ? configBefore : "";
    setenv("XDG_CONFIG_HOME", (t.path() / "config").c_str(), 1);
    const fs::path file = settingsFile((t.path() / "config").c_str(), nullptr);
    Settings remembered;
    remembered.fullscreen = true;
    remembered.pauseUnfocused = true;
    remembered.scaling = Scaling::nearest;
    std::string error;
    ASSERT_TRUE(saveSettings(file, remembered, error)) << error;

    struct Case {
        WindowRequest request;
        bool fullscreen, pauseUnfocused;
        Scaling scaling;
    };
    WindowRequest windowed;  // --windowed --no-pause-unfocused
    windowed.fullscreen = false;
    windowed.pauseUnfocused = false;
    WindowRequest integer;  // --scaling integer
    integer.scaling = "integer";
    // An empty request keeps all three remembered values. The windowed request overrides only
    // fullscreen and pausing, and the integer request overrides only the scaling.
    const Case cases[] = {
        {WindowRequest{}, true, true, Scaling::nearest},
        {windowed, false, false, Scaling::nearest},
        {integer, true, true, Scaling::integer},
    };
    for (const Case& c : cases) {
        std::string problem;
        const DesktopSession session = openDesktopSession(c.request, problem);
        EXPECT_TRUE(problem.empty()) << problem;
        const WindowOptions w = windowOptionsFor(session, c.request);
        EXPECT_EQ(w.fullscreen, c.fullscreen);
        EXPECT_EQ(w.pauseUnfocused, c.pauseUnfocused);
        EXPECT_EQ(w.scaling, c.scaling);
    }
    if (configBefore) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

TEST(Screenshot, NumberedNeverOverwritingInThePicturesDirectory) {
    TempDir t;
    // An absolute pictures path from the environment gets zavik appended. An empty one falls back
    // to Pictures under the home, and with neither path the result is empty.
    EXPECT_EQ(screenshotDir((t.path() / "pics").c_str(), "/home/p"), t.path() / "pics" / "zavik");
    EXPECT_EQ(screenshotDir("", "/home/p"), fs::path("/home/p/Pictures/zavik"));
    EXPECT_EQ(screenshotDir(nullptr, nullptr), fs::path());

    // The desktop's own name for the pictures directory (a German one here).
    const fs::path config = t.path() / "config";
    fs::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // With no environment value, the PICTURES line in the config directory's user-dirs.dirs
    // decides, with $HOME expanded.
    EXPECT_EQ(screenshotDir(nullptr, "/home/p", config.c_str()), fs::path("/home/p/Bilder/zavik"));
    EXPECT_EQ(screenshotDir((t.path() / "pics").c_str(), "/home/p", config.c_str()), t.path() / "pics" / "zavik")
        << "the environment comes first";
    struct Case {
        const char* text;
        const char* dir;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"/data/Fotos\"\n", "/data/Fotos"},
        {"  XDG_PICTURES_DIR=\"$HOME/Bilder\"\r\n", "/home/p/Bilder"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},          // the home itself: none of its own
        {"XDG_PICTURES_DIR=$HOME/Bilder\n", ""},          // not quoted
        {"XDG_PICTURES_DIR=\"Bilder\"\n", ""},          // relative
        {"#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", ""},
    };
    // Only a quoted, absolute path (or one under $HOME) is accepted, even with leading spaces or
    // CRLF. The home itself, unquoted, relative or commented-out lines give an empty path.
    for (const Case& c : cases) EXPECT_EQ(picturesDirIn(c.text, "/home/p"), fs::path(c.dir)) << c.text;

    const fs::path dir = t.path() / "pics" / "zavik";
    // Opaque 0xFF336699 pixels must come back as 0x336699, which confirms that alpha is dropped
    // and the channel order is kept.
    std::vector<std::uint32_t> picture(320 * 200, 0xFF336699u);
    std::string error;
    const auto first = saveScreenshot(dir, 320, 200, picture, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->filename(), "zavik-0001.png");
    const PngInfo png = readPng(*first);
    EXPECT_EQ(png.width, 320u);
    EXPECT_EQ(png.height, 200u);
    EXPECT_EQ(png.first, 0x336699u);

    // After the highest number there, whatever else lies around.
    std::ofstream(dir / "zavik-0041.png") << "someone's";
    std::ofstream(dir / "holiday.png") << "x";
    const auto next = saveScreenshot(dir, 320, 200, picture, error);
    ASSERT_TRUE(next) << error;
    EXPECT_EQ(next->filename(), "zavik-0042.png");
    EXPECT_EQ(fileText(dir / "zavik-0041.png"), "someone's");
    EXPECT_EQ(readPng(dir / "zavik-0001.png").width, 320u);

    // An empty directory fails. So does one whose parent is a regular file, since it cannot be
    // created.
    EXPECT_FALSE(saveScreenshot({}, 320, 200, picture, error));
    std::ofstream(t.path() / "file") << "x";
    EXPECT_FALSE(saveScreenshot(t.path() / "file" / "zavik", 320, 200, picture, error));
    EXPECT_NE(error, "");
}

// gameMs(now) is now minus the total paused time. Pausing at 1000 and resuming at 5000 adds 4000,
// so 5250 reads 1250. The repeated pause and the extra resume change nothing, and the later pause
// from 6000 to 6500 adds 500, so 7000 reads 2500.
TEST(PauseClock, StandsStillWhilePausedAndGoesOnFromThere) {
    PauseClock clock;
    EXPECT_EQ(clock.gameMs(1000), 1000u);
    clock.pause(1000);
    clock.pause(3000);  // a second pause changes nothing
    EXPECT_EQ(clock.gameMs(4000), 1000u);
    clock.resume(5000);
    EXPECT_EQ(clock.gameMs(5000), 1000u);
    EXPECT_EQ(clock.gameMs(5250), 1250u);
    clock.resume(6000);  // not paused: nothing
    EXPECT_EQ(clock.gameMs(6000), 2000u);
    clock.pause(6000);
    clock.resume(6500);
    EXPECT_EQ(clock.gameMs(7000), 2500u);
}

TEST(Icon, ARoundedTileWithTheBoardAtEverySize) {
    for (int size : {16, 48, 256}) {
        // Pixels carry alpha in the top byte and red in bits 16 to 23. The corners must be
        // transparent for the rounded tile, and the centre must be opaque and bright red at every
        // size.
        const auto icon = drawIcon(size);
        ASSERT_EQ(icon.size(), static_cast<std::size_t>(size * size));
        auto alpha = [&](int x, int y) { return icon[static_cast<std::size_t>(y) * size + x] >> 24; };
        EXPECT_EQ(alpha(0, 0), 0u) << "the corners are transparent";
        EXPECT_EQ(alpha(size / 2, size / 2), 255u);
        const std::uint32_t centre = icon[static_cast<std::size_t>(size / 2) * size + size / 2];
        EXPECT_GT(centre >> 16 & 0xFF, 0xC0u) << "the lit cell in the middle";
    }
}

}  // namespace
}  // namespace zavik
