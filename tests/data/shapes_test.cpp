// The shapes both painters share: the indexed canvas and the true-colour
// image must see the same outline, and every shape must clip.
#include "shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "raster.h"

namespace zavik::data {
namespace {

// Records what a shape hands over, and fails on pixels outside the target.
class Recorder final : public PixelTarget {
public:
    Recorder(int w, int h, bool smooth) : w_(w), h_(h), smooth_(smooth), amount(static_cast<std::size_t>(w) * h, 0.0) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    bool smoothEdges() const override { return smooth_; }
    void cover(int x, int y, double a) override {
        ASSERT_TRUE(x >= 0 && y >= 0 && x < w_ && y < h_) << x << "," << y;
        amount[static_cast<std::size_t>(y) * w_ + x] += a;
    }
    double total() const {
        double s = 0;
        for (double a : amount) s += a;
        return s;
    }

    int w_, h_;
    bool smooth_;
    std::vector<double> amount;
};

struct ShapeCase {
    std::string name;
    std::function<void(PixelTarget&)> draw;
    double area;  // exact area of the part inside the 64 x 48 target
};

std::vector<ShapeCase> shapes() {
    const std::vector<Point> triangle{{4.3, 3.1}, {50.7, 9.4}, {20.2, 40.8}};
    return {
        {"rectangle", [](PixelTarget& t) { fillRect(t, 10.25, 5.5, 20.5, 11.0); }, 20.5 * 11.0},
        {"ellipse", [](PixelTarget& t) { fillEllipse(t, 30.2, 22.7, 17.3, 9.6); }, M_PI * 17.3 * 9.6},
        {"triangle", [=](PixelTarget& t) { fillPolygon(t, triangle); },
         std::fabs((50.7 - 4.3) * (40.8 - 3.1) - (20.2 - 4.3) * (9.4 - 3.1)) / 2},
        {"thick line", [](PixelTarget& t) { strokeLine(t, 8.0, 30.0, 48.0, 30.0, 6.0); }, 40.0 * 6.0 + M_PI * 9.0},
        {"below a line", [](PixelTarget& t) { fillBelow(t, [](double x) { return 20.0 + x / 4; }, 0, 64); },
         64 * 28.0 - 64.0 * 64.0 / 8},
        // Display-space shapes: every vertical length shrinks by the pixel's aspect.
        {"disc", [](PixelTarget& t) { fillDisc(t, 30.0, 24.0, 15.0); }, M_PI * 15.0 * 15.0 / pixelAspect},
        {"ring", [](PixelTarget& t) { fillRing(t, 30.0, 24.0, 18.0, 10.0); },
         M_PI * (18.0 * 18.0 - 10.0 * 10.0) / pixelAspect},
        {"hexagon", [](PixelTarget& t) { fillPolygon(t, shownPolygon(32.0, 24.0, 20.0, 6)); },
         1.5 * std::sqrt(3.0) * 20.0 * 20.0 / pixelAspect},
    };
}

TEST(Shapes, HardAndSmoothEdgesDescribeTheSameOutline) {
    for (const ShapeCase& s : shapes()) {
        Recorder hard(64, 48, false), smooth(64, 48, true);
        s.draw(hard);
        s.draw(smooth);
        // Coverage adds up to the area on both targets (only edge pixels can round).
        EXPECT_NEAR(smooth.total(), s.area, s.area * 0.02) << s.name;
        EXPECT_NEAR(hard.total(), s.area, s.area * 0.05) << s.name;
        for (std::size_t i = 0; i < hard.amount.size(); ++i) {
            EXPECT_LE(hard.amount[i], 1.0) << s.name << ": a pixel painted twice";
            if (smooth.amount[i] >= 1.0) {
                EXPECT_EQ(hard.amount[i], 1.0) << s.name << " pixel " << i;
            }
            if (hard.amount[i] > 0) {
                EXPECT_GT(smooth.amount[i], 0.0) << s.name << " pixel " << i;
            }
        }
    }
}

TEST(Shapes, PolygonsFillEvenOddAndEveryShapeClips) {
    // A five-pointed star drawn in one stroke: its middle is crossed twice, so it stays empty.
    std::vector<Point> star;
    for (int k = 0; k < 5; ++k) {
        double a = -M_PI / 2 + k * 4 * M_PI / 5;
        star.push_back({32 + 20 * std::cos(a), 24 + 20 * std::sin(a)});
    }
    Recorder hard(64, 48, false);
    fillPolygon(hard, star);
    EXPECT_EQ(hard.amount[24 * 64 + 32], 0.0);
    EXPECT_EQ(hard.amount[8 * 64 + 32], 1.0);  // inside the top point

    // Shapes hanging over every edge touch only pixels of the target (the recorder checks).
    for (bool smooth : {false, true}) {
        Recorder t(16, 12, smooth);
        fillEllipse(t, 0, 0, 30, 30);
        fillPolygon(t, std::vector<Point>{{-10, -10}, {40, 5}, {-5, 40}});
        strokeLine(t, -20, 6, 40, 6, 5);
        fillBelow(t, [](double) { return -3.0; }, -8, 30);
        EXPECT_GT(t.total(), 16 * 12) << smooth;
    }
}

TEST(Shapes, RoundShapesAreRoundAsShownAtFourToThree) {
    // A disc of radius 10 spans 21 columns; shown with every row 1.2 times as
    // tall, its 17 rows must cover the same height as those columns' width.
    Canvas c(40, 40);
    fillDisc(c, 20, 20, 10, 5);
    int x0 = 40, x1 = -1, y0 = 40, y1 = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (c.get(x, y) == 5) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    const double shownWidth = x1 - x0 + 1, shownHeight = (y1 - y0 + 1) * pixelAspect;
    EXPECT_NEAR(shownHeight / shownWidth, 1.0, 0.06);
    // A regular polygon's corners lie on that same circle as shown.
    for (const Point& p : shownPolygon(20, 20, 10, 7, 0.1))
        EXPECT_NEAR(std::hypot(p.x - 20, unitsFor(p.y - 20)), 10.0, 1e-9);
    // One light from the top left: the upper-left of a ball is its brightest part.
    EXPECT_GT(litFrom(-0.5, -0.5), litFrom(0, 0));
    EXPECT_GT(litFrom(0, 0), litFrom(0.5, 0.5));
    EXPECT_GE(litFrom(2.0, 2.0), 0.0);
}

TEST(Shapes, CanvasShorthandsKeepTheirPixelConventions) {
    // Ellipses on a canvas are centred on the named pixel; polygons use pixel edges.
    Canvas c(9, 9);
    fillEllipse(c, 4, 4, 2, 2, 7);
    EXPECT_EQ(c.get(4, 2), 7);
    EXPECT_EQ(c.get(4, 6), 7);
    EXPECT_EQ(c.get(2, 4), 7);
    EXPECT_EQ(c.get(6, 4), 7);
    EXPECT_EQ(c.get(6, 6), 0);

    Canvas p(9, 9);
    fillPolygon(p, {{2, 2}, {6, 2}, {6, 5}, {2, 5}}, 3);
    int painted = 0;
    for (std::uint8_t v : p.pixels) painted += v == 3;
    EXPECT_EQ(painted, 12);
    EXPECT_EQ(p.get(2, 2), 3);
    EXPECT_EQ(p.get(6, 2), 0);
}

}  // namespace
}  // namespace zavik::data
