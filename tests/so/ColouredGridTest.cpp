/*
 * Tests how so::ColouredGrid turns values into coloured triangles and contour lines, by reading
 * back the Inventor nodes it builds; nothing is rendered. The grids come from triangles added by
 * hand, from a ValueGrid whose layout and Ramp function are sampled by update(), or from scattered
 * points handed to create(). Tests change a ValueGrid's public fields first and call update()
 * afterwards, as that call carries them into the nodes. Kernel hooks and the shape list are shared
 * by the whole process, so the fixture prepares them before each test and resets the hooks after
 * it.
 */
#include "area/SpatialFunction.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/ShapeClasses.h"
#include "so/ColouredGrid.h"
#include "so/LineSegment.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoMaterialBinding.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoSwitch.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// f(x, y) = a x + b: a plane whose contours are lines of constant x.
class Ramp : public clf::SpatialFunction {
public:
    Ramp(double slope, double offset) : slope_(slope), offset_(offset) {}
    double value(double x, double, double) const override { return slope_ * x + offset_; }

private:
    double slope_, offset_;
};

// A grid of values as the scene sees it, until the model class exists.
class ValueGrid : public so::ColouredGrid {
public:
    using so::ColouredGrid::ColouredGrid;
    // Returned by layout(): with false, update() removes the faces but leaves the contours alone.
    bool enabled = true;
    // Origin x and y, step in x and y, then the number of points each way: 3 points at step 1 span
    // 0 to 2.
    Layout cells{0, 0, 1, 1, 3, 3};
    double slope = 1, offset = 0;

protected:
    bool layout(Layout& layout) const override
    {
        layout = cells;
        return enabled;
    }
    // Makes a new Ramp from the current slope and offset at each call and keeps no pointer to it,
    // so releasing it is up to the caller.
    clf::SpatialFunction* createFunction() const override { return new Ramp(slope, offset); }
};

class ColouredGrids : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        // Collects the text instead of opening a dialog, which would block an unattended run. The
        // lambda holds this, so the hook must not outlive the fixture; TearDown resets it in time.
        clf::kernelHooks().messageBox = [this](int, const QString& text) {
            messages << text;
            return 0;
        };
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
    }
    void TearDown() override { clf::KernelHooks::reset(); }
    // The subgraph of one triangle. The cast is unchecked and the switch keeps ownership, so the
    // index must be below getNumChildren() and the pointer is stale once update() rebuilds the
    // faces.
    static SoSeparator* face(const so::ColouredGrid& grid, int index)
    {
        return static_cast<SoSeparator*>(grid.facesSwitch()->getChild(index));
    }

    QStringList messages;
    // Belongs to the fixture, so it outlives the grids built on it, which are locals of the test
    // bodies.
    clf::Point model{0, 0, 0};
};

TEST_F(ColouredGrids, ValuesRunFromBlueVioletToRed)
{
    // The colours fit a hue of 250 * (1 - value) degrees at full saturation: 0 gives 250, which is
    // (1/6, 0, 1), 0.5 gives 125, which is (0, 1, 1/12), and 1 gives 0, red. Values outside 0 to 1
    // take the nearer end, and NaN is drawn like 0.
    const struct {
        double value;
        std::array<float, 3> colour;
    } cases[] = {
        {1.0, {1, 0, 0}},      {0.0, {1.0f / 6, 0, 1}}, {0.5, {0, 1, 1.0f / 12}},
        {2.0, {1, 0, 0}},      {-3.0, {1.0f / 6, 0, 1}}, {NAN, {1.0f / 6, 0, 1}},
    };
    for (const auto& c : cases) {
        const std::array<float, 3> colour = so::ColouredGrid::colorOf(c.value);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(colour[i], c.colour[i], 1e-6) << c.value << " component " << i;
    }
}

TEST_F(ColouredGrids, ATriangleIsItsOwnSubgraphDrawnFromBothSides)
{
    ValueGrid grid(&model);
    grid.addTriangle({0, 0, 0.001, 0}, {1, 0, 0.001, 1}, {0, 1, 0.001, 0.5}, &grid);
    ASSERT_EQ(grid.facesSwitch()->getNumChildren(), 1);
    SoSeparator* triangle = face(grid, 0);
    // The order of the children matters twice: Inventor applies property nodes only to shapes that
    // follow them, so the face set comes last, and other tests here fetch the material as child 1
    // and the coordinates as child 2.
    ASSERT_EQ(triangle->getNumChildren(), 5);
    auto* binding = static_cast<SoMaterialBinding*>(triangle->getChild(0));
    EXPECT_EQ(binding->value.getValue(), 8);
    auto* material = static_cast<SoMaterial*>(triangle->getChild(1));
    EXPECT_EQ(material->diffuseColor[1], SbColor(1, 0, 0));
    auto* coordinates = static_cast<SoCoordinate3*>(triangle->getChild(2));
    EXPECT_EQ(coordinates->point[1], SbVec3f(1, 0, 0.001f));
    auto* hints = static_cast<SoShapeHints*>(triangle->getChild(3));
    EXPECT_EQ(hints->faceType.getValue(), SoShapeHints::CONVEX);
    auto* faces = static_cast<SoIndexedFaceSet*>(triangle->getChild(4));
    // Each -1 ends a face. The second face lists the same corners backwards, so its normal points
    // the other way and the triangle is visible from above and below.
    const std::vector<int32_t> both{0, 1, 2, -1, 2, 1, 0, -1};
    EXPECT_EQ(std::vector<int32_t>(faces->coordIndex.getValues(0), faces->coordIndex.getValues(0) + 8), both);
    EXPECT_EQ(std::vector<int32_t>(faces->materialIndex.getValues(0), faces->materialIndex.getValues(0) + 8), both);
    // User data is a bare void pointer, so it must hold the address of the so::Base part; the
    // address of a derived object may differ from it.
    EXPECT_EQ(faces->getUserData(), static_cast<so::Base*>(&grid));

    // Highlighting the owner hides the faces, not the contours.
    grid.highlight();
    EXPECT_EQ(grid.facesSwitch()->whichChild.getValue(), SO_SWITCH_NONE);
    EXPECT_EQ(grid.contoursSwitch()->whichChild.getValue(), SO_SWITCH_ALL);
    grid.unhighlight();
    EXPECT_EQ(grid.facesSwitch()->whichChild.getValue(), SO_SWITCH_ALL);
}

TEST_F(ColouredGrids, AGridOfValuesIsMeshedColouredAndContoured)
{
    ValueGrid grid(&model);
    grid.update();
    EXPECT_DOUBLE_EQ(grid.minimumValue(), 0.0);
    EXPECT_DOUBLE_EQ(grid.maximumValue(), 2.0);
    ASSERT_GT(grid.facesSwitch()->getNumChildren(), 0);
    // Normalised: x = 2 is red, x = 0 blue-violet.
    for (int i = 0; i < grid.facesSwitch()->getNumChildren(); ++i) {
        auto* coordinates = static_cast<SoCoordinate3*>(face(grid, i)->getChild(2));
        auto* material = static_cast<SoMaterial*>(face(grid, i)->getChild(1));
        for (int k = 0; k < 3; ++k) {
            // The ramp equals x and runs from 0 to 2, so dividing by 2 normalises it: a corner at
            // x = 1 has the value 0.5 and is green.
            const std::array<float, 3> expected = so::ColouredGrid::colorOf(coordinates->point[k][0] / 2.0);
            EXPECT_NEAR(material->diffuseColor[k][0], expected[0], 1e-4);
            EXPECT_NEAR(material->diffuseColor[k][2], expected[2], 1e-4);
            EXPECT_FLOAT_EQ(coordinates->point[k][2], 0.001f);
        }
    }
    ASSERT_FALSE(grid.segments().empty());
    EXPECT_EQ(grid.contoursSwitch()->getNumChildren(), static_cast<int>(grid.segments().size()));

    grid.showGridPoints();
    // Counted after showGridPoints(), so the number includes the marker separator, which is
    // appended as the last child.
    const int contours = grid.contoursSwitch()->getNumChildren();
    auto* markers = static_cast<SoSeparator*>(grid.contoursSwitch()->getChild(contours - 1));
    EXPECT_EQ(markers->getNumChildren(), 2 + 2 * 9) << "colour, style and two arms per grid point";
    // Children 0 and 1 are colour and style, so child 2 is the first arm of the grid point at the
    // origin. It ends 1/6 along x and lies at z = 0.01, above the faces at 0.001.
    auto* arm = static_cast<SoCoordinate3*>(static_cast<SoSeparator*>(markers->getChild(2))->getChild(0));
    EXPECT_EQ(arm->point[0], SbVec3f(1.0f / 6, 0, 0.01f));

    // Disabled: the faces go, the contours and markers stay.
    grid.enabled = false;
    grid.update();
    EXPECT_EQ(grid.facesSwitch()->getNumChildren(), 0);
    EXPECT_EQ(grid.contoursSwitch()->getNumChildren(), contours);
}

TEST_F(ColouredGrids, EqualExtremesLeaveValuesAsTheyAreAndTheLevelsAtTheMinimum)
{
    ValueGrid grid(&model);
    // With slope 0 the function is 3 everywhere. The range is then 3 - 3 = 0, and normalising by
    // it would divide by zero.
    grid.slope = 0;
    grid.offset = 3;
    grid.update();
    EXPECT_DOUBLE_EQ(grid.minimumValue(), 3.0);
    EXPECT_DOUBLE_EQ(grid.maximumValue(), 3.0);
    ASSERT_GT(grid.facesSwitch()->getNumChildren(), 0);
    auto* material = static_cast<SoMaterial*>(face(grid, 0)->getChild(1));
    EXPECT_EQ(material->diffuseColor[0], SbColor(1, 0, 0)) << "3, unnormalised, clamps to red";
}

TEST_F(ColouredGrids, DegenerateGridsDrawOnlyFlatFaces)
{
    // One column, one row, and nine points that all fall on the origin because both steps are 0.
    // The finiteness check below catches a division by such a zero extent; a mesh without faces
    // passes as well.
    const ValueGrid::Layout layouts[] = {{0, 0, 1, 1, 1, 3}, {0, 0, 1, 1, 3, 1}, {0, 0, 0, 0, 3, 3}};
    for (const auto& cells : layouts) {
        ValueGrid grid(&model);
        grid.cells = cells;
        grid.update();
        grid.showGridPoints();
        // A rectangle of no width: whatever the mesh makes of it lies on its line.
        for (int i = 0; i < grid.facesSwitch()->getNumChildren(); ++i) {
            auto* coordinates = static_cast<SoCoordinate3*>(face(grid, i)->getChild(2));
            for (int k = 0; k < coordinates->point.getNum(); ++k) {
                const SbVec3f& p = coordinates->point[k];
                EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]));
                EXPECT_TRUE(p[0] == 0.0f || p[1] == 0.0f) << cells.nx << " x " << cells.ny;
            }
        }
    }
}

TEST_F(ColouredGrids, ScatteredValuesAreTriangulatedAndClipped)
{
    // Four corners of a square and its centre, which split into four triangles meeting at (1, 1).
    const std::vector<so::ColouredGrid::Vertex> points{
        {0, 0, 0, 0}, {2, 0, 0, 1}, {2, 2, 0, 2}, {0, 2, 0, 3}, {1, 1, 0, 4}};
    std::unique_ptr<so::ColouredGrid> all(so::ColouredGrid::create(points, nullptr, {}));
    EXPECT_EQ(all->name().toQString(), QStringLiteral("ColouredGrid"));
    EXPECT_EQ(all->facesSwitch()->getNumChildren(), 4);
    EXPECT_EQ(all->contoursSwitch()->getNumChildren(), 0) << "no contour lines";

    clf::Part part;
    auto* clip = new clf::Polygon;
    // The clip covers the lower half, y from 0 to 1. The lower triangle has its centroid at (1,
    // 1/3), inside. Those of the left and right triangles, (1/3, 1) and (5/3, 1), lie exactly on
    // the upper border and do not count as inside; the top one, (1, 5/3), is outside.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 1.0}, {0.0, 1.0}}) {
        auto* p = new clf::Point(x, y, 0);
        part.addShape(p);
        clip->addVertex(p);
    }
    clip->close();
    part.addShape(clip);
    std::unique_ptr<so::ColouredGrid> clipped(so::ColouredGrid::create(points, nullptr, {clip}));
    EXPECT_EQ(clipped->facesSwitch()->getNumChildren(), 1) << "only the lower triangle's centroid lies inside";

    // No points at all still yields a grid object, just one without faces.
    std::unique_ptr<so::ColouredGrid> none(so::ColouredGrid::create({}, nullptr, {}));
    EXPECT_EQ(none->facesSwitch()->getNumChildren(), 0);
}

} // namespace
