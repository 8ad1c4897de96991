// The solids of a solved DLO project: each solid zone finds them once per
// scenario and moves them for the deformed view; the project shows contour
// plots, reacts to a change of scenario and turns the slider's percentage
// into a deformation.
#include "ult/app/UltApplication.h"

#include "dlo/Discontinuity.h"
#include "dlo/DloHooks.h"
#include "dlo/LineContactList.h"
#include "dlo/Node.h"
#include "dlo/Project.h"
#include "dlo/Solid.h"
#include "dlo/Zone.h"
#include "eng/PhysicalDefinition.h"
#include "lo/Node.h"

#include "geometry/Transformation.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/scene/Base.h"
#include "mpl/Constraint.h"
#include "mpl/Problem.h"
#include "obj/BaseSupport.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "shape/scene/Annotation.h"
#include "shape/scene/Shape.h"
#include "ult/CalculationPoint.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// The action record every discontinuity of the test gives.
clf::Transformation actionRecord(1, 2, 0, 0, 0, 0);

// A discontinuity of the test: always active, with a fixed motion.
class ActiveDiscontinuity : public dlo::Discontinuity {
public:
    using dlo::Discontinuity::Discontinuity;
    bool isActive(bool) const override { return true; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}
    clf::Transformation* transformation() override { return new clf::Transformation(0.01, 0.02, 0, 0, 0, 0.01); }
    clf::Transformation* discontinuityTransformation() override { return new clf::Transformation(); }
    clf::Transformation* potentialTransformation() override { return new clf::Transformation(actionRecord); }
};

// Counts what the zone's display is told.
class CountingScene : public so::Base {
public:
    void hide() override { ++hidden; }
    void show() override { ++shown; }
    int hidden = 0;
    int shown = 0;
};

// The scene object of a region polygon, recording its switch: shown
// (child 1, the undeformed region) or hidden (child 0, the solids instead).
class RegionScene : public so::Shape {
public:
    RegionScene(clf::Object* region, std::vector<std::pair<clf::Shape*, int>>& switches)
        : so::Shape(region), switches_(switches)
    {
    }

protected:
    void applyDrawStyle(int style) override
    {
        switches_.push_back({dynamic_cast<clf::Shape*>(object()), style == invisibleStyle ? 0 : 1});
    }

private:
    std::vector<std::pair<clf::Shape*, int>>& switches_;
};

class SquareZone : public dlo::Zone {
public:
    using dlo::Zone::Zone;
    void adoptScene(so::Base* scene) { setSceneObjectPointer(scene); }
    double selfWeightFactor() const override { return unitWeight; }
    // Three report columns, the second not in the CSV; four values, the last
    // without a column.
    dlo::EdgeActionColumns addEdgeActionColumns(dlo::EdgeActionColumns input) override
    {
        if (!withColumns)
            return input;
        input.second.push_back({QStringLiteral("Torque"), QStringLiteral("kNm/m"), true, true});
        input.second.push_back({QStringLiteral("Hidden"), QStringLiteral("x"), false, true});
        input.second.push_back({QStringLiteral("Twist"), QStringLiteral("rad"), true, false});
        return input;
    }
    dlo::EdgeActionValues addEdgeActions(dlo::EdgeActionValues input, dlo::LineContact*, double&, double&, double&,
                                         double&, double&, double&, double&) override
    {
        if (withColumns)
            input.second = {{1.23456789, 0}, {5.0, 0}, {1e-12, 0}, {9.0, 0}};
        return input;
    }
    bool hasNonZeroLoad() const override { return loaded; }
    double unitWeight = 0.0;
    bool withColumns = false;
    bool loaded = false;
};

// A load marker as the scene layer places them.
class Marker : public so::Annotation {
public:
    so::Annotation* clone() const override { return new Marker(*this); }
};

class Form : public ulttest::RecordingForm {
public:
    bool isSolved() const override { return solved; }
    bool solved = false;
};

class SolidsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        ult::Matrix::deleteInstance();
        application = std::make_unique<ulttest::LayerApplication>(count, arguments);
        form = new Form;
        application->form(form);
        project = new dlo::Project(4);
        application->setProject(project);
        project->setLoadCaseCount(1);
        loadCase = project->loadCase(1);
        project->setCurrentLoadCase(loadCase);
        loadCase->attachProblem();
        ult::Matrix::instance()->setCurrentProblem(loadCase->problem());
        // Only the zones' region polygons get scene objects.
        clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
        clf::kernelHooks().createSceneObject = [this](clf::Shape* shape) -> so::Base* {
            if (dynamic_cast<clf::Polygon*>(shape) && !dynamic_cast<dlo::Solid*>(shape))
                return new RegionScene(shape, switches);
            return nullptr;
        };
        dlo::dloHooks().showContourGrid = [this](const std::vector<dlo::ContourRow>& given) { rows = given; };
    }
    void TearDown() override
    {
        actionRecord = clf::Transformation(1, 2, 0, 0, 0, 0);
        application.reset();
        clf::KernelHooks::reset();
        ult::Matrix::deleteInstance();
        dlo::DloHooks::reset();
        clf::KernelHooks::reset();
        dlo::Zone::setSolidQuestionRefused(false);
        clf::Settings::level = "ult";
    }

    // A solid zone on the square from (0, 0) with side 2: its sides and
    // diagonals are active discontinuities between four corner nodes and a
    // node in the centre.
    SquareZone* squareZone(bool withLines = true, eng::PhysicalDefinition* definition = nullptr)
    {
        auto* zone = new SquareZone(definition);
        project->parts()->add(zone);
        auto* outline = new clf::Polygon;
        for (const auto& corner : {std::pair<double, double>{0, 0}, {2, 0}, {2, 2}, {0, 2}})
            outline->addVertex(geometry::Point(corner.first, corner.second, 0.0));
        outline->close();
        zone->addShape(outline);
        // The mechanism's display factor is measured on the model's box.
        project->updateBoundingBox();
        switches.clear();
        if (!withLines)
            return zone;
        std::map<std::pair<int, int>, dlo::Node*> nodes;
        auto node = [&](int x, int y) {
            dlo::Node*& made = nodes[{x, y}];
            if (!made) {
                auto* point = new ult::CalculationPoint(x, y, 0.0, 0);
                zone->ownCalculationPoint(point);
                made = new dlo::Node(point);
                zone->nodes()->add(made);
                zone->ownNode(made);
            }
            return made;
        };
        const int lines[][4] = {{0, 0, 2, 0}, {2, 0, 2, 2}, {2, 2, 0, 2}, {0, 2, 0, 0},
                                {0, 0, 1, 1}, {1, 1, 2, 2}, {2, 0, 1, 1}, {1, 1, 0, 2}};
        for (const auto& line : lines)
            zone->connections()->add(new ActiveDiscontinuity(node(line[0], line[1]), node(line[2], line[3])));
        return zone;
    }
    // The post-processing of a solved scenario, as the solve loop runs it.
    void solve()
    {
        loadCase->problem()->setStatus(1);
        loadCase->status();
    }
    // What a new solve does first: the results go, the zones build anew (which
    // clears their marks) and the scenario takes a problem again.
    void clearResults(SquareZone* zone)
    {
        loadCase->clearResults();
        zone->setSolidsIdentified(0, false);
        loadCase->attachProblem();
        ult::Matrix::instance()->setCurrentProblem(loadCase->problem());
    }
    int storedStatus() const { return loadCase->clf::LoadCase::status(); }

    std::unique_ptr<ulttest::LayerApplication> application;
    Form* form = nullptr;
    dlo::Project* project = nullptr;
    ult::LoadCase* loadCase = nullptr;
    std::vector<std::pair<clf::Shape*, int>> switches;
    std::vector<dlo::ContourRow> rows;
    // Outlive the application, whose zones refer to them.
    std::vector<std::unique_ptr<eng::PhysicalDefinition>> definitions;
};

TEST_F(SolidsTest, ASolidZoneFindsItsSolidsOncePerScenarioAndAgainAfterANewBuild)
{
    SquareZone* zone = squareZone();
    solve();
    EXPECT_EQ(storedStatus(), 2);
    EXPECT_TRUE(zone->solidsIdentified(0));
    dlo::LineContactList* first = zone->lineContactList(0);
    ASSERT_NE(first, nullptr);
    // Four triangles and the ground, held by the scenario.
    EXPECT_EQ(loadCase->solids()->count(), 5);
    EXPECT_DOUBLE_EQ(loadCase->deformationScaleMax(), 3.0);
    int bounded = 0;
    for (int i = 0; i < loadCase->solids()->count(); ++i) {
        auto* solid = dynamic_cast<dlo::Solid*>(loadCase->solids()->at(i));
        ASSERT_NE(solid, nullptr);
        EXPECT_TRUE(solid->transformationKnown());
        if (solid->area() > 0.0) {
            ++bounded;
            EXPECT_EQ(solid->zone(), zone);
        }
    }
    EXPECT_EQ(bounded, 4);

    zone->identifySolids();
    EXPECT_EQ(zone->lineContactList(0), first);
    EXPECT_EQ(loadCase->solids()->count(), 5);

    // The scenario's file element holds none of them.
    QDomDocument document;
    const QDomElement written = loadCase->writeXml(document, document.createElement(QStringLiteral("x")), false);
    document.appendChild(written);
    EXPECT_FALSE(document.toString().isEmpty());
    EXPECT_FALSE(document.toString().contains(QStringLiteral("dlo_Solid")));

    // The project's view moves the solids by the scale it shows, and back.
    dlo::Solid* moved = nullptr;
    for (int i = 0; i < loadCase->solids()->count() && !moved; ++i)
        if (auto* solid = dynamic_cast<dlo::Solid*>(loadCase->solids()->at(i)); solid->area() > 0.0)
            moved = solid;
    const geometry::Point before(moved->point(0)->x(), moved->point(0)->y(), moved->point(0)->z());
    for (const double scale : {1.0, 0.0}) {
        switches.clear();
        project->viewDeformation(&scale);
        EXPECT_DOUBLE_EQ(project->viewedDeformation(), scale);
        const double distance = moved->point(0)->distance(before);
        if (scale == 0.0) {
            EXPECT_NEAR(distance, 0.0, 1e-12);
        } else {
            EXPECT_GT(distance, 1e-6);
            // The solids stand in for the region.
            ASSERT_FALSE(switches.empty());
            EXPECT_EQ(switches.back().second, 0);
        }
    }

    // A new build clears the marks: the next post-processing finds them anew.
    clearResults(zone);
    solve();
    EXPECT_NE(zone->lineContactList(0), nullptr);
    EXPECT_EQ(loadCase->solids()->count(), 5);
}

// Run under AddressSanitizer by scripts/sanitize.sh: the lists, their
// segments, crossings and frames and the solids go in any order.
TEST_F(SolidsTest, IdentifyClearSolveIdentifyAndDestroyReleaseEverythingOnce)
{
    SquareZone* zone = squareZone();
    solve();
    ASSERT_NE(zone->lineContactList(0), nullptr);
    clearResults(zone);
    solve();
    // Replaced while its solids live: they keep their outlines only.
    zone->setSolidsIdentified(0, false);
    zone->identifySolids();
    EXPECT_EQ(loadCase->solids()->count(), 10);
    const double full = 1.0;
    project->viewDeformation(&full);
    // The zone goes first, the scenario's solids after it.
    project->parts()->remove(zone);
    delete zone;
    EXPECT_EQ(loadCase->solids()->count(), 10);
    for (int i = 0; i < loadCase->solids()->count(); ++i) {
        auto* solid = dynamic_cast<dlo::Solid*>(loadCase->solids()->at(i));
        EXPECT_EQ(solid->lineContactList(), nullptr);
        EXPECT_EQ(solid->numberOfContacts(), 0);
    }
}

TEST_F(SolidsTest, OnlySolidZonesIdentify)
{
    auto* boundary = new SquareZone;
    project->parts()->add(boundary);
    boundary->addShape(new clf::Point(0.0, 0.0, 0.0));
    solve();
    EXPECT_FALSE(boundary->solidsIdentified(0));
    EXPECT_EQ(boundary->lineContactList(0), nullptr);
    EXPECT_EQ(loadCase->solids()->count(), 0);
}

TEST_F(SolidsTest, TheDeformedViewNeedsASolvedProblemAndTheScenariosSolids)
{
    SquareZone* zone = squareZone(false);
    testing::internal::CaptureStdout();
    zone->viewDeformation(1.0);
    EXPECT_TRUE(switches.empty()); // the problem is not solved

    loadCase->problem()->setStatus(1);
    zone->viewDeformation(1.0);
    EXPECT_TRUE(switches.empty()); // the solids have not been looked for

    solve(); // a zone without lines finds no solid, but gets a list
    testing::internal::GetCapturedStdout();
    ASSERT_NE(zone->lineContactList(0), nullptr);

    // A zone made after the post-processing has none.
    SquareZone* other = squareZone(false);
    testing::internal::CaptureStdout();
    other->viewDeformation(1.0);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("The solids have not been created for this zone/loadcase"), std::string::npos);
    ASSERT_FALSE(switches.empty());
    EXPECT_EQ(switches.back().second, 1);
    EXPECT_EQ(switches.back().first, other->regionShapes().front());

    switches.clear();
    zone->viewDeformation(1.0);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches.back().second, 0);
}

TEST_F(SolidsTest, ANonZeroDeformationHidesZonesWhoseSupportDoesNotHoldTheMechanism)
{
    struct Case {
        int support;
        int hiddenAtOne;
    };
    // Free, Symmetry, Simple, Fixed, Customized.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{3, 1}, Case{4, 0}, Case{5, 1}}) {
        SquareZone* zone = squareZone(false);
        auto* scene = new CountingScene;
        zone->adoptScene(scene);
        zone->support()->setType(c.support);
        switches.clear();
        zone->updateDeformedDisplay(1.0);
        EXPECT_EQ(scene->hidden, c.hiddenAtOne) << c.support;
        zone->updateDeformedDisplay(0.0);
        EXPECT_EQ(scene->shown, 1) << c.support;
        ASSERT_EQ(switches.size(), 1u) << c.support; // not locked: the region is shown
        EXPECT_EQ(switches.front().second, 1);
    }
}

TEST_F(SolidsTest, UnlockAndAChangeOfScenarioBringBackTheZonesADeformedViewHid)
{
    // Above the threshold the change of scenario only shows the zones.
    project->setRefinement(1001);
    for (const bool unlock : {true, false}) {
        SquareZone* zone = squareZone(false);
        auto* scene = new CountingScene;
        zone->adoptScene(scene);
        zone->support()->setType(3); // Simple
        zone->updateDeformedDisplay(1.0);
        ASSERT_EQ(scene->hidden, 1);
        switches.clear();
        if (unlock)
            project->unlock();
        else
            project->currentLoadCaseChanged();
        EXPECT_EQ(scene->shown, 1) << unlock;
        ASSERT_FALSE(switches.empty()) << unlock;
        EXPECT_EQ(switches.back().second, 1) << unlock;
    }
}

TEST_F(SolidsTest, TheIdentificationQuestionComesOnlyAboveTheThresholdAndNotAfterANo)
{
    SquareZone* zone = squareZone(false);
    project->setLocked(true);
    form->solved = true;
    ult::Settings::instance()->setAnimateAfterSolveThreshold(1000);
    int asked = 0;
    int answer = 1; // No
    clf::kernelHooks().messageBoxButtons = [&](int, const QString& text, const QStringList& buttons) {
        ++asked;
        EXPECT_EQ(text, QStringLiteral("Calculations to allow the identification of solids and the display of "
                                       "diagrams may take some time. Do you wish to proceed?"));
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
        return answer;
    };
    project->setRefinement(1000);
    zone->highlight();
    EXPECT_EQ(asked, 0);

    project->setRefinement(1001);
    zone->highlight();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(dlo::Zone::solidQuestionRefused());
    answer = 0;
    zone->highlight();
    EXPECT_EQ(asked, 1);

    // Not asked either once the scenario's solids exist.
    dlo::Zone::setSolidQuestionRefused(false);
    solve();
    zone->highlight();
    EXPECT_EQ(asked, 1);
    project->setLocked(false);
}

// ---- the project's display

// Records the deformations the project is asked to show.
class RecordingProject : public dlo::Project {
public:
    RecordingProject() : dlo::Project(4) {}
    void viewDeformation(const double* scale) override
    {
        views.push_back(scale ? *scale : -1.0);
        dlo::Project::viewDeformation(scale);
    }
    std::vector<double> views;
};

TEST_F(SolidsTest, TheSliderGivesAFractionAndAChangeOfScenarioShowsItUndeformedBelowTheThreshold)
{
    auto* recording = new RecordingProject;
    application->setProject(recording);
    project = recording;
    project->setLoadCaseCount(1);
    loadCase = project->loadCase(1);
    project->setCurrentLoadCase(loadCase);
    loadCase->attachProblem();
    ult::Matrix::instance()->setCurrentProblem(loadCase->problem());
    squareZone(false);

    recording->update_display(50.0);
    recording->update_display(100.0);
    EXPECT_EQ(recording->views, (std::vector<double>{0.5, 1.0}));

    ult::Settings::instance()->setAnimateAfterSolveThreshold(1000);
    struct Case {
        unsigned int target;
        bool solved;
        std::size_t views;
        std::size_t switches;
    };
    const Case cases[] = {
        {1000, false, 1, 1}, // zones shown, then the scenario at deformation 0
        {1001, false, 0, 1}, // zones shown only
        {1000, true, 0, 0},  // its solids exist: nothing changes
    };
    for (const Case& c : cases) {
        if (c.solved)
            solve();
        project->setRefinement(c.target);
        recording->views.clear();
        switches.clear();
        recording->currentLoadCaseChanged();
        EXPECT_EQ(recording->views.size(), c.views) << c.target << c.solved;
        if (c.views) {
            EXPECT_DOUBLE_EQ(recording->views.front(), 0.0);
        }
        ASSERT_GE(switches.size(), c.switches) << c.target << c.solved;
        if (c.switches) {
            EXPECT_EQ(switches.front().second, 1);
        }
    }

    switches.clear();
    recording->unlock();
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches.front().second, 1);
}

TEST_F(SolidsTest, ContourRowsTakeOnePerCalculationPointAndTheTermOfTheType)
{
    SquareZone* zone = squareZone(false);
    auto* point = new ult::CalculationPoint(1.0, 2.0, 0.5, 7);
    zone->ownCalculationPoint(point);
    point->constraint(1)->setDualValue(10.0);
    point->constraint(2)->setDualValue(20.0);
    point->constraint(4)->setDualValue(30.0);
    for (int k = 0; k < 2; ++k) {
        auto* node = new dlo::Node(point);
        zone->nodes()->add(node);
        zone->ownNode(node);
    }
    // A node of the layer below has no part in the plot.
    auto* layout = new lo::Node;
    zone->nodes()->add(layout);
    zone->ownNode(layout);
    for (const std::pair<int, double>& c : {std::pair<int, double>{1, 10.0}, {2, 20.0}, {3, 30.0}, {4, 0.0}}) {
        rows.clear();
        project->processNodes(c.first);
        ASSERT_EQ(rows.size(), 1u) << c.first;
        EXPECT_DOUBLE_EQ(rows.front().x, 1.0);
        EXPECT_DOUBLE_EQ(rows.front().y, 2.0);
        EXPECT_DOUBLE_EQ(rows.front().z, 0.5);
        EXPECT_DOUBLE_EQ(rows.front().value, c.second) << c.first;
    }
}

// ---- the report of a found solid

dlo::Solid* firstBoundedSolid(ult::LoadCase* loadCase)
{
    for (int i = 0; i < loadCase->solids()->count(); ++i)
        if (auto* solid = dynamic_cast<dlo::Solid*>(loadCase->solids()->at(i)); solid && solid->area() > 0.0)
            return solid;
    return nullptr;
}

TEST_F(SolidsTest, CsvColumnsOfTheZoneAppearOnlyWithTheirFlag)
{
    SquareZone* zone = squareZone();
    zone->withColumns = true;
    solve();
    dlo::Solid* solid = firstBoundedSolid(loadCase);
    ASSERT_NE(solid, nullptr);
    const QStringList lines = solid->csvReport().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4); // the header and a triangle's three segments
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("Length (m), Torque kNm/m, Twist rad"))) << lines[0].toStdString();
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral(", 1.2346, 0"))) << lines[i].toStdString();
    EXPECT_EQ(lines[1].count(QLatin1Char(',')), 10);
}

TEST_F(SolidsTest, ASelfWeightFactorOfZeroGivesNoBodyForces)
{
    actionRecord = clf::Transformation(); // faces carry nothing
    struct Case {
        double unitWeight;
        QString selfWeight;
        int errors;
    };
    for (const Case& c : {Case{0.0, QStringLiteral("0"), 0}, Case{1.0, QStringLiteral("unavailable"), 1}}) {
        SquareZone* zone = squareZone();
        zone->unitWeight = c.unitWeight;
        clearResults(zone);
        solve();
        project->setCriticalScenarioNumber(1);
        dlo::Solid* solid = firstBoundedSolid(loadCase);
        ASSERT_NE(solid, nullptr);
        QStringList lists[8];
        QString texts[5];
        testing::internal::CaptureStdout();
        solid->getReportData(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7],
                             texts[0], texts[1], texts[2], texts[3], texts[4]);
        const QString output = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_EQ(output.count(QStringLiteral("equilibrium not satisfied")), c.errors) << c.unitWeight;
        EXPECT_EQ(texts[0], c.selfWeight) << c.unitWeight;
        EXPECT_EQ(texts[1], QStringLiteral("0")) << c.unitWeight;
        EXPECT_EQ(texts[3], QStringLiteral("0")) << c.unitWeight;
        EXPECT_EQ(lists[0].size(), 3) << c.unitWeight;
        project->parts()->remove(zone);
        delete zone;
    }
}

TEST_F(SolidsTest, SolidsTakeTheZonesColoursWithWhiteEdges)
{
    // The zone refers to its definitions; the project's defaults would own them.
    definitions.push_back(std::make_unique<eng::PhysicalDefinition>());
    eng::PhysicalDefinition* definition = definitions.back().get();
    definition->setColor(new clf::Color(10, 20, 30, 255));
    SquareZone* zone = squareZone(true, definition);
    solve();
    dlo::Solid* solid = firstBoundedSolid(loadCase);
    ASSERT_NE(solid, nullptr);
    ASSERT_EQ(solid->colorCount(0), 1);
    EXPECT_EQ(solid->colorsBegin(0).front()->red(), 10);
    EXPECT_EQ(solid->edgeColorText().toQString(), QStringLiteral("255, 255, 255, 255"));
    Q_UNUSED(zone)
}

TEST_F(SolidsTest, SolidsTakeTheMarkersOfLoadedEdgesAlongTheirFacesAndMoveThem)
{
    SquareZone* zone = squareZone();
    auto* bottom = dynamic_cast<clf::StraightLine*>(
        dynamic_cast<clf::Polygon*>(zone->regionShapes().front())->line(0));
    ASSERT_NE(bottom, nullptr);
    // The bottom edge belongs to a loaded boundary zone and carries markers.
    auto* boundary = new SquareZone;
    project->parts()->add(boundary);
    boundary->loaded = true;
    clf::Object* owner = bottom->thisObject();
    bottom->setThisObject(boundary);
    bottom->placeMarkers(Marker(), clf::Color(0, 0, 0, 255), geometry::Vector(0, 0, 0));
    ASSERT_NE(bottom->markers(), nullptr);
    const std::size_t placed = bottom->markers()->size();
    ASSERT_GT(placed, 0u);

    solve();
    std::size_t taken = 0;
    dlo::Solid* carrier = nullptr;
    for (int i = 0; i < loadCase->solids()->count(); ++i) {
        auto* solid = dynamic_cast<dlo::Solid*>(loadCase->solids()->at(i));
        taken += solid->attachedMarkers().size();
        if (!solid->attachedMarkers().empty())
            carrier = solid;
    }
    // Only the triangle on the bottom edge, and each marker once.
    EXPECT_EQ(taken, placed);
    ASSERT_NE(carrier, nullptr);
    for (so::Annotation* marker : *bottom->markers())
        EXPECT_TRUE(marker->currentLoadCaseFlag());

    so::Annotation* first = carrier->attachedMarkers().front();
    const double x = first->point().x();
    carrier->translateWithDiagrams(geometry::Vector(1.0, 0.0, 0.0));
    EXPECT_DOUBLE_EQ(first->point().x(), x + 1.0);

    // Gone with the scenario's results, the solid gives them back.
    clearResults(zone);
    for (so::Annotation* marker : *bottom->markers())
        EXPECT_FALSE(marker->currentLoadCaseFlag());
    bottom->setThisObject(owner);
}

} // namespace
