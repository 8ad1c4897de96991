// Layout definitions and their materials: copy names, duplicates of
// built-in definitions, renaming against the project's names, the hooks of
// the layer's own class, the diagram choices, the file form and the links
// between definition and material.
#include "LoFixture.h"

#include <QDomDocument>

#include <memory>

namespace {

// Exercises a layout definition and its material as a linked pair: the definition takes its name,
// lock and diagram choices from or through the material, and the material points back at its
// definition. Tests that depend on names taken build definitions with defined(), which hands them
// to the fixture's project, because cloning, duplicating and renaming look there for clashes.
// Definitions left outside the project live on the stack or in a unique_ptr. The file tests pass
// objects through writeAll and readAll and then look at the pointers restored from the written
// keys.
class LoDefinitionTest : public LoTest {
protected:
    // A definition of the project named by its material.
    lo::PhysicalDefinition* defined(const QString& name)
    {
        auto* material = new lo::Material;
        // The name goes on the material, since a definition reports its material's name and
        // reports an empty one when it has no material.
        material->setName(name);
        auto* definition = new lo::PhysicalDefinition(material);
        project->addDefaultPhysicalDefinition(definition);
        return definition;
    }
    static QString nameOf(const lo::PhysicalDefinition* definition) { return definition->name().toQString(); }
};

TEST_F(LoDefinitionTest, ClonesTakeTheFirstFreeCopyName)
{
    lo::PhysicalDefinition* concrete = defined(QStringLiteral("Concrete"));
    QStringList names;
    for (int copies = 0; copies < 3; ++copies) {
        lo::PhysicalDefinition* copy = concrete->clone();
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->material(), nullptr);
        // The copy needs a material of its own, linked back to the copy. With a shared one,
        // renaming the copy would rename the original as well.
        EXPECT_NE(copy->material(), concrete->material());
        EXPECT_EQ(copy->material()->physicalDefinition(), copy);
        names << nameOf(copy);
        // Adding the copy before the next pass is what makes its name taken. Pass one finds "Copy
        // of Concrete" free, pass two finds it used and moves to "Copy (2) of Concrete", pass
        // three to "Copy (3) of Concrete". The source stays "Concrete" throughout, so the numbers
        // do not nest.
        project->addDefaultPhysicalDefinition(copy);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Copy of Concrete"), QStringLiteral("Copy (2) of Concrete"),
                                  QStringLiteral("Copy (3) of Concrete")}));
    EXPECT_EQ(nameOf(concrete), QStringLiteral("Concrete"));

    // Not in the project: the clone keeps the name.
    auto* material = new lo::Material;
    material->setName(QStringLiteral("Timber"));
    lo::PhysicalDefinition loose(material);
    // This clone never goes to the project, so the test has to delete it itself.
    std::unique_ptr<lo::PhysicalDefinition> copy(loose.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(nameOf(copy.get()), QStringLiteral("Timber"));
}

TEST_F(LoDefinitionTest, DuplicateOfABuiltInDefinitionIsEditableWithItsOwnMaterial)
{
    lo::PhysicalDefinition* master = defined(QStringLiteral("Base"));
    lo::PhysicalDefinition* builtIn = defined(QStringLiteral("Concrete"));
    // The built-in state is made by hand here: a master plus the read-only mark. The material has
    // no mark set on it, yet it reports locked through its definition.
    builtIn->setMaster(master);
    builtIn->setReadOnly(true);
    EXPECT_TRUE(builtIn->isLocked());
    EXPECT_TRUE(builtIn->material()->isLocked());
    // The source stands in the project under "Concrete", so the duplicate gets a copy name, as a
    // clone does. It is not added to the project, hence the unique_ptr.
    std::unique_ptr<lo::PhysicalDefinition> copy(builtIn->duplicate());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isLocked());
    EXPECT_FALSE(copy->material()->isLocked());
    // The master is carried over while the lock is not, which also shows that having a master does
    // not lock a definition by itself.
    EXPECT_EQ(copy->master(), master);
    EXPECT_NE(copy->material(), builtIn->material());
    EXPECT_EQ(nameOf(copy.get()), QStringLiteral("Copy of Concrete"));
    EXPECT_EQ(copy->material()->thisObject(), copy.get());
}

TEST_F(LoDefinitionTest, WithoutMaterialNothingIsCopiedOrNamed)
{
    lo::PhysicalDefinition empty;
    // Both calls below return null and the captured text must hold an error report. The capture
    // spans the two calls, so it has to end before the output is searched.
    testing::internal::CaptureStdout();
    EXPECT_EQ(empty.clone(), nullptr);
    EXPECT_EQ(empty.duplicate(), nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("clf::Error: "), std::string::npos);
    EXPECT_EQ(nameOf(&empty), QString());
    EXPECT_EQ(empty.diagramAfterSolve(), 0);
    // With no material there is nowhere to keep a name, so the rename leaves the name empty.
    empty.setName(QStringLiteral("Anything"));
    EXPECT_EQ(nameOf(&empty), QString());
}

TEST_F(LoDefinitionTest, RenamingChecksTheProjectsNamesExceptWhileReading)
{
    lo::PhysicalDefinition* concrete = defined(QStringLiteral("Concrete"));
    lo::PhysicalDefinition* steel = defined(QStringLiteral("Steel"));
    const QString warning = QStringLiteral("The chosen material name is already being used - please amend.");
    // The rows run in order on the same definition, so each starts from the name the row before
    // left. "Steel" is refused and "Concrete" stays; "Concrete" is then refused too, because a
    // definition's own current name counts as used; "Masonry" is free and taken; last, "Steel" is
    // accepted with no warning although the other definition has it, because a file is being read.
    const struct {
        const char* name;
        bool readingFile;
        const char* concreteAfter;
        bool warned;
    } cases[] = {
        {"Steel", false, "Concrete", true},
        {"Concrete", false, "Concrete", true},
        {"Masonry", false, "Masonry", false},
        {"Steel", true, "Steel", false},
    };
    for (const auto& row : cases) {
        // Messages pile up in the fixture, so a warning from an earlier row would otherwise be
        // found again here.
        messages.clear();
        // The flag is raised around the rename alone and dropped before the checks, so a reading
        // row cannot switch off the name check for a later one.
        reading = row.readingFile;
        concrete->setName(QString::fromLatin1(row.name));
        reading = false;
        EXPECT_EQ(nameOf(concrete), QLatin1String(row.concreteAfter)) << row.name;
        EXPECT_EQ(messages.contains(warning), row.warned) << row.name;
        EXPECT_EQ(nameOf(steel), QStringLiteral("Steel"));
    }
}

TEST_F(LoDefinitionTest, HooksOfTheLayersClassReportOncePerCall)
{
    lo::PhysicalDefinition definition(new lo::Material);
    lotest::TestConnection connection;
    // Null ends are enough, because the base check reports and returns 0.0 whatever it is given.
    lo::PotentialConnection potential(nullptr, nullptr);
    const struct {
        const char* function;
        std::function<void()> call;
    } cases[] = {
        {"lo::PhysicalDefinition::buildLP", [&] { definition.buildLP(&connection); }},
        {"lo::PhysicalDefinition::changeLP", [&] { definition.changeLP(&connection); }},
        {"lo::PhysicalDefinition::check", [&] { EXPECT_EQ(definition.check(&potential), 0.0); }},
        {"lo::PhysicalDefinition::check", [&] { EXPECT_EQ(definition.check(&connection), 0.0); }},
        {"lo::PhysicalDefinition::update", [&] { definition.update(&connection); }},
    };
    for (const auto& row : cases) {
        testing::internal::CaptureStdout();
        row.call();
        const std::string output = testing::internal::GetCapturedStdout();
        const std::string message = "Use derived PhysicalDefinition class instead!";
        // Equal first and last positions mean the message occurs at most once, but they are also
        // equal when it is absent, since both are then npos. The next check rules that out, and
        // the two together mean exactly once.
        EXPECT_EQ(output.find(message), output.rfind(message)) << row.function;
        EXPECT_NE(output.find(message), std::string::npos) << row.function;
        EXPECT_NE(output.find(row.function), std::string::npos) << output;
    }
    EXPECT_EQ(definition.adjacentDistanceMultiplier(), 1.0);
}

TEST_F(LoDefinitionTest, DiagramChoicesAndLocksAreTheMaterials)
{
    auto* material = new lo::Material;
    // A material without a definition has nothing to take a lock from and no object to point back
    // at, so it is unlocked and thisObject() is null.
    EXPECT_FALSE(material->isLocked());
    EXPECT_EQ(material->thisObject(), nullptr);
    EXPECT_FALSE(material->showsKeyAttribute());
    QStringList lines;
    EXPECT_TRUE(material->csvFields(lines, true).isEmpty());
    EXPECT_EQ(material->readCsvFields({QStringLiteral("x")}, lo::Material::csvHeader()), 1);
    EXPECT_EQ(lo::Material::csvHeader(), (QStringList{QStringLiteral("Name"), QStringLiteral("Type")}));

    lo::PhysicalDefinition definition(material);
    // The setters are called through the engine's base type, and the values must still land in the
    // material instead of in a second copy held by the definition.
    eng::PhysicalDefinition& engine = definition;
    engine.setDiagramAfterSolve(3);
    engine.setDiagramAfterClick(2);
    EXPECT_EQ(material->diagramAfterSolve(), 3);
    EXPECT_EQ(material->diagramAfterClick(), 2);
    // Now the other way round: solve changes from 3 to 1 on the material and the definition reads
    // 1, while click keeps its 2. The two choices are independent.
    material->setDiagramAfterSolve(1);
    EXPECT_EQ(engine.diagramAfterSolve(), 1);
    EXPECT_EQ(engine.diagramAfterClick(), 2);
    EXPECT_EQ(material->thisObject(), &definition);
    definition.setReadOnly(true);
    EXPECT_TRUE(material->isLocked());

    // A replaced material goes; the new one takes its place among the children.
    auto* next = new lo::Material;
    // The old material must not be used after this call. The child count stays at 1; were the old
    // material still listed, it would be 2.
    definition.setMaterial(next);
    EXPECT_EQ(definition.material(), next);
    EXPECT_EQ(next->physicalDefinition(), &definition);
    EXPECT_EQ(definition.xmlChildren()->count(), 1);
}

TEST_F(LoDefinitionTest, FileFormAndLinksRoundTrip)
{
    // The engine definition takes index 0, so the layout definition under test is index 1, both in
    // the written elements and in the objects read back.
    eng::PhysicalDefinition* before = coloured(1, 2, 3);
    project->addDefaultPhysicalDefinition(before);
    lo::PhysicalDefinition* concrete = defined(QStringLiteral("Concrete"));
    concrete->setReadOnly(true);
    concrete->material()->setUnitWeight(24.0);
    QDomDocument document;
    const QList<QDomElement> written = writeAll({before, concrete}, document);
    const QDomElement element = written[1];
    EXPECT_EQ(element.tagName(), QStringLiteral("lo_PhysicalDefinition"));
    // The link is written from both sides as keys: the definition names its material here, and the
    // nested material names its definition below.
    EXPECT_EQ(element.attribute(QStringLiteral("material")), QString::number(concrete->material()->key()));
    EXPECT_EQ(element.attribute(QStringLiteral("isReadOnly")), QStringLiteral("true"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("eng_PhysicalDefinition"));
    // The engine's base element comes first inside the definition and the material second, so the
    // material is reached as the next sibling. The test with the wrong keys finds it the same way.
    const QDomElement material = element.firstChildElement().nextSiblingElement();
    EXPECT_EQ(material.tagName(), QStringLiteral("lo_Material"));
    EXPECT_EQ(material.attribute(QStringLiteral("physicalDefinition")), QString::number(concrete->key()));
    EXPECT_EQ(material.firstChildElement().tagName(), QStringLiteral("ult_Material"));

    auto objects = readAll(written);
    ASSERT_EQ(objects.size(), 2u);
    auto* read = dynamic_cast<lo::PhysicalDefinition*>(objects[1].get());
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->material(), nullptr);
    // The pointers must join the new objects to each other; the originals still exist here, so a
    // link back to them would not crash but would fail this check.
    EXPECT_EQ(read->material()->physicalDefinition(), read);
    EXPECT_TRUE(read->isReadOnly());
    EXPECT_EQ(nameOf(read), QStringLiteral("Concrete"));
    EXPECT_EQ(read->material()->unitWeight(), 24.0);

    // A definition without material writes no "material"; its read-only mark always.
    lo::PhysicalDefinition empty;
    QDomDocument second;
    const QDomElement bare = writeAll({&empty}, second).front();
    EXPECT_FALSE(bare.hasAttribute(QStringLiteral("material")));
    EXPECT_EQ(bare.attribute(QStringLiteral("isReadOnly")), QStringLiteral("false"));
}

TEST_F(LoDefinitionTest, KeysNamingNothingOrAnotherClassLeaveTheLinksEmpty)
{
    lo::PhysicalDefinition* concrete = defined(QStringLiteral("Concrete"));
    eng::PhysicalDefinition* other = coloured(1, 2, 3);
    project->addDefaultPhysicalDefinition(other);
    QDomDocument document;
    const QList<QDomElement> written = writeAll({other, concrete}, document);
    // The first row uses keys that no object in the document has. The second uses the key of the
    // engine definition, which does exist but is neither a layout definition nor a layout
    // material, so the lookup succeeds and the type does not fit.
    const struct {
        const char* name;
        QString materialKey;
        QString definitionKey;
    } cases[] = {
        {"no such objects", QStringLiteral("987654"), QStringLiteral("987655")},
        {"objects of another class", QString::number(other->key()), QString::number(other->key())},
    };
    for (const auto& row : cases) {
        // A QDomElement is a handle to a shared node, so a deep clone is needed; setting
        // attributes on written[1] itself would carry one row's keys into the next.
        QDomElement element = written[1].cloneNode(true).toElement();
        element.setAttribute(QStringLiteral("material"), row.materialKey);
        QDomElement material = element.firstChildElement().nextSiblingElement();
        material.setAttribute(QStringLiteral("physicalDefinition"), row.definitionKey);
        testing::internal::CaptureStdout();
        // The engine definition is read along with the altered element, so that its key names a
        // real object in the second row.
        auto objects = readAll({written[0], element});
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(objects.size(), 2u) << row.name;
        auto* read = dynamic_cast<lo::PhysicalDefinition*>(objects[1].get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->material(), nullptr) << row.name;
        // The material element is still read and kept as a child. Being a child and being the
        // linked material are separate, and just the link is lost.
        EXPECT_EQ(read->xmlChildren()->count(), 1) << row.name;
    }
}

} // namespace
