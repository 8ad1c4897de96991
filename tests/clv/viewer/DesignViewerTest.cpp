// The drawing viewer in the window: its snap settings, the grid in its
// scene and left out of rendered pictures, and the "Snap and Grid" page
// applied to it from the Draw Settings dialog and from the wizard.
#include "clv/viewer/ViewerFixture.h"

#include "clv/BaseDesignViewer.h"
#include "clv/ConstructionLinesSnapGridTab.h"
#include "clv/SnapGrid.h"
#include "clv/SnapMarker.h"
#include "kernel/Action.h"
#include "kernel/ActionsStack.h"
#include "obj/GeometryManager.h"
#include "shape/StraightLine.h"
#include "so/SnapGridDrawing.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoScale.h>
#include <Inventor/nodes/SoSwitch.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

// A window whose view is the drawing viewer.
class DesignForm : public clv::Form {
public:
    clv::Viewer* createViewer(int viewCount) override
    {
        if (!mainWidget() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            return nullptr;
        return new clv::Viewer(new clv::BaseDesignViewer(mainWidget(), viewCount, this));
    }
};

class DesignViewerTest : public ProjectViewTest {
protected:
    void SetUp() override
    {
        clf::Settings* settings = clf::Settings::instance();
        settings->setSnapSensitivity(0.1);
        settings->setSnapTypes(22);
        settings->setShowGrid(false);
        settings->setAutoCalculateExtents(false);
        settings->setShowConstructionLines(false);
        ProjectViewTest::SetUp();
        if (IsSkipped())
            return;
        design = clv::BaseDesignViewer::instance();
        ASSERT_EQ(design, examiner());
    }

    clv::Form* makeForm() override { return new DesignForm; }
    bool withSquares() const override { return false; }

    // The grid shown over 0..4 × 0..3 with 1 m spacing.
    void showGrid()
    {
        clv::SnapGrid* grid = design->snapGrid();
        grid->setAutoExtents(false);
        grid->setExtents(clf::BoundingBox(0, 0, 0, 4, 3, 0));
        grid->setXSpacing(1.0);
        grid->setYSpacing(1.0);
        grid->setShown(true);
        grid->update();
    }

    clv::BaseDesignViewer* design = nullptr;
};

// Deleting what is selected in the view, through the geometry manager.
class DeletionTest : public DesignViewerTest {
protected:
    void SetUp() override
    {
        DesignViewerTest::SetUp();
        if (IsSkipped())
            return;
        clf::GeometryManager::installHooks();
        clf::GeometryManager::instance()->logChanges = false;
    }

    clf::Point* point(double x, double y)
    {
        auto* made = new clf::Point(x, y, 0);
        part->addShape(made);
        return made;
    }

    // Closed over the points; an edge the model lacks is drawn first.
    clf::Polygon* polygon(std::vector<clf::Point*> list)
    {
        auto* made = new clf::Polygon;
        for (std::size_t i = 0; i < list.size(); ++i) {
            clf::Point* a = list[i];
            clf::Point* b = list[(i + 1) % list.size()];
            if (!a->sharedLine(b))
                part->addShape(new clf::StraightLine(a, b));
        }
        for (clf::Point* p : list)
            made->addVertex(p);
        made->close();
        part->addShape(made);
        return made;
    }

    static int count(bool facets)
    {
        std::vector<clf::Facet*> facetList;
        std::vector<clf::Point*> pointList;
        clf::GeometryManager::instance()->collectFacets(facetList);
        clf::GeometryManager::instance()->collectPoints(pointList);
        return facets ? int(facetList.size()) : int(pointList.size());
    }

    static void select(std::initializer_list<clf::Shape*> shapes)
    {
        for (clf::Shape* shape : shapes)
            clv::BaseViewer::addSelectedShape(shape);
    }
};

TEST_F(DesignViewerTest, SnapToleranceIsTenfoldUntilTheDrawSettingsAreApplied)
{
    EXPECT_DOUBLE_EQ(design->snapSensitivity(), 1.0);
    EXPECT_EQ(design->snapTypes(), 22);
    clf::Settings::instance()->setSnapTypes(54);
    clf::Settings::instance()->setSnapMarkerSize(4);
    viewer->applyDrawSettings();
    EXPECT_DOUBLE_EQ(design->snapSensitivity(), 0.1);
    EXPECT_EQ(design->snapTypes(), 54);
    float x = 0, y = 0, z = 0;
    clv::SnapMarker::sharedScale()->scaleFactor.getValue().getValue(x, y, z);
    EXPECT_FLOAT_EQ(x, 4.0f);
    EXPECT_FLOAT_EQ(z, 0.0f);
}

TEST_F(DesignViewerTest, FixedLimitsTakeEffectWhenLeavingAutomaticExtents)
{
    clf::Settings* settings = clf::Settings::instance();
    settings->setAutoCalculateExtents(true);
    viewer->applyDrawSettings();
    settings->setAutoCalculateExtents(false);
    settings->setMinExtentX(-3.0);
    settings->setMaxExtentX(7.0);
    viewer->applyDrawSettings();
    EXPECT_DOUBLE_EQ(design->snapGrid()->currentExtents().minX(), -3.0);
    EXPECT_DOUBLE_EQ(design->snapGrid()->currentExtents().maxX(), 7.0);
}

TEST_F(DesignViewerTest, PicturesHoldNeitherGridNorConstructionLines)
{
    showGrid();
    ASSERT_GE(clv::BaseViewer::modelRoot()->findChild(design->snapGridSwitch()), 0);
    EXPECT_EQ(design->snapGridSwitch()->whichChild.getValue(), SO_SWITCH_ALL);
    ASSERT_GT(design->snapGrid()->drawing()->majorCoordinates()->point.getNum(), 0);

    const QImage picture = viewer->renderImage(300, 200);
    EXPECT_EQ(design->snapGridSwitch()->whichChild.getValue(), SO_SWITCH_ALL);
    const QImage withGrid = design->clv::BaseViewer::renderImage(300, 200, nullptr, nullptr, true, true, false);
    design->snapGridSwitch()->whichChild = SO_SWITCH_NONE;
    const QImage withoutGrid = design->clv::BaseViewer::renderImage(300, 200, nullptr, nullptr, true, true, false);
    design->snapGridSwitch()->whichChild = SO_SWITCH_ALL;
    EXPECT_EQ(picture, withoutGrid);
    EXPECT_NE(picture, withGrid);
    saveScreenshot(form->window(), QStringLiteral("design-viewer-grid"));
}

TEST_F(DesignViewerTest, TabFromTheDrawSettingsDialogIsOneUndoStep)
{
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int before = stack->count();
    clv::ConstructionLinesSnapGridTab tab;
    tab.setFromDrawSettingsDialog(true);
    tab.defaults();
    tab.checkBoxLine->setChecked(false);
    tab.apply();
    EXPECT_EQ(design->snapTypes(), 2 + 8 + 16 + 32);
    EXPECT_DOUBLE_EQ(design->snapSensitivity(), 0.5);
    EXPECT_TRUE(design->isSnapEnabled());
    clv::SnapGrid* grid = design->snapGrid();
    EXPECT_TRUE(grid->isShown());
    EXPECT_EQ(grid->xIntervals(), 10);
    EXPECT_DOUBLE_EQ(grid->currentExtents().maxY(), 5.0);
    ASSERT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->at(before)->tipText().toQString(), QStringLiteral("Draw Settings"));
}

TEST_F(DesignViewerTest, TabFromTheWizardZoomsToTheGrid)
{
    const float heightBefore = camera()->position.getValue()[2];
    clv::ConstructionLinesSnapGridTab tab;
    tab.defaults();
    tab.lineEditExtentXMax->setText(QStringLiteral("50"));
    tab.lineEditExtentXMax->setFocus();
    tab.lineEditXSpacing->setFocus();
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(tab.lineEditExtentXMax, &out);
    EXPECT_DOUBLE_EQ(design->snapGrid()->extents().maxX(), 50.0);
    tab.apply();
    const SbVec3f centre = focalPoint();
    EXPECT_NEAR(centre[0], 25.0, 0.5);
    EXPECT_NEAR(centre[1], 2.5, 0.5);
    (void)heightBefore;
}

TEST_F(DesignViewerTest, AutoCalculateFillsTheExtentsFromTheProject)
{
    square(0.5, 0.5, 0.2, 0.2);
    design->snapGrid()->setXSpacing(0.2);
    design->snapGrid()->setYSpacing(0.2);
    clv::ConstructionLinesSnapGridTab tab;
    tab.load();
    tab.checkBoxAutoCalcExtents->setChecked(false);
    tab.checkBoxAutoCalcExtents->setChecked(true);
    project->updateBoundingBox();
    const clf::BoundingBox box = project->boundingBox();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_NEAR(box.minX(), 0.5, 1e-9);
    EXPECT_NEAR(box.maxY(), 0.7, 1e-9);
    EXPECT_EQ(tab.lineEditExtentXMin->text(), QStringLiteral("0.2"));
    EXPECT_EQ(tab.lineEditExtentYMax->text(), QStringLiteral("1"));
    EXPECT_FALSE(tab.lineEditExtentXMin->isEnabled());
    tab.show();
    saveScreenshot(&tab, QStringLiteral("snap-and-grid-auto-extents"));
}

TEST_F(DeletionTest, AFacetWithOneOfItsVerticesDeletesTheFacetOnly)
{
    // The corner goes with the facet, and is not tried again by itself.
    clf::Point* corner = point(0, 0);
    clf::Polygon* slab = polygon({corner, point(1, 0), point(1, 1), point(0, 1)});
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    select({slab, corner});
    design->deleteSelectedGeometry();
    EXPECT_EQ(count(true), 0);
    EXPECT_TRUE(clv::BaseViewer::selectedShapes().isEmpty());
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->at(steps)->tipText().toQString(), QStringLiteral("Delete"));
}

TEST_F(DeletionTest, NothingSelectedOrALockedProjectChangesNothing)
{
    polygon({point(0, 0), point(1, 0), point(1, 1), point(0, 1)});
    clf::Point* free = point(5, 5);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    design->deleteSelectedGeometry();
    EXPECT_EQ(count(true), 1);
    EXPECT_EQ(stack->count(), steps);

    project->setLocked(true);
    select({free});
    design->deleteSelectedGeometry();
    project->setLocked(false);
    EXPECT_EQ(count(false), 5);
    EXPECT_EQ(stack->count(), steps);
    clv::BaseViewer::clearSelectedShapes();
}

TEST_F(DeletionTest, ARefusedObjectStopsTheDeletionsAfterIt)
{
    // Two slabs sharing an edge: three lines meet at its ends.
    clf::Point* shared = point(1, 0);
    clf::Point* top = point(1, 1);
    polygon({point(0, 0), shared, top, point(0, 1)});
    polygon({shared, point(2, 0), point(2, 1), top});
    shared->setName(QStringLiteral("Point 77"));
    clf::Point* first = point(5, 5);
    clf::Point* third = point(6, 6);
    const int points = count(false);
    select({first, shared, third});
    ModalAnswer answer(QStringLiteral("OK"));
    design->deleteSelectedGeometry();
    EXPECT_EQ(answer.text, QStringLiteral("Could not delete Point 77"));
    EXPECT_EQ(count(false), points - 1);
    EXPECT_EQ(count(true), 2);
    std::vector<clf::Point*> left;
    clf::GeometryManager::instance()->collectPoints(left);
    EXPECT_NE(std::find(left.begin(), left.end(), third), left.end());
}

} // namespace
