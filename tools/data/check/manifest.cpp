/*
 * Builds, once on first use, the lists of pictures, scenes and tile pictures the game opens, all
 * from the content tables. Each list is a function-local static filled by a lambda, so later calls
 * return the same vector and pointers into it stay valid. Pictures record which palette is in
 * force when they are shown. Scenes record the source pages their objects are cut from, along with
 * any forced heights, speeds and jitter. findPicture searches the picture list by name.
 */
#include "manifest.h"

#include "content/content.h"

namespace zavik::kit {

const std::vector<PictureUse>& gamePictures() {
    // Filled in a fixed order. Because add keeps the first entry for a name, the earliest use in
    // this order decides a shared picture's shownWith.
    static const std::vector<PictureUse> pictures = [] {
        std::vector<PictureUse> p;
        // A name that is already listed is skipped, so a later call cannot change its shownWith.
        // The name is compared as a string against the stored std::string.
        auto add = [&](const char* name, const char* shownWith) {
            for (const PictureUse& known : p)
                if (known.name == name) return;
            p.push_back({name, shownWith});
        };
        // Title screen, level picker, scene viewer, highscores.
        const content::TitleFiles& title = content::title;
        add(title.picture, "");
        // The level picker is pushed without the duplicate check and with raw set: it has no
        // palette of its own and is shown with the title picture's palette.
        p.push_back({title.levelPicker, title.picture, true});
        add(title.sceneViewerBackground, title.picture);
        add(title.extras, title.picture);
        add(title.extrasParts, title.picture);
        add(content::highscoreScreen, "");
        // The game types: background and tiles, then the pictures before a first board.
        for (const content::GameType& type : content::gameTypes) {
            add(type.background, "");
            add(type.tiles, type.background);
        }
        // A second loop, so that all backgrounds and tiles come before any intro picture. Game
        // types without an intro have a null picture and are skipped.
        for (const content::GameType& type : content::gameTypes)
            if (type.intro.picture != nullptr) add(type.intro.picture, "");
        // Level end.
        add(content::levelEnd.withBonus, "");
        add(content::levelEnd.withoutBonus, content::levelEnd.withBonus);
        // Logo and title sequence.
        add(content::logo.parts, "");
        add(content::logo.second, content::logo.parts);
        const content::TitleSequenceFiles& sequence = content::titleSequence;
        add(sequence.opening, "");
        for (const char* name : {sequence.nameScreen, sequence.nameParts, sequence.second, sequence.secondParts})
            add(name, sequence.opening);
        // Story end, bonus rounds, result and secrets.
        add(content::storyEnd, "");
        add(content::bonusScreens.opening, "");
        add(content::bonusScreens.instructions, content::bonusScreens.opening);
        add(content::bonusScreens.result, "");
        for (const content::BonusVariant& variant : content::bonusVariants) {
            add(variant.background, "");
            add(variant.sprites, variant.background);
        }
        // Story pictures follow. The content::click marker (compared by pointer) and empty names
        // are skipped, and only pictures not listed earlier get the level end's palette.
        for (const char* secret : content::secretPictures) add(secret, "");
        // The story pictures are shown over the level end's palette.
        for (const content::StoryStep& step : content::storySteps)
            for (const char* picture : step.pictures)
                if (picture != content::click && *picture != 0) add(picture, content::levelEnd.withBonus);
        return p;
    }();
    return pictures;
}

const std::vector<SceneUse>& gameScenes() {
    static const std::vector<SceneUse> scenes = [] {
        std::vector<SceneUse> s;
        for (int t = 0; t < content::gameTypeCount; ++t) {
            const content::GameType& type = content::gameTypes[t];
            SceneUse u;
            // Board scenes cut objects from the tiles in page 1 and run over the background in
            // page 2, and they record the game type for the board checks.
            u.name = type.scene;
            u.background = type.background;
            u.pages = {{1, type.tiles}, {2, type.background}};
            u.gameType = t;
            // Each listed object gets the same forced height. An object listed twice keeps a
            // single entry.
            for (int object : type.stretched.objects) u.forcedHeights[object] = type.stretched.height;
            s.push_back(u);
        }
        // The scene viewer has only a page 2 source, and its gameType stays -1.
        SceneUse viewer;
        viewer.name = content::title.sceneViewerScene;
        viewer.background = content::title.sceneViewerBackground;
        viewer.pages = {{2, content::title.sceneViewerBackground}};
        s.push_back(viewer);
        // Bonus rounds cut from their sprites in page 1. A speed given twice for one object keeps
        // the later value.
        for (const content::BonusVariant& variant : content::bonusVariants) {
            SceneUse round;
            round.name = variant.scene;
            round.background = variant.background;
            round.pages = {{1, variant.sprites}};
            for (const content::SceneSpeed& speed : variant.speeds) round.speeds[speed.object] = speed.speed;
            round.jitter = variant.jitterRange;
            s.push_back(round);
        }
        return s;
    }();
    return scenes;
}

// One entry for each game type, in game-type order, even when two types name the same tile
// picture.
const std::vector<TileUse>& gameTiles() {
    static const std::vector<TileUse> tiles = [] {
        std::vector<TileUse> t;
        for (int type = 0; type < content::gameTypeCount; ++type) t.push_back({content::gameTypes[type].tiles, type});
        return t;
    }();
    return tiles;
}

// Linear search by exact name. The pointer refers into the static list and is null when no picture
// matches.
const PictureUse* findPicture(const std::string& name) {
    for (const auto& p : gamePictures())
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace zavik::kit
