// The square vover criterion: principal capacities, the capacities of a
// vover line by direction, floor and support, its two plastic rotations
// with their work, the check of a potential vover line, its file attributes
// and editor rows.
#include "MaterialFixture.h"

#include "clfbase/Numeric.h"
#include "zelk/MaterialSquareVoverCriterion.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernelObj/Prototype.h"

#include <cmath>
#include <limits>

namespace {

using zelk::MaterialSquareVoverCriterion;
using zelktest::MaterialFixture;

// Follows one material along the path a solve takes: six inputs become principal capacities, these
// give a line's sagging and hogging capacity, and the two capacities become either linear
// programme columns in buildLP or limits in check. Each test that uses line capacities calls
// principalCapacities first, since the constructor only takes the inputs. Results also depend on
// state outside the material: the static largest capacity of the slab, the current load case index
// and the ult::Matrix instance with its problems. The last tests leave the solve and cover file
// attributes, editor rows and copying.
class SquareVoverCriterionTest : public MaterialFixture {
protected:
    // The capacities of a vover line between the two points.
    std::pair<double, double> capacities(MaterialSquareVoverCriterion& material, double x1, double y1, double x2,
                                         double y2, lo::Zone* owner = nullptr)
    {
        // An owner is passed where the zone's own state matters, as with the common zone of a
        // partially fixed edge; otherwise any zone will do to hold the nodes.
        lo::Zone& at = owner ? *owner : zone();
        // No capacity is negative, so a -1 that comes back shows that the call left this output
        // unwritten.
        double sagging = -1.0;
        double hogging = -1.0;
        material.voverLineCapacities(node(at, x1, y1), node(at, x2, y2), sagging, hogging);
        return {sagging, hogging};
    }
};

TEST_F(SquareVoverCriterionTest, MadeByNameIsUnitIsotropic)
{
    // The made object is held through its base class, so the cast below also proves that the name
    // gives this very class.
    std::unique_ptr<clf::Parent> made(
        clf::Prototype::createByClassName(QStringLiteral("zelk::MaterialSquareVoverCriterion")));
    auto* material = dynamic_cast<MaterialSquareVoverCriterion*>(made.get());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->momentCapacity1Sag(), 1.0);
    EXPECT_EQ(material->momentCapacity1Hog(), 1.0);
    EXPECT_EQ(material->momentCapacity2Sag(), 1.0);
    EXPECT_EQ(material->momentCapacity2Hog(), 1.0);
    EXPECT_EQ(material->angle1(), 0.0);
    EXPECT_EQ(material->angle2(), 90.0);
    EXPECT_EQ(material->diagramAfterClick(), 2);
    EXPECT_EQ(material->diagramAfterSolve(), 0);
    // A vover line of this material has one unknown, its rotation; buildLP looks for the row of
    // that variable and adds nothing where it is absent.
    EXPECT_EQ(material->variableMask(nullptr, false), zelk::Rotation);

    material->principalCapacities();
    // With equal capacities every direction is principal, so the angle is a matter of convention:
    // the tie gives 45°, not 0°. Sine and cosine are kept in place of the angle, and atan2 turns
    // them back.
    EXPECT_NEAR(std::atan2(material->sagPrincipalSin(), material->sagPrincipalCos()), clf::pi / 4, 1e-12);
    EXPECT_NEAR(std::atan2(material->hogPrincipalSin(), material->hogPrincipalCos()), clf::pi / 4, 1e-12);
    for (double value : {material->sagPrincipal1(), material->sagPrincipal2(), material->hogPrincipal1(),
                         material->hogPrincipal2()})
        EXPECT_NEAR(value, 1.0, 1e-12);
    // An isotropic slab has the same capacity in every direction; (-3, 2) adds a line that lies on
    // neither an axis nor a diagonal.
    for (auto [x, y] : {std::pair<double, double>{1, 0}, {0, 1}, {1, 1}, {-3, 2}}) {
        const auto [sagging, hogging] = capacities(*material, 0, 0, x, y);
        EXPECT_NEAR(sagging, 1.0, 1e-12) << x << "," << y;
        EXPECT_NEAR(hogging, 1.0, 1e-12) << x << "," << y;
    }
}

TEST_F(SquareVoverCriterionTest, CapacityOfALineFollowsItsDirectionNotItsEnds)
{
    // The arguments run sag 1, sag 2, hog 1, hog 2, then the two angles: here sagging is 2 along x
    // and 1 along y, and hogging is 1 both ways.
    MaterialSquareVoverCriterion material(2, 1, 1, 1, 0, 90);
    material.principalCapacities();
    EXPECT_NEAR(std::atan2(material.sagPrincipalSin(), material.sagPrincipalCos()), 0.0, 1e-12);
    EXPECT_NEAR(material.sagPrincipal1(), 2.0, 1e-12);
    EXPECT_NEAR(material.sagPrincipal2(), 1.0, 1e-12);
    // The capacity is m1 cos² + m2 sin² of the line's angle. The diagonal has cos² = sin² = 0.5,
    // which gives 2 × 0.5 + 1 × 0.5 = 1.5.
    const struct {
        double x;
        double y;
        double sagging;
    } cases[] = {{1, 0, 2.0}, {0, 1, 1.0}, {1, 1, 1.5}, {-1, 0, 2.0}, {0, -1, 1.0}};
    for (const auto& row : cases) {
        EXPECT_NEAR(capacities(material, 0, 0, row.x, row.y).first, row.sagging, 1e-12) << row.x << "," << row.y;
        // The same line with its ends exchanged. Both direction components change sign and their
        // squares do not, so the order of a line's nodes must not matter.
        EXPECT_NEAR(capacities(material, row.x, row.y, 0, 0).first, row.sagging, 1e-12) << row.x << "," << row.y;
    }
    // Swapping the two directions changes nothing.
    MaterialSquareVoverCriterion swapped(1, 2, 1, 1, 90, 0);
    swapped.principalCapacities();
    EXPECT_NEAR(capacities(swapped, 0, 0, 1, 0).first, 2.0, 1e-12);
    // A direction off the axes and the diagonal: 2 × 0.36 + 1 × 0.64 = 1.36 from both definitions.
    EXPECT_NEAR(capacities(swapped, 0, 0, 0.6, 0.8).first, capacities(material, 0, 0, 0.6, 0.8).first, 1e-12);
}

// An angle is a direction: whole turns change nothing, and an angle too
// large to turn into radians still gives one.
TEST_F(SquareVoverCriterionTest, AnglesAreDirectionsWhateverTheirTurns)
{
    MaterialSquareVoverCriterion plain(2, 1, 1, 1, 0, 90);
    plain.principalCapacities();
    const struct {
        double angle1;
        // Less their whole turns, all three pairs are 0° and 90°: 720 is two turns, 450 is 360 +
        // 90, and -270 is 90 - 360.
        double angle2;
    } turned[] = {{720, 450}, {-360, -270}, {3600, 90}};
    for (const auto& row : turned) {
        MaterialSquareVoverCriterion material(2, 1, 1, 1, row.angle1, row.angle2);
        material.principalCapacities();
        for (const auto& [x, y] : {std::pair{1.0, 0.0}, std::pair{0.0, 1.0}, std::pair{0.6, 0.8}})
            EXPECT_NEAR(capacities(material, 0, 0, x, y).first, capacities(plain, 0, 0, x, y).first, 1e-9)
                << row.angle1 << "," << row.angle2;
    }
    // Multiplied by pi before the division by 180, each of these passes the largest double, about
    // 1.8e308; even 6e307 gives 1.88e308. The sine and cosine of infinity are NaN, which would
    // spread to every capacity.
    for (double huge : {1e308, -1e308, 6e307}) {
        MaterialSquareVoverCriterion material(2, 1, 1, 1, 0, huge);
        material.principalCapacities();
        for (const auto& [x, y] : {std::pair{1.0, 0.0}, std::pair{0.0, 1.0}, std::pair{0.6, 0.8}}) {
            const auto [sagging, hogging] = capacities(material, 0, 0, x, y);
            EXPECT_TRUE(std::isfinite(sagging) && std::isfinite(hogging)) << huge;
            EXPECT_GT(sagging, 0.0) << huge;
            // The direction such an angle stands for is not fixed here, only its bounds. Each
            // capacity is weighted by a squared cosine of at most 1, so the sum cannot pass 2 + 1
            // = 3 whatever the angle.
            EXPECT_LE(sagging, 3.0 + 1e-9) << huge;
        }
    }
}

// The floor is the lesser of a millionth of the slab's largest capacity
// (what the solve resolves) and 1e-4 of the definition's own largest.
TEST_F(SquareVoverCriterionTest, SmallCapacitiesAreRaisedToTheFloor)
{
    const struct {
        double sag1;
        double slabLargest; // 0: not known, the definition's own counts
        // With 1.0 in a slab of 10, the floor is the lesser of 1e-5 and 1e-4, so 1e-5; in a slab
        // of 1e6 it is the lesser of 1 and 1e-4, so 1e-4. A definition with no capacity at all has
        // a floor of 0 in any slab, so it is not given strength it lacks.
        double expected;
    } cases[] = {{1.0, 0.0, 1e-6}, {1.0, 1.0, 1e-6}, {1.0, 10.0, 1e-5}, {1.0, 100.0, 1e-4},
                 {1.0, 1e6, 1e-4},  {0.0, 0.0, 0.0},  {0.0, 100.0, 0.0}};
    for (const auto& row : cases) {
        MaterialSquareVoverCriterion::setSlabLargestCapacity(row.slabLargest);
        MaterialSquareVoverCriterion material(row.sag1, 0, 0, 0, 0, 90);
        material.principalCapacities();
        // The line runs along y, where the definition has no capacity, so the result is the floor
        // alone. Hogging is raised as well, although both hogging inputs are 0: the largest
        // capacity is taken over both senses.
        const auto [sagging, hogging] = capacities(material, 0, 0, 0, 1);
        EXPECT_DOUBLE_EQ(sagging, row.expected) << row.sag1 << " in " << row.slabLargest;
        EXPECT_DOUBLE_EQ(hogging, row.expected) << row.sag1 << " in " << row.slabLargest;
    }
    // The value is static and outlives the material. Left at 100, it would change the floors that
    // later tests expect from a definition's own largest capacity.
    MaterialSquareVoverCriterion::setSlabLargestCapacity(0.0);
}

TEST_F(SquareVoverCriterionTest, PartiallyFixedCommonZoneScalesByItsRatio)
{
    const struct {
        int support;
        bool product;
        bool common;
        // Only the first row meets all the conditions for the ratio: support index 7, the product
        // flag and a common zone. Each of the others misses one of them and keeps the full
        // capacity.
        double factor;
    } cases[] = {
        {7, true, true, 0.5}, {3, true, true, 1.0}, {4, true, true, 1.0},
        {7, false, true, 1.0}, {7, true, false, 1.0},
    };
    for (const auto& row : cases) {
        // Only the first capacity, so that the floor acts before the ratio.
        MaterialSquareVoverCriterion material(2, 0, 2, 0, 0, 90);
        material.principalCapacities();
        auto& slab = zone();
        auto& boundary = zone();
        boundary.setSupportTypeIndex(row.support);
        boundary.product = row.product;
        boundary.ratio = 0.5;
        slab.common = row.common ? &boundary : nullptr;
        const auto along = capacities(material, 0, 0, 1, 0, &slab);
        // Across the strong direction the raw capacity is 0 and the floor 2 × 1e-6. The ratio then
        // halves it to 1e-6; a floor applied after the ratio would leave 2e-6.
        const auto across = capacities(material, 0, 0, 0, 1, &slab);
        const std::string name = std::to_string(row.support) + (row.product ? " product" : "") +
                                 (row.common ? " common" : "");
        EXPECT_DOUBLE_EQ(along.first, 2.0 * row.factor) << name;
        EXPECT_DOUBLE_EQ(along.second, 2.0 * row.factor) << name;
        EXPECT_DOUBLE_EQ(across.first, 2e-6 * row.factor) << name;
    }
}

TEST_F(SquareVoverCriterionTest, NodesAtOnePlaceHaveNoCapacity)
{
    // Two nodes at one place have no direction to take a capacity for. The answer is exactly 0,
    // not the floor of 1e-6 that this unit material would otherwise get.
    MaterialSquareVoverCriterion material;
    material.principalCapacities();
    const auto [sagging, hogging] = capacities(material, 2, 3, 2, 3);
    EXPECT_EQ(sagging, 0.0);
    EXPECT_EQ(hogging, 0.0);
}

TEST_F(SquareVoverCriterionTest, TwoRotationsWithTheirWorkInEveryProblem)
{
    scenariosWithFactors({1.0, 1.5});
    // This length s is added to each line's own in the work terms: a line of length 2 counts as
    // 2.5.
    project->setSimplificationFactor(0.5);
    MaterialSquareVoverCriterion material(2, 1, 3, 1, 0, 90);
    material.principalCapacities();
    auto& slab = zone();
    auto* vover = line(slab, 0, 0, 2, 0);
    const int before = columnCount();
    material.buildLP(vover);
    const std::vector<mpl::Variable*> columns = columnsSince(before);
    ASSERT_EQ(columns.size(), 2u);
    mpl::Constraint* rotation = vover->constraint(zelk::Rotation);
    // The rotation is split into two columns that cannot be negative, one for each sense, so that
    // each can carry its own capacity. Their difference, sagging minus hogging, is the line's
    // rotation.
    EXPECT_EQ(in(columns[0], rotation), 1.0);
    EXPECT_EQ(in(columns[1], rotation), -1.0);
    for (mpl::Variable* column : columns) {
        EXPECT_EQ(column->lowerBound(), 0.0);
        EXPECT_EQ(column->upperBound(), mpl::infinity);
    }
    // m⁺ 2 and m⁻ 3 along x, L + s = 2.5.
    const struct {
        int problem;
        double factor;
    } cases[] = {{0, 1.0}, {1, 1.5}};
    // Each problem has its own scenario's factor as divisor. Sagging costs 2 × 2.5 = 5 in problem
    // 0 and 5 / 1.5 = 3.33 in problem 1; hogging costs 7.5 and 5.
    for (const auto& row : cases) {
        EXPECT_DOUBLE_EQ(in(columns[0], work(row.problem)), 2.0 * 2.5 / row.factor) << row.problem;
        EXPECT_DOUBLE_EQ(in(columns[1], work(row.problem)), 3.0 * 2.5 / row.factor) << row.problem;
    }
}

TEST_F(SquareVoverCriterionTest, NoTermsForOtherConnectionsOrWithoutRotationRow)
{
    scenariosWithFactors({1.0});
    MaterialSquareVoverCriterion material;
    material.principalCapacities();
    auto& slab = zone();
    auto& sliding = zone(zelk::ShearDisplacement);
    // Three reasons to add nothing: a connection of another class, a line in a zone whose variable
    // is a shear displacement and so has no rotation row, and null. None of them throws.
    lo::Connection* cases[] = {line<zelktest::OtherConnection>(slab, 0, 0, 1, 0), line(sliding, 0, 0, 1, 0),
                               nullptr};
    for (lo::Connection* connection : cases) {
        const int before = columnCount();
        material.buildLP(connection);
        EXPECT_EQ(columnCount(), before);
    }
}

TEST_F(SquareVoverCriterionTest, ZeroCapacitiesEnterNoWork)
{
    scenariosWithFactors({1.0});
    MaterialSquareVoverCriterion material(0, 0, 0, 0, 0, 90);
    material.principalCapacities();
    auto* vover = line(zone(), 0, 0, 1, 0);
    const int before = columnCount();
    material.buildLP(vover);
    const std::vector<mpl::Variable*> columns = columnsSince(before);
    ASSERT_EQ(columns.size(), 2u);
    // The one coefficient left is the ±1 in the rotation row. The line may still turn, but without
    // dissipating work, and no explicit zeros are stored in the work rows.
    for (mpl::Variable* column : columns)
        EXPECT_EQ(column->coefficientCount(), 1);
}

TEST_F(SquareVoverCriterionTest, FactorListThatDoesNotFitGivesNoTermsAndOneErrorLine)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::vector<double> factors;
        // The first row has two problems for one factor. The others have matching counts but a
        // factor that cannot be a divisor: zero, negative or NaN.
        int extraProblems;
    } cases[] = {{{1.0}, 1}, {{1.0, 0.0}, 0}, {{-1.5}, 0}, {{nan}, 0}};
    for (const auto& row : cases) {
        // The matrix is shared, so problems left from the row before would upset the count this
        // row is about.
        ult::Matrix::deleteInstance();
        project->setLoadCaseCount(1);
        if (row.factors.size() == 2)
            scenariosWithFactors({1.0, 0.0});
        else
            scenariosWithFactors({row.factors[0]});
        problems(static_cast<int>(row.factors.size()) + row.extraProblems);
        MaterialSquareVoverCriterion material;
        material.setName(clf::String("Slab B"));
        material.principalCapacities();
        auto& slab = zone();
        auto* first = line(slab, 0, 0, 1, 0);
        auto* second = line(slab, 0, 0, 0, 1);
        const int before = columnCount();
        const QString output = captured([&] {
            material.buildLP(first);
            material.buildLP(second);
        });
        EXPECT_EQ(columnCount(), before);
        // Two lines were refused but only one message appears, so a large slab does not repeat it
        // for each of its lines. The message names the definition at fault.
        EXPECT_EQ(output.count(QStringLiteral("clf::Error")), 1) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("\"Slab B\""))) << output.toStdString();
    }
}

TEST_F(SquareVoverCriterionTest, CheckAgainstSaggingAndHoggingCapacities)
{
    scenariosWithFactors({1.0, 2.0});
    MaterialSquareVoverCriterion material(4, 1, 2, 1, 0, 90);
    material.principalCapacities();
    auto& slab = zone();
    // Along x, length 1, factor 2: M⁺ = 2, M⁻ = 1.
    clf::currentLoadCaseIndex() = 1;
    // The signs are crossed: a positive moment is held against hogging (1) and a negative one
    // against sagging (2). So 3 gives 3 / 1 = 3 and -3 gives 3 / 2 = 1.5. A moment within its
    // capacity gives 0, not its ratio, and -2, exactly at the limit, still counts as within.
    const struct {
        double moment;
        double ratio;
    } cases[] = {{1.0, 0.0}, {-2.0, 0.0}, {3.0, 3.0}, {-3.0, 1.5}, {0.0, 0.0}};
    for (const auto& row : cases) {
        // The qualifier is needed: the new variable hides the fixture's method of the same name
        // from its own initialiser onwards.
        auto& potential = this->potential(slab, 0, 0, 1, 0);
        potential.moment = row.moment;
        EXPECT_DOUBLE_EQ(material.check(&potential), row.ratio) << row.moment;
    }
    lo::PotentialConnection other(node(slab, 0, 0), node(slab, 1, 0));
    // A potential connection of another class and a null one both give 1.0, which differs from the
    // 0 of a line within its capacity.
    EXPECT_EQ(material.check(&other), 1.0);
    EXPECT_EQ(material.check(static_cast<lo::PotentialConnection*>(nullptr)), 1.0);
    // A load case the factor list does not hold is the standard range error.
    clf::currentLoadCaseIndex() = 2;
    EXPECT_THROW(material.check(&potential(slab, 0, 0, 1, 0)), std::out_of_range);
}

TEST_F(SquareVoverCriterionTest, CheckWithoutCapacityIsZeroOnlyForNoMoment)
{
    scenariosWithFactors({1.0});
    MaterialSquareVoverCriterion material(0, 0, 0, 0, 0, 90);
    material.principalCapacities();
    auto& slab = zone();
    auto& potential = this->potential(slab, 0, 0, 1, 0);
    // Zero moment over zero capacity would be NaN as a plain quotient, so this case has to be
    // decided before dividing.
    EXPECT_EQ(material.check(&potential), 0.0);
    potential.moment = 0.5;
    // Any moment at all on a line without capacity exceeds it without bound, in either sense.
    EXPECT_EQ(material.check(&potential), std::numeric_limits<double>::infinity());
    potential.moment = -0.5;
    EXPECT_EQ(material.check(&potential), std::numeric_limits<double>::infinity());
}

TEST_F(SquareVoverCriterionTest, AllSixAttributesWrittenAndMissingOnesTakeTheMadeByNameValues)
{
    // These are the very values a material made by name starts with, so the test also shows that
    // attributes equal to the defaults are still written.
    MaterialSquareVoverCriterion material(1, 1, 1, 1, 0, 90);
    QDomDocument document;
    const QDomElement element = written(material, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("zelk_MaterialSquareVoverCriterion"));
    const char* names[] = {"momentCapacity1Sag", "momentCapacity1Hog", "momentCapacity2Sag",
                           "momentCapacity2Hog", "angle1", "angle2"};
    for (const char* name : names)
        EXPECT_TRUE(element.hasAttribute(QString::fromLatin1(name))) << name;

    // Another material's values, each attribute in turn left out.
    MaterialSquareVoverCriterion other(3, 4, 5, 6, 30, 120);
    QDomDocument otherDocument;
    const QDomElement full = written(other, otherDocument);
    const double madeByName[] = {1, 1, 1, 1, 0, 90};
    for (int left = 0; left < 6; ++left) {
        // QDomElement copies share one node. Without the deep clone, each removal would stay in
        // the full element and the attributes would vanish one after another.
        QDomElement copy = full.cloneNode(true).toElement();
        copy.removeAttribute(QString::fromLatin1(names[left]));
        std::unique_ptr<clf::Parent> made(
            clf::Prototype::createByClassName(QStringLiteral("zelk::MaterialSquareVoverCriterion")));
        auto* read = dynamic_cast<MaterialSquareVoverCriterion*>(made.get());
        ASSERT_NE(read, nullptr);
        read->readXml(copy, true);
        read->readAttributes();
        const double values[] = {read->momentCapacity1Sag(), read->momentCapacity1Hog(), read->momentCapacity2Sag(),
                                 read->momentCapacity2Hog(), read->angle1(),             read->angle2()};
        // In attribute order, not constructor order: sag 1 and hog 1 come before sag 2, hence 3,
        // 5, 4, 6 from the arguments 3, 4, 5, 6. With momentCapacity1Hog left out, the second
        // value must be 1 and the rest stay as given.
        const double given[] = {3, 5, 4, 6, 30, 120};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(values[i], i == left ? madeByName[i] : given[i]) << names[left] << " " << names[i];
    }
}

TEST_F(SquareVoverCriterionTest, EditorRowsMp1ToMp6WithTheirLabels)
{
    MaterialSquareVoverCriterion material;
    clf::PEAttributes list;
    material.peAttributes(list);
    QStringList keys;
    QStringList labels;
    for (clf::PEAttrib* row : list) {
        // Rows with other sort keys are passed over; those kept stay in list order, so the
        // comparison below also fixes the order in which the rows are added.
        if (row->sortKey().startsWith(QLatin1String("MP"))) {
            keys << row->sortKey();
            labels << row->name().toQString();
        }
    }
    EXPECT_EQ(keys, (QStringList{"MP1", "MP2", "MP3", "MP4", "MP5", "MP6"}));
    // Stops the test before the indexing below if a row is missing. The labels are compared by
    // their beginnings only, so text after these does not matter.
    ASSERT_EQ(labels.size(), 6);
    EXPECT_TRUE(labels[0].startsWith(QLatin1String("First: M<sub>p</sub><sup>+</sup>"))) << labels[0].toStdString();
    EXPECT_TRUE(labels[1].startsWith(QLatin1String("First: M<sub>p</sub><sup>&minus;</sup>")));
    EXPECT_TRUE(labels[2].startsWith(QLatin1String("First: Angle <font size=\"3\" face = \"Symbol\">b</font>")));
    EXPECT_TRUE(labels[3].startsWith(QLatin1String("Second: M<sub>p</sub><sup>+</sup>")));
    EXPECT_TRUE(labels[5].startsWith(QLatin1String("Second: Angle")));
}

TEST_F(SquareVoverCriterionTest, CopyTakesTheInputsAndFromAnotherClassOnlyTheCommonPart)
{
    MaterialSquareVoverCriterion source(3, 4, 5, 6, 30, 120);
    source.setThickness(0.3);
    MaterialSquareVoverCriterion target;
    target.copyFrom(source);
    EXPECT_EQ(target.momentCapacity1Sag(), 3.0);
    EXPECT_EQ(target.momentCapacity2Sag(), 4.0);
    EXPECT_EQ(target.momentCapacity1Hog(), 5.0);
    EXPECT_EQ(target.momentCapacity2Hog(), 6.0);
    EXPECT_EQ(target.angle1(), 30.0);
    EXPECT_EQ(target.angle2(), 120.0);
    EXPECT_EQ(target.thickness(), 0.3);

    // A plain material has no moment capacities to give: the thickness is taken over, while the
    // capacity of 3 from the earlier copy stays and is not reset to 1.
    zelk::Material plain;
    plain.setThickness(0.4);
    target.copyFrom(plain);
    EXPECT_EQ(target.thickness(), 0.4);
    EXPECT_EQ(target.momentCapacity1Sag(), 3.0);
}

} // namespace
