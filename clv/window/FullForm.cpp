/*
 * Adds the design viewer, docks, toolbars and menus to the window that Form begins, and guards
 * unsaved work. createViewer makes the drawing viewer, and bindDesignViewer points the shared
 * hooks of designViewer() at it; buildWidgets, createToolBars and createMenus reach the drawing
 * tools through those hooks. createToolBars has to run before createMenus, whose toolbars submenu
 * is filled from the bars that exist by then. resetUi titles the main menus and the bars
 * afterwards. Whether a save really happened is judged by a change in writeCount_, which both
 * maybeSave and writeProjectFile compare.
 */
#include "clv/window/FullForm.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/dialogs/DiagnosticDialog.h"
#include "clv/dialogs/FileDialog.h"
#include "clv/window/MainWidget.h"
#include "clv/dialogs/GeometryEditor.h"
#include "clv/window/LoadCaseSpin.h"
#include "clv/explorer/LoadsExplorer.h"
#include "clv/viewer/NLSlider.h"
#include "clv/window/Output.h"
#include "clv/properties/PropertyEditor.h"
#include "clv/window/QForm.h"
#include "clv/viewer/SnapGrid.h"
#include "clv/window/ReportViewWindow.h"
#include "clv/dialogs/SelectionFilterDialog.h"
#include "clv/viewer/Viewer.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernelObj/Product.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace clv {

namespace {

// Null actions are skipped, so a list may name commands that were not created. The widget does not
// take ownership: the same action can stand on a toolbar and in a menu, and disabling it greys out
// both.
void addActions(QWidget* widget, std::initializer_list<QAction*> actions)
{
    for (QAction* action : actions)
        if (action)
            widget->addAction(action);
}

// The form whose design viewer the hooks reach.
FullForm* hooksOwner = nullptr;

} // namespace

FullForm::FullForm() = default;

FullForm::~FullForm()
{
    // Another form may have bound its own viewer since; its hooks must survive the end of this
    // one, so only the owner clears them.
    if (hooksOwner == this) {
        designViewer() = DesignViewerHooks();
        hooksOwner = nullptr;
    }
    if (reportViewWindow) {
        reportViewWindow->close();
        // The window has window() as its Qt parent. Deleting it here also takes it off the
        // parent's list, so it is not deleted a second time.
        delete reportViewWindow;
        reportViewWindow = nullptr;
    }
}

void FullForm::buildWidgets()
{
    // The base goes first, since the lines below use the property editor and the file dialogs,
    // which are not made here.
    Form::buildWidgets();
    reportViewWindow = new ReportViewWindow(window());
    if (propertyEditorDock)
        connect(propertyEditorDock, &PropertyEditor::valueChanged, this, &FullForm::setModified);
    const QString displayName = clf::Application::exists() ? clf::Application::instance()->displayName() : QString();
    // For a product shown as "App" with extension "ext" this reads "App files (*.ext)", and
    // opening and saving offer the same filter.
    const QString filter = displayName + QStringLiteral(" files (*.") + projectExtension.toQString() + QLatin1Char(')');
    openFileDialog->setFilter(filter);
    saveFileDialog->setFilter(filter);
    // Drawn in plan: "Top" looks down on the slab.
    if (Viewer* view = viewer()) {
        view->setYAxisUp(false);
        view->orthographicCamera();
    }
    loadsExplorer = new LoadsExplorer;
    window()->addDockWidget(Qt::BottomDockWidgetArea, loadsExplorer);
    // Two things can be missing: the hook, when no design viewer was bound, and the object, when
    // the viewer is already gone. The source is known only as a QObject, hence the connection by
    // signal name; the unique flag keeps a repeated call from connecting twice.
    if (designViewer().drawModeSource) {
        if (QObject* source = designViewer().drawModeSource()) {
            connect(source, SIGNAL(drawModeActivated()), this, SLOT(drawModeActivated()), Qt::UniqueConnection);
            connect(source, SIGNAL(drawModeDeactivated()), this, SLOT(drawModeDeactivated()), Qt::UniqueConnection);
        }
    }
}

// Returns null without OpenGL or a main widget, which is why the code that builds bars and menus
// tests viewer() before it asks for an action. In that case the hooks are not bound either.
Viewer* FullForm::createViewer(int viewCount)
{
    if (!openGLAvailable() || !mainWidget())
        return nullptr;
    auto* design = new BaseDesignViewer(mainWidget(), viewCount, this);
    bindDesignViewer(design);
    return new Viewer(design);
}

// Fills the shared hooks with calls to this viewer and makes this form their owner, replacing
// whatever an earlier form had bound. The destructor uses that ownership to decide whether to
// clear them.
void FullForm::bindDesignViewer(BaseDesignViewer* design)
{
    hooksOwner = this;
    // The hooks can outlive the viewer. This pointer turns null when the viewer is destroyed, and
    // each hook tests it, so a late call does nothing or returns false or null instead of reaching
    // a dead object.
    QPointer<BaseDesignViewer> viewer(design);
    // Wraps a setter that takes its flag by const reference into a hook with the same test for a
    // viewer that is gone.
    auto forward = [viewer](void (BaseDesignViewer::*set)(const bool&)) {
        return [viewer, set](bool on) {
            if (viewer)
                (viewer.data()->*set)(on);
        };
    };
    DesignViewerHooks& hooks = designViewer();
    hooks.stopDrawing = [viewer] {
        if (viewer)
            viewer->cancel();
    };
    hooks.deleteSelectedGeometry = [viewer] {
        if (viewer)
            viewer->deleteSelectedGeometry();
    };
    hooks.setDragEnabled = forward(&BaseDesignViewer::setDragEnabled);
    hooks.setTrack = forward(&BaseDesignViewer::setTrack);
    hooks.setOrtho = [viewer](bool on) {
        if (viewer)
            viewer->setOrtho(on);
    };
    hooks.setSnap = [viewer](bool on) {
        if (viewer)
            viewer->setSnap(on);
    };
    // The result tells the caller whether there was a grid to switch; false means that nothing
    // changed.
    hooks.showGrid = [viewer](bool on) {
        if (!viewer || !viewer->snapGrid())
            return false;
        viewer->snapGrid()->setShown(on);
        viewer->snapGrid()->update();
        return true;
    };
    hooks.updateSnapGrid = [viewer] {
        if (viewer && viewer->snapGrid())
            viewer->snapGrid()->update();
    };
    // The menu and toolbar hooks return null once the viewer is gone, and createMenus and
    // createToolBars then make empty ones of their own.
    hooks.drawMenu = [viewer]() -> QMenu* { return viewer ? viewer->drawMenu() : nullptr; };
    hooks.drawToolBar = [viewer]() -> QToolBar* { return viewer ? viewer->drawToolBar() : nullptr; };
    hooks.drawModeSource = [viewer]() -> QObject* { return viewer.data(); };

    // The viewer starts with what the indicators show.
    design->setDragEnabled(window()->dragAction()->isChecked());
    design->setTrack(window()->trackAction()->isChecked());
}

bool FullForm::isReportViewVisible()
{
    // Not hidden is not shown: a report window never shown is not hidden either.
    return reportViewWindow && reportViewWindow->isVisible();
}

// The window is hidden, not destroyed, so the same one can be shown again. Saving comes first,
// while the report is still on screen.
void FullForm::closeReportView(bool save)
{
    if (!reportViewWindow)
        return;
    if (save)
        reportViewWindow->saveAs();
    reportViewWindow->hide();
}

void FullForm::selectFilterType()
{
    // Modeless, a new one each time; it goes when closed.
    auto* dialog = new SelectionFilterDialog(clf::Application::mainWindowWidget());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

bool FullForm::showDiagnostics(const clf::DiagnosticList& list, bool withCancel)
{
    DiagnosticDialog dialog(clf::Application::mainWindowWidget());
    dialog.setDiagnostics(list);
    if (withCancel)
        dialog.addCancelButton();
    // The solve's wait cursor must not stay over a dialog that waits for the user.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Override cursors form a stack: this removes only the arrow and brings back the cursor that
    // was there before. Each set needs exactly one restore, so an early return between the two
    // would leave the arrow in place.
    QApplication::restoreOverrideCursor();
    return accepted;
}

void FullForm::exitApplication()
{
    if (reportViewWindow)
        reportViewWindow->close();
    // Asks the windows to close rather than quitting outright, so one that refuses its close event
    // keeps the program running.
    QApplication::closeAllWindows();
}

// A slot without arguments, so that any edit in the property editor can mark the work as changed
// whatever the signal carries.
void FullForm::setModified()
{
    modified(true);
}

// Returns true only if a write took place. An untitled project or an empty name goes through
// saveAsProject, and the given name is then not used.
bool FullForm::writeProjectFile(const QString& file)
{
    // The calls below report nothing that is used here, so the counter is compared: 4 before and 5
    // after means written, 4 and 4 means the save was given up or failed.
    const int before = writeCount_;
    if (untitled_ || file.isEmpty())
        saveAsProject();
    else
        writeProject(file, false);
    return writeCount_ != before;
}

// True lets the caller go on with closing or replacing the project, false tells it to stop. Batch
// mode and a missing application give true without a question, as there is nobody to answer.
bool FullForm::maybeSave()
{
    if (clf::Application::isBatchMode() || !clf::Application::exists())
        return true;
    clf::Application* app = clf::Application::instance();
    clf::Project* project = app->currentProject();
    // An untitled project (an outline read from a drawing) has no name yet
    // and is still the user's work.
    if (!project || (fileName().isEmpty() && !untitled_))
        return true;
    // Changes are tracked in two places, the window and the project; either one is enough to ask.
    if (!isModified() && !project->isModified())
        return true;
    // Such a project is let go without a question, even when it is marked as modified.
    if (project->hasFewerThanTwoZones())
        return true;
    const int answer = app->messageBox(
        tr("Do you want to save the current file?"), clf::Application::Warning,
        clf::Application::Yes | clf::Application::No | clf::Application::Cancel, clf::Application::Yes,
        clf::Application::No);
    if (answer == clf::Application::Cancel)
        return false;
    // Any answer but Yes and Cancel counts as No: the caller goes on, and the modified mark is
    // left as it was.
    if (answer != clf::Application::Yes)
        return true;
    // Work that was not written is kept: the caller abandons its command.
    const int before = writeCount_;
    if (fileName().isEmpty())
        saveAsProject();
    else
        writeProjectFile(fileName());
    // Choosing Yes and then leaving the save dialog without a file ends here, as does a failed
    // write, so the changes are not lost.
    if (writeCount_ == before)
        return false;
    // The mark is cleared only after a write that counted.
    modified(false);
    return true;
}

// Searches all levels below the window by object name and returns null when there is no match. The
// names given in createMenus are therefore keys: renaming one breaks the callers that ask for it.
QMenu* FullForm::menu(const char* name) const
{
    return window()->findChild<QMenu*>(QLatin1String(name));
}

// The toolbar names begin with an underscore, as in "_fileTool", and have to be asked for in that
// form.
QToolBar* FullForm::toolBar(const char* name) const
{
    return window()->findChild<QToolBar*>(QLatin1String(name));
}

void FullForm::createToolBars()
{
    Viewer* view = viewer();
    // Each bar gets its object name at once; toolBar() finds it by that name, and Qt uses the same
    // name when a window's layout is saved and restored.
    auto make = [this](const char* name) {
        auto* bar = new QToolBar(window());
        bar->setObjectName(QLatin1String(name));
        return bar;
    };
    const clf::Product& product = clf::product();

    fileTool = make("_fileTool");
    addActions(fileTool, {newAction, openAction, saveAction});
    editTool = make("_editTool");
    addActions(editTool, {undoAction, redoAction});
    editTool->addSeparator();
    addActions(editTool, {deleteAction});
    if (product.propertiesToolBar)
        propertiesTool = make("_propertiesTool");
    cursor1Tool = make("_cursor1Tool");
    // Without a viewer the cursor, zoom and view bars still exist but stay empty, so later code
    // can place and title them without a test.
    if (view) {
        addActions(cursor1Tool, {view->clickAction(), view->lassoAction(), view->rectangleAction()});
        cursor1Tool->addSeparator();
        addActions(cursor1Tool,
                   {view->selectModeAction(), view->zoomModeAction(), view->panAction(), view->rotateAction()});
    }
    // The design viewer brings its own drawing bar. If there is none, an empty bar takes its
    // place, so drawTool is not null from here on.
    drawTool = designViewer().drawToolBar ? designViewer().drawToolBar() : nullptr;
    if (!drawTool)
        drawTool = make("_drawTool");
    // The viewer's bar may carry another name; setting it here lets toolBar("_drawTool") find
    // either one.
    drawTool->setObjectName(QStringLiteral("_drawTool"));
    cursor2Tool = make("_cursor2Tool");
    if (view)
        addActions(cursor2Tool,
                   {view->rotateAction(), view->rotateXAction(), view->rotateYAction(), view->rotateZAction()});
    analysisTool = make("_analysisTool");
    addActions(analysisTool, {solveAction, lockAction});
    scaleTool = make("_scaleTool");
    auto* delta = new QLabel(QStringLiteral("\u03b4 "), scaleTool);
    // A copy of the font is changed and set back, because the label's own font can only be read.
    QFont font = delta->font();
    font.setPointSize(15);
    delta->setFont(font);
    scaleTool->addWidget(delta);
    // A widget hidden when a toolbar takes it would stay out of its layout.
    deformationSlider->show();
    scaleTool->addWidget(deformationSlider);
    // The deformation slider's bar can be docked at the top or bottom but not at the sides.
    scaleTool->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    if (product.scenarioToolBar) {
        loadCaseToolBar = make("_loadCasesTool");
        // Shown before it is added for the same reason as the slider above.
        loadCaseSpinBox->show();
        loadCaseToolBar->addWidget(loadCaseSpinBox);
    }
    zoomTool = make("_zoomTool");
    view1Tool = make("_view1Tool");
    view2Tool = make("_view2Tool");
    if (view) {
        addActions(zoomTool, {view->zoomAllAction(), view->zoomInAction(), view->zoomOutAction()});
        addActions(view2Tool, {view->topViewAction(), view->bottomViewAction(), view->leftViewAction(),
                               view->rightViewAction(), view->frontViewAction(), view->backViewAction()});
    }
    helpTool = make("_helpTool");
    addActions(helpTool, {helpAction, aboutAction});

    // Bars in one area line up in the order they are added, so the order of these calls is the
    // order on screen.
    addToolBar(Qt::TopToolBarArea, fileTool);
    addToolBar(Qt::TopToolBarArea, editTool);
    if (propertiesTool)
        addToolBar(Qt::TopToolBarArea, propertiesTool);
    addToolBar(Qt::LeftToolBarArea, cursor1Tool);
    addToolBar(Qt::LeftToolBarArea, drawTool);
    addToolBar(Qt::LeftToolBarArea, cursor2Tool);
    addToolBar(Qt::TopToolBarArea, analysisTool);
    addToolBar(Qt::TopToolBarArea, scaleTool);
    if (loadCaseToolBar)
        addToolBar(Qt::TopToolBarArea, loadCaseToolBar);
    addToolBar(Qt::TopToolBarArea, zoomTool);
    addToolBar(Qt::TopToolBarArea, view1Tool);
    addToolBar(product.viewToolBarOnLeft ? Qt::LeftToolBarArea : Qt::BottomToolBarArea, view2Tool);
    // Adding a bar that the window already has moves it, so this call settles its place at the
    // bottom.
    addToolBar(Qt::BottomToolBarArea, cursor2Tool);
    // Visibility is set after the bars are placed. The help and second cursor bars start hidden,
    // and the user can bring them up from the toolbars submenu.
    view2Tool->setVisible(product.viewToolBarOnLeft);
    helpTool->setVisible(false);
    cursor2Tool->setVisible(false);
    drawTool->show();
}

void FullForm::addHelpToolBar()
{
    // Adding the bar again moves it behind the bars that have joined the top area since
    // createToolBars; it is then hidden again.
    addToolBar(Qt::TopToolBarArea, helpTool);
    helpTool->hide();
}

void FullForm::createMenus()
{
    Viewer* view = viewer();
    const clf::Product& product = clf::product();
    // Menus of the menu bar can be torn off, submenus made here cannot. The titles are left empty
    // until resetUi sets them.
    auto make = [this](const char* name, bool tearOff) {
        auto* made = new QMenu(window());
        made->setObjectName(QLatin1String(name));
        made->setTearOffEnabled(tearOff);
        return made;
    };

    fileMenu_ = make("fileMenu", true);
    addActions(fileMenu_, {newAction, openAction, closeAction});
    fileMenu_->addSeparator();
    addActions(fileMenu_, {saveAction, saveAsAction});
    fileMenu_->addSeparator();
    importMenu = fileMenu_->addMenu(tr("Import..."));
    // Submenus made by addMenu do not pass through make, so they are named by hand for menu() to
    // find.
    importMenu->setObjectName(QStringLiteral("importMenu"));
    addActions(importMenu, {dxfImportAction, xmlImportAction});
    exportMenu = fileMenu_->addMenu(tr("Export..."));
    exportMenu->setObjectName(QStringLiteral("exportMenu"));
    addActions(exportMenu, {dxfExportAction, imageAction, exportAnimationAction, lpVariablesExportAction});
    // Kept in a member so that it can be reached later together with the recent file entries that
    // follow it.
    recentFilesSeparator = fileMenu_->addSeparator();
    for (QAction* action : recentFileActions)
        fileMenu_->addAction(action);
    fileMenu_->addSeparator();
    fileMenu_->addSeparator();
    fileMenu_->addAction(exitAction);

    editMenu = make("editMenu", true);
    addActions(editMenu, {undoAction, redoAction});
    editMenu->addSeparator();
    editMenu->addAction(deleteAction);
    // The edit toolbar holds the same action, so its delete button is disabled as well.
    if (!product.deleteEnabled)
        deleteAction->setEnabled(false);

    selectMenu = make("selectMenu", true);
    if (view)
        addActions(selectMenu, {view->clickAction(), view->lassoAction(), view->rectangleAction()});
    selectMenu->addSeparator();
    selectMenu->addAction(filterAction);

    viewMenu = make("viewMenu", true);
    zoomMenu = make("zoomMenu", false);
    if (view)
        addActions(zoomMenu, {view->zoomAllAction(), view->zoomInAction(), view->zoomOutAction()});
    viewMenu->addMenu(zoomMenu);
    viewMenu->addSeparator();
    // The dock's own toggle action is used: its check mark follows the dock even when the user
    // closes it by its title bar.
    if (propertyEditorDock)
        viewMenu->addAction(propertyEditorDock->toggleViewAction());
    if (geometryEditorDock)
        viewMenu->addAction(geometryEditorDock->toggleViewAction());
    if (outputDock_)
        viewMenu->addAction(outputDock_->toggleViewAction());
    viewMenu->addSeparator();
    explorersMenu = make("explorersMenu", false);
    viewMenu->addMenu(explorersMenu);
    toolbarsMenu = make("toolbarsMenu", false);
    // Bars that were not made for this product are null and get no entry. The load case bar is
    // listed only if the product asks for it, even when the bar itself exists.
    for (QToolBar* bar : {fileTool, editTool, propertiesTool, cursor1Tool, drawTool, cursor2Tool, analysisTool,
                          scaleTool, product.scenarioToolBarInMenu ? loadCaseToolBar : nullptr, zoomTool, view1Tool, view2Tool, helpTool})
        if (bar)
            toolbarsMenu->addAction(bar->toggleViewAction());
    viewMenu->addMenu(toolbarsMenu);
    view3DMenu = make("view3DMenu", false);
    if (view) {
        addActions(view3DMenu, {view->topViewAction(), view->bottomViewAction(), view->leftViewAction(),
                                view->rightViewAction(), view->frontViewAction(), view->backViewAction()});
        view3DMenu->addSeparator();
        addActions(view3DMenu, {view->showAxisAction(), view->togglePerspectiveAction()});
    }
    viewMenu->addMenu(view3DMenu);

    // Follows the pattern of the drawing toolbar: the viewer's menu if there is one, else an empty
    // one, named and made tearable in both cases.
    drawMenu = designViewer().drawMenu ? designViewer().drawMenu() : nullptr;
    if (!drawMenu)
        drawMenu = make("drawMenu", true);
    drawMenu->setObjectName(QStringLiteral("drawMenu"));
    drawMenu->setTearOffEnabled(true);

    toolsMenu = make("toolsMenu", true);

    analysisMenu = make("analysisMenu", true);
    addActions(analysisMenu, {solveAction, lockAction});
    analysisMenu->addSeparator();
    if (product.animationCommand)
        analysisMenu->addAction(playAnimationAction);
    analysisMenu->addAction(reportAction);

    helpMenu = make("helpMenu", true);
    helpMenu->addAction(helpAction);
    helpMenu->addSeparator();
    helpMenu->addAction(updateAction);
    helpMenu->addSeparator();
    helpMenu->addAction(aboutAction);

    // The order of this list is the order in the menu bar.
    for (QMenu* each : {fileMenu_, editMenu, selectMenu, viewMenu, drawMenu, toolsMenu, analysisMenu, helpMenu})
        menuBar()->addMenu(each);
}

void FullForm::resetUi()
{
    Form::resetUi();
    // This can run before the menus exist. helpMenu is the last one createMenus makes, so once it
    // is set the other menus in the table are there too and need no test of their own.
    if (!helpMenu)
        return;
    struct Title {
        QMenu* menu;
        const char* title;
        const char* windowTitle;
    };
    // The window title is what a torn-off menu shows, so it leaves out the ampersand that marks
    // the shortcut letter.
    const Title titles[] = {
        {fileMenu_, "&File", "File"},
        {editMenu, "&Edit", "Edit"},
        {selectMenu, "&Select", "Select"},
        {viewMenu, "&View", "View"},
        {toolsMenu, "&Tools", "Tools"},
        {drawMenu, "&Draw", "Draw"},
        {analysisMenu, "&Analysis", "Analysis"},
        {helpMenu, "&Help ", "Help"},
        {view3DMenu, "3D View", "3D View"},
        {toolbarsMenu, "Toolbars", "Toolbars"},
        {explorersMenu, "Explorers", "Explorers"},
        {zoomMenu, "Zoom", "Zoom"},
    };
    for (const Title& row : titles) {
        row.menu->setTitle(tr(row.title));
        row.menu->setWindowTitle(tr(row.windowTitle));
    }
    struct BarTitle {
        QToolBar* bar;
        const char* title;
    };
    const BarTitle barTitles[] = {
        {fileTool, "File"},       {editTool, "Edit"},           {propertiesTool, "Properties"},
        {cursor1Tool, "Cursor"},  {drawTool, "Draw"},           {cursor2Tool, "Rotate 3D"},
        {analysisTool, "Analysis"}, {scaleTool, "Animation"},   {zoomTool, "Zoom"},
        {view1Tool, "Show"},      {view2Tool, "View 3D"},       {helpTool, "Help"},
    };
    // Unlike the menus, a bar may be missing here: propertiesTool is made only for products that
    // want it.
    for (const BarTitle& row : barTitles)
        if (row.bar)
            row.bar->setWindowTitle(tr(row.title));
    // The product supplies this title as a string object, while tr needs plain characters, hence
    // the conversion.
    if (loadCaseToolBar)
        loadCaseToolBar->setWindowTitle(tr(qPrintable(clf::product().scenarioToolBarTitle)));
}

// Hides and shows each visible bar, which makes the window lay it out afresh. A bar the user has
// hidden stays hidden. While the main window itself is not shown, none of its docked bars count as
// visible and nothing happens.
void FullForm::refreshToolBars()
{
    const clf::Product& product = clf::product();
    for (QToolBar* bar : {fileTool, editTool, product.propertiesToolBar ? propertiesTool : nullptr, cursor1Tool,
                          drawTool, cursor2Tool, analysisTool, scaleTool,
                          product.scenarioToolBar ? loadCaseToolBar : nullptr,
                          product.productToolBar ? productTool : nullptr, zoomTool, view1Tool, view2Tool, cursor2Tool}) {
        if (bar && bar->isVisible()) {
            bar->hide();
            bar->show();
        }
    }
}

} // namespace clv
