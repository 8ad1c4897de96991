/*
 * Checks how a model polygon becomes Coin geometry: index lists for faces and edges, upper and
 * lower vertex copies when it is thick, and a small texture that shows several colours as stripes.
 * The fixture builds closed polygons, and its static helpers copy texture pixels and index fields
 * into plain vectors, so that expectations can be written as literal lists. Colours and the static
 * drawThick flag are set before the scene polygon is constructed, which reads them while building
 * its nodes. The flag and the list of live polygons are shared by the whole process, so the flag
 * is cleared around each test and the list is compared with its size at the start.
 */
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/ShapeClasses.h"
#include "so/Polygon.h"

#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class PolygonScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
        // A flag left on by another test would turn the flat triangles into prisms and change each
        // index list.
        so::Polygon::drawThick = false;
    }
    void TearDown() override
    {
        so::Polygon::drawThick = false;
        // Put back here because one test turns facets off to get a hidden polygon.
        so::settings().setViewFacets(true);
        clf::KernelHooks::reset();
        clf::installShapeHooks();
    }
    // The order of the corners is the order of the vertex numbers in the index lists. Each point
    // joins the part before the polygon refers to it, and the outline is closed before the polygon
    // joins the part.
    clf::Polygon* polygon(const std::vector<std::pair<double, double>>& corners)
    {
        auto* model = new clf::Polygon;
        for (const auto& [x, y] : corners) {
            auto* p = new clf::Point(x, y, 0);
            part.addShape(p);
            model->addVertex(p);
        }
        model->close();
        part.addShape(model);
        return model;
    }
    // Vertex 0 is (0, 0), 1 is (1, 0) and 2 is (0, 1); the expected index lists count on this.
    clf::Polygon* triangle() { return polygon({{0, 0}, {1, 0}, {0, 1}}); }
    // The colour number of each texture pixel, row by row.
    static std::vector<std::vector<int>> stripes(const so::Polygon& scene, const std::vector<clf::Color>& colors)
    {
        // Turns pixels back into positions in the given colour list. A pixel that matches none
        // becomes -1, and of two equal colours the later would win, so the list has to hold
        // distinct ones. An empty image gives no rows.
        SbVec2s size;
        int components = 0;
        const unsigned char* bytes = scene.texture()->image.getValue(size, components);
        std::vector<std::vector<int>> rows(static_cast<std::size_t>(size[1]));
        for (int r = 0; r < size[1]; ++r)
            for (int k = 0; k < size[0]; ++k) {
                // Rows follow each other without gaps, four bytes to a pixel: in an image 4 wide,
                // row 1 column 2 starts at byte (4 + 2) * 4 = 24. The fourth byte, alpha, is not
                // compared.
                const unsigned char* px = bytes + (r * size[0] + k) * 4;
                int number = -1;
                for (std::size_t c = 0; c < colors.size(); ++c)
                    if (colors[c].red() == px[0] && colors[c].green() == px[1] && colors[c].blue() == px[2])
                        number = static_cast<int>(c);
                rows[static_cast<std::size_t>(r)].push_back(number);
            }
        return rows;
    }
    static std::vector<int> indices(const SoMFInt32& field)
    {
        // The values of a field lie in one block, so a pointer to the first and the count give the
        // whole range.
        return std::vector<int>(field.getValues(0), field.getValues(0) + field.getNum());
    }
    static SbVec2s textureSide(const so::Polygon& scene)
    {
        // The size comes back as (0, 0) when the texture holds no image, which the tests use as
        // the sign that it is off.
        SbVec2s size;
        int components = 0;
        scene.texture()->image.getValue(size, components);
        return size;
    }

    clf::Part part;
};

TEST_F(PolygonScene, ColourListsBecomeDiagonalStripes)
{
    std::vector<clf::Color> palette;
    // Seventeen colours, one more than the widest texture expected below. The reds differ from one
    // another, so a pixel names its colour unambiguously, and the lowest blue is 200 - 160 = 40,
    // still a valid byte.
    for (int i = 0; i < 17; ++i)
        palette.emplace_back(10 * i, 5 * i, 200 - 10 * i, 255);
    struct Case {
        int colours;
        int side;
        std::vector<std::vector<int>> firstRows;
    };
    // In the rows listed, a pixel shows colour (row + column) mod count: with three colours, row 1
    // column 2 gives 3 mod 3 = 0. Sides are powers of two and stop at 16, so the first row for 17
    // colours ends at number 15. A case may list fewer rows than the texture has.
    const std::vector<Case> cases = {
        {1, 1, {{0}}},
        {2, 4, {{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}},
        {3, 4, {{0, 1, 2, 0}, {1, 2, 0, 1}}},
        {5, 8, {{0, 1, 2, 3, 4, 0, 1, 2}}},
        {17, 16, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}},
    };
    for (const Case& c : cases) {
        clf::Polygon* model = polygon({{0, 0}, {1, 0}, {1, 1}});
        // The colours go in before the scene object exists, as no update follows.
        for (int i = 0; i < c.colours; ++i)
            model->setColorAt(&palette[static_cast<std::size_t>(i)], i, 0);
        so::Polygon scene(model);
        EXPECT_EQ(textureSide(scene), SbVec2s(c.side, c.side)) << c.colours;
        const auto rows = stripes(scene, palette);
        for (std::size_t r = 0; r < c.firstRows.size(); ++r)
            EXPECT_EQ(rows[r], c.firstRows[r]) << c.colours << " colours, row " << r;
    }

    so::Polygon plain(triangle());
    EXPECT_EQ(textureSide(plain), SbVec2s(0, 0)) << "no colours: the colour node shows";
}

TEST_F(PolygonScene, AHighlightedPolygonShowsItsSelectColourUntilUnhighlighted)
{
    clf::Color red(255, 0, 0, 255);
    clf::Color blue(0, 0, 255, 255);
    clf::Polygon* model = triangle();
    model->setColorAt(&red, 0, 0);
    so::Polygon scene(model);
    // An image would lie over the select colour, so highlighting empties the texture.
    scene.highlight();
    EXPECT_EQ(textureSide(scene), SbVec2s(0, 0));
    model->removeColor(red, 0);
    model->setColorAt(&blue, 0, 0);
    // The colour change arrives during the highlight and must not bring the image back early.
    scene.setColor(0x123456FFu, 1u);
    EXPECT_EQ(textureSide(scene), SbVec2s(0, 0)) << "waits for unhighlight";
    scene.unhighlight();
    // The texture is built from the model's colours of this moment: one pixel of blue, with
    // nothing left of the red that was there when the highlight began.
    EXPECT_EQ(stripes(scene, {blue}), (std::vector<std::vector<int>>{{0}}));
}

TEST_F(PolygonScene, FlatAndThickTrianglesWithTheirEdges)
{
    so::Polygon flat(triangle());
    flat.showEdges();
    EXPECT_EQ(indices(flat.faceSet()->coordIndex), (std::vector<int>{0, 1, 2, -1}));
    // Each edge is a line of its own with two indices and a -1, and the last one runs from 2 back
    // to 0.
    EXPECT_EQ(indices(flat.edgeLineSet()->coordIndex), (std::vector<int>{0, 1, -1, 1, 2, -1, 2, 0, -1}));
    flat.showEdges();
    EXPECT_EQ(flat.polygonSeparator()->findChild(flat.edgeSeparator()), 1);
    int copies = 0;
    // findChild stops at the first match, so duplicates from the second showEdges have to be
    // counted by hand.
    for (int i = 0; i < flat.polygonSeparator()->getNumChildren(); ++i)
        copies += flat.polygonSeparator()->getChild(i) == flat.edgeSeparator();
    EXPECT_EQ(copies, 1);
    flat.hideEdges();
    // The second call finds no edges to remove and must not take out another child.
    flat.hideEdges();
    EXPECT_LT(flat.polygonSeparator()->findChild(flat.edgeSeparator()), 0);

    // Has to be on before the constructor runs.
    so::Polygon::drawThick = true;
    so::Polygon thick(triangle());
    thick.setThicknessFactor(1.5);
    // Half of thickness times factor goes to each side: 2.0 * 1.5 / 2 = 1.5.
    thick.setThickness(2.0);
    thick.showEdges();
    const SoMFVec3f& vertices = thick.vertexProperty()->vertex;
    ASSERT_EQ(vertices.getNum(), 6);
    EXPECT_EQ(vertices[0], SbVec3f(0, 0, 1.5f));
    // The lower copies follow the upper ones, so corner i has its lower copy at i + 3 and vertex 4
    // lies under corner 1.
    EXPECT_EQ(vertices[4], SbVec3f(1, 0, -1.5f));
    // The upper face, one quadrilateral per side and the lower face. The side at edge 0-1 goes
    // down from 0 to 3, along to 4 and up to 1.
    EXPECT_EQ(indices(thick.faceSet()->coordIndex),
              (std::vector<int>{0, 1, 2, -1, 0, 3, 4, 1, -1, 1, 4, 5, 2, -1, 2, 5, 3, 0, -1, 3, 4, 5, -1}));
    // Nine edges, three above, three below and three upright, at three entries each.
    EXPECT_EQ(thick.edgeLineSet()->coordIndex.getNum(), 27);

    // A NaN passed on would spoil each z coordinate; taken as zero it lets both faces meet at z =
    // 0.
    thick.setThickness(std::nan(""));
    EXPECT_EQ(thick.vertexProperty()->vertex[0], SbVec3f(0, 0, 0)) << "no number, no thickness";
}

TEST_F(PolygonScene, MissingVerticesChangeNothingAndViewFacetsFalseHides)
{
    clf::Polygon* model = triangle();
    so::Polygon scene(model);
    const std::vector<int> before = indices(scene.faceSet()->coordIndex);
    // Leaves a hole at vertex 1 of the model. The update then keeps the old faces instead of
    // building some from two corners.
    model->replacePoint(model->point(1), nullptr);
    EXPECT_FALSE(scene.allPointsDefined());
    scene.update();
    EXPECT_EQ(indices(scene.faceSet()->coordIndex), before);
    EXPECT_EQ(scene.selectionNode(), scene.faceSet());
    EXPECT_EQ(so::SceneRoot::sceneObjectOf(scene.faceSet()), static_cast<so::Base*>(&scene));

    so::settings().setViewFacets(false);
    so::Polygon hidden(triangle());
    EXPECT_TRUE(hidden.isHidden());
    EXPECT_DOUBLE_EQ(hidden.thickness(), 0.5) << "solidThickness";
}

TEST_F(PolygonScene, EveryLivePolygonIsListedOnce)
{
    // The list is compared with its starting size, so polygons alive elsewhere in the process do
    // not disturb the test.
    const std::size_t before = so::Polygon::instances().size();
    {
        so::Polygon a(triangle());
        so::Polygon b(triangle());
        ASSERT_EQ(so::Polygon::instances().size(), before + 2);
        // New polygons are appended, so the last entry is the one built last.
        EXPECT_EQ(so::Polygon::instances().back(), &b);
        b.setTextureModel(so::Polygon::modulate);
        EXPECT_EQ(b.texture()->model.getValue(), so::Polygon::modulate);
    }
    // Both destructors ran at the end of the block and have to take their entries out, or the list
    // would keep dangling pointers.
    EXPECT_EQ(so::Polygon::instances().size(), before);
}

} // namespace
