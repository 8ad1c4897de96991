// Layout zones: their three file attributes and what never reaches the
// file, copying, evolving kinds, the definitions row's button, the factory
// hooks of the plain zone, the listings and exports, and releasing what the
// zone owns (run under AddressSanitizer to see each object go once).
#include "LoFixture.h"

#include "att/PEAttribList.h"
#include "kernel/BaseObjectFunction.h"
#include "shape/Region.h"

#include <QDomDocument>

#include <memory>

namespace {

using lotest::TestConnection;
using lotest::TestZone;

// Exercises layout zones built through the fixture's helpers: writing and reading, copying,
// evolving, factory functions, the definitions button, exports and release. Most tests put a zone
// into a known state, run one operation and compare its text, its lists or its counts with exact
// expected values. Several depend on state outside the zone, such as the edit-definitions hook,
// which is static, and the project's list of edited objects. A hook set by a test refers to that
// test's locals, so it has to be cleared before the test ends.
class LoZoneTest : public LoTest {
protected:
    // A connection of the zone between two of its nodes.
    TestConnection* connect(lo::Zone* zone, lo::Node* start, lo::Node* end)
    {
        // No test deletes this connection: it is left to the zone whose list takes it, and the
        // returned pointer is only for inspection.
        auto* connection = new TestConnection(start, end);
        zone->connections()->add(connection);
        return connection;
    }
    static QString text(const QDomElement& element)
    {
        // Saving the element writes its children as well, so a search in the result finds names at
        // any depth.
        QString out;
        QTextStream stream(&out);
        element.save(stream, 0);
        return out;
    }
};

TEST_F(LoZoneTest, FileHoldsTheThreeAttributesAndNoGroundStructure)
{
    eng::Zone* square = solid({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    TestZone* zone = lo(square);
    ASSERT_NE(zone, nullptr);
    QDomDocument document;
    QDomElement element = writeAll({zone}, document).front();
    EXPECT_EQ(element.tagName(), QStringLiteral("lo_Zone"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("ult_Zone"));
    EXPECT_EQ(element.attribute(QStringLiteral("maxConnectionLength")), QStringLiteral("1e+30"));
    EXPECT_EQ(element.attribute(QStringLiteral("adjacentDistanceLocalMultiplier")), QStringLiteral("1"));
    // A false flag is expressed by leaving the attribute out. It appears, as "true", only after
    // the flag is set below.
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("customFilled")));

    // Holding nodes, potential connections and connections changes nothing written.
    zone->setCustomFilled(true);
    zone->setMaxConnectionLength(2.5);
    zone->setAdjacentDistanceLocalMultiplier(3.0);
    lo::Node* a = nodeAt(zone, 1, 1);
    lo::Node* b = nodeAt(zone, 2, 3);
    zone->fullGroundStructure()->add(a, b);
    connect(zone, a, b);
    // The second writing goes to a document of its own, so nothing from the first can be mistaken
    // for its output.
    QDomDocument second;
    element = writeAll({zone}, second).front();
    EXPECT_EQ(element.attribute(QStringLiteral("customFilled")), QStringLiteral("true"));
    const QString written = text(element);
    // The search is case-sensitive and the last entry ends in a quote, so it matches a value or
    // name ending in "connection" before a quote, but not the legitimate attribute
    // maxConnectionLength.
    for (const char* absent : {"lo_Node", "lo_Connection", "nodes", "extraCalculationPoints", "connection\""})
        EXPECT_FALSE(written.contains(QLatin1String(absent))) << absent;

    auto objects = readAll({element});
    ASSERT_EQ(objects.size(), 1u);
    auto* read = dynamic_cast<lo::Zone*>(objects.front().get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->customFilled());
    // 2.5 and 3.0 have exact binary forms and short decimal texts, so comparing for equality after
    // the round trip through text is sound.
    EXPECT_EQ(read->maxConnectionLength(), 2.5);
    EXPECT_EQ(read->adjacentDistanceLocalMultiplier(), 3.0);
    // The source zone held nodes and both sorts of connections when it was written; the zone read
    // back starts with empty lists because none of that went into the element.
    EXPECT_EQ(read->nodes()->count(), 0);
    EXPECT_EQ(read->numberOfConnections(), 0);
    EXPECT_EQ(read->numberOfPotentialConnections(), 0);
}

TEST_F(LoZoneTest, AttributeTextsThatAreNoNumbersKeepTheZoneReadable)
{
    TestZone* zone = lo(solid({{0, 0}, {4, 0}, {0, 4}}));
    QDomDocument document;
    QDomElement element = writeAll({zone}, document).front();
    element.setAttribute(QStringLiteral("maxConnectionLength"), QStringLiteral("long"));
    element.setAttribute(QStringLiteral("customFilled"), QStringLiteral("maybe"));
    // Anything printed while reading is captured and dropped. The test requires only that one zone
    // comes back, not which values stand in for the unreadable texts.
    testing::internal::CaptureStdout();
    auto objects = readAll({element});
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(dynamic_cast<lo::Zone*>(objects.front().get()), nullptr);
}

// The numbers differ so that each outcome can be told apart: 3.0 is the target's own length and
// 1.0 its untouched multiplier, while 7.0 or 2.0 would mean that the source's value had been
// copied.
TEST_F(LoZoneTest, CopyTakesCustomFilledOnly)
{
    TestZone* source = lo(newZone());
    TestZone* target = lo(newZone());
    source->setCustomFilled(true);
    source->setMaxConnectionLength(7.0);
    source->setAdjacentDistanceLocalMultiplier(2.0);
    target->setMaxConnectionLength(3.0);
    target->copyFrom(source);
    EXPECT_TRUE(target->customFilled());
    EXPECT_EQ(target->maxConnectionLength(), 3.0);
    EXPECT_EQ(target->adjacentDistanceLocalMultiplier(), 1.0);
}

TEST_F(LoZoneTest, EvolvingByKind)
{
    eng::Zone* square = solid({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    eng::Zone* edge = boundaryOf(square, 0, 0, 4, 0);
    eng::Zone* corner = vertexAt(0, 0);
    eng::Zone* far = vertexAt(4, 4);
    // The qualified call runs the eng::Zone version directly, bypassing any override in the layout
    // zone.
    for (eng::Zone* zone : {square, edge, corner, far})
        zone->eng::Zone::classifyKind();
    for (eng::Zone* zone : {square, edge, corner, far})
        EXPECT_FALSE(zone->isEvolving());
    // The support type is set on the edge alone, yet the change has to show in its neighbours too:
    // the solid whose side it is and the vertex at (0,0), where it ends. The vertex at (4,4) does
    // not touch the edge from (0,0) to (4,0) and stays as it was.
    edge->setSupportTypeIndex(6);
    const struct {
        eng::Zone* zone;
        bool evolving;
    } cases[] = {{square, true}, {edge, true}, {corner, true}, {far, false}};
    for (const auto& row : cases)
        EXPECT_EQ(row.zone->isEvolving(), row.evolving) << row.zone->fullLabel().toStdString();
}

TEST_F(LoZoneTest, RegionDefinitionsButtonAndFactoryHooks)
{
    TestZone* zone = lo(newZone());
    zone->createRegion();
    ASSERT_NE(zone->baseRegion(), nullptr);
    EXPECT_EQ(dynamic_cast<clf::Region*>(zone->baseRegion())->xmlTag(), QStringLiteral("clf_Region"));

    // The layer's lists declared (as any layout zone's rows do) give the button.
    lo::Zone::classAttributes();
    clf::BaseObjectFunction* change = nullptr;
    // The button is found by the template types of its row, not by position, so the order of the
    // rows does not matter. The first matching row is used.
    for (clf::PEAttrib* row : eng::Zone::classAttributes().dynamicPe)
        if (auto* list = dynamic_cast<clf::PEAttribList<eng::Zone, eng::PhysicalDefinition>*>(row)) {
            change = list->objectFunction();
            break;
        }
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->name(), QStringLiteral("Change..."));
    EXPECT_EQ(change->description(), QString());
    int opened = 0;
    // The lambda captures opened and zone by reference. The hook is static and would outlive them,
    // which is why it is reset further down.
    lo::Zone::setEditDefinitionsHook([&](const QList<lo::Zone*>& zones, const clf::Type&, double value, bool flag) {
        ++opened;
        // value(0) yields a null pointer for an empty list, so a wrong call fails the comparison
        // instead of reading out of range.
        EXPECT_EQ(zones.value(0), zone);
        EXPECT_EQ(value, 0.0);
        EXPECT_FALSE(flag);
    });
    change->run(zone);
    EXPECT_EQ(opened, 1);
    // With no hook set, pressing the button must simply do nothing harmful; the run after this
    // line passes by returning.
    lo::Zone::setEditDefinitionsHook(nullptr);
    change->run(zone);

    // An eng::Zone is a valid object for the row but not an lo::Zone, so the button's function
    // cannot cast it and has to report that, naming the function, instead of calling the editor.
    eng::Zone plain;
    testing::internal::CaptureStdout();
    change->run(&plain);
    const std::string cast = testing::internal::GetCapturedStdout();
    EXPECT_NE(cast.find("Could not cast this object: "), std::string::npos);
    EXPECT_NE(cast.find("clf::ObjectFunction<lo::Zone>::run"), std::string::npos);

    lo::Zone layer;
    lo::Node a;
    lo::Node b;
    // The potential connection refers to the two nodes, so it is declared after them and destroyed
    // before them.
    lo::PotentialConnection potential(&a, &b);
    testing::internal::CaptureStdout();
    // The plain zone cannot make connections: each of the three factory functions prints the same
    // message and returns null, so callers of a zone that is not a derived one must expect null.
    EXPECT_EQ(layer.createPotentialConnection(&a, &b), nullptr);
    EXPECT_EQ(layer.createConnection(&potential), nullptr);
    EXPECT_EQ(layer.createConnection(&a, &b), nullptr);
    const std::string hooks = testing::internal::GetCapturedStdout();
    const std::string message = "You have constructed an lo::Zone object - use a derived Zone class instead!";
    size_t count = 0;
    // Searching again from one past the last hit counts every occurrence once, so three calls must
    // give exactly three messages.
    for (size_t at = hooks.find(message); at != std::string::npos; at = hooks.find(message, at + 1))
        ++count;
    EXPECT_EQ(count, 3u);
}

TEST_F(LoZoneTest, ChangeOpensOnTheZonesThePropertyEditorShows)
{
    // A precondition of the cases: the project on which the edited objects are set below has to be
    // the current one.
    ASSERT_EQ(eng::Project::current(), project);
    lo::Zone* a = lo(newZone());
    lo::Zone* b = lo(newZone());
    lo::Zone* c = lo(newZone());
    // This zone lives on the stack and was never added to the project, which makes it stand for a
    // zone that the shown list still names but the project no longer has.
    lo::Zone outside;
    QList<lo::Zone*> opened;
    lo::Zone::setEditDefinitionsHook(
        [&](const QList<lo::Zone*>& zones, const clf::Type&, double, bool) { opened = zones; });
    const struct {
        QList<clf::Object*> edited;
        lo::Zone* pressed;
        QList<lo::Zone*> zones;
    } cases[] = {
        // The zones among the shown objects, in their order; the project and
        // a zone of no project (one deleted since) are passed over.
        {{c, project, &outside, a}, a, {c, a}},
        // A list that does not hold the pressed zone: that zone alone.
        {{a, c}, b, {b}},
        {{}, b, {b}},
    };
    for (const auto& row : cases) {
        project->setEditedObjects(new QList<clf::Object*>(row.edited));
        // Emptying the list first makes a hook that is not called visible: every row expects at
        // least one zone, so a result left from the previous row cannot pass.
        opened.clear();
        // In the first row the pressed zone a is last among the shown objects and stays last: the
        // answer is {c, a}, not a first. In the second row b is not shown, so a and c are left
        // alone and only b is opened.
        row.pressed->editDefaultPhysicalDefinition();
        EXPECT_EQ(opened, row.zones);
    }
    lo::Zone::setEditDefinitionsHook(nullptr);
}

TEST_F(LoZoneTest, DumpExportsAndDrawingGoThroughTheConnectionsAndNodes)
{
    eng::Zone* square = solid({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    TestZone* zone = lo(square);
    zone->eng::Zone::classifyKind();
    lo::Node* a = nodeAt(zone, 0, 0, 2);
    lo::Node* b = nodeAt(zone, 3, 4, 2);
    TestConnection* active = connect(zone, a, b);
    TestConnection* inactive = connect(zone, b, a);
    // Both connections join the same two nodes, in opposite directions. Switching one off shows
    // which outputs filter on activity and which go through all connections.
    inactive->active = false;

    QString dump;
    QTextStream dumpStream(&dump);
    zone->dump(dumpStream);
    dumpStream.flush();
    // The dump is a heading with the zone's label, then one line per connection. It does not
    // filter, so the inactive connection accounts for the second line.
    EXPECT_EQ(dump, QStringLiteral("--------------------------------------------\nZone:") + zone->fullLabel() +
                        QStringLiteral("\nlo::Connection::exportLPVariables\nlo::Connection::exportLPVariables\n"));

    QString bars;
    QTextStream barStream(&bars);
    zone->exportGsa(barStream);
    barStream.flush();
    // QString::arg replaces every occurrence of the lowest-numbered marker, so the first call
    // fills both %1 columns with the connection's key. The next two calls insert the keys of the
    // end points. Only the active connection gives a bar.
    EXPECT_EQ(bars, QStringLiteral("EL_BAR\t%1\t%1\t1\t%2\t%3\t0\t0.000000\n")
                        .arg(active->key())
                        .arg(a->calculationPoint()->key())
                        .arg(b->calculationPoint()->key()));

    QString lines;
    QTextStream lineStream(&lines);
    zone->exportScriptLine(lineStream);
    lineStream.flush();
    // One block for the active connection: the word line, its two end positions with all three
    // coordinates, then an empty line.
    EXPECT_EQ(lines, QStringLiteral("line\n0,0,2\n3,4,2\n\n"));

    lotest::RecordingWriter writer;
    // With false as the second argument nothing reaches the writer for this zone, so the entries
    // checked after the second call come from that call alone.
    zone->writeDrawing(&writer, false);
    EXPECT_TRUE(writer.lines.isEmpty());
    EXPECT_TRUE(writer.points.isEmpty());
    zone->writeDrawing(&writer, true);
    // The line carries only x and y of its ends, although both nodes lie at z = 2; the points
    // below keep the third coordinate. The inactive connection adds no second line.
    EXPECT_EQ(writer.lines, QStringList{QStringLiteral("0,0 3,4 0 0")});
    EXPECT_EQ(writer.points, (QStringList{QStringLiteral("0,0,2 0.01"), QStringLiteral("3,4,2 0.01")}));
    // The counts include the inactive connection, unlike the exports, so they cannot be used to
    // predict how many bars or lines are written.
    EXPECT_EQ(zone->numberOfConnections(), 2);
    EXPECT_EQ(zone->numberOfConnectionsReported(), 2);
}

// Nodes of every kind of ownership, released in either order of the zones.
TEST_F(LoZoneTest, ZonesReleaseEveryNodeAndPointOnce)
{
    // Both orders are run because the zones share a calculation point: whichever zone goes first,
    // the other still has a node that refers to it.
    for (bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst);
        auto first = std::make_unique<TestZone>();
        auto second = std::make_unique<TestZone>();
        // Adopted: the node made its own point.
        lo::Node* adopted = nodeAt(first.get(), 1, 1);
        // A copy in the other zone shares the point.
        auto* copy = new lo::Node(adopted->calculationPoint());
        copy->copyAreaData(*adopted);
        copy->setPosition(first.get());
        // Listing a node and handing it over are separate steps: nodes()->add makes it part of the
        // zone, ownNode makes the zone responsible for releasing it. The extra point below goes
        // through the same two steps with its own pair of calls.
        second->nodes()->add(copy);
        second->ownNode(copy);
        // A node on a point the zone made as an extra point.
        auto* extra = new ult::CalculationPoint;
        second->extraCalculationPoints()->add(extra);
        second->ownCalculationPoint(extra);
        // Built from an existing point like copy above, so the node only borrows it. The zone was
        // given the point with ownCalculationPoint, and a second owner would release it twice.
        auto* onExtra = new lo::Node(extra);
        second->nodes()->add(onExtra);
        second->ownNode(onExtra);
        EXPECT_FALSE(copy->ownsCalculationPoint());
        EXPECT_EQ(copy->calculationPoint(), adopted->calculationPoint());
        // Connections across them go before the nodes.
        second->connections()->add(new TestConnection(copy, onExtra));
        second->fullGroundStructure()->add(copy, onExtra);
        // When first goes first, the adopted node disappears while copy in second still refers to
        // its point, so releasing second must not free that point again. In the other order copy
        // goes first and must leave the point for the adopted node.
        if (firstGoesFirst) {
            first.reset();
            second.reset();
        } else {
            second.reset();
            first.reset();
        }
    }
}

} // namespace

namespace {

// A layout definition whose multiplier is fixed by the test, so that the zone's maximum can be
// checked with chosen numbers.
class WideDefinition : public lo::PhysicalDefinition {
public:
    explicit WideDefinition(double multiplier) : multiplier_(multiplier) {}
    double adjacentDistanceMultiplier() const override { return multiplier_; }

private:
    double multiplier_;
};

// A zone without definitions gets 1, and a single 0.5 is raised to 1. The pairs put the larger
// value first once and last once: 2.5 must survive a following 1.5, and 3.0 must replace an
// earlier 1.5.
TEST_F(LoZoneTest, MultiplierIsTheLargestOfTheLayoutDefinitionsAndAtLeastOne)
{
    const struct {
        std::vector<double> multipliers;
        double expected;
    } cases[] = {{{}, 1.0}, {{0.5}, 1.0}, {{2.5, 1.5}, 2.5}, {{1.5, 3.0}, 3.0}};
    for (const auto& row : cases) {
        std::vector<std::unique_ptr<WideDefinition>> definitions;
        for (double value : row.multipliers)
            definitions.emplace_back(new WideDefinition(value));
        // The constructor already takes the first definition, or null when there is none, so the
        // loop that follows starts at index 1 to avoid adding it twice.
        TestZone zone(definitions.empty() ? nullptr : definitions.front().get());
        for (size_t index = 1; index < definitions.size(); ++index)
            zone.addPhysicalDefinition(definitions[index].get());
        zone.updateAdjacentDistanceLocalMultiplier();
        EXPECT_EQ(zone.adjacentDistanceLocalMultiplier(), row.expected);
        // The definitions belong to the unique_ptrs, not to the zone. They are taken out while
        // both sides still exist, so that neither is left pointing at a destroyed object.
        for (auto& definition : definitions)
            zone.removePhysicalDefinition(definition.get());
    }
}

TEST_F(LoZoneTest, InitialisedPointsHaveTheTwoForceRows)
{
    TestZone zone;
    ult::CalculationPoint point;
    zone.initCalculationPoint(&point);
    EXPECT_EQ(point.xTerms(), 3);
    EXPECT_EQ(point.constraints().size(), 2u);
    // A null point is accepted and ignored; the test passes by returning from the call.
    zone.initCalculationPoint(nullptr);
}

} // namespace
