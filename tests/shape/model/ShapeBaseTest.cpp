/*
 * Checks the behaviour that points, lines and facets share: colours, observers and holds,
 * transformation, suspended updates, markers, position points and deletion. Shapes are mostly
 * filed in a part and linked by building lines or facets on its points, so a change to a point
 * travels through its observers to what is built on it. Scene objects exist just where a test
 * enables them, and colour handling is checked both with and without them. Hooks, the load case
 * index and update suspension are global, so their order within a test matters.
 */
#include "ShapeTestSupport.h"

#include "shape/Part.h"
#include "shape/PointPosition.h"

#include <memory>

using namespace shapetest;

namespace {

// Adds nothing to ShapeTest. Its SetUp and TearDown reset the kernel hooks, so a test may replace
// a hook without restoring it.
class ShapeBase : public ShapeTest {};

TEST_F(ShapeBase, ANewShapeStandsForItselfWithoutObserversOrColourLists)
{
    clf::Point point(1, 2, 3);
    EXPECT_EQ(point.stat(), 1);
    EXPECT_EQ(point.thisObject(), &point);
    EXPECT_FALSE(point.hasObservers());
    EXPECT_EQ(point.holdCount(), 0);
    // Counting a colour list that was never made quietly answers 0, whereas removing from it or
    // iterating over it reports an error, as a later test shows.
    for (int kind : {1, 2, 3})
        EXPECT_EQ(point.colorCount(kind), 0) << kind;
}

TEST_F(ShapeBase, DefaultColoursAreNotWrittenButItsOwnKeyAlwaysIs)
{
    auto* line = new clf::StraightLine(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0));
    QDomDocument document;
    // The colour attributes and the key belong to the clf_Line base class element, nested in the
    // element that write() returns, so looking at the outer element would prove nothing.
    const QDomElement lineElement = write(document, *line).firstChildElement("clf_Line");
    for (const char* name : {"dCol", "sCol", "eCol", "stat"})
        EXPECT_FALSE(lineElement.hasAttribute(name)) << name;
    EXPECT_EQ(lineElement.attribute("thisObject"), QString::number(line->key()));
    delete line;
}

TEST_F(ShapeBase, RemovingFromAColourListNeverMadeIsReportedAndRefused)
{
    clf::Point point(0, 0, 0);
    // Starts as true so that the false checked below has to come from the call.
    bool removed = true;
    const std::string output = outputOf([&] { removed = point.removeColor(clf::Color(1, 2, 3, 4), 1); });
    EXPECT_FALSE(removed);
    EXPECT_NE(output.find("The Colors vector isn't initialized!"), std::string::npos) << output;
    EXPECT_NE(outputOf([&] { point.colorsBegin(3); }).find("The Colors vector isn't initialized!"), std::string::npos);
}

TEST_F(ShapeBase, AFacetShowsItsFirstListColourAndTheDefaultWhenTheListEmpties)
{
    enableSceneObjects();
    clf::Part part;
    auto* a = new clf::Point(0, 0, 0);
    auto* b = new clf::Point(1, 0, 0);
    auto* c = new clf::Point(0, 1, 0);
    for (clf::Point* point : {a, b, c})
        part.addShape(point);
    // Declared after the part, so the facet is destroyed first, while the points it observes still
    // exist.
    TestFacet facet({a, b, c}, {});
    // The list keeps the addresses it is given, as the check against &blue shows, so a listed
    // colour must stay alive until it is removed or the list is cleared.
    clf::Color red(255, 0, 0, 255), blue(0, 0, 255, 255);
    facet.setColorAt(&red, -1, 3);
    SceneShape* scene = sceneOf(facet);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->color(1).toText(), "255, 0, 0, 255");
    // A colour equal to one already in the main list is not added again.
    clf::Color sameRed(255, 0, 0, 255);
    facet.setColorAt(&sameRed, -1, 1);
    EXPECT_EQ(facet.colorCount(1), 0);
    // Index 0 puts blue ahead of red, and the first entry is the one displayed.
    facet.setColorAt(&blue, 0, 3);
    EXPECT_EQ(facet.colorCount(3), 2);
    EXPECT_EQ(facet.colorsBegin(3).front(), &blue);

    // Removal compares by value: this temporary colour takes out the entry that points to blue,
    // and red becomes first again.
    EXPECT_TRUE(facet.removeColor(clf::Color(0, 0, 255, 255), 3));
    EXPECT_EQ(scene->color(1).toText(), "255, 0, 0, 255");
    EXPECT_TRUE(facet.removeColor(red, 3));
    // With the list empty, the facet falls back to its default colour.
    EXPECT_EQ(scene->color(1).toText(), "235, 235, 235, 255");
    // Two additions and two removals have changed the list by now; the refused duplicate isn't
    // counted on.
    EXPECT_GE(scene->textureUpdates, 4);

    facet.setColorAt(&red, -1, 3);
    // The default is packed with red in the highest byte: 0x10, 0x20, 0x30 and 0x40 become 16, 32,
    // 48 and 64. The hook has to be in place before clearColors(), which applies the default.
    clf::kernelHooks().facetDefaultColor = [] { return 0x10203040u; };
    facet.clearColors();
    EXPECT_EQ(facet.colorCount(3), 0);
    EXPECT_EQ(scene->color(1).toText(), "16, 32, 48, 64");
    // The colours belong to their owners.
    EXPECT_EQ(red.toText(), "255, 0, 0, 255");
}

TEST_F(ShapeBase, AnUndefinedCentreOrAxisMovesNothing)
{
    clf::Point point(1, 2, 3);
    // A coordinate of 1e30 marks the point as undefined.
    const geometry::Point far(1e30, 0, 0);
    EXPECT_FALSE(point.scaleAbout(2, 2, 2, far));
    EXPECT_FALSE(point.rotateAbout(far, 0, 0, 1));
    point.scaleAbout(2.0, far);
    // For translation 3 is no valid axis number, while 4, used at the end of this test, is the z
    // axis.
    point.translateAlongAxis(3, 5.0);
    point.scaleAlongAxis(6, 2.0);
    point.rotateAboutAxis(0, 1.0);
    EXPECT_EQ(static_cast<const geometry::Point&>(point), geometry::Point(1, 2, 3));

    EXPECT_TRUE(point.scaleAbout(2, 2, 2, geometry::Point(1, 1, 1)));
    // Distances from the centre (1, 1, 1) double: 1 + 2 * 0 = 1, 1 + 2 * 1 = 3 and 1 + 2 * 2 = 5.
    EXPECT_EQ(static_cast<const geometry::Point&>(point), geometry::Point(1, 3, 5));
    point.translateAlongAxis(4, -5.0);
    EXPECT_EQ(static_cast<const geometry::Point&>(point), geometry::Point(1, 3, 0));
}

TEST_F(ShapeBase, WhileUpdatesAreSuspendedAPointReachesItsLinesOnlyAtTheReplay)
{
    clf::Part part;
    auto* a = new clf::Point(0, 0, 0);
    auto* b = new clf::Point(1, 0, 0);
    part.addShape(a);
    part.addShape(b);
    auto* line = new CountingLine(a, b);
    part.addShape(line);

    a->update();
    EXPECT_EQ(line->updates, 1);

    // Suspension is static and holds for all objects, so it has to be paired with resumeUpdates()
    // or it would carry over into later tests.
    clf::Object::suspendUpdates();
    a->update();
    a->setX(0.5);
    EXPECT_EQ(line->updates, 1);
    EXPECT_EQ(line->viewerUpdates, 1);
    clf::Object::resumeUpdates();
    // The two changes made to the point while suspended lead to a single viewer refresh of the
    // line.
    EXPECT_EQ(line->viewerUpdates, 2);
}

TEST_F(ShapeBase, MarkersAreSpacedByATenthOfTheProjectDiagonalAndNeverOnAFacet)
{
    int boxUpdates = 0;
    clf::kernelHooks().updateBoundingBox = [&] { ++boxUpdates; };
    clf::kernelHooks().boundingBoxDiagonal = [] { return 50.0; };
    clf::Part part;
    auto* a = new clf::Point(0, 0, 0);
    auto* b = new clf::Point(20, 0, 0);
    part.addShape(a);
    part.addShape(b);
    auto* line = new CountingLine(a, b);
    part.addShape(line);

    Arrow arrow;
    line->placeMarkers(arrow, clf::Color(1, 2, 3, 255), geometry::Vector(0, 0, 1));
    EXPECT_EQ(boxUpdates, 1);
    // A tenth of the diagonal 50 is 5, here entirely in x.
    EXPECT_EQ(line->lastSpacing, geometry::Vector(5, 0, 0));
    // Nodes at 5, 10 and 15, then at both ends.
    ASSERT_NE(line->markers(), nullptr);
    ASSERT_EQ(line->markers()->size(), 5u);
    // The node at (5, 0, 0) is shifted by the offset (0, 0, 1) passed to placeMarkers().
    EXPECT_EQ(line->markers()->front()->point(), geometry::Point(5, 0, 1));
    EXPECT_EQ(line->markers()->front()->color(1).toText(), "1, 2, 3, 255");
    line->clearMarkers();
    // Clearing leaves an empty list, not a null one. Null means that no markers were ever made, as
    // for the facet below.
    EXPECT_TRUE(line->markers()->empty());

    auto* c = new clf::Point(0, 5, 0);
    part.addShape(c);
    TestFacet facet({a, b, c}, {});
    facet.placeMarkers(arrow, clf::Color(), geometry::Vector());
    EXPECT_EQ(facet.internalPointCalls, 0);
    EXPECT_EQ(facet.markers(), nullptr);
}

TEST_F(ShapeBase, DisplacementRecomputesThePositionPointsOfTheCurrentLoadCase)
{
    clf::Part part;
    auto* a = new clf::Point(0, 0, 0);
    auto* b = new clf::Point(4, 0, 0);
    auto* held = new clf::Point(1, 0, 0);
    for (clf::Point* point : {a, b, held})
        part.addShape(point);
    auto* line = new clf::StraightLine(a, b);
    part.addShape(line);
    // Position points are kept per load case, so the index must be set before the list is fetched.
    clf::currentLoadCaseIndex() = 2;
    Container<clf::PointPosition>* positions = line->positionPoints();
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(positions->name(), "positionPoints");
    // The held point stands a quarter of the way from a to b, and that share is what is kept.
    clf::addPointPosition(positions, a, b, held, line, false, true);
    EXPECT_EQ(held->x(), 1.0) << "made where it stands";
    b->setX(8);
    line->setDisplacement();
    // With b at 8, a quarter of the length is 2.
    EXPECT_EQ(held->x(), 2.0);
    // Another index gives another list. Going back to 0 also keeps the global index from affecting
    // later tests.
    clf::currentLoadCaseIndex() = 0;
    EXPECT_NE(line->positionPoints(), positions);
}

TEST_F(ShapeBase, AShapeThatIsObservedOrHeldIsNotDeleted)
{
    auto* part = new clf::Part;
    auto* a = new clf::Point(0, 0, 0);
    auto* b = new clf::Point(1, 0, 0);
    part->addShape(a);
    part->addShape(b);
    auto* line = new clf::StraightLine(a, b);
    part->addShape(line);
    // Keys are noted while the objects exist; after deletion they can be looked up in the list
    // without touching a dead pointer.
    const int aKey = a->key();
    // The line observes this point, so the request is refused and the point stays registered.
    a->deleteObject();
    EXPECT_EQ(clf::List::instance().find(aKey), a);

    const int lineKey = line->key();
    line->hold();
    line->deleteObject();
    EXPECT_EQ(clf::List::instance().find(lineKey), line);
    // A refused deletion isn't carried out later by release(); it has to be requested again.
    line->release();
    line->deleteObject();
    EXPECT_EQ(clf::List::instance().find(lineKey), nullptr);
    // Its points went with it: nothing else used them.
    EXPECT_EQ(clf::List::instance().find(aKey), nullptr);
    EXPECT_EQ(part->containedObjectNumber(), 0u);
    delete part;
}

// Without scene objects (batch runs) a shape keeps the colour last applied,
// so that saving writes back what was read; a later scene object takes it.
TEST_F(ShapeBase, ColoursAppliedWithoutSceneObjectAreKeptAndWrittenBack)
{
    auto line = std::make_unique<clf::StraightLine>(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0));
    line->setColor(clf::Color(10, 20, 30, 255), 1);
    line->setEdgeColorText("1, 2, 3, 4");
    EXPECT_EQ(line->displayColorText(), "10, 20, 30, 255");
    EXPECT_EQ(line->edgeColorText(), "1, 2, 3, 4");
    EXPECT_EQ(line->selectColorText(), line->defaultSelectColor());
    // Texts of older files that carry no colour change nothing.
    line->setDisplayColorText("No color when Viewer() is NULL");
    EXPECT_EQ(line->displayColorText(), "10, 20, 30, 255");

    enableSceneObjects();
    // The scene object is made after the colours were set and must take them over: the display
    // colour as kind 1, the edge colour as kind 4.
    SceneShape* scene = sceneOf(*line);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->color(1).toText(), "10, 20, 30, 255");
    EXPECT_EQ(scene->color(4).toText(), "1, 2, 3, 4");
    EXPECT_EQ(scene->selectionTarget(), line.get());
    // With a scene object that is hidden, the edge colour written is the default.
    scene->shown = false;
    // The default is answered even though an edge colour was set earlier.
    EXPECT_EQ(line->edgeColorText(), line->defaultEdgeColor());
}

TEST_F(ShapeBase, ColourTextsThatDoNotParseNeverCrash)
{
    enableSceneObjects();
    clf::StraightLine line(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0));
    // Covers empty text, a word, a missing field, out-of-range and surplus fields, and a number
    // too large for an integer.
    for (const char* text : {"", "red", "1,,2", "300, -5, x, 1, 9", "1e40"})
        line.setDisplayColorText(text);
    // Which colour results is left open; the line must merely still answer with some text.
    EXPECT_FALSE(line.displayColorText().toQString().isEmpty());
}

} // namespace
