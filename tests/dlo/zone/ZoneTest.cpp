// The DLO zone: classification (group mark, shared load scale, variable
// table, loads on supports), its solids' extra calculation points, the
// zone that two nodes' extra points share, the self-weight function, the
// area data from the concave handler and the linking of a boundary's
// first discontinuity to its solids' ones.
#include "lo/zone/LoFixture.h"

#include "dlo/DloClasses.h"
#include "dlo/Discontinuity.h"
#include "dlo/LineContactList.h"
#include "dlo/Node.h"
#include "dlo/Zone.h"

#include "ult/CalculationPoint.h"
#include "ult/Matrix.h"
#include "ult/Solver.h"

#include "mpl/Constraint.h"

#include "clfbase/Exception.h"
#include "geometry/LoadMoments.h"
#include "obj/ZoneLoadingSelfFunction.h"
#include "shape/BaseRegion.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Node.h"
#include "shape/Point.h"
#include "shape/area/ConcaveHandler.h"
#include "shape/area/ZoneLoadingFunction.h"

#include <memory>
#include <string>

namespace {

// A DLO zone with the mask and load the test gives, counting load resets.
class MaskedZone : public dlo::Zone
{
public:
    using dlo::Zone::Zone;
    int freeVariableMask() const override { return mask; }
    bool hasNonZeroLoad() const override { return loaded; }
    // Only counts. The loaded flag stays as the test set it, so the zone still reports a load
    // afterwards.
    void clearLoads() override { ++clears; }
    int mask = 0;
    bool loaded = false;
    int clears = 0;
};

// A loading function answering fixed terms, whatever the two points.
class FixedFunction : public clf::ZoneLoadingFunction
{
public:
    FixedFunction(double force, double xMoment, double yMoment)
        : terms(force, xMoment, yMoment)
    {
    }
    // The same terms anywhere: nothing to move.
    void moveBy(double, double) noexcept override {}
    // Whatever the result held before is replaced by the fixed terms, so the summing of several
    // functions has to happen in the caller.
    void evaluate(clf::LoadMoments& result, const geometry::Point&, const geometry::Point&, bool) const override
    {
        result = terms;
        // A value that must not come through: the zone's summed terms are expected to have a value
        // of 0 although each function sets 9.
        result.setValue(9.0);
    }
    clf::LoadMoments terms;
};

// A discontinuity recording the partners it is linked to.
class LinkingDiscontinuity : public dlo::Discontinuity
{
public:
    using dlo::Discontinuity::Discontinuity;
    // Keeps the pair and does not call the base class, so no real link is made and the partners
    // can be compared by pointer, null included.
    void linkConnections(dlo::Discontinuity* first, dlo::Discontinuity* second) override
    {
        links.emplace_back(first, second);
    }
    // This and the three empty overrides below only make the class usable. The linking test does
    // not depend on them.
    bool isActive(bool) const override { return true; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}
    std::vector<std::pair<dlo::Discontinuity*, dlo::Discontinuity*>> links;
};

class DloZoneTest : public LoTest
{
protected:
    void SetUp() override
    {
        LoTest::SetUp();
        dlo::registerDloClasses();
        dlo::Zone::loadScale = 1.0;
        dlo::Zone::setWorkRow(nullptr);
    }
    // Makes the inherited drawing helpers produce MaskedZone objects, for solids, boundaries and
    // vertices alike, so dloZone() can cast them.
    eng::Zone* makeZone(eng::PhysicalDefinition* definition) override { return new MaskedZone(definition); }
    static MaskedZone* dloZone(eng::Zone* zone) { return dynamic_cast<MaskedZone*>(zone); }

    // A node of the zone whose calculation point the zone owns.
    dlo::Node* nodeOf(eng::Zone* zone, double x, double y, bool extra)
    {
        auto* point = new ult::CalculationPoint;
        point->setX(x);
        point->setY(y);
        // Off the plane on purpose. An extra point that merely copied the node's point would show
        // 0.5 in place of the slab's height.
        point->setZ(0.5);
        point->setParent(zone);
        dloZone(zone)->ownCalculationPoint(point);
        auto* node = new dlo::Node(point);
        // The node is entered in the zone's list and handed over for ownership in two separate
        // calls, as is done with the calculation point above.
        dloZone(zone)->nodes()->add(node);
        dloZone(zone)->ownNode(node);
        node->setNeedsExtraPoint(extra);
        return node;
    }
    // Nodes no zone owns; they outlive the zones' connections.
    std::vector<std::unique_ptr<dlo::Node>> looseNodes;
};

TEST_F(DloZoneTest, ClassificationResetsTheMarkAndScaleAndBuildsTheTable)
{
    // The mask 28 is 4 + 8 + 16, so the table has three columns, numbered from the lowest bit up:
    // 4 is column 0, 8 is column 1 and 16 is column 2. A bit outside the mask, such as 1, answers
    // -1.
    const struct {
        int mask;
        int size;
        int column4, column8, column16;
    } cases[] = {
        {0, 0, -1, -1, -1},
        {28, 3, 0, 1, 2},
    };
    for (const auto& row : cases) {
        MaskedZone* zone = dloZone(solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
        zone->mask = row.mask;
        // The mark and the load scale are set to something other than their defaults first, so
        // that the checks prove classification resets them.
        zone->setGroupMark(true);
        dlo::Zone::loadScale = 250.0;
        zone->classifyKind();
        EXPECT_FALSE(zone->groupMark()) << row.mask;
        EXPECT_EQ(dlo::Zone::loadScale, 1.0) << row.mask;
        const lo::ConnectionVariableTable& table = zone->discontinuityVariableTable();
        EXPECT_EQ(table.size(), row.size) << row.mask;
        EXPECT_EQ(table.index(4), row.column4) << row.mask;
        EXPECT_EQ(table.index(8), row.column8) << row.mask;
        EXPECT_EQ(table.index(16), row.column16) << row.mask;
        EXPECT_EQ(table.index(1), -1) << row.mask;
    }
}

TEST_F(DloZoneTest, LoadsOnSupportsOtherThanTheFreeOnesAreRemoved)
{
    const struct {
        int support;
        bool loaded;
        bool removed;
    } cases[] = {
        {0, true, false},  // Free
        {6, true, false},  // Free (Evolving)
        {3, true, true},   // Simple
        {1, true, true},   // Symmetry
        {3, false, false}, // nothing to remove
    };
    for (const auto& row : cases) {
        MaskedZone* zone = dloZone(lineZone(0, 0, 1, 0));
        zone->setSupportTypeIndex(row.support);
        zone->loaded = row.loaded;
        // True means there is nothing to remove: the support is a free one or the zone has no
        // load. It is asked before classification, which acts on the same condition.
        EXPECT_EQ(zone->hasNoLoadOnSupport(), !row.removed) << row.support;
        zone->classifyKind();
        // The zone's clearLoads() only counts, so this shows both that loads are removed where
        // they should be and that it happens once.
        EXPECT_EQ(zone->clears, row.removed ? 1 : 0) << row.support;
    }
}

TEST_F(DloZoneTest, SolidsGiveFlaggedNodesAHiddenExtraPointInThePlane)
{
    eng::Zone* square = solid({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    dlo::Node* flagged = nodeOf(square, 1.0, 1.5, true);
    dlo::Node* plain = nodeOf(square, 0.5, 0.5, false);
    // Answers true for a solid. The boundary further down answers false, and its node gets no
    // point although it is flagged.
    EXPECT_TRUE(dloZone(square)->createNodeCalculationPoints());
    ult::CalculationPoint* extra = flagged->extraCalculationPoint();
    ASSERT_NE(extra, nullptr);
    // The extra point is an object of its own. It takes x and y from the node, but its z of 0 is
    // the plane of the slab and not the node's 0.5.
    EXPECT_NE(extra, flagged->calculationPoint());
    EXPECT_EQ(extra->x(), 1.0);
    EXPECT_EQ(extra->y(), 1.5);
    EXPECT_EQ(extra->z(), 0.0);
    EXPECT_EQ(plain->extraCalculationPoint(), nullptr);
    // Two nodes but one extra point, because the second node was not flagged as needing one.
    EXPECT_EQ(dloZone(square)->extraCalculationPoints()->count(), 1);
    EXPECT_EQ(dloZone(square)->extraCalculationPoints()->at(0), extra);

    // On a raised slab at the slab's height, not at 0.
    eng::Zone* raised = solid({{10, 0}, {12, 0}, {12, 2}, {10, 2}});
    auto* outline = dynamic_cast<clf::Facet*>(raised->regionShape());
    ASSERT_NE(outline, nullptr);
    // Lifts both ends of each outline line. Corners shared by two lines are set twice to the same
    // height, which does no harm.
    for (int i = 0; i < outline->numLines(); ++i)
        for (unsigned end : {0u, 1u})
            outline->line(i)->point(end)->setZ(3.0);
    dlo::Node* high = nodeOf(raised, 11.0, 1.0, true);
    EXPECT_TRUE(dloZone(raised)->createNodeCalculationPoints());
    ASSERT_NE(high->extraCalculationPoint(), nullptr);
    // The node's own point is still at z = 0.5, so 3 can only have come from the raised outline.
    EXPECT_EQ(high->extraCalculationPoint()->z(), 3.0);

    MaskedZone* edge = dloZone(lineZone(5, 0, 6, 0));
    dlo::Node* onEdge = nodeOf(edge, 5.5, 0.0, true);
    EXPECT_FALSE(edge->createNodeCalculationPoints());
    EXPECT_EQ(onEdge->extraCalculationPoint(), nullptr);
    EXPECT_EQ(edge->extraCalculationPoints()->count(), 0);
}

TEST_F(DloZoneTest, CommonZoneOfTwoNodes)
{
    eng::Zone* left = solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    solid({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    // The edge at x = 1 between the two squares. The vertices bottom and top are its ends, while
    // far is a corner of the left square only.
    eng::Zone* shared = boundaryOf(left, 1, 0, 1, 1);
    eng::Zone* bottom = vertexAt(1, 0);
    eng::Zone* top = vertexAt(1, 1);
    eng::Zone* far = vertexAt(0, 0);

    dlo::Node* inLeft = nodeOf(left, 0.5, 0.5, true);
    dlo::Node* alsoInLeft = nodeOf(left, 0.2, 0.5, true);
    dlo::Node* plain = nodeOf(left, 0.3, 0.5, false);
    dlo::Node* onShared = nodeOf(shared, 1.0, 0.5, true);
    dlo::Node* atBottom = nodeOf(bottom, 1.0, 0.0, true);
    dlo::Node* atTop = nodeOf(top, 1.0, 1.0, true);
    dlo::Node* atFar = nodeOf(far, 0.0, 0.0, true);
    for (eng::Zone* zone : {left, shared, bottom, top, far})
        dloZone(zone)->createNodeCalculationPoints();
    // Only solids make extra points; give the others one by hand.
    std::vector<std::unique_ptr<ult::CalculationPoint>> extras;
    for (dlo::Node* node : {onShared, atBottom, atTop, atFar}) {
        // The vector owns these points and the nodes receive bare pointers. Without them the
        // boundary and vertex pairs would fail for lack of an extra point and not show how the
        // zone is chosen.
        extras.emplace_back(new ult::CalculationPoint);
        node->setExtraCalculationPoint(extras.back().get());
    }

    // Where a solid and its boundary meet, the boundary is the common zone, in either order of the
    // nodes. The last row takes opposite corners of the left square, (0,0) and (1,1): both belong
    // to that solid, but no one edge has both as ends, so the answer is null.
    const struct {
        const char* name;
        dlo::Node* a;
        dlo::Node* b;
        eng::Zone* expected;
    } cases[] = {
        {"without an extra point", inLeft, plain, nullptr},
        {"same zone", inLeft, alsoInLeft, left},
        {"boundary first", onShared, inLeft, shared},
        {"solid first", inLeft, onShared, shared},
        {"two vertices of one boundary", atBottom, atTop, shared},
        {"vertices without a shared boundary", atFar, atTop, nullptr},
    };
    for (const auto& row : cases)
        EXPECT_EQ(dloZone(left)->commonZone(row.a, row.b), row.expected) << row.name;
}

TEST_F(DloZoneTest, LoadingTermsComeFromTheNodesUntilFunctionsAreBuilt)
{
    MaskedZone* zone = dloZone(solid({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    clf::Node a(geometry::Point(0.0, 0.0, 0.0));
    clf::Node b(geometry::Point(1.0, 0.0, 0.0));
    clf::LoadMoments own;
    // The reference for the first half: what the nodes give by themselves, without a zone.
    a.loadingTerms(own, b);

    // Filled with 7 beforehand, so that terms which were not written would show.
    clf::LoadMoments result(7.0, 7.0, 7.0);
    zone->loadingTerms(result, a, b);
    EXPECT_EQ(result.force(), own.force());
    EXPECT_EQ(result.xMoment(), own.xMoment());
    EXPECT_EQ(result.yMoment(), own.yMoment());
    EXPECT_FALSE(zone->loadingFunctionsBuilt());

    zone->addLoadingFunction(new FixedFunction(1.0, 2.0, 3.0));
    zone->addLoadingFunction(new FixedFunction(0.5, -1.0, 4.0));
    EXPECT_TRUE(zone->loadingFunctionsBuilt());
    std::vector<clf::LoadMoments> records;
    // Gives one record for each function, whereas loadingTerms() below adds them up: force 1 + 0.5
    // = 1.5, x moment 2 - 1 = 1, y moment 3 + 4 = 7.
    zone->evaluateLoadingFunctions(records, a, b);
    EXPECT_EQ(records.size(), 2u);
    zone->loadingTerms(result, a, b);
    EXPECT_EQ(result.value(), 0.0);
    EXPECT_EQ(result.leftValue(), 0.0);
    EXPECT_EQ(result.rightValue(), 0.0);
    EXPECT_EQ(result.force(), 1.5);
    EXPECT_EQ(result.xMoment(), 1.0);
    EXPECT_EQ(result.yMoment(), 7.0);

    // Back to the state before any function was added, which the built flag has to follow.
    zone->clearLoadingFunctions();
    EXPECT_FALSE(zone->loadingFunctionsBuilt());
    EXPECT_TRUE(zone->loadingFunctions().empty());

    // A solid whose edge evolves evaluates none of the functions built for it.
    eng::Zone* edge = boundaryOf(zone, 0, 0, 2, 0);
    // The qualified name calls the base classification directly, past the override in the DLO
    // zone. The cast gives both list entries the same type, which the braced list needs.
    for (eng::Zone* each : {static_cast<eng::Zone*>(zone), edge})
        each->eng::Zone::classifyKind();
    edge->setSupportTypeIndex(6);
    // A precondition: the solid has to count as evolving through its edge alone, or the empty
    // result below would prove nothing.
    ASSERT_TRUE(zone->isEvolvingSolid());
    zone->addLoadingFunction(new FixedFunction(1.0, 2.0, 3.0));
    // Two records are left from the earlier evaluation. They are removed so that an empty list
    // means nothing was evaluated.
    records.clear();
    zone->evaluateLoadingFunctions(records, a, b);
    EXPECT_TRUE(records.empty());

    // The next solve's functions follow the edge's support as it then stands.
    edge->setSupportTypeIndex(0);
    zone->clearLoadingFunctions();
    zone->addLoadingFunction(new FixedFunction(1.0, 2.0, 3.0));
    zone->evaluateLoadingFunctions(records, a, b);
    EXPECT_EQ(records.size(), 1u);
    edge->setSupportTypeIndex(6);
    zone->clearLoadingFunctions();
    zone->addLoadingFunction(new FixedFunction(1.0, 2.0, 3.0));
    records.clear();
    zone->evaluateLoadingFunctions(records, a, b);
    EXPECT_TRUE(records.empty());
}

TEST_F(DloZoneTest, TheFirstZoneToBuildMakesTheOneWorkRowOfTheLiveMatrix)
{
    // Both ways of building connections must make the same single row, so the whole sequence runs
    // once with the connectivity list and once without.
    for (bool connectivityList : {true, false}) {
        ult::Solver::instance()->setUseConnectivityList(connectivityList);
        ult::Matrix::deleteInstance();
        dlo::Zone::setWorkRow(nullptr);
        MaskedZone* first = dloZone(solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
        MaskedZone* second = dloZone(solid({{3, 0}, {4, 0}, {4, 1}, {3, 1}}));
        // Flags left from an earlier build. Building the connections has to clear them, while an
        // index that was never set simply answers false.
        first->setSolidsIdentified(0, true);
        first->setSolidsIdentified(2, true);
        EXPECT_FALSE(first->solidsIdentified(5));

        // A scale other than the default of 1, so the right-hand side of the new row can be seen
        // to come from it.
        dlo::Zone::loadScale = 4.0;
        first->buildConnections();
        mpl::Constraint* row = dlo::Zone::workRow();
        ASSERT_NE(row, nullptr) << connectivityList;
        EXPECT_EQ(row->type(), 'E');
        EXPECT_EQ(row->rhs(), 4.0);
        EXPECT_FALSE(first->solidsIdentified(0));
        EXPECT_FALSE(first->solidsIdentified(2));
        // Counted after the first zone has built. The second zone must reuse the row and add none
        // of its own.
        const std::size_t rows = ult::Matrix::instance()->constraints().size();
        second->buildConnections();
        EXPECT_EQ(dlo::Zone::workRow(), row);
        EXPECT_EQ(ult::Matrix::instance()->constraints().size(), rows);

        // A new matrix (every solve) holds none of the old rows.
        ult::Matrix::deleteInstance();
        ult::Matrix::instance();
        EXPECT_EQ(dlo::Zone::workRow(), nullptr);
        // This time the second zone is the first to build in the new matrix, so it is the one that
        // makes the row, again with the current scale of 4.
        second->buildConnections();
        ASSERT_NE(dlo::Zone::workRow(), nullptr);
        EXPECT_EQ(dlo::Zone::workRow()->rhs(), 4.0);
    }
    // The solver is a shared instance that outlives the test, so the setting is not left at the
    // loop's last value of false.
    ult::Solver::instance()->setUseConnectivityList(true);
}

TEST_F(DloZoneTest, OnlySolidsGetASelfWeightFunction)
{
    // All three zones are drawn while the table is filled and stand in the model together, far
    // enough apart not to touch.
    const struct {
        const char* name;
        eng::Zone* zone;
        std::size_t functions;
    } cases[] = {
        {"solid", solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1},
        {"boundary", lineZone(3, 0, 4, 0), 0},
        {"vertex", vertexAt(6, 0), 0},
    };
    for (const auto& row : cases) {
        MaskedZone* zone = dloZone(row.zone);
        zone->createSelfWeightLoadingFunction();
        ASSERT_EQ(zone->loadingFunctions().size(), row.functions) << row.name;
        EXPECT_EQ(zone->loadingFunctionsBuilt(), row.functions > 0) << row.name;
        if (row.functions) {
            // The count alone would accept a function of any kind, so the type is checked too.
            EXPECT_NE(dynamic_cast<clf::ZoneLoadingSelfFunction*>(zone->loadingFunctions().front()), nullptr);
        }
    }
}

TEST_F(DloZoneTest, AreaDataComeFromTheConcaveHandlerOrRaise)
{
    MaskedZone* square = dloZone(solid({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
    square->addLoadingFunction(new FixedFunction(1.0, 2.0, 3.0));
    // Classification hands the zone's functions to the handler's areas.
    square->classifyKind();
    clf::ConcaveHandler* handler = square->baseRegion()->concaveHandler();
    ASSERT_NE(handler, nullptr);
    // The same vector and not an equal one: the handler looks at the zone's own list, so functions
    // added to the zone later are seen by it as well.
    ASSERT_EQ(handler->loadingFunctions(), &square->loadingFunctions());
    const clf::AreaValues expected = handler->areaValuesAt(3.0, 1.0);
    const lo::Zone::AreaValues values = square->areaValuesAt(3.0, 1.0);
    // Exact comparison is right here, since the zone hands on what the handler computed for the
    // same point. The order is area, x moment, y moment.
    EXPECT_EQ(values[0], expected.area);
    EXPECT_EQ(values[1], expected.xMoment);
    EXPECT_EQ(values[2], expected.yMoment);
    // Without this the comparisons above would also hold if both sides were zero.
    EXPECT_GT(values[0], 0.0);
    const std::vector<clf::LoadMoments> records = square->areaSegmentsAt(3.0, 1.0);
    EXPECT_EQ(records.size(), handler->areaSegmentsAt(3.0, 1.0).size());

    MaskedZone* edge = dloZone(lineZone(6, 0, 7, 0));
    // Built without a physical definition and never drawn, so it has no area at all, unlike the
    // edge, which is drawn but is not a solid.
    MaskedZone unplaced;
    for (MaskedZone* zone : {edge, &unplaced}) {
        for (int query = 0; query < 2; ++query) {
            try {
                if (query == 0)
                    zone->areaValuesAt(6.5, 0.0);
                else
                    zone->areaSegmentsAt(6.5, 0.0);
                // Reached only when the query returned normally. The same message and code are
                // expected from both queries and both zones.
                ADD_FAILURE() << "no exception, query " << query;
            } catch (const clf::Exception& error) {
                EXPECT_STREQ(error.message(), "Missing concave handler.");
                EXPECT_EQ(error.code(), 0);
            }
        }
    }
}

TEST_F(DloZoneTest, ABoundaryLinksItsFirstDiscontinuityToThoseOfItsSolids)
{
    // Connections of the left and the right solid by their ends: 'A' and
    // 'B' the boundary's two ends, 'C' a node elsewhere. The partners are
    // (solid, index) pairs, -1 for none.
    struct Partner {
        int solid;
        int index;
    };
    // A connection matches when it joins the boundary's two ends, in either direction, so "AB" and
    // "BA" both count while "AC" and "CB" do not. In the last row the left solid supplies both
    // partners, (0,0) and (0,1). Then the match in the right solid takes the second place, giving
    // (0,0) and (1,0).
    const struct {
        const char* name;
        std::vector<std::string> left;
        std::vector<std::string> right;
        Partner first;
        Partner second;
    } cases[] = {
        {"one in each solid", {"AB"}, {"BA"}, {0, 0}, {1, 0}},
        {"no match", {"AC"}, {"CB"}, {-1, 0}, {-1, 0}},
        {"left only, after another", {"AC", "BA"}, {}, {0, 1}, {-1, 0}},
        {"right only", {}, {"AB"}, {1, 0}, {-1, 0}},
        {"two in one solid", {"AB", "BA"}, {}, {0, 0}, {0, 1}},
        {"a later solid replaces the second", {"AB", "BA"}, {"AB"}, {0, 0}, {1, 0}},
    };
    const auto node = [this](double x, double y) {
        looseNodes.emplace_back(new dlo::Node);
        looseNodes.back()->setX(x);
        looseNodes.back()->setY(y);
        return looseNodes.back().get();
    };
    // Each case is drawn 10 further along. A pair of squares is 2 wide, so the cases share no
    // edges or vertices.
    double offset = 0.0;
    for (const auto& row : cases) {
        const double x = offset;
        offset += 10.0;
        eng::Zone* zones[] = {solid({{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}),
                              solid({{x + 1, 0}, {x + 2, 0}, {x + 2, 1}, {x + 1, 1}})};
        MaskedZone* shared = dloZone(boundaryOf(zones[0], x + 1, 0, x + 1, 1));
        ASSERT_NE(shared, nullptr);
        // Indexed by letter: 'A' is 0 and 'B' is 1, the ends of the shared edge, and 'C' is 2, a
        // point inside the left square.
        dlo::Node* ends[] = {node(x + 1, 0), node(x + 1, 1), node(x + 0.5, 0.5)};
        std::vector<LinkingDiscontinuity*> made[2];
        for (int side = 0; side < 2; ++side)
            for (const std::string& pair : side == 0 ? row.left : row.right) {
                // Also kept in made, side by side with the letters of the row, so that an index in
                // the table finds the object.
                auto* discontinuity = new LinkingDiscontinuity(ends[pair[0] - 'A'], ends[pair[1] - 'A']);
                dloZone(zones[side])->connections()->add(discontinuity);
                made[side].push_back(discontinuity);
            }
        // Linking a boundary without connections, or a solid, does nothing.
        shared->linkChildConnections();
        dloZone(zones[0])->linkChildConnections();
        for (LinkingDiscontinuity* other : made[0])
            EXPECT_TRUE(other->links.empty()) << row.name;

        // Added first and therefore the one to be linked. The reversed one after it joins the same
        // ends and makes sure the position in the list decides.
        auto* first = new LinkingDiscontinuity(ends[0], ends[1]);
        shared->connections()->add(first);
        shared->connections()->add(new LinkingDiscontinuity(ends[1], ends[0]));
        shared->linkChildConnections();
        const auto expected = [&](const Partner& partner) -> dlo::Discontinuity* {
            return partner.solid < 0 ? nullptr : made[partner.solid][static_cast<std::size_t>(partner.index)];
        };
        // One call carries both partners. It is asserted because the two lines below read the
        // first entry.
        ASSERT_EQ(first->links.size(), 1u) << row.name;
        EXPECT_EQ(first->links[0].first, expected(row.first)) << row.name;
        EXPECT_EQ(first->links[0].second, expected(row.second)) << row.name;
    }
}

TEST_F(DloZoneTest, EdgeActionsAndColumnsPassThrough)
{
    MaskedZone* zone = dloZone(solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    // Seven different numbers, so that a changed or swapped one is noticed in the loop below.
    double actions[] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
    const dlo::EdgeActionValues values =
        zone->addEdgeActions({3, {{1.5, 12}}}, nullptr, actions[0], actions[1], actions[2], actions[3], actions[4],
                             actions[5], actions[6]);
    // The values come back as they were given, and so do the columns further down: this zone adds
    // no edge actions of its own.
    EXPECT_EQ(values.first, 3);
    ASSERT_EQ(values.second.size(), 1u);
    EXPECT_EQ(values.second[0].value, 1.5);
    EXPECT_EQ(values.second[0].dimension, 12);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(actions[i], i + 1.0);
    const dlo::EdgeActionColumns columns = zone->addEdgeActionColumns({2, {{QStringLiteral("Moment"), {}, true, false}}});
    EXPECT_EQ(columns.first, 2);
    ASSERT_EQ(columns.second.size(), 1u);
    EXPECT_EQ(columns.second[0].name, QStringLiteral("Moment"));
    // The layer's list, taking the vector.
    std::unique_ptr<dlo::LineContactList> list(zone->createLineContactList(new std::vector<dlo::LineContact*>));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->segments().empty());
}

} // namespace
