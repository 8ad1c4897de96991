/*
 * Checks how live objects get integer keys from the List registry and how keys from a file are
 * mapped onto them through SearchKey. A typical case reads a small document, lets restoreFileKeys
 * move the objects to their file keys, and then compares key() and find(). The expected numbers
 * depend on the order in which objects are created, since keys are issued upwards from 1 after the
 * fixture's clear. Damaged input is covered too: duplicate, zero and very large keys.
 */
#include "KernelFixture.h"

#include <algorithm>
#include <memory>

using clf::List;
using clf::SearchKey;

namespace {

// Uses EXPECT because the ASSERT macros can only be used in functions that return void.
QDomDocument parseKeys(const QString& text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text));
    return document;
}

// A root node with children carrying the given keys in the file.
QString treeWithKeys(const QList<int>& childKeys)
{
    QString children;
    // One arg call fills both %1 places, so key 5 gives count 5 and k 5. P is 1, the key of the
    // root element below, which makes each node a child of the root.
    for (int key : childKeys)
        children += QStringLiteral("<kt_Node count=\"%1\"><clf_Object k=\"%1\" P=\"1\"/></kt_Node>").arg(key);
    return QStringLiteral("<root><kt_Node count=\"0\"><clf_Object k=\"1\"/>%1</kt_Node></root>").arg(children);
}

} // namespace

TEST_F(KernelTest, RegistryIssuesFindsAndForgetsKeys)
{
    List& list = List::instance();
    kt::Node a;
    kt::Node b;
    EXPECT_EQ(a.key(), 1);
    EXPECT_EQ(b.key(), 2);
    EXPECT_EQ(list.find(2), &b);
    EXPECT_EQ(list.find(0), nullptr);
    list.remove(&a);
    // Removing an object that is no longer registered must change nothing.
    list.remove(&a);
    EXPECT_EQ(list.keyOf(&a), 0);
    EXPECT_EQ(list.find(1), nullptr);
    EXPECT_EQ(list.find(2), &b);
    list.clear();
    // Clearing restarts the numbering at 1 even though a and b are still alive.
    kt::Node c;
    EXPECT_EQ(c.key(), 1);
}

TEST_F(KernelTest, ObjectsMadeBeforeTheApplicationGetNoKey)
{
    clf::kernelHooks().applicationExists = false;
    auto early = std::make_unique<kt::Node>();
    EXPECT_EQ(early->keyField(), -1);
    EXPECT_EQ(early->key(), 0);
    EXPECT_EQ(List::instance().size(), 0);
    // Destroying an object that was never registered must leave the registry alone.
    early.reset();
    EXPECT_EQ(List::instance().size(), 0);
    clf::kernelHooks().applicationExists = true;
    kt::Node late;
    EXPECT_EQ(late.key(), 1);
}

TEST_F(KernelTest, FileKeyTranslation)
{
    SearchKey& search = SearchKey::instance();
    search.add(9, 4);
    // File key 0 translates to 0, whereas a key that was not added, negative or not, gives -1.
    struct Case {
        int fileKey;
        int liveKey;
    } live[] = {{9, 4}, {0, 0}, {5, -1}, {-7, -1}};
    for (const auto& c : live)
        EXPECT_EQ(search.liveKey(c.fileKey), c.liveKey) << c.fileKey;
    EXPECT_EQ(search.fileKey(4), 9);
    EXPECT_EQ(search.fileKey(3), -1);
    EXPECT_EQ(search.largestFileKey(), 9);
    search.clear();
    EXPECT_EQ(search.liveKey(9), -1);
    EXPECT_EQ(search.largestFileKey(), 0);
}

// Keys 3, 9 and 57 read into a registry that already holds two objects.
TEST_F(KernelTest, RenumberingRestoresFileKeysAndPlacesOlderObjectsAbove)
{
    // The largest file key is 57, so the two older objects move from 1 and 2 to 58 and 59, keeping
    // their order, and the next object gets 60. Without the move, a later file holding key 1 or 2
    // would collide with them.
    kt::Node older1;
    kt::Node older2;
    ASSERT_EQ(older1.key(), 1);
    ASSERT_EQ(older2.key(), 2);

    const QDomDocument document =
        parseKeys(QStringLiteral("<root><kt_Node count=\"3\"><clf_Object k=\"3\"/>"
                             "<kt_Node count=\"9\"><clf_Object k=\"9\" P=\"3\"/></kt_Node>"
                             "<kt_Node count=\"57\"><clf_Object k=\"57\" P=\"3\"/></kt_Node>"
                             "</kt_Node></root>"));
    std::unique_ptr<kt::Node> root(kt::readTree(document));
    ASSERT_TRUE(root);
    ASSERT_EQ(root->children.size(), 2);
    auto* nine = static_cast<kt::Node*>(root->children.at(0));
    auto* fiftySeven = static_cast<kt::Node*>(root->children.at(1));

    struct Case {
        const char* what;
        const clf::Object* object;
        int key;
    } cases[] = {{"root", root.get(), 3}, {"second", nine, 9}, {"third", fiftySeven, 57},
                 {"older 1", &older1, 58}, {"older 2", &older2, 59}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->key(), c.key) << c.what;
        EXPECT_EQ(List::instance().find(c.key), c.object) << c.what;
    }
    EXPECT_EQ(nine->parent(), root.get());
    kt::Node next;
    EXPECT_EQ(next.key(), 60);
    // readTree has cleared the translation table, so file key 3 is unknown again.
    EXPECT_EQ(SearchKey::instance().liveKey(3), -1);
}

TEST_F(KernelTest, DuplicateFileKeysWarnOnceAtTheNextCreation)
{
    // Both children claim key 5. Reading stays silent; the message appears when the next object is
    // created, and only for the first such object.
    std::unique_ptr<kt::Node> root(kt::readTree(parseKeys(treeWithKeys({5, 5}))));
    ASSERT_TRUE(root);
    EXPECT_TRUE(messages.isEmpty());
    kt::Node a;
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Object keys used in this file have become corrupted.")));
    EXPECT_TRUE(messages.first().contains(QStringLiteral("mailto:")));
    kt::Node b;
    EXPECT_EQ(messages.size(), 1);
    // Clearing the registry must not bring up the warning a second time.
    List::instance().clear();
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(KernelTest, ZeroKeyWarnsOncePerRead)
{
    const QString zeroKeys = QStringLiteral("Reading corrupted file with zero keys! \nThis can lead to "
                                            "unpredicted behaviour, it is recommended to close this file.");
    // Two zero keys, one message. The second read below arms the warning again, which brings the
    // count to 2.
    std::unique_ptr<kt::Node> first(kt::readTree(parseKeys(treeWithKeys({0, 0}))));
    ASSERT_TRUE(first);
    EXPECT_EQ(messages.count(zeroKeys), 1);
    // The hook appends to both lists together, so the same index gives the type of this message.
    EXPECT_EQ(messageTypes.value(messages.indexOf(zeroKeys)), 1);
    std::unique_ptr<kt::Node> second(kt::readTree(parseKeys(treeWithKeys({0}))));
    EXPECT_EQ(messages.count(zeroKeys), 2);
}

TEST_F(KernelTest, KeyIsWrittenFromTheRegistry)
{
    kt::Node root;
    kt::Node other;
    // After renumbering only the registry knows the key; "k" follows it.
    clf::SearchKey::instance().add(40, root.keyField());
    // Root moves from 1 to 40 and the other node from 2 to 41, above the largest restored key. The
    // key field of root stays at 1, which is why the written key must come from the registry.
    List::instance().restoreFileKeys();
    clf::SearchKey::instance().clear();
    EXPECT_EQ(root.keyField(), 1);
    EXPECT_EQ(root.key(), 40);
    const QDomDocument document = kt::writeTree(root);
    const QDomElement object = document.documentElement().firstChildElement().firstChildElement(QStringLiteral("clf_Object"));
    EXPECT_EQ(object.attribute(QStringLiteral("k")), QStringLiteral("40"));
    EXPECT_EQ(other.key(), 41);
}

// An object renumbered once before is read into again: its file key must map
// to the key the registry holds it under, not to its old key field.
TEST_F(KernelTest, ReadingIntoARenumberedObjectMapsToItsRegistryKey)
{
    kt::Node root;
    kt::Node bystander;
    // Leaves root at registry key 7 with a key field of 1, and the bystander at 8.
    SearchKey::instance().add(7, root.keyField());
    List::instance().restoreFileKeys();
    SearchKey::instance().clear();
    ASSERT_EQ(root.key(), 7);
    ASSERT_EQ(bystander.key(), 8);

    // The child names file key 2 as both partner and parent. That leads to root only if 2 is
    // mapped to 7; the stale field value 1 is no longer root's key.
    QDomDocument document = parseKeys(QStringLiteral(
        "<root><kt_Node count=\"0\"><clf_Object k=\"2\"/>"
        "<kt_Node count=\"0\" partner=\"2\"><clf_Object k=\"1\" P=\"2\"/></kt_Node></kt_Node></root>"));
    // The phases are run by hand because readTree would create a new root instead of filling this
    // one.
    ASSERT_TRUE(root.readXml(document.documentElement().firstChildElement(), true));
    root.readAttributes();
    List::instance().restoreFileKeys();
    SearchKey::instance().clear();
    ASSERT_EQ(root.children.size(), 1);
    auto* child = static_cast<kt::Node*>(root.children.at(0));
    EXPECT_EQ(child->partner, &root);
    EXPECT_EQ(child->parent(), &root);
    EXPECT_EQ(root.key(), 2);
    EXPECT_EQ(child->key(), 1);
    EXPECT_EQ(List::instance().find(2), &root);
    // Key 2 was the bystander's original key and now belongs to root.
    EXPECT_NE(bystander.key(), 2);
}

// A damaged file can carry keys near the top of the integer range; the
// registry must still be able to issue keys above the largest one it keeps.
TEST_F(KernelTest, FileKeysLeaveRoomForTheKeysIssuedAfterThem)
{
    // 1073741823 is 2^30 - 1, the largest key kept. One more is already replaced by another key,
    // as is 2147483647, the largest 32-bit int, above which no key could be issued.
    const struct {
        const char* key;
        bool kept;
    } cases[] = {{"1073741823", true}, {"1073741824", false}, {"2147483647", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each round starts counting at 1 again.
        List::instance().clear();
        kt::Node older;
        std::unique_ptr<kt::Node> root(kt::readTree(parseKeys(
            QStringLiteral("<root><kt_Node count=\"0\"><clf_Object k=\"%1\"/></kt_Node></root>").arg(c.key))));
        ASSERT_TRUE(root);
        // True on both sides for the first case, false on both for the other two: a refused key
        // must not appear as the root's key.
        EXPECT_EQ(root->key() == QString::fromLatin1(c.key).toInt(), c.kept);
        EXPECT_GT(older.key(), 0);
        EXPECT_NE(older.key(), root->key());
        kt::Node next;
        // New keys stay above all those in use, whether or not the file key was kept.
        EXPECT_GT(next.key(), std::max(older.key(), root->key()));
        EXPECT_EQ(List::instance().find(root->key()), root.get());
    }
}
