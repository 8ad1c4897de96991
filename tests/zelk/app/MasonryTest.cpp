// The masonry material: its strengths along x and y, the weight above a
// vover line added to the first, its terms as the square criterion's,
// copies with their own grid, the override reference in the file, the
// "Change..." action and its editor rows.
#include "MaterialFixture.h"
#include "StressGrid.h"

#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialOpening.h"

#include "kernelObj/SpatialValues.h"
#include "obj/GridValues.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernelObj/Prototype.h"

#include <cmath>

namespace {

using zelk::MaterialMasonry;
using zelktest::MaterialFixture;

// Tests reach the strengths in two ways: capacities() asks voverLineCapacities() directly for a
// line's two values, and the work test reads the columns that buildLP() adds. A change of grid or
// depth flag is followed by principalCapacities() before capacities are asked for.
class MasonryTest : public MaterialFixture {
protected:
    // The material's capacities of a line between the points in a zone with
    // the weight above every line.
    std::pair<double, double> capacities(MaterialMasonry& material, double x1, double y1, double x2, double y2,
                                         double weight, int* weightCalls = nullptr)
    {
        auto& wall = zone();
        wall.weight = weight;
        // Impossible start values, so a capacity the call leaves unset comes out as -1 and not as
        // a plausible zero.
        double sagging = -1.0;
        double hogging = -1.0;
        material.voverLineCapacities(node(wall, x1, y1), node(wall, x2, y2), sagging, hogging);
        if (weightCalls)
            *weightCalls = wall.weightCalls;
        return {sagging, hogging};
    }
    static QStringList editorKeys(const MaterialMasonry& material)
    {
        clf::PEAttributes list;
        material.peAttributes(list);
        QStringList keys;
        for (clf::PEAttrib* row : list)
            keys << row->sortKey();
        return keys;
    }
};

// A line along x has (f1 + weight / (t l)) t² / 6, here (0.5 + 0.3 / 0.2) × 0.01 / 6 = 0.00333; a
// line along y has f2 t² / 6 and does not ask for the weight. At 45° each counts one half, with
// the weight spread over the projected length: 0.3 / (0.1 × 1) = 3.
TEST_F(MasonryTest, CapacityFromTheStrengthsAndTheWeightAbove)
{
    const double modulus = 0.01 / 6.0;
    // At the top edge the weight is asked for and found to be 0, so weighs is still true. In the
    // last case f1 = 0 is raised to 1e-8 × f2 before the weight is added, so the tiny floor stays
    // in the sum.
    const struct {
        const char* name;
        double f1;
        double x2;
        double y2;
        double weight;
        double expected;
        bool weighs;
    } cases[] = {
        {"along y", 0.5, 0, 2, 7.0, 0.2 * modulus, false},
        {"along x", 0.5, 2, 0, 0.3, (0.5 + 0.3 / (0.1 * 2.0)) * modulus, true},
        {"reversed", 0.5, -2, 0, 0.3, (0.5 + 0.3 / (0.1 * 2.0)) * modulus, true},
        // At 45° the projection is 1: the mean of the x value and the y value.
        {"at 45", 0.5, 1, 1, 0.3, ((0.5 + 0.3 / 0.1) * modulus + 0.2 * modulus) / 2.0, true},
        {"top edge", 0.5, 2, 0, 0.0, 0.5 * modulus, true},
        {"f1 floored first", 0.0, 2, 0, 0.3, (1e-8 * 0.2 + 0.3 / (0.1 * 2.0)) * modulus, true},
    };
    for (const auto& row : cases) {
        MaterialMasonry material(row.f1, 0.2);
        material.setThickness(0.1);
        material.principalCapacities();
        int calls = 0;
        const auto [sagging, hogging] = capacities(material, 0, 0, row.x2, row.y2, row.weight, &calls);
        EXPECT_NEAR(sagging, row.expected, 1e-15) << row.name;
        EXPECT_EQ(hogging, sagging) << row.name;
        EXPECT_EQ(calls > 0, row.weighs) << row.name;
    }
}

// Both cases would divide the weight by t l = 0. Without thickness the capacity is 0 and the
// weight is not even asked for; with both ends at one point it is 0 as well.
TEST_F(MasonryTest, NoThicknessOrNoLengthNoCapacity)
{
    MaterialMasonry material(0.5, 0.2);
    material.setThickness(0.0);
    material.principalCapacities();
    int calls = 0;
    EXPECT_EQ(capacities(material, 0, 0, 2, 0, 5.0, &calls).first, 0.0);
    EXPECT_EQ(calls, 0);
    material.setThickness(0.1);
    EXPECT_EQ(capacities(material, 1, 1, 1, 1, 5.0).first, 0.0);
}

// The angles set here must have no effect: the cosines and sines stay 1 and 0, not those of 30° or
// 75°, and sagging and hogging share the same two strengths.
TEST_F(MasonryTest, PrincipalDirectionsAreXWhateverTheAngles)
{
    MaterialMasonry material(0.5, 0.2);
    material.setAngle1(30.0);
    material.setAngle2(75.0);
    material.principalCapacities();
    EXPECT_EQ(material.sagPrincipal1(), 0.5);
    EXPECT_EQ(material.hogPrincipal1(), 0.5);
    EXPECT_EQ(material.sagPrincipal2(), 0.2);
    EXPECT_EQ(material.hogPrincipal2(), 0.2);
    EXPECT_EQ(material.sagPrincipalCos(), 1.0);
    EXPECT_EQ(material.sagPrincipalSin(), 0.0);
    EXPECT_EQ(material.hogPrincipalCos(), 1.0);
    EXPECT_EQ(material.hogPrincipalSin(), 0.0);
    EXPECT_EQ(material.variableMask(nullptr, false), zelk::Rotation);
}

TEST_F(MasonryTest, EqualWorkForBothRotations)
{
    scenariosWithFactors({1.0, 2.0});
    MaterialMasonry material(0.5, 0.2);
    material.setThickness(0.1);
    material.principalCapacities();
    auto& wall = zone();
    wall.weight = 0.3;
    auto* vover = line(wall, 0, 0, 2, 0);
    const int before = columnCount();
    material.buildLP(vover);
    const std::vector<mpl::Variable*> columns = columnsSince(before);
    ASSERT_EQ(columns.size(), 2u);
    const double capacity = (0.5 + 0.3 / 0.2) * 0.01 / 6.0;
    for (int problem : {0, 1}) {
        // The work is capacity times length over the load factor: 0.00333 × 2 = 0.00667 in the
        // first problem and half of that in the second. problem + 1 equals the factor just because
        // the factors are 1.0 and 2.0.
        EXPECT_NEAR(in(columns[0], work(problem)), capacity * 2.0 / (problem + 1), 1e-15);
        EXPECT_EQ(in(columns[1], work(problem)), in(columns[0], work(problem)));
    }
}

TEST_F(MasonryTest, CopyGetsAGridOfItsOwnInTheProject)
{
    auto* grid = new clf::GridValues(true, 3.0);
    project->spatialValues()->add(grid);
    MaterialMasonry source(0.3, 0.9);
    source.setStressIncreaseWithDepth(false);
    source.setOverridenStresses(grid);

    MaterialMasonry copy;
    copy.copyFrom(source);
    EXPECT_EQ(copy.flexuralTensileStrength1(), 0.3);
    EXPECT_EQ(copy.flexuralTensileStrength2(), 0.9);
    EXPECT_FALSE(copy.stressIncreaseWithDepth());
    auto* own = dynamic_cast<clf::GridValues*>(copy.overridenStresses());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, grid);
    EXPECT_EQ(own->parent(), project);
    EXPECT_EQ(project->spatialValues()->count(), 2);
    // Changing the copy's value while the source's stays 3.0 shows that the two grids do not share
    // their values.
    own->gridValues()->at(0)->setValue(8.0);
    EXPECT_EQ(grid->gridValues()->at(0)->value(), 3.0);

    // A source without grid leaves the reference as it was.
    MaterialMasonry plain;
    copy.copyFrom(plain);
    EXPECT_EQ(copy.overridenStresses(), own);
    // From another class only the common part; no grid is made.
    MaterialMasonry untouched;
    zelk::MaterialSquareVoverCriterion square(3, 3, 3, 3, 0, 90);
    square.setThickness(0.4);
    untouched.copyFrom(square);
    EXPECT_EQ(untouched.thickness(), 0.4);
    EXPECT_EQ(untouched.flexuralTensileStrength1(), 1.0);
    // Still two: neither the copy from a material without a grid nor the one from another class
    // adds any.
    EXPECT_EQ(project->spatialValues()->count(), 2);
}

TEST_F(MasonryTest, OverrideReferenceWrittenOnlyWhenSetAndReadOnlyAsSpatialValues)
{
    MaterialMasonry bare(0.3, 0.9);
    QDomDocument document;
    const QDomElement element = written(bare, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("zelk_MaterialMasonry"));
    for (const char* name : {"flexuralTensileStrength1", "flexuralTensileStrength2", "stressIncreaseWithDepth"})
        EXPECT_TRUE(element.hasAttribute(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("overridenStresses")));

    auto* grid = new clf::GridValues(true, 1.0);
    project->spatialValues()->add(grid);
    bare.setOverridenStresses(grid);
    QDomDocument withGrid;
    QDomElement referencing = written(bare, withGrid);
    EXPECT_EQ(referencing.attribute(QStringLiteral("overridenStresses")).toInt(), grid->key());

    // A key that names an object of another class reads as none.
    auto* other = new zelk::MaterialOpening;
    // The holder keeps the object alive through the read, so the key names an object that exists
    // but is of the wrong class.
    std::unique_ptr<zelk::MaterialOpening> holder(other);
    referencing.setAttribute(QStringLiteral("overridenStresses"), QString::number(other->key()));
    MaterialMasonry read;
    // A grid is set first, so the null afterwards must come from the read. The strength read as
    // 0.3 shows that a refused reference does not stop the other attributes.
    read.setOverridenStresses(grid);
    read.readXml(referencing, true);
    read.readAttributes();
    EXPECT_EQ(read.overridenStresses(), nullptr);
    EXPECT_EQ(read.flexuralTensileStrength1(), 0.3);
}

TEST_F(MasonryTest, ChangeActionFollowsTheDialog)
{
    zelk::MaterialHooks& hooks = zelk::MaterialHooks::instance();
    MaterialMasonry material;
    // Headless: nothing changes and the new grid is not kept.
    material.changeOverridenStresses();
    EXPECT_EQ(material.overridenStresses(), nullptr);
    EXPECT_EQ(material.overridenStressesText(), QStringLiteral("False"));

    bool wasNew = false;
    double firstValue = 0.0;
    // Plays the dialog. Returning true accepts, and kept then tells the material which grid to
    // refer to; putting a new grid into the project is left to the hook.
    hooks.editStressGrid = [&](clf::GridValues& grid, bool isNew, clf::GridValues*& kept) {
        wasNew = isNew;
        firstValue = grid.gridValues()->at(0)->value();
        project->spatialValues()->add(&grid);
        kept = &grid;
        return true;
    };
    material.changeOverridenStresses();
    EXPECT_TRUE(wasNew);
    EXPECT_EQ(firstValue, 1.0);
    clf::SpatialValues* made = material.overridenStresses();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(material.overridenStressesText(), QStringLiteral("True (user-defined stresses)"));

    // The grid it holds is edited as it is; a cancel leaves the reference.
    material.changeOverridenStresses();
    EXPECT_FALSE(wasNew);
    EXPECT_EQ(material.overridenStresses(), made);
    hooks.editStressGrid = [](clf::GridValues&, bool, clf::GridValues*&) { return false; };
    material.changeOverridenStresses();
    EXPECT_EQ(material.overridenStresses(), made);
    // A new grid the dialog discards leaves no reference.
    hooks.editStressGrid = [](clf::GridValues& grid, bool isNew, clf::GridValues*& kept) {
        // On acceptance a new grid is the hook's to dispose of, so it deletes the grid and reports
        // none through kept. A grid that is not new belongs to the project and is left alone.
        if (isNew)
            delete &grid;
        kept = nullptr;
        return true;
    };
    MaterialMasonry fresh;
    fresh.changeOverridenStresses();
    EXPECT_EQ(fresh.overridenStresses(), nullptr);
}

TEST_F(MasonryTest, EditorShowsTheStrengthsAndTheStressRowsNotTheCapacitiesNorTheAdvancedGroup)
{
    const MaterialMasonry material;
    const QStringList keys = editorKeys(material);
    EXPECT_TRUE(keys.contains(QStringLiteral("f1"))) << keys.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(keys.contains(QStringLiteral("f2")));
    EXPECT_TRUE(keys.contains(QStringLiteral("Thickness (#L)")));
    EXPECT_TRUE(keys.contains(QStringLiteral("UnitWeight")));
    EXPECT_FALSE(keys.contains(QStringLiteral("Advanced")));
    for (const char* row : {"Stress increase with depth", "Override stresses"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(row))) << row;
    // The capacities follow from f1 and f2 and are not editable, so their rows must be absent.
    for (const char* capacity : {"MP1", "MP2", "MP3", "MP4", "MP5", "MP6"})
        EXPECT_FALSE(keys.contains(QString::fromLatin1(capacity))) << capacity;
}

TEST_F(MasonryTest, MadeByName)
{
    std::unique_ptr<clf::Parent> made(clf::Prototype::createByClassName(QStringLiteral("zelk::MaterialMasonry")));
    auto* material = dynamic_cast<MaterialMasonry*>(made.get());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->flexuralTensileStrength1(), 1.0);
    EXPECT_EQ(material->flexuralTensileStrength2(), 1.0);
    EXPECT_TRUE(material->stressIncreaseWithDepth());
    EXPECT_EQ(material->overridenStresses(), nullptr);
    EXPECT_EQ(material->diagramAfterClick(), 2);
    EXPECT_EQ(material->diagramAfterSolve(), 0);
    EXPECT_FALSE(material->capacitiesEditable());
    EXPECT_EQ(material->momentCapacity1Sag(), 1.0);
    EXPECT_EQ(material->angle2(), 90.0);
}

} // namespace

namespace {

using zelktest::stressGrid;

// With a grid in use a line along x has (f1 + mean stress along the line) t² / 6. With 0 at y = 2
// and 300 at y = 0, a line at y = 0.5 has 300 × (2 - 0.5) / 2 = 225, so the capacity is (150 +
// 225) × 0.01 / 6 = 0.625.
TEST_F(MasonryTest, OverrideGridReplacesTheStressAlongTheLine)
{
    const double modulus = 0.01 / 6.0;
    const double f1 = 150.0;
    const double f2 = 300.0;
    // The diagonal from (0, 0) to (2, 2) goes from 300 to 0, mean 150, which gives (300 + 300) / 2
    // × 0.01 / 6 = 0.5. An end 1e-7 outside the grid still counts as inside. Tension of 1000
    // against f1 = 150 would make the strength negative, so it is held at 0.
    const struct {
        const char* name;
        double top, bottom;
        double x1, y1, x2, y2;
        double expected;
    } cases[] = {
        {"along x, uniform", 150, 150, 0, 1, 2, 1, (f1 + 150) * modulus},
        {"along x, varying", 0, 300, 1, 0.5, 3, 0.5, (f1 + 225) * modulus},
        {"along y", 150, 150, 1, 0, 1, 2, f2 * modulus},
        // At 45° the mean of (f1 + mean stress) and f2.
        {"at 45", 0, 300, 0, 0, 2, 2, ((f1 + 150) * modulus + f2 * modulus) / 2},
        {"end 1e-7 outside", 150, 150, -1e-7, 1, 2, 1, (f1 + 150) * modulus},
        {"tensile", -1000, -1000, 0, 1, 2, 1, 0.0},
    };
    for (const auto& row : cases) {
        MaterialMasonry material(f1, f2);
        material.setThickness(0.1);
        auto* grid = stressGrid(row.top, row.bottom);
        project->spatialValues()->add(grid);
        material.setOverridenStresses(grid);
        material.principalCapacities();
        int calls = 0;
        // If the weight of 7.0 were used, it would add 7 / (0.1 × 2) = 35 to the stress along x;
        // the zero calls below show that it is not asked for.
        const auto [sagging, hogging] = capacities(material, row.x1, row.y1, row.x2, row.y2, 7.0, &calls);
        EXPECT_NEAR(sagging, row.expected, 1e-12) << row.name;
        EXPECT_EQ(hogging, sagging) << row.name;
        EXPECT_EQ(calls, 0) << row.name;
    }
}

TEST_F(MasonryTest, GridSwitchedOffOrFlagUntickedFallsBack)
{
    const double modulus = 0.01 / 6.0;
    MaterialMasonry material(0.5, 0.2);
    material.setThickness(0.1);
    auto* grid = stressGrid(150, 150);
    project->spatialValues()->add(grid);
    material.setOverridenStresses(grid);
    // The material still refers to the grid, but once switched off it is ignored and the weight
    // counts again: 0.3 / 0.2 = 1.5 on top of f1 = 0.5.
    grid->setEnabled(false);
    material.principalCapacities();
    int calls = 0;
    EXPECT_NEAR(capacities(material, 0, 0, 2, 0, 0.3, &calls).first, (0.5 + 0.3 / 0.2) * modulus, 1e-15);
    EXPECT_GT(calls, 0);

    material.setStressIncreaseWithDepth(false);
    // Run again after the change so that the capacities follow the flag. With both grid and flag
    // off, f1 is left alone.
    material.principalCapacities();
    calls = 0;
    EXPECT_NEAR(capacities(material, 0, 0, 2, 0, 0.3, &calls).first, 0.5 * modulus, 1e-15);
    EXPECT_EQ(calls, 0);

    // A grid in use takes precedence over the flag.
    grid->setEnabled(true);
    material.principalCapacities();
    // The flag is still off here, yet the grid's stress is added: 0.5 + 150 = 150.5.
    EXPECT_NEAR(capacities(material, 0, 1, 2, 1, 0.3).first, 150.5 * modulus, 1e-12);
}

} // namespace
