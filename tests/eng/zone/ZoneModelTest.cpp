/*
 * Checks the zone as an object of its project: defaults, numbers and labels, attaching shapes,
 * writing and reading, and deletion. A zone gets its region on joining a project. The first shape
 * then decides its kind, takes a number from the project's counter for that kind and becomes the
 * object its loads and support act on. Tests that delete the project make a new one and restore
 * the hooks before they end.
 */
#include "ZoneFixture.h"

#include "kernelObj/List.h"
#include "obj/BaseSupport.h"
#include "shape/BaseRegion.h"
#include "shape/Region.h"

namespace {

TEST_F(ZoneTest, NewZoneStartsUnclassifiedAndFree)
{
    // Declared before the zones, so it outlives the one that refers to it.
    std::unique_ptr<eng::PhysicalDefinition> definition(coloured(1, 2, 3));
    eng::Zone bare;
    eng::Zone withDefinition(definition.get());

    EXPECT_EQ(bare.kind(), 0);
    // The region comes with a project parent, which these two zones do not have.
    EXPECT_EQ(bare.region(), nullptr);
    EXPECT_EQ(bare.supportType(), QStringLiteral("Free"));
    EXPECT_EQ(bare.numberOfPhysicalDefinitions(), 0);
    EXPECT_EQ(bare.numberOfLoads(), 0);
    EXPECT_EQ(bare.loadingDirection(), 2);
    EXPECT_EQ(bare.loadingDirectionText(), QStringLiteral("Neutral"));
    EXPECT_FALSE(bare.adequacy());
    EXPECT_EQ(bare.zoneCounter(), 0);
    EXPECT_EQ(bare.flowBoundaryType(), 3);
    EXPECT_EQ(bare.flowBoundaryTypeText(), QStringLiteral("Const"));
    EXPECT_EQ(bare.flowConstBoundary(), 20.0);
    EXPECT_TRUE(bare.delIfEmpty());
    EXPECT_EQ(bare.support()->parent(), &bare);

    ASSERT_EQ(withDefinition.numberOfPhysicalDefinitions(), 1);
    EXPECT_EQ(withDefinition.physicalDefinition(0), definition.get());
    // Assigning a definition to a zone does not transfer ownership; its parent is still the
    // project.
    EXPECT_EQ(definition->parent(), project) << "the definition keeps its parent";
}

TEST_F(ZoneTest, SlotAnswersOfTheEngineLayer)
{
    eng::Zone zone;
    QString ignored;
    EXPECT_TRUE(zone.fill());
    EXPECT_TRUE(zone.needsNodes());
    EXPECT_FALSE(zone.isEvolving());
    EXPECT_FALSE(zone.usesEdgeDefinitions());
    EXPECT_EQ(zone.numberOfConnections(), 0);
    EXPECT_EQ(zone.defaultViolation(), 0.0);
    EXPECT_TRUE(zone.supportTypeChoices().isEmpty());
    EXPECT_TRUE(zone.flowBoundaryChoices().isEmpty());
    // Joined with a bitwise or, the result is 0 only if each of the three masks is 0.
    EXPECT_EQ(zone.freeVariableMask() | zone.symmetryVariableMask() | zone.simpleVariableMask(), 0);
    // One sum covers three counts that are all expected to be 0.
    EXPECT_EQ(zone.numberOfRegionPoints() + zone.numberOfPotentialConnections() + zone.numberOfConnectionsReported(),
              0);
    EXPECT_EQ(zone.definitionSupportKind(), 0);
    EXPECT_EQ(zone.definitionSupportCount(), 0);
    EXPECT_EQ(zone.assignMaterial(nullptr, ignored, 0), 0);
    zone.setViolation(0.25);
    EXPECT_EQ(zone.violation(), 0.25);
    // The zone was not added to the project, yet it answers with the current project's list.
    EXPECT_EQ(zone.defaultPhysicalDefinitions(), project->defaultPhysicalDefinitions());

    testing::internal::CaptureStdout();
    // Only prints a notice; the zone stays without a number.
    zone.initDefault3D();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("3D is not implemented yet."), std::string::npos);
    EXPECT_EQ(zone.zoneCounter(), 0);
}

TEST_F(ZoneTest, LabelsFollowKindAndNumber)
{
    eng::Zone* first = solid({{0, 0}, {1, 0}, {1, 1}});
    eng::Zone* second = solid({{5, 5}, {6, 5}, {6, 6}});
    // Solids are numbered in the order they are made, so the next one becomes S3.
    EXPECT_EQ(second->zoneCounter(), 2);
    eng::Zone* third = solid({{7, 5}, {8, 5}, {8, 6}});
    EXPECT_EQ(first->shortLabel(), QStringLiteral("S1"));
    EXPECT_EQ(third->shortLabel(), QStringLiteral("S3"));
    EXPECT_EQ(third->fullLabel(), QStringLiteral("Solid S3"));
    EXPECT_EQ(third->materialsLink(), QStringLiteral("<a href= S3>S3</a>"));
    EXPECT_EQ(third->loadsLink(), QStringLiteral("Solid <a href= S3>S3</a>"));
    EXPECT_EQ(third->regionShape()->name().toQString(), QStringLiteral("Solid S3"));

    // A static switch that lets the label say External for a boundary without a solid on both
    // sides. The fixture turns it off again.
    eng::Zone::setDistinguishBoundaryNames(true);
    // The three triangles' nine boundaries come first.
    lineZone(20, 0, 21, 0);
    // The triangles' edges take 1 to 9 and the line before this one takes 10, which leaves 11.
    eng::Zone* line = lineZone(22, 0, 23, 0);
    EXPECT_EQ(line->shortLabel(), QStringLiteral("E11"));
    EXPECT_EQ(line->fullLabel(), QStringLiteral("External Boundary E11"));
    // Vertices are numbered apart: 9 points so far.
    EXPECT_EQ(vertexAt(30, 0)->shortLabel(), QStringLiteral("V14"));
    EXPECT_EQ(project->solidCounter(), 3u);
}

TEST_F(ZoneTest, FirstShapeSetsResolutionAndNumberAndPointsLoadsAndSupportAtIt)
{
    const struct {
        const char* kind;
        // A function and not a shape, so that each shape is made only when its zone is ready to
        // own it. The casts in the rows give every lambda the same return type.
        clf::Shape* (*make)();
        geometry::Vector resolution;
    } cases[] = {
        {"Vertex", [] { return static_cast<clf::Shape*>(new clf::Point(1, 2, 0)); }, geometry::Vector(1, 0, 0)},
        {"Boundary",
         [] {
             return static_cast<clf::Shape*>(
                 new clf::StraightLine(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0)));
         },
         geometry::Vector(0.5, 0, 0)},
        {"Solid",
         [] {
             auto* polygon = new clf::Polygon;
             polygon->addVertex(geometry::Point(0, 0, 0));
             polygon->addVertex(geometry::Point(1, 0, 0));
             polygon->addVertex(geometry::Point(0, 1, 0));
             polygon->close();
             return static_cast<clf::Shape*>(polygon);
         },
         geometry::Vector(1, 1, 0)},
    };
    for (const auto& row : cases) {
        eng::Zone* zone = newZone();
        auto* load = attachedLoad(QStringLiteral("Load"), -1.0);
        // Attached while the zone has no shape, so addShape has to point it at the shape
        // afterwards.
        zone->load(load);
        clf::Shape* shape = row.make();
        // An accepted shape is returned as it is; a refused one gives null.
        ASSERT_EQ(zone->addShape(shape), shape) << row.kind;
        EXPECT_EQ(zone->kindName(), QString::fromLatin1(row.kind));
        // All three zones share one project, and each still gets number 1 because every kind has
        // its own counter.
        EXPECT_EQ(zone->zoneCounter(), 1) << row.kind;
        EXPECT_EQ(zone->baseRegion()->resolution(), row.resolution) << row.kind;
        EXPECT_EQ(shape->parent(), zone);
        EXPECT_EQ(shape->thisObject(), zone);
        EXPECT_EQ(load->loadedObject(), shape);
        EXPECT_EQ(zone->support()->shape(), shape);
    }
}

// A zone that counts its shapesChanged hook.
class CountingZone : public eng::Zone
{
public:
    // Replaces the hook with a bare counter, so calls can be counted without other effects.
    void shapesChanged() override { ++changes; }
    int changes = 0;
};

// A shape belongs to one zone. Adding one that already has a parent is reported on standard output
// and leaves both the region and the former owner as they were.
TEST_F(ZoneTest, ShapeWithAParentIsRefused)
{
    eng::Zone* owner = lineZone(0, 0, 1, 0);
    auto* zone = new CountingZone;
    project->parts()->add(zone);
    clf::Shape* taken = owner->regionShape();
    testing::internal::CaptureStdout();
    EXPECT_EQ(zone->addShape(taken), nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("This shape "), std::string::npos);
    EXPECT_NE(output.find(" was not added to this Zone "), std::string::npos);
    // One hook call is expected in total, although no shape was taken in.
    EXPECT_EQ(zone->changes, 1);
    EXPECT_EQ(zone->baseRegion()->numShapes(), 0);
    // A refused shape uses up no number.
    EXPECT_EQ(zone->zoneCounter(), 0);
    EXPECT_EQ(taken->parent(), owner);
}

TEST_F(ZoneTest, RegionIsMadeWithTheParentOrByReadingAndWrittenLast)
{
    eng::Zone zone;
    EXPECT_EQ(zone.region(), nullptr);
    // The fixture's isReadingFile hook answers with this flag, so joining the project now looks
    // like part of a file read.
    reading = true;
    project->parts()->add(&zone);
    EXPECT_EQ(zone.region(), nullptr) << "made by the first reading step during a read";
    reading = false;
    // The zone lives on the stack, so it must leave the project before the project deletes its
    // parts.
    project->parts()->remove(&zone);
    zone.setParent(nullptr);

    eng::Zone* written = solid({{0, 0}, {1, 0}, {1, 1}});
    written->load(attachedLoad(QStringLiteral("Load 1"), -5.0));
    QDomDocument document;
    const QDomElement element = write(*written, document);
    QStringList children;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    // The order is part of the format: the region is written after the part and the loads.
    EXPECT_EQ(children, (QStringList{"clf_Part", "Loads_container", "clf_Region"}));

    // Read back: the region lists the shapes again and the load acts on the first.
    auto read = this->read<eng::Zone>(element);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->baseRegion(), nullptr);
    // The counts are asserted because the checks that follow use the first load and the first
    // shape.
    ASSERT_EQ(read->numberOfLoads(), 1);
    ASSERT_EQ(read->baseRegion()->numShapes(), 1);
    EXPECT_EQ(read->kindName(), QStringLiteral("Solid"));
    EXPECT_EQ(read->firstLoad()->loadedObject(), read->regionShape());
}

TEST_F(ZoneTest, ReadZoneListsPointsLinesAndFacetsInThatOrder)
{
    // An odd zone holding one of each, to show the order the region takes.
    eng::Zone* zone = newZone();
    auto* polygon = new clf::Polygon;
    polygon->addVertex(geometry::Point(0, 0, 0));
    polygon->addVertex(geometry::Point(1, 0, 0));
    polygon->addVertex(geometry::Point(0, 1, 0));
    polygon->close();
    // Added as facet, line, point, the reverse of the order expected after reading, so the result
    // cannot come from insertion order.
    zone->addShape(polygon);
    zone->addShape(new clf::StraightLine(geometry::Point(5, 0, 0), geometry::Point(6, 0, 0)));
    zone->addShape(new clf::Point(9, 9, 0));
    QDomDocument document;
    auto read = this->read<eng::Zone>(write(*zone, document));
    ASSERT_NE(read, nullptr);
    const std::vector<clf::Shape*> shapes = read->regionShapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_TRUE(shapes[0]->isPoint());
    EXPECT_TRUE(shapes[1]->isLine());
    EXPECT_TRUE(shapes[2]->isFacet());
    // A region with one shape of each sort matches no single kind, so the zone is unclassified
    // like a new one.
    EXPECT_EQ(read->kind(), 0);
    EXPECT_FALSE(read->isVertex() || read->isBoundary() || read->isSolid() || read->is3D());
}

TEST_F(ZoneTest, ZoneDeletesItsLoadsFirstAndLeavesDefinitionsToTheProject)
{
    std::unique_ptr<eng::PhysicalDefinition> definition(coloured(0, 0, 255));
    eng::Zone* zone = newZone(definition.get());
    zone->addShape(new clf::Point(0, 0, 0));
    zone->load(attachedLoad(QStringLiteral("Load"), -10.0));
    // Puts an arrow on the shape, so the zone is deleted while a load still has a marker there.
    zone->updateLoadDisplay();
    ASSERT_NE(zone->regionShape()->markers(), nullptr);
    // Keys are noted beforehand, because the objects cannot be asked once they are deleted.
    const int loadKey = zone->firstLoad()->key();
    const int supportKey = zone->support()->key();
    const int pointKey = zone->regionShape()->key();
    // Taken out first, so the project does not delete the zone a second time later.
    project->parts()->remove(zone);
    delete zone;
    for (int key : {loadKey, supportKey, pointKey})
        EXPECT_EQ(clf::List::instance().find(key), nullptr) << key;
    // Reading the colour shows that the definition survived the zone.
    EXPECT_EQ(definition->color()->toText(), QStringLiteral("0, 0, 255, 255"));
}

TEST_F(ZoneTest, ProjectOfZonesSharingPointsAndLinesClosesOnce)
{
    solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Shares the edge at x = 1 with the first square: 4 + 4 - 2 shared points give 6 vertices, and
    // 4 + 4 - 1 shared edge give 7 boundaries.
    eng::Zone* right = solid({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    right->load(attachedLoad(QStringLiteral("Load"), -1.0));
    // No pointer is kept here. The empty object list below shows that closing the project destroys
    // this definition as well.
    project->defaultPhysicalDefinitions()->add(coloured(1, 1, 1));
    // 6 vertices, 7 boundaries, 2 solids.
    EXPECT_EQ(project->vertexCounter(), 6u);
    EXPECT_EQ(project->boundaryCounter(), 7u);
    delete project;
    project = nullptr;
    // The list spans all objects, so 0 means that nothing shared between the two squares was left
    // behind.
    EXPECT_EQ(clf::List::instance().size(), 0);
    project = new eng::Project;
    // Needed after every new project, since making one replaces the fixture's message and reading
    // hooks.
    restoreHooks();
}

TEST_F(ZoneTest, WithoutCurrentEngineProjectTheNumberStaysZero)
{
    delete project;
    project = nullptr;
    eng::Zone zone;
    // Without a project to join, the region has to be made by hand before a shape can be added.
    zone.createRegion();
    testing::internal::CaptureStdout();
    zone.addShape(new clf::Point(0, 0, 0));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("clf::Error"), std::string::npos);
    EXPECT_EQ(zone.zoneCounter(), 0);
    // Without a project the answer is an empty list, not null, so callers can still count it.
    ASSERT_NE(zone.defaultPhysicalDefinitions(), nullptr);
    EXPECT_EQ(zone.defaultPhysicalDefinitions()->count(), 0);
    project = new eng::Project;
    restoreHooks();
}

} // namespace

namespace {

TEST_F(ZoneTest, ProjectWritesItsNonZeroCountersAndDefaultsBeforeLoadDefinitions)
{
    // One triangle gives the expected counters: one solid and three vertices.
    solid({{0, 0}, {1, 0}, {1, 1}});
    project->defaultPhysicalDefinitions()->add(coloured(9, 9, 9));
    QDomDocument document;
    const QDomElement element = write(*project, document);
    EXPECT_EQ(element.attribute(QStringLiteral("solidCounter")), QStringLiteral("1"));
    EXPECT_EQ(element.attribute(QStringLiteral("vertexCounter")), QStringLiteral("3"));

    eng::Project fresh;
    // The second project has installed its own hooks over the fixture's.
    restoreHooks();
    // A counter still at 0 is left out of the file, not written as 0.
    EXPECT_FALSE(write(fresh, document).hasAttribute(QStringLiteral("solidCounter")));
    QStringList containers;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        containers << child.tagName();
    // A missing load container has index -1, which no position could be below, so the number of
    // containers serves as the limit instead.
    EXPECT_LT(containers.indexOf(QStringLiteral("defaultPhysicalDefinitions_container")),
              containers.indexOf(QStringLiteral("LoadInfos_container")) < 0
                  ? containers.size()
                  : containers.indexOf(QStringLiteral("LoadInfos_container")));
    // A missing defaults container would also have index -1 and pass the comparison above, so its
    // presence is checked separately.
    EXPECT_GE(containers.indexOf(QStringLiteral("defaultPhysicalDefinitions_container")), 0);
}

} // namespace
