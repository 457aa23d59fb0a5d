#pragma once
// The language a run speaks: it picks the data set (whose pictures carry the
// painted words) and the game's own words, so the two always agree.
#include <optional>
#include <string_view>

namespace zavik {

enum class Language { german, english };

// "de" and "en", as the command line, the settings file and the web page
// spell them; nothing for any other code.
constexpr std::optional<Language> languageNamed(std::string_view code) {
    if (code == "de") return Language::german;
    if (code == "en") return Language::english;
    return std::nullopt;
}
constexpr std::string_view languageCode(Language language) { return language == Language::english ? "en" : "de"; }

}  // namespace zavik
