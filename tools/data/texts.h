#pragma once
// Every word painted onto the pictures, in each language the game ships (the
// game's own words are in text/game_texts.h). One row per text, German beside
// English, so a translation is written and fitted next to its original. A
// painter asks for its words by the row's key:
//   drawLabel(c, paintedText("title.start"), 30, 164);
// and gets them in the language of the data set being built.
//
// The German column is the game as it always was: each entry holds exactly
// the bytes its painter drew before (font codes such as "\x9A" for Ü where the
// painter takes font codes, UTF-8 where it converts with cp437).
#include <string>
#include <string_view>
#include <vector>

#include "text/game_texts.h"

namespace zavik::data {

struct TextRow {
    std::string_view key;
    std::vector<std::string> german;
    std::vector<std::string> english;
};

const std::vector<TextRow>& textTable();

// The language the pictures are painted in while a data set is built; German
// outside a build.
Language paintedLanguage();

// Paints in `language` for as long as it lives.
class PaintingIn {
public:
    explicit PaintingIn(Language language);
    ~PaintingIn();
    PaintingIn(const PaintingIn&) = delete;
    PaintingIn& operator=(const PaintingIn&) = delete;

private:
    Language previous_;
};

// The lines of `key` in the painted language; throws std::logic_error for a
// key the table lacks.
const std::vector<std::string>& paintedLines(std::string_view key);
// A text of one line.
const std::string& paintedText(std::string_view key);

}  // namespace zavik::data
