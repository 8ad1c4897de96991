// The structural definition: its material in the file, the rigid-part
// test, the mask and the programme hooks forwarded to the material, and
// the answers without one.
#include "ZelkApplication.h"
#include "RecordingMaterial.h"

#include "zelk/Material.h"
#include "zelk/PhysicalDefinition.h"

#include "lo/Material.h"

#include "kernelObj/Prototype.h"

#include <memory>

namespace {

using zelktest::RecordingMaterial;
using zelktest::ZelkAppTest;

using DefinitionTest = ZelkAppTest;

// Covers how a structural definition works with its material, in memory and in the project file.
// The first test writes two definitions and reads them back, checking that each keeps its own
// material nested inside it. The others build definitions directly, with a product material, a
// recording one, one from the layer below or none, and look at what the definition answers or
// passes on.
TEST_F(DefinitionTest, EachDefinitionKeepsItsMaterialInsideItsElement)
{
    const struct {
        const char* name;
        double thickness;
    } cases[] = {{"Slab A", 0.3}, {"Slab B", 0.25}};
    for (const auto& row : cases) {
        auto* material = new zelk::Material;
        material->setThickness(row.thickness);
        auto* definition = new zelk::PhysicalDefinition(material);
        definition->setName(clf::String(QString::fromLatin1(row.name)));
        project->addDefaultPhysicalDefinition(definition);
    }
    QDomDocument document;
    const QDomElement element = written(*project, document);
    const QDomNodeList elements = element.elementsByTagName(QStringLiteral("zelk_PhysicalDefinition"));
    ASSERT_EQ(elements.count(), 2);
    for (int i = 0; i < elements.count(); ++i)
        EXPECT_EQ(elements.at(i).toElement().elementsByTagName(QStringLiteral("zelk_Material")).count(), 1) << i;

    readBack(element);
    const auto* definitions = project->defaultPhysicalDefinitions();
    ASSERT_EQ(definitions->count(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* definition = dynamic_cast<zelk::PhysicalDefinition*>(definitions->at(i));
        ASSERT_NE(definition, nullptr) << i;
        const zelk::Material* material = definition->material();
        ASSERT_NE(material, nullptr) << i;
        EXPECT_EQ(definition->name().toQString(), QString::fromLatin1(cases[i].name));
        EXPECT_EQ(material->thickness(), cases[i].thickness);
        EXPECT_EQ(material->physicalDefinition(), definition);
    }
}

TEST_F(DefinitionTest, MadeByNameWithoutMaterial)
{
    // The factory gives a definition without a material; one has to be set, or read from a file,
    // afterwards.
    std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(clf::String("zelk::PhysicalDefinition")));
    auto* definition = dynamic_cast<zelk::PhysicalDefinition*>(made.get());
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->material(), nullptr);
    std::unique_ptr<clf::Object> material(clf::Prototype::createByClassName(clf::String("zelk::Material")));
    EXPECT_NE(dynamic_cast<zelk::Material*>(material.get()), nullptr);
}

TEST_F(DefinitionTest, RigidOnlyForExactlyTheProductMaterial)
{
    zelk::PhysicalDefinition rigid(new zelk::Material);
    EXPECT_TRUE(rigid.hasMaterial());
    EXPECT_FALSE(rigid.isOpening());
    // RecordingMaterial can be handed over as a zelk::Material, yet the answer is false: the test
    // is for the exact class, not for anything derived from it.
    zelk::PhysicalDefinition derived(new RecordingMaterial);
    EXPECT_FALSE(derived.hasMaterial());
    EXPECT_FALSE(derived.isOpening());
    // A material of the layer below is no product material.
    zelk::PhysicalDefinition foreign;
    // The base accepts this material, but the product's material() gives back only product
    // materials, so it reads as null and the definition counts as having none.
    foreign.setMaterial(new lo::Material);
    EXPECT_EQ(foreign.material(), nullptr);
    EXPECT_FALSE(foreign.hasMaterial());
}

TEST_F(DefinitionTest, ProgrammeHooksReachTheMaterial)
{
    auto* material = new RecordingMaterial;
    // Set to a value other than zero, because 0 is also the answer of a definition without a
    // material.
    material->mask = 20;
    zelk::PhysicalDefinition definition(material);
    EXPECT_EQ(definition.materialProperty(nullptr, false), 20);
    EXPECT_EQ(definition.materialProperty(nullptr, true), 20);
    definition.buildLP(nullptr);
    // A bare nullptr would fit both overloads of check, so the casts pick one. The differing
    // results, 2.5 and 0.5, show which of them reached the material.
    EXPECT_EQ(definition.check(static_cast<lo::PotentialConnection*>(nullptr)), 2.5);
    EXPECT_EQ(definition.check(static_cast<lo::Connection*>(nullptr)), 0.5);
    definition.update(nullptr);
    // The list also fixes the order and shows that no hook was called twice.
    EXPECT_EQ(material->calls, (QStringList{"buildLP", "check potential", "check discontinuity", "update"}));
    // The material points back to the definition that holds it, which the constructor has set up.
    EXPECT_EQ(material->physicalDefinition(), &definition);
}

TEST_F(DefinitionTest, WithoutMaterialNothingHappensAndChecksAreZero)
{
    zelk::PhysicalDefinition definition;
    // Output is captured because a silent answer is part of the rule: a missing material is an
    // ordinary state and must not be reported as an error.
    const QString output = captured([&] {
        definition.buildLP(nullptr);
        EXPECT_EQ(definition.check(static_cast<lo::PotentialConnection*>(nullptr)), 0.0);
        EXPECT_EQ(definition.check(static_cast<lo::Connection*>(nullptr)), 0.0);
        definition.update(nullptr);
        EXPECT_FALSE(definition.hasMaterial());
        EXPECT_FALSE(definition.isOpening());
        EXPECT_EQ(definition.materialProperty(nullptr, true), 0);
    });
    EXPECT_TRUE(output.isEmpty()) << output.toStdString();
}

TEST_F(DefinitionTest, ChangeLPIsLeftToTheBase)
{
    // Even with a material present, changeLP is not forwarded like the other hooks; the call ends
    // in the base class, which prints an error.
    zelk::PhysicalDefinition definition(new RecordingMaterial);
    const QString output = captured([&] { definition.changeLP(nullptr); });
    EXPECT_TRUE(output.startsWith(QStringLiteral("clf::Error: Use derived PhysicalDefinition class instead!")))
        << output.toStdString();
    // The printed text names the function it came from, which proves that the base version ran.
    EXPECT_TRUE(output.contains(QStringLiteral("lo::PhysicalDefinition::changeLP"))) << output.toStdString();
}

} // namespace
