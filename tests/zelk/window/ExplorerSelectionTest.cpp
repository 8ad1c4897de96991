// The selection both ways between the 3D view and the boundary docks of the
// product's window on the sample's 5 m slab: a pick in the view selects the
// zone's row, a row click the zone in the view (highlighted), Escape clears
// both, TRACK fits the view to a row's zone, and a rebuild of the docks'
// links sends nothing back. Screenshots go to build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/explorer/TreeModel.h"
#include "clv/explorer/Tree.h"
#include "clv/explorer/TreeView.h"
#include "clv/viewer/Viewer.h"
#include "eng/Zone.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "lo/gui/BoundaryExplorer.h"
#include "clv/window/QForm.h"
#include "zelk/gui/Form.h"

#include "clv/viewer/BaseViewer.h"

#include <QAction>
#include <QTest>

#include <string>

namespace {

class ExplorerSelection : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(openSample());
        ASSERT_EQ(form->fileName(), zelkwindow::sampleCopy);
        form->window()->trackAction()->setChecked(false);
        // The product keeps its Solids dock hidden; shown beside Boundaries.
        form->window()->removeDockWidget(form->solidExplorer);
        form->window()->addDockWidget(Qt::RightDockWidgetArea, form->solidExplorer);
        form->solidExplorer->show();
        form->boundaryExplorer->show();
        form->boundaryExplorer->raise();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
        QTest::qWait(700); // the central widget's mask is lifted on its timer
        viewer->zoomAll();
        clf::Selection::instance()->clear();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (!viewer)
            return;
        form->window()->trackAction()->setChecked(false);
        form->window()->removeDockWidget(form->solidExplorer);
        form->window()->addDockWidget(Qt::BottomDockWidgetArea, form->solidExplorer);
        form->window()->tabifyDockWidget(form->boundaryExplorer, form->solidExplorer);
        form->solidExplorer->hide();
        clf::Selection::instance()->clear();
    }

    QWidget* area() const { return viewer->examinerViewer()->getGLWidget(); }
    QImage viewPicture(const QString& name)
    {
        viewer->forceRedrawIfVisible();
        QTest::qWait(200);
        const QImage shot = saveScreenshot(form->window(), name);
        return shot.copy(QRect(area()->mapTo(form->window(), QPoint(0, 0)), area()->size()));
    }
    static QList<clf::Object*> selected() { return clf::Selection::instance()->selected(); }
    // The zones a dock shows selected, by their rows.
    static QList<clf::Object*> rowsSelected(lo::BoundaryExplorer* dock)
    {
        QList<clf::Object*> objects;
        for (const QModelIndex& index : ExplorerTree::of(dock)->selectionModel()->selectedIndexes())
            if (clv::Tree* node = clv::TreeModel::nodeOf(index); node && !objects.contains(node->object()))
                objects << node->object();
        return objects;
    }
    // The first boundary row's cell in the column, and where to click it.
    QModelIndex boundaryCell(int column) const
    {
        clv::TreeModel* model = ExplorerTree::of(form->boundaryExplorer)->treeModel();
        return model->index(0, column, model->index(0, 0));
    }
    void clickRow(const QModelIndex& cell)
    {
        clv::TreeView* tree = ExplorerTree::of(form->boundaryExplorer);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(cell).center());
        QApplication::processEvents();
    }
    static int differing(const QImage& a, const QImage& b)
    {
        int count = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); y += 2)
            for (int x = 0; x < std::min(a.width(), b.width()); x += 2)
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    }

};

TEST_F(ExplorerSelection, APickInTheViewSelectsTheRowAndARowClickTheZoneInTheView)
{
    // The slab's middle, in the plan the sample opens with.
    // (once the window has laid out its docks and toolbars).
    const QPoint middle = area()->rect().center();
    for (int attempt = 0; attempt < 8 && selected().isEmpty(); ++attempt) {
        QTest::qWait(400);
        QTest::mouseMove(area(), middle);
        QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, middle);
        QApplication::processEvents();
    }
    ASSERT_EQ(selected().size(), 1);
    auto* slab = dynamic_cast<eng::Zone*>(selected().first());
    ASSERT_NE(slab, nullptr);
    EXPECT_TRUE(slab->isSolid());
    EXPECT_EQ(rowsSelected(form->solidExplorer), QList<clf::Object*>({slab}));
    EXPECT_TRUE(rowsSelected(form->boundaryExplorer).isEmpty());
    saveScreenshot(form->solidExplorer, QStringLiteral("zelk_solids_dock_follows_the_view"));

    // A click on a boundary's row: the edge alone is selected, shown in the
    // view, and the Solids dock lets go of the slab.
    const QImage before = viewPicture(QStringLiteral("zelk_view_slab_picked"));
    const QModelIndex support = boundaryCell(2);
    // The view lets go of its pick while the row click clears the selection:
    // no object may be taken out of the selection twice.
    testing::internal::CaptureStdout();
    clickRow(support);
    const std::string errors = testing::internal::GetCapturedStdout();
    EXPECT_EQ(errors.find("clf::Error"), std::string::npos) << errors;
    ASSERT_EQ(selected().size(), 1);
    auto* edge = dynamic_cast<eng::Zone*>(selected().first());
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(edge->isBoundary());
    EXPECT_EQ(clv::TreeModel::nodeOf(support)->object(), edge);
    EXPECT_TRUE(rowsSelected(form->solidExplorer).isEmpty());
    const QImage after = viewPicture(QStringLiteral("zelk_view_edge_selected_from_its_row"));
    EXPECT_GT(differing(before, after), 20) << "the edge is highlighted, the slab no more";
    // Nothing came back from the selection: the clicked cell stays the one selected.
    EXPECT_EQ(ExplorerTree::of(form->boundaryExplorer)->selectionModel()->selectedIndexes(), QModelIndexList({support}));

    // Escape in the view clears both.
    QTest::keyClick(area(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_TRUE(rowsSelected(form->boundaryExplorer).isEmpty());
    EXPECT_TRUE(rowsSelected(form->solidExplorer).isEmpty());
}

TEST_F(ExplorerSelection, TheDocksFollowTheSelectionOnlyWhileConnected)
{
    clv::TreeModel* model = ExplorerTree::of(form->boundaryExplorer)->treeModel();
    clf::Object* edge = clv::TreeModel::nodeOf(boundaryCell(0))->object();
    ASSERT_NE(edge, nullptr);
    form->disconnectExplorers();
    edge->select();
    clf::Selection::instance()->update();
    EXPECT_TRUE(rowsSelected(form->boundaryExplorer).isEmpty()) << "disconnected";
    form->connectExplorers();
    clf::Selection::instance()->update();
    EXPECT_EQ(rowsSelected(form->boundaryExplorer), QList<clf::Object*>({edge}));
    form->clearSelectionInExplorers();
    EXPECT_TRUE(rowsSelected(form->boundaryExplorer).isEmpty());
    form->updateSelectionInExplorers();
    EXPECT_EQ(ExplorerTree::of(form->boundaryExplorer)->selectionModel()->selectedIndexes(),
              model->indexesOfObject(edge));
}

TEST_F(ExplorerSelection, TrackFitsTheViewToARowsZone)
{
    // The fit runs smoothly over a few frames.
    const auto settled = [this] {
        QTest::qWait(1500);
        return viewer->cameraDescription();
    };
    const QStringList whole = settled();
    clickRow(boundaryCell(1));
    EXPECT_EQ(settled(), whole) << "TRACK off: the view stays";

    form->window()->trackAction()->setChecked(true);
    clickRow(boundaryCell(1));
    EXPECT_NE(settled(), whole) << "TRACK on: the view fits the edge";
    viewPicture(QStringLiteral("zelk_view_tracked_to_an_edge"));
}

} // namespace
