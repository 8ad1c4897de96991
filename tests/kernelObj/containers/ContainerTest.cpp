/*
 * Checks containers of kernel objects: the parent they give to added elements, their entry in an
 * owner's list, the deletion of their elements, and their XML. Container works on objects that
 * have a parent and refuses null, while the plainer BaseContainer stores null and fails when
 * writeXml or deleteObjects meets it. Reading creates objects by tag name, files them in the
 * container and records in clf::SearchKey which live key each file key got, so tests look objects
 * up there. Containers without an owner leave the objects they read to the test, which calls
 * deleteAll.
 */
#include "ExpectMessage.h"
#include "KernelFixture.h"

#include "kernelObj/Container.h"
#include "kernelObj/Prototype.h"

#include <QDomDocument>

#include <memory>

namespace {

class ContainerFixture : public KernelFixture
{
protected:
    // The container element of a text such as "<points_container><clf_Point k='3'/></points_container>".
    static QDomElement parse(QDomDocument& document, const QString& text)
    {
        EXPECT_TRUE(document.setContent(text));
        return document.documentElement();
    }
};

TEST_F(ContainerFixture, TagIsTheNameWithContainerAndEmptyOnesAreOmitted)
{
    Container<clf::Shape> lines(nullptr, "lines", false);
    EXPECT_EQ(lines.xmlTag(), QString("lines_container"));
    EXPECT_TRUE(lines.omitWhenEmpty());
    EXPECT_TRUE(lines.isEmpty());

    QDomDocument document;
    QDomElement root = document.createElement("root");
    // omitWhenEmpty does not act inside writeXml, which still returns an element for an empty
    // container.
    QDomElement written = lines.writeXml(document, root, false);
    EXPECT_EQ(written.tagName(), QString("lines_container"));
    EXPECT_FALSE(written.hasChildNodes());
}

TEST_F(ContainerFixture, AddingGivesTheOwnerAsParentUnlessThereIsOne)
{
    clf::Part owner;
    clf::Part other;
    Container<clf::Shape> points(&owner, "points", false);
    clf::Point fresh(0, 0, 0);
    clf::Point taken(1, 0, 0);
    taken.setParent(&other);

    EXPECT_TRUE(points.add(&fresh));
    EXPECT_EQ(fresh.parent(), &owner);
    // The result tells whether the parent was set, not whether the element was filed: taken keeps
    // its parent and is still counted.
    EXPECT_FALSE(points.add(&taken));
    EXPECT_EQ(taken.parent(), &other);
    EXPECT_EQ(points.count(), 2);

    EXPECT_TRUE(throwsMessage([&] { points.add(nullptr); },
                              "Container should be used only with classes which have parent function"));
    EXPECT_EQ(points.count(), 2);
}

TEST_F(ContainerFixture, RegisteringJoinsTheOwnersContainers)
{
    clf::Part owner;
    const int before = owner.containers()->count();
    // The last argument decides whether the container enters the owner's list.
    auto* joined = new Container<clf::Shape>(&owner, "extra", true);
    auto* apart = new Container<clf::Shape>(&owner, "apart", false);
    EXPECT_EQ(owner.containers()->count(), before + 1);
    EXPECT_EQ(owner.containers()->last(), joined);
    // Taken out of the list before it is deleted, as the owner outlives it and would keep a
    // dangling pointer.
    owner.containers()->removeOne(joined);
    delete joined;
    delete apart;
}

TEST_F(ContainerFixture, NullElementsAreRefusedByWritingAndDeleting)
{
    BaseContainer<clf::Object> objects("objects");
    auto* object = new clf::Point(0, 0, 0);
    // Kept because the object cannot be asked for its key once it has been deleted.
    const int key = object->key();
    EXPECT_TRUE(objects.add(object));
    EXPECT_TRUE(objects.add(nullptr));
    EXPECT_EQ(objects.count(), 2);

    QDomDocument document;
    QDomElement root = document.createElement("root");
    EXPECT_TRUE(throwsMessage([&] { objects.writeXml(document, root, false); },
                              "BaseContainer should be used only with classes which have xmlElement function"));
    // Nothing is deleted before the null entry is found, so no entry dangles.
    EXPECT_TRUE(throwsMessage([&] { objects.deleteObjects(); },
                              "BaseContainer should be used only with classes which have remove function"));
    EXPECT_EQ(clf::List::instance().find(key), object);
    EXPECT_EQ(objects.count(), 2);

    // Without the null entry the same call goes through and the object leaves clf::List.
    objects.remove(nullptr);
    objects.deleteObjects();
    EXPECT_EQ(objects.count(), 0);
    EXPECT_EQ(clf::List::instance().find(key), nullptr);
}

// Counts destructor calls in an integer owned by the test, so the count outlives the objects.
struct Counted
{
    explicit Counted(int& deaths) : deaths(deaths) {}
    virtual ~Counted() { ++deaths; }
    int& deaths;
};

TEST_F(ContainerFixture, DeleteAllDeletesAnEntryHeldTwiceOnce)
{
    int deaths = 0;
    BaseContainer<Counted> held("held");
    auto* twice = new Counted(deaths);
    held.add(twice);
    held.add(new Counted(deaths));
    held.add(twice);
    held.add(nullptr);
    // Four entries name two objects and one null. Deleting entry by entry would delete the
    // repeated object a second time, so two deaths are expected, not three.
    held.deleteAll();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(held.count(), 0);
}

TEST_F(ContainerFixture, WritingLeavesOutHiddenAndUnwrittenObjects)
{
    clf::Part owner;
    Container<clf::Shape> points(&owner, "points", false);
    clf::Point shown(0, 0, 0), unwritten(1, 0, 0);
    clf::Part hiddenPart;
    // The point is not hidden; being marked unwritten is enough to leave it out.
    unwritten.setWritten(false);
    points.add(&shown);
    points.add(&unwritten);
    Container<clf::Part> parts(&owner, "parts", false);
    parts.add(&hiddenPart);
    hiddenPart.hide();

    QDomDocument document;
    QDomElement root = document.createElement("root");
    QDomElement pointsElement = points.writeXml(document, root, false);
    ASSERT_EQ(pointsElement.childNodes().count(), 1);
    EXPECT_EQ(pointsElement.firstChildElement().tagName(), QString("clf_Point"));
    EXPECT_EQ(pointsElement.firstChildElement().attribute("k"), QString::number(shown.key()));
    // The returned element already hangs under the parent passed in.
    EXPECT_EQ(pointsElement.parentNode(), root);

    QDomElement partsElement = parts.writeXml(document, root, false);
    EXPECT_FALSE(partsElement.hasChildNodes());
}

TEST_F(ContainerFixture, ReadingSkipsTagsThatNameNoClass)
{
    Container<clf::Shape> points(nullptr, "points", false);
    QDomDocument document;
    QDomElement element = parse(document,
        "<points_container><clf_Point k='3'/><clf_Nothing k='4'/><clf_Point k='5'/></points_container>");
    EXPECT_TRUE(points.readXml(element, true));
    ASSERT_EQ(points.count(), 2);
    // liveKey turns the key in the file into the key the new object really got. The tag
    // clf_Nothing between the two points costs neither of them.
    EXPECT_EQ(clf::SearchKey::instance().liveKey(3), points.at(0)->key());
    EXPECT_EQ(clf::SearchKey::instance().liveKey(5), points.at(1)->key());
    EXPECT_EQ(points.at(0)->parent(), nullptr);
    // No owner exists to free what was read.
    points.deleteAll();
}

TEST_F(ContainerFixture, ReadingWithoutItsElementChangesNothing)
{
    Container<clf::Shape> points(nullptr, "points", false);
    QDomDocument document;
    QDomElement element = parse(document, "<lines_container><clf_Point k='3'/></lines_container>");
    EXPECT_FALSE(points.readXml(element, true));
    EXPECT_EQ(points.count(), 0);
    // -1 stands for a file key that no object was read for.
    EXPECT_EQ(clf::SearchKey::instance().liveKey(3), -1);
}

// A file can name any registered class inside any container: an object of
// the wrong class is deleted before it reads its element.
TEST_F(ContainerFixture, ReadingRejectsObjectsOfAnotherClass)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* tag;
        int heldFileKey;
        int rejectedFileKey;
    };
    const Case cases[] = {
        {"a point among parts", "<parts_container><clf_Part><clf_Object k='7'/></clf_Part>"
                                "<clf_Point k='8'/></parts_container>", "parts", 7, 8},
        {"a part among points", "<points_container><clf_Part><clf_Object k='9'/></clf_Part>"
                                "<clf_Point k='10'/></points_container>", "points", 10, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys left from the previous case could otherwise answer the liveKey checks below.
        clf::SearchKey::instance().clear();
        const int registered = clf::List::instance().size();
        QDomDocument document;
        QDomElement element = parse(document, c.text);

        // The rejection is reported on standard output, so the text is caught and searched.
        testing::internal::CaptureStdout();
        std::unique_ptr<clf::XmlIO> container;
        if (QString(c.tag) == "parts")
            container.reset(new Container<clf::Part>(nullptr, c.tag, false));
        else
            container.reset(new Container<clf::Shape>(nullptr, c.tag, false));
        EXPECT_TRUE(container->readXml(element, true));
        const std::string output = testing::internal::GetCapturedStdout();

        EXPECT_NE(output.find("clf::Error: "), std::string::npos) << output;
        EXPECT_NE(output.find("is skipped"), std::string::npos) << output;
        EXPECT_FALSE(container->isEmpty());
        EXPECT_NE(clf::SearchKey::instance().liveKey(c.heldFileKey), -1);
        EXPECT_EQ(clf::SearchKey::instance().liveKey(c.rejectedFileKey), -1);
        // One more object than before: the accepted one stays and the rejected one is gone from
        // the list again.
        EXPECT_EQ(clf::List::instance().size(), registered + 1);

        if (auto* parts = dynamic_cast<Container<clf::Part>*>(container.get())) {
            ASSERT_EQ(parts->count(), 1);
            EXPECT_TRUE(parts->at(0)->isA(clf::Part::buildId()));
            parts->deleteAll();
        } else if (auto* points = dynamic_cast<Container<clf::Shape>*>(container.get())) {
            ASSERT_EQ(points->count(), 1);
            EXPECT_TRUE(points->at(0)->isA(clf::Point::buildId()));
            points->deleteAll();
        }
    }
}

TEST_F(ContainerFixture, PhasesReachElementsAppendedDuringTheWalk)
{
    // first creates one more shape during its own visit. The new shape gets a prefilled appended,
    // so it creates none, which ends the chain and keeps its null container from being used.
    struct Growing : TestShape
    {
        Container<clf::Shape>* container = nullptr;
        int visits = 0;
        std::unique_ptr<Growing> appended;
        void initAfterRead() override
        {
            ++visits;
            if (!appended) {
                appended = std::make_unique<Growing>();
                appended->appended = std::make_unique<Growing>();
                container->add(appended.get());
            }
        }
    };
    Container<clf::Shape> shapes(nullptr, "shapes", false);
    Growing first;
    first.container = &shapes;
    shapes.add(&first);
    // A walk that fixed its end beforehand would miss the shape added at index 1.
    shapes.initAfterReadEach();
    EXPECT_EQ(first.visits, 1);
    EXPECT_EQ(first.appended->visits, 1);
}

} // namespace
