/*
 * Checks the construction line, which is stretched across the project's box when it is drawn,
 * numbered from the count of lines alive, and handed to a hook for filing. The fixture stands in
 * for the project: its hooks give out a box the tests can set, count the requests to update it,
 * and file the lines with their points in a part. A test that needs a certain box must set it
 * before it makes the line, because the ends are fitted during construction. A line that is read
 * from XML keeps its stored number and points.
 */
#include "ShapeTestSupport.h"

#include "shape/Part.h"
#include "shape/PointMove.h"
#include "shape/ConstructionLine.h"
#include "att/PEAttrib.h"

#include <memory>

using namespace shapetest;

namespace {

// The hooks of a current project: its box, and a part that files what
// addConstructionLine hands it.
class ConstructionModelLine : public ShapeTest {
protected:
    // The hooks capture this fixture, so they can be used only as long as it lives.
    void SetUp() override
    {
        ShapeTest::SetUp();
        clf::KernelHooks& hooks = clf::kernelHooks();
        hooks.boundingBox = [this] { return box; };
        hooks.updateBoundingBox = [this] { ++boxUpdates; };
        hooks.addConstructionLine = [this](clf::Shape* line) {
            filed.push_back(line);
            part.addShape(line);
            if (auto* asLine = dynamic_cast<clf::Line*>(line))
                for (clf::Point* point : {asLine->firstPoint(), asLine->lastPoint()})
                    part.addShape(point);
        };
        // The count is shared by all construction lines and may be left over from an earlier test.
        // Making a line with the default constructor and deleting it brings the count down, which
        // ends the loop, and numbering then starts at CL1.
        while (clf::ConstructionLine::count() > 0)
            delete new clf::ConstructionLine;
    }
    void TearDown() override
    {
        // The part is a plain member, so its points, lines and shapes are released here, before
        // the base fixture is taken down.
        clf::releaseShapes(&part, {part.points(), part.lines(), part.shapes()});
        ShapeTest::TearDown();
    }
    // Returns a copy of the coordinates, so that comparisons are made on position and not on the
    // pointer.
    static geometry::Point at(const clf::Point* point) { return *point; }

    clf::Part part;
    clf::BoundingBox box;
    int boxUpdates = 0;
    std::vector<clf::Shape*> filed;
};

TEST_F(ConstructionModelLine, IsStretchedAcrossTheEnlargedProjectBox)
{
    struct Case {
        clf::BoundingBox box;
        geometry::Point a, b, first, last;
    };
    // In the third row the box is 10 wide and reaches 1 further on each side, so x runs from -1 to
    // 11. The line has slope 0.5, which puts its ends at y = -0.5 and y = 5.5. The last row
    // differs by only 1e-11 in x, so its ends come from the height instead: 5 high, with 0.5 more
    // below and above.
    const Case cases[] = {
        {clf::BoundingBox(), {0, 0, 0}, {1, 0, 0}, {-11, 0, 0}, {11, 0, 0}},
        {clf::BoundingBox(), {0, 0, 0}, {0, 1, 0}, {0, -11, 0}, {0, 11, 0}},
        {clf::BoundingBox(0, 0, 0, 10, 5, 0), {2, 1, 0}, {4, 2, 0}, {-1, -0.5, 0}, {11, 5.5, 0}},
        // Counts as vertical.
        {clf::BoundingBox(0, 0, 0, 10, 5, 0), {0, 0, 0}, {1e-11, 5, 0}, {0, -0.5, 0}, {1e-11, 5.5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b.y());
        box = c.box;
        auto* line = new clf::ConstructionLine(c.a, c.b, true);
        EXPECT_EQ(at(line->firstPoint()), c.first);
        EXPECT_EQ(at(line->lastPoint()), c.last);
        EXPECT_TRUE(line->isDefined());
        // The line itself reports an empty box, however far its ends reach.
        EXPECT_TRUE(line->boundingBox().isEmpty());
    }
    // Two matches the number of rows with an empty box. The hook only counts and leaves the box
    // empty, and those lines end at -11 and 11.
    EXPECT_EQ(boxUpdates, 2);
}

TEST_F(ConstructionModelLine, IsNumberedFromTheLinesAliveAndFiledWithItsPoints)
{
    auto* first = new clf::ConstructionLine({0, 0, 0}, {1, 0, 0}, true);
    auto* second = new clf::ConstructionLine({0, 0, 0}, {0, 1, 0}, false);
    EXPECT_EQ(first->longName(), "Construction Line CL1");
    EXPECT_EQ(second->shortName(), "CL2");
    EXPECT_FALSE(second->infinitView());
    ASSERT_EQ(filed, (std::vector<clf::Shape*>{first, second}));
    EXPECT_EQ(part.lines()->count(), 2);
    // Both lines start at the origin, yet each has its own two points, which makes four.
    EXPECT_EQ(part.points()->count(), 4);
    EXPECT_EQ(first->firstPoint()->observers()->indexOf(first), 0);
    EXPECT_EQ(first->displayColorText(), "200, 200, 200, 255");

    first->deleteObject();
    auto* third = new clf::ConstructionLine({0, 0, 0}, {1, 1, 0}, true);
    // With the first line deleted one is alive, so the next gets 1 + 1 = 2. The second line has
    // that number too, so a number does not identify a line.
    EXPECT_EQ(third->number(), 2u);
    EXPECT_EQ(third->longName(), "Construction Line CL2");
}

TEST_F(ConstructionModelLine, LinesReadAndDeletedNeverMakeTheCountNegative)
{
    // These lines are deleted without having raised the count. It has to stop at 0 for the next
    // drawn line to be CL1 again.
    for (int i = 0; i < 3; ++i)
        delete new clf::ConstructionLine;
    EXPECT_EQ(clf::ConstructionLine::count(), 0);
    auto* drawn = new clf::ConstructionLine({0, 0, 0}, {1, 0, 0}, true);
    EXPECT_EQ(drawn->shortName(), "CL1");
}

TEST_F(ConstructionModelLine, AnswersEveryLineQueryWithANeutralValue)
{
    auto* line = new clf::ConstructionLine({0, 0, 0}, {1, 0, 0}, true);
    EXPECT_EQ(line->length(), 1e30);
    EXPECT_EQ(line->chordLength(), 1e30);
    EXPECT_EQ(line->findX(1), 0.0);
    EXPECT_EQ(line->distance(1, 2, 3), 0.0);
    // Even compared with itself the line is neither parallel nor overlapping, and the check finds
    // no crossing.
    EXPECT_FALSE(line->parallel(*line));
    EXPECT_FALSE(line->overlap(*line));
    geometry::Point crossing;
    EXPECT_EQ(line->check(*line, crossing), 0);
    EXPECT_TRUE(line->copyGeometryTo(line, 1.0));
    EXPECT_EQ(line->degree(), 1);
    EXPECT_EQ(line->centroid(), geometry::origin);
    const QList<clf::PointMove*> rows = line->geometryData();
    EXPECT_EQ(rows.size(), 2);
    // The caller owns the rows and has to delete them.
    qDeleteAll(rows);

    clf::PEAttributes list;
    line->peAttributes(list);
    clf::PEAttrib* id = list.find("Object ID");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->helpText(), "A unique identifier.");
    EXPECT_EQ(id->sortKey(), "001_longName");
    EXPECT_EQ(id->getVal(line).toString(), "Construction Line CL1");
    EXPECT_FALSE(line->showsNameAttribute());
    std::vector<clf::Shape*> selected;
    // The hook refers to a local vector, so it is meant for use within this test only.
    clf::kernelHooks().addToSelection = [&selected](clf::Shape* shape) { selected.push_back(shape); };
    line->highlight();
    EXPECT_EQ(selected, std::vector<clf::Shape*>{line});
}

TEST_F(ConstructionModelLine, ALineThroughTwoEqualPointsIsKeptWithoutCrash)
{
    // The box has to be set first, as the constructor fits the line to it. Its height of 5 becomes
    // -0.5 to 5.5.
    box = clf::BoundingBox(0, 0, 0, 10, 5, 0);
    auto* line = new clf::ConstructionLine({3, 3, 0}, {3, 3, 0}, true);
    ASSERT_TRUE(line->isDefined());
    // Two equal points count as a vertical line.
    EXPECT_EQ(at(line->firstPoint()), geometry::Point(3, -0.5, 0));
    EXPECT_EQ(at(line->lastPoint()), geometry::Point(3, 5.5, 0));
}

TEST_F(ConstructionModelLine, TheBaseSetterRefusesANullPoint)
{
    auto* line = new clf::ConstructionLine({0, 0, 0}, {1, 0, 0}, true);
    clf::Point* first = line->firstPoint();
    EXPECT_THROW(line->setFirstPoint(nullptr), clf::Exception);
    // The refused call leaves the old point in place.
    EXPECT_EQ(line->firstPoint(), first);
}

TEST_F(ConstructionModelLine, AlwaysWritesNumberAndViewAndIsNotRefittedWhenRead)
{
    auto* line = new clf::ConstructionLine({0, 0, 0}, {1, 0, 0}, false);
    QDomDocument document;
    const QDomElement element = write(document, *line);
    EXPECT_EQ(element.tagName(), "clf_ConstructionLine");
    EXPECT_EQ(element.attribute("number"), "1");
    EXPECT_EQ(element.attribute("infinitView"), "false");
    EXPECT_EQ(element.firstChildElement().tagName(), "clf_Line");

    // A box much larger than the line makes a refit visible: the points read below would no longer
    // be (1, 2) and (3, 4).
    box = clf::BoundingBox(0, 0, 0, 100, 100, 0);
    // The line names keys 4 and 5 before the points with those keys appear, so references must not
    // depend on the order in the text.
    const std::vector<clf::Object*> made = read(QStringLiteral(
        "<root><clf_ConstructionLine number='7' infinitView='true' extra='1'>"
        "<clf_Line k='3' fP='4' lP='5'/></clf_ConstructionLine>"
        "<clf_Point k='4' x='1' y='2'/><clf_Point k='5' x='3' y='4'/></root>"));
    ASSERT_EQ(made.size(), 3u);
    // From here on the name read means this line and hides the helper function called above.
    auto* read = dynamic_cast<clf::ConstructionLine*>(made[0]);
    ASSERT_NE(read, nullptr);
    // The number comes from the text, not from the count of lines alive.
    EXPECT_EQ(read->number(), 7u);
    EXPECT_TRUE(read->infinitView());
    EXPECT_EQ(at(read->firstPoint()), geometry::Point(1, 2, 0));
    EXPECT_EQ(at(read->lastPoint()), geometry::Point(3, 4, 0));
    EXPECT_EQ(read->firstPoint()->observers()->count(), 1);
    EXPECT_EQ(read->displayColorText(), "200, 200, 200, 255");
    bool extraReported = false;
    // The attribute extra is not one the line knows. It must not stop the reading, but it has to
    // turn up in the list of unrecognized properties.
    for (const QStringList& row : clf::unrecognizedProperties())
        extraReported = extraReported || row.contains("extra");
    EXPECT_TRUE(extraReported);
    // The objects read are filed in the part, so that TearDown releases them with the rest.
    for (clf::Object* object : made)
        part.addShape(object);
}

} // namespace
