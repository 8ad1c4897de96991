/*
 * Checks the XML form of object trees in both directions: what gets written, and what a read makes
 * of sound, incomplete or damaged text. Tests build kt::Node objects for kt::writeTree, or parse a
 * literal for kt::readTree, whose result the test owns and which is null when the root cannot be
 * read. A node element carries a clf_Object child with its key and its parent's key, and other
 * references are stored as keys too. Because the object list, the questions asked and the reported
 * attributes outlive a single read, tests clear them or compare against a size taken beforehand.
 */
#include "KernelFixture.h"

#include <memory>

namespace {

// A failed parse marks the test as failed without stopping it, since ASSERT_TRUE cannot be used in
// a function that returns a value.
QDomDocument parse(const QString& text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text));
    return document;
}

// Looks at direct children only, so the object level of a nested node is not picked up by mistake.
// Without one the result is a null element, on which hasAttribute is false; a check that an
// attribute is absent therefore needs a positive check on the same element beside it.
QDomElement objectElement(const QDomElement& nodeElement)
{
    return nodeElement.firstChildElement(QStringLiteral("clf_Object"));
}

// The cast is unchecked: the child must be a kt::Node, and index must be below the number of
// children.
kt::Node* child(kt::Node& node, int index)
{
    return static_cast<kt::Node*>(node.children.at(index));
}

// Everything one node holds, for comparing trees.
QString describe(kt::Node& node)
{
    QStringList items;
    for (kt::Node* item : node.items)
        items << QString::number(item ? item->key() : 0);
    // References are printed as keys, 0 for none, and not followed: two nodes may be partners of
    // each other, and following them would never end. The arguments are filled in one after
    // another, so a name must not contain a marker such as %4, which a later argument would
    // replace.
    QString text = QStringLiteral("%1[%2 %3 %4 %5 %6 %7 %8 %9 (%10)]")
                       .arg(node.key())
                       .arg(node.name().toQString())
                       .arg(node.load())
                       .arg(node.fixed)
                       .arg(node.count)
                       .arg(node.label.toQString())
                       .arg(node.partner ? node.partner->key() : 0)
                       .arg(node.link() ? node.link()->key() : 0)
                       .arg(node.parent() ? node.parent()->key() : 0)
                       .arg(items.join(QLatin1Char(',')));
    for (clf::XmlIO* c : node.children)
        text += QLatin1Char('{') + describe(*static_cast<kt::Node*>(c)) + QLatin1Char('}');
    return text;
}

} // namespace

TEST_F(KernelTest, ObjectLevelWritesOnlyWhatDiffers)
{
    // The root has no parent, so P is absent. The child named "Node" gets no C while "Left edge"
    // does: that name counts as the default and is not stored.
    kt::Node root;
    kt::Node* named = root.addChild(new kt::Node);
    named->setName(QStringLiteral("Node"));
    kt::Node* other = root.addChild(new kt::Node);
    other->setName(QStringLiteral("Left edge"));

    const QDomDocument document = kt::writeTree(root);
    const QDomElement rootElement = document.documentElement().firstChildElement();
    const QDomElement rootObject = objectElement(rootElement);
    EXPECT_EQ(rootObject.attribute(QStringLiteral("k")), QString::number(root.key()));
    EXPECT_FALSE(rootObject.hasAttribute(QStringLiteral("P")));
    EXPECT_FALSE(rootObject.hasAttribute(QStringLiteral("S")));

    // The root's first child element is its own clf_Object, so its child nodes start at the next
    // sibling.
    const QDomElement namedObject = objectElement(rootElement.firstChildElement().nextSiblingElement());
    EXPECT_FALSE(namedObject.hasAttribute(QStringLiteral("C")));
    EXPECT_EQ(namedObject.attribute(QStringLiteral("P")), QString::number(root.key()));
    const QDomElement otherObject =
        objectElement(rootElement.firstChildElement().nextSiblingElement().nextSiblingElement());
    EXPECT_EQ(otherObject.attribute(QStringLiteral("C")), QStringLiteral("Left edge"));
}

TEST_F(KernelTest, HiddenObjectsAreLeftOutUntilShownAgain)
{
    kt::Node root;
    kt::Node* hidden = root.addChild(new kt::Node);
    root.addChild(new kt::Node);
    hidden->hide();
    QDomDocument document = kt::writeTree(root);
    QDomElement rootElement = document.documentElement().firstChildElement();
    // The search covers descendants and not rootElement itself, so 1 means the visible child
    // alone.
    EXPECT_EQ(rootElement.elementsByTagName(QStringLiteral("kt_Node")).count(), 1);

    hidden->show();
    document = kt::writeTree(root);
    rootElement = document.documentElement().firstChildElement();
    EXPECT_EQ(rootElement.elementsByTagName(QStringLiteral("kt_Node")).count(), 2);

    // Hiding the root leaves out the whole tree, including children that are shown themselves.
    root.hide();
    document = kt::writeTree(root);
    EXPECT_TRUE(document.documentElement().firstChildElement().isNull());
}

TEST_F(KernelTest, TreeWrittenAndReadBackIsEqualWithTheSameKeys)
{
    auto root = std::make_unique<kt::Node>();
    root->setName(QStringLiteral("Slab"));
    kt::Node* a = root->addChild(new kt::Node);
    kt::Node* b = root->addChild(new kt::Leaf);
    kt::Node* c = b->addChild(new kt::Node);
    a->setLoad(2.5);
    a->fixed = true;
    a->count = 4;
    a->label = QStringLiteral("first, with comma");
    a->partner = c; // a reference to an object later in the file
    a->setLink(b);
    // Both entries stand later in the file than a, and in the opposite order to the file's. The
    // read has to resolve them once the objects exist and still keep the list's order.
    a->items = {c, b};
    b->setName(QStringLiteral("Node"));
    c->partner = a;
    // This double needs 17 significant digits to be told apart from 0.3.
    c->setLoad(0.30000000000000004);

    // Taken while the tree still exists, because describe follows its pointers. It includes the
    // keys, so equality after the read also shows that they were kept.
    const QString before = describe(*root);
    const QString text = kt::writeTree(*root).toString();
    root.reset();
    clf::List::instance().clear();
    kt::Node newer; // an object made before the read keeps a key above the file's

    std::unique_ptr<kt::Node> read(kt::readTree(parse(text)));
    ASSERT_TRUE(read);
    EXPECT_EQ(describe(*read), before);
    // describe prints no class, so the kt::Leaf is checked separately.
    EXPECT_TRUE(dynamic_cast<kt::Leaf*>(child(*read, 1)));
    EXPECT_EQ(child(*read, 0)->partner, child(*child(*read, 1), 0));
    EXPECT_EQ(kt::writeTree(*read).toString(), text);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(clf::unrecognizedProperties().isEmpty());
    EXPECT_GT(newer.key(), 4);
}

TEST_F(KernelTest, MissingReferencesAskUntilIgnoreAll)
{
    // Six keys, 70 to 75, have no object. Only the four missing partners lead to a question; the
    // missing link and item become null without one.
    const QString text = QStringLiteral(
        "<root><kt_Node count=\"0\"><clf_Object k=\"1\"/>"
        "<kt_Node count=\"0\" partner=\"70\"><clf_Object k=\"2\" P=\"1\"/></kt_Node>"
        "<kt_Node count=\"0\" partner=\"71\"><clf_Object k=\"3\" P=\"1\"/></kt_Node>"
        "<kt_Node count=\"0\" partner=\"72\"><clf_Object k=\"4\" P=\"1\"/></kt_Node>"
        "<kt_Node count=\"0\" partner=\"73\"><clf_Object k=\"5\" P=\"1\"/></kt_Node>"
        "<kt_Node count=\"0\" partner=\"1\" link=\"74\" items=\"75\"><clf_Object k=\"6\" P=\"1\"/></kt_Node>"
        "</kt_Node></root>");
    struct Case {
        const char* what;
        int ignoreAllAt; // the question answered with "Ignore All"; 0: never
        int questions;
    } cases[] = {{"ignore each", 0, 4}, {"ignore all at the second", 2, 2}, {"ignore all at once", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        questions.clear();
        // Returns the index of the button pressed: 1 is "Ignore All", 0 is "Ignore".
        answer = [&c](int n) { return n == c.ignoreAllAt ? 1 : 0; };
        std::unique_ptr<kt::Node> root(kt::readTree(parse(text)));
        ASSERT_TRUE(root);
        EXPECT_EQ(questions.size(), c.questions);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(child(*root, i)->partner, nullptr);
        EXPECT_EQ(child(*root, 4)->partner, root.get());
        EXPECT_EQ(child(*root, 4)->link(), nullptr);
        // A missing item keeps its place as a null entry instead of shortening the list.
        EXPECT_EQ(child(*root, 4)->items, QList<kt::Node*>{nullptr});
    }
    // The questions left here are those of the last case, which stopped after the first one, for
    // key 70.
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_TRUE(questions.first().startsWith(QStringLiteral(
        "The file being read refers to an object that does not exist (partner, key = 70). If the file exhibits "
        "unexpected behaviour, please contact ")));
    EXPECT_TRUE(questions.first().endsWith(QStringLiteral(" for assistance.")));
    EXPECT_EQ(questionButtons, (QStringList{"Ignore", "Ignore All"}));
    // The choice lasts one reading only.
    EXPECT_FALSE(clf::SearchKey::instance().ignoreAllMissing());
}

TEST_F(KernelTest, UnrecognisedAttributesAreReportedForTheFirstElementOfEachLevel)
{
    // Only colour="red" and Q="9" are expected. The later width and shade are new names, but they
    // are not on the first element of their level, so they go unreported.
    const QString text = QStringLiteral(
        "<root><kt_Node count=\"0\" colour=\"red\"><clf_Object k=\"1\" Q=\"9\"/>"
        "<kt_Node count=\"0\" colour=\"blue\" width=\"2\"><clf_Object k=\"2\" P=\"1\" Q=\"8\"/></kt_Node>"
        "<kt_Leaf><kt_Node count=\"0\" shade=\"x\"><clf_Object k=\"3\" P=\"1\"/></kt_Node></kt_Leaf>"
        "</kt_Node></root>");
    std::unique_ptr<kt::Node> root(kt::readTree(parse(text)));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->children.size(), 2);
    // The order matters in this comparison: the base level's entry comes before that of the
    // derived class.
    const QList<QStringList> expected{{"clf::Object", "Q", "9"}, {"kt::Node", "colour", "red"}};
    EXPECT_EQ(clf::unrecognizedProperties(), expected);
    EXPECT_EQ(clf::unrecognizedPropertiesReport(),
              QStringLiteral("\n Unrecognized properties: \nClass\tProperty\tFirst value read\n"
                             " clf::Object\tQ\t9\n kt::Node\tcolour\tred\n"));

    // A second document reports its first elements again.
    std::unique_ptr<kt::Node> again(kt::readTree(parse(text)));
    // Entries add up over reads, two from each, until they are cleared.
    EXPECT_EQ(clf::unrecognizedProperties().size(), 4);
    clf::clearUnrecognizedProperties();
    EXPECT_EQ(clf::unrecognizedPropertiesReport(), QString());
}

TEST_F(KernelTest, UnknownTagsAreSkippedSilently)
{
    const QString text = QStringLiteral(
        "<root><kt_Node count=\"0\"><clf_Object k=\"1\"/>"
        "<foo_Bar a=\"1\"><clf_Object k=\"2\"/></foo_Bar>"
        "<kt_Disabled><clf_Object k=\"3\"/></kt_Disabled>"
        "<kt_Node count=\"5\"><clf_Object k=\"4\" P=\"1\"/></kt_Node>"
        "</kt_Node></root>");
    const int before = clf::List::instance().size();
    std::unique_ptr<kt::Node> root(kt::readTree(parse(text)));
    ASSERT_TRUE(root);
    ASSERT_EQ(root->children.size(), 1);
    EXPECT_EQ(child(*root, 0)->count, 5);
    EXPECT_EQ(child(*root, 0)->key(), 4);
    // The two new objects are the root and the child with key 4. Nothing inside the skipped
    // elements, keys 2 and 3, was created.
    EXPECT_EQ(clf::List::instance().size(), before + 2);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(clf::unrecognizedProperties().isEmpty());
}

// Damaged elements: reading goes on or stops cleanly, and no object is left
// pointing at something that is not there.
TEST_F(KernelTest, DamagedElementsNeverCrash)
{
    // A root whose object level is missing or not the first child makes the read fail, whereas
    // unusable attribute values, or a child lacking its object level, still give a root.
    struct Case {
        const char* what;
        const char* text;
        bool read;
    } cases[] = {
        {"no object level", "<root><kt_Node count=\"1\"/></root>", false},
        {"object level not first", "<root><kt_Node><kt_Node><clf_Object k=\"2\"/></kt_Node><clf_Object k=\"1\"/></kt_Node></root>", false},
        {"empty document", "<root/>", false},
        {"unknown root", "<root><x_Y/></root>", false},
        {"key not a number", "<root><kt_Node count=\"1\"><clf_Object k=\"abc\"/></kt_Node></root>", true},
        {"negative key", "<root><kt_Node count=\"1\"><clf_Object k=\"-5\"/></kt_Node></root>", true},
        {"parent missing", "<root><kt_Node count=\"1\"><clf_Object k=\"1\" P=\"40\"/></kt_Node></root>", true},
        {"parent not a number", "<root><kt_Node count=\"1\"><clf_Object k=\"1\" P=\"x\"/></kt_Node></root>", true},
        {"wrong value types", "<root><kt_Node count=\"many\" load=\"heavy\" fixed=\"\" items=\",,\" link=\"-\"><clf_Object k=\"1\" S=\"maybe\"/></kt_Node></root>", true},
        {"child without object level", "<root><kt_Node count=\"1\"><clf_Object k=\"1\"/><kt_Node count=\"2\"/></kt_Node></root>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clf::List::instance().clear();
        const int before = clf::List::instance().size();
        std::unique_ptr<kt::Node> root(kt::readTree(parse(QString::fromLatin1(c.text))));
        EXPECT_EQ(root != nullptr, c.read);
        if (!root) {
            // A failed read must leave no half-made object behind in the list.
            EXPECT_EQ(clf::List::instance().size(), before);
            continue;
        }
        EXPECT_EQ(root->parent(), nullptr);
        EXPECT_EQ(root->link(), nullptr);
        // Holds for k="abc" and k="-5" as well: the object ends up with a positive key of its own
        // and is found under it.
        EXPECT_GT(root->key(), 0);
        EXPECT_EQ(clf::List::instance().find(root->key()), root.get());
        for (kt::Node* item : root->items)
            EXPECT_EQ(item, nullptr);
    }
}

TEST_F(KernelTest, CommandLineOverridesReplaceReadValuesByFileKey)
{
    // "LOAD" reaches the attribute load, so case does not matter in the name. The entry under -2
    // does not touch the object with key 2, whose count stays 2; after the copy for 1 it applies
    // to the object with key 1, whose count goes from 1 to 8.
    clf::addPropertyOverride(2, QStringLiteral("LOAD"), QStringLiteral("4.5"));
    clf::addPropertyOverride(-2, QStringLiteral("count"), QStringLiteral("8"));
    clf::copyPropertyOverridesForAll(1);
    EXPECT_TRUE(clf::hasPropertyOverrides());
    const QString text = QStringLiteral(
        "<root><kt_Node count=\"1\"><clf_Object k=\"1\"/>"
        "<kt_Node count=\"2\" load=\"1.5\"><clf_Object k=\"2\" P=\"1\"/></kt_Node>"
        "<kt_Node count=\"3\" load=\"1.5\"><clf_Object k=\"3\" P=\"1\"/></kt_Node>"
        "</kt_Node></root>");
    std::unique_ptr<kt::Node> root(kt::readTree(parse(text)));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->count, 8);
    EXPECT_DOUBLE_EQ(child(*root, 0)->load(), 4.5);
    EXPECT_EQ(child(*root, 0)->count, 2);
    // Key 3 has no override, so it keeps the 1.5 from the file, although its sibling with the same
    // value was changed.
    EXPECT_DOUBLE_EQ(child(*root, 1)->load(), 1.5);
}
