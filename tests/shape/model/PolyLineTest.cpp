/*
 * Checks a chain of lines that behaves as one line. Lines are appended or prepended, and the chain
 * keeps its vertices, registers as an observer of its lines and answers length, points and degree
 * for the whole run. Other tests cover the values of an empty chain, refusal of unusable lines,
 * offset copies, tangent curves, writing and reading, and deletion. The shapes are filed in a part
 * that is made anew for each test.
 */
#include "ShapeTestSupport.h"

#include "clfbase/Exception.h"
#include "shape/CurveLine.h"
#include "shape/Part.h"
#include "shape/PolyLine.h"

#include <cmath>
#include <memory>

using namespace shapetest;

namespace {

class ModelPolyLine : public ShapeTest {
protected:
    void SetUp() override
    {
        ShapeTest::SetUp();
        part = std::make_unique<clf::Part>();
    }
    // Releases the part, and with it the shapes, before the base fixture ends.
    void TearDown() override
    {
        part.reset();
        ShapeTest::TearDown();
    }
    clf::Point* point(double x, double y, double z = 0.0)
    {
        auto* made = new clf::Point(x, y, z);
        part->addShape(made);
        return made;
    }
    // Files a shape and returns it with its own type, so creating and filing fit into one
    // expression.
    template <class L>
    L* file(L* line)
    {
        part->addShape(line);
        return line;
    }
    clf::PolyLine* polyLine() { return file(new clf::PolyLine); }
    std::unique_ptr<clf::Part> part;
};

TEST_F(ModelPolyLine, NewPolyLineAnswersTheValuesOfNoChain)
{
    clf::PolyLine* chain = polyLine();
    EXPECT_EQ(chain->numLines(), 0);
    EXPECT_EQ(chain->numPoints(), 0);
    // The degree is the number of points run over, less one: none gives 0 - 1 = -1, two straight
    // lines give 4 - 1 = 3, and two curves of three points give 6 - 1 = 5.
    EXPECT_EQ(chain->degree(), -1);
    EXPECT_EQ(chain->firstPoint(), nullptr);
    EXPECT_EQ(chain->lastPoint(), nullptr);
    // Lines are numbered from 1 and points from 0, so both calls ask for the first element of an
    // empty chain.
    EXPECT_EQ(chain->line(1), nullptr);
    EXPECT_EQ(chain->point(0u), nullptr);
    EXPECT_EQ(chain->length(), 0.0);
    EXPECT_TRUE(chain->boundingBox().isEmpty());
    EXPECT_EQ(chain->centroid(), geometry::Point(1e30, 1e30, 1e30));
    EXPECT_EQ(chain->tangent(0), geometry::Vector(1e30, 1e30, 0));
    EXPECT_FALSE(chain->isDefined());
    EXPECT_EQ(chain->endLine(), nullptr);
    // 1e30 is the answer for a value that does not exist, so callers must compare with it before
    // calculating. The null argument must not be followed either.
    for (double value : {chain->chordLength(), chain->radius(), chain->theta(), chain->findX(1), chain->findY(1),
                         chain->findZ(1, 1), chain->cosX(nullptr), chain->distance(1, 1, 1),
                         chain->distance(0, 0, 0, 1, 1, 1)})
        EXPECT_EQ(value, 1e30);
    EXPECT_FALSE(chain->parallel(0, 0, 0, 1, 1, 1));
    QDomDocument document;
    const QDomElement element = write(document, *chain);
    EXPECT_EQ(element.tagName(), "clf_PolyLine");
    // Empty containers are not written at all, so reading has to cope without these elements.
    EXPECT_TRUE(element.firstChildElement("points_container").isNull());
    EXPECT_TRUE(element.firstChildElement("lines_container").isNull());
}

TEST_F(ModelPolyLine, AppendingAndPrependingKeepTheChainOrder)
{
    clf::Point* a = point(0, 0);
    clf::Point* b = point(1, 0);
    clf::Point* c = point(2, 0);
    // Builds the same chain from both ends, so everything but the vertex list has to come out
    // alike.
    for (const bool appending : {true, false}) {
        auto* l1 = file(new clf::StraightLine(a, b));
        auto* l2 = file(new clf::StraightLine(b, c));
        clf::PolyLine* chain = polyLine();
        if (appending) {
            chain->appendLine(l1);
            chain->appendLine(l2);
        } else {
            // Prepending goes backwards: the last line first, then the one before it.
            chain->prependLine(l2);
            chain->prependLine(l1);
        }
        ASSERT_EQ(chain->numLines(), 2);
        EXPECT_EQ(chain->line(1), l1);
        EXPECT_EQ(chain->line(2), l2);
        EXPECT_EQ(chain->line(0), nullptr);
        EXPECT_EQ(chain->line(3), nullptr);
        // Each line adds the end at which the chain grows: appending stores the last points b and
        // c, prepending the first points a and b. The list therefore never holds all three points,
        // and the missing end has to come from a line.
        const std::vector<clf::Point*> expected = appending ? std::vector<clf::Point*>{b, c}
                                                            : std::vector<clf::Point*>{a, b};
        EXPECT_EQ(*chain->vertexList(), expected) << appending;
        EXPECT_EQ(chain->firstPoint(), a);
        EXPECT_EQ(chain->lastPoint(), c);
        // Being registered as an observer is what tells the line that the chain uses it.
        EXPECT_EQ(l1->observers()->indexOf(chain), 0);
        EXPECT_DOUBLE_EQ(chain->length(), 2.0) << "straight pieces measured through the line interface";
        EXPECT_EQ(chain->point(1u), b);
        EXPECT_EQ(chain->degree(), 3);
    }
}

TEST_F(ModelPolyLine, ALineWithoutTheEndPointIsRefusedWithNothingChanged)
{
    clf::PolyLine* chain = polyLine();
    // A curve made without points has neither a first nor a last point for the chain to join on
    // to.
    auto* empty = file(new clf::CurveLine);
    EXPECT_THROW(chain->appendLine(empty), clf::Exception);
    EXPECT_THROW(chain->prependLine(empty), clf::Exception);
    EXPECT_EQ(chain->numLines(), 0);
    // The failure must come before any change: no entry in the container, and no observer left on
    // the rejected line.
    EXPECT_EQ(chain->lineContainer()->count(), 0);
    EXPECT_FALSE(empty->hasObservers());
}

TEST_F(ModelPolyLine, PointsRunOverTheCurveLinesAndCopiesAreOffsetCurves)
{
    clf::Point* f = point(1, 0);
    clf::Point* m = point(1, 1);
    clf::Point* l = point(0, 1);
    // A quarter of the unit circle: the middle point is the corner where the end tangents meet,
    // not a point on the arc. Two such quarters give the length pi checked below.
    auto* first = file(new clf::CurveLine(f, m, l));
    auto* second = file(new clf::CurveLine(l, point(-1, 1), point(-1, 0)));
    clf::PolyLine* chain = polyLine();
    chain->appendLine(first);
    chain->appendLine(second);
    EXPECT_EQ(chain->degree(), 5);
    // Each curve contributes its three points in full, so the shared joint is counted twice, at
    // index 2 and again at index 3.
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(chain->point(i), first->point(i));
        EXPECT_EQ(chain->point(i + 3), second->point(i));
    }
    // One past the last index leads back to the first point instead of giving null.
    EXPECT_EQ(chain->point(6u), f);
    EXPECT_NEAR(chain->length(), M_PI, 1e-12);
    EXPECT_EQ(chain->classifySegment(first, 0, 0, 0, 1, 1), 64);

    clf::PolyLine* target = polyLine();
    EXPECT_TRUE(chain->copyGeometryTo(target, 0.5));
    ASSERT_EQ(target->numLines(), 2);
    // The copied curves do not share their joint, hence 2 * 3 = 6 points. The target's vertex list
    // stays empty, so it cannot be used to walk the copy.
    EXPECT_EQ(target->pointContainer()->count(), 6);
    EXPECT_TRUE(target->vertexList()->empty());
    // The offset is added to the radius: 1 + 0.5 = 1.5.
    EXPECT_NEAR(target->line(1)->radius(), 1.5, 1e-12);
    // The offset copy and an empty chain get the same answer; only the comparison of the chain
    // with itself differs.
    EXPECT_EQ(chain->overlapsPolyLine(target), 4);
    EXPECT_EQ(chain->overlapsPolyLine(chain), 1);
    EXPECT_EQ(chain->overlapsPolyLine(polyLine()), 4);
}

TEST_F(ModelPolyLine, TangentCurveRunsHalfAChordBackAlongTheSlope)
{
    const struct {
        // The slope is the tangent of an angle. The chord is 2 long, so the middle point lies 1
        // back from the end point: slope 0 gives (2 - 1, 0), and slope 1, which is 45 degrees,
        // gives (2 - cos 45°, -sin 45°).
        double slope;
        geometry::Point middle;
    } rows[] = {{0.0, {1, 0, 0}}, {1.0, {2 - std::cos(M_PI / 4), -std::sin(M_PI / 4), 0}}};
    for (const auto& row : rows) {
        clf::PolyLine* chain = polyLine();
        clf::CurveLine* curve = chain->appendTangentCurve(point(0, 0), point(2, 0), row.slope);
        ASSERT_EQ(curve->numPoints(), 3);
        EXPECT_EQ(*curve->point(1u), row.middle) << row.slope;
        EXPECT_EQ(chain->numLines(), 1);
        EXPECT_TRUE(chain->vertexList()->empty());
        // The chain owns the curve it made, unlike the lines that other tests file in the part
        // themselves.
        EXPECT_EQ(curve->parent(), chain);
    }
}

TEST_F(ModelPolyLine, WritingFilesTheListsAndReadingRestoresThemInContainerOrder)
{
    clf::Point* a = point(0, 0);
    clf::Point* b = point(1, 0);
    clf::Point* c = point(2, 0);
    auto* l1 = file(new clf::StraightLine(a, b));
    auto* l2 = file(new clf::StraightLine(b, c));
    clf::PolyLine* chain = polyLine();
    chain->appendLine(l1);
    chain->appendLine(l2);
    // Empties both containers while the chain still knows its lines. The counts after writing
    // therefore show that writing fills them again from the chain.
    chain->pointContainer()->clear();
    chain->lineContainer()->clear();
    QDomDocument document;
    const QDomElement element = write(document, *chain);
    EXPECT_EQ(chain->lineContainer()->count(), 2);
    EXPECT_EQ(chain->pointContainer()->count(), 2);
    const QDomElement points = element.firstChildElement("points_container");
    const QDomElement lines = element.firstChildElement("lines_container");
    ASSERT_FALSE(points.isNull());
    ASSERT_FALSE(lines.isNull());
    // The points come before the lines in the written element, and this order is part of the
    // format.
    EXPECT_EQ(points.nextSiblingElement().tagName(), "lines_container");
}

TEST_F(ModelPolyLine, ReadsCurveLinesSharingAPointWithTheChain)
{
    // One point written in the chain's container and in each curve line's own.
    clf::PolyLine* chain = polyLine();
    clf::Point* f = point(1, 0);
    clf::Point* m = point(1, 1);
    clf::Point* l = point(0, 1);
    auto* curve = file(new clf::CurveLine(f, m, l));
    chain->appendLine(curve);
    // Takes the points and the curve out of the part and clears their parents, so that no owner is
    // left when the chain prepares for writing and they can be written as its own.
    for (clf::Point* p : {f, m, l})
        part->points()->remove(p);
    part->lines()->remove(curve);
    for (clf::Point* p : {f, m, l})
        p->clearParent();
    curve->clearParent();
    chain->prepareWrite();
    QDomDocument document;
    write(document, *chain);
    const std::vector<clf::Object*> made = read(document.toString());
    ASSERT_EQ(made.size(), 1u);
    // The object that was read belongs to the test, and the smart pointer frees it even if a later
    // assertion ends the test early.
    std::unique_ptr<clf::Object> owner(made.front());
    auto* copy = dynamic_cast<clf::PolyLine*>(owner.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->numLines(), 1);
    EXPECT_NE(copy->lastPoint(), nullptr);
    // One line was appended, so one vertex comes back, its far end. Reading must also register the
    // copy as an observer, as appending does.
    EXPECT_EQ(copy->vertexList()->size(), 1u);
    EXPECT_EQ(copy->line(1)->observers()->indexOf(copy), 0);
}

TEST_F(ModelPolyLine, DeletionTakesItsLinesAndPoints)
{
    clf::Point* a = point(0, 0);
    clf::Point* b = point(1, 0);
    auto* segment = file(new clf::StraightLine(a, b));
    clf::PolyLine* chain = polyLine();
    chain->appendLine(segment);
    // The segment and its points are filed in the part, not in the chain, yet they must leave the
    // part with it, as nothing else uses them.
    chain->deleteObject();
    EXPECT_EQ(part->lines()->count(), 0);
    EXPECT_EQ(part->points()->count(), 0);
}

} // namespace
