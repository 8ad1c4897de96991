/*
 * Checks how clf::Part files shapes and sub-parts into its containers, when it deletes itself, how
 * showing and hiding move it in and out of its holder, and how it comes through a round trip in
 * XML. The file tests are built on a pair of helpers: write prepares a tree and turns it into an
 * element, and readBack runs the read passes in a fixed order and then gives the objects their
 * file keys back. snapshot reduces a tree to values for comparison. The kernel's tables are
 * global, so several tests compare sizes of clf::List to see what was freed.
 */
#include "ExpectMessage.h"
#include "KernelFixture.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/Prototype.h"
#include "shape/Cylinder.h"
#include "shape/Sphere.h"

#include <QDomDocument>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class PartFixture : public KernelFixture
{
};

// The program's registration function, not a test's own, makes parts creatable by name.
TEST_F(PartFixture, IsCreatedByNameAfterTheKernelRegistration)
{
    // The registered prototype has key -2 and is hidden, which sets it apart from created objects,
    // which get a positive key and belong to the caller.
    clf::Object* prototype = clf::Prototype::find("clf::Part");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->keyField(), -2);
    EXPECT_FALSE(prototype->isVisible());
    std::unique_ptr<clf::Object> made(clf::Prototype::create("clf::Part"));
    ASSERT_NE(dynamic_cast<clf::Part*>(made.get()), nullptr);
    EXPECT_GT(made->key(), 0);
    EXPECT_NE(made.get(), prototype);
    EXPECT_NE(clf::Prototype::find("clf::Point"), nullptr);
}

TEST_F(PartFixture, DeclaresDelIfEmptyAndTheNumberOfContainedObjects)
{
    clf::Part part;
    clf::Point a(0, 0, 0), b(1, 0, 0);
    part.addShape(&a);
    part.addShape(&b);

    clf::XmlAttributes xml;
    part.xmlAttributes(xml);
    clf::XmlAttrib* delIfEmpty = xml.find("delIfEmpty");
    ASSERT_NE(delIfEmpty, nullptr);
    // Tied to the last place in the list, as is containedObjectNumber among the PE attributes
    // below.
    EXPECT_EQ(xml.at(xml.count() - 1), delIfEmpty);
    EXPECT_TRUE(delIfEmpty->hasDefault());
    EXPECT_FALSE(delIfEmpty->getVal(&part).toBool());
    // Writing through the attribute reaches the part itself, which delIfEmpty then reports.
    delIfEmpty->setVal(&part, clf::Variant(true), false);
    EXPECT_TRUE(part.delIfEmpty());

    clf::PEAttributes pe;
    part.peAttributes(pe);
    ASSERT_GT(pe.count(), 0);
    clf::PEAttrib* contained = pe.at(pe.count() - 1);
    EXPECT_EQ(contained->name(), clf::String("containedObjectNumber"));
    EXPECT_EQ(contained->helpText(), QString("Number of contained objects"));
    EXPECT_EQ(contained->getVal(&part).toUInt(), 2u);
}

QStringList containerTags(clf::Part& part)
{
    // Tags in the order of the part's own container list, which the written XML follows.
    QStringList tags;
    for (clf::XmlIO* container : *part.containers())
        tags << container->xmlTag();
    return tags;
}

TEST_F(PartFixture, ListsItsContainersAndWalksShapesByKind)
{
    clf::Part part;
    // The walk of allShapes below takes another order: points, lines, facets, solids, then other
    // shapes.
    EXPECT_EQ(containerTags(part), QStringList({"parts_container", "lines_container", "facets_container",
                                                 "points_container", "solids_container", "shapes_container"}));
    EXPECT_TRUE(part.isContainer());

    auto shape = std::make_unique<TestShape>();
    auto solid = std::make_unique<TestSolid>();
    auto facet = std::make_unique<TestFacet>();
    auto line = std::make_unique<TestLine>();
    auto point = std::make_unique<clf::Point>(0, 0, 0);
    // Added in the reverse of the expected walking order, so that order can only come from the
    // containers.
    for (clf::Object* object : std::vector<clf::Object*>{shape.get(), solid.get(), facet.get(), line.get(), point.get()})
        EXPECT_EQ(part.addShape(object), object);
    EXPECT_EQ(part.shapes()->at(0), shape.get());
    EXPECT_EQ(part.solids()->at(0), solid.get());
    EXPECT_EQ(part.facets()->at(0), facet.get());
    EXPECT_EQ(part.lines()->at(0), line.get());
    EXPECT_EQ(part.points()->at(0), point.get());
    EXPECT_EQ(point->parent(), &part);

    std::vector<clf::Shape*> walked;
    for (IteratorOfIterators<clf::Shape> it = part.allShapes()->begin(); it != part.allShapes()->end(); it.next())
        walked.push_back(it.current());
    EXPECT_EQ(walked, (std::vector<clf::Shape*>{point.get(), line.get(), facet.get(), solid.get(), shape.get()}));

    clf::Part notAShape;
    // A part is no shape and null is no object: both are refused by returning null, and the count
    // stays 5.
    EXPECT_EQ(part.addShape(&notAShape), nullptr);
    EXPECT_EQ(part.addShape(nullptr), nullptr);
    EXPECT_EQ(part.containedObjectNumber(), 5u);

    // The part deletes its facets and solids, not the rest.
    part.facets()->clear();
    part.solids()->clear();
}

TEST_F(PartFixture, CountsWhatItHoldsButNotWhatItsPartsHold)
{
    clf::Part part;
    clf::Point a(0, 0, 0), b(1, 0, 0), c(2, 0, 0);
    TestLine line;
    auto* sub = new clf::Part;
    part.addShape(&a);
    part.addShape(&b);
    part.addShape(&line);
    part.addPart(sub);
    sub->addShape(&c);
    // Two points, one line and one sub-part make 4; the point c inside sub is not added.
    EXPECT_EQ(part.containedObjectNumber(), 4u);
}

TEST_F(PartFixture, RemovingTheLastObjectDeletesAPartMarkedDelIfEmpty)
{
    for (bool delIfEmpty : {false, true}) {
        SCOPED_TRACE(delIfEmpty);
        auto* part = new clf::Part;
        // Read now, because in the second round the part no longer exists when it is looked up.
        const int key = part->key();
        part->setDelIfEmpty(delIfEmpty);
        clf::Point point(0, 0, 0);
        part->addShape(&point);
        // This empties the part. Marked, it deletes itself and the point loses its parent;
        // unmarked, it lives on and the point still names it as parent, so removal alone does not
        // clear the parent.
        part->removeObject(&point);
        EXPECT_EQ(clf::List::instance().find(key) == nullptr, delIfEmpty);
        EXPECT_EQ(point.parent(), delIfEmpty ? nullptr : part);
        if (!delIfEmpty) {
            EXPECT_EQ(part->containedObjectNumber(), 0u);
            delete part;
        }
    }
}

TEST_F(PartFixture, RemovingWhatItDoesNotHoldChangesNothing)
{
    // A local object must not delete itself, so the test leaves held inside. The calls with a
    // stranger and with null must not count as emptying the part.
    clf::Part part;
    part.setDelIfEmpty(true);
    clf::Point held(0, 0, 0), stranger(1, 0, 0);
    part.addShape(&held);
    part.removeObject(&stranger);
    part.removeObject(nullptr);
    EXPECT_EQ(part.containedObjectNumber(), 1u);
}

TEST_F(PartFixture, ShowingAppendsAPartOnlyWhenItsHolderLacksIt)
{
    clf::Part holder;
    auto* first = new clf::Part;
    auto* second = new clf::Part;
    holder.addPart(first);
    holder.addPart(second);

    first->hide();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(holder.parts()->count(), 1);
    first->show();
    // Hiding took first out of the list, and showing appends, so the order is now second, first.
    ASSERT_EQ(holder.parts()->count(), 2);
    EXPECT_EQ(holder.parts()->at(1), first);

    // Showing a part that was never hidden must not file it twice: the
    // holder deletes every entry once per entry.
    second->show();
    second->show();
    EXPECT_EQ(holder.parts()->count(), 2);
    EXPECT_EQ(holder.parts()->at(0), second);
}

// The project branch goes through the project's hooks, which file a part
// only when the project's parts lack it (as the project layer's hooks do).
TEST_F(PartFixture, ShowingAPartOfTheProjectLeavesItThereOnce)
{
    // Serves as an address to compare with; the hooks do not use it as a point.
    clf::Point project(0, 0, 0);
    std::vector<clf::Object*> projectParts;
    int additions = 0;
    // The hooks refer to locals of this test and are valid until it returns; TearDown then resets
    // them. Returning false says that the holder is not the project.
    clf::kernelHooks().addPartToProject = [&](clf::Object* holder, clf::Object* part) {
        if (holder != &project)
            return false;
        ++additions;
        if (std::find(projectParts.begin(), projectParts.end(), part) == projectParts.end())
            projectParts.push_back(part);
        return true;
    };
    clf::kernelHooks().removePartFromProject = [&](clf::Object* holder, clf::Object* part) {
        if (holder != &project)
            return false;
        auto found = std::find(projectParts.begin(), projectParts.end(), part);
        if (found != projectParts.end())
            projectParts.erase(found);
        return true;
    };

    clf::Part a, b;
    a.setParent(&project);
    b.setParent(&project);
    projectParts = {&a, &b};

    a.show();
    // The hook is called although the part is already listed, and it is the hook that prevents a
    // second entry.
    EXPECT_EQ(additions, 1);
    EXPECT_EQ(projectParts, (std::vector<clf::Object*>{&a, &b}));
    a.hide();
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(projectParts, (std::vector<clf::Object*>{&b}));
    a.show();
    a.show();
    EXPECT_TRUE(a.isVisible());
    // The second show finds a listed, so it stays there once, at the end behind b.
    EXPECT_EQ(projectParts, (std::vector<clf::Object*>{&b, &a}));
}

TEST_F(PartFixture, HidingTheLastPartOfADelIfEmptyHolderDeletesTheHolder)
{
    auto* holder = new clf::Part;
    const int key = holder->key();
    holder->setDelIfEmpty(true);
    clf::Part sub;
    holder->addPart(&sub);
    // sub is the only thing in holder, so hiding it empties and deletes holder. sub must be left
    // without a parent, or the show below would reach freed memory.
    sub.hide();
    EXPECT_EQ(clf::List::instance().find(key), nullptr);
    EXPECT_EQ(sub.parent(), nullptr);
    sub.show();
    EXPECT_TRUE(sub.isVisible());
}

TEST_F(PartFixture, FlatnessAndBoxes)
{
    struct Case
    {
        const char* name;
        std::vector<double> heights;
        bool flat;
    };
    // Flat means the points lie at z = 0, not merely in a common plane: all at z = 1 is not flat,
    // and neither is a part without points.
    const Case cases[] = {
        {"empty", {}, false},
        {"all at z = 0", {0.0, 0.0, 0.0}, true},
        {"one at z = 1", {0.0, 1.0}, false},
        {"all at z = 1", {1.0, 1.0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clf::Part part;
        std::vector<std::unique_ptr<clf::Point>> points;
        for (size_t i = 0; i < c.heights.size(); ++i) {
            // Heights {0, 1} give the points (0, 0, 0) and (1, 2, 1).
            points.push_back(std::make_unique<clf::Point>(double(i), 2.0 * i, c.heights[i]));
            part.addShape(points.back().get());
        }
        EXPECT_EQ(part.is2d(), c.flat);
        // The test makes no updateBoundingBox call, and the box still has to be non-empty once
        // there are points.
        EXPECT_EQ(part.boundingBox()->isEmpty(), c.heights.empty());
    }
}

TEST_F(PartFixture, ASubPartsBoxGrowsItsAncestorsButNeverShrinksThem)
{
    clf::Part top;
    auto* middle = new clf::Part;
    auto* bottom = new clf::Part;
    top.addPart(middle);
    middle->addPart(bottom);
    clf::Point far(10, -5, 2), near(1, 1, 1);
    bottom->addShape(&far);
    // Growth is passed up through middle to top, giving them x up to 10 and y down to -5.
    bottom->updateBoundingBox();
    EXPECT_DOUBLE_EQ(top.boundingBox()->maxX(), 10.0);
    EXPECT_DOUBLE_EQ(middle->boundingBox()->minY(), -5.0);

    bottom->removeObject(&far);
    bottom->addShape(&near);
    bottom->updateBoundingBox();
    EXPECT_DOUBLE_EQ(bottom->boundingBox()->maxX(), 1.0);
    // bottom shrinks to the near point at x = 1, but top keeps the 10 from before: ancestors are
    // only extended.
    EXPECT_DOUBLE_EQ(top.boundingBox()->maxX(), 10.0);

    // The part's own box comes from its shapes only.
    top.updateBoundingBox();
    // top holds no shapes itself, so its own update drops what came from below.
    EXPECT_TRUE(top.boundingBox()->isEmpty());
}

// Makes translate do nothing, so a sphere or cylinder stays where its centre puts it.
template <class Round>
struct Unmoved : Round
{
    void translate(double, double, double) override {}
};

TEST_F(PartFixture, SpheresAndCylindersExtendByTheirRadiusOnEveryAxis)
{
    // The centre is the part's point, as the solids observe it and release
    // one nothing else holds.
    clf::Part part;
    auto* centre = new clf::Point(1, 2, 3);
    part.addShape(centre);
    auto* sphere = new Unmoved<clf::Sphere>;
    sphere->setCentre(centre);
    // Centre (1, 2, 3) with radius 2 spans -1 to 3, 0 to 4 and 1 to 5, which is the whole box
    // expected below.
    sphere->setRadius(2);
    auto* cylinder = new Unmoved<clf::Cylinder>;
    cylinder->setCentre(centre);
    cylinder->setRadius(0.5);
    // Has no effect on the box: the cylinder counts with its radius of 0.5 on each axis and so
    // lies inside the sphere's range.
    cylinder->setHeight(40);
    // Without a centre the box stays empty, so even radius 100 adds nothing.
    auto* unplaced = new Unmoved<clf::Sphere>;
    unplaced->setRadius(100);
    part.addShape(sphere);
    part.addShape(cylinder);
    part.addShape(unplaced);
    part.updateBoundingBox();
    const clf::BoundingBox& box = *part.boundingBox();
    EXPECT_DOUBLE_EQ(box.minX(), -1.0);
    EXPECT_DOUBLE_EQ(box.minY(), 0.0);
    EXPECT_DOUBLE_EQ(box.minZ(), 1.0);
    EXPECT_DOUBLE_EQ(box.maxX(), 3.0);
    EXPECT_DOUBLE_EQ(box.maxY(), 4.0);
    EXPECT_DOUBLE_EQ(box.maxZ(), 5.0);
    EXPECT_TRUE(cylinder->boundingBox().isValid());
    EXPECT_TRUE(unplaced->boundingBox().isEmpty());
}

TEST_F(PartFixture, VisitsWalkShapesAndFindNoSubPart)
{
    // Both parts are of this type because the member pointers below are cast to clf::Part: calling
    // one on an object that is no Counting would be undefined.
    struct Counting : clf::Part
    {
        int calls = 0;
        bool refuse() { ++calls; return false; }
        bool accept() { ++calls; return true; }
        bool acceptInt(int) { ++calls; return true; }
        void touch() { ++calls; }
    };
    Counting part;
    auto* sub = new Counting;
    part.addPart(sub);
    clf::Point a(0, 0, 0);
    TestLine line;
    part.addShape(&a);
    part.addShape(&line);

    // The part itself is visited, sub is not.
    EXPECT_FALSE(part.forAllPartsRecursive(static_cast<bool (clf::Part::*)()>(&Counting::refuse)));
    EXPECT_EQ(part.calls, 1);
    EXPECT_TRUE(part.forAllPartsRecursive(static_cast<bool (clf::Part::*)()>(&Counting::accept)));
    part.forEachPartRecursive(static_cast<void (clf::Part::*)()>(&Counting::touch));
    EXPECT_TRUE(part.forAllParts(static_cast<bool (clf::Part::*)(int)>(&Counting::acceptInt), 1));
    // Three calls from refuse, accept and touch. forAllParts made none and still returned true.
    EXPECT_EQ(part.calls, 3);
    EXPECT_EQ(sub->calls, 0);

    int points = 0;
    // A plain function pointer cannot capture, so the local function reaches the counter through a
    // static pointer, set anew in each run.
    static int* counter = nullptr;
    counter = &points;
    struct Visit
    {
        static void count(so::Base*) { ++*counter; }
    };
    part.forEachSceneObject(&Visit::count);
    EXPECT_EQ(points, 1);

    part.forEachShape(&clf::Object::hide);
    EXPECT_FALSE(a.isVisible());
    EXPECT_FALSE(line.isVisible());
    part.forEachShapeOfType(&clf::Shape::show, clf::Point::buildId());
    EXPECT_TRUE(a.isVisible());
    // The line keeps the hidden state from forEachShape, as only shapes of the point type were
    // shown again.
    EXPECT_FALSE(line.isVisible());
}

// ---- element output and input

QDomElement write(QDomDocument& document, clf::Part& part)
{
    // The attribute table is shared by the process, so entries from an earlier write are dropped
    // before the tree is prepared and written.
    clf::SearchAttributeList::instance().clear();
    QDomElement root = document.createElement("root");
    document.appendChild(root);
    part.prepareWriteAll();
    QDomElement element = part.writeXml(document, root, false);
    // A hidden part returns an element without a tag name, which must not be put into the
    // document.
    if (!element.tagName().isEmpty())
        root.appendChild(element);
    return element;
}

QStringList childTags(const QDomElement& element)
{
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    return tags;
}

TEST_F(PartFixture, WritesItsObjectElementFirstAndLeavesEmptyContainersOut)
{
    for (bool delIfEmpty : {false, true}) {
        SCOPED_TRACE(delIfEmpty);
        clf::Part part;
        part.setDelIfEmpty(delIfEmpty);
        clf::Point point(0, 0, 0);
        auto* facet = new TestFacet;
        part.addShape(&point);
        part.addShape(facet);
        QDomDocument document;
        QDomElement element = write(document, part);
        EXPECT_EQ(element.tagName(), QString("clf_Part"));
        EXPECT_EQ(childTags(element), QStringList({"clf_Object", "facets_container", "points_container"}));
        // The key sits on the clf_Object child, not on the clf_Part element.
        EXPECT_EQ(element.firstChildElement().attribute("k"), QString::number(part.key()));
        // The attribute is written only when it differs from its default of false.
        EXPECT_EQ(element.hasAttribute("delIfEmpty"), delIfEmpty);
        if (delIfEmpty) {
            EXPECT_EQ(element.attribute("delIfEmpty"), QString("true"));
        }
        EXPECT_EQ(element.parentNode().toElement().tagName(), QString("root"));
    }
}

TEST_F(PartFixture, AHiddenPartWritesNothing)
{
    clf::Part holder;
    auto* hidden = new clf::Part;
    auto* shown = new clf::Part;
    holder.addPart(hidden);
    holder.addPart(shown);
    hidden->hide();
    // hide removed the part from its holder, so it is filed again by hand: now the writer itself
    // has to pass over it.
    holder.parts()->add(hidden);
    QDomDocument document;
    QDomElement element = write(document, holder);
    const QDomElement parts = element.firstChildElement("parts_container");
    EXPECT_EQ(childTags(parts), QStringList({"clf_Part"}));
    EXPECT_EQ(parts.firstChildElement().firstChildElement().attribute("k"), QString::number(shown->key()));

    QDomDocument alone;
    EXPECT_TRUE(write(alone, *hidden).tagName().isEmpty());
}

// A tree reduced to values, so that it can be compared after its objects are deleted. Order counts
// for points and parts.
struct Snapshot
{
    int key;
    QString name;
    bool delIfEmpty;
    int parentKey;
    std::vector<int> pointKeys;
    std::vector<Snapshot> parts;

    bool operator==(const Snapshot& other) const
    {
        return key == other.key && name == other.name && delIfEmpty == other.delIfEmpty
            && parentKey == other.parentKey && pointKeys == other.pointKeys && parts == other.parts;
    }
};

Snapshot snapshot(const clf::Part& part)
{
    // Key 0 means no parent.
    Snapshot s{part.key(), part.name().toQString(), part.delIfEmpty(),
               part.parent() ? part.parent()->key() : 0, {}, {}};
    for (int i = 0; i < part.points()->count(); ++i)
        s.pointKeys.push_back(part.points()->at(i)->key());
    for (int i = 0; i < part.parts()->count(); ++i)
        s.parts.push_back(snapshot(*part.parts()->at(i)));
    return s;
}

// The whole-tree read passes, then the renumbering that gives objects their file keys back.
std::unique_ptr<clf::Part> readBack(const QDomElement& element)
{
    clf::SearchAttributeList::instance().clear();
    // File keys from an earlier reading must not resolve in this one.
    clf::SearchKey::instance().clear();
    std::unique_ptr<clf::Part> part(dynamic_cast<clf::Part*>(clf::Prototype::create("clf::Part")));
    EXPECT_TRUE(part);
    if (!part)
        return part;
    // The passes build on each other: readXml creates the objects, and the later passes run once
    // the tree exists. Keys are restored last, after which the table from file keys to live keys
    // is out of date and is emptied.
    part->readXml(element, true);
    part->readAttributes();
    part->initAfterReadAll();
    part->finishAfterReadAll();
    clf::List::instance().restoreFileKeys();
    clf::SearchKey::instance().clear();
    return part;
}

TEST_F(PartFixture, ATreeOfPartsReadsBackWithTheSameKeys)
{
    auto top = std::make_unique<clf::Part>();
    top->setName("Slab");
    auto* left = new clf::Part;
    auto* right = new clf::Part;
    right->setDelIfEmpty(true);
    auto* inner = new clf::Part;
    top->addPart(left);
    top->addPart(right);
    right->addPart(inner);
    // Each part owns the points it holds.
    for (clf::Part* holder : {top.get(), inner, inner})
        holder->addShape(new clf::Point(0, 0, 0));
    // Taken while the tree lives: one point in top, two in inner.
    const Snapshot before = snapshot(*top);

    QDomDocument document;
    QDomElement element = write(document, *top);
    // The first tree has to go before reading, because the new objects are to take over the same
    // keys.
    top.reset();

    std::unique_ptr<clf::Part> read = readBack(element);
    ASSERT_TRUE(read);
    EXPECT_TRUE(snapshot(*read) == before);
    EXPECT_EQ(read->parts()->at(1)->parts()->at(0)->parent(), read->parts()->at(1));
}

TEST_F(PartFixture, AChildElementThatIsNoContainerBecomesAnXmlChild)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<clf_Part><clf_Object k='4'/><points_container/><clf_Point k='6'/><clf_Nothing/></clf_Part>")));
    std::unique_ptr<clf::Part> part = readBack(document.documentElement());
    ASSERT_TRUE(part);
    // The points container is read as a container and clf_Nothing names no class, which leaves the
    // one point as xml child.
    ASSERT_EQ(part->xmlChildren()->count(), 1);
    auto* point = dynamic_cast<clf::Point*>(part->xmlChildren()->at(0));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->key(), 6);
    EXPECT_EQ(part->key(), 4);

    // The part made its xml children, so it frees them: on a second reading and when it goes.
    const int registered = clf::List::instance().size();
    part->readXml(document.documentElement(), true);
    ASSERT_EQ(part->xmlChildren()->count(), 1);
    // Same size as before: the second reading frees the first xml child and makes one new one.
    EXPECT_EQ(clf::List::instance().size(), registered);
    part.reset();
    // Two objects go: the part and its xml child.
    EXPECT_EQ(clf::List::instance().size(), registered - 2);

    // A part read that way is left to the holder its showing files it with,
    // be it the reading part or another.
    for (const char* parent : {"1", "3"}) {
        SCOPED_TRACE(parent);
        ASSERT_TRUE(document.setContent(
            QStringLiteral("<clf_Part><clf_Object k='1'/><clf_Part><clf_Object k='2' P='%1'/></clf_Part>"
                           "<parts_container><clf_Part><clf_Object k='3' P='1'/></clf_Part></parts_container>"
                           "</clf_Part>")
                .arg(QString::fromLatin1(parent))));
        part = readBack(document.documentElement());
        ASSERT_TRUE(part);
        ASSERT_EQ(part->xmlChildren()->count(), 1);
        ASSERT_EQ(part->parts()->count(), 1);
        auto* subPart = dynamic_cast<clf::Part*>(part->xmlChildren()->at(0));
        ASSERT_NE(subPart, nullptr);
        subPart->show();
        clf::Part* holder = subPart->parent() == part.get() ? part.get() : part->parts()->at(0);
        // With parent 1 the sub-part follows part 3 in the reading part, at index 1; with parent 3
        // it is the first in part 3, at index 0.
        EXPECT_EQ(holder->parts()->indexOf(subPart), holder == part.get() ? 1 : 0);
        if (holder != part.get()) {
            // Part 3 is deleted first and takes the sub-part with it, so the reading part must not
            // free its xml child again.
            part->removeObject(holder);
            delete holder;
        }
        part.reset();
    }
}

// A damaged file is read as far as it goes, without a crash or a stray object.
TEST_F(PartFixture, MalformedElementsAreReadWithoutHarm)
{
    // parts and points are the counts expected directly in the outermost part.
    struct Case
    {
        const char* name;
        const char* text;
        int parts;
        int points;
    };
    const Case cases[] = {
        {"no object element", "<clf_Part/>", 0, 0},
        // Without its object element the part still reads its containers.
        {"container first", "<clf_Part><points_container><clf_Point k='2'/></points_container></clf_Part>", 0, 1},
        {"unknown attribute", "<clf_Part colour='red'><clf_Object k='1'/></clf_Part>", 0, 0},
        {"bad delIfEmpty", "<clf_Part delIfEmpty='maybe'><clf_Object k='1'/></clf_Part>", 0, 0},
        {"parent key of nothing", "<clf_Part><clf_Object k='1' P='99'/><points_container>"
                                  "<clf_Point k='2' P='1'/></points_container></clf_Part>", 0, 1},
        {"wrong classes in containers", "<clf_Part><clf_Object k='1'/><parts_container><clf_Point k='2'/>"
                                        "</parts_container><points_container><clf_Part><clf_Object k='3'/>"
                                        "</clf_Part></points_container></clf_Part>", 0, 0},
        {"key not a number", "<clf_Part><clf_Object k='x'/><parts_container><clf_Part/></parts_container>"
                             "</clf_Part>", 1, 0},
        {"its own parent", "<clf_Part><clf_Object k='1' P='1'/></clf_Part>", 0, 0},
        {"parents in a ring", "<clf_Part><clf_Object k='1' P='2'/><parts_container><clf_Part>"
                              "<clf_Object k='2' P='1'/></clf_Part></parts_container></clf_Part>", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clf::List::instance().clear();
        clf::clearUnrecognizedProperties();
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QString(c.text)));
        // Whatever is reported about the damaged text is caught and dropped.
        testing::internal::CaptureStdout();
        std::unique_ptr<clf::Part> part = readBack(document.documentElement());
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(part);
        EXPECT_EQ(part->parts()->count(), c.parts);
        ASSERT_EQ(part->points()->count(), c.points);
        part->is2d();
        // A part left as its own parent could file itself here, giving 1 part where 0 is expected.
        part->show();
        EXPECT_EQ(part->parts()->count(), c.parts);
        part->clearParent();
        if (c.points) {
            EXPECT_EQ(part->points()->at(0)->parent(), part.get());
        }
        // For the ring this is 1 + 1 + 0 = 2. A rejected object still in clf::List would make the
        // size larger.
        const int registered = 1 + c.parts + c.points;
        EXPECT_EQ(clf::List::instance().size(), registered);
        part->points()->deleteAll();
    }
}

// A part filed under one holder whose parent key names another object: left
// so, showing it would file it with both, and both would delete it.
TEST_F(PartFixture, APartReadInsideAnotherThanItsParentBelongsToItsHolder)
{
    // Key 2 is the sibling, 3 the part itself and 1 the real holder, the one case without an
    // error.
    const char* parents[] = {"2", "3", "1"};
    for (const char* parent : parents) {
        SCOPED_TRACE(parent);
        clf::List::instance().clear();
        QDomDocument document;
        ASSERT_TRUE(document.setContent(
            QStringLiteral("<clf_Part><clf_Object k='1'/><parts_container>"
                           "<clf_Part><clf_Object k='2' P='1'/></clf_Part>"
                           "<clf_Part><clf_Object k='3' P='%1'/></clf_Part>"
                           "</parts_container></clf_Part>")
                .arg(QString::fromLatin1(parent))));
        testing::internal::CaptureStdout();
        std::unique_ptr<clf::Part> top = readBack(document.documentElement());
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(top);
        ASSERT_EQ(top->parts()->count(), 2);
        clf::Part* sibling = top->parts()->at(0);
        clf::Part* moved = top->parts()->at(1);
        EXPECT_EQ(moved->parent(), top.get());
        EXPECT_EQ(output.find("clf::Error: ") != std::string::npos, std::string(parent) != "1") << output;

        // Hiding and showing files the part again by its parent, so a wrong parent would put it
        // into sibling; instead it returns to the end of top.
        moved->hide();
        moved->show();
        EXPECT_EQ(sibling->parts()->count(), 0);
        ASSERT_EQ(top->parts()->count(), 2);
        EXPECT_EQ(top->parts()->at(1), moved);
    }
}

// A point whose parent key names an object that does not hold it was
// released by neither: its holder owns it, as if its key named nothing.
TEST_F(PartFixture, AShapeReadInsideAnotherPartThanItsParentBelongsToItsHolder)
{
    // In each text the point sits in the first sub-part, key 2, while its parent key leads
    // elsewhere.
    struct Case
    {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"parent key of a sibling",
         "<clf_Part><clf_Object k='1'/><parts_container>"
         "<clf_Part><clf_Object k='2' P='1'/><points_container><clf_Point k='4' P='3'/></points_container></clf_Part>"
         "<clf_Part><clf_Object k='3' P='1'/></clf_Part>"
         "</parts_container></clf_Part>"},
        // A file key names the object read last with it, and a save after
        // reading gives both parts that key: the point then named the other.
        {"two parts with one key",
         "<clf_Part><clf_Object k='1'/><parts_container>"
         "<clf_Part><clf_Object k='2' P='1'/><points_container><clf_Point k='4' P='2'/></points_container></clf_Part>"
         "<clf_Part><clf_Object k='2' P='1'/></clf_Part>"
         "</parts_container></clf_Part>"},
        // A line that ends on the point does not release it.
        {"parent key of a line",
         "<clf_Part><clf_Object k='1'/><parts_container>"
         "<clf_Part><clf_Object k='2' P='1'/><points_container><clf_Point k='4' P='5'/></points_container></clf_Part>"
         "<clf_Part><clf_Object k='3' P='1'/><lines_container><clf_StraightLine>"
         "<clf_Line k='5' P='3' fP='4'/></clf_StraightLine></lines_container></clf_Part>"
         "</parts_container></clf_Part>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clf::List::instance().clear();
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QString::fromLatin1(c.text)));
        std::unique_ptr<clf::Part> top = readBack(document.documentElement());
        ASSERT_TRUE(top);
        ASSERT_EQ(top->parts()->count(), 2);
        clf::Part* holder = top->parts()->at(0);
        ASSERT_EQ(holder->points()->count(), 1);
        EXPECT_EQ(holder->points()->at(0)->parent(), holder);
        EXPECT_EQ(top->parts()->at(1)->parent(), top.get());

        // Written as it is held, so that the file reopens the same way.
        QDomDocument again;
        const QDomElement written = write(again, *top);
        const QDomElement point = written.elementsByTagName(QStringLiteral("clf_Point")).at(0).toElement();
        // The key of the holder is written, 2 in each case, whatever key the point was read with.
        EXPECT_EQ(point.attribute(QStringLiteral("P")), QStringLiteral("2"));

        top.reset();
        // An empty list shows that nothing was left without an owner to free it.
        EXPECT_EQ(clf::List::instance().size(), 0);
    }
}

TEST_F(PartFixture, UnknownPartAttributesAreReportedOnce)
{
    // KernelFixture does not reset this list, so the test clears it before and after.
    clf::clearUnrecognizedProperties();
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<clf_Part colour='red'><clf_Object k='1'/><parts_container>"
        "<clf_Part colour='blue'><clf_Object k='2'/></clf_Part></parts_container></clf_Part>")));
    std::unique_ptr<clf::Part> part = readBack(document.documentElement());
    const QList<QStringList> rows = clf::unrecognizedProperties();
    // Both parts carry the unknown attribute colour. One row is kept for the class and attribute,
    // with the first value, red, and not blue.
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0), QStringList({"clf::Part", "colour", "red"}));
    clf::clearUnrecognizedProperties();
}

} // namespace
