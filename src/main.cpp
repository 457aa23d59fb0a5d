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
#ifdef ZAVIK_HAVE_SDL
#include "host/sdl/sdl_host.h"
#endif

#ifndef ZAVIK_INSTALL_DATA
#define ZAVIK_INSTALL_DATA ""
#endif

int main(int argc, char** argv) {
    using namespace zavik;
    const std::string programName = argc > 0 && argv[0] != nullptr ? std::filesystem::path(argv[0]).filename().string()
                                                                     : std::string("zavik");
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

    std::unique_ptr<Host> host;
    if (options.headless) {
        auto headless = std::make_unique<HeadlessHost>();
        if (options.script) {
            std::string error;
            if (!loadScript(*headless, *options.script, error)) {
                std::cerr << programName << ": " << options.script->string() << ": " << error << "\n";
                return 2;
            }
        }
        host = std::move(headless);
    } else {
#ifdef ZAVIK_HAVE_SDL
        SdlOptions sdl;
        sdl.fullscreen = options.fullscreen;
        sdl.aspect43 = !options.squarePixels;
        const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
        sdl.needVisibleWindow = chosenDriver == nullptr || *chosenDriver == 0;
        try {
            host = std::make_unique<SdlHost>(sdl);
        } catch (const NoDisplayError& e) {
            std::cerr << programName << ": no display found to show the window on (" << e.what()
                      << "). Start it in a desktop session, or use --headless --script FILE for a scripted"
                         " run without a window.\n";
            return 1;
        } catch (const std::exception& e) {
            std::cerr << programName << ": cannot open the window: " << e.what() << "\n";
            return 1;
        }
#else
        std::cerr << programName << ": built without SDL2; only --headless --script FILE can run\n";
        return 1;
#endif
    }

    FileStorage scores(scoresFile);
    auto machine = std::make_unique<Machine>(*host);
    auto game = std::make_unique<Game>(*machine, DataDir(*data.dir), scores);
    const int status = runZavik(*game, std::cout);
    game.reset();
    machine.reset();
    host.reset();  // closes the window before the program ends
    return status;
}
