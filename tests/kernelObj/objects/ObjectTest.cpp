/*
 * Exercises what every kernel object offers beyond its key: names and labels, the parent link,
 * queued viewer updates, selection, and the descriptor and function lists built up level by level
 * from Object to the derived class. Most tests install a hook that answers from a local variable,
 * act on an object, and then look at the recorded effect. Class records and name counters outlast
 * a single test, so expectations are relative to them or use classes made for one test.
 */
#include "KernelFixture.h"

#include "att/ExplorerAttrib.h"
#include "att/ExplorerAttributes.h"
#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "att/XmlAttrib.h"
#include "clfbase/VariantsList.h"

#include <QTextStream>

#include <memory>

namespace {

// Keeps the order of the list, so a comparison checks the sequence as well as the contents.
QStringList names(const clf::PEAttributes& list)
{
    QStringList result;
    for (clf::PEAttrib* d : list)
        result << d->name().toQString();
    return result;
}

QStringList names(const clf::XmlAttributes& list)
{
    QStringList result;
    for (clf::XmlAttrib* d : list)
        result << d->name().toQString();
    return result;
}

} // namespace

TEST_F(KernelTest, DefaultNamesCountPerClass)
{
    kt::Other first;
    kt::Other second;
    kt::Leaf leaf;
    // The counter may have advanced in earlier tests, so the starting number is taken from the
    // first name: for "kt::Other 5" n is 5 and the second object must be 6.
    const int n = first.name().toQString().section(QLatin1Char(' '), -1).toInt();
    EXPECT_EQ(first.name().toQString(), QStringLiteral("kt::Other %1").arg(n));
    EXPECT_EQ(second.name().toQString(), QStringLiteral("kt::Other %1").arg(n + 1));
    EXPECT_TRUE(leaf.name().toQString().startsWith(QStringLiteral("Support Node ")));
    // Asked again: the generated name stays.
    EXPECT_EQ(first.name().toQString(), QStringLiteral("kt::Other %1").arg(n));
    // "No_name" counts as having no name, so the next request generates a new one. It gets n + 2,
    // which also shows that the leaf took no number from this class.
    first.setName(QStringLiteral("No_name"));
    EXPECT_EQ(first.name().toQString(), QStringLiteral("kt::Other %1").arg(n + 2));
}

TEST_F(KernelTest, LabelsAndTexts)
{
    // Eleven short-lived nodes use up keys 1 to 11. Keys of destroyed objects are not issued
    // again, so the next node gets 12, a key of two digits.
    for (int i = 1; i < 12; ++i)
        kt::Node spent;
    kt::Node node;
    ASSERT_EQ(node.key(), 12);
    EXPECT_EQ(node.keyLabel().toQString(), QStringLiteral("12 Node"));
    EXPECT_EQ(node.shortClassName().toQString(), QStringLiteral("Node"));
    EXPECT_EQ(node.defaultName().toQString(), QStringLiteral("Node"));
    EXPECT_EQ(node.xmlTag(), QStringLiteral("kt_Node"));
    EXPECT_TRUE(node.addressText().contains(QRegExp(QStringLiteral("^0x[0-9a-f]{8}$"))));
    QString printed;
    QTextStream stream(&printed);
    node.print(stream);
    stream.flush();
    // The base part prints first and the class name follows.
    EXPECT_EQ(printed, QStringLiteral("clf::Parent\nkt::Node\n"));
    const clf::VariantsList variants = node.toVariants();
    ASSERT_EQ(variants.size(), 1);
    // Compared as a Base pointer, because the address of a base subobject can differ from that of
    // the node.
    EXPECT_EQ(variants.at(0).toPointer(), static_cast<const clf::Base*>(&node));
    EXPECT_EQ(variants.toDisplayString().toQString(), QStringLiteral("kt::Node (12)"));
}

TEST_F(KernelTest, TypeWordsTranslateTheFirstWordFound)
{
    EXPECT_EQ(clf::translateTypeWords(QStringLiteral("Span of Ring")), QStringLiteral("Span of Ring"));
    EXPECT_EQ(clf::translateTypeWords(QStringLiteral("Load Case 2")), QStringLiteral("Load Case 2"));
    EXPECT_EQ(clf::translateTypeWords(QStringLiteral("Slab")), QStringLiteral("Slab"));
}

TEST_F(KernelTest, ParentIsSetOnce)
{
    kt::Node a;
    kt::Node b;
    kt::Node child;
    EXPECT_TRUE(child.setParent(&a));
    // A second parent is refused and the first one stays; clearParent has to come before a change.
    EXPECT_FALSE(child.setParent(&b));
    EXPECT_EQ(child.parent(), &a);
    child.clearParent();
    EXPECT_EQ(child.parent(), nullptr);
}

TEST_F(KernelTest, SuspendedUpdatesQueueOnceAndRunOnResume)
{
    kt::Node node;
    // Three requests while suspended leave one queue entry, so the viewer is updated once on
    // resume. The later request runs at once and makes it 2.
    clf::Object::suspendUpdates();
    node.update();
    node.update();
    node.update();
    EXPECT_EQ(node.viewerUpdates, 0);
    clf::Object::resumeUpdates();
    EXPECT_EQ(node.viewerUpdates, 1);
    EXPECT_TRUE(clf::Object::updatesEnabled());
    EXPECT_TRUE(clf::Object::viewerUpdatesEnabled());
    node.update();
    EXPECT_EQ(node.viewerUpdates, 2);
}

TEST_F(KernelTest, DestroyedObjectsLeaveTheUpdateQueue)
{
    kt::Node survivor;
    clf::Object::suspendUpdates();
    {
        // Destroyed at the end of the block while still queued. If its entry stayed behind,
        // resuming would call into a dead object.
        kt::Node gone;
        gone.update();
        survivor.update();
    }
    clf::Object::resumeUpdates();
    EXPECT_EQ(survivor.viewerUpdates, 1);
}

TEST_F(KernelTest, UpdatesAreSkippedWhileReading)
{
    kt::Node node;
    // The update is dropped because the hook reports a file being read.
    clf::kernelHooks().isReadingFile = [] { return true; };
    node.update();
    EXPECT_EQ(node.viewerUpdates, 0);
}

namespace {

// Stands in for another object: both thisObject overloads answer the target, which may be null.
class Proxy : public kt::Node {
public:
    Object* target = nullptr;
    const Object* thisObject() const override { return target; }
    Object* thisObject() override { return target; }
};

} // namespace

TEST_F(KernelTest, SelectAnswersItsResultCodes)
{
    Proxy nothing;
    // With no object behind the proxy the result is 2. Below, 4 means that the hook refused and 0
    // that it accepted.
    EXPECT_EQ(nothing.select(), 2);

    kt::Node node;
    QList<clf::Object*> selected;
    bool accept = false;
    // Captures accept by reference, so changing the variable later changes the answer without a
    // new hook.
    clf::kernelHooks().select = [&](clf::Object* object) {
        if (accept)
            selected << object;
        return accept;
    };
    EXPECT_EQ(node.select(), 4);
    EXPECT_TRUE(selected.isEmpty());
    accept = true;
    Proxy proxy;
    proxy.target = &node;
    EXPECT_EQ(proxy.select(), 0);
    // The list holds the node itself and not the proxy that was asked.
    EXPECT_EQ(selected, QList<clf::Object*>{&node});

    // Deselecting the stand-in takes out what its selecting put in.
    clf::kernelHooks().deselect = [&](clf::Object* object) { return selected.removeOne(object); };
    testing::internal::CaptureStdout();
    EXPECT_TRUE(proxy.deselect());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_FALSE(nothing.deselect());

    testing::internal::CaptureStdout();
    // The node has already left the list through the proxy, so this call fails and prints a
    // message; the successful one above printed nothing.
    EXPECT_FALSE(node.deselect());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("this object was not deselected from the clf::Selection"),
              std::string::npos);
}

TEST_F(KernelTest, AttributeListsRunFromObjectToTheMostDerivedClass)
{
    kt::Leaf leaf;
    clf::XmlAttributes xml;
    leaf.xmlAttributes(xml);
    // C, S, k and P come from Object and the other eight from Node; Leaf declares none of its own.
    EXPECT_EQ(names(xml), (QStringList{"C", "S", "k", "P", "load", "fixed", "count", "label", "partner", "link",
                                       "items", "retired"}));
    // Index 2 is the third Object attribute, k. The lists share the descriptor itself, so the
    // pointers are equal.
    EXPECT_EQ(xml.find(QStringLiteral("k")), clf::Object::classXmlAttributes()->at(2));
    EXPECT_EQ(xml.find(QStringLiteral("k"), QStringLiteral("clf_Object")), nullptr);
    // The lookup is case sensitive.
    EXPECT_EQ(xml.find(QStringLiteral("K")), nullptr);
    // Appending never clears.
    leaf.xmlAttributes(xml);
    // Twelve descriptors from each of the two calls.
    EXPECT_EQ(xml.size(), 24);
}

TEST_F(KernelTest, PropertyEditorListFollowsFiltersAndShowKeys)
{
    kt::Leaf leaf;
    struct Case {
        bool showKeys;
        QStringList expected;
    } cases[] = {{false, {"ID"}}, {true, {"ID", "Object Key"}}};
    for (const Case& c : cases) {
        clf::kernelHooks().showKeys = [&c] { return c.showKeys; };
        clf::PEAttributes list;
        leaf.peAttributes(list);
        // The Object level adds accepted dynamic descriptors without a name
        // check; the levels below only add names not listed yet.
        EXPECT_EQ(names(list), c.expected) << c.showKeys;
    }
    // The hook of the last case is still installed and answers true, yet the explorer lists only
    // ID.
    clf::ExplorerAttributes explorer;
    leaf.explorerAttributes(explorer);
    ASSERT_EQ(explorer.size(), 1);
    EXPECT_EQ(explorer.at(0)->name().toQString(), QStringLiteral("ID"));
    EXPECT_EQ(explorer.at(0)->sortKey(), QStringLiteral("0"));

    clf::kernelHooks().showKeys = [] { return false; };
    clf::PEAttributes objectLevel;
    // Collects the Object level alone, now with keys hidden.
    leaf.objectPeAttributes(objectLevel);
    EXPECT_EQ(names(objectLevel), QStringList{"ID"});
}

TEST_F(KernelTest, PropertyEditorDescriptorsReadWriteAndProtect)
{
    kt::Node node;
    int modified = 0;
    bool reading = false;
    clf::KernelHooks& hooks = clf::kernelHooks();
    hooks.hasCurrentProject = [] { return true; };
    hooks.isReadingFile = [&] { return reading; };
    hooks.setProjectModified = [&] { ++modified; };

    clf::PEAttributes dynamic;
    node.dynamicPeAttributes(dynamic);
    clf::PEAttrib* id = dynamic.find(QStringLiteral("ID"));
    clf::PEAttrib* key = dynamic.find(QStringLiteral("Object Key"));
    ASSERT_TRUE(id && key);
    EXPECT_EQ(id->sortKey(), QStringLiteral("0_0_ID"));
    EXPECT_EQ(id->helpText(), QStringLiteral("Identification text for each object."));
    EXPECT_FALSE(id->isReadOnly());
    EXPECT_TRUE(key->isReadOnly());
    EXPECT_EQ(id->valueType(), 4);
    EXPECT_EQ(key->valueType(), 2);

    reading = true;
    // The name changes but the project is not marked as modified, since reading a file is no edit
    // by the user. The same call after reading counts once.
    id->setVal(&node, clf::Variant(QStringLiteral("Slab A")));
    EXPECT_EQ(node.name().toQString(), QStringLiteral("Slab A"));
    EXPECT_EQ(modified, 0);
    reading = false;
    id->setVal(&node, clf::Variant(QStringLiteral("Slab B")));
    EXPECT_EQ(modified, 1);
    // Writing to the read-only key is ignored: the value stays the node's own key and not 99.
    key->setVal(&node, clf::Variant(99));
    EXPECT_EQ(key->getVal(&node).toInt(), node.key());
    // A null object yields a value that converts to 0 instead of being dereferenced, and the
    // filter below rejects null.
    EXPECT_EQ(id->getVal(nullptr).toInt(), 0);
    kt::Other other;
    EXPECT_TRUE(id->filter(&other));
    EXPECT_FALSE(id->filter(nullptr));

    // The clone belongs to the caller and works on the node just as the original does.
    std::unique_ptr<clf::InterfaceAttrib> copy(id->clone());
    copy->setVal(&node, clf::Variant(QStringLiteral("Slab C")));
    EXPECT_EQ(node.name().toQString(), QStringLiteral("Slab C"));
}

TEST_F(KernelTest, FilterOnAStaticDescriptorIsRefused)
{
    clf::PEAttributeReadOnly<kt::Node, int> count([](kt::Node& n) { return n.count; }, QStringLiteral("Count"),
                                                  QString(), QString());
    testing::internal::CaptureStdout();
    count.filterFunction([](kt::Node&) { return false; });
    EXPECT_NE(testing::internal::GetCapturedStdout().find("filterFunction is used with dynamic attributes only!"),
              std::string::npos);
    kt::Node node;
    // The refused filter would have answered false, so true shows that it was not installed.
    EXPECT_TRUE(count.filter(&node));
    EXPECT_EQ(count.sortKey(), QStringLiteral("Count"));
}

TEST_F(KernelTest, SortHideAndVisibleLists)
{
    // Owns the descriptors, as the list gets plain pointers. It is declared first so that it
    // outlives the list.
    std::vector<std::unique_ptr<clf::PEAttrib>> owned;
    clf::PEAttributes list;
    const char* keys[] = {"b", "A", "a", "B"};
    for (const char* key : keys) {
        owned.emplace_back(new clf::PEAttributeReadOnly<kt::Node, int>(
            [](kt::Node& n) { return n.count; }, QString::fromLatin1(key) + QStringLiteral("_caption"),
            QString::fromLatin1(key), QString()));
        list.append(owned.back().get());
    }
    list.sort();
    // Sorting ignores case, and equal keys keep their insertion order: from b, A, a, B the A stays
    // ahead of a and b ahead of B.
    EXPECT_EQ(names(list), (QStringList{"A_caption", "a_caption", "b_caption", "B_caption"}));
    // Hiding goes by the exact name, so A_caption stays visible.
    list.hide(QStringLiteral("a_caption"));
    EXPECT_TRUE(list.find(QStringLiteral("a_caption"))->isHidden());
    EXPECT_FALSE(list.find(QStringLiteral("A_caption"))->isHidden());
    EXPECT_EQ(list.find(QStringLiteral("missing")), nullptr);

    // The caller owns the returned list.
    std::unique_ptr<clf::PEAttributes> visible(clf::Object::visiblePEAttributes());
    EXPECT_EQ(names(*visible), (QStringList{"ID", "Object Key"}));
    clf::PEAttributes empty;
    // Sorting an empty list must be harmless.
    empty.sort();
    EXPECT_TRUE(empty.isEmpty());
}

TEST_F(KernelTest, ObjectFunctionListIsEmpty)
{
    kt::Node node;
    EXPECT_TRUE(node.classList().isEmpty());
}

// Two levels whose function lists nobody else touches.
namespace seeded {

class Upper : public clf::Object {
    CLF_OBJECT_CLASS(Upper)
public:
    Upper() = default;
    static void declareAttributes() {}
};

class Lower : public Upper {
    CLF_OBJECT_CLASS(Lower)
public:
    Lower() = default;
    static void declareAttributes() {}
};

CLF_DEFINE_OBJECT_CLASS(Upper, clf::Object)
CLF_DEFINE_OBJECT_CLASS(Lower, Upper)

} // namespace seeded

// A class's list is a copy of its base's, taken on its first use: later
// additions on either side stay on their side.
TEST_F(KernelTest, ClassListStartsAsACopyOfTheBaseList)
{
    // Made-up addresses that serve only as distinct values to compare; they must never be
    // dereferenced.
    auto* first = reinterpret_cast<clf::BaseObjectFunction*>(0x10);
    auto* second = reinterpret_cast<clf::BaseObjectFunction*>(0x20);
    auto* own = reinterpret_cast<clf::BaseObjectFunction*>(0x30);
    seeded::Upper upper;
    // Added before Lower's list is first used, so it becomes part of the copy.
    upper.classList().append(first);
    // Goes straight into Lower's record without triggering the copy. On first use the base entries
    // are put ahead of it, giving first, own.
    seeded::Lower::classRecord().functions.append(own);
    seeded::Lower lower;
    EXPECT_EQ(lower.classList(), (clf::ObjectFunctionList{first, own}));
    // Comes after the copy was taken, so Lower must not see it; likewise the removal below must
    // not touch Upper.
    upper.classList().append(second);
    lower.classList().removeAll(own);
    EXPECT_EQ(lower.classList(), (clf::ObjectFunctionList{first}));
    EXPECT_EQ(upper.classList(), (clf::ObjectFunctionList{first, second}));
    // Nothing added to Upper reaches the list of Object, from which Node takes its copy.
    EXPECT_TRUE(kt::Node().classList().isEmpty());
}
