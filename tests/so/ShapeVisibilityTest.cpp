// The visibility switch the model reaches through the Coin-free shape
// interface: a filled or invisible draw style that leaves the visibility
// state and the saved style alone.
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/ShapeClasses.h"
#include "so/Polygon.h"
#include "so/SceneObjects.h"

#include <Inventor/nodes/SoDrawStyle.h>

#include <gtest/gtest.h>

namespace {

class ShapeVisibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
        clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
        so::installSceneObjectFactory();
    }
    void TearDown() override { clf::KernelHooks::reset(); }

    clf::Polygon* square()
    {
        auto* model = new clf::Polygon;
        for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
            auto* p = new clf::Point(x, y, 0);
            part.addShape(p);
            model->addVertex(p);
        }
        model->close();
        part.addShape(model);
        return model;
    }

    clf::Part part;
};

TEST_F(ShapeVisibility, AModelPolygonsSceneShapeIsDrawnFilledOrInvisibly)
{
    clf::Polygon* model = square();
    // What a model layer holds: the scene object behind the Coin-free interface.
    auto* shape = dynamic_cast<so::Shape*>(model->sceneObject());
    ASSERT_NE(shape, nullptr);
    auto* scene = dynamic_cast<so::Polygon*>(shape);
    ASSERT_NE(scene, nullptr);
    // Drawn as lines by choice: that is the style a later show restores.
    shape->setDrawStyle(1);

    shape->setVisible(false);
    EXPECT_EQ(scene->drawStyle()->style.getValue(), SoDrawStyle::INVISIBLE);
    EXPECT_EQ(shape->state(), so::Base::Shown);
    EXPECT_EQ(shape->savedStyle(), 1);

    shape->setVisible(true);
    EXPECT_EQ(scene->drawStyle()->style.getValue(), SoDrawStyle::FILLED);
    EXPECT_EQ(shape->state(), so::Base::Shown);
    EXPECT_EQ(shape->savedStyle(), 1);

    // A shape the user hid stays hidden in its state; showing it brings back its own style.
    shape->hideInPlace();
    shape->setVisible(true);
    EXPECT_TRUE(shape->isHidden());
    shape->showInPlace();
    EXPECT_EQ(scene->drawStyle()->style.getValue(), SoDrawStyle::LINES);
}

} // namespace
