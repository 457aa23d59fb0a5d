// zavik: finds its data, opens a host (a window, or the headless host driven
// by a script), builds the machine on it and runs the game.
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/level_code.h"
#include "board/level_file.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "game/program_options.h"
#include "host/file_storage.h"
#include "host/headless/headless_host.h"
#include "machine/input_recorder.h"
#include "machine/machine.h"
#include "machine/script_file.h"
#ifdef ZAVIK_HAVE_SDL
#include "host/desktop/desktop_session.h"
#include "host/sdl/sdl_host.h"
#endif

#ifndef ZAVIK_INSTALL_DATA
#define ZAVIK_INSTALL_DATA ""
#endif

namespace zavik {
struct DesktopSession;  // the window's remembered settings (SDL builds)
}

namespace {

using namespace zavik;

// The script of --script, loaded into `script`; false after saying why.
bool loadScriptOption(const std::string& programName, const CommandLine& options, ScriptPlayer& script) {
    std::string error;
    if (loadScript(script, *options.script, error)) return true;
    std::cerr << programName << ": " << options.script->string() << ": " << error << "\n";
    return false;
}

#ifdef ZAVIK_HAVE_SDL
// The window, or null after saying why there is none.
std::unique_ptr<SdlHost> openWindow(const std::string& programName, const WindowOptions& options) {
    try {
        return std::make_unique<SdlHost>(options);
    } catch (const NoDisplayError& e) {
        std::cerr << programName << ": no display found to show the window on (" << e.what()
                  << "). Start it in a desktop session, or use --headless --script FILE for a scripted"
                     " run without a window.\n";
    } catch (const std::exception& e) {
        std::cerr << programName << ": cannot open the window: " << e.what() << "\n";
    }
    return nullptr;
}
#endif

// Builds the machine and the game on the host and plays until the end.
int play(Host& host, const CommandLine& options, const std::filesystem::path& dataDir, Language language,
         ScriptPlayer* script, InputRecorder* recorder, const std::function<void(Game&)>& onGame) {
    const std::filesystem::path scoresFile =
        options.scoresFile ? *options.scoresFile : defaultScoresFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    FileStorage scores(scoresFile);
    auto machine = std::make_unique<Machine>(host);
    if (recorder) machine->setRecorder(recorder);
    if (script) machine->playScript(script);
    DataDir data = options.modDir ? DataDir(dataDir, *options.modDir) : DataDir(dataDir);
    auto game = std::make_unique<Game>(*machine, std::move(data), scores);
    game->language = language;
    game->firstLevel = static_cast<std::int16_t>(options.startLevel);
    if (options.levelCode) {
        // The code's level stands in for the first level of the run, which starts at once.
        const DecodedLevel level = decodeLevelCode(*options.levelCode);
        int cells = 0;
        for (std::uint8_t v : level.target.cells) cells += v != 0;
        game->data.provide(levelFileName(options.startLevel),
                           encodeLevel(static_cast<std::uint8_t>(level.colours), 0, static_cast<std::int16_t>(cells), level.target));
        game->startAtOnce = true;
    }
    if (onGame) onGame(*game);
    const int status = runZavik(*game, std::cout);
    if (recorder) recorder->finish(machine->looksDone());
    return status;
}

int runHeadless(const CommandLine& options, const std::filesystem::path& dataDir, Language language,
                ScriptPlayer script, InputRecorder* recorder) {
    HeadlessHost host(std::move(script));
    return play(host, options, dataDir, language, nullptr, recorder,
                [&options](Game& game) { game.skipIntro = options.skipIntro.value_or(false); });
}

#ifdef ZAVIK_HAVE_SDL
WindowRequest windowRequest(const CommandLine& options) {
    return {options.fullscreen, options.scaling, options.pauseUnfocused, options.squarePixels, options.language,
            options.skipIntro};
}
#endif

// A script is played into the window; then the player takes over. The
// session was opened before the data was chosen: it remembers the language.
int runInWindow(const std::string& programName, const CommandLine& options, const std::filesystem::path& dataDir,
                ScriptPlayer* script, InputRecorder* recorder, DesktopSession* session) {
    if (script) script->setQuitWhenScriptEnds(false);
#ifdef ZAVIK_HAVE_SDL
    std::unique_ptr<SdlHost> window = openWindow(programName, windowOptionsFor(*session, windowRequest(options)));
    if (!window) return 1;
    // Closing the window during a game keeps its result, as the end button would.
    const Language language = session->settings.language;
    const int status = play(*window, options, dataDir, language, script, recorder, [&window, session](Game& game) {
        game.skipIntro = session->settings.skipIntro;
        window->onClose([&game] { enterResultOnLeaving(game); });
    });
    window->onClose({});
    std::string error;
    if (!closeDesktopSession(*session, window->windowedPlace(), window->fullscreen(), error))
        std::cerr << programName << ": settings not saved: " << error << "\n";
    return status;  // the window closes before the program ends
#else
    (void)options;
    (void)dataDir;
    (void)script;
    (void)recorder;
    (void)session;
    std::cerr << programName << ": built without SDL2; only --headless --script FILE can run\n";
    return 1;
#endif
}

int runProgram(const std::string& programName, int argc, char** argv) {
    const CommandLine options = parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!options.error.empty()) {
        std::cerr << programName << ": " << options.error << "\n" << usageText(programName);
        return 2;
    }
    if (options.help) {
        std::cout << usageText(programName);
        return 0;
    }
    if (options.version) {
        std::cout << "zavik " << ZAVIK_VERSION << "\n";
        return 0;
    }
    // A window run remembers its settings, the language among them; a
    // headless one speaks what its command line says, so a script plays alike
    // everywhere.
    Language language = options.language.value_or(Language::german);
    DesktopSession* desktopSession = nullptr;
#ifdef ZAVIK_HAVE_SDL
    DesktopSession session;
    if (!options.headless) {
        std::string problem;
        session = openDesktopSession(windowRequest(options), problem);
        if (!problem.empty()) std::cerr << programName << ": " << problem << "\n";
        language = session.settings.language;
        desktopSession = &session;
    }
#endif
    const DataDirChoice data = chooseDataDir(options.dataDir, std::getenv("ZAVIK_DATA"),
                                             executableDir(argc > 0 ? argv[0] : nullptr), ZAVIK_INSTALL_DATA, language);
    if (!data.dir) {
        std::cerr << programName << ": " << data.error;
        return data.status;
    }
    std::error_code ec;
    if (options.modDir && !std::filesystem::is_directory(*options.modDir, ec)) {
        std::cerr << programName << ": --mod " << options.modDir->string() << ": no such directory\n";
        return 2;
    }
    // A headless run has nothing but its script to play.
    if (options.headless && !options.script) {
        std::cerr << programName << ": --headless needs --script FILE\n" << usageText(programName);
        return 2;
    }
    std::unique_ptr<ScriptPlayer> script;
    if (options.script) {
        script = std::make_unique<ScriptPlayer>();
        if (!loadScriptOption(programName, options, *script)) return 2;
    }
    std::unique_ptr<InputRecorder> recorder;
    if (options.record) {
        recorder = std::make_unique<InputRecorder>(*options.record);
        if (!recorder->ok()) {
            std::cerr << programName << ": cannot write " << options.record->string() << "\n";
            return 2;
        }
    }
    if (options.headless) return runHeadless(options, *data.dir, language, std::move(*script), recorder.get());
    return runInWindow(programName, options, *data.dir, script.get(), recorder.get(), desktopSession);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string programName = argc > 0 && argv[0] != nullptr ? std::filesystem::path(argv[0]).filename().string()
                                                                     : std::string("zavik");
    // Whatever goes wrong ends in one line and a status, never in an abort.
    try {
        return runProgram(programName, argc, argv);
    } catch (const std::exception& e) {
        std::cerr << programName << ": " << e.what() << "\n";
    } catch (...) {
        std::cerr << programName << ": an unknown error ended the program\n";
    }
    return 2;
}
