/*
 * Draws a closed unit square through its scene class into a 630 by 630 image and checks the
 * colours and the corner positions that come back. The fixture puts the global hooks and the
 * object list into a known state, then builds the square from four points that belong both to the
 * part and to the polygon. Each test sets colours on that polygon before it makes the scene object
 * from it and asks for the picture. Without an OpenGL context the tests are skipped before any
 * shape is built.
 */
#include "clvimage/OffScreenImageGenerator.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/ShapeClasses.h"
#include "so/Polygon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

class PolygonPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hooks and the object list are shared by the whole process, so they are set up afresh
        // before the first shape is made.
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
        auto* generator = dynamic_cast<clv::OffScreenImageGenerator*>(clv::ImageGenerator::instance());
        if (!generator || !generator->hasContext())
            GTEST_SKIP() << "no OpenGL context can be made here: run under xvfb-run -a (packages xvfb, xauth, "
                            "libgl1-mesa-dri)";
        square = new clf::Polygon;
        // The points go round the square in order, which gives the vertices the indices 0 to 3,
        // and close() ends the ring once all four are in.
        for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
            auto* p = new clf::Point(x, y, 0);
            part.addShape(p);
            square->addVertex(p);
        }
        square->close();
        part.addShape(square);
    }
    // TearDown runs before the fixture's members are destroyed, so the part goes away with the
    // hooks already reset.
    void TearDown() override { clf::KernelHooks::reset(); }
    // Allows a difference of 2 in each channel and ignores alpha: for a red of 40, 42 passes and
    // 43 does not.
    static bool near(QRgb pixel, const clf::Color& color)
    {
        return std::abs(qRed(pixel) - color.red()) <= 2 && std::abs(qGreen(pixel) - color.green()) <= 2
               && std::abs(qBlue(pixel) - color.blue()) <= 2;
    }

    clf::Part part;
    clf::Polygon* square = nullptr;
};

TEST_F(PolygonPicture, ASquareInOneColourFillsTheMiddleOnWhite)
{
    clf::Color colour(40, 120, 200, 255);
    square->setColorAt(&colour, 0, 0);
    so::Polygon scene(square);
    // Filled by textureImage with the places of the square's vertices, as fractions of the picture
    // from 0 to 1 rather than as pixels.
    geometry::Point corners[4];
    const QImage image = scene.textureImage(630, 630, corners);
    ASSERT_EQ(image.size(), QSize(630, 630));
    EXPECT_TRUE(near(image.pixel(315, 315), colour)) << QColor(image.pixel(315, 315)).name().toStdString();
    for (const QPoint& corner : {QPoint(0, 0), QPoint(629, 0), QPoint(0, 629), QPoint(629, 629)})
        EXPECT_EQ(QColor(image.pixel(corner)), QColor(Qt::white));
    double cx = 0.0;
    double cy = 0.0;
    for (const geometry::Point& p : corners) {
        EXPECT_GE(p.x(), 0.0);
        EXPECT_LE(p.x(), 1.0);
        EXPECT_GE(p.y(), 0.0);
        EXPECT_LE(p.y(), 1.0);
        // Adding a quarter of each corner gives their mean, the centre of the square, which must
        // be the centre of the picture.
        cx += p.x() / 4;
        cy += p.y() / 4;
    }
    EXPECT_NEAR(cx, 0.5, 1e-4);
    EXPECT_NEAR(cy, 0.5, 1e-4);
    // Corner 1 differs from corner 0 in x and corner 3 in y, as the vertices do. The picture is as
    // wide as it is high, so equal fractions mean equal lengths.
    EXPECT_NEAR(corners[1].x() - corners[0].x(), corners[3].y() - corners[0].y(), 1e-4) << "a square";
}

TEST_F(PolygonPicture, TwoColoursBothShow)
{
    clf::Color red(220, 30, 30, 255);
    clf::Color green(30, 200, 30, 255);
    square->setColorAt(&red, 0, 0);
    square->setColorAt(&green, 1, 0);
    so::Polygon scene(square);
    // The corner array is optional: null asks for the picture alone.
    const QImage image = scene.textureImage(630, 630, nullptr);
    ASSERT_FALSE(image.isNull());
    bool redShown = false;
    bool greenShown = false;
    // Samples a grid of 33 by 33 pixels, 200 to 424 in steps of 7, in the middle of the picture.
    // How the two colours are laid out is left open; one matching sample of each is enough, and a
    // blend of the two matches neither.
    for (int y = 200; y < 430; y += 7)
        for (int x = 200; x < 430; x += 7) {
            redShown = redShown || near(image.pixel(x, y), red);
            greenShown = greenShown || near(image.pixel(x, y), green);
        }
    EXPECT_TRUE(redShown);
    EXPECT_TRUE(greenShown);
}

} // namespace
