/*
 * Renders scene objects off screen with OpenGL and checks the resulting pixels. The base fixture
 * prepares the hooks, registers the classes and fetches the image generator, and skips the test
 * when no context can be made. The grid and arrow tests let the generator fit the view, while the
 * derived fixture fixes the camera so that model coordinates map to known pixels. The generator is
 * shared, so a scene graph must be detached from it before the nodes go away.
 */
#include "clvimage/OffScreenImageGenerator.h"
#include "eng/EngineClasses.h"
#include "eng/EngineHooks.h"
#include "eng/PointLoad.h"
#include "shape/ShapeClasses.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "obj/StructuralClasses.h"
#include "so/ArrowPoint.h"
#include "so/ColouredGrid.h"
#include "so/SceneObjects.h"
#include "so/SceneSettings.h"
#include "shape/Part.h"
#include "kernelObj/Prototype.h"
#include "shape/Hexahedron.h"
#include "shape/Point.h"
#include "shape/Quadrilateral.h"
#include "shape/Sphere.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTranslation.h>

#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

class SceneRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        eng::EngineHooks::reset();
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::registerStructuralClasses();
        eng::registerEngineClasses();
        clf::List::instance().clear();
        generator = dynamic_cast<clv::OffScreenImageGenerator*>(clv::ImageGenerator::instance());
        // GTEST_SKIP returns from this function at once, so the generator settings below run only
        // with a usable context. TearDown still runs after a skip.
        if (!generator || !generator->hasContext())
            GTEST_SKIP() << "no OpenGL context can be made here: run under xvfb-run -a (packages xvfb, xauth, "
                            "libgl1-mesa-dri)";
        generator->setBackgroundColor(SbColor(1, 1, 1));
        generator->setSize(300, 300);
        generator->setViewAll(true);
    }
    void TearDown() override
    {
        // The pointer is null when the cast in SetUp failed, and TearDown is reached in that case
        // too.
        if (generator)
            generator->setSceneGraph(nullptr);
        so::sceneSettings().clear();
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        eng::EngineHooks::reset();
    }

    clv::OffScreenImageGenerator* generator = nullptr;
};

TEST_F(SceneRender, AGridSeenFromAboveIsRedNearOneAndBlueNearZero)
{
    // Each entry is x, y, z and a value: 0 at the origin, 1 at the opposite corner and 0.5 at the
    // two others, so the colours run along the diagonal.
    std::unique_ptr<so::ColouredGrid> grid(
        so::ColouredGrid::create({{0, 0, 0, 0}, {1, 0, 0, 0.5}, {0, 1, 0, 0.5}, {1, 1, 0, 1}}, nullptr, {}));
    ASSERT_GT(grid->facesSwitch()->getNumChildren(), 0);
    // With the identity rotation an Inventor camera looks down the negative z axis with y up,
    // which puts x to the right in the picture.
    generator->camera()->orientation.setValue(SbRotation::identity());
    generator->setSceneObject(grid.get());
    const QImage image = generator->render();
    ASSERT_FALSE(image.isNull());
    // Top right is (1, 1), bottom left (0, 0).
    const QColor nearOne(image.pixel(image.width() * 3 / 4, image.height() / 4));
    // Image rows count downwards, so the low corner of the grid lies at a large row. In a 300 by
    // 300 image the two samples are (225, 75) and (75, 225), each well inside its quarter.
    const QColor nearZero(image.pixel(image.width() / 4, image.height() * 3 / 4));
    EXPECT_GT(nearOne.red(), 150) << nearOne.name().toStdString();
    EXPECT_LT(nearOne.blue(), 100) << nearOne.name().toStdString();
    EXPECT_GT(nearZero.blue(), 150) << nearZero.name().toStdString();
    EXPECT_LT(nearZero.red(), 100) << nearZero.name().toStdString();
}

TEST_F(SceneRender, APointLoadArrowStandsOnTheSlabSeenAlongIt)
{
    so::installSceneObjectFactory();
    so::assignWindowStartUpValues();
    so::sceneSettings().setArrowScale(5);
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    // Nothing supplies a model extent here, so the test gives a fixed diagonal of 2, the same as
    // the width of the slab below.
    clf::kernelHooks().boundingBoxDiagonal = [] { return 2.0; };
    eng::PointLoad load(nullptr, geometry::Point(0, 0, 0));
    load.setFz(-10);
    auto* arrow = dynamic_cast<so::ArrowPoint*>(load.sceneObject());
    ASSERT_NE(arrow, nullptr);
    arrow->update();

    auto* scene = new SoSeparator;
    // Inventor nodes start with a reference count of zero and are deleted when it falls back to
    // zero. This reference keeps the root alive when the generator lets go of it, until the
    // unref() after rendering.
    scene->ref();
    auto* slab = new SoSeparator;
    auto* grey = new SoBaseColor;
    grey->rgb.setValue(0.5f, 0.5f, 0.5f);
    auto* below = new SoTranslation;
    // The cube is 0.1 deep and centred on its origin, so moving it down by 0.05 puts its top face
    // at z = 0, the height of the load point.
    below->translation.setValue(0, 0, -0.05f);
    auto* cube = new SoCube;
    cube->width = 2;
    cube->height = 2;
    cube->depth = 0.1f;
    slab->addChild(grey);
    slab->addChild(below);
    slab->addChild(cube);
    scene->addChild(slab);
    scene->addChild(arrow->rootNode());
    // Looking along +y, z up in the picture.
    generator->camera()->orientation.setValue(SbRotation(SbVec3f(1, 0, 0), static_cast<float>(M_PI / 2)));
    generator->setSceneGraph(scene);
    const QImage image = generator->render();
    // Detached before the unref() below, which gives up the reference taken by this test.
    generator->setSceneGraph(nullptr);
    scene->unref();
    ASSERT_FALSE(image.isNull());

    // The start values lie outside the image, so a colour that is never found leaves them
    // unchanged and the two assertions after the loop fail with a clear message.
    int slabTop = image.height();
    int arrowTop = image.height(), arrowBottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            // Grey means three channels within 12 of each other. The limit on green keeps out the
            // white background, which would pass the first two conditions.
            const bool isGrey = std::abs(c.red() - c.green()) < 12 && std::abs(c.blue() - c.green()) < 12 &&
                                c.green() < 230;
            // The arrow is recognised by red and blue both standing more than 40 above green. No
            // pixel can count as both, since grey allows a difference of less than 12.
            const bool isArrow = c.red() > c.green() + 40 && c.blue() > c.green() + 40;
            if (isGrey)
                slabTop = std::min(slabTop, y);
            if (isArrow) {
                arrowTop = std::min(arrowTop, y);
                arrowBottom = std::max(arrowBottom, y);
            }
        }
    ASSERT_LT(slabTop, image.height()) << "the slab shows";
    ASSERT_GE(arrowBottom, 0) << "the arrow shows";
    // Rows grow downwards, so the smaller row is the higher one in the picture.
    EXPECT_LT(arrowTop, slabTop) << "above the slab's edge";
    // One row of overlap is allowed where the arrow meets the edge of the slab.
    EXPECT_LE(arrowBottom, slabTop + 1) << "nothing below it";
}

// The model shapes drawn through the factory, seen from above with a fixed
// camera: 4 model units across the picture, centred on (1, 0.5).
class ShapeRender : public SceneRender {
protected:
    // A skip in the base SetUp only leaves that function, so it has to be asked for here. Without
    // the early return the camera would be set through a generator that may be null.
    void SetUp() override
    {
        SceneRender::SetUp();
        if (IsSkipped())
            return;
        so::installSceneObjectFactory();
        so::assignWindowStartUpValues();
        clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
        // Fitting the view would move the camera away from the fixed position that covered()
        // counts on.
        generator->setViewAll(false);
        generator->camera()->orientation.setValue(SbRotation::identity());
        // High above: a facet stands as thick as its "thk" value.
        generator->camera()->position.setValue(1, 0.5f, 5000);
        // The visible height is 4 units. As the image is square, its width is 4 units as well,
        // which gives 75 pixels per unit at 300 pixels.
        generator->camera()->height = 4;
        // The clipping range has to include the model, which lies about 5000 units below the
        // camera.
        generator->camera()->nearDistance = 1;
        generator->camera()->farDistance = 10000;
    }
    // Draws the shape through its own scene object and also saves the picture for viewing. A null
    // image is returned when the shape has no scene object. EXPECT is used because the fatal
    // ASSERT macros need a function that returns void.
    QImage renderShape(clf::Shape& shape)
    {
        so::Base* scene = shape.sceneObject();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return QImage();
        scene->update();
        generator->setSceneObject(scene);
        QImage image = generator->render();
        generator->setSceneGraph(nullptr);
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        // The part of the class name after the last colon names the file, so clf::Sphere gives
        // model-Sphere.png. A second shape of the same class overwrites the first picture.
        image.save(QStringLiteral(SCREENSHOT_DIR "/model-%1.png")
                       .arg(shape.className().toQString().section(QLatin1Char(':'), -1)));
        return image;
    }
    // Whether the model point (x, y) is drawn: not the white background (a
    // lit grey facet comes out nearly white).
    static bool covered(const QImage& image, double x, double y)
    {
        // Turns model units into pixels about the picture centre (1, 0.5), with y reversed. At 75
        // pixels per unit the point (1, 1.5) becomes pixel (150, 75). The point must lie inside
        // the visible 4 by 4 units.
        const double scale = image.width() / 4.0;
        const QColor c(image.pixel(static_cast<int>(image.width() / 2 + (x - 1) * scale),
                                   static_cast<int>(image.height() / 2 - (y - 0.5) * scale)));
        return c.red() < 250 || c.green() < 250 || c.blue() < 250;
    }
    clf::Part part;
};

TEST_F(ShapeRender, QuadrilateralSphereAndHexahedronCoverWhatTheyHold)
{
    auto* slab = new clf::Quadrilateral(geometry::Point(0, 0, 0), geometry::Point(2, 0, 0), geometry::Point(2, 1, 0),
                                        geometry::Point(0, 1, 0));
    part.addShape(slab);
    const QImage flat = renderShape(*slab);
    ASSERT_FALSE(flat.isNull());
    EXPECT_TRUE(covered(flat, 1, 0.5));
    // The slab ends at y = 1, so the point half a unit beyond it must show background.
    EXPECT_FALSE(covered(flat, 1, 1.5));

    auto* centre = new clf::Point(1, 0.5, 0);
    part.addShape(centre);
    auto* ball = new clf::Sphere;
    part.addShape(ball);
    ball->setCentre(centre);
    ball->setRadius(1);
    const QImage round = renderShape(*ball);
    EXPECT_TRUE(covered(round, 1, 0.5));
    // The point is about 1.27 from the centre, outside the radius of 1, but inside the square from
    // (0, -0.5) to (2, 1.5) that bounds the ball. A box drawn in place of the ball would cover it.
    EXPECT_FALSE(covered(round, 1.9, 1.4)) << "the box's corner stays free";

    auto* brick = dynamic_cast<clf::Hexahedron*>(clf::Prototype::createByClassName(QStringLiteral("clf::Hexahedron")));
    ASSERT_NE(brick, nullptr);
    part.addShape(brick);
    // The first three numbers are the centre and the last three the edge lengths. The brick spans
    // x from 0.5 to 1.5 and y from 0 to 1, so (1.4, 0.9) is just inside and (1.6, 0.5) just
    // outside.
    brick->setBox(1, 0.5, 0, 1, 1, 1);
    const QImage box = renderShape(*brick);
    EXPECT_TRUE(covered(box, 1.4, 0.9));
    EXPECT_FALSE(covered(box, 1.6, 0.5));
}

} // namespace
