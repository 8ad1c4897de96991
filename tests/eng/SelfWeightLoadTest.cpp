/*
 * Checks the self-weight load, which takes force and category from a definition and its location
 * from a zone, but shows a fixed text in place of a value. The tests cover its binding to and
 * release from the definition, the file round trip with the zone stored by key, unusable keys, and
 * comparison by data and zone.
 */
#include "EngFixture.h"

#include "eng/PointLoadInfo.h"
#include "eng/PressureLoadInfo.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Zone.h"

namespace {

using eng::SelfWeightLoad;

TEST_F(EngTest, SelfWeightLoadTakesItsDefinitionAndShowsItsZone)
{
    eng::PressureLoadInfo info(QStringLiteral("Slab weight"));
    info.setValue(2.0);
    info.setCategory(1);
    eng::Zone zone;
    zone.setZoneCounter(3);
    const struct {
        const char* what;
        eng::LoadInfo* info;
        eng::Zone* zone;
        double fz;
        int category;
        const char* location;
    } cases[] = {
        {"nothing", nullptr, nullptr, 0.0, 0, ""},
        {"a zone", nullptr, &zone, 0.0, 0, "S3"},
        {"a definition and a zone", &info, &zone, -2.0, 1, "S3"},
    };
    // The inner block ends the load's life before the last check, which shows that a destroyed
    // load has removed itself from its definition.
    for (const auto& c : cases) {
        {
            SelfWeightLoad load(c.info, c.zone);
            EXPECT_EQ(load.fz(), c.fz) << c.what;
            EXPECT_EQ(load.category(), c.category) << c.what;
            // The text is the same with and without a definition, so the force of -2.0 never
            // appears in it.
            EXPECT_EQ(load.valueText(), QStringLiteral("Self Weight")) << c.what;
            EXPECT_EQ(load.locationText(), QString::fromLatin1(c.location)) << c.what;
            // Without a zone the location is empty but not null, unlike that of a pressure load.
            EXPECT_FALSE(load.locationText().isNull()) << c.what;
            EXPECT_EQ(load.affectedZone(), c.zone) << c.what;
            if (c.info) {
                ASSERT_EQ(info.numberOfLoads(), 1) << c.what;
                EXPECT_EQ(info.load(0), &load) << c.what;
                EXPECT_EQ(load.name().toQString(), QStringLiteral("Slab weight")) << c.what;
            }
        }
        EXPECT_EQ(info.numberOfLoads(), 0) << c.what;
    }

    std::unique_ptr<clf::Object> made(clf::Prototype::create(QStringLiteral("eng::SelfWeightLoad")));
    auto* blank = dynamic_cast<SelfWeightLoad*>(made.get());
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->affectedZone(), nullptr);
    EXPECT_EQ(blank->info(), nullptr);
}

TEST_F(EngTest, SelfWeightLoadWrittenWithItsZoneAndReadBackOnTheReadZone)
{
    eng::PressureLoadInfo info(QStringLiteral("Slab weight"));
    info.setValue(2.0);
    eng::Zone zone;
    SelfWeightLoad load(&info, &zone);
    load.setDirection(1);
    SelfWeightLoad loose;
    QDomDocument document;
    // Reading keeps this order, so index 2 is the bound load and index 3 the one without a zone.
    const QList<QDomElement> elements = writeAll({&zone, &info, &load, &loose}, document);
    EXPECT_EQ(elements[2].tagName(), QStringLiteral("eng_SelfWeightLoad"));
    EXPECT_EQ(elements[2].firstChildElement().tagName(), QStringLiteral("eng_Load"));
    EXPECT_EQ(elements[2].attribute(QStringLiteral("affectedZone")), QString::number(zone.key()));
    EXPECT_FALSE(elements[3].hasAttribute(QStringLiteral("affectedZone")));

    auto objects = readAll(elements);
    auto* readZone = dynamic_cast<eng::Zone*>(objects[0].get());
    auto* readInfo = dynamic_cast<eng::PressureLoadInfo*>(objects[1].get());
    auto* readLoad = dynamic_cast<SelfWeightLoad*>(objects[2].get());
    auto* readLoose = dynamic_cast<SelfWeightLoad*>(objects[3].get());
    ASSERT_TRUE(readZone && readInfo && readLoad && readLoose);
    EXPECT_EQ(readLoad->affectedZone(), readZone);
    EXPECT_EQ(readLoad->info(), readInfo);
    EXPECT_EQ(readLoad->fz(), -2.0);
    EXPECT_EQ(readLoad->direction(), 1);
    // Force and direction agree, but the read load stands on the read zone and the original on its
    // own, and that is enough to make them differ.
    EXPECT_TRUE(*readLoad != load);
    EXPECT_EQ(readLoose->affectedZone(), nullptr);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EngTest, SelfWeightZoneKeysThatNameNoZoneLeaveTheLoadWithoutOne)
{
    eng::Zone zone;
    eng::PointLoadInfo stranger(QStringLiteral("P"));
    SelfWeightLoad load(nullptr, &zone);
    QDomDocument document;
    QList<QDomElement> elements = writeAll({&zone, &stranger, &load}, document);
    const struct {
        const char* what;
        QString key;
        int asked;
    } cases[] = {
        {"a key naming nothing", QStringLiteral("9999"), 1},
        {"an object of another class", QString::number(stranger.key()), 0},
        {"no number", QStringLiteral("zone three"), 1},
    };
    for (const auto& c : cases) {
        elements[2].setAttribute(QStringLiteral("affectedZone"), c.key);
        // The category text is unusable in all three cases. The message count still has to match
        // the table, so it must not cause a message of its own.
        elements[2].firstChildElement().setAttribute(QStringLiteral("loadCategory"), QStringLiteral("heavy"));
        messages.clear();
        // The search singleton outlives a case, so it is cleared along with the messages before
        // the next read.
        clf::SearchKey::instance().clear();
        auto objects = readAll(elements);
        auto* readLoad = dynamic_cast<SelfWeightLoad*>(objects[2].get());
        ASSERT_NE(readLoad, nullptr) << c.what;
        EXPECT_EQ(readLoad->affectedZone(), nullptr) << c.what;
        EXPECT_EQ(messages.size(), c.asked) << c.what;
        // An empty and a null QString compare equal, so this checks only that no location is
        // shown.
        EXPECT_EQ(readLoad->locationText(), QString()) << c.what;
        QDomDocument again;
        EXPECT_FALSE(write(*readLoad, again).hasAttribute(QStringLiteral("affectedZone"))) << c.what;
    }
}

TEST_F(EngTest, SelfWeightLoadsDifferByTheirDataAndTheirZone)
{
    eng::PressureLoadInfo info(QStringLiteral("Slab weight"));
    info.setValue(2.0);
    eng::Zone a;
    eng::Zone b;
    // The definition's category was never set, so the load carries category 0 and fz -2.0, the
    // data of the first row.
    SelfWeightLoad bound(&info, &a);
    const struct {
        const char* what;
        eng::Zone* zone;
        double fz;
        int category;
        bool equal;
    } cases[] = {
        {"same data, same zone", &a, -2.0, 0, true},
        {"same data, another zone", &b, -2.0, 0, false},
        {"same data, no zone", nullptr, -2.0, 0, false},
        {"another force", &a, -3.0, 0, false},
        {"another category", &a, -2.0, 2, false},
    };
    for (const auto& c : cases) {
        // Without a definition, force and category have to be set by hand. The equal row thus
        // shows that the binding itself is not compared.
        SelfWeightLoad other(nullptr, c.zone);
        other.setFz(c.fz);
        other.setCategory(c.category);
        EXPECT_EQ(bound == other, c.equal) << c.what;
        // Comparing in both directions makes sure the result does not depend on which load is
        // bound.
        EXPECT_EQ(other == bound, c.equal) << c.what;
    }
}

} // namespace
