/*
 * Checks what scene objects have in common: visibility states, attachment to the parent's root,
 * draw style, colours, highlighting and selection. A minimal shape stands in for the real ones and
 * records what it is told, while the Inventor nodes show what would be drawn. Hooks supply the
 * answers of the application, for instance whether a selection is accepted. Hooks and drawing
 * settings are shared by the whole process, so they are set up before each test and put back after
 * it.
 */
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/ShapeClasses.h"
#include "so/Drawn.h"
#include "so/Point.h"
#include "so/TextureSize.h"

#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoPackedColor.h>
#include <Inventor/nodes/SoPickStyle.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The least scene shape: the base nodes and a record of what it was told.
class TestShape : public so::Drawn<so::Shape> {
public:
    explicit TestShape(clf::Object* object = nullptr, std::vector<std::string>* log = nullptr)
        : Drawn<so::Shape>(object), log_(log)
    {
    }
    void ownerHighlighted() override { record("highlighted"); }
    void ownerUnhighlighted() override { record("unhighlighted"); }
    void update() override { ++updates; }
    // Counts the redraws; resetDrawState() is judged by it.
    int updates = 0;

private:
    // Writes the event with a number made from the shape's address, so that the log tells two
    // shapes apart. The id lambda in the dependents test has to compute the number in the same
    // way.
    void record(const std::string& what)
    {
        if (log_)
            log_->push_back(what + " " + std::to_string(reinterpret_cast<std::uintptr_t>(this) % 1000003));
    }
    // Borrowed from the test and null when nothing is to be recorded; it must outlive the shape's
    // notifications.
    std::vector<std::string>* log_;
};

class SceneBases : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
    }
    void TearDown() override
    {
        // A new shape takes its draw style from these settings, so the extreme values of one test
        // would otherwise show up in the next.
        so::settings().setDrawStyle(0);
        so::settings().setLineWidth(2.0);
        so::settings().setPointSize(2.0);
        clf::KernelHooks::reset();
        clf::installShapeHooks();
    }
    static int style(const so::SceneRoot& scene) { return scene.drawStyle()->style.getValue(); }
};

TEST_F(SceneBases, VisibilityStatesFollowTheirTransitions)
{
    using Step = std::function<void(so::Base&)>;
    const Step show = [](so::Base& s) { s.show(); };
    const Step hide = [](so::Base& s) { s.hide(); };
    const Step showTemporarily = [](so::Base& s) { s.showTemporarily(); };
    const Step hideTemporarily = [](so::Base& s) { s.hideTemporarily(); };
    const Step hidePermanently = [](so::Base& s) { s.hidePermanently(); };
    // refreshVisibility() is reached through so::Shape, not the base that the steps are given. The
    // cast holds because every object stepped through here is a TestShape.
    const Step refresh = [](so::Base& s) { static_cast<so::Shape&>(s).refreshVisibility(); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int state;
        int drawn;
    };
    const int filled = SoDrawStyle::FILLED;
    const int invisible = SoDrawStyle::INVISIBLE;
    // The permanent state yields to neither show nor hide. A temporary hide is not undone by show,
    // but refresh turns it into a plain Hidden. showTemporarily does bring back a shape hidden in
    // the plain way. The expected draw style is filled for both shown states and invisible for all
    // three hidden ones.
    const std::vector<Case> cases = {
        {"new", {}, so::Base::Shown, filled},
        {"hide, show", {hide, show}, so::Base::Shown, filled},
        {"show after hideTemporarily stays hidden", {hideTemporarily, show}, so::Base::HiddenTemporarily, invisible},
        {"showTemporarily then hide", {showTemporarily, hide}, so::Base::Hidden, invisible},
        {"hide after hidePermanently", {hidePermanently, hide}, so::Base::HiddenPermanently, invisible},
        {"show after hidePermanently", {hidePermanently, show}, so::Base::HiddenPermanently, invisible},
        {"showTemporarily from hidden", {hide, showTemporarily}, so::Base::ShownTemporarily, filled},
        {"refresh turns HiddenTemporarily into Hidden", {hideTemporarily, refresh}, so::Base::Hidden, invisible},
        {"refresh leaves shown ones", {showTemporarily, refresh}, so::Base::ShownTemporarily, filled},
    };
    for (const Case& c : cases) {
        // A new shape for each case, so that no state is carried over.
        TestShape scene;
        for (const Step& step : c.steps)
            step(scene);
        EXPECT_EQ(scene.state(), c.state) << c.name;
        EXPECT_EQ(style(scene), c.drawn) << c.name;
    }
}

TEST_F(SceneBases, HidingDetachesFromTheParentAndTheInPlaceFormsTouchOnlyTheDrawStyle)
{
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    // The part gets the plainest scene object that has a root, so that there is a parent for the
    // shape to hang under.
    clf::kernelHooks().createPartSceneObject = [](clf::Object* part) -> so::Base* {
        return new so::Rooted<so::Base>(part);
    };
    clf::Part part;
    auto* point = new clf::Point(1, 2, 0);
    part.addShape(point);
    TestShape scene(point);
    SoGroup* parentRoot = so::SceneRoot::rootOf(part.sceneObject());
    ASSERT_NE(parentRoot, nullptr);
    EXPECT_EQ(scene.parentRoot(), parentRoot);
    // Nothing was called but the constructor: the shape attaches itself to the root of its part.
    // findChild gives an index, or -1 when the node is not there.
    EXPECT_GE(parentRoot->findChild(scene.root()), 0);

    // The in-place forms leave the parent's list of children alone, and with it the position of
    // the shape among them.
    scene.hideInPlace();
    EXPECT_GE(parentRoot->findChild(scene.root()), 0);
    EXPECT_EQ(style(scene), SoDrawStyle::INVISIBLE);
    scene.showInPlace();
    EXPECT_EQ(style(scene), SoDrawStyle::FILLED);

    scene.hide();
    EXPECT_LT(parentRoot->findChild(scene.root()), 0);
    scene.show();
    // A second show must not attach the root again; Inventor itself would accept the same child
    // twice.
    scene.show();
    EXPECT_EQ(parentRoot->findChild(scene.root()), parentRoot->findChild(scene.root()));
    // Counted by hand, since findChild stops at the first match and would not notice a second one.
    int copies = 0;
    for (int i = 0; i < parentRoot->getNumChildren(); ++i)
        copies += parentRoot->getChild(i) == scene.root();
    EXPECT_EQ(copies, 1);
}

TEST_F(SceneBases, NewDrawStylesTakeTheSettingsWithinTheLimits)
{
    so::settings().setDrawStyle(1);
    // Far beyond the limits on purpose: a width of 100 is cut to 7.5 and a size of 0.1 is raised
    // to 0.5.
    so::settings().setLineWidth(100.0);
    so::settings().setPointSize(0.1);
    TestShape scene;
    EXPECT_EQ(style(scene), SoDrawStyle::LINES);
    EXPECT_FLOAT_EQ(scene.drawStyle()->lineWidth.getValue(), 7.5f);
    EXPECT_FLOAT_EQ(scene.drawStyle()->pointSize.getValue(), 0.5f);
    scene.hide();
    scene.show();
    // Hiding and showing brings back a saved style, which is not taken from the settings: the
    // lines of the new shape become filled.
    EXPECT_EQ(style(scene), SoDrawStyle::FILLED) << "the saved style starts filled";

    // Neither value can be used as a size, and both end at the lower limit, infinity included.
    so::settings().setLineWidth(std::nan(""));
    so::settings().setPointSize(INFINITY);
    TestShape odd;
    EXPECT_FLOAT_EQ(odd.drawStyle()->lineWidth.getValue(), 0.5f);
    EXPECT_FLOAT_EQ(odd.drawStyle()->pointSize.getValue(), 0.5f);
}

TEST_F(SceneBases, ResetDrawStateLeavesOnlyHidden)
{
    TestShape hidden;
    hidden.hide();
    // Set while hidden: the style is kept for later, and the reset below shows lines, not the
    // filled default.
    hidden.setDrawStyle(1);
    hidden.hideInPlace();
    hidden.resetDrawState();
    EXPECT_EQ(hidden.state(), so::Base::Shown);
    EXPECT_EQ(style(hidden), SoDrawStyle::LINES);
    EXPECT_EQ(hidden.updates, 1);

    TestShape kept;
    // The permanent state is the one that a reset respects: it changes nothing and does not
    // redraw.
    kept.hidePermanently();
    kept.resetDrawState();
    EXPECT_EQ(kept.state(), so::Base::HiddenPermanently);
    EXPECT_EQ(kept.updates, 0);
}

TEST_F(SceneBases, AShapeRootHoldsItsNodesAndColoursByKind)
{
    TestShape scene;
    // The order matters in Inventor, where a property node affects the nodes that come after it:
    // style, picking and colour have to precede any geometry.
    ASSERT_EQ(scene.root()->getNumChildren(), 3);
    EXPECT_EQ(scene.root()->getChild(0), scene.drawStyle());
    EXPECT_EQ(scene.root()->getChild(1), scene.pickStyle());
    EXPECT_EQ(scene.root()->getChild(2), scene.colorNode());

    // Kind 3 sets the normal and the selection colour together, 2 the selection colour alone, and
    // 4 the edge colour. Reading with 6 gives the colour stored under 2, and 0 gives a default
    // colour.
    scene.setColor(0x11223344u, 3u);
    EXPECT_EQ(scene.colorValue(), 0x11223344u);
    EXPECT_EQ(scene.selectColorValue(), 0x11223344u);
    scene.setColor(clf::Color(1, 2, 3, 255), 2u);
    EXPECT_EQ(scene.color(6u).toUInt(), clf::Color(1, 2, 3, 255).toUInt());
    scene.setColor(0x0A0B0CFFu, 4u);
    EXPECT_EQ(scene.color(4u).toUInt(), 0x0A0B0CFFu);
    EXPECT_EQ(scene.edgeColorNode()->orderedRGBA[0], 0x0A0B0CFFu);
    EXPECT_EQ(scene.colorNode()->orderedRGBA[0], 0x11223344u);
    EXPECT_EQ(scene.color(0u).toUInt(), clf::Color().toUInt());

    // Highlighting exchanges the colour in the node, not the stored one, so unhighlight can bring
    // the normal colour back.
    scene.highlight();
    EXPECT_EQ(scene.colorNode()->orderedRGBA[0], clf::Color(1, 2, 3, 255).toUInt());
    scene.unhighlight();
    EXPECT_EQ(scene.colorNode()->orderedRGBA[0], 0x11223344u);
    scene.setPickable(false);
    EXPECT_EQ(scene.pickStyle()->style.getValue(), SoPickStyle::UNPICKABLE);
}

TEST_F(SceneBases, HighlightTellsTheDependentsInOrder)
{
    std::vector<std::string> log;
    TestShape owner;
    TestShape first(nullptr, &log);
    TestShape second(nullptr, &log);
    owner.addDependent(&first);
    // A null dependent must be harmless and leave the order of the others as it is.
    owner.addDependent(nullptr);
    owner.addDependent(&second);
    owner.highlight();
    EXPECT_TRUE(owner.isSelected());
    owner.unhighlight();
    EXPECT_FALSE(owner.isSelected());
    auto id = [](const TestShape& s) { return std::to_string(reinterpret_cast<std::uintptr_t>(&s) % 1000003); };
    EXPECT_EQ(log, (std::vector<std::string>{"highlighted " + id(first), "highlighted " + id(second),
                                             "unhighlighted " + id(first), "unhighlighted " + id(second)}));
}

TEST_F(SceneBases, SelectObjectAsksTheModelUnlessHighlightedOrWithoutTarget)
{
    TestShape orphan;
    // Without an object there is nothing to select, which is answered with 3; a refusal gives 4
    // and success 0.
    EXPECT_EQ(orphan.selectObject(), 3);

    int asked = 0;
    bool accept = false;
    // Both variables are captured by reference, so setting accept later changes the answer of the
    // hook already installed.
    clf::kernelHooks().select = [&](clf::Object*) {
        ++asked;
        return accept;
    };
    clf::Point point(0, 0, 0);
    TestShape scene(&point);
    EXPECT_EQ(scene.selectObject(), 4) << "refused by the selection";
    EXPECT_FALSE(scene.isSelected());
    accept = true;
    EXPECT_EQ(scene.selectObject(), 0);
    EXPECT_TRUE(scene.isSelected());
    EXPECT_EQ(scene.selectObject(), 0);
    // One question was refused and one accepted; the third call found the shape highlighted and
    // returned 0 at once.
    EXPECT_EQ(asked, 2) << "a highlighted shape does not ask again";

    clf::Point other(1, 0, 0);
    scene.setSelectionTarget(&other);
    EXPECT_EQ(scene.selectionTarget(), &other);
}

TEST_F(SceneBases, InitAndHatchReportWhatTheyCannotDo)
{
    TestShape orphan;
    // Each capture has to be ended by GetCapturedStdout before the next one may begin.
    testing::internal::CaptureStdout();
    orphan.init();
    const std::string init = testing::internal::GetCapturedStdout();
    char address[32];
    // The message prints the address of the so::Shape part, which need not equal that of the whole
    // object, so the cast to so::Shape comes before the one to void*.
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(static_cast<so::Shape*>(&orphan)));
    EXPECT_NE(init.find(std::string("This so shape ") + address + " does not have object"), std::string::npos)
        << init;
    EXPECT_EQ(orphan.colorValue(), so::settings().defaultColor()) << "colours are loaded all the same";

    testing::internal::CaptureStdout();
    orphan.hatch(nullptr);
    const std::string hatch = testing::internal::GetCapturedStdout();
    EXPECT_NE(hatch.find("This shape does not view support hatches, nothing will be shown"), std::string::npos);
    EXPECT_NE(hatch.find("so::Shape::hatch"), std::string::npos) << hatch;

    clf::Point point(0, 0, 0);
    TestShape named(&point);
    named.init();
    EXPECT_EQ(named.name().toQString(), point.shortClassName().toQString());
}

TEST_F(SceneBases, TextureSideHoldsTheColourCount)
{
    // The sides are powers of two: 5 colours need 8, and 9 need 16. The odd ones are 0 and 2,
    // which both give 4, and 17, which stays at 16.
    const std::vector<std::pair<int, int>> cases = {{0, 4}, {1, 1}, {2, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 16}};
    for (const auto& [count, side] : cases)
        EXPECT_EQ(so::textureSize(count), side) << count;
}

TEST_F(SceneBases, PickableNodesLeadBackToTheirSceneObject)
{
    clf::Point point(3, 4, 0);
    so::Point scene(&point);
    // Starts from the node that holds the geometry, below the shape's root. The cast makes both
    // sides the same pointer type, as the base may lie at another address than the whole object.
    EXPECT_EQ(so::SceneRoot::sceneObjectOf(scene.pointSet()), static_cast<so::Base*>(&scene));
}

} // namespace
