/*
 * Lists the current project's structural definitions in the objects viewer and carries out the
 * menu's commands on them. The commands read the selected rows afresh through selectedDefinitions,
 * so nothing about the selection is stored here. Deleting and duplicating wrap all their changes
 * in one action and then call update, which rebuilds the rows from the project. Export and import
 * leave the CSV work to DefinitionCsvFile and only ask for the path. Creating a definition is left
 * to a subclass.
 */
#include "lo/gui/PhysicalDefinitionExplorer.h"

#include "clv/dialogs/FileDialog.h"
#include "clv/explorer/ObjectsDetailsViewer.h"
#include "clv/explorer/ObjectsIconsViewer.h"
#include "clv/explorer/ObjectsModel.h"
#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "clv/explorer/TreeView.h"
#include "clv/window/Form.h"
#include "eng/Project.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "lo/DefinitionCsvFile.h"
#include "lo/PhysicalDefinition.h"
#include "lo/gui/PhysicalDefinitionViewer.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>

#include <algorithm>

namespace lo {

namespace {

// Null without an application or when its window is not a clv::Form; exportObjects then proposes
// no file name.
clv::Form* mainForm()
{
    clf::Application* application = clf::Application::existing();
    return application ? dynamic_cast<clv::Form*>(application->form()) : nullptr;
}

// Only this namespace's own PhysicalDefinition can be read-only; any other kind, and null, counts
// as user defined.
bool isReadOnly(const eng::PhysicalDefinition* definition)
{
    const auto* layered = dynamic_cast<const PhysicalDefinition*>(definition);
    return layered && layered->isReadOnly();
}

const char* const csvFilter = "CSV - Comma delimited (*.csv)";

} // namespace

PhysicalDefinitionExplorer::PhysicalDefinitionExplorer(QWidget* parent, int viewType, const QString& title,
                                                       int dockArea, int viewerMode)
    : clv::ProjectExplorer(parent, viewType, title, dockArea, viewerMode, PlainConstruction)
    , objectWord_(tr("object"))
    , objectsWord_(tr("objects"))
{
    // The order matters: retranslate does nothing until the actions exist. While this constructor
    // runs, virtual calls stop at this class, so the menu texts use the plain objectWord(); a
    // subclass overriding it has to call retranslate again from its own constructor.
    createWidgets();
    createActions();
    retranslate();
}

// Defined here because the header only forward-declares clv::FileDialog, which unique_ptr must
// know in full to delete.
PhysicalDefinitionExplorer::~PhysicalDefinitionExplorer() = default;

QSize PhysicalDefinitionExplorer::sizeHint() const
{
    return QSize(115, 800);
}

// Supplies the viewer made for definitions, so the list shows them in its own way.
clv::ObjectsViewer* PhysicalDefinitionExplorer::createViewer(QWidget* parent, int viewType)
{
    return new PhysicalDefinitionViewer(parent, viewType);
}

void PhysicalDefinitionExplorer::createActions()
{
    clv::ProjectExplorer::createActions();
    // A second call must not make and connect a second set. The five actions are created together,
    // so newAction_ stands for all of them.
    if (newAction_)
        return;
    // The explorer owns each action. Connecting through a member pointer still calls the most
    // derived override, which is how "New" reaches the subclass's newPhysicalDefinition.
    auto make = [this](void (PhysicalDefinitionExplorer::*slot)()) {
        auto* action = new QAction(this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    newAction_ = make(&PhysicalDefinitionExplorer::newPhysicalDefinition);
    removeAction_ = make(&PhysicalDefinitionExplorer::removePhysicalDefinition);
    duplicateAction_ = make(&PhysicalDefinitionExplorer::duplicatePhysicalDefinition);
    importAction_ = make(&PhysicalDefinitionExplorer::importObjects);
    exportAction_ = make(&PhysicalDefinitionExplorer::exportObjects);
}

void PhysicalDefinitionExplorer::retranslate()
{
    clv::ProjectExplorer::retranslate();
    // The texts may be asked for before createActions has run.
    if (!newAction_)
        return;
    // With the default words this reads "New object...", while export and import use the plural:
    // "Export objects...".
    newAction_->setText(tr("&New %1...").arg(objectWord()));
    removeAction_->setText(tr("&Delete user defined %1").arg(objectWord()));
    duplicateAction_->setText(tr("&Duplicate %1").arg(objectWord()));
    exportAction_->setText(tr("&Export %1...").arg(objectsWord()));
    importAction_->setText(tr("&Import %1...").arg(objectsWord()));
}

void PhysicalDefinitionExplorer::setContentTypes(const QList<clf::Type>& types, const clf::Type& type,
                                                 clf::InterfaceAttrib* filter)
{
    clv::ProjectExplorer::setContentTypes(types, type, filter);
    // Hidden after the base call, so that whatever the base does to the tree, mode 1 ends without
    // it.
    if (viewerMode() == 1)
        treeView()->hide();
    treeView()->header()->setMinimumSectionSize(25);
    // 80 pixels at least, wider when a definition's ID needs more.
    const QAbstractItemView* view = treeView();
    // A hint of 120 gives 120; a hint of 40, or the -1 of a view with nothing to measure, gives
    // 80. The call goes through QAbstractItemView because QTreeView redeclares sizeHintForColumn
    // as protected.
    treeView()->header()->resizeSection(0, std::max(80, view->sizeHintForColumn(0)));
    reloadViewer();
}

void PhysicalDefinitionExplorer::update()
{
    // Hidden or without a project nothing stays listed: the rows would name
    // definitions that may go meanwhile (a close, an undo). Showing reloads.
    if (!isVisible() || !(clf::Application::existing() && clf::Application::existing()->currentProject())) {
        // Either the viewer or its model may be missing, and then there is nothing to empty.
        if (clv::ObjectsModel* model = objectsViewer() ? objectsViewer()->objectsModel() : nullptr) {
            model->clear();
            model->setRoot(nullptr);
        }
        return;
    }
    clv::ProjectExplorer::update();
    // The same rule as in setContentTypes: mode 1 keeps the tree hidden after each base update.
    if (viewerMode() == 1)
        treeView()->hide();
    reloadViewer();
}

// Does nothing without a viewer or in a viewer mode other than 1 and 2. A missing project is
// passed on as a null root, which gives an empty list.
void PhysicalDefinitionExplorer::reloadViewer()
{
    clv::ObjectsViewer* viewer = objectsViewer();
    if (!viewer || (viewerMode() != 1 && viewerMode() != 2))
        return;
    clf::Project* project = clf::Application::existing() ? clf::Application::existing()->currentProject() : nullptr;
    viewer->loadModel(project, contentTypes(), contentType(), nullptr, nullptr);
    // The project is the list's root: its own definitions are listed.
    if (clv::ObjectsModel* model = viewer->objectsModel()) {
        // The old rows go first, then the root changes, then fill reads the new root; filling
        // before setRoot would list the previous root's definitions.
        model->clear();
        model->setRoot(project);
        model->fill();
    }
    // The selection is brought up to date last, when the new rows exist.
    viewer->showCurrentView();
    viewer->updateSelection();
}

// Gives an empty list when the viewer, its selection or its model is missing, so the commands need
// only test for empty.
QList<eng::PhysicalDefinition*> PhysicalDefinitionExplorer::selectedDefinitions() const
{
    QList<eng::PhysicalDefinition*> definitions;
    clv::ObjectsViewer* viewer = objectsViewer();
    QItemSelectionModel* picks = viewer ? viewer->selectionModel() : nullptr;
    clv::ObjectsModel* model = viewer ? viewer->objectsModel() : nullptr;
    if (!picks || !model)
        return definitions;
    // A selection holds one index per cell, so a definition selected across three columns comes up
    // three times. It is kept once; otherwise it would be deleted or duplicated repeatedly.
    for (const QModelIndex& index : picks->selectedIndexes())
        if (auto* definition = dynamic_cast<eng::PhysicalDefinition*>(model->objectAt(index)))
            if (!definitions.contains(definition))
                definitions.append(definition);
    return definitions;
}

void PhysicalDefinitionExplorer::contextMenuEvent(QContextMenuEvent* event)
{
    if (!isEditingEnabled())
        return;
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu cannot live on the stack; it deletes itself on closing.
    // The actions belong to the explorer and outlive it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<eng::PhysicalDefinition*> selected = selectedDefinitions();
    if (!selected.isEmpty()) {
        // A single read-only definition in the selection takes Delete out of the menu; Duplicate
        // stays, as it leaves its sources alone.
        if (std::none_of(selected.begin(), selected.end(), isReadOnly))
            menu->addAction(removeAction_);
        menu->addAction(duplicateAction_);
    }
    menu->addAction(newAction_);
    menu->addAction(exportAction_);
    menu->addAction(importAction_);
    updateActions();
    menu->popup(event->globalPos());
}

void PhysicalDefinitionExplorer::keyPressEvent(QKeyEvent* event)
{
    // The event stays accepted because the base is not called, so the key does not travel on to
    // the parent widget either.
    Q_UNUSED(event)
}

void PhysicalDefinitionExplorer::removePhysicalDefinition()
{
    const QList<eng::PhysicalDefinition*> selected = selectedDefinitions();
    eng::Project* project = eng::Project::current();
    if (selected.isEmpty() || !project)
        return;
    clf::Application* application = clf::Application::existing();
    // Checked again here because the slot can be called without the menu. One read-only definition
    // among several stops the whole deletion, not just its own.
    if (std::any_of(selected.begin(), selected.end(), isReadOnly)) {
        application->messageBox(tr("Cannot remove default %1.").arg(objectsWord()), clf::Application::Warning);
        return;
    }
    QStringList names;
    for (const eng::PhysicalDefinition* definition : selected)
        names << definition->name().toQString();
    // Ok counts as consent beside Yes; every other answer leaves the project unchanged.
    const int answer =
        application->messageBox(tr("Are you sure you want to delete the %1: ").arg(objectWord()) + names.join(", "),
                                clf::Application::Information, clf::Application::Yes | clf::Application::No,
                                clf::Application::NoButton, clf::Application::Ok);
    if (answer != clf::Application::Yes && answer != clf::Application::Ok)
        return;
    // One action spans the whole loop, so deleting three definitions is undone in one go.
    clf::DefaultAction* transaction = nullptr;
    clf::startDefaultAction(transaction, clf::String(tr("Delete %1").arg(objectWord())));
    // One the project refuses (a zone uses it) stays, with the project's message.
    for (eng::PhysicalDefinition* definition : selected)
        project->removePhysicalDefinition(definition);
    clf::endDefaultAction(transaction);
    // Rebuilds the rows so that none goes on naming a deleted definition.
    update();
}

// Definitions of another kind have no duplicate() to call and are passed over. The sources are
// gathered beforehand, so a selection without any opens no empty action.
void PhysicalDefinitionExplorer::duplicatePhysicalDefinition()
{
    QList<PhysicalDefinition*> sources;
    for (eng::PhysicalDefinition* definition : selectedDefinitions())
        if (auto* layered = dynamic_cast<PhysicalDefinition*>(definition))
            sources.append(layered);
    eng::Project* project = eng::Project::current();
    if (sources.isEmpty() || !project)
        return;
    clf::DefaultAction* transaction = nullptr;
    clf::startDefaultAction(transaction, clf::String(tr("Duplicate %1").arg(objectWord())));
    // A source that yields no copy is skipped, and the others still go in.
    for (PhysicalDefinition* source : sources)
        if (PhysicalDefinition* copy = source->duplicate())
            project->addDefaultPhysicalDefinition(copy);
    clf::endDefaultAction(transaction);
    update();
}

void PhysicalDefinitionExplorer::exportObjects()
{
    clv::Form* form = mainForm();
    // Made at the first export and kept for later ones; import has a dialog of its own.
    if (!exportDialog_)
        exportDialog_ = std::make_unique<clv::FileDialog>(form, "Export", csvFilter, nullptr);
    const DefinitionCsvFile file(title());
    const QString proposed = form ? file.proposedName(form->defaultFilename()) : QString();
    const QString path = exportDialog_->getSaveFileName(proposed, !proposed.isEmpty());
    // A cancelled dialog says nothing; a file that cannot be written is named.
    if (!path.isEmpty())
        file.exportTo(path);
}

void PhysicalDefinitionExplorer::importObjects()
{
    if (!importDialog_)
        importDialog_ = std::make_unique<clv::FileDialog>(mainForm(), "Import", csvFilter, nullptr);
    const QString path = importDialog_->getOpenFileName();
    if (path.isEmpty())
        return;
    DefinitionCsvFile file(title());
    // The list is reloaded only when at least one definition came in.
    if (file.importFrom(path) > 0)
        update();
}

} // namespace lo
