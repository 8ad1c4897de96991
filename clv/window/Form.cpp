/*
 * Runs the main window: it builds docks, dialogs and actions, carries out the project commands and
 * keeps the enabled actions in step with project, selection and lock. buildWidgets must come
 * before initialise, because createActions connects the tab bar of the viewer that buildWidgets
 * makes last. Project commands pass through closeProject, maybeSave and writeProject, which keep
 * the file name, untitled_ and the two modified marks together. Locking goes from the button
 * through lockForm to the project, and lock and unlock bring the widgets into line with signals
 * blocked. Drawing requests go to the hooks of designViewer(), in some cases with
 * BaseDesignViewer::instance() as second choice.
 */
#include "clv/window/Form.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/viewer/SnapGrid.h"
#include "clv/explorer/LoadsExplorer.h"
#include "clv/window/ScenarioTabs.h"
#include "clv/viewer/BaseViewerP.h"
#include "clv/properties/Calculator.h"
#include "clv/dialogs/ConstructLinesWizard.h"
#include "clv/dialogs/ConstructionLinesSnapGridTab.h"
#include "clv/window/ViewWizardPage.h"
#include "clv/dialogs/FileDialog.h"
#include "clv/dialogs/GeometryEditor.h"
#include "clv/properties/ListModel.h"
#include "clv/window/LoadCaseSpin.h"
#include "clv/window/MainWidget.h"
#include "clv/viewer/NLSlider.h"
#include "clv/window/Output.h"
#include "clv/explorer/ProjectExplorer.h"
#include "clv/properties/PropertyEditor.h"
#include "clv/window/QForm.h"
#include "clv/window/RecentFiles.h"
#include "clv/dialogs/SupportDialog.h"
#include "clv/viewer/Viewer.h"
#include "kernel/ActionsStack.h"
#include "kernel/Application.h"
#include "resources/IconResources.h"
#include "kernel/AutoUpdate.h"
#include "kernel/BusyState.h"
#include "kernel/GroupAction.h"
#include "kernel/CommandLineOptions.h"
#include "kernel/Project.h"
#include "kernel/ProjectServices.h"
#include "kernel/RecoveryFile.h"
#include "kernel/Selection.h"
#include "kernel/Settings.h"
#include "clfbase/InternalError.h"
#include "kernel/SelectionFilter.h"
#include "eng/Project.h"
#include "obj/LoadCase.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/Solid.h"
#include "so/Project.h"
#include "platform/system/System.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QTabBar>
#include <QMenu>
#include <QMenuBar>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolBar>

#include <cstdio>

namespace clv {

namespace {

// Contour plots and the solve's lines belong to one locked spell.
void clearViewAnnotations(Viewer* view)
{
    // The view is null where no OpenGL context can be had.
    if (view)
        view->examinerViewer()->clearUnselectableGroup();
}

} // namespace

// Names the form constructed last. Its destructor resets the pointer only while it still names
// that form, so deleting an older one does no harm to a newer.
Form* Form::currentForm = nullptr;
int Form::animationStartValue = 0;
// The slider position that solved(true) goes back to.
int Form::solvedSliderValue = 0;

namespace {

// The two registry keys in which setFirstRunSettings looks for a proxy server, the machine's first
// and the user's if that is empty.
const char* const internetSettingsMachine =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
const char* const internetSettingsUser =
    "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// Execute mode, the regression runner and the test-information editor have
// nobody at the window.
bool runsWithoutInteraction()
{
    // No application object counts as an interactive run, so show still opens the window.
    clf::Application* app = clf::Application::existing();
    if (!app)
        return false;
    return clf::Application::isBatchMode() || app->isExecuteMode() || app->testFlag() ||
           (app->options() && app->options()->isSelfTest());
}

bool replaying()
{
    return clf::ActionsStack::exists() && clf::ActionsStack::instance()->isReplaying();
}

} // namespace

clf::Application* Form::application()
{
    return clf::Application::existing();
}

// Null stands both for no application and for no project, so callers need a single test.
clf::Project* Form::currentProject()
{
    clf::Application* app = application();
    return app ? app->currentProject() : nullptr;
}

// Skips a null action, so an enable group may name actions that have not been made yet.
void Form::setEnabled(QAction* action, bool on)
{
    if (action)
        action->setEnabled(on);
}

Form::Form()
{
    currentForm = this;
    solvedFlag = false;
    // BaseForm's constructor has already made the window, which can therefore serve as parent and
    // lend its style.
    trayIcon = new QSystemTrayIcon(window());
    trayIcon->setIcon(window()->style()->standardIcon(QStyle::SP_ComputerIcon));
}

// Runs before BaseForm deletes the window. Deleting a child widget takes it out of its parent, so
// the window does not delete it a second time.
Form::~Form()
{
    // Done at exit, so that a requested change of units holds from the next start and not in the
    // middle of a session.
    switchUnitsIfRequired();
    if (currentForm == this)
        currentForm = nullptr;
    delete propertyEditorDock;
    propertyEditorDock = nullptr;
    delete outputDock_;
    outputDock_ = nullptr;
    for (FileDialog* dialog : {openFileDialog, saveFileDialog, exportFileDialog, importFileDialog,
                               backgroundFileDialog})
        delete dialog;
    // Hidden before deletion, so that no dead icon lingers in the system tray.
    if (trayIcon)
        trayIcon->hide();
    delete trayIcon;
    // Empties the list without deleting anything: it still holds the property editor, which is
    // already gone.
    modelViews.clear();
    // The view goes before the window that holds its widget.
    qDeleteAll(viewerList);
    viewerList.clear();
    currentViewer = nullptr;
}

// The property editor comes first because the calculator is bound to it. The viewer comes last,
// once the slider, spin box and docks exist.
void Form::buildWidgets()
{
    createPropertyEditor();
    geometryEditorDock = new GeometryEditor(window(), Qt::RightDockWidgetArea);
    // Whatever is in modelViews receives setProject, refresh, update and retranslate; a dock left
    // out would go on showing the old project.
    modelViews.push_back(geometryEditorDock);
    calculatorDialog = new Calculator(window());
    calculatorDialog->bind(propertyEditorDock);
    modelViews.push_back(propertyEditorDock);
    outputDock_ = new Output(window());
    ensureWorkingFolder();

    openFileDialog = new FileDialog(this, "Open", "IV file (*.iv);; All files (*.*)", nullptr);
    saveFileDialog = new FileDialog(this, "Save", "All files (*.*)", nullptr);
    exportFileDialog = new FileDialog(this, "Export", "dxf files (*.dxf)", nullptr);
    importFileDialog = new FileDialog(this, "Import", "dxf files (*.dxf)", nullptr);
    backgroundFileDialog = new FileDialog(this, "Select background image", "Image (*.*)", nullptr);
    // Until the product's form sets its project filter.
    const QString extension = projectExtension.toQString();
    const QString projectFilter =
        tr("Project files (*.%1);;Compressed project files (*.%1)").arg(extension);
    openFileDialog->setFilter(tr("Project files (*.%1);;All files (*.*)").arg(extension));
    saveFileDialog->setFilter(projectFilter);

    deformationSlider = new NLSlider(Qt::Horizontal, window());
    deformationSlider->setRange(0, 10);
    deformationSlider->setMaximumWidth(100);
    deformationSlider->setEnabled(false);
    deformationSlider->setLabel(tr("Magnify displacements"));
    deformationSlider->setStatusTip(tr("Magnify displacements on the viewer after solving."));
    deformationSlider->setTickPosition(QSlider::TicksAbove);
    // Without tracking, valueChanged waits until the handle is released, so one drag rescales the
    // model once and not at each position on the way.
    deformationSlider->setTracking(false);
    deformationSlider->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(deformationSlider, &QSlider::valueChanged, this, &Form::scaleDeformation);

    loadCaseSpinBox = new LoadCaseSpin(window());
    loadCaseSpinBox->setMinimumWidth(130);
    loadCaseSpinBox->setAlignment(Qt::AlignCenter);
    // Two separate connections, so that setLoadCaseSpinValue and updateLoadCaseSpin can cut this
    // one while spinChanged keeps the tabs in step.
    connect(loadCaseSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &Form::updateCurrentLoadCase);
    connect(loadCaseSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &Form::spinChanged);
    // The scenario tabs name the current project's load cases.
    ScenarioTabs::setNameSource([] {
        const eng::Project* project = eng::Project::current();
        return project ? project->loadCaseNames() : QStringList();
    });
    // Hidden until a toolbar of the menus layer takes them.
    deformationSlider->hide();
    loadCaseSpinBox->hide();

    connect(window()->dragAction(), &QAction::toggled, this, &Form::enableDrag);
    connect(window()->trackAction(), &QAction::toggled, this, &Form::enableTrack);
    connect(window()->orthoAction(), &QAction::toggled, this, &Form::enableOrtho);
    connect(window()->snapAction(), &QAction::toggled, this, &Form::enableSnap);
    enableGrid(false);
    enableShowConstLn(false);
    createProgressDialog();

    QSettings* store = clf::Settings::qSettings();
    // A missing key counts as a first run. The flag is cleared after the settings are made, so a
    // run that breaks off in between tries again next time.
    if (store->value(clf::Settings::key("isFirstRun"), true).toBool()) {
        setFirstRunSettings(clf::Settings::instance());
        store->setValue(clf::Settings::key("isFirstRun"), false);
    }
    clf::AutoUpdate::instance()->checkIfDue();
    // The product's form makes the first view in its constructor; until it
    // exists the window makes it here, so that it has its central widget.
    viewer();
}

// The actions are built first, because the enable calls below act on them. Everything that needs a
// project is switched off before the window is shown.
void Form::initialise()
{
    buildUi();
    enableEditing(false);
    enableDrawActions(false);
    enableSolveActions(false);
    enableDrawActions(false);
    enableResultActions(false);
    show(RETRIEVE_GEOMETRY | RETRIEVE_STATE | RETRIEVE_STYLE | 8);
    createLoadDialogs();
    if (!currentProject())
        setNoProjectState();
}

QByteArray Form::extraState()
{
    // No layer of this system sets a state widget.
    return QByteArray();
}

QByteArray Form::saveState()
{
    return BaseForm::saveState() + extraState();
}

void Form::show(int flags)
{
    // Style and layout are not restored either when nobody is at the window.
    if (runsWithoutInteraction())
        return;
    BaseForm::show(flags);
}

// A null project empties the views: each model view is handed the null, and the 3D view is cleared
// and left so.
void Form::showInViewer(clf::Project* project)
{
    // The scene root goes into the viewer once there is one (the viewer
    // layer's); the object goes to every model view.
    for (ModelViewer* view : modelViews)
        view->setProject(project);
    // The model views have been told by now, so they follow the project even where there is no 3D
    // view.
    if (!currentViewer)
        return;
    currentViewer->clearProject();
    if (project)
        currentViewer->showProject(project);
}

// Makes the view on first use. The result can still be null, and then each later call tries again,
// so callers must test it.
Viewer* Form::viewer()
{
    if (!currentViewer)
        initViewer(0, 1);
    return currentViewer;
}

void Form::initViewer(int mode, int argument)
{
    if (mode == 0) {
        // The central widget is made once and reused, also when an earlier attempt to make the
        // view failed.
        if (!mainWidgetMember)
            createMainWidget();
        currentViewer = createViewer(argument);
        if (currentViewer) {
            // The destructor deletes the viewers through this list, so one left out of it would
            // not be deleted there.
            viewerList.append(currentViewer);
            mainWidgetMember->setMinimumWidth(100);
            setSwapInterval();
        } else {
            // viewer() comes here again at each call while there is no view; the flag limits the
            // message to one per process.
            static bool told = false;
            if (!told) {
                std::fputs("The window has no 3D view: no OpenGL view is available.\n", stdout);
                std::fflush(stdout);
                told = true;
            }
        }
    } else if (mode == 1) {
        CLF_INTERNAL_ERROR(QStringLiteral("The multi viewer option does not work"));
    }
    updateViewerActionState();
}

namespace {

} // namespace

// Whether an OpenGL context can be made current here: the view needs one.
bool Form::openGLAvailable()
{
    // The test runs once per process and its answer is kept, since trying a context is costly and
    // initViewer may ask many times.
    static const bool available = [] {
        // These two platforms are answered without a trial, so a run on them does not touch OpenGL
        // at all.
        if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
            QGuiApplication::platformName() == QLatin1String("minimal"))
            return false;
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        if (!surface.isValid() || !context.create())
            return false;
        const bool current = context.makeCurrent(&surface);
        // The context is released before it and its surface go out of scope.
        if (current)
            context.doneCurrent();
        return current;
    }();
    return available;
}

void Form::updateViewerActionState()
{
    // The form's own flag is the source here: a new view takes its axis setting from it.
    if (currentViewer)
        currentViewer->showAxisAction()->setChecked(showAxisFlag);
}

// Null when OpenGL or the central widget is missing. initViewer makes the widget beforehand, so in
// that path a null result comes from OpenGL.
Viewer* Form::createViewer(int viewCount)
{
    if (!openGLAvailable() || !mainWidgetMember)
        return nullptr;
    return new Viewer(new BaseViewer(mainWidgetMember, viewCount, this));
}

void Form::createMainWidget()
{
    mainWidgetMember = new MainWidget(window());
}

void Form::setSwapInterval()
{
    // The swap-control extension exists only under WGL; nothing to set here.
}

// A colon cannot stand in a Windows folder name, so "Clf:Wall" gives "Clf Wall files". Without an
// application the result is " files" alone.
QString Form::workingFolderName()
{
    QString name = clf::Application::exists() ? clf::Application::instance()->displayName() : QString();
    name.replace(QLatin1Char(':'), QLatin1Char(' '));
    return name + QStringLiteral(" files");
}

void Form::createPropertyEditor()
{
    // The dock takes the model.
    auto* model = new ListModel();
    propertyEditorDock = new PropertyEditor(window(), model);
    // Model and editor need each other: the editor takes the model when it is built, and the model
    // learns of the editor afterwards.
    model->setPropertyEditor(propertyEditorDock);
    propertyEditorDock->update();
}

// Leaves the stored home folder alone while it exists. Otherwise it makes a folder under the
// user's documents and stores that; if this fails, the user is told and the setting stays as it
// was.
void Form::ensureWorkingFolder()
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings)
        return;
    const QString home = settings->homePath();
    // A stored path that was deleted, or that names a file, counts as missing.
    if (!home.isEmpty() && QFileInfo(home).isDir())
        return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        if (clf::Application* app = application())
            app->messageBox(tr("Could not find a suitable directory to save working files in."),
                            clf::Application::Critical);
        return;
    }
    const QString folder = documents + QLatin1Char('/') + workingFolderName();
    // mkpath also succeeds when the folder is already there, so a user whose settings were lost
    // gets the same folder back.
    if (!QDir().mkpath(folder)) {
        if (clf::Application* app = application())
            app->messageBox(tr("Could not find a suitable directory to save working files in."),
                            clf::Application::Critical);
        return;
    }
    settings->setHomePath(QDir::toNativeSeparators(folder));
    settings->saveHomePath();
}

// Sets the style, takes over a plain proxy from the registry and chooses metric units.
// buildWidgets calls it once, guarded by the isFirstRun key.
void Form::setFirstRunSettings(clf::Settings* clfSettings)
{
    if (!clfSettings)
        return;
    clfSettings->setStyle(QStringLiteral("Fusion"));
    QString proxy = platform::registryValue(QString::fromLatin1(internetSettingsMachine),
                                            QStringLiteral("ProxyServer"));
    if (proxy.isEmpty())
        proxy = platform::registryValue(QString::fromLatin1(internetSettingsUser), QStringLiteral("ProxyServer"));
    if (!proxy.isEmpty()) {
        const QStringList parts = proxy.split(QLatin1Char(':'), Qt::KeepEmptyParts);
        // Only a single host and port is taken: "proxy:8080" gives two parts. A list by protocol
        // such as "http=a:80;https=b:443" gives three, and the proxy settings are left alone.
        if (parts.size() == 2) {
            clfSettings->setUseProxy(true);
            clfSettings->saveUseProxy();
            clfSettings->setProxyServerName(parts[0]);
            clfSettings->saveProxyServerName();
            clfSettings->setProxyPortNumber(parts[1]);
            clfSettings->saveProxyPortNumber();
        }
    }
    clfSettings->setIsImperialUnits(false);
    clfSettings->saveIsImperialUnits();
}

// Carries out a change of units asked for earlier through the isSwitchUnitsOnStartup key. The key
// is reset afterwards; otherwise the units would flip back at the next exit.
void Form::switchUnitsIfRequired()
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings)
        return;
    QSettings* store = clf::Settings::qSettings();
    if (!store->value(clf::Settings::key("isSwitchUnitsOnStartup"), false).toBool())
        return;
    settings->setIsImperialUnits(!settings->isImperialUnits());
    settings->saveIsImperialUnits();
    store->setValue(clf::Settings::key("isSwitchUnitsOnStartup"), false);
}

void Form::showStartUpDialog()
{
    // repaint draws at once, so the window is not left unpainted behind the dialog.
    if (mainWidgetMember)
        mainWidgetMember->repaint();
    clf::Settings* settings = clf::Settings::instance();
    if (settings && settings->showStartUpDialog())
        buildAndTriggerStartUpDialog();
}

clf::OutputInterface* Form::outputDock()
{
    return outputDock_;
}

void Form::setProgressLabel(const QString&)
{
}

void Form::stopDrawing()
{
    if (designViewer().stopDrawing)
        designViewer().stopDrawing();
}


// Moves the spin box and its tab alone; the project's current load case does not change by this
// call.
void Form::selectFirstLoadCase()
{
    setLoadCaseSpinValue(1);
}

void Form::openSupportDialog(clf::BaseSupport*)
{
    // It works on every selected zone, not only the one whose type changed.
    SupportDialog dialog(window());
    dialog.exec();
}


// Load cases count from 1, so without a spin box the first one is the answer.
int Form::loadCaseSpinValue()
{
    return loadCaseSpinBox ? loadCaseSpinBox->value() : 1;
}

// One of the two slots is cut for the moment of the change. spinChanged stays connected, which is
// how the tab follows.
void Form::setLoadCaseSpinValue(int n)
{
    if (!loadCaseSpinBox)
        return;
    // The tab follows; the project's current scenario is the caller's.
    disconnect(loadCaseSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &Form::updateCurrentLoadCase);
    loadCaseSpinBox->setValue(n);
    connect(loadCaseSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &Form::updateCurrentLoadCase);
}


int Form::sliderValue()
{
    return deformationSlider ? deformationSlider->value() : 0;
}

void Form::setSliderValue(int value)
{
    if (deformationSlider)
        deformationSlider->setValue(value);
}

void Form::scaleSlider(int value)
{
    if (deformationSlider && deformationSlider->value() != value)
        deformationSlider->setValue(value);
}

int Form::scaleSlider()
{
    return sliderValue();
}

bool Form::createNewLoadcase()
{
    newLoadcaseCreated = false;
    return false;
}

bool Form::canSave()
{
    // False while the design viewer is busy.
    BaseDesignViewer* design = BaseDesignViewer::instance();
    return !design || !design->isBusy();
}

bool Form::isDrawActive()
{
    BaseDesignViewer* design = BaseDesignViewer::instance();
    // The vertex action stands for the whole group that enableDrawActions switches, so this tells
    // whether drawing is allowed, not whether a shape is being drawn.
    return design && design->vertexAction()->isEnabled();
}

void Form::setSnapChecked(bool on)
{
    // A change of the check state fires toggled and so runs enableSnap, which also stores the
    // preference.
    window()->snapAction()->setChecked(on);
}

void Form::setDragIndicatorVisible(bool on)
{
    window()->dragAction()->setVisible(on);
}

void Form::setTrackIndicatorVisible(bool on)
{
    window()->trackAction()->setVisible(on);
}

void Form::setOrthoIndicatorVisible(bool on)
{
    window()->orthoAction()->setVisible(on);
}

void Form::setSnapIndicatorVisible(bool on)
{
    window()->snapAction()->setVisible(on);
}

// --- project commands ------------------------------------------------------

void Form::setNoProjectState()
{
    enableFileActions(true);
    enableEditing(false);
    enableSolveActions(false);
    enableDrawActions(false);
    // Has to follow enableFileActions(true), which has just switched on the two export actions
    // that also belong to the results; the other way round they would stay on without a project.
    enableResultActions(false);
    enableDelete(false);
    if (lockAction) {
        // With signals on, clearing the check would run lockForm and reach for the project's lock.
        const QSignalBlocker blocker(lockAction);
        lockAction->setChecked(false);
    }
}

// Closes the old project without a question, so the caller must have gone through closeProject if
// changes could be lost.
clf::Project* Form::freshProject()
{
    clf::Application* app = application();
    if (!app)
        return nullptr;
    if (clf::Project* old = app->currentProject())
        old->close();
    return app->createProject();
}

void Form::tellFileNotOpened()
{
    if (clf::Application* app = application())
        app->messageBox(tr("Cannot open file. Check that it is a valid file generated by a supported version of "
                           "the application."),
                        clf::Application::Critical);
}

// Does not ask about unsaved changes: openProject() and openRecent call closeProject first. The
// result tells whether the file was read.
bool Form::openProject(const QString& file)
{
    clf::Application* app = application();
    if (!app)
        return false;
    // The file is read into a fresh current project.
    clf::Project* project = freshProject();
    if (project && project->open(file)) {
        project->setModified(false);
        // The name is set before modified(false), because BaseForm::modified does nothing while
        // there is no file name.
        setFileName(file);
        untitled_ = false;
        modified(false);
        addRecentFile(file);
        return true;
    }
    tellFileNotOpened();
    // A half-read project is never left in use.
    if (clf::Project* fresh = app->currentProject())
        fresh->close();
    setNoProjectState();
    return false;
}

void Form::openProject()
{
    // The current project is closed before the file dialog opens, so cancelling the dialog leaves
    // the window without a project.
    if (!closeProject())
        return;
    stopDrawing();
    const QString file = openFileDialog ? openFileDialog->getOpenFileName() : QString();
    if (file.isEmpty())
        setNoProjectState();
    else
        openProject(file);
    updateMainExplorers();
}

// False means the user cancelled or the save did not go through; the project is then still open
// and the caller must stop. Having no project counts as closed.
bool Form::closeProject()
{
    clf::Project* project = currentProject();
    if (!project)
        return true;
    if (!maybeSave())
        return false;
    solvedFlag = false;
    // Goes straight to the window, since BaseForm::modified would skip the call if the file name
    // were empty.
    window()->setWindowModified(false);
    setFileName(QString());
    untitled_ = false;
    // Needed because clearing the file name does not touch the caption, which would still show the
    // closed file.
    showPlainTitle();
    project->close();
    setNoProjectState();
    updateMainExplorers();
    return true;
}

void Form::newProject(bool newFileName)
{
    Q_UNUSED(newFileName)
    clf::Application* app = application();
    if (!app)
        return;
    // An undo step reopening its snapshot: no question, name and title kept.
    if (replaying()) {
        if (clf::Project* old = app->currentProject())
            old->close();
        app->createProject();
        return;
    }
    if (!closeProject())
        return;
    if (clf::Project* old = app->currentProject())
        old->close();
    clf::Project* project = app->createProject();
    if (project)
        project->setModified(false);
    setFileName(QString());
    nextDefaultFileName();
    updateTitle();
    // The proposed path becomes the file name although nothing has been written, so the caption
    // has its [*] place and the modified mark can work.
    setFileName(defaultProjectFile.toQString());
    // The default name is only proposed: the first save asks for a name.
    untitled_ = true;
    modified(false);
}

// True means the caller may drop the project: there is nothing to save, the user declined, or the
// save succeeded. Cancel and a save that did not happen give false.
bool Form::maybeSave()
{
    clf::Project* project = currentProject();
    // A batch run has nobody to answer. A project with neither a file name nor a proposed one
    // passes without a question too.
    if (clf::Application::isBatchMode() || !project || (fileName().isEmpty() && !untitled_))
        return true;
    // There are two marks, the window's and the project's, and one of them is enough to ask.
    if (!isModified() && !project->isModified())
        return true;
    // A model this small is dropped without a question, even when it is marked as modified.
    if (project->hasFewerThanTwoZones())
        return true;
    clf::Application* app = application();
    const int answer = app->messageBox(
        tr("Do you want to save the current file?"), clf::Application::Warning,
        clf::Application::Yes | clf::Application::No | clf::Application::Cancel, clf::Application::Yes,
        clf::Application::No);
    if (answer == clf::Application::Cancel)
        return false;
    if (answer != clf::Application::Yes)
        return true;
    saveProject();
    // A save that wrote nothing (cancelled or failed) keeps the project.
    return !isModified() && !project->isModified();
}

// Name, marks and recent files change only after the save has succeeded. A failed one leaves all
// of them alone, and maybeSave recognises it by the marks still being set.
bool Form::writeProject(const QString& file, bool compress)
{
    clf::Project* project = currentProject();
    if (!project)
        return false;
    bool compressed = compress;
    if (!project->save(file, compressed))
        return false;
    project->setModified(false);
    setFileName(file);
    untitled_ = false;
    modified(false);
    addRecentFile(file);
    // Counts completed writes; a failed save has returned above.
    ++writeCount_;
    return true;
}

void Form::saveProject()
{
    stopDrawing();
    // A proposed name is treated like none, so that the first save does not write to a path the
    // user has not chosen.
    if (fileName().isEmpty() || untitled_)
        saveAsProject();
    else
        writeProject(fileName(), false);
}

void Form::saveAsProject()
{
    stopDrawing();
    if (!saveFileDialog)
        return;
    const QString file = saveFileDialog->getSaveFileName(fileName(), untitled_);
    // An empty name is a cancelled dialog. The marks stay set, so maybeSave keeps the project.
    if (file.isEmpty())
        return;
    // Case is ignored, so "Compressed" in a filter text matches as well.
    const bool compress = saveFileDialog->selectedSuffix().contains(QLatin1String("compress"), Qt::CaseInsensitive);
    writeProject(file, compress);
}

QString Form::defaultFilename()
{
    const QString file = fileName();
    if (file.isEmpty()) {
        clf::Settings* settings = clf::Settings::instance();
        return settings ? settings->homePath() : QString();
    }
    // Gives the path without its extension: C:\Jobs\wall.non becomes C:\Jobs\wall.
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : file.left(dot);
}

void Form::openRecentFile()
{
    // The menu text is shortened by abbreviatePath, so the full path travels in the action's data,
    // where updateRecentFiles put it.
    if (auto* action = qobject_cast<QAction*>(sender()))
        openRecent(action->data().toString());
}

// Closes the current project before it looks for the file, so a missing file also leaves the
// window without a project. The user is then asked whether to drop the entry.
void Form::openRecent(const QString& file)
{
    if (!closeProject())
        return;
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        openProject(file);
        return;
    }
    clf::Application* app = application();
    // Without an application nobody can be asked, and the entry stays in the list.
    const int answer =
        app ? app->messageBox(tr("The file '%1' does not exist. Do you want to remove the reference from the "
                                 "'recent' list?")
                                  .arg(file),
                              clf::Application::Warning, clf::Application::Yes | clf::Application::No,
                              clf::Application::No, clf::Application::No)
            : clf::Application::No;
    if (answer != clf::Application::Yes)
        return;
    // The list is changed first, then the menu is filled from it again.
    RecentFiles::remove(file);
    updateRecentFiles();
    setNoProjectState();
}

void Form::updateRecentFiles()
{
    const QStringList files = RecentFiles::files();
    // The count must not exceed the number of files, since it bounds the index into files below.
    const int shown = RecentFiles::shownCount();
    if (recentFilesSeparator)
        recentFilesSeparator->setVisible(shown > 0);
    for (int i = 0; i < recentFileActions.size(); ++i) {
        QAction* action = recentFileActions[i];
        if (i < shown) {
            // The first entry begins with "&1", which makes the digit its keyboard mnemonic in the
            // menu. The status tip carries the path in full.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(abbreviatePath(files[i])));
            action->setStatusTip(files[i]);
            action->setData(files[i]);
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
}

// Opens the last recovery copy in a new project under the next free default name. With no copy to
// open it has still cleared the file name, but leaves the current project as it is.
void Form::openRecoveryFile()
{
    std::fputs("Opening the recovery file\n", stdout);
    std::fflush(stdout);
    setFileName(QString());
    const QString snapshot = clf::RecoveryFile::exists() ? clf::RecoveryFile::instance()->lastRecoveryCopy()
                                                         : QString();
    clf::Application* app = application();
    if (snapshot.isEmpty() || !app)
        return;
    if (clf::Project* old = app->currentProject())
        old->close();
    clf::Project* project = app->createProject();
    if (!project || !project->open(snapshot)) {
        if (clf::Project* fresh = app->currentProject())
            fresh->close();
        setNoProjectState();
        return;
    }
    // Comes after the copy has been read, so a failed open does not remove the recovery file.
    clf::RecoveryFile::instance()->remove();
    nextDefaultFileName();
    updateTitle();
    setFileName(defaultProjectFile.toQString());
}

void Form::modified(bool isModified)
{
    BaseForm::modified(isModified);
    if (isModified)
        solved(false);
}

void Form::exitApplication()
{
    // Closing the windows, rather than quitting, sends each one a close event that it can still
    // refuse.
    QApplication::closeAllWindows();
}

// --- actions and enable groups ----------------------------------------------

void Form::buildUi()
{
    // The order counts: toolbars and menus take the actions made first, and resetUi fills in the
    // texts once everything exists.
    createActions();
    createToolBars();
    addHelpToolBar();
    createMenus();
    resetUi();
}

void Form::createActions()
{
    // Makes an action owned by the form and connects its click. Most texts are set later by
    // resetUi, so that a change of language can set them again.
    auto make = [this](auto slot) {
        auto* action = new QAction(this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    newAction = make([this] { newProject(true); });
    openAction = make([this] { openProject(); });
    saveAction = make([this] { saveProject(); });
    saveAsAction = make([this] { saveAsProject(); });
    closeAction = make([this] { closeProject(); });
    // All entries are made once and hidden; updateRecentFiles then fills, shows or hides them
    // without touching the menu.
    for (int i = 0; i < RecentFiles::maxShown; ++i) {
        auto* action = new QAction(this);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &Form::openRecentFile);
        recentFileActions.append(action);
    }
    reinforcementAction = new QAction(this);
    reinforcementAction->setCheckable(true);
    reinforcementAction->setChecked(true);
    connect(reinforcementAction, &QAction::toggled, this, [this](bool on) { updateReinforcement(on); });
    reportAction = make([this] { reportView(); });
    reportAction->setEnabled(false);
    printAction = new QAction(this);
    exitAction = new QAction(this);
    connect(exitAction, &QAction::triggered, this, [this] { exitApplication(); });
    backgroundAction = make([this] { selectBackground(); });
    clearBackgroundAction = make([this] { clearBackground(); });
    undoAction = make([this] { undo(); });
    undoAction->setEnabled(false);
    redoAction = make([this] { redo(); });
    redoAction->setEnabled(false);
    deleteAction = make([this] { deleteSelected(); });
    previewNodesAction = make([this] { previewNodesAct(); });
    solveAction = new QAction(this);
    enableSolveButton();
    diagnosticsAction = make([this] { viewDiagnosticAct(); });
    lockAction = new QAction(this);
    lockAction->setCheckable(true);
    lockAction->setChecked(false);
    lockAction->setEnabled(false);
    // toggled fires for a change made in code as well, which is why other methods block signals
    // around setChecked. triggered comes from a click, after toggled, so refresh sees the new lock
    // state.
    connect(lockAction, &QAction::toggled, this, &Form::lockForm);
    connect(lockAction, &QAction::triggered, this, [this] { refresh(); });
    // The pictures the Quick Tips show as well.
    initIconResources();
    solveAction->setIcon(QIcon(QStringLiteral(":/icons/solve.PNG")));
    lockAction->setIcon(QIcon(QStringLiteral(":/icons/lock.PNG")));
    hideAction = make([this] { hideSelected(); });
    selectionLevelAction = make([this] { selectLevel(); });
    filterAction = make([this] { selectFilterType(); });
    viewLinesAction = make([this] { viewLines(); });
    viewLinesAction->setCheckable(true);
    viewLinesAction->setChecked(true);
    notepadAction = make([this] { notepadRun(); });
    calculatorAction = make([this] { calcRun(); });
    paintAction = make([this] { paintRun(); });
    internetExplorerAction = make([this] { IERun(); });
    firefoxAction = make([this] { mozillaRun(); });
    playAnimationAction = make([this] { runCreateAnimation(); });
    playAnimationAction->setCheckable(true);
    playAnimationAction->setIcon(window()->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    analysisOptionsAction = make([this] { optionsAnalysis(); });
    analysisOptionsAction->setMenuRole(QAction::NoRole);
    preferencesAction = make([this] { preferences(); });
    preferencesAction->setMenuRole(QAction::PreferencesRole);
    helpAction = make([this] { help(); });
    aboutAction = make([this] { about(); });
    selectAnyTypeAction = new QAction(this);
    selectAnyTypeAction->setCheckable(true);
    selectAnyTypeAction->setChecked(true);
    connect(selectAnyTypeAction, &QAction::toggled, this, [this](bool on) { selectAll(on); });
    updateAction = new QAction(this);
    // checkUpdate has two forms: this one answers a click, the one with a bool takes the result
    // when the check finishes.
    connect(updateAction, &QAction::triggered, this, QOverload<>::of(&Form::checkUpdate));
    dxfImportAction = make([this] { dxfImport(); });
    xmlImportAction = make([this] { xmlImport(); });
    dxfExportAction = make([this] { dxfExport(); });
    lpVariablesExportAction = make([this] { lpVariablesExportAct(); });
    // The view's own Save Image: its file dialog, its formats.
    imageAction = make([this] {
        // The view may be missing, and the click then does nothing.
        if (Viewer* view = viewer())
            view->saveImageAction()->trigger();
    });
    exportAnimationAction = make([this] { exportAnimation(); });
    drawSettingsAction = make([this] { showDrawSettingsDialog(); });
    drawSettingsAction->setText(tr("Settings..."));
    // On macOS Qt moves an item into the application menu when its text looks like settings;
    // NoRole keeps this one where it was put.
    drawSettingsAction->setMenuRole(QAction::NoRole);
    newScenarioAction = make([this] { createNewLoadcase(); });
    newScenarioAction->setText(tr("Create New Scenario..."));

    clf::ActionsStack* stack = clf::ActionsStack::instance();
    connect(stack, SIGNAL(changed()), this, SLOT(updateUndoActions()));
    connect(stack, SIGNAL(undoFinished()), this, SLOT(updateUndoActions()));
    connect(stack, SIGNAL(redoFinished()), this, SLOT(updateUndoActions()));
    connect(stack, SIGNAL(undoFinished()), this, SLOT(refresh()));
    connect(stack, SIGNAL(redoFinished()), this, SLOT(refresh()));
    // A plain change counts only if a step was added, hence false. After undo or redo the model
    // has changed although the position may have dropped, hence true.
    connect(stack, &clf::ActionsStack::changed, this, [this] { markModifiedByUndoStep(false); });
    connect(stack, &clf::ActionsStack::undoFinished, this, [this] { markModifiedByUndoStep(true); });
    connect(stack, &clf::ActionsStack::redoFinished, this, [this] { markModifiedByUndoStep(true); });
    if (clf::Selection* selection = clf::Selection::instance())
        connect(selection, SIGNAL(changed()), this, SLOT(updateAfterSelectionChanged()));
    clf::AutoUpdate* checker = clf::AutoUpdate::instance();
    connect(checker, &clf::AutoUpdate::finishCheck, this, QOverload<bool>::of(&Form::checkUpdate));
    connect(checker, &clf::AutoUpdate::downloadingStatus, this, &Form::startUpdate);
    // The tab bar belongs to the viewer. If no view exists at this point the connection is not
    // made, and clicks on tabs would not reach the spin box.
    if (QTabBar* tabs = loadCaseTabBar())
        connect(tabs, SIGNAL(currentTabChanged(int)), this, SLOT(currentTabChanged(int)));
}

void Form::createMenus()
{
    // A window whose File menu does nothing is not usable: the project
    // commands have one until the full menus come.
    fileMenu_ = menuBar()->addMenu(QString());
    fileMenu_->addAction(newAction);
    fileMenu_->addAction(openAction);
    fileMenu_->addAction(saveAction);
    fileMenu_->addAction(saveAsAction);
    fileMenu_->addAction(closeAction);
    // Kept as a member because updateRecentFiles hides it while the list is empty.
    recentFilesSeparator = fileMenu_->addSeparator();
    recentFilesSeparator->setVisible(false);
    for (QAction* action : recentFileActions)
        fileMenu_->addAction(action);
    fileMenu_->addSeparator();
    fileMenu_->addAction(exitAction);
}

// Sets the texts that depend on the language and can be run again when it changes. Menus and
// actions are not created here, so running it twice adds nothing.
void Form::resetUi()
{
    if (outputDock_)
        outputDock_->resetUi();
    for (ModelViewer* view : modelViews)
        view->retranslate();
    for (ProjectExplorer* explorer : {firstExplorer, secondExplorer})
        if (explorer)
            explorer->retranslate();
    if (auxiliaryView)
        auxiliaryView->retranslate();
    if (calculatorDialog)
        calculatorDialog->retranslate();
    updateUndoTips();
    if (deformationSlider) {
        deformationSlider->setLabel(tr("Magnify Displacements"));
        deformationSlider->setStatusTip(tr("Magnify displacements (for easier viewing) after solving"));
    }
    // createActions makes all the actions of the table below in one go, so this one test covers
    // the rows, which are used without a null test.
    if (!newAction)
        return;
    if (fileMenu_)
        fileMenu_->setTitle(tr("&File"));
    const QString displayName = clf::Application::exists() ? clf::Application::instance()->displayName() : QString();
    const QString applicationName = QCoreApplication::applicationName();
    // A null shortcut, tip or what leaves that property of the action alone. Undo and redo rely on
    // this: their null tip keeps the step count that updateUndoTips wrote a moment before.
    struct Texts {
        QAction* action;
        const char* text;
        const char* shortcut;
        const char* tip;
        const char* what;
    };
    const Texts table[] = {
        {updateAction, "Update", nullptr, nullptr, "Click this button to check for the latest release."},
        {newAction, "&New...", "CTRL+N", nullptr, "Click this button to create a <em>new</em> project."},
        {openAction, "&Open...", "CTRL+O", nullptr, "Click this button to <em>open</em> a saved project."},
        {closeAction, "&Close", nullptr, nullptr, "Click this button to close the current project."},
        {saveAction, "&Save", "CTRL+S", nullptr, "Click this button to <em>save</em> the current project."},
        {saveAsAction, "Save &As...", "CTRL+SHIFT+S", nullptr,
         "Click this button to save the current project under a new filename."},
        {printAction, "&Print...", "CTRL+P", nullptr,
         "Click this button to print the report for the current project."},
        {reportAction, "Re&port...", nullptr, nullptr, "Click this button to get a report for current project."},
        {exitAction, "E&xit", "CTRL+Q", nullptr, "Click this button to exit the program."},
        {reinforcementAction, "Show rein&forcement in PE", nullptr, nullptr,
         "Click this button show/hide reinforcement properties in PE."},
        {previewNodesAction, "Preview Nodes", nullptr, "Preview Nodes",
         "Click this button to Preview the current problem nodes."},
        {solveAction, "Solve", nullptr, "Solve", "Click this button to solve the current problem."},
        {diagnosticsAction, "Diagnostics...", nullptr, "Diagnostics Dialog",
         "Click this button to view diagnostic information about the current problem."},
        {hideAction, "Hide", nullptr, nullptr, "Click this button to hide the selected object(s)."},
        {undoAction, "Undo", "CTRL+Z", nullptr, "Click this button to undo the last action."},
        {redoAction, "Redo", "CTRL+Y", nullptr, "Click this button to redo the last undone action."},
        {deleteAction, "Delete", nullptr, "Delete", "Click this button to delete the selected object(s)."},
        {selectAnyTypeAction, "Select Any Type", nullptr, nullptr, nullptr},
        {helpAction, "Help", nullptr, "Help", nullptr},
        {aboutAction, "About", nullptr, "About", nullptr},
        {selectionLevelAction, "Selection Level", nullptr, nullptr, nullptr},
        {filterAction, "Filter...", nullptr, nullptr, nullptr},
        {backgroundAction, "Background", nullptr, "Select a background for the viewer.", nullptr},
        {clearBackgroundAction, "Clear background", nullptr, "Clear background for the viewer.", nullptr},
        {notepadAction, "Notepad", nullptr, "Notepad", "Launch Notepad."},
        {calculatorAction, "Calculator", nullptr, "Calculator", "Launch Calculator."},
        {paintAction, "Paint", nullptr, "Paint", "Launch Paint."},
        {internetExplorerAction, "Run IE", nullptr, nullptr, nullptr},
        {firefoxAction, "Run Mozilla Firefox", nullptr, nullptr, nullptr},
        {preferencesAction, "Preferences...", nullptr, "Preferences", nullptr},
        {playAnimationAction, "Play Animation", nullptr, "Play Animation", "Play Animation"},
        {lockAction, "Unlock", nullptr, "Unlock Project", "Select this to unlock the project and allow editing"},
        {dxfImportAction, "Geometry...", nullptr, "Import geometry from DXF", nullptr},
        {xmlImportAction, "XML...", nullptr, "Import file from XML", nullptr},
        {dxfExportAction, "Geometry...", nullptr, "Export geometry to DXF", nullptr},
        {lpVariablesExportAction, "LPVariables...", nullptr, "Export LP variables to TXT", nullptr},
        {imageAction, "Image...", nullptr, "Save an image of the current view of the model", nullptr},
        {exportAnimationAction, "Animation...", nullptr, "Save an animation of the failure mechanism of the model",
         nullptr},
    };
    for (const Texts& row : table) {
        row.action->setText(tr(row.text));
        if (row.shortcut)
            row.action->setShortcut(QKeySequence(tr(row.shortcut)));
        if (row.tip)
            row.action->setToolTip(tr(row.tip));
        if (row.what)
            row.action->setWhatsThis(tr(row.what));
    }
    // Given as key codes and not through tr, so a translation cannot change these two keys.
    solveAction->setShortcut(QKeySequence(Qt::Key_F5));
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    helpAction->setWhatsThis(tr("Enter the %1 help system.").arg(displayName));
    aboutAction->setWhatsThis(tr("About this version of %1.").arg(displayName));
    preferencesAction->setWhatsThis(tr("Customise %1 according to preference.").arg(applicationName));
    // The text names what the next click will do: while the lines are shown it offers to hide
    // them.
    const QString lines = viewLinesAction->isChecked() ? tr("Hide lines") : tr("Show lines");
    viewLinesAction->setText(lines);
    viewLinesAction->setToolTip(lines);
    playAnimationAction->setIcon(window()->style()->standardIcon(QStyle::SP_MediaPlay));
}

// exportAnimationAction and lpVariablesExportAction are also in enableResultActions, so for these
// two the group that is set last decides.
void Form::enableFileActions(bool on)
{
    for (QAction* action : {newAction, openAction, saveAction, saveAsAction, dxfExportAction, dxfImportAction,
                            lpVariablesExportAction, closeAction, imageAction, exportAnimationAction, exitAction})
        setEnabled(action, on);
    for (QAction* action : recentFileActions)
        setEnabled(action, on);
}

void Form::enableEditing(bool on)
{
    if (on) {
        // Turning editing on does not enable undo and redo outright; each goes on only if the
        // stack has a step for it.
        updateUndoActions();
    } else {
        setEnabled(undoAction, false);
        setEnabled(redoAction, false);
    }
    if (propertyEditorDock)
        propertyEditorDock->setWidgetsEnabled(on);
    window()->dragLockToolBar()->setEnabled(on);
}

void Form::enableDrawActions(bool on)
{
    BaseDesignViewer* design = BaseDesignViewer::instance();
    // Menus and actions belong to the design viewer, so without one there is nothing to switch.
    if (!design)
        return;
    design->constructionLineMenu()->setEnabled(on);
    design->solidMenu()->setEnabled(on);
    for (QAction* action : {design->drawAction(), design->rectangleAction(), design->polygonAction(),
                            design->horizontalAction(), design->verticalAction(), design->customAction(),
                            design->lineAction(), design->vertexAction()})
        action->setEnabled(on);
}

void Form::enableSolveActions(bool on)
{
    for (QAction* action : {solveAction, diagnosticsAction, previewNodesAction})
        setEnabled(action, on);
}

void Form::enableResultActions(bool on)
{
    setEnabled(lockAction, on);
    // Moving the slider to 0 fires valueChanged and so runs scaleDeformation: the view is rescaled
    // before the slider is disabled.
    if (!on && deformationSlider)
        deformationSlider->setValue(0);
    if (deformationSlider)
        deformationSlider->setEnabled(on);
    for (QAction* action : {playAnimationAction, exportAnimationAction, lpVariablesExportAction})
        setEnabled(action, on);
}

void Form::enableDelete(bool on)
{
    clf::Project* project = currentProject();
    // The request alone is not enough: a project that does not allow undo keeps Delete off.
    setEnabled(deleteAction, on && project && project->allowsUndo());
}

void Form::enableViewerActions(bool)
{
    // The viewer's 3D-view toggle and camera actions; there is no viewer yet.
}

void Form::enableReportAction(bool on)
{
    setEnabled(reportAction, on);
}

// --- edit, selection and view commands ----------------------------------------

Form::DesignViewerHooks& Form::designViewer()
{
    // One set serves all forms. Each hook may be empty, so callers test it before the call.
    static DesignViewerHooks hooks;
    return hooks;
}

void Form::undo()
{
    // Ends a shape being drawn before the step changes the model under it.
    stopDrawing();
    clf::ActionsStack::instance()->undo(1);
}

void Form::redo()
{
    stopDrawing();
    clf::ActionsStack::instance()->redo(1);
}

// Decides from the stack position whether the model has changed, and if so sets both modified
// marks. With 2 seen, a recorded step gives 3 and counts. An emptied stack gives 0 and does not,
// but 0 is then remembered, so the next step counts again.
void Form::markModifiedByUndoStep(bool replayed)
{
    if (!clf::ActionsStack::exists())
        return;
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    int position = stack->position();
    // A step recorded raises the position; the stack emptied (a project
    // opened or closed) lowers it.
    bool changedModel = replayed || position > undoPositionSeen_;
    // A group opened with nothing in it yet (a property edit that may
    // change nothing) is counted once it holds a step.
    if (!replayed && position > 0) {
        // The newest step lies just below the position. For an empty group at position 3 the
        // remembered value becomes 2, so the first step put into the group, still at 3, is seen as
        // a rise.
        auto* group = dynamic_cast<clf::GroupAction*>(stack->at(position - 1));
        if (group && group->children().empty()) {
            changedModel = false;
            --position;
        }
    }
    // Stored before the tests below can return, so that steps recorded while a file is read are
    // not taken for user changes later.
    undoPositionSeen_ = position;
    clf::Project* project = currentProject();
    if (!changedModel || !project || clf::Project::isReadingFile || stack->isReplaying())
        return;
    project->setModified(true);
    modified(true);
}

void Form::updateUndoActions()
{
    // The stack tells its last change while it is destroyed; none is made again here.
    if (!clf::ActionsStack::exists())
        return;
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    setEnabled(undoAction, stack->position() != 0);
    setEnabled(redoAction, stack->redoCount() != 0);
    updateUndoTips();
}

void Form::updateUndoTips()
{
    if (!undoAction || !redoAction || !clf::ActionsStack::exists())
        return;
    try {
        clf::ActionsStack* stack = clf::ActionsStack::instance();
        const QString one = tr("one step remaining");
        const QString many = tr(" steps remaining");
        // Adds the number of steps left: with 0 the text stays bare, 1 gives "text : one step
        // remaining" and 3 gives "text : 3 steps remaining".
        auto tip = [&](const QString& text, int n) {
            if (n == 0)
                return text;
            return text + QStringLiteral(" : ") + (n == 1 ? one : QString::number(n) + many);
        };
        const int n = stack->position();
        const int m = stack->redoCount();
        undoAction->setToolTip(tip(stack->undoTip(n - 1).toQString(), n));
        redoAction->setToolTip(tip(stack->redoTip(m - 1).toQString(), m));
    } catch (...) {
        // If the tips cannot be made, the history is dropped and both actions go off, so no step
        // of that stack can be run.
        undoAction->setEnabled(false);
        redoAction->setEnabled(false);
        clf::ActionsStack::instance()->clear();
    }
}

// The hook has priority; the design viewer is asked if no hook is set. With neither, nothing is
// deleted.
void Form::deleteSelected()
{
    if (designViewer().deleteSelectedGeometry)
        designViewer().deleteSelectedGeometry();
    else if (BaseDesignViewer* design = BaseDesignViewer::instance())
        design->deleteSelectedGeometry();
}

void Form::updateAfterSelectionChanged()
{
    clf::Project* project = currentProject();
    if (!project)
        return;
    // A lock outweighs the selection: objects can be selected in a locked project, but Delete
    // stays off.
    if (project->isLocked())
        enableDelete(false);
    else
        enableDelete(!clf::Selection::instance()->isEmpty());
}

void Form::selectAll(bool on)
{
    clf::Selection::instance()->setAllTypesSelectable(on);
}

void Form::selectLevel()
{
    clf::Selection* selection = clf::Selection::instance();
    bool ok = false;
    const int level = QInputDialog::getInt(
        QForm::mainWindow, tr("Selection Level"),
        tr("Set the parent level to select, \nwhen level is zero the same object is selected.\notherwise the parent "
           "is."),
        selection->level(), 0, 100, 1, &ok);
    if (!ok)
        return;
    // The old selection was made at the old level, so it is dropped before the new one applies. A
    // cancelled dialog returns above and keeps both.
    selection->clear();
    selection->setLevel(qBound(0, level, 100));
}

void Form::clearSelectionFilters()
{
    clf::Selection::instance()->clearFilters();
}

void Form::setSelectionFilter(const clf::Type& type, bool on)
{
    const clf::SelectionFilter filter(type, on);
    if (on)
        clf::Selection::instance()->addFilter(filter);
    else
        clf::Selection::instance()->removeFilter(filter);
}

void Form::setPointSelectable(bool on)
{
    setSelectionFilter(clf::Point::buildId(), on);
}

void Form::setLineSelectable(bool on)
{
    setSelectionFilter(clf::Line::buildId(), on);
}

void Form::setFacetSelectable(bool on)
{
    setSelectionFilter(clf::Facet::buildId(), on);
}

void Form::setSolidSelectable(bool on)
{
    setSelectionFilter(clf::Solid::buildId(), on);
}

void Form::updateReinforcement(bool on)
{
    // The flag is the reverse of the check mark and must be set before the selection is cleared,
    // since that is what makes the editor read it.
    ListModel::hideReinforcement = !on;
    // The property editor rebuilds its rows from the cleared selection.
    clf::Selection::instance()->clear();
}

void Form::viewPreferencesReset()
{
    clf::Selection::instance()->clear();
}

// --- docks ---------------------------------------------------------------------

void Form::refresh()
{
    for (ModelViewer* view : modelViews)
        view->refresh();
}

// Goes further than refresh: the views get update instead, and the 3D scene is redrawn as well.
void Form::update()
{
    for (ModelViewer* view : modelViews)
        view->update();
    if (currentViewer)
        currentViewer->refreshScene();
}

// Brings the explorers, the geometry editor and the loads explorer up to date with the current
// project. The docks may be absent, so each is tested.
void Form::updateMainExplorers()
{
    for (ProjectExplorer* explorer : {firstExplorer, secondExplorer})
        if (explorer)
            explorer->update();
    if (geometryEditorDock)
        geometryEditorDock->update();
    if (loadsExplorer)
        loadsExplorer->readProject();
}

// Returns just the explorers that exist, so the loops that use it need no null test.
QList<ProjectExplorer*> Form::explorers() const
{
    QList<ProjectExplorer*> docks;
    for (ProjectExplorer* explorer : {firstExplorer, secondExplorer})
        if (explorer)
            docks.append(explorer);
    return docks;
}

void Form::disconnectExplorers()
{
    for (ProjectExplorer* explorer : explorers())
        explorer->disconnectSelection();
}

void Form::connectExplorers()
{
    for (ProjectExplorer* explorer : explorers())
        explorer->connectSelection();
}

void Form::updateSelectionInExplorers()
{
    for (ProjectExplorer* explorer : explorers())
        explorer->updateSelection();
}

void Form::clearSelectionInExplorers()
{
    for (ProjectExplorer* explorer : explorers())
        explorer->clearSelection();
}

void Form::connectPropertyEditor()
{
    if (propertyEditorDock)
        connect(clf::Selection::instance(), SIGNAL(changed()), propertyEditorDock, SLOT(update()),
                Qt::UniqueConnection);
}

void Form::disconnectPropertyEditor()
{
    if (propertyEditorDock)
        disconnect(clf::Selection::instance(), SIGNAL(changed()), propertyEditorDock, SLOT(update()));
}

// --- lock state ----------------------------------------------------------------

QTabBar* Form::loadCaseTabBar() const
{
    // Null while there is no view, so callers must test the result.
    return currentViewer ? currentViewer->examinerViewer()->scenarioTabs() : nullptr;
}

// Puts a star on tab n, counted from 1, and takes it off the others: "A*" and "B" with n = 2
// become "A" and "B*". The old star goes first, so a second call does not add another. With n = -1
// no tab matches and all stars disappear.
void Form::markScenarioTab(int n)
{
    QTabBar* tabs = loadCaseTabBar();
    if (!tabs)
        return;
    for (int i = 0; i < tabs->count(); ++i) {
        QString text = tabs->tabText(i);
        if (text.endsWith(QLatin1Char('*')))
            text.chop(1);
        if (n == i + 1)
            text += QLatin1Char('*');
        tabs->setTabText(i, text);
    }
}

void Form::lock()
{
    if (lockAction) {
        // The project told us; no question back to it.
        const QSignalBlocker blocker(lockAction);
        lockAction->setChecked(true);
    }
    // The two bits are read separately: 2 shows the tabs on locking, and 1 keeps them up on
    // unlocking.
    if (ScenarioTabs::scenarioTabFlags & 2) {
        if (auto* tabs = qobject_cast<ScenarioTabs*>(loadCaseTabBar()))
            tabs->showTabs();
        if (clf::Application* app = application())
            if (clf::FormInterface* form = app->form())
                form->markScenarioTab(-1);
        update();
    }
    // The solve locks the project as it starts: Unlock and the results wait
    // for its end (setSolvingState), so that nothing unlocks a running solve.
    if (!isSolving())
        enableResultActions(true);
    // Follows enableResultActions, which does not touch Delete; the selection may still hold
    // objects from before the lock.
    enableDelete(false);
    clearViewAnnotations(viewer());
    lockStateChanged(true);
}

// Takes the window back to the editing state: solving on, results and report off, slider at 0,
// plots and lines cleared. Its counterpart is lock, and signals are blocked here too, so the
// button does not start lockForm again.
void Form::unlock()
{
    if (!(ScenarioTabs::scenarioTabFlags & 1))
        if (auto* tabs = qobject_cast<ScenarioTabs*>(loadCaseTabBar()))
            tabs->hideTabs();
    enableSolveActions(true);
    if (deformationSlider) {
        deformationSlider->setValue(0);
        deformationSlider->setEnabled(false);
    }
    for (QAction* action : {playAnimationAction, exportAnimationAction, lpVariablesExportAction})
        setEnabled(action, false);
    if (lockAction) {
        const QSignalBlocker blocker(lockAction);
        lockAction->setChecked(false);
        // The button serves only to unlock, so it goes dead here. enableResultActions(true) brings
        // it back when there are results.
        lockAction->setEnabled(false);
        // Undo and redo follow the stack again, as they may have been switched off during the
        // lock.
        clf::ActionsStack* stack = clf::ActionsStack::instance();
        setEnabled(undoAction, stack->position() > 0);
        setEnabled(redoAction, stack->redoCount() > 0);
    }
    setEnabled(reportAction, false);
    solved(false);
    solvedFlag = false;
    setStatusLabel(QString());
    showMessage(tr("Unlocked."), 5000);
    clearViewAnnotations(viewer());
    // Comes last, so whoever reacts finds the widgets already in their new state.
    lockStateChanged(false);
}


// Answers the lock button. Unlocking closes an open report, so the user is first asked whether to
// save it; without an application it is closed unsaved.
void Form::lockForm(bool checked)
{
    if (!checked && isReportViewVisible()) {
        clf::Application* app = application();
        const int answer = app ? app->messageBox(tr("Do you wish to save the generated report before it is closed?"),
                                                 clf::Application::Question,
                                                 clf::Application::Yes | clf::Application::No,
                                                 clf::Application::Yes, clf::Application::No)
                               : clf::Application::No;
        closeReportView(answer == clf::Application::Yes);
    }
    clf::Project* project = currentProject();
    // Passed on only when the state differs, so that the project is not locked or unlocked twice.
    if (project && project->isLocked() != checked)
        project->setLocked(checked);
    updateMainExplorers();
    if (currentViewer)
        currentViewer->refreshScene();
}

// --- drawing aids and view -------------------------------------------------------

namespace {

void writePreference(const char* name, bool on)
{
    clf::Settings::qSettings()->setValue(clf::Settings::key(name), on);
}

} // namespace

void Form::enableDrag(bool on)
{
    if (designViewer().setDragEnabled)
        designViewer().setDragEnabled(on);
}

void Form::enableTrack(bool on)
{
    if (designViewer().setTrack)
        designViewer().setTrack(on);
}

void Form::enableOrtho(bool on)
{
    if (designViewer().setOrtho)
        designViewer().setOrtho(on);
}

// Uses the hook if there is one, else the design viewer. The preference is stored in either case,
// also when neither exists yet.
void Form::enableSnap(bool on)
{
    if (designViewer().setSnap)
        designViewer().setSnap(on);
    else if (BaseDesignViewer* design = BaseDesignViewer::instance())
        design->setSnap(on);
    writePreference("snap", on);
}

// The preference is stored only when a grid took the setting: the hook reports this by its result,
// and without a hook a grid must exist. The call in buildWidgets, made before there may be a grid,
// then leaves the stored value alone.
void Form::enableGrid(bool on)
{
    if (designViewer().showGrid) {
        if (designViewer().showGrid(on))
            writePreference("showGrid", on);
        return;
    }
    BaseDesignViewer* design = BaseDesignViewer::instance();
    if (!design || !design->snapGrid())
        return;
    design->snapGrid()->setShown(on);
    design->snapGrid()->update();
    writePreference("showGrid", on);
}

void Form::enableShowConstLn(bool on)
{
    so::Project* scene = so::Project::current();
    // Without a scene the setting is not stored either, so a call made too early does not
    // overwrite the user's choice.
    if (!scene)
        return;
    if (clf::Settings* settings = clf::Settings::instance()) {
        settings->setShowConstructionLines(on);
        settings->saveShowConstructionLines();
    }
    if (on)
        scene->showConstructionLines();
    else
        scene->hideConstructionLines();
}

void Form::enableShowSpotlight(bool on)
{
    if (!so::Project::current() || !currentViewer)
        return;
    if (on)
        currentViewer->examinerViewer()->showSpotlight();
    else
        currentViewer->examinerViewer()->hideSpotlight();
}

// Switches the 3D view off before disabling its action, so the user cannot be stuck in 3D while
// drawing. drawModeDeactivated enables the action again but does not switch the view back on.
void Form::drawModeActivated()
{
    clf::Settings* settings = clf::Settings::instance();
    if (!currentViewer || !settings || !settings->loadEnable3dView())
        return;
    currentViewer->toggle3DViewAction()->setChecked(false);
    currentViewer->toggle3DViewAction()->setEnabled(false);
}

void Form::drawModeDeactivated()
{
    clf::Settings* settings = clf::Settings::instance();
    if (!currentViewer || !settings || !settings->loadEnable3dView())
        return;
    currentViewer->toggle3DViewAction()->setEnabled(true);
}

void Form::viewLines()
{
    if (!viewLinesAction)
        return;
    // A click has already flipped the check mark, so this reads the state now wanted, not the one
    // before the click.
    const bool show = viewLinesAction->isChecked();
    if (clf::Project* project = currentProject())
        project->forEachShapeOfType(show ? clf::Project::ShapeMember(&clf::Object::showVisual)
                                         : clf::Project::ShapeMember(&clf::Object::hideVisual),
                                    clf::Line::buildId());
    if (show) {
        viewLinesAction->setToolTip(tr("Hide line.,"));
        viewLinesAction->setText(tr("Hide lines."));
    } else {
        viewLinesAction->setToolTip(tr("Show lines."));
        viewLinesAction->setText(tr("Show lines."));
    }
}

void Form::openIvFile()
{
    if (!openFileDialog || !currentViewer)
        return;
    openFileDialog->setFilter(tr("Inventor files (*.iv)"));
    const QString file = openFileDialog->getOpenFileName();
    if (!file.isEmpty())
        currentViewer->openSceneFile(file);
}

void Form::resetViewer()
{
    if (!currentViewer)
        return;
    // The direction is set before zoomAll, as what fits in the view depends on where the camera
    // looks from.
    currentViewer->frontView();
    currentViewer->zoomAll();
}

void Form::setCamera(const QStringList& lines)
{
    if (currentViewer)
        currentViewer->loadView(lines);
}

void Form::selectBackground()
{
    const QString file = backgroundFileDialog ? backgroundFileDialog->getOpenFileName() : QString();
    // A cancelled dialog and a missing view end alike: the background stays as it is and the user
    // is told so.
    if (file.isEmpty() || !currentViewer) {
        showMessage(tr("Background did not change."), 3000);
        return;
    }
    currentViewer->setBackgroundImage(file);
    showMessage(tr("Background changed."), 3000);
}

void Form::clearBackground()
{
    if (currentViewer)
        currentViewer->setBackgroundImage(QString());
    showMessage(tr("Background was cleared."), 3000);
}

// --- deformation slider and scenarios ---------------------------------------------

void Form::scaleDeformation()
{
    if (!deformationSlider)
        return;
    const unsigned int e = static_cast<unsigned int>(deformationSlider->nonLinearValue());
    // Different slider events may give the same scale, and this spares the costly redraw. The last
    // value is stored only when applyDeformationScale succeeds, so after an exception the same
    // value is tried again.
    if (e == lastDeformationValue)
        return;
    try {
        applyDeformationScale();
    } catch (const std::exception& exception) {
        if (clf::Application* app = application())
            app->showException(exception);
    } catch (...) {
        if (clf::Application* app = application())
            app->criticalError("clv::Form::scaleDeformation", 1823);
    }
    // Reached after a reported failure too, since the handlers above do not return.
    if (e != 0)
        scaleDeformationNonZero();
    else
        scaleDeformationZero();
    // Lets waiting paints through before the method returns. Other events are handled as well, so
    // further slots may run inside this call.
    QApplication::processEvents();
}

void Form::forceScaleDeformation()
{
    // A value that no slider position gives, so that the next one applies.
    lastDeformationValue = ~0u;
    scaleDeformation();
}

// Applies the slider's scale to the project's display and remembers it. Object updates are held
// back meanwhile, and the two small guards restore updates and cursor even if a call throws.
void Form::applyDeformationScale()
{
    const int position = deformationSlider ? deformationSlider->value() : 0;
    const unsigned int e = deformationSlider ? static_cast<unsigned int>(deformationSlider->nonLinearValue()) : 0;
    clf::Selection::instance()->clear();
    clf::Object::suspendUpdates();
    struct Resume {
        ~Resume() { clf::Object::resumeUpdates(); }
    } resume;
    if (clf::Project* project = currentProject()) {
        // The factor belongs to the slider position and multiplies its nonlinear value: with e = 4
        // and a factor of 2.5 the displacements are drawn at 10.
        const double factor = project->deformationScaleFactor(position);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        project->update_display(e * factor);
        if (auto* loadCase = dynamic_cast<clf::LoadCase*>(project->currentLoadCase()))
            loadCase->setDeformationScale(position);
    }
    // Reached only if nothing threw, which lets scaleDeformation repeat a failed value.
    lastDeformationValue = e;
    refresh();
}

// solved(true) puts the slider back to solvedSliderValue; solved(false) changes nothing here.
void Form::solved(bool modified)
{
    if (modified)
        scaleSlider(solvedSliderValue);
}

void Form::updateLoadCaseSpin()
{
    if (!loadCaseSpinBox)
        return;
    // Cut because a lower maximum may change the value, and that must not change the project's
    // current load case.
    disconnect(loadCaseSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &Form::updateCurrentLoadCase);
    auto* project = dynamic_cast<eng::Project*>(currentProject());
    const QStringList names = project ? project->loadCaseNames() : QStringList();
    // A spin box at 5 with three names left drops to 3. With no project or no names the maximum is
    // still 1.
    loadCaseSpinBox->setMaximum(qMax(1, int(names.size())));
    loadCaseSpinBox->setValue(loadCaseSpinBox->value());
    // The tabs take their texts from the name source set in buildWidgets, so they match the same
    // list of load cases.
    if (auto* tabs = qobject_cast<ScenarioTabs*>(loadCaseTabBar()))
        tabs->rebuildTabs();
    connect(loadCaseSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &Form::updateCurrentLoadCase);
}

// Tab 0 is load case 1. Tab and spin box set each other, which ends by itself: clicking tab 2 sets
// the box to 3, spinChanged asks for tab 2, and as that is already current no further signal
// follows.
void Form::currentTabChanged(int index)
{
    if (loadCaseSpinBox)
        loadCaseSpinBox->setValue(index + 1);
}

void Form::spinChanged(int value)
{
    if (QTabBar* tabs = loadCaseTabBar())
        if (value - 1 < tabs->count())
            tabs->setCurrentIndex(value - 1);
}

// --- dialogs -----------------------------------------------------------------------

void Form::showDrawSettingsDialog()
{
    auto* tab = new ConstructionLinesSnapGridTab;
    tab->setFromDrawSettingsDialog(true);
    ViewWizardPage dialog(tab, QForm::mainWindow);
    dialog.setWindowTitle(tr("Draw Settings"));
    dialog.setMinimumHeight(600);
    dialog.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // exec blocks until the dialog is closed, which lets it live on the stack.
    dialog.exec();
}

void Form::viewConstructionLineWizard()
{
    // The former wizard goes before the new one is built, so there are never two at once.
    delete constructionLinesWizard;
    constructionLinesWizard = new ConstructLinesWizard(QForm::mainWindow);
}

} // namespace clv
