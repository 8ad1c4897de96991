// The objects viewer's three views in the window: picks handed to the
// application's selection, the selection followed, dragging and renaming.
#include "GuiFixture.h"

#include "clv/explorer/ObjectsDetailsViewer.h"
#include "clv/explorer/ObjectsIconsViewer.h"
#include "clv/explorer/ObjectsModel.h"
#include "clv/explorer/ObjectsModelDelegate.h"
#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "clv/explorer/ObjectsViewer.h"
#include "kernel/ActionsStack.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "shape/Part.h"
#include "shape/Point.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

namespace {

// A window that counts how often the views clear the explorers' selections.
class CountingForm : public clv::Form {
public:
    // Replaces the window's own clearing with a count, so a test can tell how many times a view
    // asked for it.
    void clearSelectionInExplorers() override { ++explorerClears; }
    int explorerClears = 0;
};

// A part that reports itself locked whatever its state, so a test needs no project set-up to get
// one.
class LockedPart : public clf::Part {
public:
    bool isLocked() const override { return true; }
};

class ObjectsViewsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The same window is kept under two types: form for the shared fixture and counting for
        // reading the counter.
        form = counting = new CountingForm;
        start(counting);
        // The parts below are added to a copy of the example, so the original file is not the one
        // opened.
        const QString copy = homeFile(QStringLiteral("slab.zelk"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), copy));
        ASSERT_TRUE(form->openProject(copy));
        project = application->currentProject();
        // Three parts join the one already in the project, which is why the views are expected to
        // have four rows and added objects start at row 4.
        for (const char* name : {"Beam", "Wall", "Roof"}) {
            auto* part = new clf::Part;
            part->setName(QString::fromLatin1(name));
            project->parts()->add(part);
        }
        // The tests put points as well as parts into the selection, so no type may be filtered
        // out.
        clf::Selection::instance()->setAllTypesSelectable(true);
    }
    // The order matters. The selection holds pointers to project objects, so it is emptied first.
    // The host is the Qt parent of the view and would delete it along with itself, so the viewer
    // goes before the host. The base fixture ends last.
    void TearDown() override
    {
        clf::Selection::instance()->clear();
        viewer.reset();
        host.reset();
        GuiTest::TearDown();
    }

    // A viewer of the project's parts showing the view of the type.
    void load(int viewType)
    {
        // The model is loaded for parts, then given its root and filled, so the rows exist before
        // the view is shown and measured.
        viewer = std::make_unique<clv::ObjectsViewer>(nullptr, viewType);
        viewer->loadModel(project, {}, clf::Part::buildId(), nullptr, nullptr);
        viewer->objectsModel()->setRoot(project);
        viewer->objectsModel()->fill();
        host = std::make_unique<QWidget>();
        host->resize(420, 260);
        auto* layout = new QHBoxLayout(host.get());
        view = viewer->currentView();
        // Adding the view to the layout makes the host its Qt parent.
        layout->addWidget(view);
        view->show();
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    clf::Object* rowObject(int row) { return viewer->objectsModel()->objectAt(viewer->objectsModel()->index(row, 0)); }
    // visualRect() is in viewport coordinates, so the mouse events that use this point go to
    // view->viewport().
    QPoint centreOf(int row) { return view->visualRect(viewer->objectsModel()->index(row, 0)).center(); }
    static QList<clf::Object*> selected() { return clf::Selection::instance()->selected(); }

    CountingForm* counting = nullptr;
    clf::Project* project = nullptr;
    std::unique_ptr<clv::ObjectsViewer> viewer;
    std::unique_ptr<QWidget> host;
    // Set by load() and not owned here; it is null until then.
    clv::ObjectsListView* view = nullptr;
};

TEST_F(ObjectsViewsTest, AClickMakesTheIconsObjectTheOnlySelectedOne)
{
    load(clv::ObjectsViewer::ICONS);
    ASSERT_EQ(viewer->objectsModel()->rowCount(), 4);
    // Another object is selected beforehand, so the click has to replace the selection and not
    // just add to it.
    clf::Selection::instance()->add(rowObject(0), rowObject(0));
    // Press and release are sent apart: after the press the explorers are cleared and the row is
    // marked, and after the release the application's selection is checked.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(2));
    EXPECT_EQ(counting->explorerClears, 1);
    EXPECT_TRUE(view->selectionModel()->isSelected(viewer->objectsModel()->index(2, 0)));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(2));
    EXPECT_EQ(selected(), QList<clf::Object*>({rowObject(2)}));
    saveScreenshot(host.get(), QStringLiteral("objects_icons_view"));

    // The arrow keys hand the new current row over on release.
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(selected(), QList<clf::Object*>({rowObject(3)}));
}

TEST_F(ObjectsViewsTest, TheViewFollowsTheSelectionForItsTypeOnly)
{
    load(clv::ObjectsViewer::THUMBNAILS);
    // A local object put into the application's selection. The selection made at the end of the
    // test holds only the part, so it no longer refers to the point once that is gone.
    clf::Point point(1, 1, 0);
    clf::Selection* selection = clf::Selection::instance();
    selection->add(&point, &point);
    selection->add(rowObject(1), rowObject(1));
    viewer->updateSelection();
    const QModelIndexList shown = view->selectionModel()->selectedIndexes();
    // Two objects are selected, but the point has no row in a model of parts, so one row is
    // marked.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().row(), 1);
    saveScreenshot(host.get(), QStringLiteral("objects_thumbnails_view"));

    // The same object in two rows is selected once.
    viewer->objectsModel()->addObject(rowObject(1), QPoint(), QPixmap(8, 8));
    // The object of row 1 now also stands in row 4, and this mode allows both rows to be selected
    // together.
    view->setSelectionMode(QAbstractItemView::MultiSelection);
    view->selectionModel()->select(viewer->objectsModel()->index(4, 0), QItemSelectionModel::Select);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(1));
    // A click in this mode toggles its row, so both rows are selected again explicitly before the
    // selection is handed over.
    view->selectionModel()->select(viewer->objectsModel()->index(1, 0), QItemSelectionModel::Select);
    view->selectionModel()->select(viewer->objectsModel()->index(4, 0), QItemSelectionModel::Select);
    // The slot is looked up by name at run time, so the compiler would not notice if it were
    // renamed.
    QMetaObject::invokeMethod(view, "selectObjects");
    EXPECT_EQ(selected(), QList<clf::Object*>({rowObject(1)}));
}

TEST_F(ObjectsViewsTest, DetailsSelectionAndDraggingFollowTheApplication)
{
    load(clv::ObjectsViewer::DETAILS);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(view->dragEnabled());
    saveScreenshot(host.get(), QStringLiteral("objects_details_view"));
    QCoreApplication::setApplicationName(QStringLiteral("tarno"));
    // The view picks its selection mode and dragging from the application name when it is built.
    // The name is already back when the checks run, and the view keeps what it chose.
    clv::ObjectsDetailsViewer tarno(nullptr);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    EXPECT_EQ(tarno.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(tarno.dragEnabled());

    viewer->setDragEnabled(true);
    EXPECT_TRUE(viewer->iconsView()->dragEnabled());
    EXPECT_TRUE(viewer->thumbnailsView()->dragEnabled());
    // The details view leaves Qt's own drag flag off and keeps the request in isDragEnabled(),
    // unlike the other two views.
    EXPECT_FALSE(viewer->detailsView()->dragEnabled());
    EXPECT_TRUE(viewer->detailsView()->isDragEnabled());
}

TEST_F(ObjectsViewsTest, ALockedObjectOfTheTypeCannotBeRenamedAnotherTypeCan)
{
    load(clv::ObjectsViewer::ICONS);
    LockedPart locked;
    clf::Point point(0, 0, 0);
    clv::ObjectsModel* model = viewer->objectsModel();
    // The two added objects take rows 4 and 5, after the four parts.
    model->addObject(&locked, QPoint(2, 0), QPixmap(8, 8));
    model->addObject(&point, QPoint(3, 0), QPixmap(8, 8));
    clv::ObjectsModelDelegate* delegate = viewer->delegate();
    QStyleOptionViewItem option;
    const auto editorFor = [&](int row) {
        // The editor is a child of the view but is owned here. It is deleted when the test body
        // ends, before TearDown() removes the view, so it is not deleted twice.
        return std::unique_ptr<QWidget>(delegate->createEditor(view, option, model->index(row, 0)));
    };
    auto lockedEditor = editorFor(4);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(lockedEditor.get()));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(lockedEditor.get())->isReadOnly());
    auto pointEditor = editorFor(5);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(pointEditor.get()));
    EXPECT_FALSE(qobject_cast<QLineEdit*>(pointEditor.get())->isReadOnly());

    // Renaming the point through its editor records no undo step.
    const int steps = clf::ActionsStack::instance()->count();
    auto* line = qobject_cast<QLineEdit*>(pointEditor.get());
    // These calls go through the steps of an edit by hand: fill the editor, change its text, write
    // it back to the model.
    delegate->setEditorData(line, model->index(5, 0));
    line->setText(QStringLiteral("Corner"));
    delegate->setModelData(line, model, model->index(5, 0));
    EXPECT_EQ(point.name().toQString(), QStringLiteral("Corner"));
    EXPECT_EQ(clf::ActionsStack::instance()->count(), steps);
    // Both objects are locals, so their rows leave the model before the objects go out of scope.
    model->removeRows(4, 2);
}

} // namespace
