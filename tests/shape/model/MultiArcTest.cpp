/*
 * Tests the multi-arc, a curve kept as a container of model points with a chain of geometry arcs
 * running through them, one arc fewer than there are points. The chain is rebuilt from the points
 * after reading and on setPoints, and the tests follow what that does to old points, arc counts
 * and written files. They also settle who owns what: the container's points belong to the
 * multi-arc, while single arcs, offset curves and fallback end points go to the caller.
 */
#include "ShapeTestSupport.h"

#include "att/PEAttrib.h"
#include "clfbase/Exception.h"
#include "geometry/MultiArc.h"
#include "shape/MultiArc.h"
#include "shape/Part.h"
#include "shape/SingleArc.h"

#include <memory>

using namespace shapetest;

namespace {

class ModelMultiArc : public ShapeTest {
protected:
    // Two arcs of radius 1 about (1, 0, 0) through (0,0,0), (1,1,0), (2,0,0).
    static const char* twoArcsFile()
    {
        // Archs says 7, but three points make just two arcs. The count is taken from the points,
        // and writing the curve gives 2.
        return "<root><clf_MultiArc Archs=\"7\"><clf_Curve><clf_Line k=\"20\"/></clf_Curve>"
               "<points_container>"
               "<clf_Point k=\"21\" x=\"0\" y=\"0\" z=\"0\"/>"
               "<clf_Point k=\"22\" x=\"1\" y=\"1\" z=\"0\"/>"
               "<clf_Point k=\"23\" x=\"2\" y=\"0\" z=\"0\"/>"
               "</points_container></clf_MultiArc></root>";
    }
    // Answers null when nothing was read or the object is of another type, so callers assert on
    // the result before they use it.
    std::unique_ptr<clf::MultiArc> readOne(const QString& text)
    {
        const std::vector<clf::Object*> made = read(text);
        EXPECT_EQ(made.size(), 1u);
        if (made.empty())
            return nullptr;
        return std::unique_ptr<clf::MultiArc>(dynamic_cast<clf::MultiArc*>(made.front()));
    }
};

TEST_F(ModelMultiArc, ReadPointsAreReplacedByNewOnesAndTheChainIsBuilt)
{
    const auto arc = readOne(twoArcsFile());
    ASSERT_NE(arc, nullptr);
    Container<clf::Point>* points = arc->pointContainer();
    ASSERT_EQ(points->count(), 3);
    EXPECT_EQ(arc->arcCount(), 2u);
    EXPECT_EQ(arc->numPoints(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(points->at(i)->parent(), arc.get());
        // The keys 21 to 23 came from the file and must no longer find anything, because the
        // container now holds new points.
        EXPECT_EQ(clf::List::instance().find(21 + i), nullptr) << "the points read are released";
    }
    EXPECT_EQ(*points->at(1), geometry::Point(1, 1, 0));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(arc->geometryChain()->arc(i)->radius(), 1.0, 1e-9);
        EXPECT_EQ(*arc->geometryChain()->arc(i)->centre(), geometry::Point(1, 0, 0));
    }
    EXPECT_EQ(arc->curveFirstPoint(), points->at(0));
    EXPECT_EQ(arc->curveLastPoint(), points->at(2));

    // A second rebuild starts afresh: still two arcs, on newer points.
    clf::Point* before = points->at(0);
    // The container itself stays the same across the rebuild, but its points are replaced. The old
    // pointer is compared below and not followed, since the rebuild may have released its point.
    arc->initAfterReadAll();
    EXPECT_EQ(arc->arcCount(), 2u);
    EXPECT_NE(points->at(0), before);
    QDomDocument document;
    const QDomElement element = write(document, *arc);
    EXPECT_EQ(element.tagName(), "clf_MultiArc");
    EXPECT_EQ(element.attribute("Archs"), "2");
    EXPECT_EQ(element.firstChildElement("points_container").childNodes().count(), 3);
}

TEST_F(ModelMultiArc, ContainersTooSmallForAChainReadBackAsWritten)
{
    const struct {
        const char* name;
        const char* points;
        int count;
    } rows[] = {
        {"empty", "", 0},
        {"one point", "<points_container><clf_Point x=\"1\" y=\"2\" z=\"0\"/></points_container>", 1},
    };
    for (const auto& row : rows) {
        const auto arc = readOne(QString("<root><clf_MultiArc><clf_Curve><clf_Line/></clf_Curve>%1</clf_MultiArc></root>")
                                     .arg(row.points));
        ASSERT_NE(arc, nullptr) << row.name;
        EXPECT_EQ(arc->pointContainer()->count(), row.count) << row.name;
        EXPECT_EQ(arc->arcCount(), 0u) << row.name;
        QDomDocument document;
        const QDomElement element = write(document, *arc);
        // An empty container is left out of the file altogether, while a single point is written
        // although it makes no arc.
        EXPECT_EQ(element.firstChildElement("points_container").isNull(), row.count == 0) << row.name;
        EXPECT_EQ(element.attribute("Archs"), "0") << row.name;
    }
}

TEST_F(ModelMultiArc, PointsNoChainRunsThroughReadWithoutArcs)
{
    std::unique_ptr<clf::MultiArc> arc;
    const std::string output = outputOf([&] {
        // The second point has an x that is not a number, so no chain can be built. The failure is
        // reported in the output and does not stop the reading: all three points stay, with no
        // arcs.
        arc = readOne("<root><clf_MultiArc><clf_Curve><clf_Line/></clf_Curve><points_container>"
                      "<clf_Point x=\"0\" y=\"0\" z=\"0\"/><clf_Point x=\"nan\" y=\"1\" z=\"0\"/>"
                      "<clf_Point x=\"2\" y=\"0\" z=\"0\"/></points_container></clf_MultiArc></root>");
    });
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->pointContainer()->count(), 3);
    EXPECT_EQ(arc->arcCount(), 0u);
    EXPECT_NE(output.find("clf::Error: "), std::string::npos) << output;
}

TEST_F(ModelMultiArc, ChildRowsCarryArcsOnlyInAPart)
{
    auto* arc = new clf::MultiArc;
    std::vector<geometry::Point> places{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    std::vector<geometry::Point*> given{&places[0], &places[1], &places[2]};
    arc->setPoints(given);
    QList<QPair<clf::PEAttrib*, clf::Object*>> rows;
    arc->peChildren(rows);
    ASSERT_EQ(rows.size(), 2);
    // Outside a part there is a row for each arc, but none carries an object.
    for (const auto& row : rows) {
        EXPECT_EQ(row.second, nullptr);
        ASSERT_NE(row.first, nullptr);
        EXPECT_EQ(row.first->name(), "Arc");
    }
    // Index 5 is out of range, yet the result is null and not an exception. Inside a part the
    // range is checked, and index 2 of two arcs throws below.
    EXPECT_EQ(arc->arcAt(5), nullptr) << "outside a part the index is not looked at";

    clf::Part part;
    part.addShape(arc);
    rows.clear();
    arc->peChildren(rows);
    ASSERT_EQ(rows.size(), 2);
    for (const auto& row : rows) {
        // The arc in a row is made for the caller. It is taken over before the assertion, which
        // would otherwise leave the test without releasing it.
        std::unique_ptr<clf::Object> owned(row.second);
        auto* single = dynamic_cast<clf::SingleArc*>(row.second);
        ASSERT_NE(single, nullptr);
        EXPECT_NEAR(single->radius(), 1.0, 1e-9);
    }
    try {
        arc->arcAt(2);
        FAIL() << "no third arc";
    } catch (const clf::Exception& e) {
        EXPECT_STREQ(e.message(), "Line number invalid");
    }
}

TEST_F(ModelMultiArc, EndPointFallbackMakesANewPointAndSaysSo)
{
    clf::MultiArc arc;
    EXPECT_EQ(arc.firstPoint(), nullptr) << "an empty chain has no end";
    std::vector<geometry::Point> places{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    arc.setPoints({&places[0], &places[1], &places[2]});
    // In the ordinary case the end is the container's own point, and nothing is made.
    EXPECT_EQ(arc.firstPoint(), arc.pointContainer()->at(0));
    // An end that is no model point.
    geometry::Point loose(5, 5, 0);
    // The qualified calls set the ends in the geometry::Line base directly, past any override in
    // the chain, so the container keeps its points while the ends become a plain geometry point.
    arc.geometryChain()->geometry::Line::setFirstPoint(&loose);
    arc.geometryChain()->geometry::Line::setLastPoint(&loose);
    for (const bool first : {true, false}) {
        clf::Point* made = nullptr;
        const std::string output = outputOf([&] { made = first ? arc.firstPoint() : arc.lastPoint(); });
        // The new point is not put into the container, so nothing but the caller will release it.
        std::unique_ptr<clf::Point> owned(made);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(*made, loose);
        const std::string function = first ? "clf::MultiArc::firstPoint" : "clf::MultiArc::lastPoint";
        EXPECT_NE(output.find("clf::Error: a new clf::Point is created in function " + function), std::string::npos)
            << output;
        EXPECT_EQ(arc.pointContainer()->indexOf(made), -1);
    }
    // On a const object the lookup makes no new point and answers null for an end that is no model
    // point.
    const clf::MultiArc& constant = arc;
    EXPECT_EQ(constant.firstPoint(), nullptr) << "the other overload answers what is there";
}

TEST_F(ModelMultiArc, OffsetMakesAMultiArcOnTheOffsetVertices)
{
    clf::MultiArc arc;
    std::vector<geometry::Point> places{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    arc.setPoints({&places[0], &places[1], &places[2]});
    std::unique_ptr<clf::Curve> offset(arc.offset(0.5));
    auto* moved = dynamic_cast<clf::MultiArc*>(offset.get());
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(moved->pointContainer()->count(), 3);
    // Offsetting by 0.5 widens the radius from 1 to 1.5 about (1, 0, 0), so the top goes from y =
    // 1 to y = 1.5. The original keeps its own points, as the last line checks.
    EXPECT_EQ(*moved->pointContainer()->at(1), geometry::Point(1, 1.5, 0));
    EXPECT_EQ(moved->arcCount(), 2u);
    EXPECT_EQ(*arc.pointContainer()->at(1), geometry::Point(1, 1, 0));
}

TEST_F(ModelMultiArc, ReleasesChainArcsAndPointsOnceWithArcsShownFromIt)
{
    // The part is declared first and so destroyed last: the arcs held by the caller are gone
    // before the multi-arc whose points they observe.
    clf::Part part;
    auto* arc = new clf::MultiArc;
    part.addShape(arc);
    std::vector<geometry::Point> places{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, -1, 0}};
    arc->setPoints({&places[0], &places[1], &places[2], &places[3]});
    std::unique_ptr<clf::SingleArc> shown(arc->arcAt(0));
    ASSERT_NE(shown, nullptr);
    // The shown arc has registered itself with the container's point, which is why that point
    // cannot simply be dropped by the rebuild below.
    EXPECT_EQ(arc->pointContainer()->at(0)->observers()->count(), 1);
    // A rebuild while a shown arc lives: the observed old point stays until it goes.
    arc->setPoints({&places[0], &places[1], &places[2]});
    shown.reset();
    // Three points leave two arcs after the rebuild, so 1 is the last valid index.
    std::unique_ptr<clf::SingleArc> again(arc->arcAt(1));
    // The answer is false when the target is a SingleArc.
    EXPECT_FALSE(arc->copyGeometryTo(again.get(), 1.0));
    // The part releases the multi-arc; the arc shown after it is the caller's.
    again.reset();
}

} // namespace
