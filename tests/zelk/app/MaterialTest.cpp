// The product material: its defaults and neutral answers, the material
// factors from the project's load cases, the diagram names, copying, the
// editor's rows and the thickness in the file.
#include "ZelkApplication.h"

#include "zelk/Material.h"

#include "eng/PartialSafetyFactors.h"
#include "lo/Scenario.h"
#include "ult/Matrix.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

using zelktest::ZelkAppTest;

// Exercises the base material directly, mostly without lines or a solve. Setters and
// principalCapacities put values into a material, and the tests read them back through getters, a
// copy, the editor's rows or an XML element. The factor tests depend on the project's scenarios,
// which must exist before principalCapacities is called, while the neutral-answer test replaces
// the shared matrix and deletes it again when done.
class MaterialTest : public ZelkAppTest {
protected:
    // The sort keys of the editor's rows (the names show the units).
    QStringList editorRows(const zelk::Material& material)
    {
        clf::PEAttributes list;
        material.peAttributes(list);
        QStringList rows;
        // Keys are collected in list order, so indexOf gives a row's place in the editor's list,
        // or -1 when the row is missing.
        for (clf::PEAttrib* row : list)
            rows << row->sortKey();
        return rows;
    }
};

TEST_F(MaterialTest, DefaultMaterialIsRigidAndNeutral)
{
    zelk::Material material;
    EXPECT_EQ(material.thickness(), 0.25);
    EXPECT_EQ(material.unitWeight(), 0.0);
    EXPECT_EQ(material.diagramAfterClick(), 0);
    EXPECT_EQ(material.diagramAfterSolve(), 0);
    EXPECT_TRUE(material.materialFactors().empty());
    EXPECT_EQ(material.variableMask(nullptr, false), 0);
    EXPECT_EQ(material.variableMask(nullptr, true), 0);
    EXPECT_TRUE(material.hasThickness());
    EXPECT_TRUE(material.hasUnitWeight());
    // The casts pick the overload, since a bare nullptr would fit both. The neutral answers
    // differ: 0 for a potential connection and 1 for a discontinuity.
    EXPECT_EQ(material.check(static_cast<lo::PotentialConnection*>(nullptr)), 0.0);
    EXPECT_EQ(material.check(static_cast<dlo::Discontinuity*>(nullptr)), 1.0);
    EXPECT_EQ(material.physicalDefinition(), nullptr);

    // buildLP leaves the programme as it was.
    ult::Matrix::deleteInstance();
    ult::Matrix* matrix = ult::Matrix::instance();
    // Counts are taken on a new matrix just before the call, so a column or row added by buildLP
    // would show. The null argument is fine here because the base material has nothing to enter.
    const int variables = matrix->variableCount();
    const int rows = matrix->constraintCount();
    material.buildLP(nullptr);
    EXPECT_EQ(matrix->variableCount(), variables);
    EXPECT_EQ(matrix->constraintCount(), rows);
    ult::Matrix::deleteInstance();
}

TEST_F(MaterialTest, FactorsFollowTheLoadCasesAndAreRebuiltEachTime)
{
    scenariosWithFactors({1.0, 1.5, 1.15});
    zelk::Material material;
    material.principalCapacities();
    EXPECT_EQ(material.materialFactors(), (std::vector<double>{1.0, 1.5, 1.15}));
    // A second call must replace the list. Appending would give six factors for three load cases
    // and break the match between position and case.
    material.principalCapacities();
    EXPECT_EQ(material.materialFactors(), (std::vector<double>{1.0, 1.5, 1.15}));
}

TEST_F(MaterialTest, CaseWithoutItsSetKeepsTheListInStep)
{
    scenariosWithFactors({1.5, 1.15});
    // Load cases are numbered from 1 here, so this is the second one, and no set exists at index
    // 99.
    dynamic_cast<lo::Scenario*>(project->loadCase(2))->setPsfIndex(99);
    zelk::Material material;
    const QString output = captured([&] { material.principalCapacities(); });
    // The case without a set gets the neutral factor 1.0 in place of its 1.15. Skipping it would
    // shorten the list and shift the factors of later cases.
    EXPECT_EQ(material.materialFactors(), (std::vector<double>{1.5, 1.0}));
    EXPECT_TRUE(output.contains(QStringLiteral("clf::Error: Load case 2 has no partial-safety-factor set")))
        << output.toStdString();
}

TEST_F(MaterialTest, DiagramNamesByBitAndForm)
{
    const struct {
        int bit;
        const char* shortName;
        const char* longName;
    } cases[] = {
        {1, "Torque", "Torsional moment"}, {2, "Moment", "Bending moment"}, {4, "Shear", "Shear force"},
        {3, "Unknown type", "Unknown type"}, {0, "Unknown type", "Unknown type"}, {8, "Unknown type", "Unknown type"},
    };
    zelk::Material material;
    for (const auto& row : cases) {
        EXPECT_EQ(material.diagramTypeName(row.bit, true), QString::fromLatin1(row.shortName)) << row.bit;
        EXPECT_EQ(material.diagramTypeName(row.bit, false), QString::fromLatin1(row.longName)) << row.bit;
    }
}

TEST_F(MaterialTest, CopyTakesThicknessUnitWeightAndDiagrams)
{
    zelk::Material source;
    // All four values differ from the defaults, which are 0.25 for the thickness and 0 for the
    // rest, so a value the copy left out would show.
    source.setThickness(0.4);
    source.setUnitWeight(24.0);
    source.setDiagramAfterClick(2);
    source.setDiagramAfterSolve(4);
    zelk::Material target;
    target.copyFrom(source);
    EXPECT_EQ(target.thickness(), 0.4);
    EXPECT_EQ(target.unitWeight(), 24.0);
    EXPECT_EQ(target.diagramAfterClick(), 2);
    EXPECT_EQ(target.diagramAfterSolve(), 4);

    // clone returns the base type and the caller owns the result. The cast shows that the copy is
    // still a product material, and the pointer it gives does not own anything.
    std::unique_ptr<ult::Material> clone(source.clone());
    auto* copy = dynamic_cast<zelk::Material*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->thickness(), 0.4);
}

// A material that hides both rows, as the opening does.
class HiddenRowsMaterial : public zelk::Material
{
public:
    // These two answers hide the editor rows and nothing more: the thickness keeps its value and
    // is still written to the file.
    bool hasThickness() const override { return false; }
    bool hasUnitWeight() const override { return false; }
};

TEST_F(MaterialTest, EditorRowsThicknessBeforeUnitWeightAndHiddenByTheirFilters)
{
    zelk::Material material;
    const QStringList rows = editorRows(material);
    const int thickness = rows.indexOf(QStringLiteral("Thickness (#L)"));
    const int unitWeight = rows.indexOf(QStringLiteral("UnitWeight"));
    ASSERT_GE(thickness, 0) << rows.join(QLatin1Char('|')).toStdString();
    ASSERT_GE(unitWeight, 0) << rows.join(QLatin1Char('|')).toStdString();
    // Compares the key texts and not the positions, as the keys decide the order: "Thickness"
    // sorts before "UnitWeight".
    EXPECT_LT(rows.at(thickness), rows.at(unitWeight));

    HiddenRowsMaterial hidden;
    const QStringList hiddenRows = editorRows(hidden);
    EXPECT_FALSE(hiddenRows.contains(QStringLiteral("Thickness (#L)")));
    EXPECT_FALSE(hiddenRows.contains(QStringLiteral("UnitWeight")));
    // Still in the file.
    QDomDocument document;
    EXPECT_EQ(written(hidden, document).attribute(QStringLiteral("thickness")), QStringLiteral("0.25"));
}

TEST_F(MaterialTest, ThicknessIsWrittenForEveryMaterialAndReadBack)
{
    // The first value is the default, which must be written too, so that a file does not depend on
    // what the default happens to be.
    for (double thickness : {0.25, 0.3}) {
        zelk::Material material;
        material.setThickness(thickness);
        QDomDocument document;
        const QDomElement element = written(material, document);
        EXPECT_EQ(element.tagName(), QStringLiteral("zelk_Material"));
        ASSERT_TRUE(element.hasAttribute(QStringLiteral("thickness"))) << thickness;
        // A new material already starts at 0.25, so it is the 0.3 round that proves the value came
        // from the element.
        zelk::Material read;
        read.readXml(element, true);
        // readXml takes in the element and readAttributes follows it, before the thickness is
        // looked at.
        read.readAttributes();
        EXPECT_EQ(read.thickness(), thickness);
    }
}

} // namespace
