// zavik: finds its data, opens a host (a window, or the headless host driven
// by a script), builds the machine on it and runs the game.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_flow.h"
#include "game/program_options.h"
#include "host/file_storage.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "machine/machine.h"
#include "machine/input_recorder.h"
#ifdef ZAVIK_HAVE_SDL
#include "host/desktop/screenshot.h"
#include "host/desktop/settings.h"
#include "host/sdl/sdl_host.h"
#endif

#ifndef ZAVIK_INSTALL_DATA
#define ZAVIK_INSTALL_DATA ""
#endif

namespace {

int runProgram(const std::string& programName, int argc, char** argv) {
    using namespace zavik;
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

    const DataDirChoice data = chooseDataDir(options.dataDir, std::getenv("ZAVIK_DATA"),
                                             executableDir(argc > 0 ? argv[0] : nullptr), ZAVIK_INSTALL_DATA);
    if (!data.dir) {
        std::cerr << programName << ": " << data.error;
        return data.status;
    }
    const std::filesystem::path scoresFile =
        options.scoresFile ? *options.scoresFile : defaultScoresFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));

    // A script: the whole input of a headless run, or played into the window.
    std::unique_ptr<HeadlessHost> script;
    if (options.script) {
        script = std::make_unique<HeadlessHost>();
        std::string error;
        if (!loadScript(*script, *options.script, error)) {
            std::cerr << programName << ": " << options.script->string() << ": " << error << "\n";
            return 2;
        }
    }
    std::unique_ptr<InputRecorder> recorder;
    if (options.record) {
        recorder = std::make_unique<InputRecorder>(*options.record);
        if (!recorder->ok()) {
            std::cerr << programName << ": cannot write " << options.record->string() << "\n";
            return 2;
        }
    }

    std::unique_ptr<Host> host;
#ifdef ZAVIK_HAVE_SDL
    SdlHost* window = nullptr;
    Settings settings;
    std::filesystem::path settingsPath;
#endif
    if (options.headless) {
        host = std::move(script);
    } else {
#ifdef ZAVIK_HAVE_SDL
        settingsPath = settingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
        std::string problem;
        settings = loadSettings(settingsPath, problem);
        if (!problem.empty()) std::cerr << programName << ": " << problem << "\n";
        // What the command line says is remembered for the next run.
        if (options.fullscreen) settings.fullscreen = true;
        if (options.scaling) settings.scaling = scalingNamed(*options.scaling).value_or(Scaling::sharp);
        if (options.pauseUnfocused) settings.pauseUnfocused = true;
        if (options.skipIntro) settings.skipIntro = *options.skipIntro;
        SdlOptions sdl;
        sdl.windowWidth = settings.windowWidth;
        sdl.windowHeight = settings.windowHeight;
        sdl.windowX = settings.windowX;
        sdl.windowY = settings.windowY;
        sdl.fullscreen = settings.fullscreen;
        sdl.scaling = settings.scaling;
        sdl.pauseUnfocused = settings.pauseUnfocused;
        sdl.aspect43 = !options.squarePixels;
        sdl.screenshotDir = screenshotDir(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"));
        if (const char* stats = std::getenv("ZAVIK_STATS")) sdl.statsFile = stats;
        const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
        sdl.needVisibleWindow = chosenDriver == nullptr || *chosenDriver == 0;
        try {
            auto sdlHost = std::make_unique<SdlHost>(sdl);
            window = sdlHost.get();
            host = std::move(sdlHost);
        } catch (const NoDisplayError& e) {
            std::cerr << programName << ": no display found to show the window on (" << e.what()
                      << "). Start it in a desktop session, or use --headless --script FILE for a scripted"
                         " run without a window.\n";
            return 1;
        } catch (const std::exception& e) {
            std::cerr << programName << ": cannot open the window: " << e.what() << "\n";
            return 1;
        }
        if (script) {
            script->setQuitWhenScriptEnds(false);  // then the player takes over
            window->playScript(*script);
        }
#else
        std::cerr << programName << ": built without SDL2; only --headless --script FILE can run\n";
        return 1;
#endif
    }

    FileStorage scores(scoresFile);
    auto machine = std::make_unique<Machine>(*host);
    if (recorder) machine->setRecorder(recorder.get());
    auto game = std::make_unique<Game>(*machine, DataDir(*data.dir), scores);
    game->skipIntro = options.skipIntro.value_or(false);
#ifdef ZAVIK_HAVE_SDL
    if (window) game->skipIntro = settings.skipIntro;
    // Closing the window during a game keeps its result, as the end button would.
    if (window) window->onClose([&game] { enterResultOnLeaving(*game); });
#endif
    const int status = runZavik(*game, std::cout);
    if (recorder) recorder->finish(machine->ticksMs());
#ifdef ZAVIK_HAVE_SDL
    if (window) {
        const WindowPlace place = window->windowedPlace();
        settings.windowWidth = place.width;
        settings.windowHeight = place.height;
        if (place.placed) {
            settings.windowX = place.x;
            settings.windowY = place.y;
        }
        settings.fullscreen = window->fullscreen();
        std::string error;
        if (!settingsPath.empty() && !saveSettings(settingsPath, settings, error))
            std::cerr << programName << ": settings not saved: " << error << "\n";
    }
#endif
    game.reset();
    machine.reset();
    host.reset();  // closes the window before the program ends
    return status;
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
