// The Von Mises material: its four plastic columns and their work, each
// pair only with its row, the check of a potential vover line, its file
// attribute and copy.
#include "MaterialFixture.h"

#include "zelk/MaterialVonMises.h"
#include "zelk/PhysicalDefinition.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernelObj/Prototype.h"

#include <limits>

namespace {

using zelk::MaterialVonMises;
using zelktest::MaterialFixture;

// Each test puts lines or potential lines into zones from the fixture and calls the material
// directly. The building tests compare the programme's columns before and after buildLP, while the
// checking tests set moment, torque and shear by hand and compare the returned ratio. In both, the
// scenarios come first, then the material, then principalCapacities(), and only then buildLP() or
// check(). The last test needs no programme and covers creation, storage and copying.
class VonMisesTest : public MaterialFixture {};

TEST_F(VonMisesTest, FourColumnsWithRotationAndTorsionWork)
{
    // first and second hold the work in load cases 0 and 1, with factors 1.0 and 1.5; index 0 is
    // the rotation pair, index 1 the torsion pair. For rotation with capacity 10, length 2 and
    // simplification 0.5: 10 × (2 + 0.5) = 25, then 25 / 1.5 = 16.67.
    const struct {
        double simplification;
        double capacity;
        double first[2];
        double second[2];
    } cases[] = {
        {0.0, 10.0, {20.0, 19.333333332}, {13.333333333333334, 12.888888888}},
        {0.5, 10.0, {25.0, 24.166666665}, {16.666666666666668, 16.11111111}},
        {0.0, 0.0, {0.0, 0.0}, {0.0, 0.0}},
    };
    for (const auto& row : cases) {
        // Each row starts from a new matrix, so columns and work terms of the previous row cannot
        // mix with its own.
        ult::Matrix::deleteInstance();
        project->setLoadCaseCount(1);
        scenariosWithFactors({1.0, 1.5});
        project->setSimplificationFactor(row.simplification);
        MaterialVonMises material(row.capacity);
        material.principalCapacities();
        auto* vover = line(zone(zelk::allVoverLineVariables), 0, 0, 2, 0);
        // Counted after the line exists, so that only columns added by buildLP are compared.
        const int before = columnCount();
        material.buildLP(vover);
        const std::vector<mpl::Variable*> columns = columnsSince(before);
        ASSERT_EQ(columns.size(), 4u);
        mpl::Constraint* rotation = vover->constraint(zelk::Rotation);
        mpl::Constraint* torsion = vover->constraint(zelk::TorsionalRotation);
        // Columns come in the order rotation +, rotation −, torsion +, torsion −, so i / 2 picks
        // the pair below.
        const double signs[] = {1.0, -1.0, 1.0, -1.0};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(in(columns[i], i < 2 ? rotation : torsion), signs[i]) << i;
            EXPECT_EQ(in(columns[i], vover->constraint(zelk::ShearDisplacement)), 0.0) << i;
            EXPECT_NEAR(in(columns[i], work(0)), row.first[i / 2], 1e-8) << row.simplification << " " << i;
            EXPECT_NEAR(in(columns[i], work(1)), row.second[i / 2], 1e-8) << row.simplification << " " << i;
            // No work coefficient is stored for a capacity of 0.
            EXPECT_EQ(columns[i]->coefficientCount(), row.capacity == 0.0 ? 1 : 3) << i;
        }
    }
}

TEST_F(VonMisesTest, EachPairOnlyWithItsRow)
{
    scenariosWithFactors({1.0});
    MaterialVonMises material(10.0);
    material.principalCapacities();
    const struct {
        int mask;
        size_t columns;
    } cases[] = {{zelk::Rotation, 2}, {zelk::TorsionalRotation, 2}, {zelk::ShearDisplacement, 0}};
    // Each mask is a single variable, so it also serves as the key of the line's own row. The
    // shear case expects no columns, and its inner loop does not run.
    for (const auto& row : cases) {
        auto* vover = line(zone(row.mask), 0, 0, 1, 0);
        const int before = columnCount();
        material.buildLP(vover);
        const std::vector<mpl::Variable*> columns = columnsSince(before);
        ASSERT_EQ(columns.size(), row.columns) << row.mask;
        mpl::Constraint* own = vover->constraint(row.mask);
        for (size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(in(columns[i], own), i % 2 == 0 ? 1.0 : -1.0) << row.mask;
    }
    // A connection of another type adds no columns, even in a zone with every variable.
    auto* other = line<zelktest::OtherConnection>(zone(zelk::allVoverLineVariables), 0, 0, 1, 0);
    const int before = columnCount();
    material.buildLP(other);
    EXPECT_EQ(columnCount(), before);
}

// The expected value is (M² + 3T²) / c². In the first row c = 2, so (9 + 3) / 4 = 3; capacity 4
// with factor 2 in load case 1 gives the same. Shear has no influence, and zero capacity gives 0
// without load and infinity with any moment or torque.
TEST_F(VonMisesTest, CheckIsTheSquareOfTheVonMisesRatio)
{
    scenariosWithFactors({1.0, 2.0});
    auto& slab = zone();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double capacity;
        int loadCase;
        double moment;
        double torque;
        double shear;
        double expected;
    } cases[] = {
        // c = m_p / γ × L with L = 1.
        {2.0, 0, 3.0, 1.0, 0.0, 3.0},  {2.0, 0, 2.0, 0.0, 0.0, 1.0},   {2.0, 0, 2.0, 0.0, 50.0, 1.0},
        {4.0, 1, 3.0, 1.0, 0.0, 3.0},  {0.0, 0, 0.0, 0.0, 0.0, 0.0},   {0.0, 0, 1.0, 0.0, 0.0, infinity},
        {0.0, 0, 0.0, -1.0, 0.0, infinity},
    };
    for (const auto& row : cases) {
        MaterialVonMises material(row.capacity);
        material.principalCapacities();
        // This index is global and selects the factor that check() divides by, so it must be set
        // before the call.
        clf::currentLoadCaseIndex() = row.loadCase;
        // The new reference hides the fixture's method of the same name, hence this->.
        auto& potential = this->potential(slab, 0, 0, 1, 0);
        potential.moment = row.moment;
        potential.torque = row.torque;
        potential.shear = row.shear;
        EXPECT_DOUBLE_EQ(material.check(&potential), row.expected)
            << row.capacity << " " << row.moment << " " << row.torque;
    }
    MaterialVonMises material(2.0);
    material.principalCapacities();
    // A plain potential connection carries no moment or torque to measure, and the result is 1.
    lo::PotentialConnection other(node(slab, 0, 0), node(slab, 1, 0));
    EXPECT_EQ(material.check(&other), 1.0);
}

TEST_F(VonMisesTest, NothingOnALineOfNoCapacityIsNoViolationOfItsZone)
{
    scenariosWithFactors({1.0});
    auto* material = new MaterialVonMises(0.0);
    material->principalCapacities();
    zelk::PhysicalDefinition definition(material);
    auto& slab = zone();
    // Here the check is reached through the zone's definitions, not by a direct call.
    slab.addPhysicalDefinition(&definition);
    auto& quiet = potential(slab, 0, 0, 1, 0);
    EXPECT_EQ(quiet.violation(&slab), 0.0);
    auto& loaded = potential(slab, 0, 0, 1, 0);
    loaded.moment = 1.0;
    EXPECT_EQ(loaded.violation(&slab), std::numeric_limits<double>::infinity());
    // The definition is a local variable while the slab belongs to the fixture, so it must be
    // detached before it goes out of scope.
    slab.removePhysicalDefinition(&definition);
}

TEST_F(VonMisesTest, MadeByNameFileEditorAndCopy)
{
    std::unique_ptr<clf::Parent> made(clf::Prototype::createByClassName(QStringLiteral("zelk::MaterialVonMises")));
    // Only a view of the object; made keeps ownership.
    auto* material = dynamic_cast<MaterialVonMises*>(made.get());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->momentCapacity(), 1.0);
    EXPECT_EQ(material->variableMask(nullptr, false), 28);
    EXPECT_EQ(material->diagramAfterClick(), 0);

    // Values differ from the default capacity of 1, so a read or copy that did nothing would show.
    MaterialVonMises source(2.5);
    source.setThickness(0.3);
    QDomDocument document;
    const QDomElement element = written(source, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("zelk_MaterialVonMises"));
    // Reading takes two steps: the element first, then the attributes, before the getters are
    // compared.
    material->readXml(element, true);
    material->readAttributes();
    EXPECT_EQ(material->momentCapacity(), 2.5);
    EXPECT_EQ(material->thickness(), 0.3);

    MaterialVonMises copy;
    copy.copyFrom(source);
    EXPECT_EQ(copy.momentCapacity(), 2.5);
    EXPECT_EQ(copy.thickness(), 0.3);

    clf::PEAttributes list;
    source.peAttributes(list);
    bool found = false;
    for (clf::PEAttrib* row : list)
        found = found || row->name().toQString() == QLatin1String("Mp");
    EXPECT_TRUE(found);
}

} // namespace
