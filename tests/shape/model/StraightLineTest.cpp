/*
 * Checks the model's straight line: its relation to other segments, values along it, its division
 * into nodes, splitting, clipping, markers and the XML form. The fixture's helpers file points and
 * lines in one part; a few tests keep a line outside it, as a local object. Observer lists tie the
 * tests together: a line stands once in the list of each end point and a facet in the lists of its
 * lines, which settles what a split has to update and what a deletion may remove. On reading, a
 * line finds its end points by key after the whole document has been read.
 */
#include "ShapeTestSupport.h"

#include "clfbase/Exception.h"
#include "shape/NodeList.h"
#include "shape/Part.h"

#include <cmath>
#include <limits>
#include <memory>

using namespace shapetest;

namespace {

class StraightModelLine : public ShapeTest {
protected:
    clf::Point* point(double x, double y, double z = 0)
    {
        auto* p = new clf::Point(x, y, z);
        part.addShape(p);
        return p;
    }
    clf::StraightLine* line(clf::Point* a, clf::Point* b)
    {
        auto* l = new clf::StraightLine(a, b);
        part.addShape(l);
        return l;
    }
    // Makes two new points on each call, so lines made this way share no ends. Where sharing
    // matters, pass the points themselves.
    clf::StraightLine* line(double x1, double y1, double z1, double x2, double y2, double z2)
    {
        return line(point(x1, y1, z1), point(x2, y2, z2));
    }
    // Outlives the locals of a test body, so a local line that uses a filed point is gone before
    // that point is.
    clf::Part part;
};

TEST_F(StraightModelLine, ChecksItsRelationToASegment)
{
    clf::StraightLine* l = line(0, 0, 0, 4, 0, 0);
    struct Case {
        geometry::Point a, b;
        int code;
        int position;
    };
    const Case cases[] = {
        {{2, -1, 0}, {2, 1, 0}, 8, 8},   // crossing inside both
        {{5, -1, 0}, {5, 1, 0}, 16, 16}, // crossing outside this segment
        {{0, 1, 0}, {4, 1, 0}, 2, 2},    // parallel at a distance
        {{6, 0, 0}, {8, 0, 0}, 1, 3},    // collinear: 1 for check, 3 for the position
        {{2, 1, 1}, {2, -1, 1}, 4, 4},   // skew
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.x());
        // The odd start value shows whether check() has set the crossing. It is compared only for
        // codes 8 and 16, where the two lines meet; for the segment at x 5 that is (5, 0, 0),
        // beyond the end of this line.
        geometry::Point crossing(-7, -7, -7);
        EXPECT_EQ(l->check(c.a, c.b, crossing), c.code);
        EXPECT_EQ(l->positionToSegment(&c.a, &c.b), c.position);
        if (c.code >= 8) {
            EXPECT_EQ(crossing, geometry::Point(c.a.x(), 0, 0));
        }
    }
    EXPECT_TRUE(l->overlap(*line(10, 0, 0, 11, 0, 0)));
}

TEST_F(StraightModelLine, AnswersYAtXWithWhereXLies)
{
    clf::StraightLine* diagonal = line(0, 0, 0, 2, 2, 0);
    clf::StraightLine* vertical = line(2, 0, 0, 2, 4, 0);
    struct Case {
        clf::StraightLine* line;
        double x, y;
        int code;
    };
    // Codes 8 and 16 tell whether x falls within the segment or on its extension. A vertical line
    // has no single y for an x, so it answers with the middle of its range, (0 + 4) / 2 = 2, and
    // the code tells whether x is on the line (1) or beside it (2).
    const Case cases[] = {{diagonal, 3, 3, 16}, {diagonal, 1, 1, 8}, {vertical, 2, 2, 1}, {vertical, 1, 2, 2}};
    for (const Case& c : cases) {
        int code = 0;
        EXPECT_DOUBLE_EQ(c.line->yAt(c.x, code), c.y) << c.x;
        EXPECT_EQ(code, c.code) << c.x;
    }
}

TEST_F(StraightModelLine, CoordinatesThatCannotBeFoundAreReportedAsZero)
{
    clf::StraightLine* horizontal = line(0, 1, 0, 4, 1, 2);
    // Starts at -1 so that the 0 checked below must have come from findX().
    double x = -1;
    // With y constant at 1, no x belongs to y 5. The result is then 0 together with a printed
    // message; as 0 is also a valid coordinate, the return value alone does not reveal the
    // failure.
    const std::string output = outputOf([&] { x = horizontal->findX(5); });
    EXPECT_EQ(x, 0.0);
    EXPECT_NE(output.find("Could not find x value (clf::StraightLine::findX)"), std::string::npos) << output;
    EXPECT_NE(output.find("clf::StraightLine::findX in line"), std::string::npos) << output;
    // The file is named from the source root, not by the build machine's path.
    EXPECT_NE(output.find(" of file shape/StraightLine.cpp"), std::string::npos) << output;
    // z runs from 0 to 2 while x runs from 0 to 4, so x 2 gives z 1. The y of 99 is not on the
    // line and has no influence.
    EXPECT_DOUBLE_EQ(horizontal->findZ(2, 99), 1.0);
    // z is found from x alone, even where y varies.
    clf::StraightLine* vertical = line(2, 0, 0, 2, 4, 4);
    EXPECT_NE(outputOf([&] { EXPECT_EQ(vertical->findZ(2, 1), 0.0); }).find("Could not find z value"),
              std::string::npos);
    EXPECT_DOUBLE_EQ(vertical->findX(3), 2.0);
}

TEST_F(StraightModelLine, DirectionCosinesAndAnglesDependOnTheEndSeenFrom)
{
    clf::StraightLine* l = line(0, 0, 0, 3, 4, 0);
    clf::Point other(9, 9, 0);
    // The line (3, 4, 0) has length 5, so its cosine in x is 3/5 seen from the first point and
    // -3/5 seen from the last. Null counts as the first point, and a point that is no end of the
    // line gives 0.
    EXPECT_DOUBLE_EQ(l->cosX(l->firstPoint()), 0.6);
    EXPECT_DOUBLE_EQ(l->cosX(l->lastPoint()), -0.6);
    EXPECT_DOUBLE_EQ(l->cosX(nullptr), 0.6);
    EXPECT_EQ(l->cosX(&other), 0.0);
    // The angle is that of the way back from the last point to the first: (1, 1) gives pi/4 and
    // (-1, -1) gives 5 pi/4. It is reported as a positive angle, not as -3 pi/4.
    EXPECT_DOUBLE_EQ(line(1, 1, 0, 0, 0, 0)->reverseAngle(), M_PI / 4);
    EXPECT_DOUBLE_EQ(line(0, 0, 0, 1, 1, 0)->reverseAngle(), 5 * M_PI / 4);
    // A straight line has neither a radius nor an arc angle, and 1e30 says so for both.
    EXPECT_EQ(l->radius(), 1e30);
    EXPECT_EQ(l->theta(), 1e30);
    EXPECT_EQ(l->degree(), 1);
    // The flag picks the side: for the direction +x, true gives the normal to the left, +y, and
    // false the one to the right.
    EXPECT_EQ(clf::unitNormal(*point(0, 0), *point(2, 0), true), geometry::Vector(0, 1, 0));
    EXPECT_EQ(clf::unitNormal(*point(0, 0), *point(2, 0), false), geometry::Vector(0, -1, 0));
}

TEST_F(StraightModelLine, PointsAlongTheLineFollowTheSpacing)
{
    clf::StraightLine* l = line(0, 0, 0, 10, 0, 0);
    const geometry::Vector three(3, 0, 0);
    // This is 10 / 3 less 0.01. The small deduction matters when the spacing divides the line
    // exactly: 10 / 2.5 becomes 3.99 instead of 4.
    EXPECT_NEAR(l->fillPointsNumber(three), 3.3233333, 1e-6);

    std::vector<geometry::Point> potential;
    // Potential points cut the line into three equal pieces of 10/3, a little longer than the
    // spacing asked for.
    EXPECT_TRUE(l->potentialPoints(potential, three));
    ASSERT_EQ(potential.size(), 2u);
    EXPECT_NEAR(potential[0].x(), 10.0 / 3, 1e-12);
    EXPECT_NEAR(potential[1].x(), 20.0 / 3, 1e-12);

    // Both spacings end in three nodes and four pieces of 2.5, since 3.32 and 3.99 have the same
    // whole part. The spacing is given along y although the line runs along x, so its direction
    // does not matter.
    for (double spacing : {3.0, 2.5}) {
        SCOPED_TRACE(spacing);
        clf::NodeList nodes;
        l->createInternalPoints(nodes, geometry::Vector(0, spacing, 0), false);
        ASSERT_EQ(nodes.size(), 3u);
        EXPECT_DOUBLE_EQ(nodes[0]->x(), 2.5);
        EXPECT_DOUBLE_EQ(nodes[1]->x(), 5.0);
        EXPECT_DOUBLE_EQ(nodes[2]->x(), 7.5);
    }
    clf::NodeList all;
    l->createAllInternalPoints(all, three);
    ASSERT_EQ(all.size(), 5u);
    // The end points come after the inner nodes, so the list is not sorted along the line.
    EXPECT_EQ(all[3]->x(), 0.0);
    EXPECT_EQ(all[4]->x(), 10.0);
}

TEST_F(StraightModelLine, ASpacingThatCannotDivideTheLineAddsNothing)
{
    clf::StraightLine* l = line(0, 0, 0, 10, 0, 0);
    const double infinity = std::numeric_limits<double>::infinity();
    // Zero, infinity and NaN yield no usable number of pieces, and 1e-300 would yield about 1e301
    // of them, far beyond an integer.
    for (const geometry::Vector& spacing : {geometry::Vector(0, 0, 0), geometry::Vector(infinity, 0, 0),
                                           geometry::Vector(std::nan(""), 0, 0), geometry::Vector(1e-300, 0, 0)}) {
        SCOPED_TRACE(spacing.x());
        EXPECT_EQ(l->fillPointsNumber(spacing), 0.0);
        std::vector<geometry::Point> potential;
        // The return value is true even though nothing was added, so callers have to look at the
        // list itself.
        EXPECT_TRUE(l->potentialPoints(potential, spacing));
        EXPECT_TRUE(potential.empty());
        clf::NodeList nodes;
        l->createInternalPoints(nodes, spacing, false);
        EXPECT_TRUE(nodes.empty());
    }
}

TEST_F(StraightModelLine, SplittingAnEdgeOfTwoFacetsGivesBothTheNewVertexAndEdge)
{
    clf::Point *a = point(0, 0), *b = point(2, 0), *c = point(1, 1), *d = point(1, -1);
    clf::StraightLine *ab = line(a, b), *bc = line(b, c), *ca = line(c, a), *bd = line(b, d), *da = line(d, a);
    auto* upper = new TestFacet({a, b, c}, {ab, bc, ca});
    // The lower facet runs through the shared edge from b to a, against the upper one, so the new
    // vertex has to be inserted correctly for both directions.
    auto* lower = new TestFacet({b, a, d}, {ab, da, bd});
    part.addShape(upper);
    part.addShape(lower);
    clf::Point* m = point(1, 0);

    clf::StraightLine *added = nullptr, *atLast = nullptr, *atFirst = nullptr;
    // The line keeps its identity and shrinks to a-m, while the rest, m-b, comes back as a new
    // line that the caller files in the part.
    ASSERT_TRUE(ab->splitAt(m, added, atLast, atFirst));
    part.addShape(added);
    EXPECT_EQ(ab->lastPoint(), m);
    EXPECT_EQ(added->firstPoint(), m);
    EXPECT_EQ(added->lastPoint(), b);
    // Each facet gains one vertex and one edge, and the new line must list both facets as
    // observers, as the old one does.
    for (TestFacet* facet : {upper, lower}) {
        EXPECT_EQ(facet->numPoints(), 4);
        EXPECT_GE(facet->indexOfPoint(m), 0);
        EXPECT_GE(facet->indexOfLine(added), 0);
        EXPECT_GE(added->observers()->indexOf(facet), 0);
    }
    // Upper loop a, m, b, c with edges a-m, m-b, b-c, c-a.
    EXPECT_EQ(upper->point(1), m);
    EXPECT_EQ(upper->line(1), added);
    // The shortened line no longer ends in b, so its entry there has to go; the new line has taken
    // that end over.
    EXPECT_EQ(b->observers()->indexOf(ab), -1);

    // An end point is not a place to split: it would leave a line of length 0.
    for (clf::Point* end : {a, m}) {
        // After the first split, m is itself the last point of ab, so a and m are its two ends. A
        // refused split also resets the output pointer, which would otherwise still hold the line
        // made before.
        EXPECT_FALSE(ab->splitAt(end, added, atLast, atFirst));
        EXPECT_EQ(added, nullptr);
    }
    // The point lies 0.5 beside the line. The refusal must leave the facets as they were, with
    // four vertices.
    clf::Point* off = point(1, 0.5);
    EXPECT_FALSE(ab->splitAt(off, added, atLast, atFirst));
    EXPECT_EQ(upper->numPoints(), 4);
}

TEST_F(StraightModelLine, EachLineStandsOnceInEachEndPointsObservers)
{
    clf::Point *a = point(0, 0), *b = point(1, 0);
    clf::StraightLine* l = line(a, b);
    // The constructor has already entered the line in both points, so this call must change
    // nothing.
    l->addObserver();
    // The point b is already the other end. The setter leaves the line as it is, and neither the
    // end nor an observer entry changes.
    l->setFirstPoint(b);
    EXPECT_EQ(a->observers()->count(), 1);
    EXPECT_EQ(b->observers()->count(), 1);
    EXPECT_EQ(l->firstPoint(), a);
    l->eraseObserver();
    EXPECT_FALSE(a->hasObservers());
    EXPECT_FALSE(b->hasObservers());
    l->addObserver();

    clf::Point* c = point(2, 0);
    // The observer entry moves along with the end: b loses it and c receives it.
    l->replacePoint(b, c);
    EXPECT_EQ(l->lastPoint(), c);
    EXPECT_FALSE(b->hasObservers());
    EXPECT_EQ(c->observers()->count(), 1);
}

TEST_F(StraightModelLine, DeletingKeepsObservedLinesAndSharedPoints)
{
    clf::Point *a = point(0, 0), *b = point(1, 0), *c = point(1, 1);
    clf::StraightLine *ab = line(a, b), *bc = line(b, c), *ca = line(c, a);
    auto* facet = new TestFacet({a, b, c}, {ab, bc, ca});
    part.addShape(facet);
    const int abKey = ab->key();
    // The facet observes this line, so the request is refused and the key still leads to the same
    // object.
    ab->deleteObject();
    EXPECT_EQ(clf::List::instance().find(abKey), ab);

    clf::Point* d = point(5, 5);
    clf::StraightLine* free = line(c, d);
    // The keys are taken first because the line and the point d do not survive the call.
    const int freeKey = free->key();
    const int cKey = c->key();
    const int dKey = d->key();
    free->deleteObject();
    EXPECT_EQ(clf::List::instance().find(freeKey), nullptr);
    // The point c is still an end of two triangle sides and stays, while d served the deleted line
    // alone and goes.
    EXPECT_EQ(clf::List::instance().find(cKey), c);
    EXPECT_EQ(clf::List::instance().find(dKey), nullptr);
    // From here on the pointer serves only as an address to search for and must not be
    // dereferenced.
    EXPECT_EQ(part.lines()->indexOf(free), -1);
    EXPECT_EQ(c->observers()->indexOf(free), -1);
}

TEST_F(StraightModelLine, AnUndefinedOrZeroLengthLineAnswersNeutralValues)
{
    clf::StraightLine undefined(nullptr, nullptr);
    clf::StraightLine half(point(1, 1), nullptr);
    for (clf::StraightLine* l : {&undefined, &half}) {
        EXPECT_FALSE(l->isDefined());
        // A line with one end may have a box around that point, so emptiness is demanded of the
        // line without any end.
        EXPECT_TRUE(l->boundingBox().isEmpty() || l == &half);
        EXPECT_EQ(l->length(), 0.0);
        EXPECT_EQ(l->distance(1, 2, 3), 0.0);
        EXPECT_FALSE(l->parallel(0, 0, 0, 1, 0, 0));
        geometry::Point crossing;
        EXPECT_EQ(l->check(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0), crossing), 0);
        EXPECT_EQ(l->positionToPoint(0.0, 0.0, 0.0), 0);
        EXPECT_EQ(l->tangent(0), geometry::zeroVector);
        EXPECT_EQ(l->cosY(nullptr), 0.0);
        EXPECT_EQ(l->centroid(), geometry::origin);
        clf::NodeList nodes;
        l->createAllInternalPoints(nodes, geometry::Vector(1, 0, 0));
        // With one end present, that point may still be returned as a node, which is why one is
        // allowed here.
        EXPECT_LE(nodes.size(), 1u);
    }
    clf::Point* p = point(3, 4);
    // The constructor accepts the same point for both ends. The distance is then that to the
    // point, 5 for (3, 4), and cosines are 0 because there is no length to divide by.
    clf::StraightLine* zero = line(p, p);
    EXPECT_DOUBLE_EQ(zero->distance(0, 0, 0), 5.0);
    EXPECT_FALSE(zero->parallel(0, 0, 0, 1, 0, 0));
    EXPECT_EQ(zero->cosX(p), 0.0);
    std::vector<geometry::Point> potential;
    EXPECT_TRUE(zero->potentialPoints(potential, geometry::Vector(1, 0, 0)));
    EXPECT_TRUE(potential.empty());
}

TEST_F(StraightModelLine, CopiesItsGeometryOnlyIntoAnUndefinedStraightLine)
{
    clf::StraightLine* source = line(0, 0, 0, 1, 2, 0);
    clf::StraightLine target(nullptr, nullptr);
    // The target receives end points of its own at the same coordinates, so moving one line later
    // does not move the other.
    EXPECT_TRUE(source->copyGeometryTo(&target, 5.0));
    EXPECT_EQ(static_cast<const geometry::Point&>(*target.lastPoint()), geometry::Point(1, 2, 0));
    EXPECT_NE(target.firstPoint(), source->firstPoint());
    // The first call has defined the target, and a line that has end points is not overwritten.
    EXPECT_FALSE(source->copyGeometryTo(&target, 0.0));
}

TEST_F(StraightModelLine, EndPointsFollowTheVertexOrderOfTheFirstFacetUsingIt)
{
    clf::Point *a = point(0, 0), *b = point(1, 0), *c = point(0, 1);
    clf::StraightLine *ab = line(a, b), *cb = line(c, b), *ca = line(c, a);
    clf::Point *first = nullptr, *last = nullptr;
    // Starts as true so that the check below can tell an untouched flag from one set to false.
    bool negative = true;
    ab->endPointsInFacetOrder(first, last, negative);
    EXPECT_EQ(first, a);
    EXPECT_EQ(last, b);
    EXPECT_TRUE(negative); // no facet: left alone

    auto* facet = new TestFacet({a, b, c}, {ab, cb, ca});
    // The flag follows the sign of the facet's area: true for -0.5 here and false for 0.5 further
    // down.
    facet->signedArea = -0.5;
    part.addShape(facet);
    // Edge 1 runs from b to c although the line runs from c to b.
    cb->endPointsInFacetOrder(first, last, negative);
    EXPECT_EQ(first, b);
    EXPECT_EQ(last, c);
    EXPECT_TRUE(negative);
    // The closing edge runs from c to a, as the line does.
    facet->signedArea = 0.5;
    ca->endPointsInFacetOrder(first, last, negative);
    EXPECT_EQ(first, c);
    EXPECT_EQ(last, a);
    EXPECT_FALSE(negative);
}

TEST_F(StraightModelLine, ClipsToTheCommonPartOfACollinearSegment)
{
    struct Case {
        double a, b;      // x of the segment a-b along the line 0-4
        bool clipped;
        double first, last;
    };
    const Case cases[] = {
        {3, 1, true, 3, 1},    // inside: the line becomes a-b
        {3, 6, true, 3, 0},    // a inside: a to the old first point
        {-2, 1, true, 4, 1},   // b inside: the old last point to b
        {6, -2, true, 4, 0},   // the line lies inside a-b: turned round
        {6, 4, false, 0, 4},   // they only touch
        {6, 8, false, 0, 4},   // apart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        // Clipping changes the line, so each case starts from a fresh one running from 0 to 4.
        clf::StraightLine* l = line(0, 0, 0, 4, 0, 0);
        clf::Point* oldFirst = l->firstPoint();
        clf::Point *a = point(c.a, 0), *b = point(c.b, 0);
        EXPECT_EQ(l->clipToCommonPart(a, b), c.clipped);
        EXPECT_EQ(l->firstPoint()->x(), c.first);
        EXPECT_EQ(l->lastPoint()->x(), c.last);
        // Where the old first point is no longer an end in either place, it must have lost its
        // observer entry. The test is skipped where clipping made it the last point.
        if (c.clipped && l->firstPoint() != oldFirst && l->lastPoint() != oldFirst) {
            EXPECT_EQ(oldFirst->observers()->indexOf(l), -1);
        }
        EXPECT_GE(l->firstPoint()->observers()->indexOf(l), 0);
    }
    clf::StraightLine* l = line(0, 0, 0, 4, 0, 0);
    // The segment is parallel to the line at distance 1, so there is no common part although the x
    // ranges overlap.
    EXPECT_FALSE(l->clipToCommonPart(point(1, 1), point(3, 1)));
}

TEST_F(StraightModelLine, TakesEachMarkerBetweenTwoPointsOnce)
{
    clf::StraightLine* l = line(0, 0, 0, 10, 0, 0);
    // The hook supplies the size of the model and is set before the markers are placed.
    clf::kernelHooks().boundingBoxDiagonal = [] { return 25.0; };
    l->placeMarkers(Arrow(), clf::Color(), geometry::Vector());
    ASSERT_NE(l->markers(), nullptr);
    std::vector<so::Annotation*> taken;
    l->takeMarkersBetween(geometry::Point(0, 0, 0), geometry::Point(5, 0, 0), taken);
    // Markers at 0, 2.5 and 5 of those at 2.5, 5, 7.5, 0 and 10.
    EXPECT_EQ(taken.size(), 3u);
    // A taken marker carries this flag, so the next call can pass over it.
    for (so::Annotation* marker : taken)
        EXPECT_TRUE(marker->currentLoadCaseFlag());
    std::vector<so::Annotation*> again;
    l->takeMarkersBetween(geometry::Point(0, 0, 0), geometry::Point(10, 0, 0), again);
    // The whole line is asked for now, but just the markers at 7.5 and 10 have not been taken yet.
    EXPECT_EQ(again.size(), 2u);
}

// ---- the file form

TEST_F(StraightModelLine, WritesTheLineElementAndOnlyThePointsItMade)
{
    clf::Point *a = point(0, 0), *b = point(1, 0);
    clf::StraightLine* given = line(a, b);
    QDomDocument document;
    const QDomElement element = write(document, *given);
    EXPECT_EQ(element.tagName(), "clf_StraightLine");
    const QDomElement lineElement = element.firstChildElement();
    // The end points are written as keys on the nested line element. These points were handed in
    // and are not the line's own, so no point elements follow it.
    EXPECT_EQ(lineElement.tagName(), "clf_Line");
    EXPECT_EQ(lineElement.attribute("fP"), QString::number(a->key()));
    EXPECT_EQ(lineElement.attribute("lP"), QString::number(b->key()));
    EXPECT_EQ(lineElement.attribute("k"), QString::number(given->key()));
    EXPECT_EQ(given->defaultColor(), "51, 77, 51, 255");
    EXPECT_EQ(given->defaultSelectColor(), "153, 25, 25, 255");
    EXPECT_EQ(given->defaultEdgeColor(), "204, 204, 204, 255");
    // The colours still have their default values and are therefore left out of the file.
    for (const char* name : {"dCol", "sCol", "eCol"})
        EXPECT_FALSE(lineElement.hasAttribute(name)) << name;
    EXPECT_TRUE(lineElement.nextSiblingElement().isNull());

    // A line built from coordinates creates its own end points. Nobody else would write them, so
    // they follow the line element as children.
    auto own = std::make_unique<clf::StraightLine>(geometry::Point(1, 2, 0), geometry::Point(3, 4, 0));
    QDomDocument second;
    const QDomElement ownElement = write(second, *own);
    QStringList tags;
    for (QDomElement child = ownElement.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    EXPECT_EQ(tags, QStringList({"clf_Line", "clf_Point", "clf_Point"}));

    clf::StraightLine half(a, nullptr);
    QDomDocument third;
    const QDomElement halfElement = write(third, half).firstChildElement();
    EXPECT_TRUE(halfElement.hasAttribute("fP"));
    // An end that is null leaves out its attribute, and the end that exists is still written.
    EXPECT_FALSE(halfElement.hasAttribute("lP"));
}

TEST_F(StraightModelLine, ReadsItsEndPointsAfterAllElementsAndObservesThemOnce)
{
    // The first line names keys 7 and 6, whose points come later in the document, and names them
    // in reverse order. The second carries its points nested inside its own element.
    const std::vector<clf::Object*> made = read(QStringLiteral(
        "<root>"
        "<clf_StraightLine><clf_Line k='5' fP='7' lP='6' dCol='1, 2, 3, 255'/></clf_StraightLine>"
        "<clf_StraightLine><clf_Line k='8' fP='11' lP='12'/>"
        "<clf_Point k='11' x='4'/><clf_Point k='12' x='5'/></clf_StraightLine>"
        "<clf_Point k='6' x='1'/><clf_Point k='7' x='2'/>"
        "</root>"));
    ASSERT_EQ(made.size(), 4u);
    auto* first = dynamic_cast<clf::StraightLine*>(made[0]);
    auto* second = dynamic_cast<clf::StraightLine*>(made[1]);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->isDefined());
    // The objects come in document order without the nested points: two lines, then key 6 at index
    // 2 and key 7 at index 3.
    EXPECT_EQ(first->firstPoint(), made[3]);
    EXPECT_EQ(first->lastPoint(), made[2]);
    EXPECT_EQ(first->displayColorText(), "1, 2, 3, 255");
    ASSERT_TRUE(second->isDefined());
    EXPECT_EQ(second->firstPoint()->x(), 4.0);
    EXPECT_EQ(second->xmlChildren()->size(), 2);
    for (clf::StraightLine* l : {first, second})
        for (clf::Point* end : {l->firstPoint(), l->lastPoint()}) {
            // Reading must register the line as an observer exactly once, just as the constructors
            // do.
            ASSERT_EQ(end->observers()->count(), 1);
            EXPECT_EQ(end->observers()->at(0), l);
        }
    for (clf::Object* object : made)
        part.addShape(object);
    // The second line's own points are not filed: it releases them itself.
}

TEST_F(StraightModelLine, EndPointKeysNamingNothingOrNoPointAreIgnored)
{
    // Key 99 belongs to nothing and key 5 to the line itself, which is not a point; x is no number
    // and -3 names no object. In each case the end stays null and the line undefined.
    const std::vector<clf::Object*> made = read(QStringLiteral(
        "<root>"
        "<clf_StraightLine><clf_Line k='5' fP='99' lP='5'/></clf_StraightLine>"
        "<clf_StraightLine><clf_Line k='6' fP='x' lP='-3'/></clf_StraightLine>"
        "<clf_StraightLine/>"
        "</root>"));
    // Leaves open whether the element without a line inside it yields an object; if it does, that
    // object has to be undefined as well.
    ASSERT_GE(made.size(), 2u);
    for (clf::Object* object : made) {
        auto* l = dynamic_cast<clf::StraightLine*>(object);
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(l->isDefined());
        EXPECT_EQ(l->length(), 0.0);
        part.addShape(l);
    }
}

// ---- the line base

TEST_F(StraightModelLine, TheBaseSetterRefusesANullPointWhereAStraightLineIgnoresIt)
{
    clf::Point* a = point(0, 0);
    clf::StraightLine* straight = line(a, point(1, 0));
    straight->setFirstPoint(nullptr);
    EXPECT_EQ(straight->firstPoint(), a);
    EXPECT_EQ(straight->radius(), 1e30);

    clf::Line& base = *straight;
    std::string message;
    try {
        // The qualified name bypasses the virtual call, which would end in the straight line's own
        // setter and ignore the null. Without an exception the message would stay empty and the
        // comparison below would fail.
        base.clf::Line::setFirstPoint(nullptr);
    } catch (const clf::Exception& e) {
        message = e.message();
    }
    EXPECT_EQ(message, " NULL Input Point");
    // The exception comes before anything has changed, so the line keeps its first point.
    EXPECT_EQ(straight->firstPoint(), a);
    EXPECT_TRUE(straight->isLine());
    EXPECT_FALSE(straight->isPoint() || straight->isFacet() || straight->isSolid());
    // Passing a line has to give the same result as passing the coordinates of its two ends.
    EXPECT_DOUBLE_EQ(straight->distance(*straight), straight->distance(0, 0, 0, 1, 0, 0));
}

} // namespace
