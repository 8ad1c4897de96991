// The eight default structural definitions of a new project, and the
// product's materials made by their class names.
#include "ZelkApplication.h"

#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/MaterialVonMises.h"
#include "zelk/PhysicalDefinition.h"

#include "clfbase/Color.h"
#include "kernelObj/Prototype.h"

#include <memory>

namespace {

using zelktest::ZelkAppTest;

// Checks the definitions that createDefaults puts into an empty container, the factory that makes
// objects from class names, and one material's trip through the project file. The first test
// compares a table of shared properties by position, then looks at the values particular to single
// material classes. The second asks the factory for names it knows and names it does not. The
// third writes a project to XML, reads it back and finds the definition by its material's name.
class DefaultDefinitionsTest : public ZelkAppTest {};

// The six inputs of a square criterion, or of masonry as built.
std::vector<double> inputs(const zelk::Material* material)
{
    // A masonry material passes this cast too, which is why its inputs can be compared below. A
    // null pointer or another class gives an empty vector, so a comparison with six numbers fails
    // cleanly instead of crashing.
    const auto* square = dynamic_cast<const zelk::MaterialSquareVoverCriterion*>(material);
    if (!square)
        return {};
    return {square->momentCapacity1Sag(), square->momentCapacity1Hog(), square->momentCapacity2Sag(),
            square->momentCapacity2Hog(), square->angle1(),             square->angle2()};
}

TEST_F(DefaultDefinitionsTest, EightReadOnlyDefinitionsInOrder)
{
    Container<eng::PhysicalDefinition> container(project, clf::String("defaults"), false);
    zelk::PhysicalDefinition::createDefaults(&container);
    const struct {
        const char* name;
        const char* className;
        double unitWeight;
        int red;
        int green;
        int blue;
        int mask;
        bool rigid;
        bool opening;
    } rows[] = {
        {"Unit MP Weightless", "zelk::MaterialSquareVoverCriterion", 0, 213, 211, 228, 8, false, false},
        {"Zero Strength Concrete", "zelk::MaterialSquareVoverCriterion", 0, 189, 185, 206, 8, false, false},
        {"Unit MP Concrete", "zelk::MaterialSquareVoverCriterion", 24, 210, 210, 210, 8, false, false},
        {"Rigid Weightless", "zelk::Material", 0, 180, 180, 70, 0, true, false},
        {"Von Mises", "zelk::MaterialVonMises", 0, 232, 129, 200, 28, false, false},
        {"Masonry", "zelk::MaterialMasonry", 18, 150, 150, 150, 8, false, false},
        {"Opening", "zelk::MaterialOpening", 0, 197, 227, 255, 8, false, true},
        {"Shear", "zelk::MaterialMasonryShear", 0, 132, 163, 135, 20, false, false},
    };
    // The count is asserted first because the loop below, and the checks by fixed position after
    // it, index the container directly.
    ASSERT_EQ(container.count(), 8);
    for (int i = 0; i < 8; ++i) {
        // Rows match by position, so a default inserted or moved shifts the rows after it and they
        // fail too.
        const auto& row = rows[i];
        auto* definition = dynamic_cast<zelk::PhysicalDefinition*>(container.at(i));
        ASSERT_NE(definition, nullptr) << row.name;
        const zelk::Material* material = definition->material();
        ASSERT_NE(material, nullptr) << row.name;
        EXPECT_EQ(definition->name().toQString(), QString::fromLatin1(row.name));
        // Compares the exact class name; a cast alone would also accept a derived material.
        EXPECT_EQ(material->className().toQString(), QString::fromLatin1(row.className)) << row.name;
        EXPECT_TRUE(definition->isReadOnly()) << row.name;
        EXPECT_EQ(material->thickness(), 0.25) << row.name;
        EXPECT_EQ(material->unitWeight(), row.unitWeight) << row.name;
        ASSERT_NE(definition->color(), nullptr) << row.name;
        EXPECT_EQ(definition->color()->red(), row.red) << row.name;
        EXPECT_EQ(definition->color()->green(), row.green) << row.name;
        EXPECT_EQ(definition->color()->blue(), row.blue) << row.name;
        EXPECT_EQ(definition->color()->alpha(), 255) << row.name;
        EXPECT_EQ(definition->materialProperty(nullptr, false), row.mask) << row.name;
        // hasMaterial() does not mean that a material is present: each of the eight has one, yet
        // only the row made of plain zelk::Material answers true.
        EXPECT_EQ(definition->hasMaterial(), row.rigid) << row.name;
        EXPECT_EQ(definition->isOpening(), row.opening) << row.name;
    }
    const std::vector<double> unit{1, 1, 1, 1, 0, 90};
    // The casts from here on are dereferenced unchecked, because the loop has already ended the
    // test if an entry was no product definition or had no material.
    EXPECT_EQ(inputs(dynamic_cast<zelk::PhysicalDefinition*>(container.at(0))->material()), unit);
    EXPECT_EQ(inputs(dynamic_cast<zelk::PhysicalDefinition*>(container.at(1))->material()),
              (std::vector<double>{0, 0, 0, 0, 0, 90}));
    EXPECT_EQ(inputs(dynamic_cast<zelk::PhysicalDefinition*>(container.at(2))->material()), unit);
    EXPECT_EQ(inputs(dynamic_cast<zelk::PhysicalDefinition*>(container.at(5))->material()), unit);
    auto* vonMises = dynamic_cast<const zelk::MaterialVonMises*>(
        dynamic_cast<zelk::PhysicalDefinition*>(container.at(4))->material());
    ASSERT_NE(vonMises, nullptr);
    // Compared exactly, without a tolerance, so the default has to be this very literal.
    EXPECT_EQ(vonMises->momentCapacity(), 1.154700538);
    auto* masonry = dynamic_cast<const zelk::MaterialMasonry*>(
        dynamic_cast<zelk::PhysicalDefinition*>(container.at(5))->material());
    ASSERT_NE(masonry, nullptr);
    EXPECT_EQ(masonry->flexuralTensileStrength1(), 1.0);
    EXPECT_EQ(masonry->flexuralTensileStrength2(), 1.0);
    auto* shear = dynamic_cast<const zelk::MaterialMasonryShear*>(
        dynamic_cast<zelk::PhysicalDefinition*>(container.at(7))->material());
    ASSERT_NE(shear, nullptr);
    EXPECT_EQ(shear->shearStrength(), 0.0);
    EXPECT_EQ(shear->frictionCoef(), 0.4);
    EXPECT_EQ(shear->maxShearStrength(), 1.0);
    // These definitions were made in a local container and not in the project's list, so the test
    // empties it itself.
    container.deleteAll();
}

TEST_F(DefaultDefinitionsTest, MaterialsAreMadeByTheirClassNames)
{
    const char* classes[] = {"zelk::MaterialVonMises", "zelk::MaterialSquareVoverCriterion",
                             "zelk::MaterialMasonry",  "zelk::MaterialOpening",
                             "zelk::Material",         "zelk::MaterialMasonryShear",
                             "zelk::PhysicalDefinition", "zelk::Scenario"};
    for (const char* name : classes) {
        // The caller owns what the factory returns, hence the unique_ptr; the cast below only
        // borrows the object.
        std::unique_ptr<clf::Parent> made(clf::Prototype::createByClassName(QString::fromLatin1(name)));
        auto* object = dynamic_cast<clf::Object*>(made.get());
        ASSERT_NE(object, nullptr) << name;
        // Rules out a factory that answers with a base class or a neighbouring type under the
        // requested name.
        EXPECT_EQ(object->className().toQString(), QString::fromLatin1(name));
    }
    // For these names the factory returns null rather than a substitute object.
    for (const char* none : {"zelk::VoverLine", "zelk::Project", "zelk::Intersection"}) {
        std::unique_ptr<clf::Parent> made(clf::Prototype::createByClassName(QString::fromLatin1(none)));
        EXPECT_EQ(made, nullptr) << none;
    }
}

TEST_F(DefaultDefinitionsTest, ReadingAMasonryElementMakesAMasonryMaterial)
{
    // The two strengths differ so that swapping them on writing or reading would show.
    auto* material = new zelk::MaterialMasonry(0.3, 0.9);
    // The name goes on the material, and it is the key for the lookup after reading.
    material->setName(clf::String("Wall"));
    auto* definition = new zelk::PhysicalDefinition(material);
    definition->setColor(new clf::Color(1, 2, 3, 255));
    project->addDefaultPhysicalDefinition(definition);
    QDomDocument document;
    const QDomElement element = written(*project, document);
    // The element is named after the class with "::" written as "_", so zelk::MaterialMasonry
    // becomes zelk_MaterialMasonry.
    ASSERT_TRUE(document.toString().contains(QLatin1String("<zelk_MaterialMasonry")));
    dlo::Project* read = readBack(element);
    auto* found =
        dynamic_cast<zelk::PhysicalDefinition*>(read->physicalDefinitionByMaterialName(QStringLiteral("Wall")));
    ASSERT_NE(found, nullptr);
    // The cast proves that the concrete class survived, not just the values of a base material.
    auto* masonry = dynamic_cast<zelk::MaterialMasonry*>(found->material());
    ASSERT_NE(masonry, nullptr);
    EXPECT_EQ(masonry->flexuralTensileStrength1(), 0.3);
    EXPECT_EQ(masonry->flexuralTensileStrength2(), 0.9);
}

} // namespace
