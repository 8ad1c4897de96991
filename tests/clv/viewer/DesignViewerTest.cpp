// The drawing viewer in the window: its snap settings, the grid in its
// scene and left out of rendered pictures, and the "Snap and Grid" page
// applied to it from the Draw Settings dialog and from the wizard.
#include "clv/viewer/ViewerFixture.h"

#include "eng/Project.h"
#include "eng/Zone.h"
#include "lo/GeometryManager.h"
#include "lo/Project.h"

#include "clv/dialogs/ConstructionLinesSnapGridTab.h"
#include "clv/dialogs/GeometryEditor.h"
#include "clv/dialogs/GeometryEditorTableModel.h"
#include "clv/dialogs/GeometryEditorTableView.h"
#include "clv/dialogs/NewPointCoordinats.h"
#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/BaseSelection.h"
#include "clv/viewer/IntersectionPoint.h"
#include "clv/viewer/LineSeparator.h"
#include "clv/viewer/RectangleSeparator.h"
#include "clv/viewer/SnapGrid.h"
#include "clv/viewer/SnapMarker.h"
#include "kernel/Action.h"
#include "kernel/ActionsStack.h"
#include "obj/GeometryManager.h"
#include "shape/ConstructionLine.h"
#include "shape/StraightLine.h"
#include "so/Point.h"
#include "so/SceneSettings.h"
#include "so/SnapGridDrawing.h"

#include <Inventor/SoPath.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoScale.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/nodes/SoSwitch.h>

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <string>
#include <tuple>

namespace {

// The drawing viewer with a pick a test may script, counting finished drags.
class ScriptedDesignViewer : public clv::BaseDesignViewer {
public:
    using BaseDesignViewer::BaseDesignViewer;
    using BaseDesignViewer::setDragSelectedOnly;
    void pickObject(int sx, int sy, double x, double y, double z) override
    {
        if (scriptedPick)
            setPressedObject(scriptedPick);
        else
            BaseDesignViewer::pickObject(sx, sy, x, y, z);
    }
    void dragFinished() override { ++finishedDrags; }
    void objectEntered(clf::Shape* shape) override { entered << shape; }
    void objectLeft(clf::Shape* shape) override { left << shape; }
    clf::Shape* scriptedPick = nullptr;
    int finishedDrags = 0;
    QList<clf::Shape*> entered;
    QList<clf::Shape*> left;
};

// A window whose view is the drawing viewer.
class DesignForm : public clv::Form {
public:
    clv::Viewer* createViewer(int viewCount) override
    {
        if (!mainWidget() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            return nullptr;
        return new clv::Viewer(new ScriptedDesignViewer(mainWidget(), viewCount, this));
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

    // The window as shown, once the central widget's mask is lifted on its timer.
    void screenshot(const QString& name)
    {
        waitForTheView();
        saveScreenshot(form->window(), name);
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
    screenshot(QStringLiteral("design-viewer-grid"));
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

// The manager as the layout-optimisation layer's files what is drawn into
// the project's part.
class FilingManager : public clf::GeometryManager {
public:
    explicit FilingManager(clf::Part* part) : part_(part) {}
    void addPoint(clf::Point* point) override
    {
        file(point);
        GeometryManager::addPoint(point);
    }
    void addPolygon(clf::Polygon* polygon) override
    {
        for (clf::Point* vertex : polygon->points())
            file(vertex);
        for (clf::Line* edge : polygon->lines())
            file(edge);
        file(polygon);
        GeometryManager::addPolygon(polygon);
    }

private:
    void file(clf::Shape* shape)
    {
        if (shape && !shape->parent())
            part_->addShape(shape);
    }
    clf::Part* part_;
};

class DrawingTest : public DeletionTest {
protected:
    void SetUp() override
    {
        DeletionTest::SetUp();
        if (IsSkipped())
            return;
        manager = std::make_unique<FilingManager>(part);
        manager->logChanges = false;
        design->setOrtho(false);
        viewer->zoomSize(clf::BoundingBox(-0.5, -0.5, 0, 3, 3, 0));
        QApplication::processEvents();
    }

    void TearDown() override
    {
        if (design)
            design->cancel();
        manager.reset();
        DeletionTest::TearDown();
    }

    QString status() const { return form->window()->findChild<QStatusBar*>()->currentMessage(); }

    static QStringList texts(const QList<QAction*>& actions)
    {
        QStringList list;
        for (QAction* action : actions)
            list << (action->isSeparator() ? QStringLiteral("|") : action->text());
        return list;
    }

    std::unique_ptr<FilingManager> manager;
};

TEST_F(DrawingTest, DrawEntersTheFreePolygonAndEscapeReturnsToSelect)
{
    EXPECT_TRUE(form->canSave());
    design->drawAction()->setChecked(true);
    EXPECT_TRUE(design->polygonAction()->isChecked());
    EXPECT_EQ(design->drawKind(), clv::BaseDesignViewer::PolygonKind);
    EXPECT_EQ(design->polygonKind(), clv::BaseDesignViewer::FreePolygon);
    EXPECT_EQ(design->interactionMode(), 9);
    EXPECT_EQ(status(), QStringLiteral("Press ESC to exit draw mode and return to select mode."));
    EXPECT_FALSE(form->canSave());
    key(Qt::Key_Escape);
    EXPECT_EQ(design->interactionMode(), 0);
    EXPECT_FALSE(design->drawAction()->isChecked());
    EXPECT_FALSE(design->polygonAction()->isChecked());
    EXPECT_TRUE(status().isEmpty());
    EXPECT_TRUE(form->canSave());
    // The kind is kept for the next Draw.
    design->rectangleAction()->setChecked(true);
    key(Qt::Key_Escape);
    design->drawAction()->setChecked(true);
    EXPECT_TRUE(design->rectangleAction()->isChecked());
    EXPECT_EQ(design->polygonKind(), clv::BaseDesignViewer::Rectangle);
}

TEST_F(DrawingTest, ActionsMenusAndToolBarAsListed)
{
    EXPECT_EQ(texts(design->drawToolBar()->actions()),
              QStringList({"Rectangle", "Polygon", "|", "Line", "|", "Vertex", "|", "Horizontal", "Vertical",
                           "Custom"}));
    EXPECT_EQ(texts(design->drawMenu()->actions()),
              QStringList({"Construction Line", "|", "Solid", "Line", "Vertex"}));
    EXPECT_EQ(texts(design->constructionLineMenu()->actions()),
              QStringList({"Vertical", "Horizontal", "Custom", "|", "Clear All Construction Lines"}));
    EXPECT_EQ(texts(design->solidMenu()->actions()), QStringList({"Rectangle", "Polygon"}));
    EXPECT_EQ(texts(design->drawContextMenu()->actions()), QStringList({"Add Point", "Cancel", "|", "Exit"}));
    EXPECT_EQ(design->vertexAction()->toolTip(), QStringLiteral("Vertex \nPress Ctrl to create multiple Vertices"));
    EXPECT_EQ(design->drawToolBar()->windowTitle(), QStringLiteral("Draw"));
}

TEST_F(DrawingTest, TheContextMenuOfAnAxisLineOffersItsCoordinate)
{
    design->horizontalAction()->setChecked(true);
    ASSERT_EQ(design->drawKind(), clv::BaseDesignViewer::ConstructionLineKind);
    {
        WhenShown<QMenu> menu(
            [](QMenu* popup) {
                saveScreenshot(popup, QStringLiteral("draw-context-menu"));
                popup->close();
            },
            WhenShown<QMenu>::Popup);
        mouse(QEvent::MouseButtonPress, at(1, 1), Qt::RightButton, Qt::RightButton);
    }
    EXPECT_EQ(design->lastContextMenuTexts(), QStringList({"Set y coordinate", "Cancel", "Exit"}));
    EXPECT_EQ(texts(design->drawContextMenu()->actions()), QStringList({"Add Point", "Cancel", "|", "Exit"}));

    // No menu in the vertex kind.
    design->vertexAction()->setChecked(true);
    mouse(QEvent::MouseButtonPress, at(1, 1), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(DrawingTest, TwoClicksDrawARectangleAsOneUndoStep)
{
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    const int facets = part->facets()->count();
    design->rectangleAction()->setChecked(true);
    click(at(0.5, 0.5));
    mouse(QEvent::MouseMove, at(1.5, 1.0), Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(design->rubberRectangle());
    screenshot(QStringLiteral("rubber-rectangle"));
    click(at(2.5, 2.0));
    ASSERT_EQ(part->facets()->count(), facets + 1);
    auto* drawn = dynamic_cast<clf::Polygon*>(part->facets()->at(facets));
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->numPoints(), 4);
    const double corners[4][2] = {{0.5, 0.5}, {2.5, 0.5}, {2.5, 2.0}, {0.5, 2.0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(drawn->point(i)->x(), corners[i][0], 0.02) << i;
        EXPECT_NEAR(drawn->point(i)->y(), corners[i][1], 0.02) << i;
    }
    EXPECT_EQ(design->interactionMode(), 0);
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->at(steps)->tipText().toQString(), QStringLiteral("Draw Rectangle"));
}

TEST_F(DrawingTest, ARectangleOnOneLineIsDropped)
{
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    const int facets = part->facets()->count();
    design->rectangleAction()->setChecked(true);
    click(at(0.5, 0.5));
    click(at(2.5, 0.5));
    EXPECT_EQ(part->facets()->count(), facets);
    EXPECT_EQ(design->interactionMode(), 0);
    EXPECT_EQ(stack->count(), steps);
}

TEST_F(DrawingTest, AFreePolygonClosesOnItsFirstCornerAfterThree)
{
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    const int facets = part->facets()->count();
    design->polygonAction()->setChecked(true);
    click(at(0, 0));
    click(at(2, 0));
    // Closing after two corners keeps drawing.
    click(at(0, 0));
    EXPECT_EQ(design->interactionMode(), 9);
    EXPECT_EQ(design->drawnPoints().size(), 2);
    design->finish();
    EXPECT_EQ(design->interactionMode(), 9);
    click(at(2, 2));
    click(at(0, 2));
    click(at(0, 0));
    EXPECT_EQ(design->interactionMode(), 0);
    ASSERT_EQ(part->facets()->count(), facets + 1);
    EXPECT_EQ(part->facets()->at(facets)->numPoints(), 4);
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->at(steps)->tipText().toQString(), QStringLiteral("Draw Polygon"));
}

TEST_F(DrawingTest, OrthoSendsDiagonalsHorizontal)
{
    struct Row {
        double degrees;
        bool horizontal;
    };
    const Row rows[] = {{45, true}, {46, false}, {135, true}, {225, true}, {315, true}, {10, true}, {100, false},
                        {260, false}};
    design->setOrthoAnchor(geometry::Point(1, 1, 0));
    for (const Row& row : rows) {
        const double angle = row.degrees * M_PI / 180;
        double x = 1 + 2 * std::cos(angle);
        double y = 1 + 2 * std::sin(angle);
        double z = 0;
        const double x0 = x;
        const double y0 = y;
        design->orthoConstrain(x, y, z);
        if (row.horizontal) {
            EXPECT_DOUBLE_EQ(y, 1.0) << row.degrees;
            EXPECT_DOUBLE_EQ(x, x0) << row.degrees;
        } else {
            EXPECT_DOUBLE_EQ(x, 1.0) << row.degrees;
            EXPECT_DOUBLE_EQ(y, y0) << row.degrees;
        }
    }
}

TEST_F(DrawingTest, AxisConstructionLinesSpanTheProjectAndKeepTheKind)
{
    polygon({point(0, 0), point(4, 0), point(4, 3), point(0, 3)});
    auto lineCount = [this] {
        clf::Part* lines = project->constructionLinesPart();
        return lines && lines->lines() ? lines->lines()->count() : 0;
    };
    const int lines = lineCount();
    design->verticalAction()->setChecked(true);
    click(at(1.5, 1.0));
    EXPECT_EQ(design->drawKind(), clv::BaseDesignViewer::ConstructionLineKind);
    EXPECT_EQ(design->interactionMode(), 9);
    EXPECT_EQ(lineCount(), lines + 1);
    ASSERT_TRUE(design->rubberBand());
    EXPECT_TRUE(design->rubberBand()->isInfinite());
}

class SnappingTest : public DrawingTest {
protected:
    // The grid shown with 0.2 m spacing and 4 intervals.
    void gridOn()
    {
        clv::SnapGrid* grid = design->snapGrid();
        grid->setAutoExtents(false);
        grid->setExtents(clf::BoundingBox(-1, -1, 0, 3, 3, 0));
        grid->setXSpacing(0.2);
        grid->setYSpacing(0.2);
        grid->setXIntervals(4);
        grid->setYIntervals(4);
        grid->setShown(true);
        grid->update();
    }

    const clv::BaseDesignViewer::SnapTarget* snapAt(double x, double y, int kinds)
    {
        const QPoint pixel = at(x, y);
        design->findSnapTarget(pixel.x(), pixel.y(), x, y, 0.0, kinds, nullptr);
        return design->snapTarget();
    }

    static clf::ConstructionLine* constructionLine(double x0, double y0, double x1, double y1)
    {
        return new clf::ConstructionLine(geometry::Point(x0, y0, 0), geometry::Point(x1, y1, 0), true);
    }
};

TEST_F(SnappingTest, GridNodesCountFromTheOriginWithinTheTolerance)
{
    gridOn();
    struct Row {
        double x, y, gx, gy;
    };
    const Row rows[] = {{0.43, 0.0, 0.45, 0.0}, {-0.23, 0.51, -0.25, 0.5}, {0.4, 2.9, 0.4, 2.9},
                        {5.02, 4.98, 5.0, 5.0}};
    for (const Row& row : rows) {
        const auto* target = snapAt(row.x, row.y, clv::BaseDesignViewer::GridSnap);
        ASSERT_TRUE(target) << row.x;
        EXPECT_EQ(target->kind, clv::BaseDesignViewer::GridSnap);
        EXPECT_NEAR(target->object->x(), row.gx, 1e-9) << row.x;
        EXPECT_NEAR(target->object->y(), row.gy, 1e-9) << row.y;
    }
    // A far position is refused at once; an undefined one gives no node.
    EXPECT_FALSE(snapAt(1e15, 0.0, clv::BaseDesignViewer::GridSnap));
    EXPECT_FALSE(design->gridTarget(std::nan(""), 0.0));
    // A sensitivity of 0 snaps exact hits only.
    design->setSnapSensitivity(0.0);
    EXPECT_FALSE(snapAt(0.43, 0.0, clv::BaseDesignViewer::GridSnap));
    EXPECT_TRUE(snapAt(0.45, 0.0, clv::BaseDesignViewer::GridSnap));
    design->snapGrid()->setShown(false);
    EXPECT_FALSE(snapAt(0.45, 0.0, clv::BaseDesignViewer::GridSnap));
}

TEST_F(SnappingTest, AGridNodeOnAPointGivesThePoint)
{
    gridOn();
    clf::Point* existing = point(0.4, 0.4);
    const auto* target = snapAt(0.41, 0.42, clv::BaseDesignViewer::GridSnap);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->kind, clv::BaseDesignViewer::PointSnap);
    EXPECT_EQ(target->object, existing);
}

TEST_F(SnappingTest, ConstructionLinesCrossAtIntersectionTargets)
{
    clf::ConstructionLine* vertical = constructionLine(1, -5, 1, 5);
    clf::ConstructionLine* parallel = constructionLine(2, -5, 2, 5);
    clf::ConstructionLine* horizontal = constructionLine(-5, 1, 5, 1);
    design->computeIntersectionTargets({vertical, parallel}, {});
    EXPECT_TRUE(design->intersectionTargets().empty());
    design->computeIntersectionTargets({vertical, horizontal}, {});
    ASSERT_EQ(design->intersectionTargets().size(), 1u);
    EXPECT_NEAR(design->intersectionTargets()[0]->x(), 1.0, 1e-9);
    EXPECT_NEAR(design->intersectionTargets()[0]->y(), 1.0, 1e-9);
    EXPECT_EQ(design->intersectionTargets()[0]->firstLine, vertical);

    // A line crossed inside, a line whose end point lies on the construction line.
    auto* inside = new clf::StraightLine(point(0, 3), point(3, 0));
    auto* ending = new clf::StraightLine(point(1, 3), point(4, 3));
    part->addShape(inside);
    part->addShape(ending);
    design->computeIntersectionTargets({vertical}, {inside, ending});
    ASSERT_EQ(design->intersectionTargets().size(), 1u);
    EXPECT_NEAR(design->intersectionTargets()[0]->y(), 2.0, 1e-9);
    EXPECT_EQ(design->intersectionTargets()[0]->secondLine, inside);

    // Crossing at an existing point: that point, as a point candidate.
    point(2, 1);
    design->computeIntersectionTargets({parallel, horizontal}, {});
    EXPECT_TRUE(design->intersectionTargets().empty());
}

TEST_F(SnappingTest, TheMarkerShowsTheTargetAndGoesWithTheNextMove)
{
    gridOn();
    design->polygonAction()->setChecked(true);
    click(at(0.5, 0.5));
    mouse(QEvent::MouseMove, at(1.02, 0.98), Qt::NoButton, Qt::NoButton);
    clv::SnapMarker* marker = design->shownSnapMarker();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->kind(), clv::BaseDesignViewer::GridSnap);
    EXPECT_TRUE(marker->isShown());
    SbVec3f screen;
    camera()->getViewVolume(aspect()).projectToScreen(SbVec3f(1.0f, 1.0f, 0.0f), screen);
    const SbVec3f place = marker->translation()->translation.getValue();
    EXPECT_NEAR(place[0], 2 * screen[0] - 1, 1e-3);
    EXPECT_NEAR(place[1], 2 * screen[1] - 1, 1e-3);
    ASSERT_TRUE(design->rubberBand());
    screenshot(QStringLiteral("snap-marker-grid"));
    design->setSnap(false);
    EXPECT_FALSE(marker->isShown());
    EXPECT_FALSE(design->shownSnapMarker());
}

// The markers stand before the camera among the overlays, where a pick
// action meets them with the ray of its last pick: as built, moved, shown or
// hidden, a ray left at a marker's place must not let it take the next pick.
TEST_F(SnappingTest, MarkersAreNeverPicked)
{
    clf::Polygon* b = square(2, 0);
    // As built, before any snap: a click at the origin, then one on b.
    click(at(0.0, 0.0));
    click(at(2.5, 0.5));
    EXPECT_TRUE(selection()->contains(b));
    examiner()->deselectAll();
    selection()->clear();
    const SbVec2s size = pixels();
    SoRayPickAction pick(design->getViewportRegion());
    pick.setPickAll(TRUE);
    int foreign = 0;
    std::string first;
    for (int index = 0; index < 5; ++index) {
        clv::SnapMarker* marker = design->snapMarker(index);
        for (const SbVec2f place : {SbVec2f(0, 0), SbVec2f(0.5f, 0.5f)}) {
            if (place != SbVec2f(0, 0))
                marker->moveTo(place[0], place[1]);
            for (bool shown : {true, false}) {
                if (shown)
                    marker->show();
                else
                    marker->hide();
                for (double dy = -0.012; dy <= 0.012; dy += 0.004)
                    for (double dx = -0.012; dx <= 0.012; dx += 0.004) {
                        for (const QPoint& pixel : {at(place[0] + dx, place[1] + dy), at(2.5, 0.5)}) {
                            pick.setPoint(SbVec2s(short(pixel.x()), short(size[1] - 1 - pixel.y())));
                            pick.apply(design->getSceneManager()->getSceneGraph());
                        }
                        const SoPickedPointList& picked = pick.getPickedPointList();
                        ASSERT_GT(picked.getLength(), 0) << "b lies under the second ray";
                        for (int i = 0; i < picked.getLength(); ++i)
                            if (!picked[i]->getPath()->containsNode(design->selectionNode()) && foreign++ == 0)
                                first = "marker " + std::to_string(index) + (shown ? " shown" : " hidden") + " at ("
                                        + std::to_string(place[0]) + ", " + std::to_string(place[1]) + "): a "
                                        + picked[i]->getPath()->getTail()->getTypeId().getName().getString();
                    }
            }
        }
        marker->hide();
    }
    EXPECT_EQ(foreign, 0) << first << " outside the model was picked";
    click(at(2.5, 0.5));
    EXPECT_TRUE(selection()->contains(b));
}

class DraggingTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        if (IsSkipped())
            return;
        setPreference("lassoType", 0);
        slab = square(0, 0);
        viewer->zoomSize(clf::BoundingBox(-0.5, -0.5, 0, 3, 3, 0));
        QApplication::processEvents();
        design->setSnap(false);
        // A first click in a fresh view selects nothing here: one on empty ground first.
        click(at(2.8, 2.8));
        QApplication::processEvents();
    }

    double cornerX() const { return slab->point(0)->x(); }

    clf::Polygon* slab = nullptr;
};

TEST_F(DraggingTest, ASelectedSlabMovesAsOneUndoableMove)
{
    click(at(0.5, 0.5));
    ASSERT_TRUE(slab->isSelected());
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    dragLeft(at(0.5, 0.5), at(1.5, 0.5));
    EXPECT_NEAR(cornerX(), 1.0, 0.02);
    EXPECT_NEAR(slab->point(0)->y(), 0.0, 0.02);
    EXPECT_EQ(design->pressedObject(), nullptr);
    EXPECT_TRUE(form->canSave() || !clv::BaseViewer::selectedShapes().isEmpty());
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->at(steps)->tipText().toQString(), QStringLiteral("Move"));
    stack->undo();
    EXPECT_NEAR(cornerX(), 0.0, 1e-9);
}

TEST_F(DraggingTest, ADragBackToItsStartRecordsNothing)
{
    click(at(0.5, 0.5));
    ASSERT_TRUE(slab->isSelected());
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    const QPoint start = at(0.5, 0.5);
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, at(1.2, 0.8), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, start, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    EXPECT_NEAR(cornerX(), 0.0, 1e-9);
    EXPECT_EQ(stack->count(), steps);
}

TEST_F(DraggingTest, UnselectedOrLockedGeometryStaysPut)
{
    dragLeft(at(0.5, 0.5), at(1.5, 0.5));
    EXPECT_NEAR(cornerX(), 0.0, 1e-9);

    click(at(0.5, 0.5));
    ASSERT_TRUE(slab->isSelected());
    project->setLocked(true);
    dragLeft(at(0.5, 0.5), at(1.5, 0.5));
    project->setLocked(false);
    EXPECT_NEAR(cornerX(), 0.0, 1e-9);
    EXPECT_EQ(design->pressedObject(), nullptr);
}

TEST_F(DraggingTest, OrthoKeepsTheDragOnOneAxis)
{
    click(at(0.5, 0.5));
    ASSERT_TRUE(slab->isSelected());
    design->setOrtho(true);
    dragLeft(at(0.5, 0.5), at(1.5, 0.8));
    design->setOrtho(false);
    EXPECT_NEAR(cornerX(), 1.0, 0.02);
    EXPECT_NEAR(slab->point(0)->y(), 0.0, 1e-9);
}

TEST_F(DraggingTest, ADefiningPointOfAConstructionLineIsLetGo)
{
    auto* scripted = static_cast<ScriptedDesignViewer*>(design);
    auto* line = new clf::ConstructionLine(geometry::Point(1, 0, 0), geometry::Point(1, 2, 0), false);
    clf::Point* end = line->firstPoint();
    const double x = end->x();
    scripted->scriptedPick = end;
    scripted->setDragSelectedOnly(false);
    clv::BaseViewer::addSelectedShape(end);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    dragLeft(at(1.0, 1.0), at(1.5, 1.0));
    scripted->scriptedPick = nullptr;
    scripted->setDragSelectedOnly(true);
    clv::BaseViewer::clearSelectedShapes();
    EXPECT_NEAR(end->x(), x + 0.5, 0.02);
    EXPECT_EQ(design->pressedObject(), nullptr);
    EXPECT_EQ(scripted->finishedDrags, 1);
    EXPECT_EQ(stack->count(), steps);
    EXPECT_TRUE(form->canSave());
}

// Answers the next input dialog with a number while the answer lives.
std::unique_ptr<WhenShown<QInputDialog>> answerInput(double value)
{
    return std::make_unique<WhenShown<QInputDialog>>([value](QInputDialog* input) {
        saveScreenshot(input, QStringLiteral("input-") + input->windowTitle().replace(' ', '-').toLower());
        input->setDoubleValue(value);
        input->accept();
    });
}

TEST_F(DrawingTest, TypedAnglesAndCoordinatesMakeConstructionLines)
{
    auto lineCount = [this] {
        clf::Part* lines = project->constructionLinesPart();
        return lines && lines->lines() ? lines->lines()->count() : 0;
    };
    auto lastLine = [this] {
        clf::Part* lines = project->constructionLinesPart();
        return dynamic_cast<clf::ConstructionLine*>(lines->lines()->at(lines->lines()->count() - 1));
    };
    struct Row {
        double angle;
        bool parallelToY;
    };
    const Row rows[] = {{90, true}, {360, false}, {-360, false}};
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    for (const Row& row : rows) {
        const int lines = lineCount();
        const int steps = stack->count();
        design->customAction()->setChecked(true);
        click(at(1, 1));
        ASSERT_EQ(design->drawnPoints().size(), 1);
        const auto answer = answerInput(row.angle);
        design->getAngle();
        ASSERT_EQ(lineCount(), lines + 1) << row.angle;
        clf::ConstructionLine* line = lastLine();
        const double dx = line->lastPoint()->x() - line->firstPoint()->x();
        const double dy = line->lastPoint()->y() - line->firstPoint()->y();
        EXPECT_NEAR(row.parallelToY ? dx : dy, 0.0, 1e-6) << row.angle;
        EXPECT_EQ(design->interactionMode(), 0);
        ASSERT_EQ(stack->count(), steps + 1);
        EXPECT_EQ(stack->at(steps)->tipText().toQString(), QStringLiteral("Draw Construction Line"));
    }

    design->verticalAction()->setChecked(true);
    const int lines = lineCount();
    {
        const auto answer = answerInput(2.5);
        design->getHVCoordinate();
    }
    ASSERT_EQ(lineCount(), lines + 1);
    EXPECT_NEAR(lastLine()->firstPoint()->x(), 2.5, 1e-9);
    EXPECT_NEAR(lastLine()->lastPoint()->x(), 2.5, 1e-9);

    design->horizontalAction()->setChecked(true);
    QString label;
    WhenShown<QInputDialog> cancel([&label](QInputDialog* input) {
        label = input->labelText();
        input->reject();
    });
    design->getHVCoordinate();
    EXPECT_EQ(label, QStringLiteral("Set Y for horizontal construction line"));
    EXPECT_EQ(lineCount(), lines + 1);
}

TEST_F(DrawingTest, CapturedPositionsFollowTheClicks)
{
    QAction sender(QStringLiteral("Pick"), nullptr);
    sender.setCheckable(true);
    design->addPointPositionMode(&sender);
    EXPECT_TRUE(sender.isChecked());
    click(at(1.0, 2.0));
    EXPECT_TRUE(design->isPositionAccepted());
    EXPECT_FALSE(sender.isChecked());
    EXPECT_EQ(design->interactionMode(), 0);
    EXPECT_NEAR(design->pointPosition().x(), 1.0, 0.02);
    EXPECT_NEAR(design->pointPosition().y(), 2.0, 0.02);

    design->addLinePositionMode(&sender);
    click(at(0.5, 0.5));
    key(Qt::Key_Escape);
    EXPECT_FALSE(design->isPositionAccepted());
    EXPECT_NEAR(design->linePositionStart().x(), 0.5, 0.02);

    design->addLinePositionMode(&sender);
    click(at(0.5, 0.5));
    click(at(2.0, 1.5));
    EXPECT_TRUE(design->isPositionAccepted());
    EXPECT_NEAR(design->linePositionEnd().x(), 2.0, 0.02);
    EXPECT_NEAR(design->linePositionEnd().y(), 1.5, 0.02);
}

TEST_F(DrawingTest, TheTypedPointIsTheNextPolygonCorner)
{
    design->polygonAction()->setChecked(true);
    click(at(0.5, 0.5));
    mouse(QEvent::MouseButtonPress, at(1, 1), Qt::RightButton, Qt::RightButton);
    WhenShown<Ui::NewPointCoordinats> answer([](Ui::NewPointCoordinats* dialog) {
        dialog->cordX()->setText(QStringLiteral("2.345"));
        dialog->cordY()->setText(QStringLiteral("0.5"));
        saveScreenshot(dialog, QStringLiteral("point-coordinates-while-drawing"));
        dialog->okButton()->click();
    });
    design->addPoint();
    ASSERT_EQ(design->drawnPoints().size(), 2);
    EXPECT_DOUBLE_EQ(design->drawnPoints()[1]->x(), 2.35);
    EXPECT_DOUBLE_EQ(design->drawnPoints()[1]->y(), 0.5);
}

TEST_F(DraggingTest, ALineBetweenUnjoinedPointsMakesNothingHere)
{
    design->setSnap(true);
    design->setSnapTypes(clv::BaseDesignViewer::PointSnap);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    const int lines = part->lines()->count();
    design->lineAction()->setChecked(true);
    click(at(0.0, 0.0));
    ASSERT_EQ(design->drawnPoints().size(), 1) << "the corner is a point target";
    mouse(QEvent::MouseMove, at(0.7, 0.6), Qt::NoButton, Qt::NoButton);
    screenshot(QStringLiteral("rubber-band-line"));
    click(at(1.0, 1.0));
    EXPECT_EQ(part->lines()->count(), lines);
    EXPECT_TRUE(design->drawnPoints().isEmpty());
    EXPECT_EQ(design->interactionMode(), 0);
    EXPECT_EQ(stack->count(), steps);
}

TEST_F(DraggingTest, WithSplittingALineAcrossTwoSolidsIsRefused)
{
    clf::Polygon* other = square(2, 0);
    design->setSnap(true);
    design->setSnapTypes(clv::BaseDesignViewer::PointSnap);
    design->setSplitSolids(true);
    design->setChainLines(false);
    design->lineAction()->setChecked(true);
    click(at(0.0, 1.0));
    ModalAnswer answer(QStringLiteral("OK"), QStringLiteral("could-not-split"));
    click(at(3.0, 0.0));
    design->setSplitSolids(false);
    design->setChainLines(true);
    EXPECT_EQ(answer.text,
              QStringLiteral("Could not split - lines can only be used to split single solid domains."));
    EXPECT_EQ(slab->numPoints(), 4);
    EXPECT_EQ(other->numPoints(), 4);
    EXPECT_EQ(design->interactionMode(), 0);
}

TEST_F(DrawingTest, NewPointsShowAsDotsOrSpheres)
{
    struct Row {
        bool dot;
        QString colour;
        int mode;
    };
    const Row rows[] = {{true, "0 255 0 255", so::Point::Dot}, {false, "0 0 0 255", so::Point::Sphere}};
    for (const Row& row : rows) {
        so::SceneSettings::instance().setPointIsDot(row.dot);
        clf::Point* added = point(1.5, 1.5);
        viewer->updateObjectDisplay(added);
        auto* scene = dynamic_cast<so::Point*>(added->sceneObject());
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->mode(), row.mode) << row.dot;
        EXPECT_EQ(added->displayColorText().toQString().simplified().remove(QLatin1Char(',')), row.colour)
            << added->displayColorText().toQString().toStdString();
    }
    so::SceneSettings::instance().setPointIsDot(false);
}

TEST_F(DraggingTest, APointWinsOverANearerGridNode)
{
    clv::SnapGrid* grid = design->snapGrid();
    grid->setXSpacing(0.2);
    grid->setYSpacing(0.2);
    grid->setXIntervals(4);
    grid->setYIntervals(4);
    grid->setShown(true);
    const int both = clv::BaseDesignViewer::PointSnap | clv::BaseDesignViewer::GridSnap;
    const QPoint pixel = at(1.1, 1.0);
    design->findSnapTarget(pixel.x(), pixel.y(), 1.1, 1.0, 0.0, both, nullptr);
    ASSERT_TRUE(design->snapTarget());
    EXPECT_EQ(design->snapTarget()->kind, clv::BaseDesignViewer::PointSnap);
    EXPECT_DOUBLE_EQ(design->snapTarget()->object->x(), 1.0);
    EXPECT_DOUBLE_EQ(design->snapTarget()->object->y(), 1.0);
    design->findSnapTarget(pixel.x(), pixel.y(), 1.1, 1.0, 0.0, clv::BaseDesignViewer::GridSnap, nullptr);
    ASSERT_TRUE(design->snapTarget());
    EXPECT_EQ(design->snapTarget()->kind, clv::BaseDesignViewer::GridSnap);
    EXPECT_DOUBLE_EQ(design->snapTarget()->object->x(), 1.1);
    // The corner itself is no target of its own drag.
    design->findSnapTarget(pixel.x(), pixel.y(), 1.02, 1.0, 0.0, clv::BaseDesignViewer::PointSnap, slab->point(2));
    EXPECT_FALSE(design->snapTarget() && design->snapTarget()->object == slab->point(2));
    grid->setShown(false);
}

TEST_F(DrawingTest, EachSnapKindHasItsMarker)
{
    struct Row {
        int kind;
        const char* name;
        int segments;
    };
    const Row rows[] = {{clv::BaseDesignViewer::PointSnap, "point", 4},
                        {clv::BaseDesignViewer::LineSnap, "line", 4},
                        {clv::BaseDesignViewer::PerpendicularSnap, "perpendicular", 4},
                        {clv::BaseDesignViewer::GridSnap, "grid", 4},
                        {clv::BaseDesignViewer::IntersectionSnap, "intersection", 2}};
    design->setSnapMarkerSize(3.0f);
    clf::Point place(1.0, 1.0, 0.0);
    for (const Row& row : rows) {
        design->showSnapMarker(clv::BaseDesignViewer::SnapTarget{&place, row.kind});
        clv::SnapMarker* marker = design->shownSnapMarker();
        ASSERT_TRUE(marker) << row.name;
        EXPECT_EQ(marker->kind(), row.kind);
        EXPECT_TRUE(marker->isShown());
        EXPECT_EQ(marker->lines()->coordIndex.getNum(), 3 * row.segments) << row.name;
        int shown = 0;
        for (int i = 0; i < 5; ++i)
            shown += design->snapMarker(i)->isShown() ? 1 : 0;
        EXPECT_EQ(shown, 1) << row.name;
        screenshot(QStringLiteral("snap-marker-") + QLatin1String(row.name));
    }
    design->hideSnapMarker();
    EXPECT_FALSE(design->shownSnapMarker());
    design->setSnapMarkerSize(1.0f);
}

TEST_F(DesignViewerTest, WithoutAProjectTheMouseDoesNothing)
{
    {
        ModalAnswer answer(QStringLiteral("No"));
        form->closeProject();
    }
    ASSERT_EQ(application->currentProject(), nullptr);
    const SbVec3f position = camera()->position.getValue();
    mouse(QEvent::MouseButtonPress, QPoint(200, 200), Qt::MiddleButton, Qt::MiddleButton);
    mouse(QEvent::MouseMove, QPoint(260, 240), Qt::NoButton, Qt::MiddleButton);
    mouse(QEvent::MouseButtonRelease, QPoint(260, 240), Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(design->interactionMode(), 0);
    expectNear(camera()->position.getValue(), position, "camera");
    key(Qt::Key_Plus);
    expectNear(camera()->position.getValue(), position, "camera after a key");
}

TEST_F(DrawingTest, TheGeometryEditorShowsThePolygonBeingDrawn)
{
    clv::GeometryEditor* editor = form->geometryEditor();
    ASSERT_TRUE(editor);
    struct Row {
        QAction* action;
        int shapeKind, drawKind;
    };
    const Row rows[] = {{design->polygonAction(), 4, 0}, {design->rectangleAction(), 2, 2}};
    for (const Row& row : rows) {
        row.action->setChecked(true);
        ASSERT_TRUE(design->polygonInProgress());
        EXPECT_EQ(editor->editedObject(), design->polygonInProgress());
        EXPECT_EQ(editor->drawKind(), row.shapeKind);
        EXPECT_EQ(editor->drawRowCount(), row.drawKind);
        EXPECT_EQ(editor->mode(), clv::GeometryEditor::DrawingMode);
        key(Qt::Key_Escape);
        EXPECT_EQ(editor->editedObject(), nullptr);
        EXPECT_EQ(editor->mode(), clv::GeometryEditor::ObjectMode);
        EXPECT_EQ(design->polygonInProgress(), nullptr);
    }
}

TEST_F(DraggingTest, ACapturedPositionNextToAPointIsThatPoint)
{
    design->setSnap(true);
    design->setSnapTypes(clv::BaseDesignViewer::PointSnap);
    QAction sender(QStringLiteral("Pick"), nullptr);
    sender.setCheckable(true);
    design->addPointPositionMode(&sender);
    mouse(QEvent::MouseMove, at(1.03, 0.98), Qt::NoButton, Qt::NoButton);
    click(at(1.03, 0.98));
    EXPECT_TRUE(design->isPositionAccepted());
    EXPECT_FALSE(sender.isChecked());
    EXPECT_DOUBLE_EQ(design->pointPosition().x(), 1.0);
    EXPECT_DOUBLE_EQ(design->pointPosition().y(), 1.0);
}

TEST_F(DrawingTest, ASmallSlabIsWarnedOfAndKept)
{
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    const int facets = part->facets()->count();
    ASSERT_EQ(facets, 0);
    design->rectangleAction()->setChecked(true);
    click(at(0.5, 0.5));
    ModalAnswer answer(QStringLiteral("OK"), QStringLiteral("small-slab-warning"));
    click(at(0.8, 0.8));
    EXPECT_TRUE(answer.text.startsWith(QStringLiteral("Defective geometry encountered - ")))
        << answer.text.toStdString();
    EXPECT_EQ(part->facets()->count(), facets + 1);
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->at(steps)->tipText().toQString(), QStringLiteral("Draw Rectangle"));
}

TEST_F(DraggingTest, WhileLockedTheCursorTracksTheObjectUnderIt)
{
    auto* scripted = static_cast<ScriptedDesignViewer*>(design);
    design->setLocked(true);
    mouse(QEvent::MouseMove, at(0.5, 0.5), Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseMove, at(0.6, 0.5), Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseMove, at(2.8, 2.8), Qt::NoButton, Qt::NoButton);
    design->setLocked(false);
    EXPECT_EQ(scripted->entered, QList<clf::Shape*>({slab}));
    EXPECT_EQ(scripted->left, QList<clf::Shape*>({slab}));
    EXPECT_EQ(design->pressedObject(), nullptr);
}

} // namespace

namespace {

// The manager as the layout-optimisation layer splits: the split solid is
// hidden and waits for deletion, its pieces are filed.
class SplittingManager : public FilingManager {
public:
    using FilingManager::FilingManager;
    void addPolygons(clf::Facet* facet, clf::Object* splitter, std::vector<clf::Polygon*> pieces) override
    {
        FilingManager::addPolygons(facet, splitter, pieces);
        putPending(facet);
    }
};

// A project of zones that records the contour plots asked of it.
class ContourProject : public eng::Project {
public:
    void processNodes(int kind) override { kinds << kind; }
    QList<int> kinds;
};

} // namespace

TEST_F(DraggingTest, WithSplittingALineAcrossOneSolidSplitsIt)
{
    manager.reset();
    SplittingManager splitting(part);
    splitting.logChanges = false;
    so::SceneSettings::instance().setPointIsDot(true);
    // The edges as drawing files them, so that the line search finds them.
    for (clf::Line* edge : slab->lines())
        if (!edge->parent())
            part->addShape(edge);
    design->setSnap(true);
    design->setSnapTypes(clv::BaseDesignViewer::PointSnap | clv::BaseDesignViewer::LineSnap);
    design->setSplitSolids(true);
    design->setChainLines(false);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    design->lineAction()->setChecked(true);
    click(at(0.5, 0.0));
    ASSERT_EQ(design->drawnPoints().size(), 1) << "the bottom edge is a line target";
    mouse(QEvent::MouseMove, at(0.5, 0.8), Qt::NoButton, Qt::NoButton);
    screenshot(QStringLiteral("split-line-rubber-band"));
    click(at(0.5, 1.0));
    design->setSplitSolids(false);
    design->setChainLines(true);
    std::vector<clf::Facet*> facets;
    splitting.collectFacets(facets);
    ASSERT_EQ(facets.size(), 2u);
    EXPECT_EQ(std::count(facets.begin(), facets.end(), slab), 0);
    double area = 0;
    for (clf::Facet* facet : facets) {
        EXPECT_EQ(facet->numPoints(), 4);
        area += std::fabs(static_cast<clf::Polygon*>(facet)->area());
    }
    EXPECT_NEAR(area, 1.0, 1e-9);
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->at(steps)->tipText().toQString(), QStringLiteral("Draw Line"));
    EXPECT_TRUE(splitting.pendingList().empty()) << "the split solid is deleted";
    slab = nullptr;
    viewer->refreshScene();
    screenshot(QStringLiteral("split-solid"));
    so::SceneSettings::instance().setPointIsDot(false);
}

TEST_F(DrawingTest, TheVertexKindHoldsAPlaceholderUntilCommitted)
{
    design->vertexAction()->setChecked(true);
    clf::Point* placeholder = design->pointInProgress();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->parent(), nullptr) << "not in the model";
    EXPECT_DOUBLE_EQ(placeholder->x(), 0.0);
    key(Qt::Key_Escape);
    EXPECT_EQ(design->pointInProgress(), nullptr);
    EXPECT_FALSE(design->vertexAction()->isChecked());

    const int points = count(false);
    design->vertexAction()->setChecked(true);
    clf::Point* committed = design->pointInProgress();
    design->commitDrawnObject();
    EXPECT_EQ(design->pointInProgress(), nullptr);
    EXPECT_EQ(count(false), points + 1);
    EXPECT_EQ(committed->parent(), part);
    EXPECT_EQ(design->interactionMode(), 0);
    EXPECT_TRUE(selection()->selected().contains(committed)) << "the committed vertex is the selection";
    selection()->clear();
}

TEST_F(DrawingTest, CommitAddsThePolygonBeingDrawnAsOneUndoStep)
{
    design->setSnap(false);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    const int facets = count(true);
    design->polygonAction()->setChecked(true);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 2.0}})
        click(at(x, y));
    ASSERT_EQ(design->drawnPoints().size(), 3);
    clv::GeometryEditor* editor = form->geometryEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->editedObject(), design->polygonInProgress());
    EXPECT_TRUE(editor->isEnabled());
    design->commitDrawnObject();
    EXPECT_EQ(count(true), facets + 1);
    EXPECT_EQ(design->polygonInProgress(), nullptr);
    EXPECT_TRUE(design->drawnPoints().isEmpty());
    EXPECT_EQ(design->interactionMode(), 0);
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->at(steps)->tipText().toQString(), QStringLiteral("Draw Polygon"));
}

// The geometry editor in drawing mode: blank rows for the shape being drawn,
// which takes the typed rows on Apply and is committed as the drawing's step.
TEST_F(DrawingTest, TypedCornersInTheGeometryEditorDrawTheRectangle)
{
    clv::GeometryEditor* editor = form->geometryEditor();
    ASSERT_NE(editor, nullptr);
    clv::GeometryEditorTableModel* rows = editor->tableModel();
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    const int facets = count(true);

    // A free polygon: four blank rows, and a confirmed last row adds one.
    design->polygonAction()->setChecked(true);
    EXPECT_EQ(rows->rowCount(), 4);
    QTableView* table = editor->tableView();
    table->setCurrentIndex(rows->index(3, 0));
    table->edit(rows->index(3, 0));
    auto* line = qobject_cast<QLineEdit*>(table->indexWidget(rows->index(3, 0)));
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("1"));
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rows->rowCount(), 5);
    key(Qt::Key_Escape);

    design->rectangleAction()->setChecked(true);
    clf::Shape* drawn = design->polygonInProgress();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(rows->rowCount(), 2);
    // Another selection while the drawing lasts keeps the drawn shape.
    clf::Selection::instance()->clear();
    editor->refresh();
    EXPECT_EQ(editor->editedObject(), drawn);
    for (const auto& [row, column, text] : {std::tuple{0, 0, "0"}, {0, 1, "0"}, {1, 0, "4"}, {1, 1, "2"}})
        rows->setData(rows->index(row, column), QString::fromLatin1(text));
    editor->enableApply();
    // The window's editor choice shows the dock; this bare window does not.
    editor->show();
    saveScreenshot(editor, QStringLiteral("geometry_editor_drawing_mode"));
    QTest::mouseClick(editor->applyButton(), Qt::LeftButton);

    auto* polygon = dynamic_cast<clf::Polygon*>(drawn);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->parent(), part);
    ASSERT_EQ(polygon->numPoints(), 4);
    const double corners[4][2] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(polygon->point(i)->x(), corners[i][0]) << i;
        EXPECT_DOUBLE_EQ(polygon->point(i)->y(), corners[i][1]) << i;
    }
    EXPECT_EQ(count(true), facets + 1);
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->at(steps)->tipText().toQString(), QStringLiteral("Draw Rectangle"));
}

TEST_F(DrawingTest, ContourActionsPlotKindsOneToThree)
{
    clf::Application* application = clf::Application::instance();
    clf::Project* open = application->currentProject();
    // Without a project of zones nothing is asked.
    design->plotContourAction(1)->trigger();
    auto* zones = new ContourProject;
    application->setProject(zones);
    for (int kind : {1, 2, 3})
        design->plotContourAction(kind)->trigger();
    application->setProject(open);
    EXPECT_EQ(zones->kinds, (QList<int>{1, 2, 3}));
    EXPECT_EQ(design->plotContourAction(2)->text(), QStringLiteral("Plot contour 2"));
    EXPECT_EQ(design->plotContourAction(4), nullptr);
    delete zones;
}

TEST_F(DrawingTest, LockingSetsSelectModeWithoutItsAction)
{
    design->rectangleAction()->setChecked(true);
    ASSERT_EQ(design->interactionMode(), 9);
    design->setLocked(true);
    EXPECT_EQ(design->interactionMode(), 0);
    EXPECT_TRUE(design->drawAction()->isChecked()) << "no action ran";
    design->setLocked(false);
    EXPECT_FALSE(design->isLocked());
    key(Qt::Key_Escape);
}

TEST_F(DrawingTest, DrawActionsCarryTheirIcons)
{
    const struct {
        QAction* action;
        int size;
    } rows[] = {
        {design->drawAction(), 32},      {design->lineAction(), 128},      {design->verticalAction(), 128},
        {design->horizontalAction(), 128}, {design->customAction(), 128}, {design->rectangleAction(), 128},
        {design->polygonAction(), 128},  {design->vertexAction(), 128},    {design->addPointAction(), 128},
    };
    for (const auto& row : rows) {
        const QList<QSize> sizes = row.action->icon().availableSizes();
        ASSERT_FALSE(sizes.isEmpty()) << row.action->text().toStdString();
        EXPECT_EQ(sizes.front(), QSize(row.size, row.size)) << row.action->text().toStdString();
    }
    EXPECT_TRUE(design->finishAction()->icon().isNull());
    QToolBar* bar = design->drawToolBar();
    bar->show();
    saveScreenshot(bar, QStringLiteral("draw-toolbar-icons"));
}

TEST_F(DrawingTest, ALineThatCannotSplitTheSolidSaysWhy)
{
    manager.reset();
    SplittingManager splitting(part);
    splitting.logChanges = false;
    // A U open at the top: its notch is outside, its arms stand in the way.
    clf::Polygon* u = polygon({point(0, 0), point(3, 0), point(3, 2), point(2, 2), point(2, 1), point(1, 1),
                               point(1, 2), point(0, 2)});
    viewer->zoomSize(clf::BoundingBox(-0.5, -0.5, 0, 3.5, 2.5, 0));
    QApplication::processEvents();
    design->setSnap(true);
    design->setSnapTypes(clv::BaseDesignViewer::PointSnap | clv::BaseDesignViewer::LineSnap);
    design->setSplitSolids(true);
    design->setChainLines(false);
    const struct {
        const char* reason;
        double x0, y0, x1, y1;
    } rows[] = {
        {"the line must not exist outside the geometrical object.", 1, 1.5, 2, 1.5},
        {"the line must not intersect the edges of the geometrical object.", 0, 1.5, 3, 1.5},
    };
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->count();
    const int points = count(false);
    for (const auto& row : rows) {
        design->lineAction()->setChecked(true);
        click(at(row.x0, row.y0));
        ASSERT_EQ(design->drawnPoints().size(), 1) << row.reason;
        ModalAnswer answer(QStringLiteral("OK"));
        click(at(row.x1, row.y1));
        EXPECT_EQ(answer.text, QStringLiteral("Could not split - ") + QLatin1String(row.reason));
        EXPECT_EQ(design->interactionMode(), 0);
    }
    design->setSplitSolids(false);
    design->setChainLines(true);
    EXPECT_EQ(u->numPoints(), 8);
    EXPECT_EQ(count(true), 1);
    EXPECT_EQ(count(false), points) << "the drawn points went again";
    EXPECT_EQ(stack->count(), steps);
}

TEST_F(DrawingTest, InAProjectOfZonesADrawnRectangleAndItsSplitGetZones)
{
    // The product's editing: the layer's manager over a project of zones.
    manager.reset();
    lo::GeometryManager layer;
    layer.logChanges = false;
    clf::Application* application = clf::Application::instance();
    clf::Project* open = application->currentProject();
    auto* zones = new lo::Project(4);
    application->setProject(zones);
    so::SceneSettings::instance().setPointIsDot(true);
    design->setSnap(true);
    design->setSnapTypes(clv::BaseDesignViewer::PointSnap | clv::BaseDesignViewer::LineSnap);
    design->rectangleAction()->setChecked(true);
    click(at(0.0, 0.0));
    click(at(2.0, 2.0));
    std::vector<clf::Facet*> facets;
    layer.collectFacets(facets);
    ASSERT_EQ(facets.size(), 1u);
    clf::Facet* slab = facets.front();
    ASSERT_NE(lo::GeometryManager::zoneOf(slab), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(lo::GeometryManager::zoneOf(slab->point(i)), nullptr) << "corner " << i;
        ASSERT_NE(lo::GeometryManager::zoneOf(slab->line(i)), nullptr) << "edge " << i;
        EXPECT_EQ(lo::GeometryManager::zoneOf(slab->line(i))->adjacentBodies()->count(), 1) << "edge " << i;
    }

    design->setSplitSolids(true);
    design->setChainLines(false);
    design->lineAction()->setChecked(true);
    click(at(1.0, 0.0));
    click(at(1.0, 2.0));
    design->setSplitSolids(false);
    design->setChainLines(true);
    facets.clear();
    layer.collectFacets(facets);
    ASSERT_EQ(facets.size(), 2u);
    clf::Line* dividing = nullptr;
    for (clf::Line* edge : facets[0]->lines())
        if (facets[1]->indexOfLine(edge) != -1)
            dividing = edge;
    ASSERT_NE(dividing, nullptr);
    eng::Zone* boundary = lo::GeometryManager::zoneOf(dividing);
    ASSERT_NE(boundary, nullptr);
    EXPECT_EQ(boundary->adjacentBodies()->count(), 2);
    EXPECT_DOUBLE_EQ(boundary->xSpacing(), 0.5) << "half the solid's spacing of 1";
    for (clf::Facet* piece : facets)
        EXPECT_NE(lo::GeometryManager::zoneOf(piece), nullptr);
    screenshot(QStringLiteral("zones-after-split"));

    so::SceneSettings::instance().setPointIsDot(false);
    application->setProject(open);
    delete zones;
}
