// The English data set and the game's words in both languages: every word
// has a glyph, takes no more room than the German it stands for (or has a
// place that was looked at and holds it), and the English set is the German
// one with only its words changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "check/data_check.h"
#include "data_set.h"
#include "extras_paint.h"
#include "raster.h"
#include "shared_set.h"
#include "support/test_support.h"
#include "text/game_texts.h"
#include "texts.h"

namespace zavik::data {
namespace {

bool hasGlyph(unsigned char code) {
    const auto& font = fontGlyphs();
    for (int r = 0; r < 8; ++r)
        if (font[code * 8u + static_cast<unsigned>(r)] != 0) return true;
    return false;
}

// A painted text in font codes (German rows hold UTF-8 or font codes).
std::string fontCodes(const std::string& text) {
    return text.find('\xC3') != std::string::npos ? paint::cp437(text) : text;
}

int widest(const std::vector<std::string>& lines) {
    int w = 0;
    for (const std::string& line : lines) w = std::max(w, textWidth(fontCodes(line)));
    return w;
}

TEST(PaintedWords, EveryRowHasBothLanguagesInLettersOfTheFont) {
    std::set<std::string_view> keys;
    for (const TextRow& row : textTable()) {
        EXPECT_TRUE(keys.insert(row.key).second) << "twice: " << row.key;
        EXPECT_FALSE(row.german.empty()) << row.key;
        EXPECT_FALSE(row.english.empty()) << row.key;
        for (const std::string& line : row.english)
            for (char ch : line) {
                const auto code = static_cast<unsigned char>(ch);
                EXPECT_TRUE(code == ' ' || (code < 0x80 && hasGlyph(code)))
                    << row.key << ": \"" << line << "\" has '" << ch << "', which the font lacks";
            }
    }
}

// The German words were fitted to their plates, buttons and pages; English
// ones must fit the same places. Where an English word is wider, its place
// was looked at in both languages and has room to spare.
TEST(PaintedWords, EnglishTakesNoMoreRoomThanTheGerman) {
    const std::map<std::string_view, std::string_view> roomLookedAt = {
        {"picker.accept", "YES in a box that holds NEIN"},
        {"picker.heading", "written on open water"},
        {"highscores.from", "its column head ends at the table's right edge, clear of LV"},
        {"logo.motto", "centred under the studio's mark on an empty floor"},
        {"titleSequence.welcome", "the speech bubble is as wide as its widest line"},
        {"bonus.title", "the big letters have room on the sky"},
        {"bonus.safari", "centred on the sky"},
        {"bonus.rulesHeading", "the sheet of paper is 288 pixels wide"},
        {"bonus.rules", "the sheet of paper is 288 pixels wide"},
        {"hint1.text", "the parchment holds 42 letters a line"},
        {"hint2.text", "the parchment holds 42 letters a line"},
        {"iceWelcome.text", "the panel is 300 pixels wide"},
        {"secret1.text", "the panel is 300 pixels wide"},
        {"story.finaleHeading", "centred on the night sky"},
        {"story.bookGoesOn", "the left page runs to its gutter"},
        {"story.bookOpening", "starts at the initial, as the German does"},
        {"story.bookSource", "the right page is empty around it"},
        {"story.coverTitle", "the cover is 220 pixels wide"},
        {"bonus.lakeHeading", "x 173..271, clear of the hit banner and of TIME"},
    };
    for (const TextRow& row : textTable()) {
        EXPECT_LE(row.english.size(), row.german.size()) << row.key << " has more lines in English";
        // A story page's lines have the whole panel under its picture.
        if (row.key.starts_with("story.ZAV")) {
            EXPECT_LE(widest(row.english), 300) << row.key;
            continue;
        }
        if (roomLookedAt.count(row.key)) continue;
        EXPECT_LE(widest(row.english), widest(row.german)) << row.key << ": \"" << row.english.front() << "\"";
    }
}

TEST(GameWords, FitWhereTheGameWritesThem) {
    for (Language language : {Language::german, Language::english}) {
        const GameTexts& t = gameTexts(language);
        // The remark starts at x 72 on the level picker; a space advances 3 pixels.
        int width = 0;
        for (char ch : t.pickerRemark) width += ch == ' ' ? 3 : 6;
        EXPECT_LE(72 + width, 320) << t.pickerRemark;
        for (std::string_view text : {t.loadError, t.highscoreError, t.pickerRemark}) {
            EXPECT_LE(6 * static_cast<int>(text.size()) + 12, 320) << text << " and its band fit the screen";
            for (char ch : text) EXPECT_TRUE(ch == ' ' || hasGlyph(static_cast<unsigned char>(ch))) << text;
        }
    }
    EXPECT_NE(gameTexts(Language::english).farewell, gameTexts(Language::german).farewell);
}

TEST(GameWords, LanguagesGoByTheirTwoLetterCodes) {
    EXPECT_EQ(languageNamed("de"), Language::german);
    EXPECT_EQ(languageNamed("en"), Language::english);
    for (std::string_view unknown : {"", "EN", "fr", "english", "de "}) EXPECT_FALSE(languageNamed(unknown)) << unknown;
    for (Language language : {Language::german, Language::english})
        EXPECT_EQ(languageNamed(languageCode(language)), language);
}

// The English set: the same files, the same levels, scenes and font, the
// pictures without words unchanged, and the data check (the labels off the
// number fields included) passes on it.
TEST(EnglishDataSet, IsTheGermanSetWithOnlyItsWordsChanged) {
    const DataSet& english = sharedEnglishSet();
    EXPECT_EQ(paintedLanguage(), Language::german) << "the build left its language behind";
    const auto en = english.files(), de = sharedDataSet().files();
    ASSERT_EQ(en.size(), de.size());
    int changed = 0;
    for (const auto& [name, bytes] : de) {
        ASSERT_TRUE(en.count(name)) << name;
        const bool picture = name.ends_with(".QPC") || name.ends_with(".PIC");
        if (!picture) {
            EXPECT_EQ(en.at(name), bytes) << name << " is the same in every language";
        }
        changed += en.at(name) != bytes;
    }
    EXPECT_GT(changed, 40) << "the pictures with words are painted in English";
    EXPECT_EQ(english.picture("ZAV1B.QPC")->pixels, sharedDataSet().picture("ZAV1B.QPC")->pixels)
        << "the tiles have no words";

    testing::TempDir dir;
    english.writeTo(dir.path() / "data-en");
    const kit::CheckReport report = kit::checkDataDirectory(dir.path() / "data-en");
    for (const kit::Problem& p : report.problems) ADD_FAILURE() << kit::formatProblem(p);
}

}  // namespace
}  // namespace zavik::data
