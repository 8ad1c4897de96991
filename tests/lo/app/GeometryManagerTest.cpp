// The layer's geometry manager: drawn shapes get zones, splits keep the
// properties and free the boundaries between bodies, hidden zones leave the
// adjacency, every edit is logged with links, validation and the report of
// ambiguous property sources.
#include "LoApplication.h"

#include "lo/GeometryManager.h"
#include "lo/GeometryValidator.h"
#include "lo/Material.h"
#include "lo/PhysicalDefinition.h"

#include "clfbase/Exception.h"
#include "eng/AttachedLoad.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Zone.h"
#include "obj/BaseSupport.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "ult/LoadCase.h"

#include <algorithm>
#include <cmath>

namespace {

// The application's boxes, recorded.
class GeometryBoxApplication : public ulttest::LayerApplication {
public:
    using LayerApplication::LayerApplication;
    // Answers Ok at once, so a box raised during a test waits for nobody. Text and type are
    // appended together, so the same index in both lists belongs to one box.
    int messageBox(const QString& text, int type, int, int, int) override
    {
        boxes << text;
        types << type;
        return Ok;
    }
    QStringList boxes;
    QList<int> types;
};

// Each test gets its own application and project, but the manager is a shared instance that can
// carry over from the test before. Its flags and remembered objects are therefore reset both
// before and after a test.
class GeometryManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so that the count and the argument array outlive the application constructed
        // from them.
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        application = std::make_unique<GeometryBoxApplication>(count, arguments);
        application->form(new ulttest::RecordingForm);
        project = new lo::Project(4);
        application->setProject(project);
        manager = lo::GeometryManager::instance();
        // instance() answers null while the shared manager is a plain framework one, so set-up
        // stops here before the pointer is used.
        ASSERT_NE(manager, nullptr);
        manager->logChanges = true;
        manager->recordSplits = false;
        // The manager may still remember shapes of the previous test's project. Without this a
        // search for a point at the same coordinates could meet them.
        manager->forgetProjectObjects();
        eng::Zone::clearCache();
    }
    // The manager is cleaned before the application goes, and pending deletions are carried out
    // before the project objects are forgotten. The fixture does not own the manager, which may
    // serve the next test.
    void TearDown() override
    {
        manager->deletePending();
        manager->forgetProjectObjects();
        manager->logChanges = true;
        eng::Zone::clearCache();
        application.reset();
        // A static setting that outlives the application, so it is put to one fixed value for
        // whatever runs next in the process.
        clf::Settings::level = "ult";
    }

    // Asking twice for the same coordinates gives the same point. The tests build on this:
    // square(0, 0) and square(1, 0) both use the points (1, 0) and (1, 1), and so share an edge.
    clf::Point* point(double x, double y) { return manager->findOrCreatePoint(x, y, 0.0); }
    // Corners are taken in the order given, and line(i) joins corner i to the next one. In a
    // square at (0, 0), line(1) is therefore the right-hand edge from (1, 0) to (1, 1).
    clf::Polygon* polygon(std::initializer_list<std::pair<double, double>> corners)
    {
        std::vector<clf::Point*> points;
        for (const auto& [x, y] : corners)
            points.push_back(point(x, y));
        clf::Polygon* made = manager->createPolygon(points);
        // Required by checkPolygon as an output. The helper expects the check to succeed but does
        // not mind whether the polygon was changed by it.
        bool changed = false;
        EXPECT_TRUE(manager->checkPolygon(made, changed));
        return made;
    }
    clf::Polygon* square(double x, double y) { return polygon({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}); }
    static eng::Zone* zone(const clf::Object* shape) { return lo::GeometryManager::zoneOf(shape); }
    // The shape must have a zone, as the result of zone() is used without a null check.
    static QString link(const clf::Object* shape) { return zone(shape)->loadsLink(); }
    // Gives -1 when the shape has no zone or the zone has no list, which keeps those cases apart
    // from an empty list, counted as 0.
    static int adjacent(const clf::Object* shape)
    {
        return zone(shape) && zone(shape)->adjacentBodies() ? zone(shape)->adjacentBodies()->count() : -1;
    }
    // Handed out by reference so that a test can clear the lines of its preparation and then look
    // at those of the one step it examines.
    QStringList& output() { return application->lines; }
    // Every zone of the project listing the zone among its adjacent bodies.
    int listing(const eng::Zone* target) const
    {
        // Counts in the opposite direction to adjacent(): not what the target lists, but who lists
        // the target. Parts that are not an eng::Zone are passed over by the cast.
        int found = 0;
        for (int i = 0; i < project->parts()->count(); ++i)
            if (auto* other = dynamic_cast<eng::Zone*>(project->parts()->at(i)); other && other->isAdjacentBody(target))
                ++found;
        return found;
    }

    std::unique_ptr<GeometryBoxApplication> application;
    // Created in SetUp and handed to the application; the fixture does not delete it itself.
    lo::Project* project = nullptr;
    lo::GeometryManager* manager = nullptr;
};

TEST_F(GeometryManagerTest, TheLayerManagerIsTheSharedOne)
{
    EXPECT_EQ(static_cast<clf::GeometryManager*>(manager), clf::GeometryManager::instance());
    // A framework manager made first is kept: the layer's answer is none.
    delete manager;
    // Merely constructing the framework manager makes it the shared instance, which is why the
    // layer's own had to be deleted first.
    auto* framework = new clf::GeometryManager;
    EXPECT_EQ(lo::GeometryManager::instance(), nullptr);
    EXPECT_EQ(clf::GeometryManager::instance(), framework);
    // The framework manager has to go before instance() is asked again, or the answer would still
    // be null. The new result is stored in the fixture's member because TearDown uses it.
    delete framework;
    manager = lo::GeometryManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(static_cast<clf::GeometryManager*>(manager), clf::GeometryManager::instance());
    // The spacing is 0.5 * sqrt(0.5) times the length of the vector in the plane. For (0.6, 0.6)
    // that length is about 0.849, giving 0.3. In the next check the length of (0.3, 0.4) is 0.5,
    // giving about 0.177, and the z of 9 has no influence.
    EXPECT_DOUBLE_EQ(manager->defaultNodalSpacing(geometry::Vector(0.6, 0.6, 0)), 0.3);
    EXPECT_NEAR(manager->defaultNodalSpacing(geometry::Vector(0.3, 0.4, 9)), 0.5 * std::sqrt(0.5) * 0.5, 1e-12);
}

TEST_F(GeometryManagerTest, DrawnPointsLinesAndPolygonsEachEndWithAZone)
{
    clf::Point* free = point(5, 5);
    clf::StraightLine* line = manager->createLine(point(6, 0), point(7, 0));
    clf::Polygon* slab = square(0, 0);
    // Each row pairs a shape with the member function that must hold for its zone. The last two
    // rows take an edge and a corner that were never asked for as shapes by themselves, to show
    // that a polygon's parts get zones too.
    const struct {
        const char* what;
        clf::Shape* shape;
        bool (eng::Zone::*kind)() const;
    } rows[] = {
        {"point", free, &eng::Zone::isVertex},
        {"line", line, &eng::Zone::isBoundary},
        {"polygon", slab, &eng::Zone::isSolid},
        {"polygon edge", slab->line(2), &eng::Zone::isBoundary},
        {"polygon corner", slab->point(3), &eng::Zone::isVertex},
    };
    for (const auto& row : rows) {
        eng::Zone* made = zone(row.shape);
        ASSERT_NE(made, nullptr) << row.what;
        EXPECT_TRUE((made->*row.kind)()) << row.what;
        EXPECT_EQ(made->regionShape(), row.shape) << row.what;
        EXPECT_EQ(made->numberOfPhysicalDefinitions(), 0) << row.what << ": no default definition is set";
    }
    // The polygon's creation built the adjacency.
    EXPECT_EQ(adjacent(slab->line(0)), 1);
    EXPECT_EQ(adjacent(slab->point(0)), 3) << "two edges and the solid";
    lo::GeometryValidator validator;
    // -1 is the answer for no fault found; a fault is reported by its positive code, such as 1018
    // or 11001 in the tests below.
    EXPECT_EQ(validator.validateZones(*manager), -1);
    EXPECT_TRUE(validator.checkShapeZones(*manager));
    EXPECT_TRUE(validator.checkPointAdjacency(*manager));
    EXPECT_TRUE(validator.checkLineAdjacency(*manager));
}

TEST_F(GeometryManagerTest, SplitBoundariesKeepTheirSupportUnlessTheyJoinTwoBodies)
{
    const struct {
        const char* what;
        bool shared;
        int support;
        bool loaded;
    } rows[] = {
        {"outer edge of one slab", false, 3, true},
        {"edge between two slabs", true, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The first row draws at y = 0 and the second at y = 10, so the slab of the first row does
        // not touch the pair of the second.
        clf::Polygon* left = square(0, 10 * (row.shared ? 1 : 0));
        if (row.shared)
            square(1, 10);
        clf::Line* edge = left->line(1);
        eng::Zone* edgeZone = zone(edge);
        ASSERT_NE(edgeZone, nullptr);
        // Set after the neighbour has been drawn, so in the shared row the support is still there
        // when the split begins and it is the split that must free it.
        edgeZone->setSupportTypeIndex(3);
        auto* load = new eng::AttachedLoad;
        edgeZone->load(load);
        load->setFz(5.0);
        output().clear();
        clf::Point* middle = point(1, 10 * (row.shared ? 1 : 0) + 0.5);
        ASSERT_TRUE(manager->splitLine(dynamic_cast<clf::StraightLine*>(edge), middle));
        // point(2) is the upper right corner, so the line joining it to the middle is the upper
        // half and the new piece. The original edge object goes on as the lower half.
        clf::Line* piece = middle->sharedLine(left->point(2));
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(zone(piece), nullptr);
        for (clf::Line* part : {edge, piece})
            EXPECT_EQ(zone(part)->supportTypeIndex(), row.support);
        // The new piece has no load of its own to take a value.
        EXPECT_EQ(zone(edge)->hasNonZeroLoad(), row.loaded);
        // The order of the links matters: the edge that was kept, then the new piece, then the
        // splitting point.
        EXPECT_TRUE(output().contains(QStringLiteral("Boundary has been split into ") + link(edge)
                                      + QStringLiteral(" and ") + link(piece) + QStringLiteral(" by ")
                                      + link(middle) + QStringLiteral(".")))
            << output().join('\n').toStdString();
    }
}

// A solid drawn or moved against an outer edge carrying a support makes the
// shared stretch of it an edge between two bodies, which is left Free; a
// stretch still outside keeps the support.
TEST_F(GeometryManagerTest, ASolidDrawnAgainstASupportedEdgeFreesTheStretchItShares)
{
    enum Way { SameCorners, AlongPart, PastBothEnds, MovedAgainst };
    const struct {
        const char* what;
        Way way;
        double keptFrom;  // where the supported stretch still outside starts, or nan
    } rows[] = {
        {"drawn on its corners", SameCorners, std::nan("")},
        {"drawn along its lower half", AlongPart, 1},
        {"drawn past both its ends", PastBothEnds, std::nan("")},
        {"moved against it", MovedAgainst, std::nan("")},
    };
    // Moved on by 10 for each row, which keeps the shapes of one case clear of the next while all
    // of them stay in the same project.
    double x = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        clf::Polygon* slab = polygon({{x, 0}, {x + 2, 0}, {x + 2, 2}, {x, 2}});
        clf::Line* edge = slab->line(1);
        // Guards the assumption that line(1) is the right-hand edge; the counting below depends on
        // both its ends lying at x + 2.
        ASSERT_EQ(edge->firstPoint()->x(), x + 2);
        ASSERT_EQ(edge->lastPoint()->x(), x + 2);
        zone(edge)->setSupportTypeIndex(4);
        const double side = x + 2;
        if (row.way == SameCorners) {
            polygon({{side, 0}, {side + 1, 0}, {side + 1, 2}, {side, 2}});
        } else if (row.way == AlongPart) {
            polygon({{side, 0}, {side + 1, 0}, {side + 1, 1}, {side, 1}});
        } else if (row.way == PastBothEnds) {
            // This edge runs from -1 to 3, beyond both corners of the slab at 0 and 2. The stretch
            // from 0 to 2 is shared; any stretch beyond the corners borders the new solid alone
            // and never carried the support.
            polygon({{side, -1}, {side + 1, -1}, {side + 1, 3}, {side, 3}});
        } else {
            clf::Polygon* moved = polygon({{side + 1, 0}, {side + 2, 0}, {side + 2, 2}, {side + 1, 2}});
            // Dragged one corner at a time onto the slab's corners.
            const std::pair<clf::Point*, clf::Point*> onto[] = {{slab->point(1), moved->point(0)},
                                                                {slab->point(2), moved->point(3)}};
            // Each corner is first put at the target's x and then merged into it. After the first
            // pass the moved solid leans, touching the slab at one corner; the second pass makes
            // the two edges coincide.
            for (const auto& [target, corner] : onto) {
                corner->setX(side);
                ASSERT_TRUE(manager->mergePoints(target, corner));
                manager->deletePending();
            }
        }
        // Brings the adjacency up to date, since the number of adjacent bodies decides below which
        // stretches count as shared.
        manager->validate();
        int shared = 0;
        int kept = 0;
        for (int i = 0; i < project->parts()->count(); ++i) {
            auto* boundary = dynamic_cast<eng::Zone*>(project->parts()->at(i));
            auto* line = boundary && boundary->isBoundary() && boundary->isVisible()
                             ? dynamic_cast<clf::Line*>(boundary->regionShape())
                             : nullptr;
            // Keeps the visible boundaries lying wholly on the slab's right side. Exact comparison
            // works because these coordinates are small whole numbers.
            if (!line || line->firstPoint()->x() != side || line->lastPoint()->x() != side)
                continue;
            const double from = std::min(line->firstPoint()->y(), line->lastPoint()->y());
            if (adjacent(line) == 2) {
                ++shared;
                // Where two bodies meet, the support index must be back at 0. In the row drawn
                // along the lower half this is the stretch from 0 to 1, while the one from 1 to 2
                // keeps index 4.
                EXPECT_EQ(boundary->supportTypeIndex(), 0) << from;
            } else if (from == row.keptFrom) {
                ++kept;
                EXPECT_EQ(boundary->supportTypeIndex(), 4) << from;
            }
        }
        EXPECT_EQ(shared, 1);
        // A keptFrom of nan equals no start value, so in those rows the branch above is never
        // entered and the count must stay 0.
        EXPECT_EQ(kept, std::isnan(row.keptFrom) ? 0 : 1);
        x += 10;
    }
}

TEST_F(GeometryManagerTest, DetachingTheLastSolidHidesItsBoundariesAndLonelyVertices)
{
    clf::Polygon* left = square(0, 0);
    clf::Polygon* right = square(1, 0);
    eng::Zone* leftZone = zone(left);
    clf::Line* shared = left->line(1);
    ASSERT_EQ(adjacent(shared), 2);
    manager->detachZone(leftZone);
    EXPECT_FALSE(leftZone->isVisible());
    EXPECT_FALSE(left->isVisible());
    // The right square still needs edge 1 and corners 1 and 2, so these stay visible. Edges 0, 2
    // and 3 and corners 0 and 3 belonged to the left square alone and are hidden with it.
    for (int i = 0; i < 4; ++i) {
        const bool ofRight = right->indexOfLine(left->line(i)) != -1;
        EXPECT_EQ(zone(left->line(i))->isVisible(), ofRight) << "edge " << i;
        const bool cornerOfRight = right->indexOfPoint(left->point(i)) != -1;
        EXPECT_EQ(zone(left->point(i))->isVisible(), cornerOfRight) << "corner " << i;
    }
    EXPECT_EQ(listing(leftZone), 0);
    // Attaching must undo the detaching completely: hidden edges and corners come back and the
    // shared edge counts two bodies again.
    manager->attachZone(leftZone);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(zone(left->line(i))->isVisible()) << "edge " << i;
        EXPECT_TRUE(zone(left->point(i))->isVisible()) << "corner " << i;
    }
    EXPECT_EQ(adjacent(shared), 2);
    // A hidden zone stays out of a rebuilt adjacency.
    manager->detachZone(leftZone);
    manager->rebuildZoneAdjacency();
    EXPECT_EQ(listing(leftZone), 0);
    EXPECT_EQ(adjacent(shared), 1);
}

TEST_F(GeometryManagerTest, DeletingAPolygonLeavesNoZoneListingIt)
{
    square(0, 0);
    clf::Polygon* right = square(1, 0);
    eng::Zone* rightZone = zone(right);
    // Without a listing beforehand, the zero after the deletion would prove nothing.
    ASSERT_GT(listing(rightZone), 0);
    ASSERT_TRUE(manager->deleteShape(right));
    EXPECT_EQ(listing(rightZone), 0);
}

TEST_F(GeometryManagerTest, ASolidSplitByALineLogsItsPiecesAndHalvesTheSpacing)
{
    // The second row has unequal spacings, so the value for the dividing line shows that both x
    // and y enter it, and not x alone.
    const struct {
        bool messages;
        double vx, vy;
    } rows[] = {{true, 0.4, 0.4}, {false, 0.3, 0.4}};
    double y = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.messages ? "messages on" : "messages off");
        manager->logChanges = row.messages;
        clf::Polygon* slab = square(0, y);
        zone(slab)->setXSpacing(row.vx);
        zone(slab)->setYSpacing(row.vy);
        clf::StraightLine* line = manager->createLine(point(0.5, y), point(0.5, y + 1));
        bool changed = false;
        // Joins the line's ends, which lie on the bottom and top edges, to the slab before the
        // split is tried. The log is cleared afterwards, so that the row with messages off can
        // demand an empty one.
        manager->mergeLinePoints(line, changed);
        output().clear();
        ASSERT_TRUE(manager->splitPolygonByLine(slab, static_cast<clf::Line*>(line)));
        EXPECT_FALSE(slab->isVisible());
        std::vector<clf::Facet*> facets;
        manager->collectFacets(facets);
        // The pieces are recognised by having the dividing line among their edges, which also
        // leaves out the facets of the earlier row. Their order is that of collectFacets, and the
        // expected message names them in the same order.
        std::vector<clf::Facet*> pieces;
        for (clf::Facet* facet : facets)
            if (facet->indexOfLine(line) != -1)
                pieces.push_back(facet);
        ASSERT_EQ(pieces.size(), 2u);
        for (clf::Facet* piece : pieces) {
            ASSERT_NE(zone(piece), nullptr);
            EXPECT_DOUBLE_EQ(zone(piece)->xSpacing(), row.vx);
        }
        // Spacings of 0.4 and 0.4 have a length of about 0.566, which gives 0.2, half the solid's
        // own. For 0.3 and 0.4 the length is 0.5 and the result about 0.177.
        EXPECT_NEAR(zone(line)->xSpacing(), 0.5 * std::sqrt(0.5) * std::hypot(row.vx, row.vy), 1e-12);
        manager->validate();
        EXPECT_EQ(adjacent(line), 2) << "the dividing boundary joins both pieces";
        EXPECT_EQ(listing(zone(slab)), 0);
        const QString expected = QStringLiteral("Solid has been split into ") + link(pieces[0])
            + QStringLiteral(" and ") + link(pieces[1]) + QStringLiteral(" by ") + link(line) + QStringLiteral(".");
        if (row.messages)
            EXPECT_TRUE(output().contains(expected)) << output().join('\n').toStdString();
        else
            EXPECT_TRUE(output().isEmpty()) << output().join('\n').toStdString();
        manager->deletePending();
        y += 5;
    }
}

TEST_F(GeometryManagerTest, MessagesNameTheZonesByTheirLinks)
{
    clf::Point* kept = point(0, 0);
    clf::Point* merged = point(0, 0.5);
    clf::StraightLine* line = manager->createLine(point(3, 0), point(4, 0));
    // Builds the text without merging anything. The arguments run from the merged point to the
    // kept one, the reverse of mergePoints, which takes the kept point first.
    EXPECT_EQ(manager->mergedMessage(merged, kept),
              QStringLiteral("Vertex has been merged into ") + link(kept) + QStringLiteral("."));
    EXPECT_EQ(manager->deletedMessage(line), zone(line)->fullLabel() + QStringLiteral(" has been deleted."));
    // Made directly and not through the manager, so it has no zone and remains the test's own to
    // delete.
    clf::Point* loose = new clf::Point(9, 9, 0);
    EXPECT_TRUE(manager->deletedMessage(loose).isEmpty()) << "a shape without a zone is passed over";
    delete loose;
    // With logging off both functions give an empty string, even for shapes that have zones.
    manager->logChanges = false;
    EXPECT_TRUE(manager->mergedMessage(merged, kept).isEmpty());
    EXPECT_TRUE(manager->deletedMessage(line).isEmpty());
}

TEST_F(GeometryManagerTest, ValidationRebuildsTheAdjacencyAndRaisesTheFaultWithItsCode)
{
    clf::Polygon* slab = square(0, 0);
    // Spoils the adjacency by hand; the count of 1 after validate() shows that it is built anew
    // and not merely inspected.
    zone(slab->line(0))->clearAdjacentBodies();
    manager->validate();
    EXPECT_EQ(adjacent(slab->line(0)), 1);

    // A second point on a corner, made past the manager's search.
    auto* coincident = new clf::Point(0, 0, 0);
    // The point is given a zone of its own so that the coincidence is the fault reported, and not
    // the missing zone, which has a different code.
    eng::Zone* holder = project->createZone();
    holder->addShape(coincident);
    try {
        manager->validate();
        ADD_FAILURE() << "no exception";
    } catch (const clf::Exception& exception) {
        EXPECT_EQ(exception.code(), 1018);
        EXPECT_STREQ(exception.message(), "Defective geometry encountered - two coincident points encountered.");
    }
    lo::GeometryValidator validator;
    // The validator returns the code where the manager's validate() throws it, so both ways must
    // name the same fault.
    EXPECT_EQ(validator.validateZones(*manager), 1018);
    // Starts as true so that the false expected below can only have been written by message().
    bool warning = true;
    EXPECT_EQ(validator.message(11001, warning), QStringLiteral("missing zone"));
    EXPECT_FALSE(warning);
    EXPECT_EQ(validator.message(11002, warning), QStringLiteral("wrong adjacency of zones"));
}

TEST_F(GeometryManagerTest, AShapeWithoutAZoneFailsTheZoneCheck)
{
    square(0, 0);
    auto* part = new clf::Part;
    // A plain part holds the point, so the point belongs to the project without having a zone. It
    // lies at (7, 7), away from the square, to avoid raising the coincidence fault instead.
    project->parts()->add(part);
    part->addShape(new clf::Point(7, 7, 0));
    lo::GeometryValidator validator;
    EXPECT_FALSE(validator.checkShapeZones(*manager));
    EXPECT_EQ(validator.validateZones(*manager), 11001);
}

TEST_F(GeometryManagerTest, AmbiguousSourcesAreReportedOnceAndForgotten)
{
    manager->reportPropertySources();
    EXPECT_TRUE(application->boxes.isEmpty()) << "nothing recorded, nothing shown";

    clf::Polygon* slab = square(0, 0);
    eng::Zone* solid = zone(slab);
    solid->setXSpacing(0.25);
    solid->setYSpacing(0.5);
    project->setLoadCaseCount(1);
    ASSERT_GE(project->numLoadCases(), 1);
    // The load is added to the load case and refers to the solid, so the report has to find it
    // from there to print its Loading line.
    project->loadCases()->at(0)->loads()->add(new eng::SelfWeightLoad(nullptr, solid));
    // The material carries the definition's name.
    auto* definition = new lo::PhysicalDefinition(new lo::Material);
    definition->setName(clf::String(QStringLiteral("Concrete")));
    project->addDefaultPhysicalDefinition(definition);
    solid->addPhysicalDefinition(definition);
    // Entered by hand, so the report can be tested without first merging solids whose properties
    // differ.
    eng::Zone::addAmbiguousZone(solid);
    manager->reportPropertySources();
    ASSERT_EQ(application->boxes.size(), 1);
    const QString box = application->boxes.front();
    EXPECT_EQ(application->types.front(), clf::Application::Information);
    EXPECT_TRUE(box.startsWith(QStringLiteral("<p>Objects (e.g. solids or boundaries) have been created, the "
                                              "properties of which have more than one possible source.</p>")));
    // The parts are escaped before the search because the box holds HTML text. The last one checks
    // the closing sentence, where the definition's name appears in lower case and with a plural s.
    for (const QString& part : {QStringLiteral("The following have been created:"),
                                QStringLiteral("Object: ") + solid->shortLabel(),
                                QStringLiteral(" - Nodal Spacing: x=0.25, y=0.5"),
                                QStringLiteral(" - Loading: Self-weight Load"),
                                QStringLiteral(" - ") + definition->id().name() + QStringLiteral(": Concrete"),
                                QStringLiteral("loading and ") + definition->id().name().toLower()
                                    + QStringLiteral("s.")})
        EXPECT_TRUE(box.contains(part.toHtmlEscaped())) << part.toStdString() << "\n" << box.toStdString();
    // Reporting empties the list, which is why the second call adds no box and the count stays at
    // 1.
    EXPECT_TRUE(eng::Zone::ambiguousZones().isEmpty());
    manager->reportPropertySources();
    EXPECT_EQ(application->boxes.size(), 1);
}

} // namespace

namespace {

TEST_F(GeometryManagerTest, AMergedVertexHidesItsZoneAndSaysWhereItWent)
{
    clf::Point* kept = point(0, 0);
    clf::Point* merged = point(0, 0.5);
    // Taken before the merge, so that the check afterwards looks at the zone the merged point had.
    eng::Zone* mergedZone = zone(merged);
    output().clear();
    ASSERT_TRUE(manager->mergePoints(kept, merged));
    EXPECT_FALSE(mergedZone->isVisible());
    EXPECT_TRUE(zone(kept)->isVisible());
    EXPECT_TRUE(output().contains(QStringLiteral("Vertex has been merged into ") + link(kept) + QStringLiteral(".")))
        << output().join('\n').toStdString();
}

} // namespace

namespace {

TEST_F(GeometryManagerTest, DeletingTheBoundaryBetweenTwoSolidsMergesThemWithTheirProperties)
{
    clf::Polygon* left = square(0, 0);
    clf::Polygon* right = square(1, 0);
    // The right solid is left without this value, so the two sources differ and the merged solid
    // must be recorded as ambiguous.
    zone(left)->setXSpacing(0.7);
    clf::Line* shared = left->line(1);
    output().clear();
    // As the product runs: the first source holds, a differing second is recorded.
    const bool keepFirst = eng::Zone::keepFirstPropertySource();
    eng::Zone::setKeepFirstPropertySource(true);
    const bool deleted = manager->deleteShape(shared);
    // The flag is static and would affect later tests. It is put back before the assertion, which
    // could otherwise leave the test with the flag still changed.
    eng::Zone::setKeepFirstPropertySource(keepFirst);
    ASSERT_TRUE(deleted);
    std::vector<clf::Facet*> facets;
    manager->collectFacets(facets);
    ASSERT_EQ(facets.size(), 1u);
    clf::Facet* merged = facets.front();
    // The merged solid is a new facet; neither of the old ones is enlarged to take the other's
    // place.
    EXPECT_NE(merged, left);
    EXPECT_NE(merged, right);
    EXPECT_DOUBLE_EQ(zone(merged)->xSpacing(), 0.7);
    EXPECT_TRUE(eng::Zone::ambiguousZones().contains(zone(merged)));
    EXPECT_TRUE(output().contains(QStringLiteral("Solids have been merged into ") + link(merged)
                                  + QStringLiteral(" by deleting a boundary.")))
        << output().join('\n').toStdString();
}

TEST_F(GeometryManagerTest, AConcaveSplitTakesTheOldSolidsPropertiesAndFreesTheDividingLine)
{
    clf::Polygon* old = square(0, 0);
    clf::Polygon* made = square(1, 0);
    clf::Line* dividing = old->line(1);
    zone(old)->setXSpacing(0.3);
    zone(dividing)->setSupportTypeIndex(3);
    output().clear();
    // Nothing is really split here: two adjoining squares stand for the result, and the step that
    // follows a split is called directly. The old solid is not among the arguments; what ties it
    // to the new one is the dividing line they share.
    manager->afterLineSplit(false, made, nullptr, nullptr, nullptr, dividing);
    EXPECT_DOUBLE_EQ(zone(made)->xSpacing(), 0.3);
    // The line now lies between two bodies, so its support index of 3 must fall to 0, as for any
    // other shared boundary in these tests.
    EXPECT_EQ(zone(dividing)->supportTypeIndex(), 0);
    EXPECT_TRUE(output().contains(QStringLiteral("Concave Solid has been split into ") + link(old)
                                  + QStringLiteral(" and ") + link(made) + QStringLiteral(".<br>") + link(dividing)
                                  + QStringLiteral(" has been created.<br>")))
        << output().join('\n').toStdString();
}

} // namespace
