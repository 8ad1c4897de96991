/*
 * Checks a load case through a small concrete subclass: how the deformation scale is kept or
 * shared, what clearing and destroying delete, and how names go to XML and back. Points put into
 * the containers are followed by key in the global list, so a test can ask about one after its
 * pointer has gone stale. The view switch and the shared scale are static and outlive a test, so
 * the fixture sets them back before the base teardown. Scene objects come from hooks, which the
 * base teardown resets.
 */
#include "ObjFixture.h"

#include "obj/LoadCase.h"
#include "shape/Point.h"

namespace {

using clf::LoadCase;

// The limit-analysis load case supplies these two.
class TestLoadCase : public LoadCase
{
public:
    double combinedFactor() override { return 1.0; }
    void activate() override {}
};

// Looks in the global list and does not touch the object, so it may be asked after a delete. The
// key must be taken while the object still lives.
bool alive(int key)
{
    return clf::List::instance().find(key) != nullptr;
}

class LoadCaseTest : public ObjTest
{
protected:
    void TearDown() override
    {
        // Both settings are static: a shared view or a scale left by one test would change what
        // deformationScale() answers in the next.
        LoadCase::setViewPerLoadCase(true);
        LoadCase::setSharedDeformationScale(0.0);
        ObjTest::TearDown();
    }
};

TEST_F(LoadCaseTest, NewLoadCase)
{
    TestLoadCase loadCase;
    EXPECT_TRUE(loadCase.name().isEmpty());
    EXPECT_EQ(loadCase.status(), 0);
    EXPECT_EQ(loadCase.deformationScale(), 0.0);
    EXPECT_EQ(loadCase.deformationScaleMax(), 0.0);
    EXPECT_FALSE(loadCase.isActive());
    EXPECT_FALSE(loadCase.view3D());
    EXPECT_TRUE(loadCase.savedView().isEmpty());
    ASSERT_TRUE(loadCase.visualParts() && loadCase.solids());
    EXPECT_EQ(loadCase.visualParts()->count(), 0);
    EXPECT_EQ(loadCase.solids()->count(), 0);
    ASSERT_EQ(loadCase.containers()->size(), 2);
    EXPECT_EQ(loadCase.containers()->at(0)->xmlTag(), QStringLiteral("visualParts_container"));
    EXPECT_EQ(loadCase.containers()->at(1)->xmlTag(), QStringLiteral("solids_container"));
    EXPECT_EQ(loadCase.classList().size(), clf::Object::classRecord().functions.size());
}

TEST_F(LoadCaseTest, DeformationScaleIsSharedWhileTheViewIsShared)
{
    TestLoadCase first;
    TestLoadCase second;
    second.setDeformationScale(2.0);
    // 1 differs from both own scales, so the checks below show that setting and reading leave the
    // shared scale alone while each load case has its own view.
    LoadCase::setSharedDeformationScale(1.0);

    first.setDeformationScale(5.0);
    EXPECT_EQ(first.deformationScale(), 5.0);
    EXPECT_EQ(second.deformationScale(), 2.0);
    EXPECT_EQ(LoadCase::sharedDeformationScale(), 1.0);

    // With the view shared, the setter writes the shared scale as well as the own field, and the
    // getter answers the shared one. Second sets 7, then first sets 5, so both answer 5.
    LoadCase::setViewPerLoadCase(false);
    second.setDeformationScale(7.0);
    first.setDeformationScale(5.0);
    EXPECT_EQ(first.deformationScale(), 5.0);
    EXPECT_EQ(second.deformationScale(), 5.0);
    EXPECT_EQ(LoadCase::sharedDeformationScale(), 5.0);

    // Each kept its own field for when the switch returns.
    LoadCase::setViewPerLoadCase(true);
    EXPECT_EQ(first.deformationScale(), 5.0);
    // 7 was hidden behind the shared 5 and comes back only because the setter had also written
    // second's own field.
    EXPECT_EQ(second.deformationScale(), 7.0);
}

TEST_F(LoadCaseTest, ClearingResultsDeletesTheSolidsOnly)
{
    TestLoadCase loadCase;
    auto* solid = new clf::Point(0, 0, 0);
    auto* visual = new clf::Point(1, 0, 0);
    const int solidKey = solid->key();
    const int visualKey = visual->key();
    loadCase.solids()->add(solid);
    loadCase.visualParts()->add(visual);
    loadCase.setDeformationScale(3.0);
    loadCase.setDeformationScaleMax(4.0);
    loadCase.setName(QStringLiteral("Scenario 1"));
    loadCase.setSavedView(QStringLiteral("camera"));
    // Setting 6 while the view is shared puts it into the static scale too. Clearing then runs
    // with the switch back on and must still bring that scale to 0.
    LoadCase::setViewPerLoadCase(false);
    loadCase.setDeformationScale(6.0);
    LoadCase::setViewPerLoadCase(true);

    loadCase.clearResults();
    EXPECT_FALSE(alive(solidKey));
    EXPECT_TRUE(alive(visualKey));
    EXPECT_EQ(loadCase.solids()->count(), 0);
    // The visual parts leave the container but are not deleted, so the test still has to delete
    // its point at the end.
    EXPECT_EQ(loadCase.visualParts()->count(), 0);
    EXPECT_EQ(loadCase.deformationScale(), 0.0);
    EXPECT_EQ(loadCase.deformationScaleMax(), 0.0);
    EXPECT_EQ(LoadCase::sharedDeformationScale(), 0.0);
    EXPECT_EQ(loadCase.status(), 0);
    EXPECT_EQ(loadCase.name(), clf::String("Scenario 1"));
    EXPECT_EQ(loadCase.savedView(), QStringLiteral("camera"));
    delete visual;
}

// The containers own nothing, so the load case releases its results itself;
// objects another owner holds stay.
TEST_F(LoadCaseTest, DestroyingALoadCaseReleasesWhatItOwns)
{
    clf::Object otherOwner;
    auto* borrowed = new clf::Point(2, 0, 0);
    // The parent is what sets this point apart from own, which goes into the same container and is
    // deleted with the load case.
    borrowed->setParent(&otherOwner);
    int solidKey = 0;
    int ownKey = 0;
    {
        TestLoadCase loadCase;
        auto* solid = new clf::Point(0, 0, 0);
        auto* own = new clf::Point(1, 0, 0);
        // The keys are copied out here because both pointers dangle once the block ends.
        solidKey = solid->key();
        ownKey = own->key();
        loadCase.solids()->add(solid);
        loadCase.visualParts()->add(own);
        // The same point is added twice: a release that deleted once per add would free it twice.
        loadCase.visualParts()->add(own);
        loadCase.visualParts()->add(borrowed);
    }
    EXPECT_FALSE(alive(solidKey));
    EXPECT_FALSE(alive(ownKey));
    EXPECT_TRUE(alive(borrowed->key()));
    delete borrowed;
}

TEST_F(LoadCaseTest, NamesAreWrittenAndReadApart)
{
    TestLoadCase empty;
    QDomDocument emptyDocument;
    const QDomElement emptyElement = write(empty, emptyDocument);
    EXPECT_EQ(emptyElement.tagName(), QStringLiteral("clf_LoadCase"));
    EXPECT_EQ(emptyElement.firstChildElement().tagName(), QStringLiteral("clf_Object"));
    // attribute() also answers an empty string when the attribute is missing, so hasAttribute() is
    // needed to show that an empty name is written.
    EXPECT_TRUE(emptyElement.hasAttribute(QStringLiteral("name")));
    EXPECT_EQ(emptyElement.attribute(QStringLiteral("name")), QString());
    // Empty containers are left out.
    EXPECT_TRUE(emptyElement.firstChildElement().nextSiblingElement().isNull());

    TestLoadCase named;
    // The cast reaches the name of the base class, which is kept apart from the load case's own.
    // The base name goes to attribute C of the nested clf_Object, the own name to attribute name
    // of the outer element.
    static_cast<clf::Object&>(named).setName(clf::String("Object name"));
    named.setName(QStringLiteral("Scenario A"));
    auto* solid = new clf::Point(1, 2, 0);
    named.solids()->add(solid);
    QDomDocument document;
    const QDomElement element = write(named, document);
    EXPECT_EQ(element.attribute(QStringLiteral("name")), QStringLiteral("Scenario A"));
    EXPECT_EQ(element.firstChildElement().attribute(QStringLiteral("C")), QStringLiteral("Object name"));
    EXPECT_EQ(element.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("solids_container"));

    TestLoadCase copy;
    // A name set beforehand shows that reading replaces it.
    copy.setName(QStringLiteral("before"));
    readInto(copy, element);
    EXPECT_EQ(copy.name(), clf::String("Scenario A"));
    EXPECT_EQ(static_cast<clf::Object&>(copy).name(), clf::String("Object name"));
    ASSERT_EQ(copy.solids()->count(), 1);
    EXPECT_EQ(copy.solids()->at(0)->className(), clf::String("clf::Point"));

    // Without the attribute the name stays.
    QDomDocument bare;
    readInto(copy, parse(bare, QStringLiteral("<clf_LoadCase><clf_Object/></clf_LoadCase>")));
    EXPECT_EQ(copy.name(), clf::String("Scenario A"));
}

TEST_F(LoadCaseTest, InstancesAreCountedOverAllLoadCases)
{
    TestLoadCase first;
    TestLoadCase second;
    // The counter runs on across load cases, so the first number depends on what ran before, and
    // just the steps from it are checked.
    const int start = first.nextInstanceNumber();
    EXPECT_EQ(second.nextInstanceNumber(), start + 1);
    EXPECT_EQ(first.nextInstanceNumber(), start + 2);
}

} // namespace

namespace {

TEST_F(LoadCaseTest, SceneObjectIsMadeThroughTheSceneLayer)
{
    int made = 0;
    // The hook counts its calls through a reference to a local, so it must not be called after
    // this test's body has ended.
    clf::structuralHooks().createLoadCaseSceneObject = [&made](LoadCase*) {
        ++made;
        return new so::Base;
    };
    TestLoadCase windowless;
    EXPECT_EQ(windowless.sceneObject(), nullptr);
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    TestLoadCase drawn;
    ASSERT_NE(drawn.sceneObject(), nullptr);
    EXPECT_EQ(drawn.sceneObject(), drawn.sceneObject());
    // One call in all: windowless was asked before scene objects were enabled, and drawn keeps its
    // object between calls.
    EXPECT_EQ(made, 1);
}

} // namespace
