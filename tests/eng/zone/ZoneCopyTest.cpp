/*
 * Checks how a zone takes over another zone's properties with copyFrom. While the static switch is
 * on, the first source is copied and later ones are only compared with it; while it is off, the
 * latest copy wins. A disagreement can show in two places, the flag on the zone itself and the
 * static set of ambiguous zones with its validity flag, and the tests read both. The switch and
 * the set are shared by all zones, so the fixture sets them before and resets them after each
 * test.
 */
#include "ZoneFixture.h"

namespace {

// Solids far apart, one per call, with the copy switch on unless a test
// turns it off; the set of ambiguous zones starts and ends empty.
class ZoneCopyTest : public ZoneTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because it makes the current project, whose zones clearCache
        // works on.
        ZoneTest::SetUp();
        eng::Zone::setKeepFirstPropertySource(true);
        eng::Zone::clearCache();
    }
    void TearDown() override
    {
        // Done before the base class deletes the project, while the pointers in the set still
        // refer to living zones.
        eng::Zone::clearCache();
        eng::Zone::setKeepFirstPropertySource(false);
        ZoneTest::TearDown();
    }

    eng::Zone* nextSolid()
    {
        // Call 0 spans x from 0 to 1, call 1 from 10 to 11, and so on. The outline shares vertices
        // and boundaries between polygons with equal points, so the gap keeps these solids
        // independent.
        const double x = 10.0 * made++;
        return solid({{x, 0}, {x + 1, 0}, {x + 1, 1}});
    }

    // Spacing (2, 3), "Simple", adequacy, "Favourable", holding the definition.
    eng::Zone* source(eng::PhysicalDefinition* definition)
    {
        eng::Zone* zone = nextSolid();
        zone->setXSpacing(2.0);
        zone->setYSpacing(3.0);
        zone->setSupportType(QStringLiteral("Simple"));
        zone->setAdequacy(true);
        zone->setLoadingDirectionText(QStringLiteral("Favourable"));
        zone->addPhysicalDefinition(definition);
        return zone;
    }

    bool inSet(eng::Zone* zone) const { return eng::Zone::ambiguousZones().contains(zone); }

    int made = 0;
    // Destroyed with the fixture, which happens after TearDown has deleted the project and the
    // zones that refer to these definitions.
    std::unique_ptr<eng::PhysicalDefinition> first{coloured(255, 0, 0)};
    std::unique_ptr<eng::PhysicalDefinition> second{coloured(0, 255, 0)};
};

TEST_F(ZoneCopyTest, FirstSourceIsCopiedAndLaterOnesCompared)
{
    eng::Zone* a = source(first.get());
    eng::Zone* zone = nextSolid();
    // No source is recorded yet, so this call copies every property and remembers a.
    zone->copyFrom(a);
    EXPECT_EQ(zone->xSpacing(), 2.0);
    EXPECT_EQ(zone->ySpacing(), 3.0);
    EXPECT_EQ(zone->supportType(), QStringLiteral("Simple"));
    EXPECT_TRUE(zone->adequacy());
    EXPECT_EQ(zone->loadingDirectionText(), QStringLiteral("Favourable"));
    ASSERT_EQ(zone->numberOfPhysicalDefinitions(), 1);
    EXPECT_EQ(zone->physicalDefinition(0), first.get());
    EXPECT_EQ(zone->propertySource(), a);
    EXPECT_FALSE(zone->propertiesAmbiguous());
    EXPECT_TRUE(eng::Zone::ambiguousZones().isEmpty());
    EXPECT_FALSE(eng::Zone::ambiguousZonesValid());

    // A second source B, like A but for one change each.
    const struct {
        const char* change;
        void (*apply)(eng::Zone& b, eng::PhysicalDefinition* other);
        // Expected for the zone's flag, the set and its validity flag alike. A spacing of
        // 3.0000005 against 3.0 still counts as equal, 3.5 does not.
        bool marked;
    } cases[] = {
        {"equal, definition held", [](eng::Zone&, eng::PhysicalDefinition*) {}, false},
        {"y spacing within the tolerance", [](eng::Zone& b, eng::PhysicalDefinition*) { b.setYSpacing(3.0 + 5e-7); },
         false},
        {"y spacing", [](eng::Zone& b, eng::PhysicalDefinition*) { b.setYSpacing(3.5); }, true},
        {"x spacing", [](eng::Zone& b, eng::PhysicalDefinition*) { b.setXSpacing(1.0); }, true},
        {"support type", [](eng::Zone& b, eng::PhysicalDefinition*) { b.setSupportType(QStringLiteral("Fixed")); },
         true},
        {"adequacy", [](eng::Zone& b, eng::PhysicalDefinition*) { b.setAdequacy(false); }, true},
        {"direction", [](eng::Zone& b, eng::PhysicalDefinition*) { b.setLoadingDirection(1); }, true},
        {"definition not held", [](eng::Zone& b, eng::PhysicalDefinition* other) { b.addPhysicalDefinition(other); },
         true},
    };
    for (const auto& row : cases) {
        // Empties the set and its validity flag, so a mark left by the previous row cannot satisfy
        // this one.
        eng::Zone::clearCache();
        eng::Zone* target = nextSolid();
        target->copyFrom(a);
        eng::Zone* b = source(first.get());
        row.apply(*b, second.get());
        target->copyFrom(b);
        EXPECT_EQ(target->propertiesAmbiguous(), row.marked) << row.change;
        EXPECT_EQ(inSet(target), row.marked) << row.change;
        EXPECT_EQ(eng::Zone::ambiguousZonesValid(), row.marked) << row.change;
        // Only compared: the first source's values stay.
        EXPECT_EQ(target->ySpacing(), 3.0) << row.change;
        EXPECT_EQ(target->supportType(), QStringLiteral("Simple")) << row.change;
        // In the last row b holds two definitions, yet the target keeps its one.
        EXPECT_EQ(target->numberOfPhysicalDefinitions(), 1) << row.change;
        EXPECT_EQ(target->propertySource(), a) << row.change;
    }
}

// Ambiguity takes two sources that disagree. Several definitions from a single source are all
// copied and mark nothing.
TEST_F(ZoneCopyTest, OneSourceWithTwoDefinitionsIsNoAmbiguity)
{
    eng::Zone* a = source(first.get());
    a->addPhysicalDefinition(second.get());
    eng::Zone* zone = nextSolid();
    zone->copyFrom(a);
    EXPECT_EQ(zone->physicalDefinitionNames(), a->physicalDefinitionNames());
    EXPECT_EQ(zone->numberOfPhysicalDefinitions(), 2);
    EXPECT_FALSE(zone->propertiesAmbiguous());
    EXPECT_FALSE(inSet(zone));
}

TEST_F(ZoneCopyTest, WithoutTheSwitchEveryCopyOverwrites)
{
    eng::Zone::setKeepFirstPropertySource(false);
    eng::Zone* a = source(first.get());
    eng::Zone* b = source(first.get());
    b->addPhysicalDefinition(second.get());
    b->setYSpacing(7.0);
    b->setSupportType(QStringLiteral("Fixed"));
    eng::Zone* zone = nextSolid();
    zone->copyFrom(a);
    // Plain values are replaced, but definitions are merged: a brought the first, b offers the
    // first and second, and the list ends with two entries, not three.
    zone->copyFrom(b);
    EXPECT_EQ(zone->ySpacing(), 7.0);
    EXPECT_EQ(zone->supportType(), QStringLiteral("Fixed"));
    EXPECT_EQ(zone->propertySource(), b);
    ASSERT_EQ(zone->numberOfPhysicalDefinitions(), 2) << "held definitions are not added twice";
    EXPECT_EQ(zone->physicalDefinition(1), second.get());
    EXPECT_FALSE(zone->propertiesAmbiguous());
    EXPECT_TRUE(eng::Zone::ambiguousZones().isEmpty());
}

TEST_F(ZoneCopyTest, MarkedSourceCarriesTheMarkAndEachZoneIsHeldOnce)
{
    eng::Zone* marked = source(first.get());
    // Sets only the zone's own flag. The set checked below holds just the target, so marking does
    // not enter the source there.
    marked->markPropertiesAmbiguous();
    eng::Zone* zone = nextSolid();
    zone->copyFrom(marked);
    // The repeated copy finds equal values, so the target's own flag stays false, and the target
    // is not entered in the set a second time.
    zone->copyFrom(marked);
    EXPECT_FALSE(zone->propertiesAmbiguous()) << "it agrees";
    EXPECT_EQ(eng::Zone::ambiguousZones(), QList<eng::Zone*>{zone});
    EXPECT_TRUE(eng::Zone::ambiguousZonesValid());

    // A destroyed zone leaves the set.
    project->parts()->remove(zone);
    delete zone;
    EXPECT_TRUE(eng::Zone::ambiguousZones().isEmpty());
}

TEST_F(ZoneCopyTest, OnlyThePairedLoadsAreCopiedAndTheSetIsStillFilled)
{
    eng::Zone* s = source(first.get());
    s->markPropertiesAmbiguous();
    // Loads are paired by index. The source has one and the target two, so only the target's load
    // 0 takes new values.
    s->load(attachedLoad(QStringLiteral("S1"), -4.0, true));
    s->firstLoad()->setMx(1.5);
    eng::Zone* zone = nextSolid();
    zone->load(attachedLoad(QStringLiteral("Z1"), -1.0));
    zone->load(attachedLoad(QStringLiteral("Z2"), -2.0));
    // Captured to prove that unequal numbers of loads are accepted without a message.
    testing::internal::CaptureStdout();
    zone->copyFrom(s);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string());
    EXPECT_EQ(zone->load(0)->fz(), -4.0);
    EXPECT_EQ(zone->load(0)->mx(), 1.5);
    EXPECT_TRUE(zone->load(0)->adequacy());
    EXPECT_EQ(zone->load(0)->name().toQString(), QStringLiteral("Z1")) << "values only";
    EXPECT_EQ(zone->load(1)->fz(), -2.0);
    EXPECT_FALSE(zone->load(1)->adequacy());
    EXPECT_TRUE(inSet(zone));
}

TEST_F(ZoneCopyTest, ClearCacheResetsTheProjectsZonesAndNoneChangesNothing)
{
    eng::Zone* a = source(first.get());
    eng::Zone* zone = nextSolid();
    zone->copyFrom(a);
    zone->markPropertiesAmbiguous();
    // Marking sets the flag alone, so the zone is entered by hand to give clearCache both records
    // to reset.
    eng::Zone::addAmbiguousZone(zone);

    // Without a current project only the set is emptied.
    clf::Application::instance()->unsetProject(project);
    eng::Zone::clearCache();
    EXPECT_TRUE(eng::Zone::ambiguousZones().isEmpty());
    EXPECT_FALSE(eng::Zone::ambiguousZonesValid());
    // Source and flag are reached through the current project's zones, so they survive here.
    EXPECT_EQ(zone->propertySource(), a);
    EXPECT_TRUE(zone->propertiesAmbiguous());
    clf::Application::instance()->setProject(project);
    eng::Zone::clearCache();
    EXPECT_EQ(zone->propertySource(), nullptr);
    EXPECT_FALSE(zone->propertiesAmbiguous());

    testing::internal::CaptureStdout();
    // A null source is reported on standard output, not thrown. The spacing and definition checked
    // below come from the first copy, so clearCache left copied values in place too.
    zone->copyFrom(nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("NULL Pointer Exception"), std::string::npos);
    EXPECT_EQ(zone->propertySource(), nullptr);
    EXPECT_EQ(zone->xSpacing(), 2.0);
    EXPECT_EQ(zone->numberOfPhysicalDefinitions(), 1);
}

} // namespace
