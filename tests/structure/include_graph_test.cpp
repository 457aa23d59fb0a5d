// The rings of the program, checked on the #include lines of src/ and
// tools/: the game flow on top, the screens and their models below it,
// drawing, text and input below those, the machine under everything. Each
// host stands beside the game on the machine alone, and no host includes
// another. The tools use the rings below the game, never the game or a host.
// Only the program entries see everything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace zavik {
namespace {

namespace fs = std::filesystem;

const fs::path root = fs::path(ZAVIK_SOURCE_DIR);

// The folder a file belongs to for the rings: "game", "host/sdl", "host" (the
// files right in src/host), "tools/data/check", or "entry" for a program's
// main file.
std::string folderOf(const fs::path& relative) {
    std::vector<std::string> parts;
    for (const auto& p : relative) parts.push_back(p.string());
    const bool inFolder = parts.size() > 2;
    if (parts[0] == "src") {
        if (!inFolder) return "entry";
        if (parts[1] == "host" && parts.size() > 3) return "host/" + parts[2];
        return parts[1];
    }
    // tools/TOOL/main.cpp, tools/TOOL/..., tools/data/check/...
    if (parts.size() == 3 && parts[2] == "main.cpp") return "entry";
    if (parts.size() > 3) return parts[0] + "/" + parts[1] + "/" + parts[2];
    return parts[0] + "/" + parts[1];
}

struct Include {
    std::string from, to, where;
};

// Where an include line finds its file: next to the including file, then on
// the include paths the build gives (src/ and the tools' folders). Nothing
// for a system header.
std::optional<fs::path> resolve(const fs::path& includingDir, const std::string& name) {
    const fs::path searched[] = {includingDir, root / "src", root / "tools/levels", root / "tools/data",
                                 root / "tools/data/check"};
    for (const fs::path& dir : searched)
        if (fs::exists(dir / name)) return fs::relative(dir / name, root);
    return std::nullopt;
}

std::vector<Include> projectIncludes() {
    const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    for (const char* top : {"src", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            const fs::path relative = fs::relative(entry.path(), root);
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, includeLine)) continue;
                const auto target = resolve(entry.path().parent_path(), m[1].str());
                if (!target) continue;
                out.push_back({folderOf(relative), folderOf(*target), relative.string() + ":" + std::to_string(number)});
            }
        }
    }
    return out;
}

// What every ring below the game is; the tools stand on these.
const std::set<std::string> belowTheGame = {"content", "board", "scene", "scores", "text", "gfx", "input", "machine"};

std::set<std::string> belowTheGameAnd(std::initializer_list<std::string> more) {
    std::set<std::string> out = belowTheGame;
    out.insert(more);
    return out;
}

const std::map<std::string, std::set<std::string>> allowed = {
    {"game", {"content", "board", "scene", "scores", "gfx", "text", "input", "machine"}},
    {"board", {"content", "scene", "gfx", "text", "input", "machine"}},
    {"scene", {"content", "gfx", "text", "input", "machine"}},
    {"scores", {"content", "gfx", "text", "input", "machine"}},
    {"text", {"content", "gfx", "input", "machine"}},
    // What the game loads, as data: it names files and places, nothing above.
    {"content", {"gfx", "input", "machine"}},
    {"gfx", {"machine"}},
    {"input", {"machine"}},
    {"machine", {}},
    // Each host on the machine alone. The desktop extras (scaler, settings,
    // screenshots) are the SDL window's own, kept apart so they are tested
    // without a display.
    {"host", {"machine"}},
    {"host/headless", {"machine"}},
    {"host/desktop", {"machine"}},
    {"host/sdl", {"machine", "host/desktop"}},
    {"host/web", {"machine"}},
    // The tools: the level tools, the painters on them, the modding kit on
    // the painters' common parts.
    {"tools/levels", belowTheGame},
    {"tools/data", belowTheGameAnd({"tools/levels"})},
    {"tools/data/check", belowTheGameAnd({"tools/levels", "tools/data"})},
};

TEST(IncludeGraph, EveryFolderIncludesOnlyTheRingsBelowIt) {
    const auto includes = projectIncludes();
    ASSERT_GT(includes.size(), 100u) << "the scan found the sources";
    std::set<std::string> seen;
    for (const Include& i : includes) {
        seen.insert(i.from);
        if (i.from == "entry" || i.from == i.to) continue;  // a program's entry sees everything
        const auto rule = allowed.find(i.from);
        ASSERT_NE(rule, allowed.end()) << "a folder without a ring: " << i.from << " (" << i.where << ")";
        EXPECT_TRUE(rule->second.count(i.to)) << i.where << ": " << i.from << " includes " << i.to;
    }
    // Each host is seen as a folder of its own, and the tools are scanned.
    for (const char* folder : {"host/headless", "host/desktop", "host/sdl", "host/web", "tools/data/check", "tools/levels"})
        EXPECT_TRUE(seen.count(folder)) << folder << " was not scanned";
}

// The folders a file's includes say it belongs to, on a few known paths.
TEST(IncludeGraph, FilesBelongToTheirFolders) {
    const std::map<std::string, std::string> cases = {
        {"src/main.cpp", "entry"},
        {"src/host/file_storage.cpp", "host"},
        {"src/host/sdl/sdl_host.h", "host/sdl"},
        {"src/gfx/video.h", "gfx"},
        {"tools/data/main.cpp", "entry"},
        {"tools/data/raster.h", "tools/data"},
        {"tools/data/check/manifest.h", "tools/data/check"},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(folderOf(path), folder) << path;
}

TEST(IncludeGraph, NoCycleBetweenFolders) {
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& i : projectIncludes())
        if (i.from != "entry" && i.from != i.to) edges[i.from].insert(i.to);
    // Depth-first search; a folder met again while still open closes a cycle.
    std::map<std::string, int> state;  // 1 open, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        for (const std::string& next : edges[folder]) {
            if (state[next] == 1) {
                std::string cycle;
                for (const auto& p : path) cycle += p + " -> ";
                ADD_FAILURE() << "cycle: " << cycle << next;
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, targets] : edges)
        if (state[folder] == 0) visit(folder);
}

}  // namespace
}  // namespace zavik
