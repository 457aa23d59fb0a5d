// zavik-data: writes the game's data directory.
//   zavik-data DIR              every data file into DIR
//   zavik-data --sheet FILE.png a contact sheet of all pictures as the game
//                               shows them (its loader, the palette in force)
//   zavik-data --png DIR        one PNG per picture, likewise
//   zavik-data --only NAME ...  only the part of the set that makes NAME, and
//                               only NAME written (a scene: the pictures it shows)
//   zavik-data --icons DIR      the desktop icons, DIR/hicolor/NxN/apps/...
//   zavik-data --language de|en the language of the painted words (de)
//   zavik-data --help           this usage on standard output
//   --force                     write over files of DIR that this tool did not write
// Options may be combined; the data set is built once.
// The modding kit's commands (check, scene-to-text, text-to-scene, from-png)
// are listed in check/kit_commands.h.
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "tool_files.h"
#include "data_set.h"
#include "check/kit_commands.h"
#include "icon_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* usage =
    "usage: zavik-data [DIR] [--sheet FILE.png] [--png DIR] [--only NAME] [--icons DIR] [--force]\n"
    "                  [--language de|en]\n"
    "  DIR               write every data file of the game into DIR\n"
    "  --sheet FILE.png  a contact sheet of all pictures, as the game shows them\n"
    "  --png DIR         one PNG per picture\n"
    "  --only NAME       draw only the part of the set that makes the file NAME and\n"
    "                    write only NAME (for a scene: --png and --sheet show its pictures)\n"
    "  --icons DIR       the desktop icons in the hicolor sizes\n"
    "  --language de|en  paint the words of the pictures in German (the default) or English\n"
    "  --force           write over files in DIR or the --png directory that the tool did not\n"
    "                    write (without it, such a file stops the tool before it writes anything)\n"
    "  --help            show this text\n"
    "The modding kit (docs/modding.md):\n";

// The pictures to show for `only`: the picture itself, or the pictures a
// scene loads; every picture when `only` is empty.
std::vector<zavik::data::ShownPicture> selectShown(std::vector<zavik::data::ShownPicture> shown,
                                                   const zavik::data::DataSet& set, const std::string& only) {
    if (only.empty()) return shown;
    std::vector<std::string> wanted{only};
    if (const auto* scene = set.scene(only))
        for (const auto& [page, picture] : scene->pages) wanted.push_back(picture);
    std::erase_if(shown, [&](const auto& p) { return std::find(wanted.begin(), wanted.end(), p.name) == wanted.end(); });
    return shown;
}

// One PNG per picture into `dir`, unless it holds files of someone else's.
bool writePngs(const std::vector<zavik::data::ShownPicture>& shown, const std::string& dir, bool force) {
    std::map<std::string, Bytes> files;
    for (const auto& picture : shown) files[zavik::data::shownPngName(picture)] = zavik::data::shownPng(picture);
    const std::string foreign = force ? "" : zavik::tools::firstForeignFile(dir, [&](const std::string& name, const Bytes& bytes) {
        auto ours = files.find(name);
        return ours != files.end() && ours->second == bytes;
    });
    std::string error;
    if (!foreign.empty()) error = zavik::tools::foreignFileRefusal(dir, foreign);
    if (error.empty() && zavik::tools::makeDirectory(dir, error))
        for (const auto& [name, bytes] : files)
            if (!zavik::tools::writeWholeFile(std::filesystem::path(dir) / name, bytes, error)) break;
    if (!error.empty()) std::fprintf(stderr, "zavik-data: %s\n", error.c_str());
    return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zavik::data;
    if (argc >= 2 && zavik::kit::isKitCommand(argv[1])) return zavik::kit::runKitCommand(argc, argv);
    std::string dataDir, sheet, pngDir, only;
    bool iconsOnly = false;  // the icons need no data set
    zavik::Language language = zavik::Language::german;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            std::fputs(zavik::kit::kitUsage(), stdout);
            return 0;
        }
        if (arg == "--icons" && i + 1 < argc) {
            const std::string iconDir = argv[++i];
            try {
                std::printf("zavik-data: %d icons in %s\n", writeIconFiles(iconDir), iconDir.c_str());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "zavik-data: %s\n", e.what());
                return 2;
            }
            iconsOnly = true;
            continue;
        }
        if (arg == "--language" && i + 1 < argc) {
            const auto named = zavik::languageNamed(argv[++i]);
            if (!named) {
                std::fprintf(stderr, "zavik-data: no language %s (de or en)\n", argv[i]);
                return 2;
            }
            language = *named;
            continue;
        }
        if (arg == "--force") {
            force = true;
            continue;
        }
        if ((arg == "--sheet" || arg == "--png" || arg == "--only") && i + 1 < argc) {
            (arg == "--sheet" ? sheet : arg == "--png" ? pngDir : only) = argv[++i];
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
        const DataPart* part = only.empty() ? nullptr : partMaking(only);
        if (!only.empty() && !part) {
            std::fprintf(stderr, "zavik-data: no part of the data set makes %s\n", only.c_str());
            return 2;
        }
        DataSet set = part ? buildPart(*part, language) : buildDataSet(language);
        if (!dataDir.empty()) {
            // A modder's files are written over only when asked to.
            if (!force) {
                std::map<std::string, Bytes> files = set.files();
                if (part) std::erase_if(files, [&](const auto& f) { return f.first != only; });
                const std::string foreign = zavik::tools::firstForeignFile(dataDir, [&](const std::string& name, const Bytes& bytes) {
                    auto ours = files.find(name);
                    return part ? ours == files.end() || ours->second == bytes : ours != files.end() && ours->second == bytes;
                });
                if (!foreign.empty()) {
                    std::fprintf(stderr, "zavik-data: %s\n", zavik::tools::foreignFileRefusal(dataDir, foreign).c_str());
                    return 2;
                }
            }
            int n = part ? set.writeFileTo(only, dataDir) : set.writeTo(dataDir);
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            std::printf("zavik-data: %d files in %s (%lld ms)\n", n, dataDir.c_str(), static_cast<long long>(ms.count()));
        }
        if (!sheet.empty() || !pngDir.empty()) {
            const std::vector<ShownPicture> shown = selectShown(picturesAsShown(set), set, only);
            if (!sheet.empty() && !writeContactSheet(shown, sheet)) {
                std::fprintf(stderr, "zavik-data: cannot write %s\n", sheet.c_str());
                return 2;
            }
            if (!pngDir.empty() && !writePngs(shown, pngDir, force)) return 2;
            if (part) {
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
                std::printf("zavik-data: %s from the part \"%s\" (%lld ms)\n", only.c_str(), part->name.c_str(),
                            static_cast<long long>(ms.count()));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zavik-data: %s\n", e.what());
        return 2;
    }
    return 0;
}
