// Every screen as the game shows it: the generated data played through the
// headless game, each screen compared with what the data tool drew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "data/shared_set.h"
#include "gfx/picture.h"
#include "screen_tour.h"
#include "support/test_support.h"
#include "content/content.h"

namespace zavik::data::tour {
namespace {

const DataSet& tourSet() { return sharedDataSet(); }

// ZAVIK_TOUR_DIR=DIR keeps every screen of the real tours as PNGs, to look
// at: the German in DIR, the English in DIR/en. Tours on broken data keep none.
std::filesystem::path keptScreensDir(const char* folder) {
    const char* dir = std::getenv("ZAVIK_TOUR_DIR");
    return dir ? std::filesystem::path(dir) / folder : std::filesystem::path();
}

std::string describe(const std::vector<Finding>& findings) {
    std::string out;
    for (const auto& f : findings) out += "\n  " + f.picture + ": " + f.what;
    return out;
}

TEST(ScreenTour, EveryScreenLooksAsTheDataToolDrewIt) {
    testing::TempDir dir;
    tourSet().writeTo(dir.path());
    const auto findings = runTour(meantPictures(tourSet()), dir.path(), fullTour(tourSet(), dir.path()),
                                  Language::german, keptScreensDir(""));
    EXPECT_TRUE(findings.empty()) << findings.size() << " screens differ:" << describe(findings);
}

TEST(ScreenTour, EveryEnglishScreenLooksAsTheDataToolDrewIt) {
    const DataSet& english = sharedEnglishSet();
    testing::TempDir dir;
    english.writeTo(dir.path());
    const auto findings =
        runTour(meantPictures(english), dir.path(), fullTour(english, dir.path()), Language::english, keptScreensDir("en"));
    EXPECT_TRUE(findings.empty()) << findings.size() << " screens differ:" << describe(findings);
}

// The tour up to the third secret picture, then the quit button.
std::vector<Step> tourToSecret3(const std::filesystem::path& dataDir) {
    std::vector<Step> steps = fullTour(tourSet(), dataDir);
    auto it = std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.name() == content::secretPictures[2]; });
    steps.erase(it + 1, steps.end());
    steps.push_back({{{content::title.picture}}, {{0, 0, 320, 200}}, false, [](HeadlessHost& p) {
                         p.waitMs(30);
                         p.click(300, 168);
                     }});
    return steps;
}

// A page of single pixels in colours of C0h and up: every pixel costs two
// bytes, so the body is twice as long as the game stages.
Page noisyPage() {
    Page page;
    std::mt19937 random(7);
    for (std::uint8_t& c : page) c = static_cast<std::uint8_t>(0xC0 + random() % 0x40);
    return page;
}

TEST(ScreenTour, NamesAPictureTheGameShowsCutShortOrInOtherColours) {
    struct Case {
        const char* fault;
        bool cutShort;
    };
    for (const Case& c : {Case{"body over 64000 bytes", true}, Case{"drawn for another palette", false}}) {
        SCOPED_TRACE(c.fault);
        testing::TempDir dir;
        tourSet().writeTo(dir.path());
        auto meant = meantPictures(tourSet());
        Meant& secret = meant.at(content::secretPictures[2]);
        if (c.cutShort) {
            secret.pixels = noisyPage();
            const auto file = encodePicture(secret.pixels, tourSet().picture(content::secretPictures[2])->palette);
            dir.write(content::secretPictures[2], file);
            // The data tool refuses to write such a picture, naming it and its size.
            try {
                checkPictureFits(content::secretPictures[2], file);
                ADD_FAILURE() << "the data tool let an over-long body pass";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(content::secretPictures[2]), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(std::to_string(file.size() - pictureMinimumBytes)), std::string::npos)
                    << e.what();
            }
        } else {
            secret.palette = meant.at(content::bonusScreens.opening).palette;  // meant for the bonus round's colours
        }
        const auto findings = runTour(meant, dir.path(), tourToSecret3(dir.path()));
        ASSERT_EQ(findings.size(), 1u) << describe(findings);
        EXPECT_EQ(findings[0].picture, content::secretPictures[2]) << describe(findings);
    }
}

}  // namespace
}  // namespace zavik::data::tour
