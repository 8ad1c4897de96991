// The project explorer's own commands on the slab's zones: its menu with the
// view modes and the "View" columns, which commands are offered when, its
// keys, and what reloads it.
#include "SlabDocks.h"

#include "clfbase/Exception.h"
#include "shape/Part.h"

#include <QKeyEvent>
#include <QResizeEvent>

namespace {

// A full explorer of every zone, columns from the zone class.
struct ZoneExplorer : clv::ProjectExplorer {
    // Fixes the title and dock area and leaves the view type and viewer mode to the test. The
    // using declarations below make the base class's members reachable from the tests.
    ZoneExplorer(QWidget* parent, int viewType, int viewerMode)
        : clv::ProjectExplorer(parent, viewType, QStringLiteral("Zones"), Qt::BottomDockWidgetArea, viewerMode)
    {
    }
    using clv::ProjectExplorer::columnActions;
    using clv::ProjectExplorer::copyAction;
    using clv::ProjectExplorer::copyDetailsAction;
    using clv::ProjectExplorer::createColumnActions;
    using clv::ProjectExplorer::deselectAllAction;
    using clv::ProjectExplorer::pasteAction;
    using clv::ProjectExplorer::pasteDetailsAction;
    using clv::ProjectExplorer::objectsViewer;
    using clv::ProjectExplorer::treeView;
    using clv::ProjectExplorer::updateActions;
};

class ExplorerTest : public SlabDocks {
protected:
    // Floats the dock at a fixed size, so its geometry does not depend on the main window's
    // layout. The content types are set after it is shown, and the events are processed so callers
    // get a filled, laid-out tree.
    ZoneExplorer* explorer(int viewType = 0, int viewerMode = 0)
    {
        auto* made = new ZoneExplorer(lo->window(), viewType, viewerMode);
        made->setFloating(true);
        made->resize(520, 300);
        made->show();
        made->setContentTypes({lo::Zone::buildId()}, lo::Zone::buildId(), nullptr);
        QApplication::processEvents();
        return made;
    }
    // Delivers the key press straight to the target and returns once it is handled, so neither
    // focus nor the event loop matters. No release follows.
    static void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(target, &press);
    }
    static QStringList actionTexts(const QList<QAction*>& actions)
    {
        QStringList texts;
        for (QAction* action : actions)
            texts << action->text();
        return texts;
    }
};

TEST_F(ExplorerTest, TheMenuListsTheViewModesAndTheDetailColumns)
{
    ZoneExplorer* zones = explorer();
    EXPECT_EQ(zones->windowTitle(), QStringLiteral("Zones"));
    EXPECT_EQ(zones->objectName(), QStringLiteral("ProjectExplorer"));
    EXPECT_EQ(contextMenuOf(zones), QStringList({"&Copy Details", "&Paste Details", "&Copy", "&Paste", "|",
                                                 "View Icons Mode", "View Details Mode", "View Thumbnails Mode", "|",
                                                 "View", "|", "Select &All", "Deselect &All"}));
    // Column 0 is never offered.
    clv::TreeModel* tree = zones->treeView()->treeModel();
    QStringList details;
    for (int section = 1; section < tree->columnCount(); ++section)
        details << tree->headerData(section, Qt::Horizontal).toString();
    // Without this check two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(details.isEmpty());
    EXPECT_EQ(actionTexts(zones->columnActions()), details);

    // Without an objects viewer the view modes change nothing.
    clv::TreeModel* before = zones->treeView()->treeModel();
    // Passing an entry's text makes the helper choose that entry. The model pointer is compared
    // afterwards because a reload puts a new model in the tree.
    contextMenuOf(zones, QStringLiteral("View Icons Mode"));
    EXPECT_EQ(zones->treeView()->treeModel(), before);
    EXPECT_EQ(zones->objectsViewer(), nullptr);

    // Disabled with the window's editing: no menu.
    zones->setEditingEnabled(false);
    EXPECT_TRUE(contextMenuOf(zones).isEmpty());
}

TEST_F(ExplorerTest, AColumnHiddenThroughViewIsHiddenInEveryExplorerOfTheClass)
{
    ZoneExplorer* first = explorer();
    ZoneExplorer* second = explorer();
    // Action 0 belongs to header section 1, because column 0 has no action. The same offset of one
    // applies to every column action.
    QAction* objectId = first->columnActions().value(0);
    ASSERT_NE(objectId, nullptr);
    const int section = 1;
    objectId->setChecked(false);
    // setChecked() does not emit triggered(), so the slot is called by name; the call runs
    // directly on this thread.
    QMetaObject::invokeMethod(first, "showColumn");
    EXPECT_TRUE(first->treeView()->header()->isSectionHidden(section));
    // The choice is stored for the class, but another open explorer picks it up at its next
    // update() and not before.
    EXPECT_FALSE(second->treeView()->header()->isSectionHidden(section));
    second->update();
    EXPECT_TRUE(second->treeView()->header()->isSectionHidden(section));
    EXPECT_FALSE(second->columnActions().value(0)->isChecked());
    // And back, for every later explorer of zones.
    objectId->setChecked(true);
    QMetaObject::invokeMethod(first, "showColumn");
    second->update();
    EXPECT_FALSE(second->treeView()->header()->isSectionHidden(section));
}

TEST_F(ExplorerTest, CommandsNeedASelectionAndShownDetails)
{
    ZoneExplorer* zones = explorer();
    // The known text shows up any copy made without a selection. It also means that paste is
    // disabled for want of a selection and not because the clipboard is empty.
    QApplication::clipboard()->setText(QStringLiteral("Left\n"));
    zones->updateActions();
    for (QAction* action : {zones->copyAction(), zones->deselectAllAction(), zones->copyDetailsAction(),
                            zones->pasteDetailsAction(), zones->pasteAction()})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    // The shortcuts must respect the same conditions as the actions: with nothing selected, Ctrl+C
    // may not overwrite the clipboard.
    for (int code : {Qt::Key_C, Qt::Key_D, Qt::Key_V})
        key(zones, code, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Left\n"));

    clv::TreeView* tree = zones->treeView();
    const QModelIndex edge = rowOf(access(lo->boundaryExplorer), zoneOf(slab->line(0)));
    // value(0) gives an invalid index when the zone has no row, which the assertion below catches
    // before the index is used.
    const QModelIndex row = tree->treeModel()->indexesOfObject(zoneOf(slab->line(0))).value(0);
    ASSERT_TRUE(edge.isValid() && row.isValid());
    tree->selectionModel()->select(row, QItemSelectionModel::Select);
    zones->updateActions();
    for (QAction* action : {zones->copyAction(), zones->deselectAllAction(), zones->copyDetailsAction(),
                            zones->pasteDetailsAction(), zones->pasteAction()})
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();

    // Every detail column hidden: no details to copy or paste.
    QHeaderView* header = tree->header();
    // Starts at 1 so that the first column stays visible. That is why plain copy remains enabled
    // below while both detail commands are switched off.
    for (int section = 1; section < header->count(); ++section)
        header->hideSection(section);
    zones->updateActions();
    EXPECT_FALSE(zones->copyDetailsAction()->isEnabled());
    EXPECT_FALSE(zones->pasteDetailsAction()->isEnabled());
    EXPECT_TRUE(zones->copyAction()->isEnabled());

    // Ctrl+D through the dock clears the rows.
    key(zones, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(tree->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(ExplorerTest, KeysExpandCollapseAndEscapeEmptiesTheClipboard)
{
    ZoneExplorer* zones = explorer();
    clv::TreeView* tree = zones->treeView();
    const QModelIndex top = tree->treeModel()->index(0, 0);
    // Plus and minus act on the current row, so it has to be set first. The keys go to the dock,
    // which must pass them on to its tree.
    tree->setCurrentIndex(top);
    ASSERT_TRUE(tree->isExpanded(top));
    key(zones, Qt::Key_Minus);
    EXPECT_FALSE(tree->isExpanded(top));
    key(zones, Qt::Key_Plus);
    EXPECT_TRUE(tree->isExpanded(top));

    // ClearAndSelect leaves one cell selected, so the clipboard receives a single line with its
    // line break.
    const QModelIndex row = tree->treeModel()->indexesOfObject(zoneOf(slab->line(1))).value(0).siblingAtColumn(1);
    tree->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    key(zones, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Boundary B2\n"));
    // A non-empty rectangle marks what was copied. Escape has to clear this mark together with the
    // clipboard, or the tree would go on showing a copy that can no longer be pasted.
    EXPECT_FALSE(tree->copyRect().isEmpty());
    key(zones, Qt::Key_Escape);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    EXPECT_TRUE(tree->copyRect().isEmpty());
}

TEST_F(ExplorerTest, OnlyAnIconsExplorerWithItsViewerReloadsOnResize)
{
    // The row with view type 0 and viewer mode 1 shows that asking for a viewer is not enough by
    // itself; the view type has to be 1 as well.
    const struct {
        int viewType;
        int viewerMode;
        bool reloads;
    } cases[] = {{0, 0, false}, {0, 1, false}, {1, 1, true}};
    for (const auto& row : cases) {
        ZoneExplorer* zones = explorer(row.viewType, row.viewerMode);
        clv::TreeModel* before = zones->treeView()->treeModel();
        // The event is made by hand with the new size first and the old size second. It is sent
        // directly, so the handler runs without the dock really being resized.
        QResizeEvent resize(QSize(600, 320), zones->size());
        QApplication::sendEvent(zones, &resize);
        EXPECT_EQ(zones->treeView()->treeModel() != before, row.reloads) << row.viewType << " " << row.viewerMode;
    }
}

TEST_F(ExplorerTest, TheIdColumnShowsLongIdsWholeAndKeepsAWidthTheUserGaveIt)
{
    // Picks the first part that is a zone and skips parts of other kinds. It is renamed before the
    // explorer is built, so the tree already holds the long text when it is filled.
    eng::Zone* named = nullptr;
    for (clf::Part* part : *project->parts())
        if (auto* zone = dynamic_cast<eng::Zone*>(part); zone && !named)
            named = zone;
    ASSERT_NE(named, nullptr);
    const QString longId = QStringLiteral("Boundary along the north wall of the stair core opening");
    named->setName(clf::String(longId));
    ZoneExplorer* zones = explorer();
    clv::TreeView* tree = zones->treeView();
    tree->expandAll();
    zones->update();
    QHeaderView* header = tree->header();
    // The recursive flag is needed because zones sit below the top row. No other match flag is
    // set, so the whole text must be equal, and the search ends at the first hit.
    const QModelIndexList found =
        tree->treeModel()->match(tree->treeModel()->index(0, 0), Qt::DisplayRole, longId, 1, Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // The distance from the column's left edge to the row's content, which is the indentation of
    // its level. If it were 40 pixels and the text 300 wide, the column would need at least 340.
    const int textStart = tree->visualRect(found.first()).left() - header->sectionPosition(0);
    EXPECT_GE(header->sectionSize(0), textStart + tree->fontMetrics().horizontalAdvance(longId))
        << "the ID is shown whole";
    saveScreenshot(zones, QStringLiteral("explorer_long_id"));

    // A column widened by hand keeps its width when the dock is refreshed.
    header->resizeSection(0, header->sectionSize(0) + 150);
    // The width is read back, not computed, so the comparison holds even if the header limits the
    // requested size. The following update() must not shrink the column to fit its text again.
    const int widened = header->sectionSize(0);
    zones->update();
    EXPECT_EQ(header->sectionSize(0), widened);
}

TEST_F(ExplorerTest, AColumnActionWithoutAttributeIsOutOfRange)
{
    ZoneExplorer* zones = explorer();
    clv::TreeModel* tree = zones->treeView()->treeModel();
    // Fewer columns than the header shows, as a stale header would have.
    tree->buildColumns(clf::Part::buildId());
    // The case needs more header sections than attributes. Without that difference each section
    // would find its attribute and nothing would be thrown.
    ASSERT_LT(tree->attributes().size(), zones->treeView()->header()->count());
    try {
        zones->createColumnActions();
        // Reached when no exception came; without it the test would pass silently. The expected
        // message includes its final line break.
        ADD_FAILURE() << "no exception";
    } catch (const clf::Exception& error) {
        EXPECT_STREQ(error.message(), "Index out of range\n");
    }
    // Loads the zone columns again, so the tree is not left with the shortened column list when
    // the fixture is torn down.
    zones->setContentTypes({lo::Zone::buildId()}, lo::Zone::buildId(), nullptr);
}

} // namespace
