// Materials: their file attributes, the Post-Solve Display text, clones of
// derived materials, the envelope test over the lists they made at a vover
// point, and when they attach those lists.
#include "UltMatrix.h"

#include "ult/ConstraintList.h"
#include "ult/LimitAnalysisClasses.h"
#include "ult/Material.h"
#include "ult/VoverPoint.h"

#include "kernel/Project.h"
#include "kernelObj/KernelClasses.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/ObjectClass.h"
#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernel/BaseObjectFunction.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/SearchAttributeList.h"
#include "kernelObj/UnitTable.h"

#include <gtest/gtest.h>

#include <QDomDocument>

#include <iostream>
#include <memory>
#include <sstream>

using ulttest::FreshMatrix;

namespace ulttest {

// A material model of the tests: its own value, and a list of one row for
// every point it is attached at.
class TestMaterial : public ult::Material
{
    // Goes with the CLF_DEFINE_OBJECT_CLASS line further down, which names the base class and
    // stands outside the namespace with the full class name.
    CLF_OBJECT_CLASS(TestMaterial)

public:
    TestMaterial() = default;
    explicit TestMaterial(clf::PrototypeTag tag) : ult::Material(tag) {}
    static void declareAttributes() {}

    // The base part is copied first. The cast lets any material be passed: one of another class
    // gives its common values, and strength then keeps its own.
    void copyFrom(const ult::Material& other) override
    {
        ult::Material::copyFrom(other);
        if (const auto* same = dynamic_cast<const TestMaterial*>(&other))
            strength = same->strength;
    }
    double voverRatio(ult::VoverPoint*) override { return ratio; }
    // Makes a list with one row in the current matrix. The creator is not set here; the attaching
    // code of the base class does that, as the test on joining a point checks.
    ult::ConstraintList* createElementConstraintList(ult::VoverPoint*) override
    {
        ++listsMade;
        auto* list = new ult::ConstraintList;
        list->add(ult::Matrix::instance()->addConstraint('L', 1.0));
        return list;
    }

    double strength = 0.0;
    double ratio = 1.0;
    // Counts the lists made, which shows whether a request was acted on or ignored.
    int listsMade = 0;
};

// A material class never registered with the prototypes.
class UnregisteredMaterial : public ult::Material
{
    // Has its class data like the material above, but no test registers a prototype for it, so the
    // registry cannot make one.
    CLF_OBJECT_CLASS(UnregisteredMaterial)

public:
    UnregisteredMaterial() = default;
    explicit UnregisteredMaterial(clf::PrototypeTag tag) : ult::Material(tag) {}
    static void declareAttributes() {}
};

} // namespace ulttest

CLF_DEFINE_OBJECT_CLASS(ulttest::TestMaterial, ult::Material)
CLF_DEFINE_OBJECT_CLASS(ulttest::UnregisteredMaterial, ult::Material)

namespace {

// Objects take registry keys only while an application exists.
class Materials : public testing::Test {
protected:
    // Prototypes are needed for cloning and for creating by name. The application flag belongs to
    // the whole process, so its former value is kept for TearDown.
    void SetUp() override
    {
        ult::registerLimitAnalysisClasses();
        clf::registerPrototypeOf<ulttest::TestMaterial>();
        hadApplication_ = clf::kernelHooks().applicationExists;
        clf::kernelHooks().applicationExists = true;
    }
    void TearDown() override { clf::kernelHooks().applicationExists = hadApplication_; }

private:
    bool hadApplication_ = false;
};

// The display text of a new material with the two settings given, for checking one combination
// after another.
QString displayText(int click, int solve)
{
    ult::Material material;
    material.setDiagramAfterClick(click);
    material.setDiagramAfterSolve(solve);
    return material.postSolveDisplayText().toString().toQString();
}

} // namespace

// The two diagram settings are left out of the file while they are 0, but the unit weight is
// written even then. Once a setting differs from 0 it appears, as the second write shows.
TEST_F(Materials, NewMaterialWritesOnlyItsUnitWeight)
{
    ult::Material material;
    QDomDocument document;
    clf::SearchAttributeList::instance().clear();
    const QDomElement element = material.writeXml(document, QDomElement(), false);
    EXPECT_EQ(element.tagName(), QStringLiteral("ult_Material"));
    EXPECT_EQ(element.attribute(QStringLiteral("uW")), QStringLiteral("0"));
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("diagramAfterClick")));
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("diagramAfterSolve")));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Object"));

    material.setDiagramAfterClick(2);
    material.setUnitWeight(24.5);
    const QDomElement changed = material.writeXml(document, QDomElement(), false);
    clf::SearchAttributeList::instance().clear();
    EXPECT_EQ(changed.attribute(QStringLiteral("diagramAfterClick")), QStringLiteral("2"));
    EXPECT_EQ(changed.attribute(QStringLiteral("uW")), QStringLiteral("24.5"));
}

// Each setting is a sum of diagram bits, 1 for normal and 2 for shear, so 3 lists both names. A
// setting of 0 leaves out its part, and two 0 settings give "None". The value 8 matches no named
// type but is not 0, so the prefix stands alone.
TEST_F(Materials, PostSolveDisplayNamesTheDiagramsOfBothSettings)
{
    const struct {
        int click;
        int solve;
        const char* text;
    } cases[] = {
        {0, 0, "None"},
        {1, 0, "Click: Normal"},
        {0, 3, "Solve: Normal, Shear"},
        {2, 1, "Click: Shear; Solve: Normal"},
        {5, 0, "Click: Normal, "}, // type 4 has an empty name
        {8, 0, "Click:"},
        {0, 8, "Solve:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayText(c.click, c.solve), QString::fromLatin1(c.text)) << c.click << " " << c.solve;

    ult::Material material;
    // This function takes a single type and not a sum: 3 is unknown here, although the display
    // text above splits it into two names.
    for (int type : {0, 3, 8})
        for (bool shortName : {true, false})
            EXPECT_EQ(material.diagramTypeName(type, shortName), QStringLiteral("Unknown type"));
    EXPECT_EQ(material.diagramTypeName(1, false), QStringLiteral("Normal Stress"));
    EXPECT_EQ(material.diagramTypeName(2, false), QStringLiteral("Shear Stress"));
}

TEST_F(Materials, PostSolveDisplayGroupKeepsItsHelpText)
{
    ult::Material material;
    material.setDiagramAfterSolve(1);
    // The material fills this list on request, and the group is then searched for by its label, so
    // the test does not depend on the order of the attributes.
    clf::PEAttributes list;
    material.dynamicPeAttributes(list);
    const clf::PEAttrib* group = nullptr;
    for (const clf::PEAttrib* attribute : list)
        if (attribute->label() == QStringLiteral("Post-Solve Display"))
            group = attribute;
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->helpText().contains(QStringLiteral("to dislay by default")));
    EXPECT_TRUE(group->helpText().contains(QStringLiteral("mouse.</lu>")));
    // The value comes from the object handed in, so the group shows the same text as
    // postSolveDisplayText() for this material.
    EXPECT_EQ(group->getVal(&material).toString().toQString(), QStringLiteral("Solve: Normal"));
    ASSERT_NE(group->objectFunction(), nullptr);
    EXPECT_EQ(group->objectFunction()->name(), QStringLiteral("Change..."));
}

// The call changes the material itself. The first one rounds the weight of 24 to a value that is
// even in the displayed unit, about 23.563; the second finds it already rounded and leaves it. The
// unit suffix is added to the name on every call, so it appears twice after the second.
TEST_F(Materials, DisplayNameWithUnitsRoundsToTheDisplayedUnitEachTime)
{
    // Switches the whole process to imperial units, hence the reset to null at the end of the
    // test.
    clf::UnitTable::setImperialSource([] { return true; });
    ult::Material material;
    material.setName(clf::String(QStringLiteral("Concrete")));
    material.setUnitWeight(24.0);
    material.displayNameWithUnits();
    EXPECT_NEAR(material.unitWeight(), 23.56311949605, 1e-9);
    EXPECT_EQ(material.name().toQString(), QStringLiteral("Concrete [Imperial]"));
    material.displayNameWithUnits();
    EXPECT_NEAR(material.unitWeight(), 23.56311949605, 1e-9);
    EXPECT_EQ(material.name().toQString(), QStringLiteral("Concrete [Imperial] [Imperial]"));
    clf::UnitTable::setImperialSource(nullptr);
}

TEST_F(Materials, CloneMakesTheDerivedClassWithANewKeyAndTheValues)
{
    ulttest::TestMaterial material;
    material.setName(clf::String(QStringLiteral("Mine")));
    material.setUnitWeight(18.0);
    material.setDiagramAfterClick(1);
    material.setDiagramAfterSolve(2);
    material.strength = 3.5;
    // Called for the derived class but returned as the base type. The cast below shows that the
    // full class was made, not just its base part.
    std::unique_ptr<ult::Material> copy(material.clone());
    ASSERT_NE(copy, nullptr);
    auto* derived = dynamic_cast<ulttest::TestMaterial*>(copy.get());
    ASSERT_NE(derived, nullptr);
    // The copy is an object of its own in the registry, so it must not share the key of the
    // original.
    EXPECT_NE(copy->key(), material.key());
    // Its own default name, not the original's.
    EXPECT_TRUE(copy->name().toQString().startsWith(QStringLiteral("ulttest::TestMaterial ")));
    EXPECT_EQ(copy->unitWeight(), 18.0);
    EXPECT_EQ(copy->diagramAfterClick(), 1);
    EXPECT_EQ(copy->diagramAfterSolve(), 2);
    // This value is known only to the derived class, so it arrives only if clone() goes through
    // the overridden copyFrom().
    EXPECT_EQ(derived->strength, 3.5);

    std::unique_ptr<clf::Object> byName(clf::Prototype::createByClassName(QStringLiteral("ult::Material")));
    EXPECT_NE(byName, nullptr);

    // A class the registry does not know cannot be cloned.
    ulttest::UnregisteredMaterial unknown;
    // Cloning makes the new object through the registry. For an unregistered class the answer is
    // null, so a caller has to check the result.
    EXPECT_EQ(unknown.clone(), nullptr);
}

// The size of the dual value counts, not its sign, and it must be greater than 1e-8: exactly 1e-8
// does not reach the envelope, while 1.1e-8 and -1.1e-8 do.
TEST_F(Materials, EnvelopeIsReachedByADualAboveTheToleranceOfOwnRowsOnly)
{
    FreshMatrix fresh(4);
    const struct {
        double dual;
        bool reached;
    } cases[] = {{1e-08, false}, {1.1e-08, true}, {-1.1e-08, true}, {0.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dual);
        ult::VoverPoint point;
        ult::Material material;
        ult::Material other;
        auto* own = new ult::ConstraintList;
        own->creator(&material);
        // add() returns the row, so the dual value can be set in the same expression. The creator
        // is what later tells whose list it is.
        own->add(ult::Matrix::instance()->addConstraint('L', 0.0))->setDualValue(c.dual);
        auto* foreign = new ult::ConstraintList;
        foreign->creator(&other);
        // A dual of 1 is far above the tolerance. If lists of other materials counted, all four
        // cases would come out as reached.
        foreign->add(ult::Matrix::instance()->addConstraint('L', 0.0))->setDualValue(1.0);
        // The foreign list goes in first, so the search has to pass over it and carry on to the
        // one that counts.
        point.constraintLists()->add(foreign);
        point.constraintLists()->add(own);
        EXPECT_EQ(material.voverEnvelopeReached(&point), c.reached);
        // Deletes both lists in every round, before the point and the materials they refer to go
        // out of scope.
        point.constraintLists()->deleteAll();
    }
}

TEST_F(Materials, ListWithoutCreatorIsReportedAndSkipped)
{
    FreshMatrix fresh(4);
    ult::VoverPoint point;
    ult::Material material;
    auto* anonymous = new ult::ConstraintList;
    // A dual of 5 would reach the envelope, so the answer false can only come from the missing
    // creator.
    anonymous->add(ult::Matrix::instance()->addConstraint('L', 0.0))->setDualValue(5.0);
    point.constraintLists()->add(anonymous);
    std::ostringstream captured;
    // The message goes to standard output, so its buffer is exchanged for the length of the one
    // call. It has to be put back before the string stream is destroyed, or std::cout would keep a
    // dangling buffer.
    std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
    const bool reached = material.voverEnvelopeReached(&point);
    std::cout.rdbuf(saved);
    EXPECT_FALSE(reached);
    EXPECT_NE(captured.str().find("This function needs the Material to have called ConstraintList->creator(this)!"),
              std::string::npos);
    EXPECT_NE(captured.str().find("ult::Material::voverEnvelopeReached"), std::string::npos);
    point.constraintLists()->deleteAll();
}

// Outside a read a material attaches its list when it joins the point;
// addConstraintList acts only in the closing phase of a read.
TEST_F(Materials, ListsAreAttachedOnJoiningAndWhileAReadCloses)
{
    FreshMatrix fresh(4);
    ult::VoverPoint point;
    auto* material = new ulttest::TestMaterial;
    // Joining the point is enough: the material makes its list, is entered as its creator, and the
    // list gets the point as its parent.
    point.materials()->add(material);
    ASSERT_EQ(point.constraintLists()->count(), 1);
    EXPECT_EQ(point.constraintLists()->at(0)->creator(), material);
    EXPECT_EQ(point.constraintLists()->at(0)->parent(), &point);

    // No file is being read, so this request is ignored and the count stays at the one list made
    // on joining.
    material->addConstraintList(&point);
    EXPECT_EQ(material->listsMade, 1);
    // While the file is still being read the request is ignored too. The flag is static, so it is
    // set for this one call only.
    clf::Project::isReadingFile = true;
    point.addConstraintLists();
    clf::Project::isReadingFile = false;
    EXPECT_EQ(material->listsMade, 1);

    // In the closing phase the request is acted on, and the second list is added beside the first
    // without a check for one that is already there.
    clf::Project::isFinishingRead = true;
    point.addConstraintLists();
    clf::Project::isFinishingRead = false;
    EXPECT_EQ(material->listsMade, 2);
    EXPECT_EQ(point.constraintLists()->count(), 2);

    // The base material makes no list.
    ult::Material plain;
    // attachConstraintList() works outside a read as well, so the unchanged count is due to the
    // base class making no list and not to the reading flags.
    plain.attachConstraintList(&point);
    EXPECT_EQ(point.constraintLists()->count(), 2);
    // The lists go first, while the material that they name as their creator still exists.
    point.constraintLists()->deleteAll();
    point.materials()->deleteAll();
}
