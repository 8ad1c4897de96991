/*
 * Checks that a type is identified by its type info and its place in the registry, while the
 * display name is only a label. Membership follows the registered base types upwards. Selection is
 * the exception: there the display names have to agree as well.
 */
#include "KernelFixture.h"

#include "kernelObj/Prototype.h"

#include <QTextStream>

using clf::Type;

TEST_F(KernelTest, ClassNamesAreQualifiedAndUnknownWithoutIdentity)
{
    EXPECT_EQ(clf::Object::buildId().className(), QStringLiteral("clf::Object"));
    EXPECT_EQ(kt::Node::buildId().className(), QStringLiteral("kt::Node"));
    EXPECT_EQ(Type::undefined().className(), QStringLiteral("unknown type"));
    EXPECT_EQ(Type().name(), QStringLiteral("unknown type"));
}

TEST_F(KernelTest, MembershipWalksTheRegistry)
{
    kt::Leaf leaf;
    kt::Other other;
    // isA() accepts each registered ancestor up to the root, isExactly() only the object's own
    // type. The undefined type is no ancestor of a leaf, though it does inherit from itself, as
    // checked after the loop.
    struct Case {
        const clf::Object* object;
        const Type& type;
        bool isA;
        bool isExactly;
    } cases[] = {
        {&leaf, Type::root(), true, false},
        {&leaf, Type::undefined(), false, false},
        {&leaf, clf::Base::buildId(), true, false},
        {&leaf, clf::Object::buildId(), true, false},
        {&leaf, kt::Node::buildId(), true, false},
        {&leaf, kt::Leaf::buildId(), true, true},
        {&other, kt::Node::buildId(), false, false},
        {&other, Type::root(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->className().toStdString() + " / " + c.type.className().toStdString());
        EXPECT_EQ(c.object->isA(c.type), c.isA);
        EXPECT_EQ(c.object->isExactly(c.type), c.isExactly);
    }
    EXPECT_TRUE(Type::undefined().inherits(Type::undefined()));
}

TEST_F(KernelTest, DisplayNamesNameButNeverChangeIdentity)
{
    // Same type info under another label: the two compare equal, and the label given here does not
    // reach the registered type, which is still called "kt::Node".
    const Type named(kt::Node::buildId().typeInfo(), QStringLiteral("Something"));
    EXPECT_TRUE(named == kt::Node::buildId());
    EXPECT_EQ(kt::Node::buildId().name(), QStringLiteral("kt::Node"));
    EXPECT_EQ(kt::Leaf::buildId().name(), QStringLiteral("Support Node"));
    // The alias map leads from the display name back to the class name, which is how a display
    // name can be used for creation.
    EXPECT_EQ(clf::Prototype::aliases().value(QStringLiteral("Support Node")), QStringLiteral("kt::Leaf"));
    kt::Leaf leaf;
    EXPECT_EQ(leaf.idName().toQString(), QStringLiteral("Support Node"));
    EXPECT_EQ(leaf.className().toQString(), QStringLiteral("kt::Leaf"));
}

TEST_F(KernelTest, SecondRegistrationIsRefusedWithTheErrorLine)
{
    testing::internal::CaptureStdout();
    // kt::Node is already registered. This call passes no base, so if it replaced the entry, the
    // node below would no longer be a clf::Object.
    const bool registered = Type::registerBase(kt::Node::buildId().typeInfo(), nullptr, "kt::Node::buildId", 7, "x");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(registered);
    EXPECT_NE(out.find("clf::Error: ERROR: This Id already exists "), std::string::npos);
    EXPECT_NE(out.find(" in function kt::Node::buildId"), std::string::npos);
    // The entry made first stays: a node is still an object.
    kt::Node node;
    EXPECT_TRUE(node.isA(clf::Object::buildId()));
}

TEST_F(KernelTest, SelectionTypeNeedsEqualDisplayNames)
{
    kt::Leaf leaf;
    EXPECT_TRUE(leaf.isSelectionType(kt::Leaf::buildId()));
    // Inherits the node type, but "kt::Node" is not "Support Node".
    EXPECT_FALSE(leaf.isSelectionType(kt::Node::buildId()));
}
