// The mechanism view of a load case: the zones' region polygons give way to
// the deformed solids when the case has them, and come back with an error
// line when it has none.
#include "UltApplication.h"

#include "ult/LimitAnalysisClasses.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Zone.h"

#include "kernelObj/KernelHooks.h"
#include "mpl/Problem.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/scene/Shape.h"

#include <initializer_list>
#include <utility>

namespace {

using ulttest::UltAppTest;

// A scene shape that keeps the draw styles it is given (-1 invisible, 0 filled).
class StyleShape : public so::Shape {
public:
    explicit StyleShape(clf::Object* object)
        : so::Shape(object)
    {
    }
    std::vector<int> styles;

protected:
    void applyDrawStyle(int style) override { styles.push_back(style); }
};

class ViewZone : public ult::Zone {
public:
    void updateColor() override
    {
        ++colourUpdates;
        ult::Zone::updateColor();
    }
    void viewDeformation() override { ++deformedViews; }
    int colourUpdates = 0;
    int deformedViews = 0;
};

class ViewLoadCase : public ult::LoadCase {
public:
    void setLoadsVisible(const bool& visible) override { loadsVisible.push_back(visible); }
    void setStoredStatus(int status) { setStatus(status); }
    std::vector<bool> loadsVisible;
};

class MechanismViewTest : public UltAppTest {
protected:
    void SetUp() override
    {
        UltAppTest::SetUp();
        ult::registerLimitAnalysisClasses();
        ult::Matrix::deleteInstance();
        clf::KernelHooks& hooks = clf::kernelHooks();
        savedEnabled = hooks.sceneObjectsEnabled;
        savedFactory = hooks.createSceneObject;
        hooks.sceneObjectsEnabled = [] { return true; };
        hooks.createSceneObject = [](clf::Shape* shape) -> so::Base* { return new StyleShape(shape); };
    }
    void TearDown() override
    {
        clf::KernelHooks& hooks = clf::kernelHooks();
        hooks.sceneObjectsEnabled = savedEnabled;
        hooks.createSceneObject = savedFactory;
        ult::Matrix::deleteInstance();
        UltAppTest::TearDown();
    }

    // A solid zone of the polygon; each corner is a vertex zone of its own.
    ViewZone* solid(std::initializer_list<std::pair<double, double>> corners)
    {
        auto* polygon = new clf::Polygon;
        for (const auto& c : corners) {
            auto* vertex = new ViewZone;
            project->parts()->add(vertex);
            auto* point = new clf::Point(c.first, c.second, 0.0);
            vertex->addShape(point);
            vertices.push_back(vertex);
            polygon->addVertex(point);
        }
        polygon->close();
        auto* zone = new ViewZone;
        project->parts()->add(zone);
        zone->addShape(polygon);
        return zone;
    }
    static StyleShape* sceneOf(eng::Zone* zone)
    {
        const std::vector<clf::Shape*> shapes = zone->regionShapes();
        return shapes.empty() ? nullptr : dynamic_cast<StyleShape*>(shapes.front()->sceneObject());
    }
    ViewLoadCase* addLoadCase()
    {
        auto* loadCase = new ViewLoadCase;
        project->loadCases()->add(loadCase);
        return loadCase;
    }
    static QString captured(const std::function<void()>& action)
    {
        testing::internal::CaptureStdout();
        action();
        return QString::fromStdString(testing::internal::GetCapturedStdout());
    }

    std::vector<ViewZone*> vertices;
    std::function<bool()> savedEnabled;
    std::function<so::Base*(clf::Shape*)> savedFactory;
};

TEST_F(MechanismViewTest, RegionPolygonsAreHiddenAndShownWithTheirColour)
{
    ViewZone* first = solid({{0, 0}, {1, 0}, {1, 1}});
    ViewZone* second = solid({{2, 0}, {3, 0}, {3, 1}});
    StyleShape* firstScene = sceneOf(first);
    StyleShape* secondScene = sceneOf(second);
    ASSERT_TRUE(firstScene && secondScene);
    StyleShape* corner = sceneOf(vertices.front());
    ASSERT_NE(corner, nullptr);
    const int coloured = first->colourUpdates;

    project->showZoneRegions(false);
    EXPECT_EQ(firstScene->styles, std::vector<int>({-1}));
    EXPECT_EQ(secondScene->styles, std::vector<int>({-1}));
    EXPECT_EQ(first->colourUpdates, coloured) << "a hidden region keeps its colour";

    project->showZoneRegions(true);
    EXPECT_EQ(firstScene->styles, std::vector<int>({-1, 0}));
    EXPECT_EQ(secondScene->styles, std::vector<int>({-1, 0}));
    EXPECT_EQ(first->colourUpdates, coloured + 1);
    // A zone whose region is a point is no region polygon.
    EXPECT_TRUE(corner->styles.empty());
    EXPECT_EQ(vertices.front()->colourUpdates, 0);
}

TEST_F(MechanismViewTest, TheCurrentLoadCaseShowsItsSolidsOrTheRegionsWithAnError)
{
    ViewZone* zone = solid({{0, 0}, {1, 0}, {1, 1}});
    StyleShape* scene = sceneOf(zone);
    ASSERT_NE(scene, nullptr);
    const double half = 0.5;

    // No load case: nothing is shown, hidden or written.
    EXPECT_TRUE(captured([&] { project->viewDeformation(&half); }).isEmpty());
    EXPECT_TRUE(scene->styles.empty());
    EXPECT_EQ(zone->deformedViews, 0);

    // Not yet processed after an optimal solve: the post-solve step finds the
    // solids, which are shown deformed in place of the regions, loads hidden.
    ViewLoadCase* loadCase = addLoadCase();
    project->setCurrentLoadCase(loadCase);
    ult::Matrix::instance()->matrixProblem()->setStatus(1);
    EXPECT_TRUE(captured([&] { project->viewDeformation(&half); }).isEmpty());
    EXPECT_EQ(loadCase->clf::LoadCase::status(), 2);
    EXPECT_EQ(loadCase->loadsVisible, std::vector<bool>({false}));
    EXPECT_EQ(zone->deformedViews, 1);
    EXPECT_EQ(scene->styles, std::vector<int>({-1}));

    // Undeformed: the loads show again.
    project->viewDeformation(nullptr);
    EXPECT_EQ(loadCase->loadsVisible, std::vector<bool>({false, true}));

    // Without solids the regions come back with the kernel's error line.
    loadCase->setStoredStatus(1);
    const int coloured = zone->colourUpdates;
    const QString line = captured([&] { project->viewDeformation(&half); });
    EXPECT_TRUE(line.startsWith(QStringLiteral("clf::Error: Could not create solids for 0x"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral(" loadcase in function ult::Project::viewDeformation in line ")))
        << line.toStdString();
    EXPECT_EQ(scene->styles.back(), 0);
    EXPECT_EQ(zone->colourUpdates, coloured + 1);
    EXPECT_EQ(zone->deformedViews, 2);

    // Not processed and not optimal: the post-solve step stores nothing, so
    // nothing more is shown.
    loadCase->setStoredStatus(0);
    ult::Matrix::instance()->matrixProblem()->setStatus(4);
    const std::size_t styles = scene->styles.size();
    EXPECT_TRUE(captured([&] { project->viewDeformation(&half); }).isEmpty());
    EXPECT_EQ(loadCase->clf::LoadCase::status(), 0);
    EXPECT_EQ(scene->styles.size(), styles);
    EXPECT_EQ(zone->deformedViews, 2);
}

} // namespace
