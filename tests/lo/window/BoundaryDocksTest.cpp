// The boundary docks on a 5 m square slab: what each lists, in which
// columns, their menu, their lock state, and pictures of the three.
#include "SlabDocks.h"

#include <QSet>

namespace {

// Asks the model rather than the painted header, so the labels come in model order, including
// those of hidden columns.
QStringList headerOf(lo::BoundaryExplorer* dock)
{
    QStringList labels;
    clv::TreeModel* tree = ExplorerAccess::treeOf(dock)->treeModel();
    for (int section = 0; section < tree->columnCount(); ++section)
        labels << tree->headerData(section, Qt::Horizontal).toString();
    return labels;
}

} // namespace

TEST_F(SlabDocks, EachDockListsItsOwnKindOfZoneAndNoneAnEmptyOne)
{
    // A zone with no geometry is added to the project. It belongs to none of the three kinds and
    // has to be missing from each dock, which the last loop checks.
    auto* empty = new lo::Zone;
    empty->setName(QStringLiteral("Nothing drawn"));
    project->parts()->add(empty);
    vertices()->show();
    lo->updateMainExplorers();

    QList<clf::Object*> edges;
    QList<clf::Object*> corners;
    for (int i = 0; i < 4; ++i) {
        edges << zoneOf(slab->line(i));
        corners << zoneOf(slab->point(i));
    }
    const QList<clf::Object*> onBoundaries = listed(boundaries());
    const QList<clf::Object*> onSolids = listed(solids());
    const QList<clf::Object*> onVertices = listed(vertices());
    // The docks may list zones in another order than the slab's lines and points, so the
    // comparison uses sets. Sets also hide duplicates, which is why the list of boundaries has its
    // size checked separately.
    const auto set = [](const QList<clf::Object*>& list) { return QSet<clf::Object*>(list.begin(), list.end()); };
    EXPECT_EQ(onBoundaries.size(), 4);
    EXPECT_EQ(set(onBoundaries), set(edges));
    EXPECT_EQ(onSolids, QList<clf::Object*>({zoneOf(slab)}));
    EXPECT_EQ(set(onVertices), set(corners));
    EXPECT_FALSE(set(onBoundaries).intersects(set(onSolids)));
    EXPECT_FALSE(set(onBoundaries).intersects(set(onVertices)));
    EXPECT_FALSE(set(onSolids).intersects(set(onVertices)));
    for (const QList<clf::Object*>& list : {onBoundaries, onSolids, onVertices})
        EXPECT_FALSE(list.contains(empty));
}

TEST_F(SlabDocks, TheColumnsAreThoseOfTheZonesListed)
{
    // Boundaries have a third column for the support type, which solids lack. That is the column
    // with index 2 read just below.
    EXPECT_EQ(headerOf(boundaries()), QStringList({"ID", "Object ID", "Support Type"}));
    EXPECT_EQ(headerOf(solids()), QStringList({"ID", "Object ID"}));
    EXPECT_EQ(model(boundaries())->data(rowOf(boundaries(), zoneOf(slab->line(0))).siblingAtColumn(2)).toString(),
              QStringLiteral("Free"));
}

TEST_F(SlabDocks, TheMenuHoldsTheClipboardAndSelectionOnlyAndNoneWhileLocked)
{
    // The dock is brought to the front and the pending events are handled before its menu is asked
    // for.
    boundaries()->raise();
    QApplication::processEvents();
    EXPECT_EQ(contextMenuOf(boundaries()), QStringList({"&Copy Details", "&Paste Details", "&Copy", "&Paste", "|",
                                                        "Select &All", "Deselect &All"}));
    // The lock is set on the project and then on the window, and both are undone below to show
    // that the menu comes back.
    project->setLocked(true);
    lo->lock();
    EXPECT_FALSE(boundaries()->isEditingEnabled());
    EXPECT_TRUE(contextMenuOf(boundaries()).isEmpty());
    project->setLocked(false);
    lo->unlock();
    EXPECT_FALSE(contextMenuOf(boundaries()).isEmpty());
}

TEST_F(SlabDocks, SelectAllTakesTheFourBoundaries)
{
    boundaries()->raise();
    QApplication::processEvents();
    clv::TreeView* tree = ExplorerAccess::treeOf(boundaries());
    // Selects a single cell by hand, so the later counts can be reached only if the action extends
    // the selection.
    const QModelIndex first = rowOf(boundaries(), zoneOf(slab->line(0))).siblingAtColumn(2);
    tree->selectionModel()->select(first, QItemSelectionModel::Select);
    // The actions are updated directly, so the enabled state read next reflects the selection just
    // made.
    ExplorerAccess::updateActionsOf(boundaries());
    ASSERT_TRUE(ExplorerAccess::selectAllOf(boundaries())->isEnabled());
    ExplorerAccess::selectAllOf(boundaries())->trigger();
    QList<clf::Object*> edges;
    for (int i = 0; i < 4; ++i)
        edges << zoneOf(slab->line(i));
    // The shared selection holds objects while the tree's own selection holds cells, so each is
    // checked in its own terms.
    const QList<clf::Object*> chosen = clf::Selection::instance()->selected();
    EXPECT_EQ(QSet<clf::Object*>(chosen.begin(), chosen.end()), QSet<clf::Object*>(edges.begin(), edges.end()));
    // Four boundaries times the three columns make 12 selected cells, so whole rows are selected
    // and not just the column clicked.
    EXPECT_EQ(tree->selectionModel()->selectedIndexes().size(), 4 * 3);
    saveScreenshot(boundaries(), QStringLiteral("boundary_dock_all_selected"));
}

TEST_F(SlabDocks, PicturesOfTheThreeDocks)
{
    vertices()->show();
    for (lo::BoundaryExplorer* dock : {vertices(), boundaries(), solids()}) {
        // Floating, at a size the bottom area gives them in the program.
        dock->setFloating(true);
        dock->resize(560, 220);
        dock->refresh();
        QApplication::processEvents();
        const QImage picture = saveScreenshot(dock, dock->windowTitle().toLower() + QStringLiteral("_dock"));
        // A dock that painted nothing would show hardly more than its background, so more than two
        // colours are taken as a sign of real content.
        EXPECT_GT(colourCount(picture), 2) << dock->windowTitle().toStdString();
        // The zones sit below the first top-level row, so the children of that row are counted
        // rather than the top level.
        EXPECT_GT(model(dock)->rowCount(model(dock)->index(0, 0)), 0) << dock->windowTitle().toStdString();
        // Docked again before the next one is floated, which leaves the window as it was found.
        dock->setFloating(false);
    }
}
