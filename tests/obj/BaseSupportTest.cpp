/*
 * Checks how a support keeps its type, its restraints in x, y and z, its rotation flags, its saved
 * element and its scene object. A direction has a fixed flag and two limits that move together: a
 * non-zero limit fixes a free direction, fixing without a limit opens both limits to 1e30 in size,
 * and freeing sets them back to 0. The getters answer by the support's visibility as well, so
 * expectRestraint() compares what callers see. Some type texts act on the restraints only under a
 * certain application name, which ApplicationName sets for the length of a scope.
 */
#include "ObjFixture.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "obj/BaseSupport.h"

#include <QCoreApplication>

#include <array>
#include <functional>

namespace {

using clf::BaseSupport;

class CountingSupport : public BaseSupport
{
public:
    void update() override
    {
        // Counts first and then passes the call on, so the support behaves as an ordinary one.
        ++updates;
        BaseSupport::update();
    }
    int updates = 0;
};

// Runs as another application of the family while it exists.
class ApplicationName
{
public:
    // The old name is stored before the body replaces it. The name belongs to the whole process,
    // so without the destructor putting it back it would leak into the next case.
    explicit ApplicationName(const char* name) : before_(QCoreApplication::applicationName())
    {
        QCoreApplication::setApplicationName(QString::fromLatin1(name));
    }
    ~ApplicationName() { QCoreApplication::setApplicationName(before_); }

private:
    QString before_;
};

// (fixed x, y, z) then (max x, y, z), (min x, y, z) as the getters answer.
struct Restraint {
    std::array<bool, 3> fixed;
    std::array<double, 3> maxima;
    std::array<double, 3> minima;
};

void expectRestraint(const BaseSupport& s, const Restraint& r)
{
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Comparing whole arrays makes a failure print the three directions together.
    EXPECT_EQ((std::array<bool, 3>{s.isXFixed(), s.isYFixed(), s.isZFixed()}), r.fixed);
    EXPECT_EQ((std::array<double, 3>{s.maxX(), s.maxY(), s.maxZ()}), r.maxima);
    EXPECT_EQ((std::array<double, 3>{s.minX(), s.minY(), s.minZ()}), r.minima);
}

// What the getters answer for a direction without a limit: a large finite number, not the
// floating-point infinity, used with both signs.
constexpr double inf = 1e30;

TEST_F(ObjTest, SupportTypesAndRestraints)
{
    struct Case {
        const char* what;
        const char* application;
        std::function<void(BaseSupport&)> act;
        int type;
        const char* text;
        Restraint restraint;
    };
    // Type texts match in any case, so "fixed", "FIXED" and "Fixed" give 4. The restraints follow
    // only when the application is vesk and the text is exactly "Fixed". Codes set by number are
    // stored as given, and 2 or -4 then read as "Undefined support type".
    const Case cases[] = {
        {"new support", "zelk", [](BaseSupport&) {}, 0, "Free", {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"fixed in lower case", "zelk", [](BaseSupport& s) { s.setTypeText(QStringLiteral("fixed")); }, 4, "Fixed",
         {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"FIXED in capitals", "zelk", [](BaseSupport& s) { s.setTypeText(QStringLiteral("FIXED")); }, 4, "Fixed",
         {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"Fixed outside vesk", "zelk", [](BaseSupport& s) { s.setTypeText(QStringLiteral("Fixed")); }, 4, "Fixed",
         {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"Fixed in vesk", "vesk", [](BaseSupport& s) { s.setTypeText(QStringLiteral("Fixed")); }, 4, "Fixed",
         {{true, true, true}, {inf, inf, inf}, {-inf, -inf, -inf}}},
        {"fixed in vesk: not the exact text", "vesk",
         [](BaseSupport& s) { s.setTypeText(QStringLiteral("fixed")); }, 4, "Fixed",
         {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"Fixed in vesk keeps a fixed limit", "vesk",
         [](BaseSupport& s) {
             // The limit has already fixed x at 50 and 0. "Fixed" then touches the directions that
             // are still free, so y and z get plus and minus 1e30 while x keeps its values.
             s.setMaxX(50);
             s.setTypeText(QStringLiteral("Fixed"));
         },
         4, "Fixed", {{true, true, true}, {50, inf, inf}, {0, -inf, -inf}}},
        {"Free in vesk", "vesk",
         [](BaseSupport& s) {
             // One limited and one unlimited direction, to show that "Free" releases both kinds.
             s.setMaxX(50);
             s.fixZ();
             s.setTypeText(QStringLiteral("Free"));
         },
         0, "Free", {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"Anti Symmetry", "zelk", [](BaseSupport& s) { s.setTypeText(QStringLiteral("Anti Symmetry")); }, 0, "Free",
         {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"code 2 by number", "zelk", [](BaseSupport& s) { s.setType(2); }, 2, "Undefined support type",
         {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"code outside the table", "zelk", [](BaseSupport& s) { s.setType(-4); }, -4, "Undefined support type",
         {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"knife-edge", "zelk", [](BaseSupport& s) { s.setTypeText(QStringLiteral("knife-edge")); }, 8,
         "Knife-Edge", {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"fixX on a fixed direction", "zelk",
         [](BaseSupport& s) {
             // fixX() leaves a direction that is already fixed alone, so the 50 survives. The next
             // case shows that setXFixed(true) instead opens the limits again.
             s.setMaxX(50);
             s.fixX();
         },
         0, "Free", {{true, false, false}, {50, 0, 0}, {0, 0, 0}}},
        {"xT true on a fixed direction", "zelk",
         [](BaseSupport& s) {
             s.setMaxX(50);
             s.setXFixed(true);
         },
         0, "Free", {{true, false, false}, {inf, 0, 0}, {-inf, 0, 0}}},
        {"maxY 50 on a new support", "zelk", [](BaseSupport& s) { s.setMaxY(50); }, 0, "Free",
         {{false, true, false}, {0, 50, 0}, {0, 0, 0}}},
        {"minZ on a new support", "zelk", [](BaseSupport& s) { s.setMinZ(-8); }, 0, "Free",
         {{false, false, true}, {0, 0, 0}, {0, 0, -8}}},
        {"maxX 0 on a fixed direction", "zelk",
         [](BaseSupport& s) {
             // Starts from plus and minus 1e30. A limit of 0 replaces the maximum alone: the
             // direction stays fixed and the minimum stays at -1e30.
             s.fixX();
             s.setMaxX(0);
         },
         0, "Free", {{true, false, false}, {0, 0, 0}, {-inf, 0, 0}}},
        {"freeing forgets the limits", "zelk",
         [](BaseSupport& s) {
             // If freeY() left the 20 behind, fixY() would bring it back; the expected maximum is
             // 1e30.
             s.setMaxY(20);
             s.freeY();
             s.fixY();
         },
         0, "Free", {{false, true, false}, {0, inf, 0}, {0, -inf, 0}}},
        {"xT false on a limited direction", "zelk",
         [](BaseSupport& s) {
             // Freeing has to wipe the stored 50. The second call is then a real change, which
             // fixes the direction again with a minimum of 0.
             s.setMaxX(50);
             s.setXFixed(false);
             s.setMaxX(50);
         },
         0, "Free", {{true, false, false}, {50, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the action so that the name holds while the support is built, changed
        // and read.
        const ApplicationName application(c.application);
        BaseSupport support;
        c.act(support);
        EXPECT_EQ(support.type(), c.type);
        EXPECT_EQ(support.typeText(), QString::fromLatin1(c.text));
        expectRestraint(support, c.restraint);
        // No case touches a rotation, so none may become fixed as a side effect of a type or a
        // limit.
        EXPECT_FALSE(support.isXRotationFixed() || support.isYRotationFixed() || support.isZRotationFixed());
    }
}

TEST_F(ObjTest, SupportUpdatesFollowTheirRules)
{
    CountingSupport support;
    // fixX() reports a change from free to fixed once and is silent when repeated. setXFixed()
    // reports even when the flag already has that value.
    support.fixX();
    EXPECT_EQ(support.updates, 1);
    support.fixX();
    EXPECT_EQ(support.updates, 1);
    support.setXFixed(true);
    EXPECT_EQ(support.updates, 2);
    // Setting the limit to 0 sends no update, though the maximum changes from 1e30. The move to 7
    // does send one, and repeating 7 does not.
    support.setMaxX(0);
    EXPECT_EQ(support.updates, 2);
    support.setMaxX(7);
    EXPECT_EQ(support.updates, 3);
    support.setMaxX(7);
    EXPECT_EQ(support.updates, 3);
    // The rotation was already free, so this too reports without a change. Type changes, and
    // freeing a free direction, leave the count at 4.
    support.setZRotationFixed(false);
    EXPECT_EQ(support.updates, 4);
    support.setType(3);
    support.setTypeText(QStringLiteral("Simple"));
    EXPECT_EQ(support.updates, 4);
    support.freeY();
    EXPECT_EQ(support.updates, 4);
}

TEST_F(ObjTest, HiddenSupportRestrainsNothingUntilShown)
{
    BaseSupport support;
    support.setTypeText(QStringLiteral("Customized"));
    support.setMaxX(10);
    support.fixZ();
    support.setYRotationFixed(true);
    // Hiding masks the restraints and rotations in the getters but not the type, which stays 5.
    support.hide();
    EXPECT_FALSE(support.isVisible());
    expectRestraint(support, {{false, false, false}, {0, 0, 0}, {0, 0, 0}});
    EXPECT_FALSE(support.isYRotationFixed());
    EXPECT_EQ(support.type(), 5);
    // A second hide() must not store the masked zeros over the real values, or show() below would
    // have nothing to bring back.
    support.hide();
    QDomDocument document;
    // A hidden support yields a null element, so it is left out when the model is written.
    EXPECT_TRUE(write(support, document).isNull());
    support.show();
    expectRestraint(support, {{true, false, true}, {10, 0, inf}, {0, 0, -inf}});
    EXPECT_TRUE(support.isYRotationFixed());
    support.show();
    EXPECT_TRUE(support.isZFixed());
}

TEST_F(ObjTest, SupportChoicesAndEntries)
{
    // The position in this list is not the type code: "Fixed" stands at index 2 and has code 4,
    // "Partially Fixed" at index 6 and has code 7.
    const QStringList order{"Free",  "Symmetry",        "Fixed",           "Customized",
                            "Simple", "Free (Evolving)", "Partially Fixed", "Knife-Edge"};
    EXPECT_EQ(BaseSupport::choiceList(), order);
    EXPECT_EQ(BaseSupport::typeNames(), order);
    // The caller owns the returned list, hence the unique_ptr.
    std::unique_ptr<clf::PEAttributes> own(BaseSupport::visiblePEAttributes());
    QStringList labels;
    for (clf::PEAttrib* descriptor : *own)
        labels << descriptor->label();
    EXPECT_EQ(labels, (QStringList{"Support Type", "Tx", "Ty", "Tz", "Mx", "My", "Mz", "Max X", "Max Y", "Max Z",
                                   "Min X", "Min Y", "Min Z"}));
    BaseSupport support;
    EXPECT_EQ(own->at(0)->choicesFor(&support), order);
    // The entry takes the choice as text, and the support ends up with the matching code.
    own->at(0)->setVal(&support, clf::Variant(QStringLiteral("Partially Fixed")));
    EXPECT_EQ(support.type(), 7);
}

TEST_F(ObjTest, SupportElementCarriesThirteenAttributesAndReadsBack)
{
    BaseSupport support;
    QDomDocument fresh;
    const QDomElement freshElement = write(support, fresh);
    EXPECT_EQ(freshElement.tagName(), QStringLiteral("clf_BaseSupport"));
    EXPECT_EQ(freshElement.firstChildElement().tagName(), QStringLiteral("clf_Object"));
    const QStringList names{"type", "xT",   "yT",   "zT",   "xRot", "yRot", "zRot",
                            "maxX", "maxY", "maxZ", "minX", "minY", "minZ"};
    // A new support writes the full set, with no attribute dropped for being at its default.
    EXPECT_EQ(freshElement.attributes().count(), names.size());
    for (const QString& name : names)
        EXPECT_TRUE(freshElement.hasAttribute(name)) << name.toStdString();

    support.setTypeText(QStringLiteral("Customized"));
    support.setMaxX(10);
    support.setMaxY(20);
    support.setMaxZ(30);
    // y is fixed already through its maximum, so this changes the minimum and keeps the 20.
    support.setMinY(-5);
    support.setZRotationFixed(true);
    QDomDocument document;
    const QDomElement element = write(support, document);
    EXPECT_EQ(element.attribute(QStringLiteral("maxX")), QStringLiteral("10"));
    EXPECT_EQ(element.attribute(QStringLiteral("maxY")), QStringLiteral("20"));
    EXPECT_EQ(element.attribute(QStringLiteral("maxZ")), QStringLiteral("30"));
    EXPECT_EQ(element.attribute(QStringLiteral("minX")), QStringLiteral("0"));
    EXPECT_EQ(element.attribute(QStringLiteral("zRot")), QStringLiteral("true"));
    EXPECT_EQ(element.attribute(QStringLiteral("xRot")), QStringLiteral("false"));
    EXPECT_EQ(element.attribute(QStringLiteral("type")), QStringLiteral("5"));
    std::unique_ptr<BaseSupport> copy = read<BaseSupport>(element);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->type(), 5);
    // The limits alone restrain x, y and z here; reading has to restore the flags along with the
    // values, including the minima that are 0.
    expectRestraint(*copy, {{true, true, true}, {10, 20, 30}, {0, -5, 0}});
    EXPECT_TRUE(copy->isZRotationFixed());
    EXPECT_FALSE(copy->isXRotationFixed());
}

TEST_F(ObjTest, SupportElementsAreAppliedInDeclarationOrder)
{
    struct Case {
        const char* what;
        const char* attributes;
        int type;
        Restraint restraint;
    };
    // The flag is applied before the limits, whatever it says. With xT false and maxX 50, the
    // limit comes later and fixes x again. With zT true, z first gets plus and minus 1e30, and
    // minZ then replaces the lower one by -3. A type that is not a number becomes the smallest
    // int.
    const Case cases[] = {
        {"a limit fixes a free direction", "xT=\"false\" maxX=\"50\"", 0,
         {{true, false, false}, {50, 0, 0}, {0, 0, 0}}},
        {"a flag without limits is unlimited", "yT=\"true\"", 0, {{false, true, false}, {0, inf, 0}, {0, -inf, 0}}},
        {"limits read after the flag", "zT=\"true\" minZ=\"-3\"", 0,
         {{false, false, true}, {0, 0, inf}, {0, 0, -3}}},
        {"missing attributes keep the constructor's values", "", 0, {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"type outside the table", "type=\"12\"", 12, {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
        {"type that is no number", "type=\"fixed\" maxZ=\"\"", -2147483648,
         {{false, false, false}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDomDocument document;
        std::unique_ptr<BaseSupport> support = read<BaseSupport>(parse(
            document,
            QStringLiteral("<clf_BaseSupport %1><clf_Object/></clf_BaseSupport>").arg(QLatin1String(c.attributes))));
        ASSERT_TRUE(support);
        EXPECT_EQ(support->type(), c.type);
        expectRestraint(*support, c.restraint);
    }
    // Odd values are taken silently: none of these elements leaves a message.
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace

namespace {

// Scene objects come from the scene layer's hooks, only in runs that draw.
class CountingScene : public so::Base
{
public:
    // The counter belongs to the test and must outlive the object, whose destructor counts it down
    // again.
    explicit CountingScene(int* alive) : alive_(alive) { ++*alive_; }
    ~CountingScene() override { --*alive_; }
    void update() override { ++updates; }
    int updates = 0;

private:
    int* alive_;
};

TEST_F(ObjTest, SupportSceneObjectIsMadeThroughTheSceneLayer)
{
    int alive = 0;
    // The hook captures alive by reference, so the count has to be declared outside the scopes in
    // which supports live.
    clf::structuralHooks().createSupportSceneObject = [&alive](BaseSupport*) { return new CountingScene(&alive); };
    {
        BaseSupport windowless;
        // The creating hook is in place, but drawing has not been enabled yet, so nothing is made.
        EXPECT_EQ(windowless.sceneObject(), nullptr);
    }
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    {
        BaseSupport support;
        so::Base* scene = support.sceneObject();
        ASSERT_NE(scene, nullptr);
        // The first request creates the object and later ones return the same one, which keeps the
        // count at 1.
        EXPECT_EQ(support.sceneObject(), scene);
        EXPECT_EQ(alive, 1);
        BaseSupport* prototype = dynamic_cast<BaseSupport*>(clf::Prototype::find(QStringLiteral("clf::BaseSupport")));
        ASSERT_NE(prototype, nullptr);
        // The registered prototype gets no scene object, even while drawing is enabled.
        EXPECT_EQ(prototype->sceneObject(), nullptr);
    }
    // The support owns its scene object and has deleted it on leaving the scope.
    EXPECT_EQ(alive, 0);
    // Drawing is still enabled here, so it is the absent application alone that blocks the
    // creation.
    clf::kernelHooks().applicationExists = false;
    BaseSupport early;
    EXPECT_EQ(early.sceneObject(), nullptr);
}

} // namespace
