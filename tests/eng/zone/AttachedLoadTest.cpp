/*
 * Checks a load that is attached to a zone: it answers for that zone when asked for its object or
 * location, and it names the zone by key when written to a file. Reading has to turn that key back
 * into a pointer, and the tests cover a key that resolves, one that names another kind of object
 * and one that names nothing. In the failing cases the load must survive with no zone.
 */
#include "ZoneFixture.h"

#include "kernelObj/SearchKey.h"

namespace {

TEST_F(ZoneTest, AttachedLoadStandsForItsZone)
{
    eng::AttachedLoad free;
    EXPECT_EQ(free.affectedZone(), nullptr);
    // Without a zone the load stands for itself, and it switches to the zone as soon as one is
    // set.
    EXPECT_EQ(free.thisObject(), &free);
    EXPECT_EQ(free.locationText(), QString());
    EXPECT_EQ(free.sceneObject(), nullptr) << "headless: no scene object";

    eng::Zone* zone = solid({{0, 0}, {1, 0}, {1, 1}});
    solid({{5, 0}, {6, 0}, {6, 1}});
    // The third solid made is the one attached, so the location reads S3 and would differ if the
    // first zone were used.
    zone = solid({{9, 0}, {10, 0}, {10, 1}});
    free.setAffectedZone(zone);
    EXPECT_EQ(free.thisObject(), zone);
    EXPECT_EQ(free.locationText(), QStringLiteral("S3"));

    const struct {
        double downward;
        const char* text;
    } values[] = {{1234567.0, "1.23457e+06"}, {5.0, "5"}};
    // The value is shown with six significant digits, so 1234567 becomes 1.23457e+06, and 5 is
    // written without decimals.
    for (const auto& row : values) {
        free.setFzDownward(row.downward);
        EXPECT_EQ(free.valueText(), QString::fromLatin1(row.text));
    }

    free.setFx(2.0);
    const eng::AttachedLoad copy(free);
    // The copy refers to the same zone, not to a duplicate of it. Its downward force is 5, the
    // last value set in the loop.
    EXPECT_EQ(copy.affectedZone(), zone);
    EXPECT_EQ(copy.fx(), 2.0);
    EXPECT_EQ(copy.fzDownward(), 5.0);
}

TEST_F(ZoneTest, AttachedLoadAffectedZoneReadsBackOrStaysEmpty)
{
    eng::Zone* zone = lineZone(0, 0, 1, 0);
    eng::AttachedLoad load;
    load.setAffectedZone(zone);
    // Has a real key but is no zone, so a lookup finds an object of the wrong kind.
    eng::PhysicalDefinition notAZone;
    QDomDocument document;
    const QList<QDomElement> written = writeAll({zone, &load, &notAZone}, document);

    // Read with the zone: the key resolves.
    {
        auto objects = readAll({written[0], written[1]});
        auto* read = dynamic_cast<eng::AttachedLoad*>(objects[1].get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->affectedZone(), objects[0].get());
    }
    // A key naming a definition: no zone, no question.
    {
        // A QDomElement is a handle to shared data, so a plain copy would change written[1] as
        // well. The deep clone keeps it intact for the cases that follow.
        QDomElement element = written[1].cloneNode(true).toElement();
        element.setAttribute(QStringLiteral("affectedZone"), QString::number(notAZone.key()));
        auto objects = readAll({written[2], element});
        EXPECT_EQ(dynamic_cast<eng::AttachedLoad*>(objects[1].get())->affectedZone(), nullptr);
        EXPECT_TRUE(messages.isEmpty());
    }
    // Missing zones: one question per missing key until "Ignore All" (button 1).
    {
        // The text is added before the count is tested, so the first question is answered with 0
        // and the second with 1. Key 9001 asks, 9002 asks and gets "Ignore All", and 9003 and 9004
        // pass silently, which leaves two messages for four loads.
        clf::kernelHooks().messageBoxButtons = [this](int, const QString& text, const QStringList&) {
            messages << text;
            return messages.size() == 2 ? 1 : 0;
        };
        QList<QDomElement> loads;
        for (int key : {9001, 9002, 9003, 9004}) {
            QDomElement element = written[1].cloneNode(true).toElement();
            element.setAttribute(QStringLiteral("affectedZone"), QString::number(key));
            loads << element;
        }
        auto objects = readAll(loads);
        EXPECT_EQ(messages.size(), 2);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages[0].contains(QStringLiteral("affectedZone"))) << messages[0].toStdString();
        for (auto& object : objects)
            EXPECT_EQ(dynamic_cast<eng::AttachedLoad*>(object.get())->affectedZone(), nullptr);
    }
}

TEST_F(ZoneTest, ZoneKeepsItsLoadsWhenARefIsMissing)
{
    eng::Zone* zone = lineZone(0, 0, 1, 0);
    auto* load = attachedLoad(QStringLiteral("Load 1"), -2.0);
    // The link has two sides: the load names its zone, and the zone is handed the load to hold.
    // Only the first side is broken in the file below.
    load->setAffectedZone(zone);
    zone->load(load);
    QDomDocument document;
    QDomElement element = write(*zone, document);
    // The zone in the file has another key than the one the load names.
    QDomElement loads = element.firstChildElement(QStringLiteral("Loads_container"));
    ASSERT_FALSE(loads.isNull());
    // This edits the element inside the tree, so the zone read next contains the changed key.
    loads.firstChildElement().setAttribute(QStringLiteral("affectedZone"), QStringLiteral("777"));
    auto read = this->read<eng::Zone>(element);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->numberOfLoads(), 1);
    // An unresolved key costs the load its zone but not its place: it is still held by the zone
    // that was read, which is also its parent.
    EXPECT_EQ(read->firstLoad()->affectedZone(), nullptr);
    EXPECT_EQ(read->firstLoad()->parent(), read.get());
}

} // namespace
