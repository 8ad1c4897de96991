// The new-project slab: the zones it builds, their supports, the cut lines of
// a slab with a hole, the definitions the wizard gives them, and the records
// it refuses to build.
#include "ZelkApplication.h"

#include "zelk/Material.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/RectangularSlabGeometry.h"

#include "eng/PressureLoad.h"
#include "eng/Zone.h"
#include "ult/LoadCase.h"

#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

using zelktest::ZelkAppTest;
using Corners = std::vector<std::pair<double, double>>;

// A NaN makes every ordered comparison false, and an infinity passes a plain test for being
// positive. Both therefore stand in the table of refused records beside zero and negative sizes.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

// Holds one slab record and the helpers that read a build's result back from the project. The
// tests set the record, build it, then look zones up by kind or by position, since the builder
// returns only whether it succeeded.
class SlabGeometryTest : public ZelkAppTest {
protected:
    void SetUp() override
    {
        ZelkAppTest::SetUp();
        // Gives the 5 by 4 slab with support code 4 on its four sides. The hole flag is left as it
        // was, so a test starts without a hole until it calls setHasHole(1).
        geometry.setDefaults();
    }

    // Keeps the project's order, which the tests rely on when they compare solids[0] and solids[1]
    // or two whole lists. Parts that are no zones are skipped, and a null kind takes zones of any
    // kind.
    std::vector<eng::Zone*> zones(bool (eng::Zone::*kind)() const = nullptr) const
    {
        std::vector<eng::Zone*> result;
        for (int i = 0; i < project->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<eng::Zone*>(project->parts()->at(i)))
                if (!kind || (zone->*kind)())
                    result.push_back(zone);
        return result;
    }

    // A zone whose region shape is missing or is no polygon gives an empty list, which then fails
    // the size check in expectCorners.
    static Corners cornersOf(eng::Zone* zone)
    {
        Corners corners;
        const auto* polygon = dynamic_cast<const clf::Polygon*>(zone->regionShape());
        for (int i = 0; polygon && i < polygon->numPoints(); ++i)
            corners.emplace_back(polygon->point(i)->x(), polygon->point(i)->y());
        return corners;
    }

    // Corners are compared by position, so the starting corner and the direction of travel count
    // too. The size assertion guards the indexing below, but it leaves only this function: the
    // calling test goes on.
    static void expectCorners(const Corners& actual, const Corners& expected, const char* name)
    {
        ASSERT_EQ(actual.size(), expected.size()) << name;
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].first, expected[i].first, 1e-12) << name << " corner " << i;
            EXPECT_NEAR(actual[i].second, expected[i].second, 1e-12) << name << " corner " << i;
        }
    }

    // The boundary zone from (x1, y1) to (x2, y2), either way.
    eng::Zone* edge(double x1, double y1, double x2, double y2) const
    {
        // Finds a boundary by its end points, so that tests need not know the order in which the
        // builder adds boundaries. The result is null if none matches, so callers assert on it
        // before they use it.
        const geometry::StraightLine line(geometry::Point(x1, y1, 0.0), geometry::Point(x2, y2, 0.0));
        for (eng::Zone* zone : zones(&eng::Zone::isBoundary))
            if (zone->matchesShape(line))
                return zone;
        return nullptr;
    }

    // The name goes on the material, and it is by this name that assignWizardDefinition later
    // finds the definition in the project.
    zelk::PhysicalDefinition* definition(const char* name)
    {
        auto* material = new zelk::Material;
        material->setName(clf::String(QString::fromLatin1(name)));
        auto* made = new zelk::PhysicalDefinition(material);
        made->setColorText(QStringLiteral("#808080"));
        project->addDefaultPhysicalDefinition(made);
        return made;
    }

    // Takes a copy of the pointers in their order. A list taken before a wizard call thus stays as
    // it was and can serve as the expected value afterwards, with order and duplicates compared as
    // well.
    static std::vector<eng::PhysicalDefinition*> definitionsOf(const eng::Zone* zone)
    {
        std::vector<eng::PhysicalDefinition*> result;
        for (int i = 0; i < zone->physicalDefinitions()->count(); ++i)
            result.push_back(zone->physicalDefinitions()->at(i));
        return result;
    }

    // Values stay set from one build to the next, so a test can build twice and change only the
    // hole flag in between.
    zelk::RectangularSlabGeometry geometry;
};

// A newly constructed record and one after setDefaults differ: the first is a 1 by 1 slab with
// support code 0, the second the 5 by 4 slab with code 4.
TEST_F(SlabGeometryTest, RecordDefaults)
{
    const zelk::RectangularSlabGeometry fresh;
    EXPECT_EQ(fresh.length(), 1.0);
    EXPECT_EQ(fresh.width(), 1.0);
    EXPECT_EQ(fresh.holeLength(), 0.0);
    EXPECT_EQ(fresh.leftSupport(), 0);
    EXPECT_FALSE(fresh.hasHole());

    zelk::RectangularSlabGeometry record;
    // Any nonzero number means a hole, and setting the flag before setDefaults shows that the
    // defaults don't clear it.
    record.setHasHole(7);
    record.setDefaults();
    EXPECT_TRUE(record.hasHole());
    EXPECT_EQ(record.length(), 5.0);
    EXPECT_EQ(record.width(), 4.0);
    EXPECT_EQ(record.holeLength(), 3.0);
    EXPECT_EQ(record.holeWidth(), 1.5);
    EXPECT_EQ(record.holeX(), 1.0);
    EXPECT_EQ(record.holeY(), 0.5);
    for (int code : {record.leftSupport(), record.topSupport(), record.rightSupport(), record.bottomSupport()})
        EXPECT_EQ(code, 4);
    record.setHasHole(0);
    EXPECT_FALSE(record.hasHole());
}

TEST_F(SlabGeometryTest, SolidsOfEachTemplate)
{
    // The skew moves the top side along x and leaves its height at 4. With 30 degrees the shift is
    // 4 * 0.577 = 2.309, so the top corners lie at x = 7.309 and 2.309.
    const double shift = 4.0 * std::tan(30.0 * 3.141592653589793 / 180.0);
    struct Case {
        const char* name;
        std::function<void(zelk::RectangularSlabGeometry&)> set;
        std::vector<Corners> solids;
        size_t boundaries;
    };
    // The default hole spans x from 1 to 1 + 3 = 4 and y from 0.5 to 0.5 + 1.5 = 2. Cut lines at y
    // = 0.5 run from its lower corners to the sides. Below them lies a strip whose top is split at
    // x = 4 and x = 1, hence six corners; above them the second zone goes round the hole with
    // eight. Their areas, 2.5 and 13, add up to 20 less the hole's 4.5.
    const Case cases[] = {
        {"defaults without a hole", [](zelk::RectangularSlabGeometry&) {},
         {{{0, 0}, {5, 0}, {5, 4}, {0, 4}}}, 4},
        {"skew of 30 degrees", [](zelk::RectangularSlabGeometry& g) { g.setSkewAngle(30); },
         {{{0, 0}, {5, 0}, {5 + shift, 4}, {shift, 4}}}, 4},
        {"default hole", [](zelk::RectangularSlabGeometry& g) { g.setHasHole(1); },
         {{{0, 0}, {5, 0}, {5, 0.5}, {4, 0.5}, {1, 0.5}, {0, 0.5}},
          {{1, 0.5}, {1, 2}, {4, 2}, {4, 0.5}, {5, 0.5}, {5, 4}, {0, 4}, {0, 0.5}}},
         // six outline pieces, four hole sides and two cut lines
         12},
    };
    for (const Case& c : cases) {
        zelk::RectangularSlabGeometry record;
        record.setDefaults();
        c.set(record);
        // The cases share one project, and a build replaces the zones of the one before. If a
        // build failed, the checks below would read the previous case's zones, so the test stops
        // here.
        ASSERT_TRUE(record.build()) << c.name;
        const std::vector<eng::Zone*> solids = zones(&eng::Zone::isSolid);
        ASSERT_EQ(solids.size(), c.solids.size()) << c.name;
        for (size_t i = 0; i < solids.size(); ++i)
            expectCorners(cornersOf(solids[i]), c.solids[i], c.name);
        EXPECT_EQ(zones(&eng::Zone::isBoundary).size(), c.boundaries) << c.name;
    }
}

TEST_F(SlabGeometryTest, SidesTakeTheirSupportsAndCutLinesJoinBothZones)
{
    // Four different codes, none of them the default 4, so that a swapped or forgotten side shows
    // up.
    geometry.setLeftSupport(1);
    geometry.setTopSupport(2);
    geometry.setRightSupport(3);
    geometry.setBottomSupport(5);
    ASSERT_TRUE(geometry.build());
    const std::vector<std::pair<eng::Zone*, int>> sides = {
        {edge(0, 0, 5, 0), 5}, {edge(5, 0, 5, 4), 3}, {edge(5, 4, 0, 4), 2}, {edge(0, 4, 0, 0), 1}};
    for (const auto& side : sides) {
        ASSERT_NE(side.first, nullptr);
        EXPECT_EQ(side.first->supportTypeIndex(), side.second) << side.first->shortLabel().toStdString();
    }

    geometry.setHasHole(1);
    ASSERT_TRUE(geometry.build());
    eng::Zone* holeSide = edge(1, 0.5, 4, 0.5);
    ASSERT_NE(holeSide, nullptr);
    // Read from the hole's lower side instead of being written as a number: the test claims only
    // that the cut lines and the hole's upper side have the same support as this one.
    const int builderDefault = holeSide->supportTypeIndex();
    // The cut lines meet the left and right sides at y = 0.5 and split them in two. Both pieces
    // must keep the code of the whole side, 3 on the right and 1 on the left.
    const std::vector<std::pair<eng::Zone*, int>> pieces = {
        {edge(0, 0, 5, 0), 5},     {edge(5, 0, 5, 0.5), 3},   {edge(5, 0.5, 5, 4), 3},
        {edge(5, 4, 0, 4), 2},     {edge(0, 4, 0, 0.5), 1},   {edge(0, 0.5, 0, 0), 1},
        {edge(1, 0.5, 0, 0.5), builderDefault}, {edge(4, 0.5, 5, 0.5), builderDefault},
        {edge(1, 2, 4, 2), builderDefault}};
    for (const auto& piece : pieces) {
        ASSERT_NE(piece.first, nullptr);
        EXPECT_EQ(piece.first->supportTypeIndex(), piece.second) << piece.first->shortLabel().toStdString();
    }
    const std::vector<eng::Zone*> solids = zones(&eng::Zone::isSolid);
    ASSERT_EQ(solids.size(), 2u);
    // Both cut lines must list the strip below them first and the zone round the hole second, the
    // order in which the project holds the two solids. The loop above has already asserted that
    // these two edges exist.
    for (eng::Zone* cut : {edge(1, 0.5, 0, 0.5), edge(4, 0.5, 5, 0.5)}) {
        ASSERT_EQ(cut->adjacentBodies()->count(), 2);
        EXPECT_EQ(cut->adjacentBodies()->at(0), solids[0]);
        EXPECT_EQ(cut->adjacentBodies()->at(1), solids[1]);
    }
}

TEST_F(SlabGeometryTest, ClearingAndResettingLeaveNoZonesAndOneEmptyLoadCase)
{
    geometry.setHasHole(1);
    ASSERT_TRUE(geometry.build());
    project->setLoadCaseCount(2);
    // The load sits on a zone of the first slab, in the second load case, so the next build has to
    // reach beyond the first load case to remove it.
    auto* load = new eng::PressureLoad(nullptr, zones(&eng::Zone::isSolid).front());
    project->loadCases()->at(1)->loads()->add(load);

    // A second build replaces the first one's zones.
    geometry.setHasHole(0);
    ASSERT_TRUE(geometry.build());
    // The slab with a hole had two solids and twelve boundaries, so a count of nine can't include
    // the zones of the first build.
    EXPECT_EQ(zones().size(), 9u);
    // The load went with its zone: no scenario points at a deleted zone.
    EXPECT_EQ(project->loadCases()->at(1)->loads()->count(), 0);

    zelk::clearProjectZones();
    EXPECT_TRUE(zones().empty());
    EXPECT_FALSE(zelk::assignWizardDefinition(QStringLiteral("none")));

    zelk::resetLoadCases();
    ASSERT_EQ(project->numLoadCases(), 1);
    EXPECT_EQ(project->loadCases()->at(0)->loads()->count(), 0);
    EXPECT_TRUE(project->loadCases()->at(0)->usesFirstProblem()) << "as the first load case of a new project";
}

TEST_F(SlabGeometryTest, RecordsThatDescribeNoSlabChangeNothing)
{
    // A valid slab is built first, so that a refused record has zones it could wrongly clear or
    // replace.
    ASSERT_TRUE(geometry.build());
    const std::vector<eng::Zone*> before = zones();
    const QString outside = "Invalid geometry : the hole must lie within the slab.";
    const QString size = "Invalid geometry : the length and the width of the slab must be positive numbers.";
    const QString skew = "Invalid geometry : the skew angle of the slab must have a finite tangent.";
    struct Case {
        const char* name;
        std::function<void(zelk::RectangularSlabGeometry&)> set;
        QString message;
    };
    // Most cases change one value of a valid slab with a hole. A hole width of 3.5 ends at 0.5 +
    // 3.5 = 4, right on the top side, and a length of 4.5 ends at 5.5, past the right side at 5.
    // With a skew of -30 degrees the right side at height 2 has moved to 5 - 2 * 0.577 = 3.845,
    // which leaves the hole's corner (4, 2) outside.
    const Case cases[] = {
        {"hole on the left side", [](auto& g) { g.setHoleX(0); }, outside},
        {"hole on the bottom side", [](auto& g) { g.setHoleY(0); }, outside},
        {"hole up to the top side", [](auto& g) { g.setHoleWidth(3.5); }, outside},
        {"hole past the right side", [](auto& g) { g.setHoleLength(4.5); }, outside},
        {"hole outside a skewed slab", [](auto& g) { g.setSkewAngle(-30); }, outside},
        {"hole of no length", [](auto& g) { g.setHoleLength(0); }, outside},
        {"hole corner 0.9 mm inside the left side", [](auto& g) { g.setHoleX(0.0009); }, outside},
        {"hole corner 0.9 mm inside the bottom side", [](auto& g) { g.setHoleY(0.0009); }, outside},
        {"hole 0.9 mm long", [](auto& g) { g.setHoleLength(0.0009); }, outside},
        {"hole 0.9 mm wide", [](auto& g) { g.setHoleWidth(0.0009); }, outside},
        {"hole of a width that is no number", [](auto& g) { g.setHoleWidth(nan); }, outside},
        {"hole skew of no finite tangent", [](auto& g) { g.setHoleSkewAngle(infinity); }, outside},
        {"length 0", [](auto& g) { g.setLength(0); }, size},
        {"negative width", [](auto& g) { g.setWidth(-4); }, size},
        {"length that is no number", [](auto& g) { g.setLength(nan); }, size},
        {"infinite width", [](auto& g) { g.setWidth(infinity); }, size},
        {"skew that is no number", [](auto& g) { g.setSkewAngle(nan); }, skew},
        {"infinite skew", [](auto& g) { g.setSkewAngle(infinity); }, skew},
    };
    for (const Case& c : cases) {
        zelk::RectangularSlabGeometry record;
        // The defaults come before the case's own change, since setDefaults would overwrite the
        // sizes that the case sets.
        record.setDefaults();
        record.setHasHole(1);
        c.set(record);
        application->lines.clear();
        EXPECT_FALSE(record.build()) << c.name;
        // Exactly one line is expected, so the order of the checks matters. With length 0 the hole
        // lies outside the slab as well, yet only the message about the size may appear.
        EXPECT_EQ(application->lines, QStringList{c.message}) << c.name;
        // Compares pointers, so the project must still hold the same zone objects in the same
        // order.
        EXPECT_EQ(zones(), before) << c.name;
    }
    // A millimetre inside is enough, and a millimetre of hole.
    const std::function<void(zelk::RectangularSlabGeometry&)> accepted[] = {
        [](auto& g) { g.setHoleX(0.001); },
        [](auto& g) { g.setHoleY(0.001); },
        [](auto& g) { g.setHoleLength(0.001); g.setHoleWidth(0.001); },
        // Left of the origin, yet inside the side leaning left.
        [](auto& g) { g.setSkewAngle(-30); g.setHoleX(-0.5); g.setHoleY(1); },
    };
    // Asks geometryProblem directly and builds nothing. In the leaning case the left side at
    // height 1 is at x = -0.577, so a hole starting at -0.5 is still inside by about 0.077.
    for (const auto& set : accepted) {
        zelk::RectangularSlabGeometry record;
        record.setDefaults();
        record.setHasHole(1);
        set(record);
        EXPECT_EQ(record.geometryProblem(), QString()) << record.holeX() << " " << record.holeY();
    }
    // A hole of one slab is no problem of a slab without a hole.
    zelk::RectangularSlabGeometry plain;
    plain.setDefaults();
    plain.setHoleX(-3);
    EXPECT_TRUE(plain.geometryProblem().isEmpty());
}

TEST_F(SlabGeometryTest, WizardDefinitionOnTheSlabsAndOnceOnTheCutLines)
{
    zelk::PhysicalDefinition* weak = definition("Weak");
    zelk::PhysicalDefinition* strong = definition("Strong");
    zelk::PhysicalDefinition* own = definition("Own");
    geometry.setHasHole(1);
    ASSERT_TRUE(geometry.build());
    const std::vector<eng::Zone*> solids = zones(&eng::Zone::isSolid);
    eng::Zone* cuts[] = {edge(1, 0.5, 0, 0.5), edge(4, 0.5, 5, 0.5)};
    // Taken before the wizard runs and used below as the starting list of both cut lines, which
    // therefore must get the same definitions from the builder.
    const std::vector<eng::PhysicalDefinition*> builderDefinitions = definitionsOf(cuts[0]);
    // Added by hand and not through the wizard, which is the difference that the checks on this
    // second cut line depend on.
    cuts[1]->addPhysicalDefinition(own);

    ASSERT_TRUE(zelk::assignWizardDefinition("Weak"));
    ASSERT_TRUE(zelk::assignWizardDefinition("Strong"));
    // Repeating the name must not add the definition a second time: the cut lines are expected to
    // hold Strong once, at the end of their lists.
    ASSERT_TRUE(zelk::assignWizardDefinition("Strong"));
    for (eng::Zone* solid : solids)
        EXPECT_EQ(definitionsOf(solid), std::vector<eng::PhysicalDefinition*>{strong});
    // The weak one no longer governs the cut lines; what was there before stays.
    std::vector<eng::PhysicalDefinition*> first = builderDefinitions;
    first.push_back(strong);
    EXPECT_EQ(definitionsOf(cuts[0]), first);
    std::vector<eng::PhysicalDefinition*> second = builderDefinitions;
    second.push_back(own);
    second.push_back(strong);
    EXPECT_EQ(definitionsOf(cuts[1]), second);
    // The wizard gave the cut line nothing it held already, so it takes nothing away.
    ASSERT_TRUE(zelk::assignWizardDefinition("Own"));
    // Choosing Own takes Strong away and adds nothing, because this cut line holds Own already.
    // The list is back to the builder's definitions and Own, and Own must also survive the change
    // to Weak that follows.
    second.pop_back();
    EXPECT_EQ(definitionsOf(cuts[1]), second);
    ASSERT_TRUE(zelk::assignWizardDefinition("Weak"));
    second.push_back(weak);
    EXPECT_EQ(definitionsOf(cuts[1]), second);

    // A name no definition has changes nothing and says so.
    application->lines.clear();
    EXPECT_FALSE(zelk::assignWizardDefinition("Missing"));
    EXPECT_EQ(application->lines.size(), 1);
    // QStringList::value gives an empty string when the list is empty, so a lacking message fails
    // the expectation without an index out of range.
    EXPECT_TRUE(application->lines.value(0).contains("Missing"));
    for (eng::Zone* solid : solids)
        EXPECT_EQ(definitionsOf(solid), std::vector<eng::PhysicalDefinition*>{weak});
    EXPECT_EQ(definitionsOf(cuts[1]), second);

    // Without a hole only the one slab zone takes it.
    geometry.setHasHole(0);
    // The build replaces the zones, so the pointers in solids and cuts must not be used from here
    // on. The check below looks the solid up again.
    ASSERT_TRUE(geometry.build());
    ASSERT_TRUE(zelk::assignWizardDefinition("Strong"));
    EXPECT_EQ(definitionsOf(zones(&eng::Zone::isSolid).front()), std::vector<eng::PhysicalDefinition*>{strong});
}

} // namespace
