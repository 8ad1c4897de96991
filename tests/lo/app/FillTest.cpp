// Filling zones with nodes on a square slab: vertices, boundaries and the
// solid, the copies handed to neighbours, zones left unfilled, and the
// errors of a vertex that is no single point.
#include "LoApplication.h"

#include "lo/Node.h"
#include "lo/PotentialConnection.h"

#include "clfbase/Exception.h"
#include "eng/PhysicalDefinition.h"
#include "shape/BaseRegion.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "ult/CalculationPoint.h"

namespace {

using lotest::LoAppTest;

class Opening : public eng::PhysicalDefinition {
public:
    bool isOpening() const override { return true; }
};

class FillTest : public LoAppTest {
protected:
    void SetUp() override
    {
        LoAppTest::SetUp();
        clf::BaseRegion::setSpacingScaleFactor(1.0);
    }
    lo::Zone* add(clf::Shape* shape, eng::PhysicalDefinition* definition = nullptr)
    {
        auto* zone = new lo::Zone(definition);
        project->parts()->add(zone);
        zone->addShape(shape);
        zone->baseRegion()->setResolution(geometry::Vector(0.5, 0.5, 0.0));
        return zone;
    }
    // A unit square: four vertices, four boundaries and the solid.
    void square(eng::PhysicalDefinition* definition)
    {
        // The project owns the definition; zones only refer to it.
        project->addDefaultPhysicalDefinition(definition);
        auto* polygon = new clf::Polygon;
        for (const auto& c : {std::make_pair(0.0, 0.0), {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
            auto* point = new clf::Point(c.first, c.second, 0.0);
            vertices.push_back(add(point));
            polygon->addVertex(point);
        }
        polygon->close();
        plate = add(polygon, definition);
        for (int i = 0; i < polygon->numLines(); ++i)
            boundaries.push_back(add(polygon->line(i)));
        project->rebuildZoneAdjacency();
    }
    bool fillAll()
    {
        project->forEachZone(&eng::Zone::classifyKind);
        bool ok = true;
        for (lo::Zone* zone : vertices)
            ok = zone->fill() && ok;
        for (lo::Zone* zone : boundaries)
            ok = zone->fill() && ok;
        return plate->fill() && ok;
    }
    std::vector<lo::Zone*> vertices;
    std::vector<lo::Zone*> boundaries;
    lo::Zone* plate = nullptr;
};

TEST_F(FillTest, CornersEdgesAndTheSolidShareTheirNodes)
{
    square(new eng::PhysicalDefinition);
    ASSERT_TRUE(fillAll());
    lo::Zone* corner = vertices.front();
    ASSERT_EQ(corner->nodes()->count(), 1);
    lo::Node* own = corner->nodes()->at(0);
    ult::CalculationPoint* point = own->calculationPoint();
    EXPECT_EQ(point->xTerms(), 3);
    EXPECT_TRUE(point->name().toQString().endsWith(QStringLiteral(" with 2 nodes"))) << point->name().toQString().toStdString();
    // Shown as a grey node.
    EXPECT_EQ(point->displayColorText().toQString(), QStringLiteral("85, 85, 85, 255"));
    EXPECT_TRUE(own->flag());
    EXPECT_TRUE(own->needsExtraPoint());

    // The corner's point is shared by its own node, one copy per boundary and one in the solid.
    int sharing = 0;
    for (lo::Zone* zone : std::vector<lo::Zone*>{boundaries.begin(), boundaries.end()}) {
        for (int i = 0; i < zone->nodes()->count(); ++i)
            if (zone->nodes()->at(i)->calculationPoint() == point) {
                ++sharing;
                EXPECT_TRUE(zone->nodes()->at(i)->flag());
                EXPECT_TRUE(zone->nodes()->at(i)->needsExtraPoint());
                EXPECT_EQ(zone->nodes()->at(i)->position(), corner);
            }
    }
    EXPECT_EQ(sharing, 2);
    int inPlate = 0;
    for (int i = 0; i < plate->nodes()->count(); ++i)
        if (plate->nodes()->at(i)->calculationPoint() == point) {
            ++inPlate;
            // The solid gets its own point there in the DLO layer.
            EXPECT_TRUE(plate->nodes()->at(i)->needsExtraPoint());
        }
    EXPECT_EQ(inPlate, 1);
    // Every boundary's own nodes reached the solid too.
    EXPECT_GT(plate->nodes()->count(), 4);
}

TEST_F(FillTest, ZonesThatAreNotFilled)
{
    // An opening solid: no nodes, and its boundaries border only openings.
    square(new Opening);
    EXPECT_TRUE(fillAll());
    EXPECT_EQ(plate->nodes()->count(), 0);
    for (lo::Zone* zone : boundaries) {
        EXPECT_FALSE(zone->isFilled());
        EXPECT_EQ(zone->nodes()->count(), 0);
    }
    // A solid without definitions is not filled; a boundary beside it without definitions neither.
    lo::Zone* bare = add(new clf::Polygon);
    bare->classifyKind();
    EXPECT_TRUE(bare->fill());
    EXPECT_EQ(bare->nodes()->count(), 0);
}

TEST_F(FillTest, VertexOfTwoPointsRaises)
{
    square(new eng::PhysicalDefinition);
    lo::Zone* corner = vertices.front();
    corner->addShape(new clf::Point(0.0, 0.0, 0.0));
    project->forEachZone(&eng::Zone::classifyKind);
    try {
        corner->fill();
        ADD_FAILURE() << "no exception";
    } catch (const clf::Exception& exception) {
        EXPECT_STREQ(exception.message(), "0D zone found with more than 1 point.");
        EXPECT_EQ(exception.code(), 0);
    }
}

} // namespace
