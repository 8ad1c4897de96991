/*
 * Checks a load that takes its value and category from a definition and acts on a zone. The value
 * arrives with its sign turned, so a positive definition pushes downward, while location, affected
 * shape and arrows depend on the zone. The tests follow such a load through construction, copying,
 * files, comparison, updating and drawing, including loads that lack a zone or a definition. Unit
 * source, kernel hooks, reading flag and arrow scale are shared state, so each test sets them just
 * before the step that depends on them.
 */
#include "EngFixture.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "eng/PointLoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/PressureLoadInfo.h"
#include "eng/Zone.h"
#include "kernelObj/UnitTable.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/Region.h"
#include "shape/scene/ArrowFacet.h"

namespace {

using eng::PressureLoad;

// A zone that counts how often its display was refreshed.
class CountingZone : public eng::Zone
{
public:
    // The base version is not called, so a refresh leaves nothing behind but a higher count.
    void refreshDisplay() override { ++refreshes; }
    int refreshes = 0;
};

// Pressures in psf while it lives.
struct ImperialPressureUnits {
    // The unit source is global, and the destructor clears it. An ASSERT that leaves the test
    // early therefore cannot carry psf into later cases.
    ImperialPressureUnits() { clf::UnitTable::setImperialSource([] { return true; }); }
    ~ImperialPressureUnits() { clf::UnitTable::setImperialSource(nullptr); }
};

QString pressureLabel(const char* text)
{
    // The replacement works on a modifiable string, hence the local copy of the literal.
    QString result = QString::fromLatin1(text);
    return clf::UnitTable::replacePlaceholders(result);
}

// The zone's part owns a unit square; its region lists it first.
clf::Polygon* giveSquare(eng::Zone& zone)
{
    // The returned pointer is for comparison only and stays valid no longer than the zone, which
    // holds the square and its points.
    auto* square = new clf::Polygon;
    // Only the first corner spells out its type; the other three are converted to the pair type
    // deduced from it.
    for (const auto& corner : {std::make_pair(0.0, 0.0), {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
        auto* point = new clf::Point(corner.first, corner.second, 0.0);
        zone.addShape(point);
        square->addVertex(point);
    }
    square->close();
    zone.addShape(square);
    auto* region = new clf::Region(&zone, clf::String(QStringLiteral("region")));
    region->add(square, true);
    zone.setRegion(region);
    return square;
}

TEST_F(EngTest, PressureLoadShowsItsDefinitionsValueDownward)
{
    // fz has the opposite sign of the value, while the shown text keeps the definition's sign: -3
    // gives fz 3 and the text "-3".
    const struct {
        double value;
        bool imperial;
        double fz;
        const char* shown;
    } cases[] = {
        {10.0, false, -10.0, "10"},
        {-3.0, false, 3.0, "-3"},
        // In psf, not in the pounds of a force.
        {10.0, true, -10.0, "208.854"},
    };
    for (const auto& c : cases) {
        // Definition and zone are declared before the load, so the load is destroyed first, while
        // both still exist.
        eng::PressureLoadInfo info(QStringLiteral("Snow"));
        info.setValue(c.value);
        info.setCategory(1);
        CountingZone zone;
        zone.setZoneCounter(3);
        PressureLoad load(&info, &zone);
        // The entry's label keeps the unit text of its declaration.
        const QString entry = pressureLabel("Value (#P)");
        // The units change only after the load and the label exist. The force therefore stays at
        // -10 and only the shown text is converted, 10 becoming 208.854.
        std::unique_ptr<ImperialPressureUnits> psf(c.imperial ? new ImperialPressureUnits : nullptr);
        EXPECT_EQ(load.fz(), c.fz) << c.value;
        EXPECT_EQ(load.valueText(), QString::fromLatin1(c.shown)) << c.value;
        clf::PEAttributes pe;
        load.peAttributes(pe);
        clf::PEAttrib* shown = pe.find(entry);
        ASSERT_NE(shown, nullptr) << c.value;
        EXPECT_TRUE(shown->isReadOnly());
        EXPECT_EQ(shown->getVal(&load).toQString(), QString::fromLatin1(c.shown)) << c.value;
        EXPECT_EQ(load.name().toQString(), QStringLiteral("Snow"));
        EXPECT_EQ(load.category(), 1);
        // The digit comes from the zone counter set to 3 above.
        EXPECT_EQ(load.locationText(), QStringLiteral("S3"));
        ASSERT_EQ(info.numberOfLoads(), 1);
        EXPECT_EQ(info.load(0), &load);
        // The zone was known when the definition's value arrived.
        EXPECT_GT(zone.refreshes, 0) << c.value;
    }
}

TEST_F(EngTest, PressureLoadsMadeByNameAndCopied)
{
    std::unique_ptr<clf::Object> made(clf::Prototype::create(QStringLiteral("eng::PressureLoad")));
    auto* blank = dynamic_cast<PressureLoad*>(made.get());
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->affectedZone(), nullptr);
    EXPECT_EQ(blank->info(), nullptr);
    EXPECT_EQ(blank->fz(), 0.0);
    EXPECT_EQ(blank->category(), 0);
    // A null string, not merely an empty one, stands for a load without a zone.
    EXPECT_TRUE(blank->locationText().isNull());

    eng::PressureLoadInfo info(QStringLiteral("Imposed"));
    info.setValue(5.0);
    eng::Zone zone;
    PressureLoad load(&info, &zone);
    load.setDirection(1);
    const PressureLoad copy(load);
    EXPECT_EQ(copy.affectedZone(), &zone);
    EXPECT_EQ(copy.info(), &info);
    EXPECT_EQ(copy.fz(), -5.0);
    EXPECT_EQ(copy.direction(), 1);
    // The copy is an object with its own key, yet it equals the original, so keys take no part in
    // the comparison.
    EXPECT_NE(copy.key(), load.key());
    EXPECT_TRUE(copy == load);
    // The definition lists the original only.
    EXPECT_EQ(info.numberOfLoads(), 1);
}

TEST_F(EngTest, PressureLoadWrittenWithItsZoneAndReadBackOnTheReadZone)
{
    eng::PressureLoadInfo info(QStringLiteral("Snow"));
    info.setValue(10.0);
    eng::Zone zone;
    PressureLoad load(&info, &zone);
    PressureLoad loose;
    QDomDocument document;
    // The position in this list is the index used for the elements and for the objects read back:
    // zone 0, definition 1, bound load 2, loose load 3.
    const QList<QDomElement> elements = writeAll({&zone, &info, &load, &loose}, document);
    const QDomElement element = elements[2];
    EXPECT_EQ(element.tagName(), QStringLiteral("eng_PressureLoad"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("eng_Load"));
    // The zone is stored as a reference by its key in decimal; a load without a zone omits the
    // attribute altogether.
    EXPECT_EQ(element.attribute(QStringLiteral("affectedZone")), QString::number(zone.key()));
    EXPECT_FALSE(elements[3].hasAttribute(QStringLiteral("affectedZone")));

    auto objects = readAll(elements);
    ASSERT_EQ(objects.size(), 4u);
    auto* readZone = dynamic_cast<eng::Zone*>(objects[0].get());
    auto* readInfo = dynamic_cast<eng::PressureLoadInfo*>(objects[1].get());
    auto* readLoad = dynamic_cast<PressureLoad*>(objects[2].get());
    auto* readLoose = dynamic_cast<PressureLoad*>(objects[3].get());
    ASSERT_TRUE(readZone && readInfo && readLoad && readLoose);
    // The original zone still lives under the file's key: only remapping finds the read one.
    EXPECT_EQ(readLoad->affectedZone(), readZone);
    EXPECT_EQ(readLoad->info(), readInfo);
    EXPECT_EQ(readLoad->fz(), -10.0);
    EXPECT_EQ(readLoose->affectedZone(), nullptr);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EngTest, AffectedZoneKeysThatNameNoZoneLeaveTheLoadWithoutOne)
{
    eng::Zone zone;
    eng::PointLoadInfo stranger(QStringLiteral("P"));
    PressureLoad load(nullptr, &zone);
    QDomDocument document;
    QList<QDomElement> elements = writeAll({&zone, &stranger, &load}, document);
    // An unknown key produces one message. A key that finds an object of the wrong class produces
    // none, but leaves the load without a zone just the same.
    const struct {
        const char* what;
        QString key;
        int asked;
    } cases[] = {
        {"a key naming nothing", QStringLiteral("9999"), 1},
        {"an object of another class", QString::number(stranger.key()), 0},
    };
    for (const auto& c : cases) {
        elements[2].setAttribute(QStringLiteral("affectedZone"), c.key);
        messages.clear();
        // The key search is a singleton shared by both cases, so it is cleared to keep the first
        // case from influencing the second.
        clf::SearchKey::instance().clear();
        auto objects = readAll(elements);
        auto* readLoad = dynamic_cast<PressureLoad*>(objects[2].get());
        ASSERT_NE(readLoad, nullptr) << c.what;
        EXPECT_EQ(readLoad->affectedZone(), nullptr) << c.what;
        // This has to be an ASSERT, because the message is accessed by index right after it.
        ASSERT_EQ(messages.size(), c.asked) << c.what;
        if (c.asked) {
            EXPECT_TRUE(messages[0].contains(QStringLiteral("(affectedZone, key = 9999)"))) << c.what;
        }
        EXPECT_TRUE(readLoad->locationText().isNull()) << c.what;
        EXPECT_EQ(readLoad->affectedShape(), nullptr) << c.what;
        // Updating has to cope with the missing zone, and writing afterwards must not bring the
        // unresolved key back.
        readLoad->update();
        QDomDocument again;
        EXPECT_FALSE(write(*readLoad, again).hasAttribute(QStringLiteral("affectedZone"))) << c.what;
    }
}

TEST_F(EngTest, PressureLoadsDifferByTheirDataAndTheirZone)
{
    eng::PressureLoadInfo info(QStringLiteral("Snow"));
    info.setValue(2.0);
    eng::Zone a;
    eng::Zone b;
    // The value 2.0 arrives as fz -2.0, which is the force the rows below repeat or alter.
    PressureLoad bound(&info, &a);
    const struct {
        const char* what;
        eng::Zone* zone;
        double fz;
        bool equal;
    } cases[] = {
        {"same data, same zone, unbound", &a, -2.0, true},
        {"same data, another zone", &b, -2.0, false},
        {"same data, no zone", nullptr, -2.0, false},
        {"other data, same zone", &a, -3.0, false},
    };
    for (const auto& c : cases) {
        // The other load has no definition, so the equal row also shows that being bound to one
        // does not count.
        PressureLoad other(nullptr, c.zone);
        other.setFz(c.fz);
        EXPECT_EQ(bound == other, c.equal) << c.what;
        EXPECT_EQ(other == bound, c.equal) << c.what;
        EXPECT_EQ(bound != other, !c.equal) << c.what;
    }
    // Two missing zones count as the same zone.
    EXPECT_TRUE(PressureLoad() == PressureLoad());
}

TEST_F(EngTest, UpdatingAPressureLoadRefreshesItsZoneAlsoWhileReading)
{
    CountingZone zone;
    PressureLoad load(nullptr, &zone);
    load.setFz(-4.0);
    PressureLoad loose;
    loose.setFz(-9.0);
    // The zone is refreshed once in both cases, but the arrow scale learns the force only outside
    // reading. It keeps the magnitude, so fz -4 is recorded as 4.
    const struct {
        bool reading;
        int refreshes;
        double largest;
    } cases[] = {
        // While reading the framework load registers nothing, but the zone still follows.
        {true, 1, 0.0},
        {false, 1, 4.0},
    };
    for (const auto& c : cases) {
        // The largest magnitude is shared by all arrows and outlives a case, so it is reset before
        // each update, as is the refresh count.
        so::Arrow::resetScale();
        zone.refreshes = 0;
        reading = c.reading;
        load.update();
        reading = false;
        EXPECT_EQ(zone.refreshes, c.refreshes) << c.reading;
        EXPECT_EQ(so::Arrow::largestMagnitude(), c.largest) << c.reading;
    }
    // Without a zone only the framework load's refresh runs.
    so::Arrow::resetScale();
    loose.update();
    EXPECT_EQ(so::Arrow::largestMagnitude(), 9.0);
}

TEST_F(EngTest, AffectedShapeIsTheRegionsFirstMemberOrNone)
{
    eng::Zone bare;
    eng::Zone empty;
    empty.setRegion(new clf::Region(&empty, clf::String(QStringLiteral("region"))));
    eng::Zone filled;
    clf::Polygon* square = giveSquare(filled);
    const struct {
        const char* what;
        eng::Zone* zone;
        clf::Shape* shape;
    } cases[] = {
        {"no zone", nullptr, nullptr},
        {"no region", &bare, nullptr},
        {"an empty region", &empty, nullptr},
        {"a square", &filled, square},
    };
    for (const auto& c : cases) {
        PressureLoad load(nullptr, c.zone);
        EXPECT_EQ(load.affectedShape(), c.shape) << c.what;
        // Drawn only in runs that draw; the arrows stand on the facet when there is one.
        clf::kernelHooks().sceneObjectsEnabled = [] { return false; };
        // The null answer is not remembered: once drawing is enabled, the same load delivers its
        // arrows.
        EXPECT_EQ(load.sceneObject(), nullptr) << c.what;
        clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
        auto* arrows = dynamic_cast<so::ArrowFacet*>(load.sceneObject());
        // The cast gives null for a missing object as well as for one of another type, so this
        // check covers both. Arrows are expected even without a facet, with an empty outline.
        ASSERT_NE(arrows, nullptr) << c.what;
        EXPECT_EQ(arrows->facet(), c.shape) << c.what;
        EXPECT_EQ(arrows->selectionTarget(), &load) << c.what;
        EXPECT_EQ(arrows->outline().size(), c.shape ? 4u : 0u) << c.what;
    }
}

TEST_F(EngTest, PressureLoadSceneObjectComesFromTheSceneLayer)
{
    QList<PressureLoad*> asked;
    // Returning null is enough here, since the test only records which load asked the hook.
    eng::engineHooks().createPressureLoadSceneObject = [&asked](PressureLoad* load) -> so::Base* {
        asked << load;
        return nullptr;
    };
    PressureLoad load;
    load.sceneObject();
    // Drawing is not enabled yet, so the hook must not have been consulted. After enabling it,
    // exactly one request from this load is expected.
    EXPECT_TRUE(asked.isEmpty());
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    load.sceneObject();
    EXPECT_EQ(asked, QList<PressureLoad*>{&load});
}

} // namespace
