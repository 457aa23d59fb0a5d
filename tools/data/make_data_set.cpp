/*
 * Collects the game's data files into named parts. Each part has a name, a function that adds its
 * files to a DataSet, the file names it makes, and the names of the parts it needs. dataParts
 * builds the part list once, on first use, and partMaking searches it by file name. buildDataSet
 * adds every part in list order. buildPart adds one part after its needs, following them
 * recursively, and adds each part at most once.
 */
#include <algorithm>
#include <stdexcept>

#include "board/level_file.h"
#include "content/content.h"
#include "data_set.h"
#include "extras_parts.h"
#include "screens.h"

namespace zavik::data {

namespace {

std::vector<std::string> levelFiles() {
    std::vector<std::string> names;
    // Level files are numbered from 1 up to and including content::levelFileCount, and
    // levelFileName turns each number into a file name.
    for (int n = 1; n <= content::levelFileCount; ++n) names.push_back(levelFileName(n));
    return names;
}

std::vector<std::string> worldFiles() {
    std::vector<std::string> names;
    // Each game type adds three names in this order: background, tiles, scene. A name shared by
    // two types is listed twice.
    for (const content::GameType& type : content::gameTypes)
        for (const char* name : {type.background, type.tiles, type.scene}) names.emplace_back(name);
    return names;
}

std::vector<std::string> introFiles() {
    std::vector<std::string> names;
    // Only game types with an intro picture add a name here.
    for (const content::GameType& type : content::gameTypes)
        if (type.intro.picture != nullptr) names.emplace_back(type.intro.picture);
    return names;
}

std::vector<std::string> storyFiles() {
    std::vector<std::string> names;
    // Skips any entry that is the content::click pointer itself (compared by address, not by text)
    // and any empty string. Of repeated names, only the first is kept. storyEnd is appended
    // afterwards without the duplicate check.
    for (const content::StoryStep& step : content::storySteps)
        for (const char* picture : step.pictures)
            if (picture != content::click && *picture != 0 &&
                std::find(names.begin(), names.end(), picture) == names.end())
                names.emplace_back(picture);
    names.emplace_back(content::storyEnd);
    return names;
}

std::vector<std::string> bonusFiles() {
    const content::BonusScreens& screens = content::bonusScreens;
    // The three shared bonus screens come first, then three names for each variant.
    std::vector<std::string> names = {screens.opening, screens.instructions, screens.result};
    for (const content::BonusVariant& variant : content::bonusVariants)
        for (const char* name : {variant.background, variant.sprites, variant.scene}) names.emplace_back(name);
    return names;
}

std::vector<DataPart> makeParts() {
    using namespace content;
    // In building order; a part comes after every part it needs.
    return {
        {"font", addFont, {font}, {}},
        {"title", addTitleScreens, {title.picture, title.levelPicker, title.sceneViewerBackground, title.sceneViewerScene}, {}},
        {"worlds", addWorlds, worldFiles(), {}},
        {"level end", addLevelEnd, {levelEnd.withBonus, levelEnd.withoutBonus}, {}},
        {"highscore screen", addHighscoreScreen, {highscoreScreen}, {}},
        {"levels", addLevels, levelFiles(), {}},
        {"highscore file", addHighscoreFile, {highscoreFile}, {}},
        {"logo", addLogo, {logo.parts, logo.second}, {}},
        {"title sequence",
         addTitleSequence,
         {titleSequence.opening, titleSequence.nameScreen, titleSequence.nameParts, titleSequence.second,
          titleSequence.secondParts},
         {}},
        {"title extras", addTitleExtras, {title.extras, title.extrasParts}, {"title"}},
        {"ice land welcome", addIceLandWelcome, introFiles(), {}},
        {"story", addStory, storyFiles(), {"level end"}},
        {"bonus rounds", addBonusRounds, bonusFiles(), {}},
        {"secrets", addSecrets, {std::begin(secretPictures), std::end(secretPictures)}, {}},
    };
}

// Linear search by name. A needs entry that names no part throws std::logic_error when the part is
// built.
const DataPart& partNamed(const std::string& name) {
    for (const DataPart& p : dataParts())
        if (p.name == name) return p;
    throw std::logic_error("no data part named " + name);
}

// Adds `part` after the parts it needs, each once.
void addWithNeeds(DataSet& set, const DataPart& part, std::vector<std::string>& added) {
    // The `added` list keeps shared needs from being added twice. For example, buildPart on
    // "story" adds "level end" first, then "story".
    if (std::find(added.begin(), added.end(), part.name) != added.end()) return;
    for (const std::string& need : part.needs) addWithNeeds(set, partNamed(need), added);
    part.add(set);
    added.push_back(part.name);
}

}  // namespace

const std::vector<DataPart>& dataParts() {
    // A function-local static is initialised once on first call, so later calls return the same
    // vector, and pointers from partMaking stay valid for the whole run.
    static const std::vector<DataPart> parts = makeParts();
    return parts;
}

// Returns the first part whose makes list holds `file`, or nullptr when no part lists it.
const DataPart* partMaking(const std::string& file) {
    for (const DataPart& p : dataParts())
        if (std::find(p.makes.begin(), p.makes.end(), file) != p.makes.end()) return &p;
    return nullptr;
}

DataSet buildDataSet() {
    DataSet set;
    // No needs are resolved here: makeParts already orders the list so that each part comes after
    // the parts it needs.
    for (const DataPart& p : dataParts()) p.add(set);
    return set;
}

DataSet buildPart(const DataPart& part) {
    DataSet set;
    std::vector<std::string> added;
    // Each call starts from an empty `added` list, so the set holds only this part and what it
    // needs.
    addWithNeeds(set, part, added);
    return set;
}

}  // namespace zavik::data
