/*
 * Checks that a project keeps its load definitions in a named container, writes that container
 * beneath its own element and reports that it does not evolve.
 */
#include "EngFixture.h"

#include "eng/PointLoadInfo.h"
#include "eng/Project.h"

namespace {

TEST_F(EngTest, ProjectHoldsItsLoadDefinitionsAndDoesNotEvolve)
{
    auto project = std::make_unique<eng::Project>();
    // The document installs its own kernel hooks; the test's come back.
    SetUp();
    EXPECT_EQ(project->loadInfos()->name().toQString(), QStringLiteral("LoadInfos"));
    EXPECT_FALSE(project->isEvolving());
    EXPECT_FALSE(eng::Project::isEvolving(project.get()));
    // The static form has to accept a null project and answer false.
    EXPECT_FALSE(eng::Project::isEvolving(nullptr));

    auto* info = new eng::PointLoadInfo(QStringLiteral("Crane"));
    project->loadInfos()->add(info);
    QDomDocument document;
    const QDomElement element = write(*project, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("eng_Project"));
    // The base class level comes first inside the element, ahead of the container.
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Project"));
    const QDomElement infos = element.firstChildElement(QStringLiteral("LoadInfos_container"));
    ASSERT_FALSE(infos.isNull());
    EXPECT_EQ(infos.firstChildElement().tagName(), QStringLiteral("eng_PointLoadInfo"));
}

} // namespace

#include "eng/Zone.h"
#include "shape/Point.h"
#include "shape/Region.h"

namespace {

TEST_F(EngTest, ZoneIsMadeByNameAndReleasesItsRegionWithoutItsShapes)
{
    std::unique_ptr<clf::Object> made(clf::Prototype::create(QStringLiteral("eng::Zone")));
    auto* zone = dynamic_cast<eng::Zone*>(made.get());
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->region(), nullptr);

    // The zone's part holds the shape; its region only lists it.
    auto* point = new clf::Point(1.0, 2.0, 0.0);
    zone->addShape(point);
    // The key is saved because the point is gone after the reset, and only a lookup by key can
    // then show that.
    const int key = point->key();
    auto* region = new clf::Region(zone, clf::String(QStringLiteral("region")));
    region->add(point, true);
    zone->setRegion(region);
    EXPECT_EQ(zone->region(), region);
    // Counted once everything is registered, so the difference of four also shows that the point,
    // held by the zone and listed by the region, leaves the registry only once.
    const int before = clf::List::instance().size();
    made.reset();
    EXPECT_EQ(clf::List::instance().find(key), nullptr);
    // The zone, its point, its region and its support.
    EXPECT_EQ(clf::List::instance().size(), before - 4);
}

} // namespace
