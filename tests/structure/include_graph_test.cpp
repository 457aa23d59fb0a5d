// The rings of the program, checked on the #include lines of src/: the game
// flow on top, the screens and their models below it, drawing, text and
// input below those, the machine under everything, and the hosts beside the
// game, reaching only the machine. Only the program entry sees them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace zavik {
namespace {

namespace fs = std::filesystem;

// Folder of a path under src/ ("host" for src/host/sdl/..., "" for src/main.cpp).
std::string folderOf(const fs::path& relative) {
    auto it = relative.begin();
    if (std::next(it) == relative.end()) return "";
    return it->string();
}

struct Include {
    std::string from, to, where;
};

std::vector<Include> projectIncludes(const fs::path& src) {
    const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const fs::path relative = fs::relative(entry.path(), src);
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, includeLine)) continue;
            const fs::path target = m[1].str();
            if (!fs::exists(src / target)) continue;  // a file next to it, or a system header
            out.push_back({folderOf(relative), folderOf(target), relative.string() + ":" + std::to_string(number)});
        }
    }
    return out;
}

const fs::path sourceDir = fs::path(ZAVIK_SOURCE_DIR) / "src";

TEST(IncludeGraph, EveryFolderIncludesOnlyTheRingsBelowIt) {
    const std::map<std::string, std::set<std::string>> allowed = {
        {"game", {"board", "scene", "scores", "content", "gfx", "text", "input", "machine"}},
        {"board", {"scene", "content", "gfx", "text", "input", "machine"}},
        {"scene", {"content", "gfx", "text", "input", "machine"}},
        {"scores", {"content", "gfx", "text", "input", "machine"}},
        {"content", {"input"}},
        {"text", {"gfx", "input", "machine"}},
        {"gfx", {"machine"}},
        {"input", {"machine"}},
        {"machine", {}},
        {"host", {"machine"}},
    };
    const auto includes = projectIncludes(sourceDir);
    ASSERT_GT(includes.size(), 50u) << "the scan found the sources";
    for (const Include& i : includes) {
        if (i.from.empty() || i.from == i.to) continue;  // the program entry sees everything
        const auto rule = allowed.find(i.from);
        ASSERT_NE(rule, allowed.end()) << "a folder without a ring: " << i.from;
        EXPECT_TRUE(rule->second.count(i.to)) << i.where << ": " << i.from << " includes " << i.to;
    }
}

TEST(IncludeGraph, NoCycleBetweenFolders) {
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& i : projectIncludes(sourceDir))
        if (!i.from.empty() && i.from != i.to) edges[i.from].insert(i.to);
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
