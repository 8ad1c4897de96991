/*
 * Checks how a project counts, numbers, measures, saves and releases the things it holds: zones,
 * factor sets, physical definitions and load definitions. The tests build small slabs out of
 * points, polygons and lines, wrap these shapes in zones filed under the project, and then read
 * the project's answers. Two zone subclasses stand in where a test needs a measure of its choosing
 * or a count of calls. Objects are made with plain new and handed to the project, so the tests
 * delete only what a removal gives back. Constructing a further project is followed at once by
 * restoreHooks, and tests that keep the fixture's project beside others finish by making it
 * current again.
 */
#include "ZoneFixture.h"

#include "clfbase/Exception.h"
#include "eng/LineLoadInfo.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/PointLoad.h"
#include "eng/PointLoadInfo.h"

#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using eng::PartialSafetyFactors;

// A zone whose measure the test sets.
class MeasuredZone : public eng::Zone
{
public:
    double measure() const override { return value; }
    // Starts at 0, so a zone the test leaves alone adds nothing to the totals.
    double value = 0.0;
};

// A zone that counts how often it dropped its owned objects.
class DeletingZone : public eng::Zone
{
public:
    void deleteOwnedObjects() override
    {
        // Counts first and then calls the base, so the zone still drops its objects as usual.
        ++drops;
        eng::Zone::deleteOwnedObjects();
    }
    int drops = 0;
};

// Fixture helpers for filling the project. Tests that compare several layouts call freshProject
// before each one, because measures and zone counts add up over whatever the project already
// holds.
class EngineProjectTest : public ZoneTest
{
protected:
    // Files a new zone of the chosen class in the project's parts and returns it without a shape.
    // The zone's kind (vertex, boundary or solid) follows from the shape the caller adds next.
    template <class T = MeasuredZone>
    T* add()
    {
        auto* zone = new T;
        project->parts()->add(zone);
        return zone;
    }

    // A square solid of measure s with its four vertices and boundaries,
    // measured 0 but for the first boundary (b) and the first vertex (v).
    void measuredSquare(double s, double b, double v)
    {
        // Keeps the corner zones in order, so that the first can be given its measure at the end.
        std::vector<MeasuredZone*> corners;
        auto* polygon = new clf::Polygon;
        // The first pair has to be spelled with make_pair: it fixes the element type of the list,
        // and the bare braces after it convert to that type.
        for (const auto& c : {std::make_pair(0.0, 0.0), {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
            corners.push_back(add());
            auto* point = new clf::Point(c.first, c.second, 0.0);
            corners.back()->addShape(point);
            // The polygon and the vertex zone share the same point object, which is how the
            // outline and its corners belong together.
            polygon->addVertex(point);
        }
        // Closed before its lines are read, so that the loop below also meets the side from the
        // last vertex back to the first.
        polygon->close();
        MeasuredZone* solidZone = add();
        solidZone->addShape(polygon);
        solidZone->value = s;
        for (int i = 0; i < polygon->numLines(); ++i) {
            MeasuredZone* edge = add();
            edge->addShape(polygon->line(i));
            // With b = 10 the four boundaries measure 10, 0, 0 and 0, so the total over boundaries
            // is b itself and not four times b.
            edge->value = i == 0 ? b : 0.0;
        }
        corners.front()->value = v;
    }

    // Zones are released with their project, in the order it keeps.
    void freshProject()
    {
        // The old project goes before the new one is made, so pointers to zones or shapes from an
        // earlier layout must not be used after this call.
        delete project;
        project = new eng::Project;
        restoreHooks();
    }

    // Lists the names in container order, so a comparison checks both which sets remain and their
    // sequence.
    static QStringList namesOf(Container<PartialSafetyFactors>* sets)
    {
        QStringList names;
        for (int i = 0; i < sets->count(); ++i)
            names << sets->at(i)->name().toQString();
        return names;
    }
};

// Pins the fixed answers of this layer. Both setters are called with values that differ from the
// expected ones (5.0 and false), and the getters still give 1.0 and true.
TEST_F(EngineProjectTest, EngineLayerAnswers)
{
    project->setSolutionTolerance(5.0);
    project->setAutomaticAdequacyOnLoad(false);
    // Flags and sizes are cast to double so that one table can hold them all. The comparison is
    // exact, as no arithmetic is involved.
    const struct {
        const char* what;
        double actual;
        double expected;
    } answers[] = {
        {"targetAF", project->targetAF(), 1.0},
        {"artificialStrengthIntercept", project->artificialStrengthIntercept(), 0.1},
        {"solutionTolerance", project->solutionTolerance(), 1.0},
        {"automaticAdequacyOnLoad", double(project->automaticAdequacyOnLoad()), 1.0},
        {"strengthSearchFlag", double(project->strengthSearchFlag()), 0.0},
        {"isEvolving", double(project->isEvolving()), 0.0},
        {"zoneAdjacency", double(project->zoneAdjacency().size()), 0.0},
        {"loadCaseNames", double(project->loadCaseNames().size()), 0.0},
        {"firstLoadCaseName is null", double(project->firstLoadCaseName().isNull()), 1.0},
    };
    for (const auto& a : answers)
        EXPECT_EQ(a.actual, a.expected) << a.what;
    EXPECT_STREQ(project->metaObject()->className(), "eng::Project");
}

// With no zones the sums are 0, a condition asked of all zones holds because nothing contradicts
// it, and the multiplier is 1 whatever the target, even one that is not a number.
TEST_F(EngineProjectTest, ProjectWithoutZones)
{
    // A part that is no zone is passed over.
    project->parts()->add(new clf::Part);
    EXPECT_EQ(project->totalMeasure(), 0.0);
    EXPECT_EQ(project->zones0D() + project->zones1D() + project->zones2D() + project->zones3D(), 0u);
    EXPECT_TRUE(project->forAllZones(&eng::Zone::isVertex));
    EXPECT_EQ(project->sumOverZones(&eng::Zone::numberOfLoads), 0u);
    for (double target : {0.0, 100.0, -5.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(project->calculationMultiplier(target), 1.0) << target;
    project->updateBoundingBox();
    EXPECT_TRUE(project->zoneBoundingBox().isEmpty());
}

// The multiplier m solves s*m*m + b*m + v = target, where s, b and v are the measures of solids,
// boundaries and vertices. For s = 1, b = 2, v = 1 and target 16 this is (m + 1) squared = 16, so
// m = 3. Results below the least multiplier, here 0.001, are raised to it.
TEST_F(EngineProjectTest, MultiplierReachesTheTargetNodeCount)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // Worked rows: 10m + 5 = 105 gives 10; m*m = 100 gives 10; 10m + 5 = 5.005 gives 0.0005, which
    // is raised to 0.001. With s = 1, b = 1, v = 10 and target 5 the discriminant is 1 - 20, so
    // there is no real root, yet the least multiplier is returned silently.
    const struct {
        const char* what;
        double s, b, v, target;
        double multiplier;
        bool error;
    } cases[] = {
        {"boundaries only", 0, 10, 5, 105, 10, false},
        {"quadratic", 1, 2, 1, 16, 3, false},
        {"solids only", 1, 0, 0, 100, 10, false},
        // A target the vertices alone exceed (a refinement of 1 or 2) is met
        // by the least multiplier, without a word.
        {"target below the vertices", 1, 0, 5, 4, 0.001, false},
        {"target below the vertices, no real root", 1, 1, 10, 5, 0.001, false},
        {"target at the vertices", 1, 1, 10, 10, 0.001, false},
        {"boundary multiplier below the least", 0, 10, 5, 5.005, 0.001, false},
        {"target below the vertices, no solid", 0, 10, 5, 1, 0.001, false},
        {"target not a number", 1, 2, 1, std::numeric_limits<double>::quiet_NaN(), 0.001, true},
        {"infinite target", 0, 10, 5, infinity, 0.001, true},
    };
    for (const auto& c : cases) {
        // A new project for each row, or the measures of the earlier squares would be added to
        // this one.
        freshProject();
        measuredSquare(c.s, c.b, c.v);
        // The complaint about missing roots goes to standard output, so the capture has to
        // surround the call. Of these rows, only the targets that are not finite may print it.
        testing::internal::CaptureStdout();
        const double multiplier = project->calculationMultiplier(c.target);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NEAR(multiplier, c.multiplier, 1e-12) << c.what;
        EXPECT_EQ(output.find("The quadratic equation had no real roots!") != std::string::npos, c.error)
            << c.what << ": " << output;
        // Checked after the calculation, so it also shows that finding the multiplier leaves the
        // measures as they were.
        EXPECT_EQ(project->totalMeasure(), c.s + c.b + c.v) << c.what;
    }
    freshProject();
    measuredSquare(1, 2, 1);
    // The estimate is the inverse of the quadratic row above: 1*9 + 2*3 + 1 = 16.
    EXPECT_EQ(project->estimatedNodeCount(3), 16.0);

    // Vertices alone need no multiplier.
    freshProject();
    // The two vertices measure 100 together, well above the target of 7. With neither solid nor
    // boundary to refine, the answer is still 1 and not the least multiplier.
    for (double x : {0.0, 1.0}) {
        MeasuredZone* vertex = add();
        vertex->addShape(new clf::Point(x, 0.0, 0.0));
        vertex->value = 50.0;
    }
    EXPECT_EQ(project->calculationMultiplier(7.0), 1.0);
    EXPECT_EQ(project->zones0D(), 2u);
}

// The least multiplier follows the slab's size: the sample's square scaled
// to 5,000 km gets the sample's nodes, where 0.001 gave it 25 million.
TEST_F(EngineProjectTest, MultiplierScalesWithTheSlab)
{
    // Uses plain zones, so the measures come from the real geometry instead of being set by the
    // test.
    const auto square = [&](double side) {
        freshProject();
        auto* polygon = new clf::Polygon;
        for (const auto& c : {std::make_pair(0.0, 0.0), {side, 0.0}, {side, side}, {0.0, side}}) {
            auto* point = new clf::Point(c.first, c.second, 0.0);
            add<eng::Zone>()->addShape(point);
            polygon->addVertex(point);
        }
        polygon->close();
        add<eng::Zone>()->addShape(polygon);
        for (int i = 0; i < polygon->numLines(); ++i)
            add<eng::Zone>()->addShape(polygon->line(i));
    };
    square(5.0);
    const double sample = project->calculationMultiplier(500.0);
    const double nodes = project->estimatedNodeCount(sample);
    // At a side of 5 the reciprocal of the side is 0.2, and the least multiplier stays at 0.001.
    // At 5e6 the reciprocal is 2e-7, below 0.001, and becomes the least multiplier.
    EXPECT_EQ(project->leastCalculationMultiplier(), 0.001);
    square(5e6);
    // Calculated afresh for the large square; multiplied by 1e6 it should match the sample's
    // value. The tolerance of 1e-3 leaves room for the part of the estimate that does not scale.
    const double scaled = project->calculationMultiplier(500.0);
    // The edges' estimate keeps a constant of its own (0.01 per edge).
    EXPECT_NEAR(scaled * 1e6 / sample, 1.0, 1e-3);
    EXPECT_NEAR(project->estimatedNodeCount(scaled), nodes, 1e-3 * nodes);
    EXPECT_EQ(project->leastCalculationMultiplier(), 1.0 / 5e6);
}

// The least width of the outline whatever the drawing's axes: a strip at an
// angle measured as its box, a square of 707 m at 45 degrees.
TEST_F(EngineProjectTest, NarrowerSideIsTheOutlinesLeastWidthAtAnyAngle)
{
    const double pi = std::acos(-1.0);
    using Corners = std::vector<std::pair<double, double>>;
    // Turns the corners about the origin, counterclockwise for positive degrees. Lengths are kept,
    // so the expected width stays that of the unturned outline.
    const auto turned = [&](const Corners& corners, double degrees) {
        Corners result;
        for (const auto& p : corners)
            result.emplace_back(p.first * std::cos(degrees * pi / 180.0) - p.second * std::sin(degrees * pi / 180.0),
                                p.first * std::sin(degrees * pi / 180.0) + p.second * std::cos(degrees * pi / 180.0));
        return result;
    };
    const Corners strip{{0, 0}, {1000, 0}, {1000, 1}, {0, 1}};
    // The hull cuts straight from (10, 2) to (2, 10). Measured along the diagonal it reaches from
    // 0 to 12 / sqrt(2) = 6 * sqrt(2), about 8.49, which is less than the 10 of its box.
    const Corners lShape{{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}};
    // The last four corners belong to the opening. They lie inside the 10 by 6 rectangle, so they
    // leave the hull and its width of 6 unchanged.
    const Corners opening{{0, 0}, {10, 0}, {10, 6}, {0, 6}, {4, 2}, {6, 2}, {6, 4}, {4, 4}};
    struct Case {
        const char* what;
        Corners corners;
        double narrower;
    };
    const Case cases[] = {
        {"strip along x", strip, 1.0},
        {"strip at 30 degrees", turned(strip, 30), 1.0},
        {"strip at 45 degrees", turned(strip, 45), 1.0},
        // Its hull: the legs are not measured apart, as the box never did.
        {"L-shape", lShape, 6.0 * std::sqrt(2.0)},
        {"slab with an opening", opening, 6.0},
        {"slab with an opening at 45 degrees", turned(opening, 45), 6.0},
    };
    for (const Case& c : cases) {
        freshProject();
        // Vertex zones are enough here: the width is found from their points, without any polygon
        // or boundary.
        for (const auto& p : c.corners)
            add<eng::Zone>()->addShape(new clf::Point(p.first, p.second, 0.0));
        // The tolerance is relative to the width, because the turned corners carry rounding from
        // the sines and cosines.
        EXPECT_NEAR(project->outlineNarrowerSide(), c.narrower, 1e-9 * c.narrower) << c.what;
    }
    // The box's own side, to the last digit, for an outline along the axes.
    freshProject();
    for (const auto& p : strip)
        add<eng::Zone>()->addShape(new clf::Point(p.first, p.second, 0.0));
    EXPECT_EQ(project->outlineNarrowerSide(), 1.0);
}

// Follows the counters through their life: numbering new zones, being written, being read back,
// and rising when a zone brings a higher number than the project has given out.
TEST_F(EngineProjectTest, CountersNumberZonesAndRiseToNumbersRead)
{
    auto* first = new clf::Point(0, 0, 0);
    auto* second = new clf::Point(1, 0, 0);
    auto* third = new clf::Point(0, 1, 0);
    auto* polygon = new clf::Polygon;
    for (clf::Point* point : {first, second, third})
        polygon->addVertex(point);
    polygon->close();
    // The solid is made before the vertices. Each kind counts for itself, so it gets S1 and the
    // first vertex still gets V1.
    eng::Zone* solidZone = project->createZone();
    // Unlike the add helper, createZone files the zone in the parts itself and makes the project
    // its parent.
    EXPECT_EQ(project->parts()->at(0), solidZone);
    EXPECT_EQ(solidZone->parent(), project);
    solidZone->addShape(polygon);
    std::vector<eng::Zone*> made{solidZone};
    for (clf::Point* point : {first, second, third}) {
        made.push_back(project->createZone());
        made.back()->addShape(point);
    }
    for (int i = 0; i < 3; ++i)
        project->createZone()->addShape(polygon->line(i));
    EXPECT_EQ(made[0]->shortLabel(), QStringLiteral("S1"));
    EXPECT_EQ(made[1]->shortLabel(), QStringLiteral("V1"));
    EXPECT_EQ(made[2]->shortLabel(), QStringLiteral("V2"));
    EXPECT_EQ(project->zones0D(), 3u);
    EXPECT_EQ(project->zones1D(), 3u);
    EXPECT_EQ(project->zones2D(), 1u);

    // Counters are written only when not 0, the containers in their order.
    QDomDocument document;
    eng::Project empty;
    restoreHooks();
    QDomElement element = write(empty, document);
    for (const char* counter : {"vertexCounter", "boundaryCounter", "solidCounter"})
        EXPECT_FALSE(element.hasAttribute(QLatin1String(counter))) << counter;
    // Taking a number raises the counter to 1 although no solid exists, so the written counter
    // records numbers handed out and not zones present.
    empty.nextSolidNumber();
    empty.addDefaultPhysicalDefinition(new eng::PhysicalDefinition);
    empty.addPartialSafetyFactorSet(new PartialSafetyFactors(QStringLiteral("EC"), 1.35, 1.5, 1.0));
    empty.loadInfos()->add(new eng::LineLoadInfo(QStringLiteral("Wall")));
    QDomDocument full;
    element = write(empty, full);
    EXPECT_EQ(element.attribute(QStringLiteral("solidCounter")), QStringLiteral("1"));
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("vertexCounter")));
    QStringList children;
    // Walks the direct children only, so what is nested inside the containers does not appear in
    // the expected list.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    EXPECT_EQ(children, (QStringList{"clf_Project", "defaultPhysicalDefinitions_container", "psfs_container",
                                     "LoadInfos_container"}));

    // Read back; a file whose counter is below a zone's number.
    element.setAttribute(QStringLiteral("vertexCounter"), QStringLiteral("3"));
    auto* reread = new eng::Project;
    restoreHooks();
    readInto(*reread, element);
    EXPECT_EQ(reread->vertexCounter(), 3u);
    EXPECT_EQ(reread->solidCounter(), 1u);
    ASSERT_EQ(reread->partialSafetyFactors()->count(), 1);
    EXPECT_EQ(reread->partialSafetyFactors()->at(0)->name().toQString(), QStringLiteral("EC"));
    EXPECT_EQ(reread->partialSafetyFactors()->at(0)->parent(), reread);
    ASSERT_EQ(reread->loadInfos()->count(), 1);
    EXPECT_EQ(reread->loadInfos()->at(0)->name().toQString(), QStringLiteral("Wall"));
    EXPECT_EQ(reread->defaultPhysicalDefinitions()->count(), 1);
    eng::Zone* seventh = reread->createZone();
    seventh->addShape(new clf::Point(5, 5, 0));
    // The number 7 lies above the counter of 3, so the counter rises to 7 and the next vertex
    // becomes V8. The zone count stays at 1, since it counts zones and not numbers.
    seventh->setZoneCounter(7);
    EXPECT_EQ(reread->zones0D(), 1u);
    EXPECT_EQ(reread->vertexCounter(), 7u);
    eng::Zone* next = reread->createZone();
    next->addShape(new clf::Point(6, 5, 0));
    EXPECT_EQ(next->shortLabel(), QStringLiteral("V8"));
    delete reread;
    project->makeCurrent();
}

// A fraction is cut off, so "3.7" reads as 3. Text without a number, a negative value, and one
// beyond the range of a 32-bit unsigned integer (4294967295) all read as 0.
TEST_F(EngineProjectTest, CounterTextsThatAreNoWholeNumbers)
{
    const struct {
        const char* text;
        unsigned int counter;
    } cases[] = {{"12", 12}, {"3.7", 3}, {"abc", 0}, {"-2", 0}, {"99999999999", 0}};
    for (const auto& c : cases) {
        eng::Project source;
        restoreHooks();
        QDomDocument document;
        QDomElement element = write(source, document);
        element.setAttribute(QStringLiteral("vertexCounter"), QLatin1String(c.text));
        eng::Project read;
        restoreHooks();
        readInto(read, element);
        EXPECT_EQ(read.vertexCounter(), c.counter) << c.text;
        // This counter was 0 when written and so has no attribute, which also reads as 0.
        EXPECT_EQ(read.boundaryCounter(), 0u) << c.text;
    }
    project->makeCurrent();
}

TEST_F(EngineProjectTest, FactorSetsByPositionAndRemoval)
{
    Container<PartialSafetyFactors>* sets = project->partialSafetyFactors();
    EXPECT_EQ(sets->name().toQString(), QStringLiteral("psfs"));
    // Puts six sets in place, at positions 0 to 5, with "Unity" first. The first user set
    // therefore lands at position 6.
    PartialSafetyFactors::createDefaultSets(sets);
    auto* firstUser = new PartialSafetyFactors(QStringLiteral("A"), 1.35, 1.5, 1.0);
    EXPECT_TRUE(project->addPartialSafetyFactorSet(firstUser));
    EXPECT_EQ(firstUser->parent(), project);
    EXPECT_EQ(project->partialSafetyFactorSet(6), firstUser);
    EXPECT_EQ(project->indexOfPartialSafetyFactorSet(firstUser), 6u);
    // Both null arguments are refused with a message on standard output and not with an exception.
    // One capture covers the two calls.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(project->addPartialSafetyFactorSet(nullptr));
    EXPECT_EQ(project->addDefaultPhysicalDefinition(nullptr), nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("aPartialSafetyFactors is NULL"), std::string::npos);
    EXPECT_NE(output.find("aPhysicalDefinition is NULL"), std::string::npos);
    EXPECT_EQ(sets->count(), 7);
    PartialSafetyFactors stranger(QStringLiteral("S"), 1, 1, 1);
    // An unknown set gives 0, which is also the position of the first set, so the result alone
    // does not tell whether the set is in the project.
    EXPECT_EQ(project->indexOfPartialSafetyFactorSet(&stranger), 0u);
    try {
        // Seven sets make 6 the last valid position, so 7 is the first that throws.
        project->partialSafetyFactorSet(7);
        FAIL() << "no exception";
    } catch (const clf::Exception& error) {
        EXPECT_STREQ(error.message(), "Index out of range\n");
        EXPECT_EQ(error.code(), -1);
    }

    // A read-only set stays; a user set leaves without being deleted.
    PartialSafetyFactors* unity = project->partialSafetyFactorSet(0);
    EXPECT_FALSE(project->removePartialSafetyFactorSet(unity));
    EXPECT_EQ(sets->count(), 7);
    EXPECT_TRUE(project->removePartialSafetyFactorSet(firstUser));
    // Removing a set the project does not hold also returns true; the count of 6 shows that only
    // firstUser left.
    EXPECT_TRUE(project->removePartialSafetyFactorSet(&stranger));
    EXPECT_EQ(sets->count(), 6);
    // Removal handed the set back to the test, which has to delete it.
    delete firstUser;

    // "Unity", a user set, a read-only set from a file, a second user set.
    for (int i = sets->count() - 1; i > 0; --i)
        delete sets->remove(sets->at(i));
    auto* user = new PartialSafetyFactors(QStringLiteral("U1"), 1, 1, 1);
    project->addPartialSafetyFactorSet(user);
    QDomDocument document;
    PartialSafetyFactors source(QStringLiteral("File"), 1, 1, 1);
    QDomElement element = write(source, document);
    // The attribute is set in the written element because the constructor used here makes a user
    // set; reading it back gives a read-only one.
    element.setAttribute(QStringLiteral("readOnly"), QStringLiteral("true"));
    std::unique_ptr<PartialSafetyFactors> fromFile = read<PartialSafetyFactors>(element);
    ASSERT_TRUE(fromFile && fromFile->readOnly());
    // The project takes the set over, so the smart pointer must let go of it or it would be
    // deleted twice.
    project->addPartialSafetyFactorSet(fromFile.release());
    project->addPartialSafetyFactorSet(new PartialSafetyFactors(QStringLiteral("U2"), 1, 1, 1));
    // Taken once all the sets exist. The list is two shorter afterwards, matching U1 and U2: this
    // bulk removal deletes the sets, where removing a single one leaves it to the caller.
    const int before = clf::List::instance().size();
    project->removeUserPartialSafetyFactorSets();
    EXPECT_EQ(namesOf(sets), (QStringList{"Unity", "File"}));
    EXPECT_EQ(clf::List::instance().size(), before - 2);
}

// Covers two ways for a definition to leave the defaults. Removing the void ones goes by name,
// while removing a given one is refused if a zone holds it directly or through a definition
// derived from it.
TEST_F(EngineProjectTest, DefaultDefinitionsLeaveUnlessAZoneUsesThem)
{
    const auto named = [](const char* name) {
        auto* definition = new eng::PhysicalDefinition;
        definition->setName(QString::fromLatin1(name));
        return definition;
    };
    std::vector<eng::PhysicalDefinition*> all;
    // The name is compared with case. Both "Void" entries go in a single call, "void" stays, and a
    // second call finds nothing and returns false.
    for (const char* name : {"Void", "Void", "void", "Slab"})
        all.push_back(project->addDefaultPhysicalDefinition(named(name)));
    EXPECT_TRUE(project->removeVoidDefinitions());
    EXPECT_FALSE(project->removeVoidDefinitions());
    EXPECT_EQ(project->defaultPhysicalDefinitions()->count(), 2);
    EXPECT_EQ(project->defaultPhysicalDefinitions()->at(0), all[2]);
    // Removed definitions are not deleted by the project, so the test frees them.
    delete all[0];
    delete all[1];

    eng::PhysicalDefinition* slab = all[3];
    eng::PhysicalDefinition* master = project->addDefaultPhysicalDefinition(named("Master"));
    eng::PhysicalDefinition* derived = named("Derived");
    // The derived definition is not among the defaults. Only its link to the master, together with
    // the zone holding it, keeps the master from being removed.
    derived->setMaster(master);
    eng::Zone* zone = solid({{0, 0}, {1, 0}, {0, 1}});
    zone->addPhysicalDefinition(slab);
    zone->addPhysicalDefinition(derived);
    eng::PhysicalDefinition* unused = all[2];
    eng::PhysicalDefinition stranger;

    const struct {
        const char* what;
        eng::PhysicalDefinition* definition;
        bool removed;
    } cases[] = {
        {"held by a zone", slab, false},
        {"master of one a zone holds", master, false},
        {"unused default", unused, true},
        {"not a default", &stranger, true},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that a refusal in an earlier row is not taken for one in this
        // row.
        messages.clear();
        const int count = project->defaultPhysicalDefinitions()->count();
        EXPECT_EQ(project->removePhysicalDefinition(c.definition), c.removed) << c.what;
        EXPECT_EQ(messages,
                  c.removed ? QStringList() : QStringList{"Cannot delete this as it is being used in the project."})
            << c.what;
        // Removing the stranger succeeds but must leave the count of defaults alone, as it was
        // never one of them.
        const bool wasDefault = c.definition != &stranger;
        EXPECT_EQ(project->defaultPhysicalDefinitions()->count(), count - (c.removed && wasDefault ? 1 : 0))
            << c.what;
    }
    // Taken off the zone before it is deleted, so the zone is not left pointing at a freed
    // definition.
    zone->removePhysicalDefinition(derived);
    delete derived;
    delete unused;
}

// Support type 8 stays on a boundary while solids lie on both sides of it. Once one solid is gone
// and the adjacency is rebuilt, the boundary falls back to type 0, "Free".
TEST_F(EngineProjectTest, KnifeEdgeNeedsASolidOnEachSide)
{
    // A static switch shared by all zones; the internal and external names checked below are read
    // with it on.
    eng::Zone::setDistinguishBoundaryNames(true);
    eng::Zone* left = solid({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    eng::Zone* right = solid({{4, 0}, {8, 0}, {8, 3}, {4, 3}});
    eng::Zone* shared = boundaryOf(left, 4, 0, 4, 3);
    ASSERT_NE(shared, nullptr);
    shared->setSupportTypeIndex(8);
    project->rebuildZoneAdjacency();
    EXPECT_EQ(shared->supportTypeIndex(), 8);
    EXPECT_EQ(shared->kindName(), QStringLiteral("Internal Boundary"));
    EXPECT_EQ(shared->adjacentBodies()->count(), 2);
    // A shared corner lists both solids and its three boundaries, once each.
    eng::Zone* corner = vertexAt(4, 0);
    // Five is the two solids plus three boundaries: the bottom side of each rectangle and the side
    // they share. The shared side counts once although it borders both.
    ASSERT_EQ(corner->adjacentBodies()->count(), 5);
    EXPECT_TRUE(corner->isAdjacentBody(left));
    EXPECT_TRUE(corner->isAdjacentBody(right));
    int boundaries = 0;
    for (int i = 0; i < 5; ++i)
        boundaries += dynamic_cast<eng::Zone*>(corner->adjacentBodies()->at(i))->isBoundary() ? 1 : 0;
    EXPECT_EQ(boundaries, 3);

    project->parts()->remove(right);
    delete right;
    // The adjacency is worked out anew after the solid has left, and the checks below read that
    // result.
    project->rebuildZoneAdjacency();
    EXPECT_EQ(shared->adjacentBodies()->count(), 1);
    EXPECT_TRUE(shared->isFreeBoundary());
    EXPECT_EQ(shared->supportTypeIndex(), 0);
    EXPECT_EQ(shared->supportType(), QStringLiteral("Free"));
    EXPECT_EQ(shared->kindName(), QStringLiteral("External Boundary"));
}

// Two boxes are compared: the zone box takes in the points of vertex zones, while the project's
// general box also covers the far boundary.
TEST_F(EngineProjectTest, ZoneBoxHoldsOnlyVertexPoints)
{
    solid({{0, 0}, {4, 0}, {0, 3}});
    vertexAt(10, -2);
    // A boundary reaching further than any vertex zone; its ends are filed
    // in it, outside its region.
    eng::Zone* far = newZone();
    auto* a = new clf::Point(-7, 0, 0);
    auto* b = new clf::Point(-7, 9, 0);
    // Calling the base version by name files the points in the boundary zone without going through
    // the zone's own addShape.
    far->clf::Part::addShape(a);
    far->clf::Part::addShape(b);
    far->addShape(new clf::StraightLine(a, b));
    ASSERT_TRUE(far->isBoundary());
    project->updateBoundingBox();
    const clf::BoundingBox box = project->zoneBoundingBox();
    // The triangle spans 0 to 4 by 0 to 3, and the lone vertex at (10, -2) stretches this to 0 to
    // 10 by -2 to 3. The boundary's x of -7 and y of 9 must not show.
    EXPECT_EQ(box.minX(), 0.0);
    EXPECT_EQ(box.maxX(), 10.0);
    EXPECT_EQ(box.minY(), -2.0);
    EXPECT_EQ(box.maxY(), 3.0);
    EXPECT_EQ(project->boundingBox().minX(), -7.0);
}

// Reading into an open project must first drop the load definitions it has, and loads bound to
// them must lose the link so that they do not point at something gone.
TEST_F(EngineProjectTest, ReadingAFileDropsTheOpenProjectsLoadDefinitions)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("file.zelk"));
    {
        auto* own = new eng::PointLoadInfo(QStringLiteral("FileOwn"));
        project->loadInfos()->add(own);
        bool compress = false;
        ASSERT_TRUE(project->writeFile(file, compress));
    }
    const struct {
        const char* what;
        QString file;
        QStringList after;
    } cases[] = {
        {"project file", file, {"FileOwn"}},
        {"XML import", folder.filePath(QStringLiteral("outline.xml")), {}},
    };
    for (const auto& c : cases) {
        auto* open = new eng::Project;
        restoreHooks();
        auto* previous = new eng::PointLoadInfo(QStringLiteral("Previous"));
        open->loadInfos()->add(previous);
        // Lives on the stack and outlasts the definition it is bound to, which makes it the
        // witness that the link was cleared.
        eng::PointLoad bound(previous, geometry::Point(0, 0, 0));
        open->readFile(c.file);
        QStringList names;
        for (int i = 0; i < open->loadInfos()->count(); ++i)
            names << open->loadInfos()->at(i)->name().toQString();
        EXPECT_EQ(names, c.after) << c.what;
        EXPECT_EQ(bound.info(), nullptr) << c.what;
        delete open;
        restoreHooks();
    }
    project->makeCurrent();
}

// One unlock calls deleteOwnedObjects exactly once on each of the two zones; a count of 2 would
// mean that a zone was visited twice.
TEST_F(EngineProjectTest, UnlockDropsEveryZonesOwnedObjects)
{
    auto* first = add<DeletingZone>();
    auto* second = add<DeletingZone>();
    first->addShape(new clf::Point(0, 0, 0));
    second->addShape(new clf::Point(1, 0, 0));
    project->unlock();
    EXPECT_EQ(first->drops, 1);
    EXPECT_EQ(second->drops, 1);
}

} // namespace
