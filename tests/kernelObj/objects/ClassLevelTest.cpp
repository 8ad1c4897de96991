#include "KernelFixture.h"

#include "kernelObj/ClassLevel.h"

#include <memory>

namespace {

// A level element around its base element, one unknown attribute, and one
// further child made by class name.
QDomElement levelElement(QDomDocument& document)
{
    document.setContent(QStringLiteral("<kt_Level odd=\"1\"><clf_Object/><kt_Other/></kt_Level>"));
    return document.documentElement();
}

} // namespace

// Who owns the children a read makes decides whether a read replaces the
// list and whether the level deletes them when it goes.
TEST_F(KernelTest, ClassLevelChildrenStayWithTheirOwnerOrTheLevel)
{
    struct Case {
        const char* name;
        clf::ClassLevel::ReadChildren mode;
        int childrenAfterRead;
        bool readChildOutlivesLevel;
    };
    const Case cases[] = {
        {"owned by the level", clf::ClassLevel::ReadChildren::OwnedByLevel, 2, false},
        {"handed to the owner", clf::ClassLevel::ReadChildren::HandedToOwner, 1, true},
    };
    for (const Case& c : cases) {
        kt::Other earlier;
        QDomDocument document;
        const QDomElement element = levelElement(document);
        clf::XmlIO* readChild = nullptr;
        int readKey = 0;
        {
            clf::ClassLevel level(QStringLiteral("kt::Level"), c.mode);
            level.xmlChildren().append(&earlier);
            ASSERT_FALSE(level.read(element, clf::XmlAttributes()).isNull()) << c.name;
            level.readChildren(element);
            ASSERT_EQ(level.xmlChildren().size(), c.childrenAfterRead) << c.name;
            readChild = level.xmlChildren().last();
            ASSERT_NE(readChild, static_cast<clf::XmlIO*>(&earlier)) << c.name;
            readKey = clf::List::instance().keyOf(dynamic_cast<clf::Object*>(readChild));
            ASSERT_GT(readKey, 0) << c.name;
            level.xmlChildren().removeAll(&earlier);
        }
        EXPECT_EQ(clf::List::instance().find(readKey) != nullptr, c.readChildOutlivesLevel) << c.name;
        if (c.readChildOutlivesLevel)
            delete readChild;
    }
}

// Unknown attributes of a level's first element go under the type's name,
// or under the level's class name when no type is given.
TEST_F(KernelTest, ClassLevelReportsUnknownAttributesUnderTheNameAsked)
{
    struct Case {
        const char* name;
        const clf::Type* type;
        QString reported;
    };
    const Case cases[] = {
        {"type given", &kt::Leaf::buildId(), QStringLiteral("Support Node")},
        {"level's class name", nullptr, QStringLiteral("kt::Level")},
    };
    for (const Case& c : cases) {
        clf::SearchAttributeList::instance().clear();
        clf::clearUnrecognizedProperties();
        QDomDocument document;
        clf::ClassLevel level(QStringLiteral("kt::Level"));
        if (c.type)
            level.read(levelElement(document), clf::XmlAttributes(), *c.type);
        else
            level.read(levelElement(document), clf::XmlAttributes());
        const QList<QStringList> expected{{c.reported, QStringLiteral("odd"), QStringLiteral("1")}};
        EXPECT_EQ(clf::unrecognizedProperties(), expected) << c.name;
    }
}

// A class that only forwards its passes nests its base level's element, and
// reads and applies its own attributes apart from its base's.
TEST_F(KernelTest, ForwardingLevelsNestTheirBaseAndReadBackTheirOwnAttributes)
{
    kt::TopLayer written;
    written.width = 2.5;
    written.colour = QStringLiteral("red");
    QDomDocument document;
    const QDomElement element = written.writeXml(document, QDomElement(), false);
    ASSERT_EQ(element.tagName(), QStringLiteral("kt_TopLayer"));
    EXPECT_EQ(element.attribute(QStringLiteral("colour")), QStringLiteral("red"));
    const QDomElement layer = element.firstChildElement();
    ASSERT_EQ(layer.tagName(), QStringLiteral("kt_Layer"));
    EXPECT_EQ(layer.attribute(QStringLiteral("width")).toDouble(), 2.5);
    EXPECT_EQ(layer.firstChildElement().tagName(), QStringLiteral("clf_Object"));

    kt::TopLayer read;
    ASSERT_TRUE(read.readXml(element, true));
    ASSERT_TRUE(read.readAttributes());
    EXPECT_EQ(read.width, 2.5);
    EXPECT_EQ(read.colour, QStringLiteral("red"));
}

// One rule for a disabled class: neither its objects nor those of a class
// derived from it write an element.
TEST_F(KernelTest, ADisabledLevelWritesNoElementForItselfOrADerivedClass)
{
    struct Case {
        const char* name;
        clf::ClassRecord& disabled;
    };
    const Case cases[] = {
        {"the object's own class", kt::TopLayer::classRecord()},
        {"its base class", kt::Layer::classRecord()},
    };
    for (const Case& c : cases) {
        c.disabled.enabled = false;
        kt::TopLayer object;
        QDomDocument document;
        EXPECT_TRUE(object.writeXml(document, QDomElement(), false).tagName().isEmpty()) << c.name;
        c.disabled.enabled = true;
        EXPECT_EQ(object.writeXml(document, QDomElement(), false).tagName(), QStringLiteral("kt_TopLayer")) << c.name;
    }
}

// A file without a level's element: a level that may be missing (a
// project's) lets its base level read the file, one that must be there
// refuses it; a file with the element reads both levels.
TEST_F(KernelTest, AnOptionalLevelLetsItsBaseReadAFileWithoutIt)
{
    kt::Layer base;
    base.width = 1.5;
    QDomDocument document;
    const QDomElement baseOnly = base.writeXml(document, QDomElement(), false);

    kt::OptionalLayer optional;
    ASSERT_TRUE(optional.readXml(baseOnly, true));
    ASSERT_TRUE(optional.readAttributes());
    EXPECT_EQ(optional.width, 1.5);
    kt::TopLayer required;
    EXPECT_FALSE(required.readXml(baseOnly, true));

    optional.note = QStringLiteral("kept");
    const QDomElement whole = optional.writeXml(document, QDomElement(), false);
    ASSERT_EQ(whole.tagName(), QStringLiteral("kt_OptionalLayer"));
    kt::OptionalLayer read;
    ASSERT_TRUE(read.readXml(whole, true));
    ASSERT_TRUE(read.readAttributes());
    EXPECT_EQ(read.note, QStringLiteral("kept"));
    EXPECT_EQ(read.width, 1.5);
}
