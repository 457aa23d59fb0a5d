// The story's people: cloth and skin are shaded in whole entries of the page
// palette (a dithered fill reads as a grey checker box at 1x), and a person
// turned the other way under a mirrored light is the mirror image.
#include <gtest/gtest.h>

#include <vector>

#include "figures.h"
#include "level_end_palette.h"

namespace zavik::data {
namespace {

using story::Arm;
using story::Who;

constexpr int size = 120;

paint::Image paintOne(Who who, const story::Pose& pose) {
    paint::Image img(size, size, story::onRamp(story::Tone::wood, 0.3f));
    story::person(img, who, 60, 110, 80, pose);
    return img;
}

TEST(StoryPeople, AreShadedInWholePaletteEntriesNotDitheredFills) {
    StoryRamps ramps;
    const PaletteBuilder palette = levelEndPalette(ramps);
    std::vector<int> allowed;
    for (int e = 32; e <= 191; ++e) allowed.push_back(e);
    const paint::Image background(size, size, story::onRamp(story::Tone::wood, 0.3f));
    for (Who who : {Who::apprentice, Who::orbo, Who::graumar, Who::graumarRedeemed}) {
        // Without the staff's glow and the cast shadow: those light and darken the page, not the person.
        story::Pose pose = story::posed(false, Arm::hang, Arm::offer);
        pose.shadow = false;
        const paint::Image img = paintOne(who, pose);
        const Canvas c = story::ditherAlongRamps(img, palette.palette(), allowed);
        // A checker cell: a 2 x 2 block of two entries on its diagonals, inside the figure.
        int cells = 0, checkers = 0;
        auto changed = [&](int x, int y) {
            const paint::Col a = img.get(x, y), b = background.get(x, y);
            return a.r != b.r || a.g != b.g || a.b != b.b;
        };
        auto at = [&](int x, int y) { return c.pixels[static_cast<std::size_t>(y) * size + x]; };
        for (int y = 0; y + 1 < size; ++y)
            for (int x = 0; x + 1 < size; ++x) {
                if (!changed(x, y) || !changed(x + 1, y) || !changed(x, y + 1) || !changed(x + 1, y + 1)) continue;
                ++cells;
                checkers += at(x, y) == at(x + 1, y + 1) && at(x + 1, y) == at(x, y + 1) && at(x, y) != at(x + 1, y);
            }
        ASSERT_GT(cells, 500) << static_cast<int>(who) << " painted almost nothing";
        EXPECT_LT(checkers, cells / 50) << static_cast<int>(who) << ": " << checkers << " checker cells of " << cells;
    }
}

TEST(StoryPeople, TurnedTheOtherWayUnderAMirroredLightAreTheMirrorImage) {
    for (Who who : {Who::apprentice, Who::orbo, Who::graumar}) {
        const paint::Image right = paintOne(who, story::posed(false, Arm::offer, Arm::staff, {-0.8, -1}));
        const paint::Image left = paintOne(who, story::posed(true, Arm::offer, Arm::staff, {0.8, -1}));
        int painted = 0, differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const paint::Col a = right.get(x, y), b = left.get(size - 1 - x, y);
                const bool onFigure = a.r != right.get(0, 0).r || a.g != right.get(0, 0).g;
                if (!onFigure) continue;
                ++painted;
                differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
            }
        ASSERT_GT(painted, 500);
        EXPECT_LT(differing, painted / 20) << static_cast<int>(who) << ": " << differing << " of " << painted;
    }
}

}  // namespace
}  // namespace zavik::data
