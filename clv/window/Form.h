#pragma once

#include "clv/window/BaseForm.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <list>
#include <memory>

class QAction;
class QMenu;
class QProgressBar;
class QProgressDialog;
class QTabBar;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class QWidget;

namespace clf {
class Application;
class Project;
class Settings;
class Type;
}

namespace clv {

class AnalysisOptions;
class Calculator;
class ConstructLinesWizard;
class FileDialog;
class GeometryEditor;
class ListModel;
class LoadCaseSpin;
class MainWidget;
class ModelViewer;
class NLSlider;
class Output;
class ProjectExplorer;
class LoadsExplorer;
class PropertyEditor;
class Viewer;

// The controller of the main window: owns its docks, dialogs, actions and
// central widget, receives every command of the menus and toolbars, runs the
// project commands and the start-up work, and carries the hooks through
// which the layers above specialise the window.
class Form : public QObject, public BaseForm {
    Q_OBJECT

public:
    // The last form constructed.
    static Form* currentForm;
    // Whether the 3D view shows its global axis; the product sets it.
    static inline bool showAxisFlag = false;
    static int animationStartValue;
    // The title of the scenario manager, which names its action; the
    // product calls its scenarios load cases.
    static inline QString scenarioManagerTitle = QStringLiteral("Scenario Manager");
    static int solvedSliderValue;

    // What the window asks of the design viewer; the drawing layer fills
    // it, and a window without one leaves every entry empty.
    struct DesignViewerHooks {
        std::function<void()> stopDrawing;
        std::function<void()> deleteSelectedGeometry;
        std::function<void(bool)> setDragEnabled;
        std::function<void(bool)> setTrack;
        std::function<void(bool)> setOrtho;
        std::function<void(bool)> setSnap;
        // False when there is no snap grid to show.
        std::function<bool(bool)> showGrid;
        // The snap grid redrawn after its settings changed.
        std::function<void()> updateSnapGrid;
        // The viewer's Draw menu and toolbar, which the full window places.
        std::function<QMenu*()> drawMenu;
        std::function<QToolBar*()> drawToolBar;
        // The object whose drawModeActivated() and drawModeDeactivated()
        // signals tell the window about draw modes.
        std::function<QObject*()> drawModeSource;
    };
    static DesignViewerHooks& designViewer();

    Form();
    ~Form() override;

    // clf::FormInterface
    void buildWidgets() override;
    void initialise() override;
    void showInViewer(clf::Project* project) override;
    void callEnter() override {}
    void callEsc() override {}
    bool openProject(const QString& file) override;
    bool closeProject() override;
    void showHelp(const QString& key) override;
    void openRecoveryFile() override;
    void openTestInformation() override;
    void resumeTestInformation() override;
    clf::OutputInterface* outputDock() override;
    void setProgressLabel(const QString& text) override;
    void stopDrawing() override;
    void setSolvingState(bool solving) override;
    void markScenarioTab(int n) override;
    void lock() override;
    void unlock() override;
    void selectFirstLoadCase() override;
    // "Customized": the support dialog over the selected zones, modal.
    void openSupportDialog(clf::BaseSupport* support) override;

    // clv::BaseForm
    void show(int flags) override;
    QByteArray saveState() override;

    virtual QByteArray extraState();
    // The current 3D view, made on first demand; none without an OpenGL view.
    virtual Viewer* viewer();
    virtual PropertyEditor* propertyEditor() { return propertyEditorDock; }
    virtual GeometryEditor* geometryEditor() { return geometryEditorDock; }
    virtual ProjectExplorer* projectExplorer() { return firstExplorer; }
    virtual ProjectExplorer* objectsExplorer() { return secondExplorer; }
    virtual ModelViewer* auxiliaryWidget() { return auxiliaryView; }
    virtual void clearSelectionFilters();
    virtual void setSelectionFilter(const clf::Type& type, bool on);
    virtual void setPointSelectable(bool on);
    virtual void setLineSelectable(bool on);
    virtual void setFacetSelectable(bool on);
    virtual void setSolidSelectable(bool on);
    virtual void updateLoadCaseSpin();
    virtual int loadCaseSpinValue();
    virtual void setLoadCaseSpinValue(int n);
    virtual void openRecent(const QString& file);
    void disconnectPropertyEditor() override;
    void connectPropertyEditor() override;
    // Each explorer dock of the window stops or starts following the
    // selection, shows it, or drops the rows it shows selected.
    virtual void disconnectExplorers();
    virtual void connectExplorers();
    virtual void updateSelectionInExplorers();
    virtual void clearSelectionInExplorers();
    // The window's explorer docks that exist; layers add their own.
    virtual QList<ProjectExplorer*> explorers() const;
    virtual void reservedHook1() {}
    virtual bool reservedCheck() { return true; }
    virtual void setCamera(const QStringList& lines);
    virtual void propertyEditorChosen() {}
    virtual void geometryEditorChosen() {}
    virtual void showConstructionLines() {}
    // Enable groups: each switches exactly its actions.
    virtual void enableFileActions(bool on);
    virtual void enableEditing(bool on);
    virtual void enableDrawActions(bool on);
    virtual void enableSolveActions(bool on);
    virtual void enableResultActions(bool on);
    virtual void enableDelete(bool on);
    virtual void enableViewerActions(bool on);
    virtual void enableReportAction(bool on);
    virtual void lockStateChanged(bool) {}
    virtual bool isDrawActive();
    virtual QWidget* createProjectDetailsPage() { return nullptr; }
    virtual void refreshToolBars() {}
    virtual void applyDrawSettings() {}
    virtual int sliderValue();
    virtual void setSliderValue(int value);
    virtual bool isReportViewVisible() { return false; }
    virtual void closeReportView(bool) {}
    virtual void toggleNodesVisibility(bool) {}
    virtual void reservedHook2() {}
    virtual void reservedHook3() {}
    virtual void buildUi();
    virtual void createActions();
    // The File menu until the full menus replace it.
    virtual void createMenus();
    virtual void createToolBars() {}
    virtual void addHelpToolBar() {}
    // The 3D view of this window, made by the viewer layer; none here.
    virtual Viewer* createViewer(int mode);
    virtual void createMainWidget();
    virtual QString workingFolderName();
    // Checks the view's "Show Global Axis" after showAxisFlag.
    virtual void updateViewerActionState();
    virtual void createPropertyEditor();
    virtual bool newImportProject() { return true; }
    virtual void createLoadDialogs() {}
    // Asks whether to save before the project is left; false abandons the command.
    virtual bool maybeSave();

    void initViewer(int mode, int argument);
    void setSwapInterval();
    void ensureWorkingFolder();
    // The progress dialog, closed; nothing here starts its timer.
    void createProgressDialog();
    void applyDeformationScale();
    MainWidget* mainWidget() const { return mainWidgetMember; }
    void triggerPlayAnimation();
    void setSnapChecked(bool on);
    void setDragIndicatorVisible(bool on);
    void setTrackIndicatorVisible(bool on);
    void setOrthoIndicatorVisible(bool on);
    void setSnapIndicatorVisible(bool on);
    // Opens the help viewer at the page that follows the line equal to key in
    // indexFile; nothing when the file or the key is missing.
    void helpAtTopic(const QString& key, const QString& indexFile);
    void openHelpViewer();
    // The update notice: the tray balloon where the platform has a tray,
    // else the status bar and the output.
    void showTrayMessage(const QString& text);
    // The host part of the help viewer's qthelp:// addresses.
    static inline QString helpNamespace = QStringLiteral("com.quellmarch.zelk");
    bool isSolved() const override { return solvedFlag; }
    // True while the solve action is the stop action of a running solve.
    bool isSolving() const;
    ConstructLinesWizard* emptyProjectWizard() const { return constructionLinesWizard; }
    // The viewer's scenario tab bar; null without a view.
    QTabBar* loadCaseTabBar() const;
    LoadsExplorer* loadsDock() const { return loadsExplorer; }

    Output* output() const { return outputDock_; }
    FileDialog* openDialog() const { return openFileDialog; }
    FileDialog* saveDialog() const { return saveFileDialog; }
    NLSlider* slider() const { return deformationSlider; }
    LoadCaseSpin* loadCaseSpin() const { return loadCaseSpinBox; }
    QList<QAction*> recentActions() const { return recentFileActions; }
    QMenu* fileMenu() const { return fileMenu_; }

    QAction* updateAction = nullptr;
    QAction* nodesAction = nullptr;
    QAction* newAction = nullptr;
    QAction* openAction = nullptr;
    QAction* closeAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QList<QAction*> recentFileActions;
    QAction* recentFilesSeparator = nullptr;
    QAction* printAction = nullptr;
    QAction* reportAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* reinforcementAction = nullptr;
    QAction* previewNodesAction = nullptr;
    QAction* solveAction = nullptr;
    QAction* diagnosticsAction = nullptr;
    QAction* hideAction = nullptr;
    QAction* viewLinesAction = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* deleteAction = nullptr;
    QAction* selectAnyTypeAction = nullptr;
    QAction* helpAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* selectionLevelAction = nullptr;
    QAction* filterAction = nullptr;
    QAction* backgroundAction = nullptr;
    QAction* clearBackgroundAction = nullptr;
    QAction* notepadAction = nullptr;
    QAction* calculatorAction = nullptr;
    QAction* paintAction = nullptr;
    QAction* internetExplorerAction = nullptr;
    QAction* firefoxAction = nullptr;
    QAction* preferencesAction = nullptr;
    QAction* analysisOptionsAction = nullptr;
    QAction* playAnimationAction = nullptr;
    QAction* lockAction = nullptr;
    QAction* dxfImportAction = nullptr;
    QAction* xmlImportAction = nullptr;
    QAction* dxfExportAction = nullptr;
    QAction* lpVariablesExportAction = nullptr;
    QAction* imageAction = nullptr;
    QAction* exportAnimationAction = nullptr;
    QAction* drawSettingsAction = nullptr;
    QAction* newScenarioAction = nullptr;

signals:
    void currentLoadCaseChanged();

public slots:
    virtual void buildAndTriggerStartUpDialog() {}
    virtual void updateReinforcement(bool on);
    virtual void showStartUpDialog();
    void updateMainExplorers() override;
    virtual void refresh();
    void update() override;
    virtual void updateCurrentLoadCase() {}
    // The solve action solves again (one connection only).
    void enableSolveButton();
    void enableDrag(bool on);
    void enableTrack(bool on);
    void enableOrtho(bool on);
    void enableSnap(bool on);
    void enableShowSpotlight(bool on);
    void enableShowConstLn(bool on);
    void enableGrid(bool on);
    void openIvFile();
    virtual void resetViewer();
    void checkUpdate(bool needsUpdate);
    void startUpdate(bool done, QString downloadStatus);
    bool canSave() override;
    void newProject(bool newFileName) override;
    virtual void openProject();
    virtual void saveProject();
    virtual void saveAsProject();
    virtual void help();
    virtual void deleteSelected();
    virtual void hideSelected() {}
    virtual void selectLevel();
    virtual void selectFilterType() {}
    virtual void solve();
    virtual void stopSolver();
    virtual void reportView() {}
    virtual void viewLines();
    virtual void viewDiagnosticAct() {}
    virtual void viewPreferencesReset();
    virtual void about();
    virtual void selectBackground();
    virtual void clearBackground();
    virtual QString defaultFilename();
    virtual void exportAnimation();
    virtual void notepadRun();
    virtual void calcRun();
    virtual void paintRun();
    virtual void IERun();
    virtual void mozillaRun();
    virtual void preferences() {}
    virtual void optionsAnalysis();
    virtual void animation() {}
    virtual void selectAll(bool on);
    void updateRecentFiles() override;
    virtual void openRecentFile();
    virtual void scaleSlider(int value);
    virtual int scaleSlider();
    virtual void scaleDeformation();
    virtual void forceScaleDeformation();
    virtual void scaleDeformationZero() {}
    virtual void scaleDeformationNonZero() {}
    virtual void solved(bool modified);
    virtual void previewNodesAct() {}
    void modified(bool isModified) override;
    virtual void undo();
    virtual void redo();
    virtual void updateUndoActions();
    virtual void updateUndoTips();
    virtual void resetAttributesNames() {}
    virtual void exitApplication();
    void incrementProgressDialog();
    virtual void runCreateAnimation();
    virtual void dxfExport();
    // The imported file's name; empty when nothing was imported.
    virtual QString dxfImport();
    virtual bool dxfImport(QString aFileName);
    virtual void xmlImport();
    virtual bool xmlImport(QString aFileName);
    virtual void lpVariablesExportAct();
    virtual void resetUi();
    void currentTabChanged(int index);
    void spinChanged(int value);
    void switchUnitsIfRequired();
    void setFirstRunSettings(clf::Settings* clfSettings);
    void showDrawSettingsDialog();
    virtual void viewConstructionLineWizard();
    virtual void updateSolveType() {}
    virtual QString getVersionNumberForHelp();
    QString getAppAndVersionForHelp();
    QString getQhcForHelp();
    void drawModeActivated();
    void drawModeDeactivated();
    virtual bool createNewLoadcase();
    bool newLoadcaseCreate() { return newLoadcaseCreated; }

protected slots:
    void updateAfterSelectionChanged();
    void showTrayUpdateMessage();

private slots:
    void lockForm(bool checked);
    void checkUpdate();

protected:
    // The running application and its project; none outside a run.
    static clf::Application* application();
    static clf::Project* currentProject();
    // Actions the window has not made are skipped.
    static void setEnabled(QAction* action, bool on);
    // Whether an OpenGL context can be made here: the 3D view needs one.
    static bool openGLAvailable();
    // Writes the current project; the file name and mark change only once
    // the file is written.
    bool writeProject(const QString& file, bool compress);

    QList<Viewer*> viewerList;
    bool stopAnimationRequested = false;
    bool animationRunning = false;
    std::list<ModelViewer*> modelViews;
    Viewer* currentViewer = nullptr;
    QWidget* stateWidget = nullptr;
    PropertyEditor* propertyEditorDock = nullptr;
    GeometryEditor* geometryEditorDock = nullptr;
    Calculator* calculatorDialog = nullptr;
    ProjectExplorer* firstExplorer = nullptr;
    ProjectExplorer* secondExplorer = nullptr;
    ModelViewer* auxiliaryView = nullptr;
    Output* outputDock_ = nullptr;
    FileDialog* openFileDialog = nullptr;
    FileDialog* saveFileDialog = nullptr;
    FileDialog* exportFileDialog = nullptr;
    FileDialog* importFileDialog = nullptr;
    FileDialog* backgroundFileDialog = nullptr;
    QToolBar* loadCaseToolBar = nullptr;
    LoadCaseSpin* loadCaseSpinBox = nullptr;
    NLSlider* deformationSlider = nullptr;
    unsigned int lastDeformationValue = 0;
    bool solvedFlag = false;
    QProgressDialog* progressDialog = nullptr;
    QProgressBar* progressBar = nullptr;
    QTimer* progressTimer = nullptr;
    MainWidget* mainWidgetMember = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;
    ConstructLinesWizard* constructionLinesWizard = nullptr;
    LoadsExplorer* loadsExplorer = nullptr;
    bool newLoadcaseCreated = false;
    bool updateRequested = false;
    AnalysisOptions* analysisOptionsDialog = nullptr;
    // The file name is a proposed default that no file has yet.
    bool untitled_ = false;
    QMenu* fileMenu_ = nullptr;
    // Files written by this window, so that a caller sees whether a save wrote.
    int writeCount_ = 0;

    // The actions of a window without a project.
    void setNoProjectState();
    // A new current project for a file to be read into; the old one is closed.
    clf::Project* freshProject();
    // The message of a file that does not open as a project.
    void tellFileNotOpened();

private:
    QAction* makeAction(const char* member, const char* slot = nullptr);
    // A step that Undo can take back (one recorded, undone or redone)
    // changed the model: the project and the title show it modified.
    void markModifiedByUndoStep(bool replayed);

    // The undo position last seen, so that a recorded step is told from
    // the stack being emptied.
    int undoPositionSeen_ = 0;
};

} // namespace clv
