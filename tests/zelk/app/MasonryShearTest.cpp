// The masonry-shear material: its defaults, file and editor rows, the
// sliding and twisting parts of a vover line with their work from the
// friction law, the free rotation on a masonry-shear Simple zone, and no
// check and no CSV record of its own.
#include "MaterialFixture.h"

#include "zelk/MaterialMasonryShear.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernelObj/Prototype.h"

namespace {

using zelk::MaterialMasonryShear;
using zelktest::MaterialFixture;

// Most tests here drive buildLP() on one vover line. The zone's mask decides which rows the line
// has, columnCount() before and columnsSince() after pick out the columns the call adds, and in()
// reads their coefficients in a row. principalCapacities() comes after the setters and before
// buildLP().
class MasonryShearTest : public MaterialFixture {};

TEST_F(MasonryShearTest, DefaultsWrittenAndShownWithoutUnitWeight)
{
    std::unique_ptr<clf::Parent> made(clf::Prototype::createByClassName(QStringLiteral("zelk::MaterialMasonryShear")));
    auto* material = dynamic_cast<MaterialMasonryShear*>(made.get());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shearStrength(), 0.0);
    EXPECT_EQ(material->frictionCoef(), 0.4);
    EXPECT_EQ(material->maxShearStrength(), 1.0);
    EXPECT_EQ(material->thickness(), 0.25);
    EXPECT_EQ(material->variableMask(nullptr, false), 20);
    EXPECT_TRUE(material->hasThickness());
    EXPECT_FALSE(material->hasUnitWeight());
    EXPECT_FALSE(material->capacitiesEditable());

    QDomDocument document;
    const QDomElement element = written(*material, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("zelk_MaterialMasonryShear"));
    EXPECT_EQ(element.attribute(QStringLiteral("shearStrength")), QStringLiteral("0"));
    EXPECT_EQ(element.attribute(QStringLiteral("frictionCoef")), QStringLiteral("0.4"));
    EXPECT_EQ(element.attribute(QStringLiteral("maxShearStrength")), QStringLiteral("1"));

    clf::PEAttributes list;
    material->peAttributes(list);
    QStringList keys;
    for (clf::PEAttrib* row : list)
        keys << row->sortKey();
    for (const char* shown : {"Initial shear stress (#P)", "Friction Coefficient", "Max. shear stress (#P)",
                              "Thickness (#L)"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(shown))) << shown;
    // hasUnitWeight() is false above, and the editor must agree by leaving this row out.
    EXPECT_FALSE(keys.contains(QStringLiteral("UnitWeight")));
}

// For a line along x of length l, the weight N gives σ = N / (t l), the shear stress is τ =
// min(initial + friction × σ, cap), the sliding work τ t l and the twisting work τ t l² / 6. With
// t = 0.25, l = 2 and τ = 1 these are 0.5 and 0.1667.
TEST_F(MasonryShearTest, SlidingAndTwistingPaidByTheFrictionLaw)
{
    // A line along y takes the initial stress without the weight's share, 0.2 × 0.25 × 2 = 0.1,
    // and has no twisting work. The cap also cuts an initial stress above it, 2.0 to 1.5. There is
    // no floor at zero: friction -0.01 gives τ = -0.01 × 20 = -0.2 and negative work.
    const struct {
        const char* name;
        double x2;
        double y2;
        double weight;
        double initial;
        double friction;
        double cap;
        double shear;
        double torsion;
    } cases[] = {
        // σ = 10 / (0.25 × 2) = 20, τ = min(8, 1) = 1.
        {"along x", 2, 0, 10, 0, 0.4, 1.0, 0.5, 0.25 * 2.0 / 6.0 * 2.0},
        {"along y", 0, 2, 10, 0.2, 0.4, 1.0, 0.1, 0.0},
        {"no weight, no initial stress", 2, 0, 0, 0, 0.4, 1.0, 0.0, 0.0},
        {"at the cap", 2, 0, 0, 1.0, 0.4, 1.0, 0.5, 0.25 * 2.0 / 6.0 * 2.0},
        {"cap below the initial stress", 2, 0, 0, 2.0, 0.4, 1.5, 0.75, 0.25 * 1.5 * 2.0 / 6.0 * 2.0},
        {"negative friction taken", 2, 0, 10, 0.0, -0.01, 1.0, -0.1, -0.2 * 0.25 * 2.0 / 6.0 * 2.0},
    };
    for (const auto& row : cases) {
        // The matrix is one shared instance; dropping it keeps the columns of one row out of the
        // next, and the load case and scenario are then set again.
        ult::Matrix::deleteInstance();
        project->setLoadCaseCount(1);
        scenariosWithFactors({1.0});
        MaterialMasonryShear material;
        material.setShearStrength(row.initial);
        material.setFrictionCoef(row.friction);
        material.setMaxShearStrength(row.cap);
        material.principalCapacities();
        auto& wall = zone(zelk::ShearDisplacement | zelk::TorsionalRotation);
        wall.weight = row.weight;
        auto* vover = line(wall, 0, 0, row.x2, row.y2);
        const int before = columnCount();
        material.buildLP(vover);
        const std::vector<mpl::Variable*> columns = columnsSince(before);
        ASSERT_EQ(columns.size(), 4u) << row.name;
        mpl::Constraint* rows[] = {vover->constraint(zelk::ShearDisplacement),
                                   vover->constraint(zelk::TorsionalRotation)};
        // Columns come in pairs, sliding at 0 and 1, twisting at 2 and 3: i / 2 picks the row and
        // i % 2 the sign. Both signs carry the same work, so either direction costs the same.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(in(columns[i], rows[i / 2]), i % 2 == 0 ? 1.0 : -1.0) << row.name << " " << i;
            const double expected = i < 2 ? row.shear : row.torsion;
            EXPECT_NEAR(in(columns[i], work(0)), expected, 1e-14) << row.name << " " << i;
            // A zero work coefficient is not stored, which leaves the column its entry of 1 or -1
            // alone, as for the twisting columns of the line along y.
            EXPECT_EQ(columns[i]->coefficientCount(), expected == 0.0 ? 1 : 2) << row.name << " " << i;
        }
    }
}

TEST_F(MasonryShearTest, WorkOfEachProblemDividedByItsFactor)
{
    // The factor returns to 1.0 in the third problem, so a division carried over from the second
    // would show: the sliding work goes 0.5, 0.333, 0.5.
    scenariosWithFactors({1.0, 1.5, 1.0});
    MaterialMasonryShear material;
    material.principalCapacities();
    auto& wall = zone(zelk::ShearDisplacement | zelk::TorsionalRotation);
    wall.weight = 10.0;
    auto* vover = line(wall, 0, 0, 2, 0);
    const int before = columnCount();
    material.buildLP(vover);
    const std::vector<mpl::Variable*> columns = columnsSince(before);
    ASSERT_EQ(columns.size(), 4u);
    const double factors[] = {1.0, 1.5, 1.0};
    for (int problem = 0; problem < 3; ++problem) {
        EXPECT_NEAR(in(columns[0], work(problem)), 0.5 / factors[problem], 1e-14) << problem;
        EXPECT_NEAR(in(columns[3], work(problem)), 0.25 * 2.0 / 6.0 * 2.0 / factors[problem], 1e-14) << problem;
    }
}

TEST_F(MasonryShearTest, FreeRotationOnlyWhereTheStartZoneIsAMasonryShearSimpleZone)
{
    scenariosWithFactors({1.0});
    MaterialMasonryShear material;
    material.principalCapacities();
    // Six columns are the free rotation pair, then sliding, then twisting. The pair needs both the
    // zone's flag and a Rotation row. The last case shows that twisting depends on the shear row:
    // without it no twisting columns are made, though the mask has TorsionalRotation.
    const struct {
        const char* name;
        bool fixed;
        int mask;
        size_t columns;
        bool rotations;
    } cases[] = {
        {"simple zone", true, zelk::allVoverLineVariables, 6, true},
        {"other zone", false, zelk::allVoverLineVariables, 4, false},
        {"simple zone, no rotation row", true, zelk::ShearDisplacement | zelk::TorsionalRotation, 4, false},
        {"simple zone, no shear row", true, zelk::Rotation | zelk::TorsionalRotation, 2, true},
    };
    for (const auto& row : cases) {
        auto& wall = zone(row.mask);
        wall.fixedMasonryShear = row.fixed;
        wall.weight = 10.0;
        auto* vover = line(wall, 0, 0, 2, 0);
        const int before = columnCount();
        material.buildLP(vover);
        const std::vector<mpl::Variable*> columns = columnsSince(before);
        ASSERT_EQ(columns.size(), row.columns) << row.name;
        if (!row.rotations)
            continue;
        mpl::Constraint* rotation = vover->constraint(zelk::Rotation);
        EXPECT_EQ(in(columns[0], rotation), 1.0) << row.name;
        EXPECT_EQ(in(columns[1], rotation), -1.0) << row.name;
        // A single coefficient means the column stands in the rotation row and has no work, which
        // is what makes the rotation free.
        EXPECT_EQ(columns[0]->coefficientCount(), 1) << row.name;
        EXPECT_EQ(columns[1]->coefficientCount(), 1) << row.name;
        if (row.columns == 6) {
            EXPECT_EQ(in(columns[2], vover->constraint(zelk::ShearDisplacement)), 1.0) << row.name;
        }
    }
}

TEST_F(MasonryShearTest, NodesAtOnePlaceGiveNoWorkAndNoNumberThatIsNone)
{
    scenariosWithFactors({1.0});
    MaterialMasonryShear material;
    // A nonzero initial stress makes sure that the missing work comes from the zero length, which
    // is also a zero divisor for the weight.
    material.setShearStrength(0.5);
    material.principalCapacities();
    auto& wall = zone(zelk::ShearDisplacement | zelk::TorsionalRotation);
    wall.weight = 10.0;
    auto* vover = line(wall, 1, 1, 1, 1);
    const int before = columnCount();
    const QString output = captured([&] { material.buildLP(vover); });
    const std::vector<mpl::Variable*> columns = columnsSince(before);
    ASSERT_EQ(columns.size(), 4u);
    for (mpl::Variable* column : columns)
        EXPECT_EQ(column->coefficientCount(), 1);
    EXPECT_FALSE(output.contains(QStringLiteral("clf::Error"))) << output.toStdString();
}

TEST_F(MasonryShearTest, NeverViolatedAndNoCsvRecord)
{
    scenariosWithFactors({1.0});
    MaterialMasonryShear material;
    material.principalCapacities();
    // The this-> is needed because the new variable already hides the method of the same name
    // within its own initialiser.
    auto& potential = this->potential(zone(), 0, 0, 1, 0);
    potential.moment = 100.0;
    potential.shear = 100.0;
    EXPECT_EQ(material.check(&potential), 0.0);

    QStringList lines;
    EXPECT_TRUE(material.csvFields(lines, true).isEmpty());
    EXPECT_TRUE(lines.isEmpty());
    const int definitions = project->defaultPhysicalDefinitions()->count();
    // Even a record that gives Masonry Shear as its type yields 0 and adds no definition, which
    // the count taken before confirms.
    EXPECT_EQ(material.readCsvFields({QStringLiteral("Shear"), QStringLiteral("Masonry Shear")},
                                     {QStringLiteral("Name"), QStringLiteral("Type")}),
              0);
    EXPECT_EQ(project->defaultPhysicalDefinitions()->count(), definitions);
}

} // namespace
