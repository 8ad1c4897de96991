/*
 * Runs the layout application's main window on top of clv::FullForm, adding explorers, actions,
 * menus and tool bars and taking the project through opening, saving, locking, solving and
 * reporting. Many overrides let the base class act first and then treat the extra widgets.
 * Checkable actions carry the view state: their slots show or hide parts of the scene, so code
 * often just checks an action. The file name, untitled_, saveAsOnNextSave and solvedFlag describe
 * the project together and are reset together on closing. After a lock, the solver's status
 * decides whether the result actions become available.
 */
#include "lo/gui/Form.h"
#include "lo/gui/AddLoadDialog.h"
#include "lo/gui/AddPressureDialog.h"
#include "lo/gui/AddPressureToolTipDialog.h"
#include "lo/gui/EditMaterialDialog.h"
#include "lo/gui/MainWidget.h"
#include "lo/gui/ReportOptionsDialog.h"
#include "lo/gui/WindowDxfImportDialog.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/dialogs/GeometryEditor.h"
#include "clv/window/LoadCaseSpin.h"
#include "clv/window/MainWidget.h"
#include "clv/dialogs/FileDialog.h"
#include "clv/viewer/NLSlider.h"
#include "clv/window/Output.h"
#include "clv/explorer/ProjectExplorer.h"
#include "lo/gui/BoundaryExplorer.h"
#include "lo/gui/PhysicalDefinitionExplorer.h"
#include "clv/properties/PropertyEditor.h"
#include "clv/window/QForm.h"
#include "clv/window/ReportViewWindow.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/viewer/Viewer.h"
#include "clv/window/ViewWizardPage.h"
#include "att/ExplorerAttributeEnum.h"
#include "kernel/ActionsStack.h"
#include "kernel/Application.h"
#include "kernel/BusyState.h"
#include "kernel/Project.h"
#include "kernel/RecoveryFile.h"
#include "kernel/Selection.h"
#include "kernel/Settings.h"
#include "kernelObj/Container.h"
#include "kernelObj/ElementTags.h"
#include "shape/Part.h"
#include "clfbase/InternalError.h"
#include "kernelObj/UnitTable.h"
#include "lo/DxfImportDialog.h"
#include "lo/Node.h"
#include "eng/PhysicalDefinition.h"
#include "lo/Project.h"
#include "lo/ReportHooks.h"
#include "lo/Scenario.h"
#include "lo/Zone.h"
#include "lo/gui/WizardProjectDetails.h"
#include "mpl/Problem.h"
#include "obj/LoadCase.h"
#include "report/ReportData.h"
#include "shape/scene/Facet.h"
#include "so/Project.h"
#include "ult/CalculationPoint.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Project.h"
#include "ult/Settings.h"
#include "ult/Solver.h"
#include "kernelObj/Product.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

#include <cmath>

namespace lo {

namespace {

// A plain picture for an action of the Show and Loads toolbars: a rounded
// square of the colour with the letters.
QIcon letterIcon(const QColor& colour, const QString& letters)
{
    // Drawn large so that QIcon can scale it down for whatever size a tool bar asks for. The
    // square leaves a margin of 8 pixels on each side: 8 + 112 + 8 = 128.
    QPixmap picture(128, 128);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(colour.darker(160), 6));
    painter.drawRoundedRect(QRectF(8, 8, 112, 112), 18, 18);
    QFont font = painter.font();
    // A single letter such as "L" gets 72 pixels; two, as in "So", get 52 so that they fit within
    // the square.
    font.setPixelSize(letters.size() > 1 ? 52 : 72);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 128, 128), Qt::AlignCenter, letters);
    return QIcon(picture);
}

bool zoneIsVertexOrBoundary(const clf::Object* object)
{
    // The cast gives null for a null object and for one that is no Zone, and both answer false.
    auto* zone = dynamic_cast<const Zone*>(object);
    return zone && (zone->isVertex() || zone->isBoundary());
}

bool zoneIsSolid(const clf::Object* object)
{
    auto* zone = dynamic_cast<const Zone*>(object);
    return zone && zone->isSolid();
}

// The layer's zones among the project's parts, in order.
QList<Zone*> zonesOf(Project* project)
{
    // A null project or one without a parts list gives an empty list, so callers can loop over the
    // result without a test. Parts of other types are skipped.
    QList<Zone*> zones;
    auto* parts = project ? project->parts() : nullptr;
    for (int i = 0; parts && i < parts->count(); ++i)
        if (auto* zone = dynamic_cast<Zone*>(parts->at(i)))
            zones << zone;
    return zones;
}

Project* layoutProject()
{
    // Null when there is no application, no open project, or a project of another type; the
    // callers here test for it before using the result.
    clf::Application* app = clf::Application::existing();
    return app ? dynamic_cast<Project*>(app->currentProject()) : nullptr;
}

// The explorers' filters: whether a zone is a vertex, a boundary or a solid.
clf::InterfaceAttrib* zoneFilter(bool (eng::Zone::*test)() const)
{
    auto* filter = new clf::ExplorerAttributeFilter<Zone>(test, QString());
    filter->setFilterActive(true);
    return filter;
}

} // namespace

Form::Form()
{
    // The layer's model asks its questions of these windows from now on.
    WindowDxfImportDialog::install();
    ReportOptionsDialog::install();
    EditMaterialDialog::install();
    if (clf::Selection* selection = clf::Selection::instance())
        connect(selection, &clf::Selection::changed, this, &Form::chooseEditor);
    // The application's name doubles as the project file extension. A name of "abc" makes the
    // default file "Project1.abc"; with no name set it becomes "Project1.non".
    const QString extension = QCoreApplication::applicationName().isEmpty()
                                  ? QStringLiteral("non")
                                  : QCoreApplication::applicationName();
    projectExtension = extension;
    defaultProjectFile = QStringLiteral("Project1.") + extension;

    struct Dock {
        BoundaryExplorer** member;
        const char* title;
        int viewType;
        int kind;
        bool (eng::Zone::*test)() const;
    };
    // Each row holds the address of a member pointer, so the loop below can create a dock and
    // store it in the right member. The last column is the zone test by which that dock filters
    // its contents.
    const Dock docks[] = {
        {&vertexExplorer, "Vertices", 0, 0, &eng::Zone::isVertex},
        {&boundaryExplorer, "Boundaries", 1, 1, &eng::Zone::isBoundary},
        {&solidExplorer, "Solids", 1, 2, &eng::Zone::isSolid},
    };
    // buildWidgets() and createMenus() use these three docks without a null test, so they have to
    // exist before either of those runs.
    for (const Dock& dock : docks) {
        auto* explorer =
            new BoundaryExplorer(window(), dock.viewType, tr(dock.title), Qt::BottomDockWidgetArea, 0);
        explorer->setTracking(true);
        explorer->setUp({Zone::buildId()}, Zone::buildId(), dock.kind, zoneFilter(dock.test));
        *dock.member = explorer;
    }
    vertexExplorer->hide();
    boundaryExplorer->show();
    // The product keeps its solids in the structural-definition explorer.
    solidExplorer->setVisible(clf::product().solidExplorer);

    if (clf::Selection* selection = clf::Selection::instance()) {
        // The filters share the type information of Zone and differ in their translated name
        // alone. Products that distinguish boundary names get four filters, the others three.
        auto add = [selection](const char* name) {
            selection->addFilter(clf::SelectionFilter(clf::Type(Zone::buildId().typeInfo(), Form::tr(name)), true));
        };
        add("Vertex");
        add("Solid");
        if (eng::Zone::distinguishBoundaryNames()) {
            add("External Boundary");
            add("Internal Boundary");
        } else {
            add("Boundary");
        }
    }
    clf::Settings* settings = clf::Settings::instance();
    if (settings && settings->snap())
        window()->snapAction()->trigger();
}

// Takes back what the constructor installed, since the hooks would otherwise outlive the window
// they open their dialogs on.
Form::~Form()
{
    // Its picking ends with it.
    delete addPressureDialog;
    addPressureDialog = nullptr;
    // Without the window the model asks nobody again.
    DxfImportDialog::setFactory(nullptr);
    ReportHooks::reset();
    Zone::setEditDefinitionsHook(nullptr);
    // The Loads toolbar belongs to the window once the product places it.
    if (productTool && !productTool->parent())
        delete productTool;
}

// Both the setting and the threshold must allow it. A threshold of 0 switches the animation off;
// otherwise the refinement may reach it but not pass it: with 500, a refinement of 500 animates
// and 501 does not.
bool Form::animatesAfterSolve(const Project* project)
{
    ult::Settings* settings = ult::Settings::instance();
    if (!settings || !project || !settings->animateAfterSolve())
        return false;
    const unsigned int threshold = settings->animateAfterSolveThreshold();
    return threshold != 0 && project->refinement() <= threshold;
}

// --- widgets, actions, menus ------------------------------------------------

void Form::buildWidgets()
{
    clv::FullForm::buildWidgets();
    for (clv::ProjectExplorer* dock : {vertexExplorer, boundaryExplorer, solidExplorer})
        window()->addDockWidget(Qt::BottomDockWidgetArea, dock);
    // Each dock is tabbed onto the one before it, so all four end up in one tab group. Raising the
    // output dock last leaves it in front.
    if (outputDock_) {
        window()->tabifyDockWidget(outputDock_, vertexExplorer);
        window()->tabifyDockWidget(vertexExplorer, boundaryExplorer);
        window()->tabifyDockWidget(boundaryExplorer, solidExplorer);
        outputDock_->raise();
    }
    // The cast also fails on a null pointer, so a product without this explorer, or with another
    // kind of explorer in its place, skips the setup.
    if (auto* definitions = qobject_cast<PhysicalDefinitionExplorer*>(physicalDefinitionExplorer))
        definitions->setContentTypes({Project::buildId(), clf::Part::buildId()}, eng::PhysicalDefinition::buildId(),
                                     nullptr);
}

void Form::createActions()
{
    clv::FullForm::createActions();
    const bool structural = clf::product().structuralDefinitions;
    const bool water = clf::product().flowBoundaries == clf::Product::FlowBoundaries::Water;
    // The form becomes each action's parent, so Qt deletes the actions with it.
    auto make = [this](const QIcon& icon, bool checkable, bool enabled) {
        auto* action = new QAction(this);
        if (!icon.isNull())
            action->setIcon(icon);
        action->setCheckable(checkable);
        action->setEnabled(enabled);
        return action;
    };
    showGridAct = make(letterIcon(QColor(90, 90, 90), QStringLiteral("#")), true, true);
    // This action and the construction line action report through triggered, which setChecked()
    // does not emit; code that checks them must switch the display itself, as applyDrawSettings()
    // does. The show actions below use toggled, so their slots also run when code changes the
    // check.
    connect(showGridAct, &QAction::triggered, this, &Form::snapAction);
    showConstructionLineAct = make(letterIcon(QColor(60, 120, 200), QStringLiteral("CL")), true, true);
    connect(showConstructionLineAct, &QAction::triggered, this, &Form::toggleConstructionLineVisibility);
    showSupportsAct = make(letterIcon(QColor(40, 150, 60), QStringLiteral("S")), true, true);
    connect(showSupportsAct, &QAction::toggled, this, &Form::toggleSupportsVisibility);
    showFlowBoundaryAct = make(water ? letterIcon(QColor(30, 110, 220), QStringLiteral("W"))
                                                     : letterIcon(QColor(210, 80, 30), QStringLiteral("T")),
                               true, true);
    connect(showFlowBoundaryAct, &QAction::toggled, this, &Form::toggleFlowBoundaryVisibility);
    showLoadsAct = make(letterIcon(QColor(200, 40, 40), QStringLiteral("L")), true, true);
    connect(showLoadsAct, &QAction::toggled, this, &Form::toggleLoadsVisibility);
    // Nodes, connections and diagrams start disabled because they need a prepared or solved model.
    // lock() enables the nodes, showResultState() the other two, and unlock() unchecks and
    // disables all three.
    nodesAction = make(letterIcon(QColor(20, 20, 20), QStringLiteral("N")), true, false);
    connect(nodesAction, &QAction::toggled, this, &Form::toggleNodesVisibility);
    showBoundariesAct = make(letterIcon(QColor(120, 60, 160), QStringLiteral("B")), true, true);
    connect(showBoundariesAct, &QAction::toggled, this, &Form::toggle0D1DZonesVisibility);
    showSolidsAct = make(letterIcon(QColor(170, 150, 90), QStringLiteral("So")), true, true);
    connect(showSolidsAct, &QAction::toggled, this, &Form::toggle2DZonesVisibility);
    showConnectionsAct = make(letterIcon(QColor(220, 30, 30), QStringLiteral("C")), true, false);
    connect(showConnectionsAct, &QAction::toggled, this, &Form::toggleConnectionsVisibility);
    showDiagramsAct = make(letterIcon(QColor(30, 140, 140), QStringLiteral("D")), true, false);
    connect(showDiagramsAct, &QAction::toggled, this, &Form::toggleDiagramsVisibility);
    // The viewer's hook may be unset or return null. The string form of connect() serves because
    // the source is known here only as a QObject, and the unique connection keeps a repeated call
    // from running the slots twice.
    if (designViewer().drawModeSource) {
        if (QObject* source = designViewer().drawModeSource()) {
            connect(source, SIGNAL(drawModeActivated()), this, SLOT(drawModeActivated()), Qt::UniqueConnection);
            connect(source, SIGNAL(drawModeDeactivated()), this, SLOT(drawModeDeactivated()), Qt::UniqueConnection);
        }
    }
    // The actions made without an icon start disabled and wait for enableEditing() to turn them
    // on.
    projectDetailsAct = make(QIcon(), false, false);
    connect(projectDetailsAct, &QAction::triggered, this, &Form::viewProjectDetailsDialog);
    createNewMaterialAct = make(QIcon(), false, false);
    connect(createNewMaterialAct, &QAction::triggered, this, &Form::viewCreateNewMaterialDialog);
    exportMaterialsAct = make(QIcon(), false, false);
    importMaterialsAct = make(QIcon(), false, false);
    // Inert unless the product made its structural-definition explorer by now.
    if (physicalDefinitionExplorer) {
        connect(exportMaterialsAct, SIGNAL(triggered()), physicalDefinitionExplorer, SLOT(exportObjects()));
        connect(importMaterialsAct, SIGNAL(triggered()), physicalDefinitionExplorer, SLOT(importObjects()));
    }
    scenarioManagerAct = make(QIcon(), false, false);
    connect(scenarioManagerAct, &QAction::triggered, this, &Form::viewScenarioManager);
    addPointLoadAct = make(letterIcon(QColor(200, 40, 40), QStringLiteral("P")), true, true);
    connect(addPointLoadAct, &QAction::toggled, this, &Form::addPointLoad);
    addLineLoadAct = make(letterIcon(QColor(200, 40, 40), QStringLiteral("LL")), true, true);
    connect(addLineLoadAct, &QAction::toggled, this, &Form::addLineLoad);
    addPressureLoadAct = make(letterIcon(QColor(200, 40, 40), QStringLiteral("Pr")), false, true);
    connect(addPressureLoadAct, &QAction::triggered, this, &Form::addPressureLoadTriggered);

    struct Texts {
        QAction* action;
        QString text;
        QString tip;
    };
    const QString title = scenarioManagerTitle;
    // The rows copy the action pointers, so the table has to come after the actions are made.
    const Texts texts[] = {
        {showGridAct, tr("Show Grid"), QString()},
        {showConstructionLineAct, tr("Show Construction Line"), QString()},
        {showSupportsAct, tr("Show Supports"), QString()},
        {showFlowBoundaryAct,
         water ? tr("Show Water Boundaries") : tr("Show Thermal Boundaries"), QString()},
        {showLoadsAct, tr("Show Loads"), QString()},
        {nodesAction, tr("Show Nodes"), QString()},
        {showBoundariesAct, tr("Show Boundaries"), QString()},
        {showSolidsAct, tr("Show Solids"), QString()},
        {showConnectionsAct, tr("Show Connections"), QString()},
        {showDiagramsAct, tr("Show Post-Solve Diagrams"), QString()},
        {projectDetailsAct, tr("Project Details..."), tr("View Project Details Dialog")},
        {createNewMaterialAct,
         structural ? tr("Create New Structural Definition...") : tr("Create New Material..."),
         structural ? tr("Create New Structural Definition") : tr("Create New Material")},
        {exportMaterialsAct, structural ? tr("Structural Definitions...") : tr("Materials..."),
         structural ? tr("Export structural definitions from Structural Definitions Explorer")
              : tr("Export materials from Materials Explorer")},
        {importMaterialsAct, structural ? tr("Structural Definitions...") : tr("Materials..."),
         structural ? tr("Import structural definitions from Structural Definitions Explorer")
              : tr("Import materials to Materials Explorer")},
        {scenarioManagerAct, tr("%1...").arg(title, 0, QLatin1Char(' ')),
         tr("View %1 Dialog").arg(title, 0, QLatin1Char(' '))},
        {addPointLoadAct, tr("Add Point Load"), tr("Add Point Load to current load case")},
        {addLineLoadAct, tr("Add Line Load"), tr("Add Line Load to current load case")},
        {addPressureLoadAct, tr("Add Pressure Load"), tr("Add Pressure Load to current load case")},
    };
    for (const Texts& row : texts) {
        row.action->setText(row.text);
        // An action without a tip keeps Qt's default, which derives the tool tip from the text.
        if (!row.tip.isEmpty()) {
            row.action->setToolTip(row.tip);
            row.action->setWhatsThis(row.action == projectDetailsAct ? row.tip + QLatin1Char('.') : row.tip);
        }
    }
    // Comes after the connections above, because checking the actions here runs the toggled slots
    // and brings the scene into line with them.
    resetViewActions();
}

void Form::createMenus()
{
    clv::FullForm::createMenus();
    const clf::Product& product = clf::product();
    viewMenu->addSeparator();
    for (QAction* action : {showGridAct, nodesAction, showSupportsAct, showBoundariesAct, showSolidsAct,
                            showLoadsAct, showConnectionsAct})
        viewMenu->addAction(action);
    // The flow boundary and diagram actions share one place: the product's flowBoundaryView picks
    // which of them appears, here and in the tool bar.
    viewMenu->addAction(product.flowBoundaryView ? showFlowBoundaryAct : showDiagramsAct);

    for (clv::ProjectExplorer* dock : {vertexExplorer, boundaryExplorer, solidExplorer}) {
        explorersMenu->addAction(dock->toggleViewAction());
        // Bound to triggered, so the refresh follows the user's menu choice and not a hide() or
        // show() from code. The dock as context object ends the connection when the dock is
        // destroyed.
        connect(dock->toggleViewAction(), &QAction::triggered, dock, [dock] { dock->refresh(); });
    }

    // Each insertion goes directly before Solve, which gives preview, diagnostics, solve. With the
    // options menu, the scenario manager and a separator then go before the preview; that needs
    // the preview to be in the menu already.
    analysisMenu->insertAction(solveAction, previewNodesAction);
    analysisMenu->insertAction(solveAction, diagnosticsAction);
    if (product.analysisOptionsMenu) {
        analysisMenu->addSeparator();
        analysisMenu->addAction(analysisOptionsAction);
        analysisOptionsAction->setText(tr("Options..."));
        analysisOptionsAction->setToolTip(tr("Options"));
        analysisOptionsAction->setWhatsThis(tr("Analysis options."));
        analysisMenu->insertAction(previewNodesAction, scenarioManagerAct);
        analysisMenu->insertSeparator(previewNodesAction);
    }

    toolsMenu->addAction(createNewMaterialAct);
    exportMenu->insertAction(dxfExportAction, exportMaterialsAct);
    importMenu->insertAction(dxfImportAction, importMaterialsAct);
    toolsMenu->addAction(projectDetailsAct);
    toolsMenu->addSeparator();
    toolsMenu->addAction(preferencesAction);

    if (physicalDefinitionExplorer) {
        explorersMenu->addAction(physicalDefinitionExplorer->toggleViewAction());
        clv::ProjectExplorer* definitions = physicalDefinitionExplorer;
        connect(definitions->toggleViewAction(), &QAction::triggered, definitions,
                [definitions] { definitions->refresh(); });
    }

    drawMenu->addSeparator();
    drawMenu->addAction(drawSettingsAction);

    // Created without a title; resetUi() supplies it, and does so again whenever the texts are
    // renewed.
    loadsMenu = new QMenu(window());
    loadsMenu->setObjectName(QStringLiteral("loadsMenu"));
    loadsMenu->setTearOffEnabled(true);
}

void Form::createToolBars()
{
    clv::FullForm::createToolBars();
    scaleTool->addAction(playAnimationAction);
    if (propertiesTool)
        propertiesTool->hide();
    for (QAction* action : {showConstructionLineAct, showGridAct, nodesAction, showSupportsAct, showBoundariesAct,
                            showSolidsAct, showLoadsAct, showConnectionsAct})
        view1Tool->addAction(action);
    view1Tool->addAction(clf::product().flowBoundaryView ? showFlowBoundaryAct : showDiagramsAct);
    // Has no parent yet. Once the product places it in a window, that window owns it; until then
    // the destructor of this form deletes it.
    productTool = new QToolBar;
    productTool->setObjectName(QStringLiteral("_loadsTool"));
}

void Form::resetUi()
{
    clv::FullForm::resetUi();
    if (physicalDefinitionExplorer)
        physicalDefinitionExplorer->retranslate();
    const struct {
        clv::ProjectExplorer* dock;
        const char* name;
    } names[] = {{vertexExplorer, "Vertex Explorer"}, {boundaryExplorer, "Boundary Explorer"},
                 {solidExplorer, "Solid Explorer"}};
    for (const auto& row : names) {
        // QMainWindow stores and restores its layout by object name, so these names are plain
        // constants and do not pass through tr() as the titles do.
        row.dock->setObjectName(QLatin1String(row.name));
        row.dock->retranslate();
    }
    if (loadsMenu) {
        loadsMenu->setTitle(tr("&Loads"));
        loadsMenu->setWindowTitle(tr("Loads"));
    }
    if (productTool)
        productTool->setWindowTitle(tr("Loads"));
}

void Form::enableEditing(bool on)
{
    clv::FullForm::enableEditing(on);
    // explorers() adds this form's docks to those of the base class, so all of them follow the
    // same editing state.
    for (clv::ProjectExplorer* dock : explorers())
        dock->setEditingEnabled(on);
    for (QAction* action : {projectDetailsAct, importMaterialsAct, exportMaterialsAct, scenarioManagerAct,
                            analysisOptionsAction, createNewMaterialAct})
        setEnabled(action, on);
}

// Kept apart from enableEditing(), so a caller that locks or unlocks the project has to call both,
// as lock() and unlock() do.
void Form::enableDrawActions(bool on)
{
    clv::FullForm::enableDrawActions(on);
    for (QAction* action : {addPointLoadAct, addLineLoadAct, addPressureLoadAct})
        setEnabled(action, on);
}

void Form::viewCreateNewMaterialDialog()
{
    if (clf::Application* app = application())
        app->messageBox(tr("This function is not implemented yet"), clf::Application::Critical);
}

void Form::viewScenarioManager()
{
    viewCreateNewMaterialDialog();
}

void Form::addPointLoad(bool value)
{
    runLoadPositionCommand(addPointLoadAct, value, 1);
}

void Form::addLineLoad(bool value)
{
    runLoadPositionCommand(addLineLoadAct, value, 2);
}

// Runs twice for one load. Checking the action starts the viewer's position mode; when that mode
// ends the action is unchecked, which brings control back here with value false to open the
// dialog. Kind 1 picks a point, and any other value a line.
void Form::runLoadPositionCommand(QAction* action, bool value, int kind)
{
    clv::BaseDesignViewer* designViewer = clv::BaseDesignViewer::instance();
    if (value) {
        if (showLoadsAct)
            showLoadsAct->setChecked(true);
        // The viewer unchecks the action when its position mode ends.
        if (!designViewer) {
            // Unchecking emits toggled and enters this method again with false; the missing viewer
            // makes that inner call return at once.
            action->setChecked(false);
            return;
        }
        if (kind == 1)
            designViewer->addPointPositionMode(action);
        else
            designViewer->addLinePositionMode(action);
        return;
    }
    // Unchecking also happens when the user gives up the pick. Without an accepted position there
    // is nothing to load, so no dialog appears.
    if (!designViewer || !designViewer->isPositionAccepted())
        return;
    AddLoadDialog dialog(kind, mainWidget());
    dialog.exec();
}

void Form::addPressureLoadTriggered()
{
    if (showLoadsAct)
        showLoadsAct->setChecked(true);
    AddPressureToolTipDialog::instance()->toggle(addPressureDialog, true, nullptr);
}

void Form::createLoadDialogs()
{
    // Made once and kept until the destructor deletes it. addPressureLoadTriggered() passes this
    // pointer on as it is, so this method should have run before the user can reach that action.
    if (!addPressureDialog)
        addPressureDialog = new AddPressureDialog(mainWidget());
}

void Form::callEnter()
{
    AddPressureToolTipDialog::instance()->enterPressed();
}

void Form::callEsc()
{
    AddPressureToolTipDialog::instance()->escapePressed();
}

QWidget* Form::createProjectDetailsPage()
{
    return new WizardProjectDetails;
}

void Form::viewProjectDetailsDialog()
{
    clv::ViewWizardPage dialog(new WizardProjectDetails(mainWidget()), window());
    dialog.exec();
}

// --- project lifecycle ------------------------------------------------------

void Form::show(int flags)
{
    // Makes sure a project exists before the base window is shown; clearProjectState() then names
    // it and marks it for Save As.
    clf::Application* app = application();
    if (app && !app->currentProject())
        app->createProject();
    clv::FullForm::show(flags);
    clearProjectState(true);
}

void Form::newProject(bool newFileName)
{
    clf::Application* app = application();
    if (!app)
        return;
    // The user may cancel at the save question, in which case the current project stays as it was
    // and no new one is made.
    if (!closeProject())
        return;
    if (clf::Project* old = app->currentProject())
        old->close();
    // A new project stays unsaved: what is drawn into it is asked about
    // on Close and Exit (an empty one is not).
    app->createProject();
    if (propertyEditorDock)
        propertyEditorDock->update();
    clearProjectState(newFileName);
    afterNewProject();
}

void Form::afterNewProject()
{
    // Replayed actions must not stop at a dialog that waits for the user, so the selector is left
    // out during a replay.
    if (!clf::ActionsStack::exists() || !clf::ActionsStack::instance()->isReplaying())
        viewProjectSelectorDialog();
    resetViewActions();
}

void Form::clearProjectState(bool newFileName)
{
    stopDrawing();
    // A replay keeps the current name, title and solved flag; only the explorers and view settings
    // below are reset then.
    if (!clf::ActionsStack::exists() || !clf::ActionsStack::instance()->isReplaying()) {
        setFileName(QString());
        nextDefaultFileName();
        updateTitle();
        // The name is no longer empty from here on, so saveProject() goes to writeProjectFile().
        // It is saveAsOnNextSave, not an empty name, that turns the first save of a new project
        // into Save As.
        setFileName(defaultProjectFile.toQString());
        window()->setWindowModified(false);
        solvedFlag = false;
    }
    updateMainExplorers();
    updatePhysicalDefinitionExplorer();
    if (Project* project = layoutProject())
        project->resetDrawSettings();
    const bool loads = clf::product().loadsShownAtStart;
    if (showLoadsAct)
        showLoadsAct->setChecked(loads);
    // Called directly as well, because setChecked() emits nothing when the action already has that
    // state, and a new scene would then keep its own setting.
    toggleLoadsVisibility(loads);
    if (newFileName)
        saveAsOnNextSave = true;
    // Follows the flag, not the argument: with newFileName false, a project that was still waiting
    // for its first Save As remains untitled.
    untitled_ = saveAsOnNextSave;
}

bool Form::newImportProject()
{
    clf::Application* app = application();
    if (!app || !closeProject())
        return false;
    if (clf::Project* old = app->currentProject())
        old->close();
    app->createProject();
    clearProjectState(true);
    // Marks the project as modified from the start, after clearProjectState() has removed the
    // window's mark; newProject() leaves it unmarked.
    modified(true);
    if (propertyEditorDock)
        propertyEditorDock->update();
    return true;
}

bool Form::openProject(const QString& file)
{
    clf::Application* app = application();
    if (!app)
        return false;
    clf::Project* project = freshProject();
    stopDrawing();
    showMessage(tr("Opening file - please wait..."), 0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the message and the wait cursor appear before the read, which keeps the event loop from
    // running.
    QApplication::processEvents();
    QApplication::processEvents();
    if (project && project->open(file)) {
        resetViewActionsFor(file);
        showMessage(QString(), 0);
        QApplication::restoreOverrideCursor();
        project->setModified(false);
        // An outline read through an import is a new project, never saved over the drawing.
        const bool imported = project->isDxfFile(file) || project->isXmlFile(file);
        // The empty name of an imported outline sends the next Save through saveAsProject(), even
        // though saveAsOnNextSave is cleared further down.
        setFileName(imported ? QString() : file);
        untitled_ = imported;
        addRecentFile(file);
        modified(false);
        update();
        // The same refresh an undo gives a reopened snapshot.
        project->restoreAfterUndo();
        // Whatever camera the file stored, the slab is seen whole and square on.
        if (project->hasStoredCamera())
            setCamera(QStringList());
        // Told after the project is in place, so the warning does not undo the opening: the method
        // still returns true.
        if (!clf::unrecognizedProperties().isEmpty()) {
            const QString name = app->displayName();
            app->messageBox(tr("The file being opened contains some properties which could not be recognized. "
                               "This is probably because the file was created using a different version of %1. "
                               "Check the output window for further details.\n")
                                .arg(name),
                            clf::Application::Warning);
        }
        if (saveFileDialog && openFileDialog)
            saveFileDialog->setDirectory(openFileDialog->directory());
        saveAsOnNextSave = false;
        QApplication::processEvents();
        return true;
    }
    showMessage(QString(), 0);
    QApplication::restoreOverrideCursor();
    tellFileNotOpened();
    // A half-read project is never offered for saving.
    setFileName(QString());
    if (clf::Project* fresh = app->currentProject())
        fresh->setModified(false);
    // The name and both modified marks have to be gone before closeProject(), whose maybeSave()
    // would otherwise find work to ask about.
    window()->setWindowModified(false);
    closeProject();
    showMessage(tr("Open failed"), 0);
    return false;
}

// Returns true when no project remains, including when there was none, and false when the user
// cancels at the save question. In that case the name, the flags and the project are left
// untouched.
bool Form::closeProject()
{
    // Emptied even if the close is cancelled afterwards, so that properties noted for one file are
    // not reported for the next.
    clf::clearUnrecognizedProperties();
    clf::Project* project = currentProject();
    if (!project)
        return true;
    if (!maybeSave())
        return false;
    clf::Project::askBeforeUnlock = true;
    solvedFlag = false;
    window()->setWindowModified(false);
    // Cleared after maybeSave(), because saving still needs the name and the Save As flag.
    setFileName(QString());
    untitled_ = false;
    saveAsOnNextSave = false;
    showPlainTitle();
    project->close();
    setNoProjectState();
    updateMainExplorers();
    return true;
}

// True means that saving may go on: the project was not locked, or the user agreed to unlock it. A
// missing project or application gives false.
bool Form::unlockBeforeSave()
{
    clf::Project* project = currentProject();
    clf::Application* app = application();
    if (!project || !app)
        return false;
    if (!project->isLocked())
        return true;
    const int answer = app->messageBox(
        tr("The project must be unlocked before it can be saved. Click <b>OK</b> to unlock and then save the "
           "project, or <b>Cancel</b> to return to the locked project without saving it."),
        clf::Application::Information, clf::Application::Ok | clf::Application::Cancel, clf::Application::Ok,
        clf::Application::Ok);
    if (answer != clf::Application::Ok)
        return false;
    project->setLocked(false);
    return true;
}

void Form::saveProject()
{
    stopDrawing();
    if (!unlockBeforeSave())
        return;
    // Both ways can end in Save As: an empty name goes there directly, and a default name gets
    // there through writeProjectFile() while saveAsOnNextSave is set.
    if (fileName().isEmpty())
        saveAsProject();
    else
        writeProjectFile(fileName());
}

void Form::saveAsProject()
{
    stopDrawing();
    if (!unlockBeforeSave() || !saveFileDialog)
        return;
    QString proposal = fileName();
    if (proposal.isEmpty()) {
        // The default name has its extension already.
        clf::Settings* settings = clf::Settings::instance();
        const QString home = settings ? settings->homePath() : QString();
        // Any directory in the default name is dropped. A home path of "/data" and a default of
        // "Project1.abc" propose "/data/Project1.abc".
        proposal = home + QLatin1Char('/') + QFileInfo(defaultProjectFile.toQString()).fileName();
    }
    const QString chosen = saveFileDialog->getSaveFileName(proposal, true);
    if (chosen.isEmpty())
        return;
    // Must be cleared before the write: with the flag still set, writeProjectFile() would call
    // this method again and ask for a name once more.
    saveAsOnNextSave = false;
    if (writeProjectFile(chosen))
        setFileName(chosen);
}

bool Form::writeProjectFile(const QString& file)
{
    if (saveAsOnNextSave) {
        // saveAsProject() returns nothing, so success is read from the counter. If it was 3 and a
        // file was written, it is now 4 and the result is true; after a cancelled dialog it is
        // still 3 and the result is false.
        const int before = writeCount_;
        saveAsProject();
        return writeCount_ != before;
    }
    clf::Project* project = currentProject();
    clf::Application* app = application();
    if (!project || !app)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    showMessage(tr("Saving file - please wait... "), 0);
    bool compress = true;
    const bool written = project->save(file, compress);
    // The open dialog follows to the folder last chosen for saving, whether or not the write
    // succeeded.
    if (openFileDialog && saveFileDialog)
        openFileDialog->setDirectory(saveFileDialog->directory());
    // Restored before the error message, so the user does not answer it under a wait cursor.
    QApplication::restoreOverrideCursor();
    showMessage(QString(), 0);
    if (!written) {
        // The marks and the name stay, so that the work is not lost at close.
        app->messageBox(tr("File %1 could not be saved.").arg(file), clf::Application::Critical);
        return false;
    }
    setFileName(file);
    untitled_ = false;
    saveAsOnNextSave = false;
    modified(false);
    project->setModified(false);
    // The recovery file goes only after a successful write; a failed save has returned above and
    // leaves it in place.
    if (clf::RecoveryFile::exists())
        clf::RecoveryFile::instance()->remove();
    addRecentFile(file);
    if (clf::Settings* settings = clf::Settings::instance())
        settings->setMostRecentSaveTime(QDateTime::currentDateTime());
    // Counts successful writes only, which is what the comparison at the top of this method relies
    // on.
    ++writeCount_;
    return true;
}

// --- lock state ---------------------------------------------------------------

void Form::lock()
{
    clv::FullForm::lock();
    enableEditing(false);
    // An unlock since (between evolving passes, or the user's) turned drawing on.
    enableDrawActions(false);
    if (nodesAction) {
        // Checking runs toggleNodesVisibility(), which sets the deformation slider to 0 and shows
        // the calculation points.
        nodesAction->setChecked(true);
        nodesAction->setEnabled(true);
    }
    const ult::Solver* solver = ult::Solver::existing();
    // A solver that was never created reads as 0, which matches neither of the preview states
    // tested below.
    const int state = solver ? solver->status() : 0;
    // A node preview leaves the prepared state (4); one that could not
    // prepare the zones the failed one (2).
    if (state == ult::Solver::preparingState)
        setEnabled(lockAction, false);
    // A preview has nodes but no results, so connections, diagrams, deformation and animation are
    // switched off, and the early return keeps showResultState() from enabling them.
    if (state == ult::Solver::preparationFailedState || state == ult::Solver::preparingState) {
        for (QAction* action : {showConnectionsAct, showDiagramsAct}) {
            if (action) {
                action->setChecked(false);
                action->setEnabled(false);
            }
        }
        if (deformationSlider) {
            deformationSlider->setValue(0);
            deformationSlider->setEnabled(false);
        }
        setEnabled(playAnimationAction, false);
        return;
    }
    // A solve locks the project as it starts; its results wait for its end.
    if (isSolving())
        return;
    showResultState();
}

void Form::setSolvingState(bool solving)
{
    clv::FullForm::setSolvingState(solving);
    clf::Project* project = currentProject();
    const ult::Solver* solver = ult::Solver::existing();
    // Catches up on what lock() put off while the solver was running. The status must equal the
    // finished state exactly, so a solve that ended in another way does not offer results.
    if (!solving && project && project->isLocked() && solver && solver->status() == ult::Solver::finishedState)
        showResultState();
}

void Form::showResultState()
{
    for (QAction* action : {showConnectionsAct, showDiagramsAct}) {
        if (action) {
            action->setEnabled(true);
            // Checking the actions emits toggled, and those slots bring the connections and
            // diagrams into view.
            action->setChecked(true);
        }
    }
    if (deformationSlider)
        deformationSlider->setEnabled(true);
    setEnabled(playAnimationAction, true);
    showMessage(tr("Solved. You must click 'Unlock' before editing properties."), 0);
}

void Form::unlock()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clv::FullForm::unlock();
    enableEditing(true);
    enableDrawActions(true);
    enableSolveActions(true);
    for (QAction* action : {nodesAction, showConnectionsAct, showDiagramsAct}) {
        if (action) {
            // Unchecked before being disabled; the toggled slots hide the nodes, connections and
            // diagrams of the result that is being given up.
            action->setChecked(false);
            action->setEnabled(false);
        }
    }
    QApplication::restoreOverrideCursor();
    // Back to the display the user's 3D toggle asks for.
    clf::Settings* settings = clf::Settings::instance();
    if (settings && settings->loadEnable3dView() && currentProject() && currentViewer)
        currentViewer->setDisplayMode(currentViewer->toggle3DViewAction()->isChecked() ? 1 : 0);
}

// --- solve, preview, report -------------------------------------------------------

void Form::solve()
{
    auto* project = dynamic_cast<Project*>(currentProject());
    // The previous result stays in view until the user unlocks.
    if (!project || project->isLocked())
        return;
    if (outputDock_) {
        outputDock_->show();
        outputDock_->raise();
    }
    if (clf::product().zoomsBeforeSolve && currentViewer)
        currentViewer->zoomAll();
    // Lets the raised dock and the zoomed view paint before the solver takes over the thread.
    QApplication::processEvents();
    // The busy object stays in scope to the end of the method, so it covers the whole solve and
    // each of the returns below.
    clf::BusyState busy(4, tr("Solving - please wait..."));
    QApplication::processEvents();
    ult::Solver* solver = ult::Solver::instance();
    solver->start();
    // The status is a set of bits, hence the mask. A refused solve, or a problem without an
    // optimal solution, leaves before solvedFlag is set.
    if ((solver->status() & ult::Solver::refusedState) || ult::Matrix::instance()->problemStatus() != mpl::Optimal)
        return;
    // An evolving solve ends locked on its final pass like any other: without
    // the flag the busy state would turn editing back on under its results.
    solvedFlag = true;
    // A solve stopped by the user keeps its solved flag but skips the load case notice and the
    // animation.
    if (solver->isStopped())
        return;
    project->notifyLoadCases();
    if (animatesAfterSolve(project))
        runCreateAnimation();
    // lock() checked the node action when the solve locked the project; here it is unchecked so
    // that the result is seen without the nodes.
    if (nodesAction)
        nodesAction->setChecked(false);
}

void Form::previewNodesAct()
{
    clf::BusyState busy(3, tr("Previewing nodes - please wait"));
    ult::Solver* solver = ult::Solver::instance();
    // Either bit means that nodes exist already, from an earlier preview or a finished solve, so
    // there is nothing to prepare. Without a layout project there are no zones to work on.
    if (!layoutProject() || (solver->status() & (ult::Solver::preparingState | ult::Solver::finishedState)))
        return;
    solver->prepare();
}

void Form::reportView()
{
    clf::Project* project = currentProject();
    clf::ReportData* data = project ? project->reportData() : nullptr;
    if (!data) {
        CLF_INTERNAL_ERROR(QStringLiteral("Report is not ready because reportData is NULL"));
        return;
    }
    // The steps run in a fixed order, header and footer, then the report file, then the window,
    // and a false result from either of the first two ends the method quietly.
    if (!data->prepareHeaderAndFooter())
        return;
    if (currentViewer)
        currentViewer->deselectAll();
    if (!data->generate(0, data->htmlReportFile(), true))
        return;
    if (!reportViewWindow)
        return;
    reportViewWindow->loadReport(data);
    // Moved to the main window's position first, so that it is maximised on the same screen.
    reportViewWindow->move(window()->pos());
    reportViewWindow->showMaximized();
    reportViewWindow->activateWindow();
}

void Form::scaleDeformation()
{
    // Set before the base class scales the model, so that the limit is in force during that call.
    so::colourScaleLimit = 0.04;
    clv::FullForm::scaleDeformation();
}

void Form::scaleDeformationNonZero()
{
    // The nodes are hidden while the model is shown deformed.
    if (nodesAction)
        nodesAction->setChecked(false);
}

// --- view toggles and state ---------------------------------------------------------

void Form::resetViewActions()
{
    clf::Settings* settings = clf::Settings::instance();
    // Without settings both actions come out unchecked. Only the check marks change here, because
    // these two do not answer setChecked(); applyDrawSettings() also switches the display.
    if (showConstructionLineAct)
        showConstructionLineAct->setChecked(settings && settings->showConstructionLines());
    if (showGridAct)
        showGridAct->setChecked(settings && settings->showGrid());
    for (QAction* action : {showSupportsAct, showFlowBoundaryAct, showBoundariesAct, showSolidsAct})
        if (action)
            action->setChecked(true);
    const bool loads = clf::product().loadsShownAtStart;
    if (showLoadsAct)
        showLoadsAct->setChecked(loads);
    // Repeated for the case in which the action had this state already and setChecked() therefore
    // emitted nothing.
    toggleLoadsVisibility(loads);
}

void Form::resetViewActionsFor(const QString&)
{
    resetViewActions();
}

void Form::createMainWidget()
{
    mainWidgetMember = new MainWidget(window());
}

void Form::applyDrawSettings()
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings)
        return;
    const bool grid = settings->showGrid();
    const bool lines = settings->showConstructionLines();
    if (showGridAct)
        showGridAct->setChecked(grid);
    // Needed next to setChecked(), which does not reach snapAction() because that slot listens to
    // triggered.
    enableGrid(grid);
    if (showConstructionLineAct)
        showConstructionLineAct->setChecked(lines);
    enableShowConstLn(lines);
}

void Form::showConstructionLines(bool show)
{
    // Works in one direction: false is ignored, and lines already shown stay. trigger() is used
    // because it flips the check and runs the slot as well, which setChecked() would not do for
    // this action.
    if (show && showConstructionLineAct && !showConstructionLineAct->isChecked())
        showConstructionLineAct->trigger();
}

void Form::snapAction(bool on)
{
    enableGrid(on);
}

void Form::toggleConstructionLineVisibility(bool on)
{
    enableShowConstLn(on);
}

void Form::toggleSpotlightVisibility(bool on)
{
    enableShowSpotlight(on);
}

namespace {

// One of the scene root's switches: its child shown or nothing.
void setSceneSwitch(void (so::Project::*show)(), void (so::Project::*hide)(), bool on)
{
    // Takes the two members as pointers so that one function serves loads, supports and flow
    // boundaries. Without a current scene the call does nothing.
    if (so::Project* scene = so::Project::current())
        (scene->*(on ? show : hide))();
}

} // namespace

void Form::toggleLoadsVisibility(bool isChecked)
{
    setSceneSwitch(&so::Project::showLoads, &so::Project::hideLoads, isChecked);
}

void Form::toggleSupportsVisibility(bool isChecked)
{
    setSceneSwitch(&so::Project::showSupports, &so::Project::hideSupports, isChecked);
}

void Form::toggleFlowBoundaryVisibility(bool isChecked)
{
    setSceneSwitch(&so::Project::showFlowBoundaries, &so::Project::hideFlowBoundaries, isChecked);
}

void Form::setZonesVisible(bool (*isOfKind)(const clf::Object*), bool on)
{
    Project* project = layoutProject();
    if (!project)
        return;
    for (Zone* zone : zonesOf(project)) {
        // Zones the test does not accept keep their visibility, so the boundary and solid actions
        // can be switched independently.
        if (!isOfKind(zone))
            continue;
        if (on)
            zone->showVisual();
        else
            zone->hideVisual();
    }
}

void Form::toggle0D1DZonesVisibility(bool on)
{
    setZonesVisible(zoneIsVertexOrBoundary, on);
}

void Form::toggle2DZonesVisibility(bool on)
{
    setZonesVisible(zoneIsSolid, on);
}

void Form::toggleConnectionsVisibility(bool on)
{
    Project* project = layoutProject();
    if (!project || !project->loadCases())
        return;
    // Load cases that are not a Scenario fail the cast and are skipped.
    for (int i = 0; i < project->loadCases()->count(); ++i)
        if (auto* scenario = dynamic_cast<Scenario*>(project->loadCases()->at(i)))
            scenario->setLoadsVisible(on);
}

void Form::toggleDiagramsVisibility(bool on)
{
    Project* project = layoutProject();
    if (!project || !project->loadCases())
        return;
    for (int i = 0; i < project->loadCases()->count(); ++i)
        if (ult::LoadCase* loadCase = project->loadCases()->at(i))
            loadCase->setSolveDiagramsVisible(on);
    // The diagrams are switched in two places, first on each load case and then at the scene's
    // root; a missing scene leaves out the second.
    if (so::Project* scene = so::Project::current()) {
        if (on)
            scene->showDiagram(0);
        else
            scene->hideDiagram(0);
    }
}

void Form::toggleNodesVisibility(bool on)
{
    Project* project = layoutProject();
    if (!project)
        return;
    // Counterpart of scaleDeformationNonZero(): nodes and a deformed model are not shown together,
    // so whichever comes last switches the other off.
    if (on && deformationSlider)
        deformationSlider->setValue(0);
    for (Zone* zone : zonesOf(project)) {
        if (!zone->nodes())
            continue;
        for (int i = 0; i < zone->nodes()->count(); ++i) {
            Node* node = zone->nodes()->at(i);
            ult::CalculationPoint* point = node ? node->calculationPoint() : nullptr;
            // Nodes without a calculation point have nothing to draw and are passed over.
            if (!point)
                continue;
            if (on)
                point->showVisual();
            else
                point->hideVisual();
            point->queueUpdate();
        }
    }
}

// Picks what the geometry editor shows after the selection changes. A single selected object with
// a shape is shown; with none, several, or one without a shape, a drawing in progress is kept, and
// failing that the editor is cleared.
void Form::chooseEditor()
{
    clf::Selection* selection = clf::Selection::instance();
    if (!layoutProject() || !selection || !geometryEditorDock)
        return;
    if (selection->count() == 1) {
        clf::Object* object = selection->selected().first();
        if (object && object->shape()) {
            geometryEditorDock->showShape(object->shape());
            propertyEditorChosen();
            return;
        }
    }
    // A shape being drawn stays in the editor; otherwise the editor shows
    // nothing (the drawing tools are enabled whenever the project can be
    // edited, so they tell nothing about a drawing).
    clf::Object* edited = geometryEditorDock->editedObject();
    clv::BaseDesignViewer* design = clv::BaseDesignViewer::instance();
    // The test of edited comes first for a reason: an empty editor and a viewer with no point in
    // progress can both give null, and comparing the two would then report a drawing.
    const bool drawing =
        geometryEditorDock->mode() == clv::GeometryEditor::DrawingMode ||
        (edited && design && (edited == design->pointInProgress() || edited == design->polygonInProgress()));
    if (drawing) {
        propertyEditorChosen();
        return;
    }
    geometryEditorDock->clear();
    geometryEditorChosen();
}

void Form::updateMainExplorers()
{
    // While a file is being read the explorers would list a half-built project, so they wait for
    // an update after the read.
    if (clf::Project::isReadingFile)
        return;
    clv::FullForm::updateMainExplorers();
    for (clv::ProjectExplorer* dock : {vertexExplorer, boundaryExplorer, solidExplorer})
        if (dock)
            dock->update();
}

void Form::refreshPropertyEditor()
{
    if (propertyEditorDock)
        propertyEditorDock->refresh();
}

QList<clv::ProjectExplorer*> Form::explorers() const
{
    QList<clv::ProjectExplorer*> docks = clv::FullForm::explorers();
    // The list type is spelled out because the pointers are of different classes, from which the
    // compiler could not deduce a common one.
    for (clv::ProjectExplorer* dock : std::initializer_list<clv::ProjectExplorer*>{
             vertexExplorer, boundaryExplorer, solidExplorer, physicalDefinitionExplorer})
        if (dock)
            docks.append(dock);
    return docks;
}

void Form::updatePhysicalDefinitionExplorer()
{
    if (physicalDefinitionExplorer)
        physicalDefinitionExplorer->update();
}

void Form::updateCurrentLoadCase()
{
    if (clf::Selection* selection = clf::Selection::instance())
        selection->clear();
    // Keeps the user from typing another number while the switch is under way; it is released at
    // the end on both the good and the error path.
    if (loadCaseSpinBox)
        loadCaseSpinBox->setReadOnly(true);
    auto* project = dynamic_cast<ult::Project*>(currentProject());
    ult::LoadCase* chosen = nullptr;
    const int number = loadCaseSpinBox ? loadCaseSpinBox->value() : 0;
    // Load cases are numbered from 1. With three of them, 1 to 3 are accepted, while 0, which also
    // stands for a missing spin box, and 4 lead to the error below.
    if (project && number >= 1 && number <= project->numLoadCases())
        chosen = project->loadCase(number);
    if (!chosen) {
        CLF_INTERNAL_ERROR(QStringLiteral("This project does not have any load case!"));
    } else {
        const bool hides = clf::product().hidesDisplayOnScenarioChange;
        const int current = project->currentLoadCaseNumber();
        ult::LoadCase* previous =
            current >= 1 && current <= project->numLoadCases() ? project->loadCase(current) : nullptr;
        // Taken before the slider is set to 0, so that the reset cannot change the value carried
        // over to the new load case.
        const double scale = previous ? previous->deformationScale() : 0.0;
        if (hides && currentViewer)
            currentViewer->hideAll();
        if (deformationSlider)
            deformationSlider->setValue(0);
        project->setActiveLoadCase(previous);
        chosen->activate();
        project->currentLoadCaseChanged();
        // If each load case has its own view, the chosen one's scale is used, otherwise the
        // previous one's. With 40 before and 10 stored in the chosen case, the slider shows 10 in
        // the first mode and 40 in the second.
        const double shown = clf::LoadCase::viewPerLoadCase() ? chosen->deformationScale() : scale;
        // The slider takes whole numbers, so a scale of 40.7 is shown as 40.
        if (deformationSlider)
            deformationSlider->setValue(static_cast<int>(shown));
        if (hides && currentViewer)
            currentViewer->showAll();
        if (ult::LoadCase* active = project->activeLoadCase())
            active->setDeformationScale(scale);
    }
    refresh();
    if (loadCaseSpinBox)
        loadCaseSpinBox->setReadOnly(false);
}

void Form::showCursorPosition(double x, double y)
{
    clv::FullForm::showCursorPosition(x, y);
    if (!currentViewer)
        return;
    const clf::UnitTable& units = clf::UnitTable::instance();
    const QLocale locale;
    currentViewer->setInfoLine(QStringLiteral("CURSOR %1:").arg(units.unitLabel(0)), 2);
    currentViewer->setInfoLine(tr("x: %1").arg(locale.toString(units.fromBase(x, 0), 'f', 5)) + QLatin1Char(' ') +
                                   tr("y: %1").arg(locale.toString(units.fromBase(y, 0), 'f', 5)),
                               3);
}

void Form::showProblemSize(double x, double y)
{
    if (!currentViewer)
        return;
    const clf::UnitTable& units = clf::UnitTable::instance();
    const QLocale locale;
    // Turns the huge size of an empty bounding box into 0: from -1e30 to 1e30 it measures 2e30,
    // which is over the limit. The absolute value catches an equally large negative size.
    auto shown = [&units](double value) {
        const double converted = units.fromBase(value, 0);
        return std::abs(converted) > 1e30 ? 0.0 : converted;
    };
    currentViewer->setInfoLine(QStringLiteral("PROBLEM SIZE %1:").arg(units.unitLabel(0)), 0);
    currentViewer->setInfoLine(tr("x: %1").arg(locale.toString(shown(x), 'f', 5)) + QLatin1Char(' ') +
                                   tr("y: %1").arg(locale.toString(shown(y), 'f', 5)),
                               1);
}

void Form::showProjectExtents()
{
    clf::Application* app = application();
    clf::Project* project = app ? app->currentProject() : nullptr;
    // Without a project the size is written as zero, so the figures of a closed project do not
    // stay on screen.
    if (!project) {
        showProblemSize(0, 0);
        return;
    }
    // An empty project's box spans -1e30 to 1e30, which reads 0.
    project->updateBoundingBox();
    const clf::BoundingBox& box = project->boundingBox();
    showProblemSize(box.sizeX(), box.sizeY());
}

void Form::showInViewer(clf::Project* project)
{
    clv::FullForm::showInViewer(project);
    // A closed project's definitions leave the explorer before they go.
    if (!project)
        updatePhysicalDefinitionExplorer();
    // Runs for a null project too, which resets the displayed size after a close.
    showProjectExtents();
}

void Form::update()
{
    clv::FullForm::update();
    // An undo reopens the project in place: the listed definitions are gone.
    updatePhysicalDefinitionExplorer();
    showProjectExtents();
}

void Form::updateViewerActionState()
{
    clv::FullForm::updateViewerActionState();
    // The hook is optional, so it is tested before the call.
    if (designViewer().updateSnapGrid)
        designViewer().updateSnapGrid();
    // Fills all four info lines with zeros, so they have contents before a project is measured or
    // the cursor moves.
    showProblemSize(0, 0);
    showCursorPosition(0, 0);
}

// The argument is ignored. The projection and direction are set first and the zoom comes last,
// because what fits the window depends on both.
void Form::setCamera(const QStringList&)
{
    if (!currentViewer)
        return;
    currentViewer->orthographicCamera();
    // The view looks down on the slab's plane: the top view where Z is up.
    if (currentViewer->examinerViewer()->yAxisUp())
        currentViewer->frontView();
    else
        currentViewer->topView();
    currentViewer->zoomAll();
}

} // namespace lo
