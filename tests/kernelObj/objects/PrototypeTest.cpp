/*
 * Checks how objects are made from text or type through registered prototypes, and the lookups
 * used when reading files: name maps, element search, attribute renames and per-object overrides.
 * A created object is a new one with a positive key, while its prototype keeps the key field -2
 * and has no key in clf::List. Display names, renames and overrides are state held outside the
 * objects, so they have to be set before the read or lookup that uses them.
 */
#include "KernelFixture.h"

#include "att/XmlAttrib.h"
#include "kernelObj/NameMap.h"
#include "kernelObj/Prototype.h"
#include "shape/ShapeClasses.h"

#include <memory>

using clf::Prototype;

TEST_F(KernelTest, CreationByClassNameDisplayNameAndType)
{
    // Lookup by text is exact. "Support Node" is the display name of kt::Leaf and creates one, but
    // "support node" gives nothing, and neither does the tag form "kt_Node".
    struct Case {
        const char* name;
        const char* className; // null: nothing created
    } cases[] = {
        {"kt::Node", "kt::Node"},
        {"kt::Leaf", "kt::Leaf"},
        {"Support Node", "kt::Leaf"},
        {"support node", nullptr},
        {"kt_Node", nullptr},
        {"kt::Missing", nullptr},
        {"kt::Disabled", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is taken before the call so that a refused name can be shown to leave nothing
        // behind in the object list.
        const int before = clf::List::instance().size();
        // The caller owns what create() returns, so the unique_ptr deletes the object at the end
        // of each round.
        std::unique_ptr<clf::Object> object(Prototype::create(QString::fromLatin1(c.name)));
        if (!c.className) {
            EXPECT_EQ(object, nullptr);
            EXPECT_EQ(clf::List::instance().size(), before);
            continue;
        }
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->className().toQString(), QString::fromLatin1(c.className));
        EXPECT_GT(object->key(), 0);
        EXPECT_TRUE(object->isVisible());
    }
    std::unique_ptr<clf::Object> byType(Prototype::createByType(kt::Leaf::buildId()));
    ASSERT_TRUE(byType);
    EXPECT_TRUE(byType->isExactly(kt::Leaf::buildId()));
    std::unique_ptr<clf::Object> byName(Prototype::createByClassName(clf::String("kt::Other")));
    EXPECT_TRUE(byName);
}

// The text is used as given: no trimming, no case folding, no namespace
// added; the display name set last wins.
TEST_F(KernelTest, CreationByClassNameTakesTheTextAsItIs)
{
    std::unique_ptr<clf::Object> first(Prototype::createByClassName(clf::String("kt::Other")));
    std::unique_ptr<clf::Object> second(Prototype::createByClassName(clf::String("kt::Other")));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->key(), second->key());
    // Each text differs from "kt::Other" in one respect only: case, a blank at either end, the
    // missing namespace, or an underscore for the colons.
    for (const char* name : {"kt::other", "KT::OTHER", "kt::Other ", " kt::Other", "Other", "kt_Other"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::unique_ptr<clf::Object>(Prototype::createByClassName(clf::String(name))), nullptr);
    }

    // Two classes now share one display name. kt::Node was named second, so the text creates a
    // kt::Node; naming kt::Other again moves the text back to kt::Other.
    kt::Other::buildId().setName(QStringLiteral("Shared Name"));
    kt::Node::buildId().setName(QStringLiteral("Shared Name"));
    std::unique_ptr<clf::Object> shared(Prototype::createByClassName(clf::String("Shared Name")));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->className(), clf::String("kt::Node"));
    kt::Other::buildId().setName(QStringLiteral("Shared Name"));
    shared.reset(Prototype::createByClassName(clf::String("Shared Name")));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->className(), clf::String("kt::Other"));
    // The names belong to the types, not to this test's objects. They are put back because other
    // tests expect kt::Node to be displayed as "kt::Node".
    kt::Other::buildId().setName(QStringLiteral("kt::Other"));
    kt::Node::buildId().setName(QStringLiteral("kt::Node"));
}

TEST_F(KernelTest, PrototypesAreBareAndUnregistered)
{
    // kt::Disabled is in this list although create() gives nothing for it: having a prototype that
    // can be found is not enough to be creatable.
    for (const char* name : {"kt::Node", "kt::Leaf", "kt::Other", "kt::Disabled"}) {
        SCOPED_TRACE(name);
        clf::Object* prototype = Prototype::find(QString::fromLatin1(name));
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(prototype->keyField(), -2);
        EXPECT_EQ(clf::List::instance().keyOf(prototype), 0);
        EXPECT_FALSE(prototype->isVisible());
    }
    // Looking up by type and by name must lead to the same prototype object, not to two equal
    // ones.
    EXPECT_EQ(Prototype::find(kt::Node::buildId()), Prototype::find(QStringLiteral("kt::Node")));
    EXPECT_TRUE(kt::Node::classRecord().registered);
    // Registering again changes nothing.
    clf::Object* first = Prototype::find(QStringLiteral("kt::Node"));
    clf::registerPrototypeOf<kt::Node>();
    EXPECT_EQ(Prototype::find(QStringLiteral("kt::Node")), first);
}

TEST_F(KernelTest, NameMapsInBothCases)
{
    // The flag is true for a case-sensitive map. The insensitive one also gives its results in
    // lower case, so the stored "THK" comes back as "thk". A text that was not inserted is its own
    // answer: "point load" unchanged in the first map, "Other" as "other" in the second.
    clf::NameMap sensitive(true);
    clf::NameMap insensitive(false);
    sensitive.insert(QStringLiteral("Point Load"), QStringLiteral("eng::PointLoad"));
    insensitive.insert(QStringLiteral("Thickness"), QStringLiteral("THK"));
    EXPECT_EQ(sensitive.value(QStringLiteral("Point Load")), QStringLiteral("eng::PointLoad"));
    EXPECT_EQ(sensitive.value(QStringLiteral("point load")), QStringLiteral("point load"));
    EXPECT_EQ(insensitive.value(QStringLiteral("tHICKNESS")), QStringLiteral("thk"));
    EXPECT_EQ(insensitive.value(QStringLiteral("Other")), QStringLiteral("other"));
}

TEST_F(KernelTest, FindElementSearchesDepthFirstAndReadsTheLegacyArcTag)
{
    QDomDocument document;
    // The start element is tested too, and the search goes on to its later siblings: "e" from <a>
    // finds id 3 inside <d>, before the sibling with id 4. From <root> the same tag gives id 4, so
    // a direct child wins over a deeper element that comes earlier in the text. "clf_Curve" from
    // <a> gives id 1, because a clf_Arc element also answers to that tag.
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<root><a><b><clf_Arc id=\"1\"/></b><c/></a><d><clf_Curve id=\"2\"/><e id=\"3\"/></d><e id=\"4\"/></root>")));
    const QDomElement root = document.documentElement();
    const QDomElement a = root.firstChildElement();
    struct Case {
        const char* tag;
        QDomElement start;
        const char* id; // null: not found
    } cases[] = {
        {"clf_Curve", a, "1"},
        {"clf_Curve", a.nextSiblingElement(), "2"},
        {"e", a, "3"},
        {"e", root, "4"},
        {"clf_Arc", root, "1"},
        {"root", root, nullptr},
        {"missing", root, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const QDomElement found = clf::findElement(QString::fromLatin1(c.tag), c.start);
        if (!c.id) {
            // "root" matches the start element itself, which has no id. Its row therefore holds
            // null as well, and the element is compared instead of the id.
            if (QString::fromLatin1(c.tag) == QLatin1String("root"))
                EXPECT_EQ(found, root);
            else
                EXPECT_TRUE(found.isNull());
            continue;
        }
        EXPECT_EQ(found.attribute(QStringLiteral("id")), QString::fromLatin1(c.id));
    }
    // The search starts at the clf_Arc element. It is returned as it stands, with its old tag
    // name, so a caller can still tell the two apart.
    const QDomElement arc = clf::findElement(QStringLiteral("clf_Curve"), a.firstChildElement().firstChildElement());
    EXPECT_EQ(arc.tagName(), QStringLiteral("clf_Arc"));
}

namespace {

// Reads the attributes of one element at a level tagged tag.
QMap<QString, QString> readLevel(kt::Node& node, const QString& attributes, const QString& tag,
                                 const QString& typeName)
{
    QDomDocument document;
    // The attributes are pasted in as raw XML and must carry their own quotes: tag "eng_Zone" with
    // pointLoadCounter="2" becomes <eng_Zone pointLoadCounter="2"/>.
    EXPECT_TRUE(document.setContent(QStringLiteral("<%1 %2/>").arg(tag, attributes)));
    node.readLevelAttributes(document.documentElement(), tag, typeName, *kt::Node::classXmlAttributes(), true);
    return node.attributeTexts();
}

} // namespace

TEST_F(KernelTest, LegacyAttributeNamesAndObsoleteProperties)
{
    // The renames have to be registered before the first read, since reading looks them up by tag
    // and attribute name.
    clf::registerLegacyRenames();
    clf::registerPolygonPointRenames();
    kt::Node node;
    // Four old attributes are gathered into one: p1 to p4 with 3, 4, 5 and 6 become "points" with
    // the text "3,4,5,6", and the old names are gone.
    const QMap<QString, QString> polygon =
        readLevel(node, QStringLiteral("p1=\"3\" p2=\"4\" p3=\"5\" p4=\"6\""), QStringLiteral("clf_Polygon"),
                  QStringLiteral("clf::Polygon"));
    EXPECT_EQ(polygon.value(QStringLiteral("points")), QStringLiteral("3,4,5,6"));
    EXPECT_FALSE(polygon.contains(QStringLiteral("p1")));
    // "points" is not a node attribute: reported once, under its new name.
    EXPECT_EQ(clf::unrecognizedProperties(), (QList<QStringList>{{"clf::Polygon", "points", "3,4,5,6"}}));

    // Reports pile up across reads, so the list is emptied before the next case is judged.
    clf::clearUnrecognizedProperties();
    kt::Node other;
    readLevel(other, QStringLiteral("pointLoadCounter=\"2\""), QStringLiteral("eng_Project"),
              QStringLiteral("eng::Project"));
    EXPECT_TRUE(clf::unrecognizedProperties().isEmpty());
    // The same attribute is dropped without a report under eng_Project but reported under
    // eng_Zone, so being obsolete depends on the tag as well as the name.
    readLevel(other, QStringLiteral("pointLoadCounter=\"2\""), QStringLiteral("eng_Zone"), QStringLiteral("eng::Zone"));
    EXPECT_EQ(clf::unrecognizedProperties(), (QList<QStringList>{{"eng::Zone", "pointLoadCounter", "2"}}));
    EXPECT_EQ(clf::findAttributeRename(QStringLiteral("clf_Polygon"), QStringLiteral("p3"))->mode(), 1);
    EXPECT_EQ(clf::findAttributeRename(QStringLiteral("clf_Shape"), QStringLiteral("p3")), nullptr);
}

// An override reaches only the object whose own key it names.
TEST_F(KernelTest, OverridesAreFoundByTheObjectsOwnKey)
{
    kt::Node own;
    kt::Node other;
    // Ties the file key 10 to the key of this object. Overrides are given by file key, so without
    // this entry the override for 10 could not be led to the object.
    clf::SearchKey::instance().add(10, own.keyField());
    clf::SearchKey::instance().add(20, other.keyField());
    clf::addPropertyOverride(10, QStringLiteral("Load"), QStringLiteral("1"));
    clf::addPropertyOverride(20, QStringLiteral("count"), QStringLiteral("2"));
    // Property names are matched without regard to case: stored as "Load", asked for as "LOAD".
    EXPECT_EQ(clf::propertyOverride(&own, QStringLiteral("LOAD")), QStringLiteral("1"));
    // An override made for another object is not seen here. The answer is an empty text, as it is
    // for a null object.
    EXPECT_EQ(clf::propertyOverride(&own, QStringLiteral("count")), QString());
    EXPECT_EQ(clf::propertyOverride(&other, QStringLiteral("count")), QStringLiteral("2"));
    EXPECT_EQ(clf::propertyOverride(nullptr, QStringLiteral("load")), QString());
}

// Registration is explicit, so that the linker cannot drop it.
TEST_F(KernelTest, KernelClassesAreRegisteredByTheirFunction)
{
    clf::registerShapeClasses();
    clf::installShapeHooks();
    for (const char* name : {"clf::Point", "clf::Part"}) {
        SCOPED_TRACE(name);
        clf::Object* prototype = Prototype::find(QString::fromLatin1(name));
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(prototype->className().toQString(), QString::fromLatin1(name));
        EXPECT_EQ(prototype->keyField(), -2);
        std::unique_ptr<clf::Object> created(Prototype::create(QString::fromLatin1(name)));
        ASSERT_NE(created, nullptr);
        // The created object must have exactly the type of its prototype; a base class or a
        // derived class would not do.
        EXPECT_TRUE(created->isExactly(prototype->id()));
        EXPECT_GT(created->key(), 0);
    }
}
