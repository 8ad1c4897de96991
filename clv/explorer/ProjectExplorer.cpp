/*
 * Shows the project's objects in a dock: a tree on top and, in some viewer modes, a second viewer
 * below it, both loaded from the application's current project. setContentTypes() stores what to
 * list and loads it, and update() repeats the load whenever the dock is shown or refreshed. Column
 * visibility travels in a circle: createColumnActions() copies the attributes' shown flags into
 * checkable actions, and showColumn() writes the check marks back to the header and the
 * attributes. The tree must therefore be loaded before the column actions are made, because they
 * are built from its header and model.
 */
#include "clv/explorer/ProjectExplorer.h"

#include "clv/window/Form.h"
#include "clv/dialogs/GeometryEditor.h"
#include "clv/explorer/ObjectsModel.h"
#include "clv/explorer/ObjectsViewer.h"
#include "clv/explorer/ObjectsDetailsViewer.h"
#include "clv/explorer/ObjectsIconsViewer.h"
#include "clv/explorer/ObjectsListView.h"
#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "clv/explorer/TreeModel.h"
#include "clv/explorer/TreeView.h"

#include "att/ExplorerAttrib.h"
#include "att/InterfaceAttrib.h"
#include "clfbase/Exception.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>

#include <algorithm>

namespace clv {

namespace {

clf::Project* applicationProject()
{
    // Asking exists() first keeps instance() from being called without an application; callers get
    // null both then and when no project is current.
    return clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
}

std::vector<clf::Type> toVector(const QList<clf::Type>& types)
{
    return std::vector<clf::Type>(types.begin(), types.end());
}

} // namespace

// This constructor calls none of the virtual create methods, because a call made while the base is
// being built would not reach a derived override. Until the derived constructor has run them,
// treeView_, objectsViewer_ and the actions stay null, which is why so many methods test them
// first.
ProjectExplorer::ProjectExplorer(QWidget* parent, int viewType, const QString& title, int dockArea, int viewerMode,
                                 Plain)
    : QDockWidget(parent)
    , viewType_(viewType)
    , title_(title)
    , dockArea_(dockArea)
    , viewerMode_(viewerMode)
{
    // Qualified because this class's own project() accessor hides the member of the same name. It
    // stays null until the first load.
    ModelViewer::project = nullptr;
    setWindowTitle(tr("%1").arg(title_));
    setObjectName(QStringLiteral("ProjectExplorer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
}

// Widgets come first because createActions() uses treeView_ as a receiver, and texts come last
// because they need the actions. The virtual calls made here run this class's versions even when
// the object being built is of a derived class.
ProjectExplorer::ProjectExplorer(QWidget* parent, int viewType, const QString& title, int dockArea, int viewerMode)
    : ProjectExplorer(parent, viewType, title, dockArea, viewerMode, PlainConstruction)
{
    createWidgets();
    createActions();
    if (QDockWidget::isVisible())
        connectSelection();
    retranslate();
}

// Defined here and not in the header, where InterfaceAttrib is only declared: the unique_ptr needs
// the full type to delete the filter.
ProjectExplorer::~ProjectExplorer() = default;

// ---- widgets and actions ---------------------------------------------------

void ProjectExplorer::createWidgets()
{
    // Made without a parent; setWidget() gives it to the dock, which then owns it and, through it,
    // the views.
    auto* splitter = new QSplitter(Qt::Vertical);
    setWidget(splitter);
    treeView_ = new TreeView(this, true);
    splitter->addWidget(treeView_);
    // The signal also fires when a tabbed dock comes to the front or goes behind another, so
    // switching tabs reloads the content too.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            update();
    });
    // In other modes objectsViewer_ stays null, and the rest of the class takes that null to mean
    // the tree stands alone.
    if (viewerMode_ == 1 || viewerMode_ == 2) {
        objectsViewer_ = createViewer(this, viewType_);
        splitter->addWidget(objectsViewer_->detailsView());
        splitter->addWidget(objectsViewer_->iconsView());
        splitter->addWidget(objectsViewer_->thumbnailsView());
        objectsViewer_->showCurrentView();
        treeView_->setSubViewer(objectsViewer_);
    }
}

ObjectsViewer* ProjectExplorer::createViewer(QWidget* parent, int viewType)
{
    // A derived class can return its own viewer here, but the override is reached only when
    // createWidgets() runs from the derived constructor or later.
    return new ObjectsViewer(parent, viewType);
}

void ProjectExplorer::createActions()
{
    // A second run would overwrite the pointers with new actions while the old ones stayed alive
    // as children of the dock. The flag also tells updateActions() and keyPressEvent() that the
    // pointers can be used, so it stays false where an override does not call this version.
    if (actionsCreated_)
        return;
    actionsCreated_ = true;
    // The action is taken by reference so that the member itself is set. The receiver serves as
    // the connection's context: when it is destroyed the connection goes with it, and the lambda
    // cannot run on a deleted tree.
    auto make = [this](QAction*& action, auto receiver, auto slot) {
        action = new QAction(this);
        connect(action, &QAction::triggered, receiver, slot);
    };
    make(copyDetailsAct_, treeView_, [this] { treeView_->copyDetail(); });
    make(pasteDetailsAct_, treeView_, [this] { treeView_->pasteDetail(); });
    make(copyAct_, treeView_, [this] { treeView_->copy(); });
    make(pasteAct_, treeView_, [this] { treeView_->paste(); });
    make(viewIconsAct_, this, [this] { viewIconsMode(); });
    make(viewDetailsAct_, this, [this] { viewDetailsMode(); });
    make(viewThumbnailsAct_, this, [this] { viewThumbnailsMode(); });
    make(selectAllAct_, treeView_, [this] { treeView_->selectAll(); });
    make(deselectAllAct_, treeView_, [this] { treeView_->clearSelection(); });
}

void ProjectExplorer::retranslate()
{
    setWindowTitle(tr("%1").arg(title_));
    // QT_TR_NOOP only marks the strings for extraction; the translation happens at tr() in the
    // loop, so calling this again after a language change gives the new texts.
    const struct {
        QAction* action;
        const char* text;
        const char* shortcut;
    } texts[] = {
        {copyDetailsAct_, QT_TR_NOOP("&Copy Details"), nullptr},
        {pasteDetailsAct_, QT_TR_NOOP("&Paste Details"), nullptr},
        {copyAct_, QT_TR_NOOP("&Copy"), QT_TR_NOOP("Ctrl+C")},
        {pasteAct_, QT_TR_NOOP("&Paste"), QT_TR_NOOP("Ctrl+V")},
        {viewIconsAct_, QT_TR_NOOP("View Icons Mode"), nullptr},
        {viewDetailsAct_, QT_TR_NOOP("View Details Mode"), nullptr},
        {viewThumbnailsAct_, QT_TR_NOOP("View Thumbnails Mode"), nullptr},
        {selectAllAct_, QT_TR_NOOP("Select &All"), QT_TR_NOOP("Ctrl+A")},
        {deselectAllAct_, QT_TR_NOOP("Deselect &All"), QT_TR_NOOP("Ctrl+D")},
    };
    for (const auto& row : texts) {
        // An explorer with its own createActions() may leave some of these null.
        if (!row.action)
            continue;
        row.action->setText(tr(row.text));
        if (row.shortcut)
            row.action->setShortcut(QKeySequence(tr(row.shortcut)));
    }
    if (treeView_)
        treeView_->updateColumns();
    if (objectsViewer_)
        objectsViewer_->retranslate();
}

// ---- content ----------------------------------------------------------------

void ProjectExplorer::setContentTypes(const QList<clf::Type>& types, const clf::Type& type,
                                      clf::InterfaceAttrib* filter)
{
    // Passing the filter already held must not reach reset(), which would delete it and keep the
    // dangling pointer. A different filter replaces the old one, which is deleted here.
    if (filter_.get() != filter)
        filter_.reset(filter);
    types_ = types;
    type_ = type;
    ModelViewer::project = applicationProject();
    loadTree();
    if (objectsViewer_)
        objectsViewer_->loadModel(project(), types_, type_, nullptr, nullptr);
    // Follows loadTree(), since the number of actions and their texts come from the header and
    // model just loaded.
    createColumnActions();
    // Sets a floor of 25 pixels before showColumn() fits the columns to their contents, so a short
    // column keeps enough width to be grabbed.
    treeView_->header()->setMinimumSectionSize(25);
    showColumn();
    if (objectsViewer_)
        objectsViewer_->showCurrentView();
}

void ProjectExplorer::loadTree()
{
    // The filter is only lent: filter_ goes on owning it.
    treeView_->setup(project(), toVector(types_), type_, filter_.get(), columnsFromFirstObject_);
}

void ProjectExplorer::update()
{
    if (!treeView_)
        return;
    // The row count test below keeps an already empty tree from being set up again on each call
    // while the dock is hidden.
    if (!QDockWidget::isVisible()) {
        // Not refreshed while hidden, but it keeps nothing of a project that
        // may go meanwhile: a style or font change lays out a hidden tree
        // all the same. Showing it loads it again.
        if (treeView_->model() && treeView_->model()->rowCount() > 0)
            treeView_->setup(nullptr, toVector(types_), type_, filter_.get(), columnsFromFirstObject_);
        return;
    }
    // Read afresh on each update, because the current project may have changed since the last
    // load.
    ModelViewer::project = applicationProject();
    loadTree();
    // The shown flags are the class's: another explorer may have changed them.
    createColumnActions();
    showColumn();
    // An item view paints on its viewport, so the repaint is asked of that and not of the view.
    treeView_->viewport()->update();
    // Comes after the load so that the selection is matched against the rows now in the tree.
    treeView_->updateSelection();
    if (objectsViewer_) {
        objectsViewer_->loadModel(project(), types_, type_, nullptr, nullptr);
        objectsViewer_->showCurrentView();
        objectsViewer_->updateSelection();
    }
}

void ProjectExplorer::refresh()
{
    updateTreeViewer();
    update();
}

void ProjectExplorer::updateTreeViewer()
{
    // isHidden() tells only of the tree itself, not of its parents, so a tree inside a closed dock
    // can pass this test where isVisible() would fail.
    if (treeView_ && !treeView_->isHidden())
        treeView_->refresh();
}

void ProjectExplorer::setEditingEnabled(bool enabled)
{
    // The dock itself stays enabled and still gets context menu events, so contextMenuEvent() has
    // to look at this flag.
    enabled_ = enabled;
    if (treeView_)
        treeView_->setEnabled(enabled);
    if (objectsViewer_)
        objectsViewer_->setViewsEnabled(enabled);
}

void ProjectExplorer::setTracking(bool on)
{
    if (treeView_)
        treeView_->setTracking(on);
}

bool ProjectExplorer::isTracking() const
{
    return treeView_ && treeView_->tracking();
}

void ProjectExplorer::setViewerDragEnabled(bool enabled)
{
    if (objectsViewer_)
        objectsViewer_->setDragEnabled(enabled);
}

// ---- selection ----------------------------------------------------------------

void ProjectExplorer::disconnectSelection()
{
    // Only the two connections made by this class are cut, and other listeners keep theirs.
    // Cutting a connection that does not exist changes nothing, so repeated calls are harmless.
    clf::Selection* selection = clf::Selection::instance();
    if (!selection)
        return;
    if (treeView_)
        disconnect(selection, &clf::Selection::changed, treeView_, &TreeView::updateSelection);
    if (objectsViewer_)
        disconnect(selection, &clf::Selection::changed, objectsViewer_, &ObjectsViewer::updateSelection);
}

void ProjectExplorer::connectSelection()
{
    clf::Selection* selection = clf::Selection::instance();
    if (!selection)
        return;
    // Unique: a second connect while connected would update twice.
    if (treeView_ && treeView_->isVisible())
        connect(selection, &clf::Selection::changed, treeView_, &TreeView::updateSelection, Qt::UniqueConnection);
    if (objectsViewer_ && objectsViewer_->isCurrentViewVisible())
        connect(selection, &clf::Selection::changed, objectsViewer_, &ObjectsViewer::updateSelection,
                Qt::UniqueConnection);
}

void ProjectExplorer::updateSelection()
{
    // Hidden views are passed over; update() brings their selection up to date when the dock is
    // shown again.
    if (treeView_ && treeView_->isVisible())
        treeView_->updateSelection();
    if (objectsViewer_ && objectsViewer_->isCurrentViewVisible())
        objectsViewer_->updateSelection();
}

void ProjectExplorer::clearSelection()
{
    if (treeView_ && treeView_->isVisible())
        treeView_->clearSelection();
}

void ProjectExplorer::setVisible(bool visible)
{
    // The base call comes first because update() tests the dock's visibility: run before it,
    // update() would empty the tree instead of loading it.
    QDockWidget::setVisible(visible);
    if (!treeView_)
        return;
    treeView_->updateSelection();
    clf::Selection* selection = clf::Selection::instance();
    if (visible) {
        update();
        if (selection)
            connect(selection, &clf::Selection::changed, treeView_, &TreeView::updateSelection,
                    Qt::UniqueConnection);
        if (objectsViewer_) {
            objectsViewer_->updateSelection();
            if (selection)
                connect(selection, &clf::Selection::changed, objectsViewer_, &ObjectsViewer::updateSelection,
                        Qt::UniqueConnection);
        }
    } else {
        // While hidden the views no longer react to selection changes; the next show goes through
        // update(), which catches up before the connections are made again.
        disconnectSelection();
    }
}

// ---- columns -------------------------------------------------------------------

void ProjectExplorer::createColumnActions()
{
    // qDeleteAll() frees the actions but leaves their pointers in the list, so clear() must
    // follow. Both happen before the model test, so an explorer without a model ends with no
    // column actions.
    qDeleteAll(columnActions_);
    columnActions_.clear();
    QHeaderView* header = treeView_->header();
    TreeModel* model = treeView_->treeModel();
    if (!model)
        return;
    // Section 0 gets no action and so cannot be hidden from the menu. Every other section s is
    // served by columnActions_ at s - 1: a header of 4 sections gives 3 actions, at 0 to 2, for
    // sections 1 to 3.
    for (int section = 1; section < header->count(); ++section)
        columnActions_.append(new QAction(model->headerData(section, Qt::Horizontal).toString(), this));
    const QList<clf::ExplorerAttrib*>& attributes = model->attributes();
    for (int j = 1; j <= columnActions_.size(); ++j) {
        QAction* action = columnActions_.at(j - 1);
        action->setCheckable(true);
        // Each header section needs an attribute at the same index. With 4 sections but only 3
        // attributes, j = 3 throws.
        if (j >= attributes.size())
            throw clf::Exception("Index out of range\n");
        const bool shown = attributes.at(j)->isShown();
        action->setChecked(shown);
        header->setSectionHidden(j, !shown);
    }
}

void ProjectExplorer::showColumn()
{
    // Hiding or resizing columns moves the cells, so the areas marked for copy and paste would no
    // longer lie over the right ones.
    treeView_->clearCopyArea();
    treeView_->clearPasteArea();
    QHeaderView* header = treeView_->header();
    TreeModel* model = treeView_->treeModel();
    // Zero without a model, which makes the test in the loop fail and keeps the null model from
    // being used.
    const int attributes = model ? model->attributes().size() : 0;
    for (int j = 1; j <= columnActions_.size(); ++j) {
        const bool shown = columnActions_.at(j - 1)->isChecked();
        header->setSectionHidden(j, !shown);
        if (j < attributes)
            model->attributes().at(j)->setShown(shown);
    }
    // Must be read before resizeSections() overwrites it. If the column was 120 wide and its
    // contents need 80, it goes back to 120; if they need 150, it becomes 150.
    const int nameWidth = header->sectionSize(0);
    header->resizeSections(QHeaderView::ResizeToContents);
    // The ID column keeps the width it had, widened when an ID needs more.
    const int idWidth = std::max(nameWidth, header->sectionSize(0));
    // Interactive mode lets the user drag the columns again and lets the width set next stand.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->resizeSection(0, idWidth);
    treeView_->refresh();
}

// Matches the label against the header text exactly and does not stop at the first hit, so all
// sections with that label are shown, apart from section 0. The result is the number of sections,
// hidden ones included, and says nothing about whether a match was found.
int ProjectExplorer::showColumnNamed(const QString& label)
{
    QHeaderView* header = treeView_->header();
    TreeModel* model = treeView_->treeModel();
    for (int section = 1; model && section < header->count(); ++section) {
        if (model->headerData(section, Qt::Horizontal).toString() != label)
            continue;
        header->showSection(section);
        // Checking the action keeps the menu in step with the header and stops a later
        // showColumn() from hiding the section again. setChecked() does not emit triggered(), so
        // showColumn() is not run from here.
        if (section - 1 < columnActions_.size())
            columnActions_.at(section - 1)->setChecked(true);
    }
    return header->count();
}

// The counterpart of showColumnNamed(), with the same matching, the same exempt section 0 and the
// same kind of result.
int ProjectExplorer::hideColumnNamed(const QString& label)
{
    QHeaderView* header = treeView_->header();
    TreeModel* model = treeView_->treeModel();
    for (int section = 1; model && section < header->count(); ++section) {
        if (model->headerData(section, Qt::Horizontal).toString() != label)
            continue;
        header->hideSection(section);
        if (section - 1 < columnActions_.size())
            columnActions_.at(section - 1)->setChecked(false);
    }
    return header->count();
}

// ---- view modes -------------------------------------------------------------------

void ProjectExplorer::viewIconsMode()
{
    viewMode(ObjectsViewer::ICONS);
}

void ProjectExplorer::viewDetailsMode()
{
    viewMode(ObjectsViewer::DETAILS);
}

void ProjectExplorer::viewThumbnailsMode()
{
    viewMode(ObjectsViewer::THUMBNAILS);
}

void ProjectExplorer::viewMode(int type)
{
    if (!objectsViewer_)
        return;
    // Noted before update(), which loads the viewer again with null for its last two arguments;
    // the tree then hands this object to the viewer once more, so a change of mode keeps what was
    // on display.
    clf::Object* root = objectsViewer_->objectsModel() ? objectsViewer_->objectsModel()->root() : nullptr;
    objectsViewer_->setViewType(type);
    update();
    if (root)
        treeView_->updateSubViewer(root);
    if (clf::Selection* selection = clf::Selection::instance())
        connect(selection, &clf::Selection::changed, objectsViewer_, &ObjectsViewer::updateSelection,
                Qt::UniqueConnection);
}

// ---- events -----------------------------------------------------------------------

void ProjectExplorer::updateActions()
{
    if (!actionsCreated_)
        return;
    // A view has no selection model until it is given a model; the empty list then disables
    // whatever needs a selection.
    const QModelIndexList selected = treeView_->selectionModel() ? treeView_->selectionModel()->selectedIndexes()
                                                                 : QModelIndexList();
    const bool clipboardHasText = !QApplication::clipboard()->text().isEmpty();
    selectAllAct_->setEnabled(treeView_->canSelectAll());
    deselectAllAct_->setEnabled(!selected.isEmpty());
    copyAct_->setEnabled(!selected.isEmpty());
    pasteAct_->setEnabled(clipboardHasText && !selected.isEmpty());

    QHeaderView* header = treeView_->header();
    // Copying details needs at least one visible column besides the first.
    bool detailShown = false;
    for (int section = 1; section < header->count(); ++section)
        detailShown = detailShown || !header->isSectionHidden(section);
    bool hasDetails = false;
    TreeModel* model = treeView_->treeModel();
    // The list holds one index per selected cell, and only those in column 0 count. A selection
    // made of a single cell in column 3 therefore leaves the details actions disabled.
    for (const QModelIndex& index : selected)
        hasDetails = hasDetails || (index.column() == 0 && model && model->columnCount(index) > 1);
    copyDetailsAct_->setEnabled(hasDetails && detailShown);
    // Reads the state set on the line above, so the two must stay in this order.
    pasteDetailsAct_->setEnabled(copyDetailsAct_->isEnabled() && clipboardHasText);
}

void ProjectExplorer::contextMenuEvent(QContextMenuEvent* event)
{
    if (!enabled_)
        return;
    // The menu lives on the stack and takes its submenu along as a child, while the actions stay
    // owned by the explorer, since addActions() does not take them over.
    QMenu menu(this);
    QMenu* columns = new QMenu(tr("View"), &menu);
    columns->addActions(columnActions_);
    // A checkable action has already changed its mark when triggered() arrives, so showColumn()
    // reads the new state.
    connect(columns, &QMenu::triggered, this, &ProjectExplorer::showColumn);
    menu.addActions({copyDetailsAct_, pasteDetailsAct_, copyAct_, pasteAct_});
    menu.addSeparator();
    menu.addActions({viewIconsAct_, viewDetailsAct_, viewThumbnailsAct_});
    menu.addSeparator();
    menu.addMenu(columns);
    menu.addSeparator();
    menu.addActions({selectAllAct_, deselectAllAct_});
    // Enabled states are worked out only when needed, so this has to run before the menu opens.
    updateActions();
    menu.exec(event->globalPos());
}

void ProjectExplorer::keyPressEvent(QKeyEvent* event)
{
    if (!treeView_)
        return;
    switch (event->key()) {
    case Qt::Key_Plus:
        treeView_->expand(treeView_->currentIndex());
        break;
    case Qt::Key_Minus:
        treeView_->collapse(treeView_->currentIndex());
        break;
    // Gives up a pending copy: with the clipboard empty, updateActions() below turns pasting off,
    // and the mark around the copied cells goes as well.
    case Qt::Key_Escape:
        QApplication::clipboard()->clear();
        treeView_->clearCopyArea();
        treeView_->refresh();
        break;
    default:
        break;
    }
    // Brings the enabled states up to date before they are tested below, so Ctrl+V with an empty
    // clipboard does nothing.
    updateActions();
    // The modifiers are compared as a whole: Ctrl+C passes, Ctrl+Shift+C does not.
    if (event->modifiers() != Qt::ControlModifier || !actionsCreated_)
        return;
    const struct {
        int key;
        QAction* action;
    } keys[] = {{Qt::Key_A, selectAllAct_}, {Qt::Key_C, copyAct_}, {Qt::Key_D, deselectAllAct_},
                {Qt::Key_V, pasteAct_}};
    for (const auto& row : keys)
        if (event->key() == row.key && row.action->isEnabled())
            row.action->trigger();
}

void ProjectExplorer::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    // Each resize event here runs a full update(), so the reload is kept to explorers built with
    // an icons or thumbnails viewer.
    if ((viewerMode_ == 1 || viewerMode_ == 2) &&
        (viewType_ == ObjectsViewer::ICONS || viewType_ == ObjectsViewer::THUMBNAILS))
        update();
}

void ProjectExplorer::mousePressEvent(QMouseEvent* event)
{
    // Comes before the base handler so that the question is put before the press has any effect.
    GeometryEditor::askToApplyBeforePick();
    QDockWidget::mousePressEvent(event);
}

} // namespace clv
