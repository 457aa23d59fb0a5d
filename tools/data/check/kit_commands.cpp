#include "kit_commands.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data_check.h"
#include "png_import.h"
#include "scene_text.h"

namespace zavik::kit {

namespace {

using Bytes = std::vector<std::uint8_t>;

int usage() {
    std::fprintf(stderr,
                 "usage: zavik-data check DIR\n"
                 "       zavik-data scene-to-text FILE.ROM\n"
                 "       zavik-data text-to-scene FILE.txt FILE.ROM\n"
                 "       zavik-data from-png IN.png OUT.QPC [--palette-of OTHER.QPC] [--nearest]\n"
                 "       (OUT.PIC: a page image without palette, needs --palette-of)\n");
    return 2;
}

bool readFile(const std::string& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWith(const std::string& s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

int checkCommand(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "%s: not a directory\n", dir.c_str());
        return 2;
    }
    const CheckReport report = checkDataDirectory(dir);
    for (const std::string& line : report.figures) std::printf("%s\n", line.c_str());
    for (const Problem& p : report.problems) std::printf("%s\n", formatProblem(p).c_str());
    for (const std::string& line : report.skipped) std::printf("%s\n", line.c_str());
    if (!report.ok()) {
        std::printf("%zu problem%s in %s\n", report.problems.size(), report.problems.size() == 1 ? "" : "s", dir.c_str());
        return 1;
    }
    std::printf("%s: all %d files the game opens are there and shown as drawn\n", dir.c_str(), report.filesChecked);
    return 0;
}

int sceneToTextCommand(const std::string& path) {
    Bytes bytes;
    if (!readFile(path, bytes)) return 2;
    const SceneToText scene = sceneToText(bytes, baseName(path));
    if (!scene.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), scene.error.c_str());
        return 1;
    }
    std::fputs(scene.text.c_str(), stdout);
    return 0;
}

int textToSceneCommand(const std::string& textPath, const std::string& scenePath) {
    Bytes text;
    if (!readFile(textPath, text)) return 2;
    const SceneFromText scene = sceneFromText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    if (!scene.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", textPath.c_str(), scene.error.c_str());
        return 1;
    }
    if (!writeFile(scenePath, scene.bytes)) return 2;
    std::printf("%s: %zu objects\n", scenePath.c_str(), (scene.bytes.size() - 2) / 40);
    return 0;
}

int fromPngCommand(const std::vector<std::string>& args) {
    std::string in, out, paletteOf;
    ImportOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--palette-of" && i + 1 < args.size()) {
            paletteOf = args[++i];
        } else if (args[i] == "--nearest") {
            options.nearest = true;
        } else if (!args[i].empty() && args[i][0] != '-' && in.empty()) {
            in = args[i];
        } else if (!args[i].empty() && args[i][0] != '-' && out.empty()) {
            out = args[i];
        } else {
            return usage();
        }
    }
    if (in.empty() || out.empty()) return usage();
    if (!paletteOf.empty()) {
        Bytes other;
        if (!readFile(paletteOf, other)) return 2;
        std::string why;
        options.palette = paletteOfPictureFile(other, why);
        if (!options.palette) {
            std::fprintf(stderr, "%s: %s; --palette-of takes the picture (.QPC) whose colours are in force\n",
                         paletteOf.c_str(), why.c_str());
            return 1;
        }
    }
    options.raw = endsWith(out, ".PIC");
    std::string error;
    auto image = readPng(in, error);
    if (!image) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const ImportResult result = importPicture(*image, options);
    if (!result.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", in.c_str(), result.error.c_str());
        return 1;
    }
    if (!writeFile(out, result.file)) return 2;
    std::printf("%s: %s\n", out.c_str(), result.note.c_str());
    return 0;
}

}  // namespace

const char* kitUsage() {
    return "usage: zavik-data check DIR\n"
           "       zavik-data scene-to-text FILE.ROM\n"
           "       zavik-data text-to-scene FILE.txt FILE.ROM\n"
           "       zavik-data from-png IN.png OUT.QPC [--palette-of OTHER.QPC] [--nearest]\n"
           "       (OUT.PIC: a page image without palette, needs --palette-of)\n";
}

bool isKitCommand(std::string_view command) {
    return command == "check" || command == "scene-to-text" || command == "text-to-scene" || command == "from-png";
}

int runKitCommand(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::string command = args[0];
    args.erase(args.begin());
    try {
        if (command == "check" && args.size() == 1) return checkCommand(args[0]);
        if (command == "scene-to-text" && args.size() == 1) return sceneToTextCommand(args[0]);
        if (command == "text-to-scene" && args.size() == 2) return textToSceneCommand(args[0], args[1]);
        if (command == "from-png") return fromPngCommand(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zavik-data %s: %s\n", command.c_str(), e.what());
        return 2;
    }
    return usage();
}

}  // namespace zavik::kit
