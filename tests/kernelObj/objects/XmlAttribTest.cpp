/*
 * Checks the descriptors that carry a member of kt::Node to and from XML text: plain values,
 * references, lists and retired attributes. Writing goes through the node's level and leaves out
 * what equals its default or has nothing to refer to; reading turns text into a value or looks up
 * an object by its file key. Descriptors are found through the class and shared by its nodes, so a
 * setting changed on one has to be put back. References resolve only after the key was entered in
 * clf::SearchKey.
 */
#include "KernelFixture.h"

#include "att/XmlAttrib.h"

#include <memory>

namespace {

clf::XmlAttrib* descriptor(const char* name)
{
    return kt::Node::classXmlAttributes()->find(QString::fromLatin1(name));
}

// The attributes the node level writes for a node.
QDomElement writeNodeLevel(kt::Node& node)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("kt_Node"));
    node.writeLevelAttributes(element, *kt::Node::classXmlAttributes());
    return element;
}

} // namespace

// The default of "load" is 0.3. The next double above it, 0.30000000000000004, is written because
// the text keeps enough digits to tell them apart. Zero is written too, since it is not the
// default here.
TEST_F(KernelTest, ValuesAreWrittenOnlyWhenTheirTextDiffersFromTheDefault)
{
    struct Case {
        double load;
        const char* expected; // null: not written
    } cases[] = {
        {0.3, nullptr},
        {0.30000000000000004, "0.30000000000000004"},
        {2.5, "2.5"},
        {1e-7, "1e-07"},
        {0.0, "0"},
    };
    kt::Node node;
    for (const Case& c : cases) {
        node.setLoad(c.load);
        const QDomElement element = writeNodeLevel(node);
        if (c.expected)
            EXPECT_EQ(element.attribute(QStringLiteral("load")), QString::fromLatin1(c.expected)) << c.load;
        else
            EXPECT_FALSE(element.hasAttribute(QStringLiteral("load"))) << c.load;
        // Without a default, always written.
        EXPECT_EQ(element.attribute(QStringLiteral("count")), QStringLiteral("0"));
    }
}

TEST_F(KernelTest, TextsReadIntoValueTypes)
{
    kt::Node node;
    // Only "0", "false" in whatever case, and the empty text read as false. Other texts are true,
    // even "no".
    struct BoolCase {
        const char* text;
        bool value;
    } bools[] = {{"TRUE", true}, {"true", true}, {"0", false}, {"false", false}, {"FaLsE", false},
                 {"", false}, {"no", true}, {"1", true}};
    for (const BoolCase& c : bools) {
        // Starts from the opposite value, so a setter that did nothing would fail the check.
        node.fixed = !c.value;
        descriptor("fixed")->setXmlVal(&node, clf::Variant(QString::fromLatin1(c.text)), false);
        EXPECT_EQ(node.fixed, c.value) << c.text;
    }
    struct NumberCase {
        // A text that is no number does not keep the old value: "abc" reads as 1e30 for a double,
        // and below as the smallest int for an integer.
        const char* text;
        double value;
    } numbers[] = {{"2.5", 2.5}, {"1e-07", 1e-7}, {"abc", 1e30}, {"-3", -3.0}};
    for (const NumberCase& c : numbers) {
        descriptor("load")->setXmlVal(&node, clf::Variant(QString::fromLatin1(c.text)), false);
        EXPECT_DOUBLE_EQ(node.load(), c.value) << c.text;
    }
    descriptor("count")->setXmlVal(&node, clf::Variant(QStringLiteral("abc")), false);
    // Spelled as a subtraction because 2147483648 does not fit an int, so the smallest int cannot
    // be written as one negated int literal.
    EXPECT_EQ(node.count, -2147483647 - 1);
    descriptor("label")->setXmlVal(&node, clf::Variant(QStringLiteral("Slab 1")), false);
    EXPECT_EQ(node.label.toQString(), QStringLiteral("Slab 1"));
}

TEST_F(KernelTest, DefaultsOfTheValueKinds)
{
    kt::Node node;
    node.setLoad(7.0);
    // Puts the declared default of 0.3 in place of 7.0. "count" below has no declared default, and
    // setDefaultVal() sets it to 0.
    descriptor("load")->setXmlDefaultVal(&node, false);
    EXPECT_DOUBLE_EQ(node.load(), 0.3);
    node.count = 5;
    descriptor("count")->setDefaultVal(&node, false);
    EXPECT_EQ(node.count, 0);
    EXPECT_TRUE(descriptor("load")->hasDefault());
    EXPECT_FALSE(descriptor("count")->hasDefault());

    testing::internal::CaptureStdout();
    // Without an object there is nothing to take a default from: each call prints a message naming
    // the form to use, and the getter answers -1.
    descriptor("load")->setDefaultVal();
    const clf::Variant missing = descriptor("load")->getDefaultVal();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(missing.toInt(), -1);
    EXPECT_NE(out.find("must call setDefaultVal(_defaultObject)"), std::string::npos);
    EXPECT_NE(out.find("must call getDefaultVal(_defaultObject)"), std::string::npos);
}

TEST_F(KernelTest, GetterFailuresAndForeignObjectsGiveZero)
{
    // The getter of this descriptor fails, and the null stands where a setter would go. Reading
    // must then give 0, and setVal() below must come back without doing harm.
    clf::XmlAttribute<kt::Node, double> throwing(&kt::Node::throwingLoad, nullptr, QStringLiteral("bad"));
    kt::Node node;
    kt::Other other;
    EXPECT_EQ(throwing.getVal(&node).toInt(), 0);
    // A kt::Other is not a kt::Node, so the getter cannot be applied to it; the answer is 0, the
    // same as for a null object.
    EXPECT_EQ(descriptor("load")->getVal(&other).toInt(), 0);
    EXPECT_EQ(descriptor("load")->getVal(nullptr).toInt(), 0);
    // A setter on another class changes nothing and does not crash.
    descriptor("load")->setXmlVal(&other, clf::Variant(QStringLiteral("4")), true);
    throwing.setVal(&node, clf::Variant(1.0));
    EXPECT_EQ(throwing.name().toQString(), QStringLiteral("bad"));
    EXPECT_EQ(throwing.className().toQString(), QStringLiteral("kt_Node"));
}

TEST_F(KernelTest, ReferencesWriteTheTargetKeyOrNothing)
{
    kt::Node node;
    QDomElement element = writeNodeLevel(node);
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("partner")));
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("link")));

    // Uses up five keys. With node holding 1 and these taking 2 to 6, the target gets 7, which
    // also shows that keys of destroyed objects are not handed out again.
    for (int i = 0; i < 5; ++i)
        kt::Node spent;
    kt::Node target;
    ASSERT_EQ(target.key(), 7);
    node.partner = &target;
    node.setLink(&target);
    element = writeNodeLevel(node);
    EXPECT_EQ(element.attribute(QStringLiteral("partner")), QStringLiteral("7"));
    EXPECT_EQ(element.attribute(QStringLiteral("link")), QStringLiteral("7"));
}

// A list is written when at least one item contributed: a missing last item
// no longer drops the whole list.
TEST_F(KernelTest, ListsKeepEveryExistingItem)
{
    kt::Node node;
    kt::Node three;
    kt::Node five;
    // Enters the file keys 3 and 5 for the two nodes; restoreFileKeys() then makes them the real
    // keys, so the expected texts below are fixed.
    clf::SearchKey::instance().add(3, three.keyField());
    clf::SearchKey::instance().add(5, five.keyField());
    clf::List::instance().restoreFileKeys();
    ASSERT_EQ(three.key(), 3);
    ASSERT_EQ(five.key(), 5);
    // find() gives the general descriptor type; the cast is needed to reach setSaveNullItems().
    auto* items = static_cast<clf::XmlAttribList<kt::Node, kt::Node>*>(descriptor("items"));

    // With saveNullItems a null item is written as 0 and keeps its position: three, null, five
    // gives "3,0,5" instead of "3,5". A list of nulls alone is written only with the flag, and an
    // empty list not even then.
    struct Case {
        QList<kt::Node*> items;
        bool saveNullItems;
        const char* expected; // null: not written
    } cases[] = {
        {{&three, nullptr, &five}, false, "3,5"},
        {{&three, nullptr, &five}, true, "3,0,5"},
        {{&three, nullptr}, false, "3"},
        {{&three, nullptr}, true, "3,0"},
        {{nullptr}, false, nullptr},
        {{nullptr, nullptr}, true, "0,0"},
        {{}, true, nullptr},
        {{}, false, nullptr},
    };
    for (const Case& c : cases) {
        node.items = c.items;
        items->setSaveNullItems(c.saveNullItems);
        const QDomElement element = writeNodeLevel(node);
        if (c.expected)
            EXPECT_EQ(element.attribute(QStringLiteral("items")), QString::fromLatin1(c.expected));
        else
            EXPECT_FALSE(element.hasAttribute(QStringLiteral("items")))
                << element.attribute(QStringLiteral("items")).toStdString();
    }
    // The descriptor belongs to the class and outlives this test's node, so the flag is set back
    // for later users.
    items->setSaveNullItems(false);
}

TEST_F(KernelTest, ListTextsResolveEveryPosition)
{
    kt::Node node;
    kt::Node four;
    kt::Node six;
    clf::SearchKey::instance().add(4, four.keyField());
    clf::SearchKey::instance().add(6, six.keyField());
    // The empty text between the commas counts as a position: the setter is called for 0, 1 and 2,
    // and the node with key 6 stays third instead of moving up.
    descriptor("items")->setXmlVal(&node, clf::Variant(QStringLiteral("4,,6")), false);
    EXPECT_EQ(node.itemSetterIndexes, (QList<int>{0, 1, 2}));
    EXPECT_EQ(node.items, (QList<kt::Node*>{&four, nullptr, &six}));
    // Unknown keys and texts that are not numbers give no object, silently.
    node.itemSetterIndexes.clear();
    descriptor("items")->setXmlVal(&node, clf::Variant(QStringLiteral("99,x")), false);
    // Only the first two items are compared, because the text "99,x" has just two positions.
    EXPECT_EQ(node.items.mid(0, 2), (QList<kt::Node*>{nullptr, nullptr}));
    EXPECT_TRUE(questions.isEmpty());

    testing::internal::CaptureStdout();
    const clf::Variant noDefault = descriptor("items")->getDefaultVal(&node);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(noDefault.toInt(), -1);
    EXPECT_NE(out.find("No default value for XmlAttribList"), std::string::npos);
}

TEST_F(KernelTest, RetiredAttributesAreIgnoredAndWrittenAsMinusOne)
{
    kt::Node node;
    // The value 12 is accepted without effect: what is written afterwards is -1, not 12.
    descriptor("retired")->setXmlVal(&node, clf::Variant(QStringLiteral("12")), true);
    EXPECT_EQ(writeNodeLevel(node).attribute(QStringLiteral("retired")), QStringLiteral("-1"));
}

TEST_F(KernelTest, WrongClassReferencesBecomeNull)
{
    kt::Node node;
    kt::Other other;
    // Key 8 does resolve, but to a kt::Other, which neither reference can hold.
    clf::SearchKey::instance().add(8, other.keyField());
    // Both references start out set, so the nulls below show that a target of the wrong class
    // clears the old value rather than leaving it.
    node.partner = &node;
    node.setLink(&node);
    descriptor("partner")->setXmlVal(&node, clf::Variant(QStringLiteral("8")), false);
    descriptor("link")->setXmlVal(&node, clf::Variant(QStringLiteral("8")), false);
    EXPECT_EQ(node.partner, nullptr);
    EXPECT_EQ(node.link(), nullptr);
    EXPECT_TRUE(questions.isEmpty());
}
