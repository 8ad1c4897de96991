// What the layout-optimisation project reads from its zones' geometry: the
// vertices joined by internal boundaries, the area of the solids that are
// not all material, and the area a mechanism feeds across free boundaries.
#include "LoFixture.h"

#include "lo/Project.h"

#include <memory>
#include <vector>

namespace {

// A definition that is an opening, or one with a material.
class KindDefinition : public eng::PhysicalDefinition
{
public:
    // The two answers are opposites, so this gives an opening or an all-material solid. The third
    // kind, a plain solid, is a zone that is given no definition at all.
    explicit KindDefinition(bool opening) : opening_(opening) {}
    bool isOpening() const override { return opening_; }
    bool hasMaterial() const override { return !opening_; }

private:
    bool opening_;
};

// A test connection whose displacement hook reports a given movement.
class MovingConnection : public lotest::TestConnection
{
public:
    MovingConnection(lo::Node* start, lo::Node* end, const geometry::Vector& move)
        : lotest::TestConnection(start, end)
        , move_(move)
    {
    }
    void reservedHook(geometry::Vector& whole, geometry::Vector& start, geometry::Vector& end) override
    {
        // The same vector for the whole and both ends describes a movement without rotation, so
        // the expected feed is simply movement times edge length times the factor passed in.
        whole = move_;
        start = move_;
        end = move_;
    }

private:
    geometry::Vector move_;
};

// Swaps the fixture's project for a layout project and builds small solids in it. Tables call
// fresh() at the start of a row, then make their zones, and then ask loProject for its result;
// zones and nodes from before that call must not be used after it.
class LoProjectGeometryTest : public LoTest
{
protected:
    void SetUp() override
    {
        LoTest::SetUp();
        // The base set-up has already made a project, which has to go before its pointer is
        // overwritten. Afterwards project and loProject name the same object, the first for the
        // inherited helpers and the second for the layout calls.
        delete project;
        loProject = new lo::Project(4);
        project = loProject;
        restoreHooks();
    }
    void fresh()
    {
        // Runs a whole tear-down and set-up inside one test, so that a row does not see the zones
        // of the row before. The definitions are left alone and live until the fixture itself
        // ends.
        TearDown();
        outline.clear();
        SetUp();
    }
    eng::Zone* square(double x, double y) { return solid({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}); }
    void give(eng::Zone* zone, bool opening)
    {
        // The vector owns the definition and the zone gets a plain pointer. Holding it by
        // unique_ptr keeps its address fixed when the vector grows.
        definitions.emplace_back(new KindDefinition(opening));
        zone->addPhysicalDefinition(definitions.back().get());
    }
    std::vector<std::unique_ptr<KindDefinition>> definitions;
    lo::Project* loProject = nullptr;
};

TEST_F(LoProjectGeometryTest, InternalBoundariesJoinTheirEndVertices)
{
    using Pairs = std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>>;
    // Each internal boundary gives two entries, one from either end. Squares at (0, 0) and (1, 0)
    // share the edge from (1, 0) to (1, 1), hence that pair both ways round; three in a row share
    // the edges at x = 1 and x = 2, hence four entries. An edge beside an opening does not count.
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> squares;
        int openingSquare; // -1: none
        Pairs expected;
    } cases[] = {
        {"one square", {{0, 0}}, -1, {}},
        {"two squares", {{0, 0}, {1, 0}}, -1, {{{1, 0}, {1, 1}}, {{1, 1}, {1, 0}}}},
        {"beside an opening", {{0, 0}, {1, 0}}, 1, {}},
        {"a row of three",
         {{0, 0}, {1, 0}, {2, 0}},
         -1,
         {{{1, 0}, {1, 1}}, {{1, 1}, {1, 0}}, {{2, 0}, {2, 1}}, {{2, 1}, {2, 0}}}},
    };
    for (const auto& row : cases) {
        fresh();
        std::vector<eng::Zone*> solids;
        for (const auto& corner : row.squares)
            solids.push_back(square(corner.first, corner.second));
        if (row.openingSquare >= 0)
            give(solids[static_cast<std::size_t>(row.openingSquare)], true);
        eng::ZoneAdjacency expected;
        // The vertices are looked up after the squares are made, because the expected entries are
        // compared by the zones themselves and not by coordinates.
        for (const auto& pair : row.expected)
            expected.emplace(vertexAt(pair.first.first, pair.first.second),
                             vertexAt(pair.second.first, pair.second.second));
        const eng::ZoneAdjacency found = loProject->zoneAdjacency();
        EXPECT_TRUE(found == expected) << row.name << ": " << found.size() << " entries";
    }
}

TEST_F(LoProjectGeometryTest, AVertexEndingTwoInternalBoundariesIsOneKey)
{
    // An L of three squares: (1, 1) ends the boundaries to the right and
    // above the corner square.
    square(0, 0);
    square(1, 0);
    square(0, 1);
    eng::Zone* corner = vertexAt(1, 1);
    eng::Zone* right = vertexAt(1, 0);
    eng::Zone* above = vertexAt(0, 1);
    const eng::ZoneAdjacency found = loProject->zoneAdjacency();
    // Two boundaries would give four entries, but (1, 1) ends both and can be a key once, which
    // leaves three. Which of its two partners it keeps is left open below.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.at(right), corner);
    EXPECT_EQ(found.at(above), corner);
    EXPECT_TRUE(found.at(corner) == right || found.at(corner) == above);
}

TEST_F(LoProjectGeometryTest, ABoundaryKnownAtOneEndJoinsNothing)
{
    eng::Zone* left = square(0, 0);
    square(1, 0);
    eng::Zone* shared = boundaryOf(left, 1, 0, 1, 1);
    // The vertex at (1, 1) no longer lists the shared boundary while the one at (1, 0) still does.
    // The boundary must then be left out, not entered with a null partner.
    vertexAt(1, 1)->removeAdjacentBody(shared);
    const eng::ZoneAdjacency found = loProject->zoneAdjacency();
    EXPECT_TRUE(found.empty()) << found.size();
    for (const auto& entry : found)
        EXPECT_NE(entry.second, nullptr);
}

TEST_F(LoProjectGeometryTest, OnlySolidsThatAreNotAllMaterialCountTheirArea)
{
    eng::Zone* plain = solid({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    eng::Zone* material = square(5, 0);
    give(material, false);
    eng::Zone* opening = solid({{0, 5}, {0, 8}, {1, 8}}); // clockwise: area -1.5
    give(opening, true);
    lineZone(10, 0, 11, 0);
    // The plain solid counts 2 × 1 = 2 and the opening 1.5, while the all-material square and the
    // line add nothing. The opening's area is taken without its sign; with it the sum would be
    // 0.5.
    EXPECT_DOUBLE_EQ(loProject->totalSolidArea(), 3.5);
    Q_UNUSED(plain)
}

TEST_F(LoProjectGeometryTest, MovementsFeedAcrossFreeBoundariesOfSolidsThatAreNotAllMaterial)
{
    // A unit square; the movement of the connection along its bottom edge,
    // and which boundary that edge is.
    const struct {
        const char* name;
        int support;
        double moveY;
        bool neighbour;         // a second square below the edge
        bool materialNeighbour; // that square all material
        bool materialSquare;    // the square itself all material
        bool ownHook;           // the layer's hook: no movement
        bool oneEndOnly;        // the moving connection leaves the edge
        double feedIn;
        double feedOut;
    } cases[] = {
        {"free, outwards", 0, -0.5, false, false, false, false, false, 0.0, 1.0},
        {"free, inwards", 0, 0.5, false, false, false, false, false, -1.0, 0.0},
        {"free (evolving)", 6, -0.5, false, false, false, false, false, 0.0, 0.0},
        {"simple", 3, -0.5, false, false, false, false, false, 0.0, 0.0},
        {"the layer's hook", 0, -0.5, false, false, false, true, false, 0.0, 0.0},
        {"one end on the edge", 0, -0.5, false, false, false, false, true, 0.0, 0.0},
        {"internal, beside a material solid", 0, -0.5, true, true, false, false, false, 0.0, 1.0},
        {"internal, beside another plain solid", 0, -0.5, true, false, false, false, false, 0.0, 0.0},
        {"between two material solids", 0, -0.5, true, true, true, false, false, 0.0, 0.0},
    };
    for (const auto& row : cases) {
        fresh();
        eng::Zone* top = square(0, 0);
        eng::Zone* edge = boundaryOf(top, 0, 0, 1, 0);
        if (row.neighbour) {
            eng::Zone* below = square(0, -1);
            if (row.materialNeighbour)
                give(below, false);
        }
        if (row.materialSquare)
            give(top, false);
        edge->setSupportTypeIndex(row.support);
        // Nodes a and b are the ends of the edge and c is the middle of the square, so a
        // connection from a to c touches the edge at one end.
        lo::Node* a = nodeAt(edge, 0, 0);
        lo::Node* b = nodeAt(edge, 1, 0);
        lo::Node* c = nodeAt(top, 0.5, 0.5);
        lo(edge)->connections()->add(new lotest::TestConnection(a, b));
        lo::Node* end = row.oneEndOnly ? c : b;
        // The plain test connection does not override the movement hook, so the layer's own runs
        // and nothing is fed.
        if (row.ownHook)
            lo(top)->connections()->add(new lotest::TestConnection(a, end));
        else
            lo(top)->connections()->add(new MovingConnection(a, end, geometry::Vector(0.0, row.moveY, 0.0)));

        // The start values are no possible result of a row, so a feed of 0.0 proves that the
        // outputs were written and not skipped.
        double in = 7.0;
        double out = 7.0;
        const double total = loProject->measureFeeds(2.0, &in, &out);
        EXPECT_DOUBLE_EQ(in, row.feedIn) << row.name;
        EXPECT_DOUBLE_EQ(out, row.feedOut) << row.name;
        EXPECT_DOUBLE_EQ(total, row.feedIn + row.feedOut) << row.name;
        // Null outputs are allowed, and the second call gives the same total, so measuring does
        // not add to an earlier result.
        EXPECT_DOUBLE_EQ(loProject->measureFeeds(2.0, nullptr, nullptr), total) << row.name;
    }
}

} // namespace
