// The product zone: support choices and the rows they show, descriptions,
// the support options in the file (bad texts refused), the assignment
// check, the variable masks, its calculation points and classification,
// the line weight, the largest rotation and the deformation view.
#include "ZelkModel.h"
#include "SupportCodes.h"

#include "zelk/Material.h"
#include "zelk/MaterialOpening.h"
#include "zelk/PotentialVoverLine.h"

#include "lo/Node.h"
#include "lo/Scenario.h"
#include "mpl/Constraint.h"
#include "mpl/ProblemFactors.h"
#include "mpl/Variable.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "eng/PointLoad.h"
#include "kernelObj/Prototype.h"

#include <memory>

namespace {

using zelktest::RecordingMaterial;
using zelktest::TestZone;

using zelktest::freeCode;
using zelktest::symmetryCode;
using zelktest::simpleCode;
using zelktest::fixedCode;
using zelktest::partiallyFixedCode;
using zelktest::knifeEdgeCode;

// Looks up a zone's property-editor rows by name, so the tests below can ask which rows a support
// shows, what choices they offer and what their help says. Each lookup asks the zone for its rows
// afresh, so a test may change the support between two lookups and see the new state. The
// geometry, nodes, definitions and scenarios come from the fixture's base class, and
// classification runs only where a test calls classify().
class ProductZoneTest : public zelktest::ZelkModelTest {
protected:
    // The sort keys of the zone's property-editor rows (their names show units).
    static clf::PEAttributes rows(const zelk::Zone& zone)
    {
        // The list is built anew on each call and returned by value. Callers such as row() keep a
        // pointer taken from it after the list is gone, so they rely on the attributes outliving
        // the list.
        clf::PEAttributes list;
        zone.peAttributes(list);
        return list;
    }
    static QStringList supportChoices(const zelk::Zone& zone)
    {
        // The choices are asked for with the zone itself, because the same row offers different
        // supports on an external and an internal boundary.
        for (clf::PEAttrib* row : rows(zone))
            if (row->name().toQString() == QLatin1String("Support Type"))
                return row->choicesFor(&zone);
        // A marker text instead of an empty list: a failed comparison then tells a missing row
        // from a row without choices.
        return {QStringLiteral("<no row>")};
    }
    static bool shows(const zelk::Zone& zone, const QString& name)
    {
        for (clf::PEAttrib* row : rows(zone))
            if (row->name().toQString() == name)
                return true;
        return false;
    }
    // Gives the first row of that name, or null when the zone shows none. Tests that expect a row
    // to be hidden compare with null, and the others dereference the result, so the support that
    // shows the row must be set before the call.
    static const clf::PEAttrib* row(const zelk::Zone& zone, const QString& name)
    {
        for (clf::PEAttrib* row : rows(zone))
            if (row->name().toQString() == name)
                return row;
        return nullptr;
    }
};

TEST_F(ProductZoneTest, SupportChoicesAndTheRowsEachSupportShows)
{
    TestZone* left = square();
    // The second solid shares the side at x = 4 with the first, which turns that side into an
    // internal boundary. Its result is not kept, since only this effect is wanted.
    solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
    TestZone* external = boundaryOf(left, 0, 0, 4, 0);
    TestZone* internal = boundaryOf(left, 4, 0, 4, 4);
    ASSERT_TRUE(external && internal);
    ASSERT_TRUE(external->isFreeBoundary());
    ASSERT_TRUE(internal->isInternalBoundary());

    // List equality compares the order too, so this also fixes the order in which the editor
    // offers the supports.
    EXPECT_EQ(supportChoices(*external),
              (QStringList{"Free", "Symmetry", "Fixed", "Simple", "Partially Fixed"}));
    EXPECT_EQ(supportChoices(*internal), (QStringList{"Free", "Knife-Edge"}));
    EXPECT_FALSE(shows(*left, QStringLiteral("Support Type")));

    // The cases run in order on the same two zones. Going from Simple to Fixed, for example, must
    // also take the lift-off row away again.
    const struct {
        TestZone* zone;
        int code;
        bool liftOff;
        bool ratio;
    } cases[] = {
        {external, freeCode, false, false},         {external, symmetryCode, false, false},
        {external, simpleCode, true, false},        {external, fixedCode, false, false},
        {external, partiallyFixedCode, false, true}, {internal, knifeEdgeCode, true, false},
        {internal, freeCode, false, false},
    };
    for (const auto& c : cases) {
        c.zone->setSupportTypeIndex(c.code);
        EXPECT_EQ(shows(*c.zone, QStringLiteral("Support Lift-Off")), c.liftOff) << c.code;
        EXPECT_EQ(shows(*c.zone, QStringLiteral("Support Strength Ratio")), c.ratio) << c.code;
    }
    // One row of each, whatever the boundary.
    int supportRows = 0;
    // The external boundary still has its last support from the table, Partially Fixed. The count
    // would be 2 if the row were listed twice, which shows() could not notice because it stops at
    // the first match.
    for (clf::PEAttrib* attribute : rows(*external))
        supportRows += attribute->name().toQString() == QLatin1String("Support Type") ? 1 : 0;
    EXPECT_EQ(supportRows, 1);
}

TEST_F(ProductZoneTest, HelpTextsAreJoinedPiecesAndInheritedRowsChange)
{
    TestZone* left = square();
    solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
    TestZone* external = boundaryOf(left, 0, 0, 4, 0);
    TestZone* internal = boundaryOf(left, 4, 0, 4, 4);
    // Knife-Edge is set first because the lift-off row read below is not shown on a Free internal
    // boundary.
    internal->setSupportTypeIndex(knifeEdgeCode);
    const QString internalHelp = row(*internal, QStringLiteral("Support Type"))->helpText();
    // These fragments are matched character for character, spacing included. They lie in the
    // middle of the text, so a change to how the pieces are put together shows up here.
    EXPECT_TRUE(internalHelp.contains(QStringLiteral("continuous,with moments")));
    EXPECT_TRUE(internalHelp.contains(QStringLiteral("over the support reaches")));
    EXPECT_TRUE(internalHelp.endsWith(QStringLiteral("</td></tr></table></center>")));
    EXPECT_EQ(row(*internal, QStringLiteral("Support Lift-Off"))->helpText(),
              QStringLiteral("In certain circumstances it may be desirable to allow a slab to be supported from "
                             "vertical downwards displacement, but for it to be able to move vertically upwards. "
                             "Setting <b>Support Lift-Off</b> to \"true\" allows this to occur."));
    // From here on the external boundary shows the ratio row and no lift-off row, which the last
    // check of the test relies on.
    external->setSupportTypeIndex(partiallyFixedCode);
    EXPECT_TRUE(row(*external, QStringLiteral("Support Strength Ratio"))
                    ->helpText()
                    .contains(QStringLiteral("vover-lineformation at a moment")));
    EXPECT_TRUE(row(*external, QStringLiteral("Support Type"))
                    ->helpText()
                    .startsWith(QStringLiteral("Defines the <a href=\"sec:boundaryConditions\">type of external "
                                               "support</a> given to this boundary.<br/><br/>This may be:<br/><br/>"
                                               "<table border=\"1\"")));
    // These rows must be absent from a solid, while Adequacy stays, with a sort key that places it
    // among the loads.
    for (const char* hidden : {"Loading", "Self Weight Loading", "Loading Type"})
        EXPECT_FALSE(shows(*left, QString::fromLatin1(hidden))) << hidden;
    ASSERT_NE(row(*left, QStringLiteral("Adequacy")), nullptr);
    EXPECT_EQ(row(*left, QStringLiteral("Adequacy"))->sortKey(), QStringLiteral("Loads 2"));
    EXPECT_EQ(row(*external, QStringLiteral("Support Lift-Off")), nullptr);
}

TEST_F(ProductZoneTest, DescriptionsCarryTheSupportOptions)
{
    // No outline is needed: the text is expected to depend on the support code and its two options
    // alone.
    TestZone* zone = newZone();
    // Each option appears only with the support it applies to: Fixed is given lift-off true and
    // ratio 0.7 and still reads just "Fixed". The ratio is written with six significant digits, so
    // 0.1234567 becomes 0.123457, while 0.5 gets no trailing zeros.
    const struct {
        int code;
        bool liftOff;
        double ratio;
        const char* text;
    } cases[] = {
        {knifeEdgeCode, true, 0.5, "Knife-Edge (Lift-Off = True)"},
        {simpleCode, false, 0.5, "Simple (Lift-Off = False)"},
        {partiallyFixedCode, false, 0.5, "Partially Fixed (Strength Ratio = 0.5)"},
        {partiallyFixedCode, false, 0.1234567, "Partially Fixed (Strength Ratio = 0.123457)"},
        {fixedCode, true, 0.7, "Fixed"},
        {freeCode, false, 0.5, "Free"},
    };
    for (const auto& c : cases) {
        zone->setSupportTypeIndex(c.code);
        zone->setSupportLiftOff(c.liftOff);
        zone->setSupportStrengthRatio(c.ratio);
        EXPECT_EQ(zone->supportTypeText(), QString::fromLatin1(c.text));
    }
}

TEST_F(ProductZoneTest, SupportOptionsInTheFile)
{
    TestZone* zone = newZone();
    EXPECT_TRUE(zone->adequacy());
    QDomDocument document;
    // A zone with untouched options writes neither attribute. This element is kept and read back
    // at the end, to show that their absence gives the defaults.
    const QDomElement plain = written(*zone, document);
    EXPECT_EQ(plain.tagName(), QStringLiteral("zelk_Zone"));
    EXPECT_FALSE(plain.hasAttribute(QStringLiteral("supportLiftOff")));
    EXPECT_FALSE(plain.hasAttribute(QStringLiteral("supportStrengthRatio")));
    EXPECT_EQ(plain.firstChildElement().tagName(), QStringLiteral("dlo_Zone"));

    zone->setSupportLiftOff(true);
    zone->setSupportStrengthRatio(0.3);
    // The changed zone goes into a document of its own, so that the first element stays without
    // the attributes.
    QDomDocument second;
    const QDomElement changed = written(*zone, second);
    // The reading zone is created by class name, a plain zelk::Zone and not the test's subclass.
    // The smart pointer owns it, and the cast pointer only borrows it.
    std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(clf::String("zelk::Zone")));
    auto* read = dynamic_cast<zelk::Zone*>(made.get());
    ASSERT_NE(read, nullptr);
    // Both steps are needed before the options are checked: the element is read first, then the
    // attributes are taken over.
    read->readXml(changed, true);
    read->readAttributes();
    EXPECT_TRUE(read->supportLiftOff());
    // Compared exactly, not within a tolerance: 0.3 must survive being written as text and read
    // again without losing a digit that matters.
    EXPECT_EQ(read->supportStrengthRatio(), 0.3);

    // Without the attributes: the defaults.
    std::unique_ptr<clf::Object> again(clf::Prototype::createByClassName(clf::String("zelk::Zone")));
    auto* bare = dynamic_cast<zelk::Zone*>(again.get());
    bare->readXml(plain, true);
    bare->readAttributes();
    EXPECT_FALSE(bare->supportLiftOff());
    EXPECT_EQ(bare->supportStrengthRatio(), 0.5);
    EXPECT_TRUE(bare->adequacy());
}

TEST_F(ProductZoneTest, BadSupportOptionTextsAreRefusedAndNamed)
{
    // The texts cover a word in place of a truth value, a word in place of a number, and values in
    // number notation that are refused all the same: one negative, one not a number, one far too
    // large.
    const struct {
        const char* attribute;
        const char* text;
    } cases[] = {
        {"supportLiftOff", "maybe"},    {"supportStrengthRatio", "half"}, {"supportStrengthRatio", "-0.2"},
        {"supportStrengthRatio", "nan"}, {"supportStrengthRatio", "1e30"},
    };
    for (const auto& c : cases) {
        TestZone* zone = newZone();
        QDomDocument document;
        QDomElement element = written(*zone, document);
        // The fresh zone wrote neither option, so this adds the one bad attribute and leaves the
        // other absent.
        element.setAttribute(QString::fromLatin1(c.attribute), QString::fromLatin1(c.text));
        std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(clf::String("zelk::Zone")));
        auto* read = dynamic_cast<zelk::Zone*>(made.get());
        // Both reading steps run inside the capture, so the message is caught whichever of them
        // prints it.
        const QString output = captured([&] {
            read->readXml(element, true);
            read->readAttributes();
        });
        // Both options are checked for each text: the bad one must fall back to its default, and
        // the other must not be disturbed.
        EXPECT_FALSE(read->supportLiftOff()) << c.text;
        EXPECT_EQ(read->supportStrengthRatio(), 0.5) << c.text;
        EXPECT_TRUE(output.contains(read->fullLabel())) << output.toStdString();
        EXPECT_TRUE(output.contains(QString::fromLatin1(c.attribute))) << output.toStdString();
    }

    // The editor's row refuses them too and keeps the value.
    TestZone* zone = newZone();
    // The ratio row exists only for Partially Fixed, so the support is set before the row is
    // looked up.
    zone->setSupportTypeIndex(partiallyFixedCode);
    // A value other than the default 0.5, so that keeping the old value can be told from falling
    // back to the default.
    zone->setSupportStrengthRatio(0.4);
    const clf::PEAttrib* ratio = row(*zone, QStringLiteral("Support Strength Ratio"));
    ASSERT_NE(ratio, nullptr);
    // The cast is needed because row() returns a pointer to const, while setting a value through
    // the row is not a const operation.
    const QString output = captured([&] { const_cast<clf::PEAttrib*>(ratio)->setVal(zone, clf::Variant(-1.0)); });
    EXPECT_EQ(zone->supportStrengthRatio(), 0.4);
    EXPECT_TRUE(output.contains(zone->fullLabel()));
}

TEST_F(ProductZoneTest, AssignmentCheck)
{
    TestZone* held = square();
    auto* definition = definitionWithMask(8);
    held->addPhysicalDefinition(definition);
    auto* other = definitionWithMask(8);
    project->addDefaultPhysicalDefinition(definition);
    project->addDefaultPhysicalDefinition(other);
    TestZone* empty = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
    const struct {
        TestZone* zone;
        eng::PhysicalDefinition* definition;
        int code;
        const char* message;
    } cases[] = {
        {held, definition, 1, "The selected structural definition is already present in this solid."},
        {held, other, 3, "This solid already contains a structural definition, do you want to replace it?"},
        {empty, other, 0, ""},
    };
    // The same zones are asked five times in a row, so this also shows that the check changes
    // nothing. Had the first call put the definition into the empty solid, the next mode would get
    // code 1 instead of 0.
    for (const auto& c : cases)
        for (int mode : {0, 1, 2, 3, 4}) {
            QString message;
            EXPECT_EQ(c.zone->assignMaterial(c.definition, message, mode), c.code) << mode;
            EXPECT_EQ(message, QString::fromLatin1(c.message)) << mode;
        }
}

// An edge beside an opening is an outer edge and offers Fixed and the other
// outer supports. The window turns the opening into slab by replacing its
// definition (a drop, or the definitions dialog: the new one added, then the
// opening removed): the edge, now between two solids, was left with its
// outer support, which a file then refused. It is made Free, as the
// window's drawing edits do; a support the edge offers is kept.
TEST_F(ProductZoneTest, AnEdgeADefinitionChangeMakesInternalKeepsOnlyASupportItOffers)
{
    // The definitions are shared by the solids of all rows and handed to the project once, so a
    // row must only take them out of a solid and not delete them.
    auto* slab = definitionWithMask(28);
    auto* other = definitionWithMask(28);
    auto* opening = new zelk::PhysicalDefinition(new zelk::MaterialOpening);
    for (auto* definition : {slab, other, opening})
        project->addDefaultPhysicalDefinition(definition);
    // The last row is the counterpart: its edge lies between two slabs from the start, so
    // Knife-Edge is offered before and after the change and must be kept.
    const struct {
        const char* what;
        bool besideOpening;
        int code;
        bool addedFirst;  // as the dialog: added, then the one before removed
        int kept;
    } rows[] = {
        {"Fixed, replaced", true, fixedCode, false, freeCode},
        {"Partially Fixed, replaced", true, partiallyFixedCode, false, freeCode},
        {"Simple, replaced", true, simpleCode, false, freeCode},
        {"Symmetry, replaced", true, symmetryCode, false, freeCode},
        {"Fixed, added then removed", true, fixedCode, true, freeCode},
        {"Simple, added then removed", true, simpleCode, true, freeCode},
        {"Knife-Edge between two slabs", false, knifeEdgeCode, false, knifeEdgeCode},
    };
    // Each pair of solids is 4 high and the next starts 10 further up (0 to 4, then 10 to 14), so
    // no row shares vertices or edges with an earlier one.
    double y = 0.0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TestZone* left = solid({{0, y}, {4, y}, {4, y + 4}, {0, y + 4}});
        TestZone* right = solid({{4, y}, {8, y}, {8, y + 4}, {4, y + 4}});
        left->addPhysicalDefinition(slab);
        eng::PhysicalDefinition* before = row.besideOpening ? opening : slab;
        right->addPhysicalDefinition(before);
        TestZone* edge = boundaryOf(left, 4, y, 4, y + 4);
        ASSERT_NE(edge, nullptr);
        // No classify() call is made in this test: whether the edge counts as external or internal
        // must follow the definitions of its neighbours at once.
        ASSERT_EQ(edge->isFreeBoundary(), row.besideOpening);
        edge->setSupportTypeIndex(row.code);
        // The starting support must be one the edge offers at this point, otherwise a later reset
        // to Free would prove nothing about the change of definition.
        ASSERT_TRUE(supportChoices(*edge).contains(edge->supportType()));
        if (row.addedFirst) {
            // For a moment the solid holds the opening and the slab together and still counts as
            // an opening for the edge. The support must therefore survive the addition and change
            // only with the removal.
            right->addPhysicalDefinition(other);
            EXPECT_EQ(edge->supportTypeIndex(), row.code) << "still beside an opening";
            right->removePhysicalDefinition(before);
        } else {
            // Here the solid holds no definition between the two calls. Only the state after both
            // is checked, so the order of the steps inside the zone is left open.
            right->clearPhysicalDefinitions();
            right->addPhysicalDefinition(other);
        }
        EXPECT_TRUE(edge->isInternalBoundary());
        EXPECT_EQ(edge->supportTypeIndex(), row.kept);
        EXPECT_TRUE(supportChoices(*edge).contains(edge->supportType())) << edge->supportType().toStdString();
        y += 10.0;
    }
}

TEST_F(ProductZoneTest, VariableMasksBySupport)
{
    TestZone* left = square();
    TestZone* right = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
    TestZone* external = boundaryOf(left, 0, 0, 4, 0);
    TestZone* internal = boundaryOf(left, 4, 0, 4, 4);
    // Where the materials decide, their masks are joined bit by bit: 8 and 20 give 28 on the Fixed
    // edge, 8 and 4 give 12 in the solid, and no material gives 0. Elsewhere the support decides:
    // Free gives 28 and Symmetry 20 although the material says 8, and Knife-Edge without lift-off
    // gives 8 although it says 20. Lift-off widens Simple and Knife-Edge from 8 to 28.
    const struct {
        TestZone* zone;
        int code;
        bool liftOff;
        std::vector<int> materialMasks;
        int mask;
    } cases[] = {
        {external, simpleCode, false, {}, 8},
        {external, simpleCode, true, {}, 28},
        {internal, knifeEdgeCode, false, {20}, 8},
        {internal, knifeEdgeCode, true, {}, 28},
        {external, freeCode, false, {8}, 28},
        {external, symmetryCode, false, {8}, 20},
        {external, fixedCode, false, {8, 20}, 28},
        {external, fixedCode, false, {}, 0},
        {external, partiallyFixedCode, false, {8}, 8},
        {left, freeCode, false, {8, 4}, 12},
        {right, freeCode, false, {}, 0},
    };
    for (const auto& c : cases) {
        // The zones are used again by later cases, and a definition left over would add its bits
        // to the next mask.
        c.zone->clearPhysicalDefinitions();
        for (int mask : c.materialMasks)
            c.zone->addPhysicalDefinition(definitionWithMask(mask));
        c.zone->setSupportTypeIndex(c.code);
        c.zone->setSupportLiftOff(c.liftOff);
        // Classification follows once definitions, support and lift-off are all set, because the
        // variable tables checked below have to match that final state.
        classify(c.zone);
        // The test zone's forced mask is left negative, so these are the product zone's own
        // answers. The flag makes no difference for any of these supports.
        EXPECT_EQ(c.zone->variableMask(false), c.mask) << c.code << " " << c.liftOff;
        EXPECT_EQ(c.zone->variableMask(true), c.mask) << c.code << " " << c.liftOff;
        EXPECT_EQ(c.zone->connectionVariableTable(0).size(), c.zone->connectionVariableTable(1).size());
        // The overload without an argument does not follow support or materials: it stays at 28,
        // three bits, which matches the three entries of the discontinuity table.
        EXPECT_EQ(c.zone->variableMask(), 28);
        EXPECT_EQ(c.zone->discontinuityVariableTable().size(), 3);
    }
}

TEST_F(ProductZoneTest, CalculationPointsClassificationAndSelfWeight)
{
    TestZone* zone = square();
    RecordingMaterial* first = nullptr;
    RecordingMaterial* second = nullptr;
    // The definition takes the material, and the extra pointer only lets the test read which calls
    // the material recorded.
    zone->addPhysicalDefinition(definitionWithMask(8, &first));
    zone->addPhysicalDefinition(definitionWithMask(8, &second));
    zelk::Node* node = nodeOf(zone, 1, 1);
    ult::CalculationPoint* point = node->calculationPoint();
    EXPECT_EQ(point->xTerms(), 7);
    ASSERT_EQ(point->constraints().size(), 3u);
    for (const mpl::Constraint* row : point->constraints())
        EXPECT_EQ(row->type(), 'E');
    EXPECT_NE(point->thirdTermRow(), nullptr);

    classify(zone);
    // The whole list is compared, so each material must have been called exactly once, by the
    // classification. Adding the definitions and making the node must have left no record.
    EXPECT_EQ(first->calls, QStringList{"principalCapacities"});
    EXPECT_EQ(second->calls, QStringList{"principalCapacities"});
    EXPECT_EQ(zone->selfWeightFactor(), 1.0);
}

TEST_F(ProductZoneTest, LineWeight)
{
    TestZone* zone = square();
    auto* material = new zelk::Material;
    material->setUnitWeight(24.0);
    material->setThickness(0.25);
    zone->addPhysicalDefinition(new zelk::PhysicalDefinition(material));
    zelk::Node* a = nodeOf(zone, 0, 1);
    zelk::Node* b = nodeOf(zone, 2, 1);
    a->setLoadingValue1(2.0);
    b->setLoadingValue1(5.0);
    // The 6 is the unit weight 24 times the thickness 0.25. Neither the distance of 2 between the
    // nodes nor the loading values 2 and 5 scale it, and swapping the ends changes nothing.
    EXPECT_DOUBLE_EQ(zone->lineWeight(a, b), 6.0);
    EXPECT_DOUBLE_EQ(zone->lineWeight(b, a), 6.0);

    // A unit weight that is no number is left out.
    material->setUnitWeight(1e30);
    EXPECT_EQ(zone->lineWeight(a, b), 0.0);
    // Put back because the boundary below takes its weight from this solid, where 6 is expected
    // again.
    material->setUnitWeight(24.0);

    // On a boundary: along a connection of the solid above, or 0.
    TestZone* edge = boundaryOf(zone, 0, 0, 4, 0);
    // These nodes belong to the solid, not to the edge, but lie at the edge's two ends.
    zelk::Node* c = nodeOf(zone, 0, 0);
    zelk::Node* d = nodeOf(zone, 4, 0);
    d->setLoadingValue1(1.0);
    // The solid has the material, yet without a connection between these nodes the boundary finds
    // no weight to take over.
    EXPECT_EQ(edge->lineWeight(c, d), 0.0);
    // With this connection in place the edge gets the solid's 6. The next line asks with the ends
    // reversed, so the direction of the connection must not matter.
    lineOf(zone, c, d);
    EXPECT_DOUBLE_EQ(edge->lineWeight(d, c), 6.0);
    // Nodes a and b lie at height 1, inside the solid and with no connection between them, so the
    // edge gives 0.
    EXPECT_EQ(edge->lineWeight(a, b), 0.0);
    EXPECT_EQ(newZone()->lineWeight(a, b), 0.0);
    TestZone* lonely = newZone();
    // A line shape alone makes this zone a boundary. No solid lies next to it, so there is nothing
    // to take a weight from and the result must be 0.
    lonely->addShape(new clf::StraightLine(pointOf(vertexAt(10, 0)), pointOf(vertexAt(12, 0))));
    ASSERT_TRUE(lonely->isBoundary());
    EXPECT_EQ(lonely->lineWeight(c, d), 0.0);
}

TEST_F(ProductZoneTest, GeneratedLoadsAndFactorsAreDeletedOnce)
{
    // Made directly and not through newZone(), which would add it to the project's parts. The test
    // deletes this zone itself.
    auto* zone = new TestZone;
    zone->addGeneratedLoad(new eng::PointLoad, nullptr, 2.0);
    zone->addProblemFactors(new mpl::ProblemFactors);
    // The reset deletes the first load and factors and empties both lists. If it left their
    // pointers behind, the delete at the end would free them a second time.
    zone->reset();
    EXPECT_TRUE(zone->generatedLoads().empty());
    EXPECT_TRUE(zone->problemFactors().empty());
    // What no reset deleted goes with the zone (a leak checker sees it).
    zone->addGeneratedLoad(new eng::PointLoad, nullptr, 2.0);
    zone->addProblemFactors(new mpl::ProblemFactors);
    delete zone;
}

TEST_F(ProductZoneTest, FactoriesTakeProductNodesOnly)
{
    TestZone* zone = square();
    classify(zone);
    zelk::Node* a = nodeOf(zone, 0, 0);
    zelk::Node* b = nodeOf(zone, 1, 0);
    // A node of the base class, which the factories must refuse because they build their lines
    // from zelk::Node.
    lo::Node foreign;
    const struct {
        const char* name;
        lo::Node* start;
        lo::Node* end;
        bool made;
    } cases[] = {
        {"product nodes", a, b, true},
        {"foreign start", &foreign, b, false},
        {"foreign end", a, &foreign, false},
        {"no node", nullptr, b, false},
    };
    for (const auto& c : cases) {
        // Declared outside the captured action so that the results can be examined afterwards.
        // They own what the factories return and free it at the end of each case.
        std::unique_ptr<lo::Connection> line;
        std::unique_ptr<lo::PotentialConnection> potential;
        const QString output = captured([&] {
            line.reset(zone->createConnection(c.start, c.end));
            potential.reset(zone->createPotentialConnection(c.start, c.end));
        });
        // A refused call may leave null here, and the cast of null is null too, so one comparison
        // serves both outcomes.
        EXPECT_EQ(dynamic_cast<zelk::VoverLine*>(line.get()) != nullptr, c.made) << c.name;
        EXPECT_EQ(dynamic_cast<zelk::PotentialVoverLine*>(potential.get()) != nullptr, c.made) << c.name;
        // Two errors are expected for a refused case because both factories run inside the one
        // capture and each reports once.
        EXPECT_EQ(output.count(QStringLiteral("clf::Error: ")), c.made ? 0 : 2) << c.name;
    }

    // From a potential vover line: the same ends, which the potential line forgets.
    zelk::PotentialVoverLine potential(a, b);
    // The ends pass from the potential line to the new one. Afterwards the potential line has no
    // nodes, so it cannot serve to make a second connection.
    std::unique_ptr<lo::Connection> made(zone->createConnection(&potential));
    ASSERT_NE(dynamic_cast<zelk::VoverLine*>(made.get()), nullptr);
    EXPECT_EQ(made->startNode(), a);
    EXPECT_EQ(made->endNode(), b);
    EXPECT_EQ(potential.startNode(), nullptr);
    EXPECT_EQ(potential.endNode(), nullptr);
}

TEST_F(ProductZoneTest, DeformationViewWithSimplificationOnlySetsTheScale)
{
    TestZone* zone = square();
    zelk::Scenario* scenario = scenarios(1).front();
    // viewDeformation() is given no scenario, so the one whose scale is checked is made active
    // first.
    scenario->activate();
    for (double simplification : {0.5, 0.0}) {
        project->setSimplificationFactor(simplification);
        // Set back on each pass: without it, the 1.0 left by the first pass would satisfy the
        // check of the second even if the view did nothing.
        scenario->setMechanismScale(0.0);
        zone->viewDeformation();
        EXPECT_EQ(scenario->mechanismScale(), 1.0) << simplification;
    }
}

} // namespace
