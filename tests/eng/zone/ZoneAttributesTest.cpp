/*
 * Checks which attributes, property rows and explorer columns a zone offers, and how a zone
 * survives being written to XML and read back, also when the text was damaged in between. Helpers
 * turn descriptor lists into lists of names, so that missing and doubled entries can be compared
 * as plain strings. The damage tests follow one path: write the objects, alter one attribute of
 * the written element, read everything together, then check that the zone is still usable. Objects
 * refer to each other by key, so an object and those it refers to are written and read in the same
 * call.
 */
#include "ZoneFixture.h"

#include "att/ExplorerAttrib.h"
#include "att/ExplorerAttributes.h"
#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "att/XmlAttrib.h"
#include "kernelObj/UnitTable.h"
#include "obj/BaseSupport.h"
#include "shape/BaseRegion.h"

#include <QRegularExpression>

namespace {

// Fills in the unit placeholders such as "#L", so that expected names follow the unit table
// instead of fixing a unit here.
QString withUnits(const char* label)
{
    QString text = QString::fromLatin1(label);
    return clf::UnitTable::replacePlaceholders(text);
}

// Names of the zone's property rows, in list order and with duplicates kept, so that a count of 1
// proves a row is not declared twice.
QStringList peNames(const eng::Zone& zone)
{
    clf::PEAttributes list;
    zone.peAttributes(list);
    QStringList names;
    for (clf::PEAttrib* descriptor : list)
        names << descriptor->name().toQString();
    return names;
}

// The same for the explorer's columns, which come from a separate list and differ between kinds of
// zone.
QStringList explorerNames(const eng::Zone& zone)
{
    clf::ExplorerAttributes list;
    zone.explorerAttributes(list);
    QStringList names;
    for (clf::ExplorerAttrib* descriptor : list)
        names << descriptor->name().toQString();
    return names;
}

// Seven of the nine declared attributes. "region" is missing because it is expected in the
// element, and "physicalDefinitions" because the test below makes no claim about it.
const QStringList zoneAttributeNames{"zoneCounter", "SupportType", "violation", "loadingDirection",
                                     "adequacy", "flowBoundaryType", "flowConstBoundary"};

TEST_F(ZoneTest, ElementLeavesOutDefaultValuesAndWritesInTableOrder)
{
    // The order of the declarations is part of the check, so a new attribute has to be added here
    // at its own place.
    QStringList declared;
    for (clf::XmlAttrib* descriptor : eng::Zone::classAttributes().xml)
        declared << descriptor->name().toQString();
    EXPECT_EQ(declared, (QStringList{"zoneCounter", "SupportType", "region", "physicalDefinitions", "violation",
                                     "loadingDirection", "adequacy", "flowBoundaryType", "flowConstBoundary"}));

    eng::Zone* zone = newZone();
    // The same zone is written with the default and with another value: 0.0 leaves the attribute
    // out, 0.5 brings it in, and the rest must stay absent both times.
    const struct {
        double violation;
        bool written;
    } cases[] = {{0.0, false}, {0.5, true}};
    for (const auto& row : cases) {
        zone->setViolation(row.violation);
        QDomDocument document;
        const QDomElement element = write(*zone, document);
        ASSERT_EQ(element.tagName(), QStringLiteral("eng_Zone"));
        EXPECT_EQ(element.hasAttribute(QStringLiteral("violation")), row.written) << row.violation;
        for (const QString& name : zoneAttributeNames)
            if (name != QLatin1String("violation")) {
                EXPECT_FALSE(element.hasAttribute(name)) << name.toStdString();
            }
        EXPECT_TRUE(element.hasAttribute(QStringLiteral("region")));
    }
}

TEST_F(ZoneTest, PropertyRowsFollowTheKind)
{
    eng::Zone* solidZone = solid({{0, 0}, {2, 0}, {2, 2}});
    // The boundary along the triangle's side from (0, 0) to (2, 0).
    eng::Zone* boundary = boundaryOf(solidZone, 0, 0, 2, 0);
    eng::Zone* vertex = vertexAt(0, 0);
    ASSERT_NE(boundary, nullptr);
    const QString x = withUnits("x (#L)");
    const QString y = withUnits("y (#L)");
    const QString spacingGroup = withUnits("Baseline Nodal Spacing (#L)");
    const QString xSpacing = withUnits("<i>x</i> spacing (#L)");
    const QString ySpacing = withUnits("<i>y</i> spacing (#L)");
    // Coordinates belong to vertices alone. A boundary has the spacing group but no separate x and
    // y spacing, and a solid has all three along with the adequacy.
    const struct {
        const char* kind;
        eng::Zone* zone;
        QStringList shown;
        QStringList absent;
    } cases[] = {
        {"vertex", vertex, {x, y}, {spacingGroup, xSpacing, ySpacing, "Adequacy"}},
        {"boundary", boundary, {spacingGroup}, {x, y, xSpacing, ySpacing, "Adequacy"}},
        {"solid", solidZone, {spacingGroup, xSpacing, ySpacing, "Adequacy"}, {x, y}},
    };
    for (const auto& row : cases) {
        const QStringList names = peNames(*row.zone);
        // The three names added here are expected for each kind. Counting, instead of asking
        // whether the name is contained, also catches a row listed twice.
        for (const QString& name : row.shown + QStringList{"Support Type", "Loading Type", "Object ID"})
            EXPECT_EQ(names.count(name), 1) << row.kind << " " << name.toStdString();
        for (const QString& name : row.absent + QStringList{"Loads"})
            EXPECT_FALSE(names.contains(name)) << row.kind << " " << name.toStdString();
    }
    clf::PEAttributes list;
    boundary->peAttributes(list);
    // find() has to succeed before its result is used, hence the assertion.
    ASSERT_NE(list.find(spacingGroup), nullptr);
    EXPECT_EQ(list.find(spacingGroup)->sortKey(), QStringLiteral("2_spacing"));
    clf::PEAttributes solidList;
    solidZone->peAttributes(solidList);
    ASSERT_NE(solidList.find(spacingGroup), nullptr);
    // For a solid the group holds the x and y spacing as children, though both also appear by name
    // in the flat list checked above.
    EXPECT_EQ(solidList.find(spacingGroup)->children()->size(), 2);
    ASSERT_NE(solidList.find(QStringLiteral("Structural Definition")), nullptr);
    EXPECT_EQ(solidList.find(QStringLiteral("Structural Definition"))->valueText(solidZone),
              QStringLiteral("0 structural definitions assigned..."));

    // The explorers: "Object ID" everywhere, the support type for boundaries.
    EXPECT_EQ(explorerNames(*vertex).filter(QRegularExpression("Object ID|Support Type|Loading")),
              QStringList{"Object ID"});
    QStringList boundaryColumns = explorerNames(*boundary).filter(QRegularExpression("Object ID|Support Type|Loading"));
    // Sorted because the position of the columns is not what is tested here.
    boundaryColumns.sort();
    EXPECT_EQ(boundaryColumns, (QStringList{"Object ID", "Support Type"}));
    EXPECT_EQ(explorerNames(*solidZone).filter(QRegularExpression("Object ID|Support Type|Loading")),
              QStringList{"Object ID"});

    // Asking for the lists again declares nothing twice.
    eng::Zone::classAttributes();
    EXPECT_EQ(peNames(*solidZone).count(QStringLiteral("Object ID")), 1);
    EXPECT_EQ(eng::Zone::classAttributes().xml.size(), 9);
}

// A zone whose layer leaves "Fixed" out of its support choices, as the
// product does on a boundary between two solids.
class ZoneLeavingOutFixed : public eng::Zone
{
public:
    using eng::Zone::Zone;
    // These are the choices to leave out, not the ones to offer: returning "Fixed" takes it off
    // the list.
    QStringList supportTypeChoices() const override { return {QStringLiteral("Fixed")}; }
};

class SupportColumnTest : public ZoneTest
{
protected:
    // The zones made by the fixture's helpers come from here, so boundaryOf() in the test below
    // hands back a zone with the reduced choices.
    eng::Zone* makeZone(eng::PhysicalDefinition* definition) override { return new ZoneLeavingOutFixed(definition); }
};

// The explorer's list leaves the support out, but a text pasted into the
// column reached the zone.
TEST_F(SupportColumnTest, ASupportPastedIntoTheExplorerIsTakenOnlyWhenTheListOffersIt)
{
    eng::Zone* edge = boundaryOf(solid({{0, 0}, {2, 0}, {2, 2}}), 0, 0, 2, 0);
    ASSERT_NE(edge, nullptr);
    clf::ExplorerAttributes list;
    edge->explorerAttributes(list);
    clf::ExplorerAttrib* column = list.find(QStringLiteral("Support Type"));
    ASSERT_NE(column, nullptr);
    // First the list itself: "Fixed" is not offered. The calls to setVal() below then go past the
    // list, as pasted text does.
    EXPECT_FALSE(column->choicesFor(edge).contains(QStringLiteral("Fixed")));
    column->setVal(edge, clf::Variant(QStringLiteral("Simple")), true);
    EXPECT_EQ(edge->supportType(), QStringLiteral("Simple"));
    // The zone was moved to "Simple" first, so a refused value can be seen to leave the earlier
    // one in place instead of resetting it.
    column->setVal(edge, clf::Variant(QStringLiteral("Fixed")), true);
    EXPECT_EQ(edge->supportType(), QStringLiteral("Simple"));
}

TEST_F(ZoneTest, ZoneRoundTripsItsValuesDefinitionsAndLoads)
{
    std::unique_ptr<eng::PhysicalDefinition> first(coloured(255, 0, 0));
    std::unique_ptr<eng::PhysicalDefinition> second(coloured(0, 0, 255));
    first->setName(QStringLiteral("Concrete"));
    second->setName(QStringLiteral("Steel"));
    // A vertex zone, whose coordinates can be read back directly at the end.
    eng::Zone* zone = vertexAt(3, 4);
    zone->setSupportType(QStringLiteral("Simple"));
    zone->setAdequacy(true);
    zone->setLoadingDirectionText(QStringLiteral("Favourable"));
    zone->addPhysicalDefinition(first.get());
    zone->addPhysicalDefinition(second.get());
    // The two loads differ in name, force and adequacy, so a mix-up in order or a value taken from
    // the wrong one would show.
    zone->load(attachedLoad(QStringLiteral("Load 1"), -2.0));
    zone->load(attachedLoad(QStringLiteral("Load 2"), -7.0, true));

    QDomDocument document;
    // The elements come back in the order of the objects passed in, so index 2 is the zone, here
    // and after reading.
    const QList<QDomElement> written = writeAll({first.get(), second.get(), zone}, document);
    const QDomElement element = written[2];
    EXPECT_EQ(element.attribute(QStringLiteral("SupportType")), QStringLiteral("Simple"));
    EXPECT_EQ(element.attribute(QStringLiteral("zoneCounter")), QStringLiteral("1"));
    // Collects the direct children only, to fix their order: the part's own data, then the loads,
    // then the region.
    QStringList children;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    EXPECT_EQ(children, (QStringList{"clf_Part", "Loads_container", "clf_Region"}));

    auto objects = readAll(written);
    ASSERT_EQ(objects.size(), 3u);
    auto* read = dynamic_cast<eng::Zone*>(objects[2].get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->supportType(), QStringLiteral("Simple"));
    EXPECT_TRUE(read->adequacy());
    EXPECT_EQ(read->loadingDirectionText(), QStringLiteral("Favourable"));
    EXPECT_EQ(read->zoneCounter(), 1);
    EXPECT_EQ(read->physicalDefinitionNames(), QStringLiteral("Concrete, Steel"));
    // The definitions are linked to the objects of this reading, not to the originals that were
    // written.
    EXPECT_EQ(read->physicalDefinition(0), objects[0].get());
    ASSERT_EQ(read->numberOfLoads(), 2);
    EXPECT_EQ(read->firstLoad()->name().toQString(), QStringLiteral("Load 1"));
    EXPECT_EQ(read->load(1)->fz(), -7.0);
    EXPECT_TRUE(read->load(1)->adequacy());
    ASSERT_NE(read->baseRegion(), nullptr);
    EXPECT_TRUE(read->isVertex());
    // The coordinate is not among the zone's attributes; it has to come back with the region.
    EXPECT_EQ(read->x(), 3.0);
}

// Each row spoils one attribute of a written zone; the zone still reads.
TEST_F(ZoneTest, BadZoneAttributesKeepTheValueOrSkipTheEntry)
{
    std::unique_ptr<eng::PhysicalDefinition> definition(coloured(1, 2, 3));
    eng::Zone* zone = lineZone(0, 0, 4, 0);
    zone->addPhysicalDefinition(definition.get());
    zone->setLoadingDirectionText(QStringLiteral("Unfavourable"));
    QDomDocument document;
    const QList<QDomElement> written = writeAll({definition.get(), zone}, document);

    // Each row names an attribute, the bad text, the console notice expected, or null where none
    // is checked, and what the zone must then hold. Unknown names end up as "Free" and "Neutral",
    // even though the zone was written as "Unfavourable". An unlisted number such as 9 is kept,
    // but has no text, and a counter that is no number reads as 0.
    const struct {
        const char* attribute;
        QString text;
        const char* output;
        void (*check)(const eng::Zone& read);
    } cases[] = {
        {"SupportType", QStringLiteral("Hovering"), nullptr,
         [](const eng::Zone& read) { EXPECT_EQ(read.supportType(), QStringLiteral("Free")); }},
        {"loadingDirection", QStringLiteral("Sideways"), nullptr,
         [](const eng::Zone& read) { EXPECT_EQ(read.loadingDirectionText(), QStringLiteral("Neutral")); }},
        {"flowBoundaryType", QStringLiteral("9"), nullptr,
         [](const eng::Zone& read) {
             EXPECT_EQ(read.flowBoundaryType(), 9);
             EXPECT_EQ(read.flowBoundaryTypeText(), QString());
         }},
        {"physicalDefinitions", QStringLiteral("987654"), "aPhysicalDefinition is NULL",
         [](const eng::Zone& read) { EXPECT_EQ(read.numberOfPhysicalDefinitions(), 0); }},
        {"zoneCounter", QStringLiteral("two"), nullptr,
         [](const eng::Zone& read) { EXPECT_EQ(read.zoneCounter(), 0); }},
    };
    for (const auto& row : cases) {
        // QDomElement copies share their node, so without cloneNode() the damage of one row would
        // carry over into the next.
        QDomElement element = written[1].cloneNode(true).toElement();
        element.setAttribute(QString::fromLatin1(row.attribute), row.text);
        // The capture covers the reading alone, so that other output cannot satisfy the search
        // below.
        testing::internal::CaptureStdout();
        auto objects = readAll({written[0], element});
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_EQ(objects.size(), 2u);
        const auto* read = dynamic_cast<const eng::Zone*>(objects[1].get());
        ASSERT_NE(read, nullptr) << row.attribute;
        row.check(*read);
        if (row.output) {
            EXPECT_NE(output.find(row.output), std::string::npos) << row.attribute;
        }
        // Whatever was spoiled, the region must have been read, since the zone still knows that it
        // is a boundary.
        EXPECT_TRUE(read->isBoundary()) << row.attribute;
    }

    // A definition key naming another class is skipped the same way.
    QDomElement element = written[1].cloneNode(true).toElement();
    // This key belongs to a real object, the zone's support, which is not a physical definition.
    // Skipping it must look the same as for a key that names nothing.
    element.setAttribute(QStringLiteral("physicalDefinitions"), QString::number(zone->support()->key()));
    testing::internal::CaptureStdout();
    auto objects = readAll({written[0], element});
    EXPECT_NE(testing::internal::GetCapturedStdout().find("aPhysicalDefinition is NULL"), std::string::npos);
    EXPECT_EQ(dynamic_cast<const eng::Zone*>(objects[1].get())->numberOfPhysicalDefinitions(), 0);
}

TEST_F(ZoneTest, RegionKeyNotNamingTheZonesRegionKeepsTheRegionReadFromItsElement)
{
    // A damaged "region" key, naming nothing or another zone's region: the
    // zone keeps its own region (never shares one), so a save after reading
    // writes the region a reopened file would read.
    eng::Zone* zone = vertexAt(1, 1);
    zone->load(attachedLoad(QStringLiteral("Load 1"), -1.0));
    eng::Zone* other = vertexAt(2, 2);
    QDomDocument document;
    const QList<QDomElement> written = writeAll({other, zone}, document);
    // The last column is the number of messages expected. A key that names nothing brings one; a
    // key that names the other zone's region does lead to a region and brings none.
    const struct {
        const char* name;
        QString key;
        int questions;
    } cases[] = {{"naming nothing", QStringLiteral("424242"), 1},
                 {"naming another zone's region", written[0].attribute(QStringLiteral("region")), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QDomElement element = written[1].cloneNode(true).toElement();
        element.setAttribute(QStringLiteral("region"), c.key);
        // The other zone is read along with the damaged one, so that in the second case its region
        // is there to be found under that key.
        auto objects = readAll({written[0], element});
        ASSERT_EQ(objects.size(), 2u);
        auto* read = dynamic_cast<eng::Zone*>(objects[1].get());
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(messages.size(), c.questions);
        if (c.questions) {
            EXPECT_TRUE(messages[0].contains(QStringLiteral("region"))) << messages[0].toStdString();
        }
        ASSERT_NE(read->baseRegion(), nullptr);
        EXPECT_NE(read->baseRegion(), dynamic_cast<eng::Zone*>(objects[0].get())->baseRegion());
        ASSERT_EQ(read->regionShapes().size(), 1u);
        // The shape must be the zone's own point, not merely one of the same kind.
        EXPECT_EQ(read->regionShape(), read->points()->at(0));
        EXPECT_EQ(read->xSpacing(), zone->xSpacing());
        // The load has to be attached to the shape the zone ended up with, or it would act on
        // something the zone does not show.
        EXPECT_EQ(read->firstLoad()->loadedObject(), read->regionShape());
        QDomDocument again;
        // Writing again gives the key of the region the zone really has, so the damaged key does
        // not survive a save.
        EXPECT_EQ(write(*read, again).attribute(QStringLiteral("region")), QString::number(read->baseRegion()->key()));
    }
}

TEST_F(ZoneTest, ShapeWhoseOwnerKeyNamesNothingStandsForItsZoneAgain)
{
    eng::Zone* zone = vertexAt(1, 1);
    QDomDocument document;
    QDomElement element = write(*zone, document);
    QDomElement point = element.elementsByTagName(QStringLiteral("clf_Point")).at(0).toElement();
    ASSERT_FALSE(point.isNull());
    // The zone's key sits two levels down, in the "k" attribute of the first child's first child.
    // The assertion below confirms that the point referred to its zone before that link is
    // spoiled.
    const QString zoneKey = element.firstChildElement().firstChildElement().attribute(QStringLiteral("k"));
    ASSERT_EQ(point.attribute(QStringLiteral("thisObject")), zoneKey);
    point.setAttribute(QStringLiteral("thisObject"), QStringLiteral("424242"));
    // The new variable hides the fixture's member of the same name from its own declaration
    // onwards, so the call needs this->.
    auto read = this->read<eng::Zone>(element);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->regionShape(), nullptr);
    EXPECT_EQ(read->regionShape()->thisObject(), read.get());
    QDomDocument again;
    const QDomElement rewritten = write(*read, again);
    const QDomElement rewrittenPoint = rewritten.elementsByTagName(QStringLiteral("clf_Point")).at(0).toElement();
    // Compared with the key of the zone that was read, not with zoneKey, so the check does not
    // depend on keys staying the same through reading.
    EXPECT_EQ(rewrittenPoint.attribute(QStringLiteral("thisObject")), QString::number(read->key()));
}

} // namespace
