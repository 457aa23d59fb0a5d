/*
 * Builds level file names from the content tables' prefix and suffix, and collects the data files
 * the game needs into one list. Each name appears once, at the place where the game first uses it.
 */
#include "content/content.h"

#include <algorithm>

namespace zavik::content {

// The number is written with no padding, so level 9 gives a name one character shorter than level
// 10.
std::string levelFileName(int level) { return levelFilePrefix + std::to_string(level) + levelFileSuffix; }

std::vector<std::string> requiredFiles(std::span<const GameType> types) {
    std::vector<std::string> files;
    auto add = [&](const char* name) {
        // Null and empty names are skipped. A name already in the list is not added again, so
        // shared files keep their first position only.
        if (name != nullptr && *name != 0 && std::find(files.begin(), files.end(), name) == files.end())
            files.emplace_back(name);
    };
    add(font);
    for (const char* name : {logo.parts, logo.second})
        add(name);
    for (const char* name : {titleSequence.opening, titleSequence.nameScreen, titleSequence.nameParts,
                             titleSequence.second, titleSequence.secondParts})
        add(name);
    for (const char* name : {title.picture, title.extras, title.extrasParts, title.levelPicker})
        add(name);
    add(highscoreScreen);
    add(title.sceneViewerBackground);
    add(title.sceneViewerScene);
    for (const GameType& type : types) {
        add(type.background);
        add(type.tiles);
        add(type.scene);
    }
    // Pushed directly, without add's null, empty and duplicate checks.
    files.push_back(levelFileName(1));
    add(levelEnd.withBonus);
    add(levelEnd.withoutBonus);
    // In a story step, a null entry means a click wait and an empty one means nothing. add drops
    // both, so only real pictures are listed.
    for (const StoryStep& step : storySteps)
        for (const char* picture : step.pictures) add(picture);
    add(storyEnd);
    for (const GameType& type : types) add(type.intro.picture);
    for (const BonusVariant& variant : bonusVariants) {
        add(variant.background);
        add(variant.sprites);
        add(variant.scene);
    }
    add(bonusScreens.result);
    add(bonusScreens.instructions);
    add(bonusScreens.opening);
    for (const char* name : secretPictures) add(name);
    return files;
}

}  // namespace zavik::content
