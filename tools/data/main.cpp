// zavik-data: writes the game's data directory.
//   zavik-data DIR              every data file into DIR
//   zavik-data --sheet FILE.png a contact sheet of all pictures as the game
//                               shows them (its loader, the palette in force)
//   zavik-data --png DIR        one PNG per picture, likewise
//   zavik-data --icons DIR      the desktop icons, DIR/hicolor/NxN/apps/...
//   zavik-data --help           this usage on standard output
// Options may be combined; the data set is built once.
// The modding kit's commands (check, scene-to-text, text-to-scene, from-png)
// are listed in check/kit_commands.h.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "contact_sheet.h"
#include "data_set.h"
#include "check/kit_commands.h"
#include "icon_files.h"

namespace {

constexpr const char* usage =
    "usage: zavik-data [DIR] [--sheet FILE.png] [--png DIR] [--icons DIR]\n"
    "  DIR               write every data file of the game into DIR\n"
    "  --sheet FILE.png  a contact sheet of all pictures, as the game shows them\n"
    "  --png DIR         one PNG per picture\n"
    "  --icons DIR       the desktop icons in the hicolor sizes\n"
    "  --help            show this text\n"
    "zavik-data check|scene-to-text|text-to-scene|from-png ...   the modding kit (docs/modding.md)\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace zavik::data;
    if (argc >= 2 && zavik::kit::isKitCommand(argv[1])) return zavik::kit::runKitCommand(argc, argv);
    std::string dataDir, sheet, pngDir;
    bool iconsOnly = false;  // the icons need no data set
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--icons" && i + 1 < argc) {
            const std::string iconDir = argv[++i];
            try {
                std::printf("zavik-data: %d icons in %s\n", writeIconFiles(iconDir), iconDir.c_str());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "zavik-data: %s\n", e.what());
                return 1;
            }
            iconsOnly = true;
            continue;
        }
        if ((arg == "--sheet" || arg == "--png") && i + 1 < argc) {
            (arg == "--sheet" ? sheet : pngDir) = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && dataDir.empty()) {
            dataDir = arg;
        } else {
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (dataDir.empty() && sheet.empty() && pngDir.empty()) {
        if (iconsOnly) return 0;
        std::fputs(usage, stderr);
        return 2;
    }
    try {
        auto start = std::chrono::steady_clock::now();
        DataSet set = buildDataSet();
        if (!dataDir.empty()) {
            int n = set.writeTo(dataDir);
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            std::printf("zavik-data: %d files in %s (%lld ms)\n", n, dataDir.c_str(), static_cast<long long>(ms.count()));
        }
        if (!sheet.empty() || !pngDir.empty()) {
            const std::vector<ShownPicture> shown = picturesAsShown(set);
            if (!sheet.empty() && !writeContactSheet(shown, sheet)) {
                std::fprintf(stderr, "zavik-data: cannot write %s\n", sheet.c_str());
                return 1;
            }
            if (!pngDir.empty()) writePicturePngs(shown, pngDir);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zavik-data: %s\n", e.what());
        return 1;
    }
    return 0;
}
