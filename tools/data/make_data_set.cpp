#include <algorithm>
#include <stdexcept>

#include "board/level_file.h"
#include "data_set.h"
#include "extras_parts.h"
#include "screens.h"

namespace zavik::data {

namespace {

std::vector<std::string> levelFiles() {
    std::vector<std::string> names;
    for (int n = 1; n <= 100; ++n) names.push_back(levelFileName(n));
    return names;
}

std::vector<DataPart> makeParts() {
    // In building order; a part comes after every part it needs.
    return {
        {"font", addFont, {"C_Z66.FNT"}, {}},
        {"title", addTitleScreens, {"ZAV0A.QPC", "ZAV0C.PIC", "ZAV10A.QPC", "ZAV10.ROM"}, {}},
        {"worlds",
         addWorlds,
         {"ZAV1A.QPC", "ZAV1B.QPC", "ZAV1.ROM", "ZAV2A.QPC", "ZAV2C.QPC", "ZAV2.ROM", "ZAV3A.QPC", "ZAV3B.QPC",
          "ZAV3.ROM", "ZAV4A.QPC", "ZAV4B.QPC", "ZAV4.ROM", "ZAV5A.QPC", "ZAV5B.QPC", "ZAV5.ROM"},
         {}},
        {"level end", addLevelEnd, {"ZAV51.QPC", "ZAV52.QPC"}, {}},
        {"highscore screen", addHighscoreScreen, {"ZAV95.QPC"}, {}},
        {"levels", addLevels, levelFiles(), {}},
        {"highscore file", addHighscoreFile, {"ZAVIKHI.DAT"}, {}},
        {"logo", addLogo, {"QRT0.QPC", "QRT2.QPC"}, {}},
        {"title sequence", addTitleSequence, {"ZAV94.QPC", "ZAV90A.QPC", "ZAV91.QPC", "ZAV92A.QPC", "ZAV93.QPC"}, {}},
        {"title extras", addTitleExtras, {"ZAV0D.QPC", "ZAV0E.QPC"}, {"title"}},
        {"ice land welcome", addIceLandWelcome, {"ZAV201.QPC"}, {}},
        {"story",
         addStory,
         {"ZAV110.QPC", "ZAV111.QPC", "ZAV112.QPC", "ZAV113.QPC", "ZAV120.QPC", "ZAV121.QPC", "ZAV130.QPC",
          "ZAV131.QPC", "ZAV140.QPC", "ZAV141.QPC", "ZAV142.QPC", "ZAV150.QPC", "ZAV160.QPC", "ZAV170.QPC",
          "ZAV171.QPC", "ZAV180.QPC", "ZAV181.QPC", "ZAV190.QPC", "ZAV191.QPC", "ZAV200.QPC"},
         {"level end"}},
        {"bonus rounds",
         addBonusRounds,
         {"ZAV999.QPC", "ZAV998.QPC", "ZAV997.QPC", "ZAV20A.QPC", "ZAV20B.QPC", "ZAV21A.QPC", "ZAV21B.QPC",
          "ZAV20.ROM", "ZAV21.ROM"},
         {}},
        {"secrets", addSecrets, {"ZAV202.QPC", "ZAV203.QPC", "ZAV204.QPC"}, {}},
    };
}

const DataPart& partNamed(const std::string& name) {
    for (const DataPart& p : dataParts())
        if (p.name == name) return p;
    throw std::logic_error("no data part named " + name);
}

// Adds `part` after the parts it needs, each once.
void addWithNeeds(DataSet& set, const DataPart& part, std::vector<std::string>& added) {
    if (std::find(added.begin(), added.end(), part.name) != added.end()) return;
    for (const std::string& need : part.needs) addWithNeeds(set, partNamed(need), added);
    part.add(set);
    added.push_back(part.name);
}

}  // namespace

const std::vector<DataPart>& dataParts() {
    static const std::vector<DataPart> parts = makeParts();
    return parts;
}

const DataPart* partMaking(const std::string& file) {
    for (const DataPart& p : dataParts())
        if (std::find(p.makes.begin(), p.makes.end(), file) != p.makes.end()) return &p;
    return nullptr;
}

DataSet buildDataSet(Language language) {
    PaintingIn painting(language);
    DataSet set;
    for (const DataPart& p : dataParts()) p.add(set);
    return set;
}

DataSet buildPart(const DataPart& part, Language language) {
    PaintingIn painting(language);
    DataSet set;
    std::vector<std::string> added;
    addWithNeeds(set, part, added);
    return set;
}

}  // namespace zavik::data
