#include "zelk/gui/Form.h"
#include "zelk/gui/LoadCaseManagerDialog.h"
#include "zelk/gui/MaterialExplorer.h"
#include "zelk/gui/CreateNewMaterialDialog.h"
#include "zelk/gui/NewProjectWizard.h"
#include "zelk/gui/ProjectSelectorDialog.h"
#include "dlo/Solid.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/dialogs/ConstructLinesWizard.h"
#include "clv/explorer/LoadsExplorer.h"
#include "clv/window/MainWidget.h"
#include "clv/viewer/NLSlider.h"
#include "clv/window/Output.h"
#include "clv/explorer/ProjectExplorer.h"
#include "clv/window/QForm.h"
#include "clv/viewer/Viewer.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "att/PEAttrib.h"
#include "kernelObj/AttributeSets.h"
#include "kernelObj/ClassRecord.h"
#include "shape/Part.h"
#include "so/SceneObjects.h"
#include "eng/LineLoadInfo.h"
#include "eng/Project.h"
#include "eng/PointLoadInfo.h"
#include "eng/PressureLoadInfo.h"
#include "kernel/Settings.h"
#include "kernelObj/Container.h"
#include "kernelObj/UnitTable.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"
#include "zelk/ProductConstants.h"
#include "zelk/Project.h"
#include "zelk/ProjectHooks.h"
#include "zelk/Scenario.h"
#include "zelk/gui/DesignViewer.h"
#include "zelk/gui/StressGridEditor.h"
#include "zelk/VoverLine.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include <optional>

namespace zelk {

namespace {

// No part shows how many objects it holds.
void hideContainedObjectNumber()
{
    for (clf::PEAttrib* attribute : clf::Part::classRecord().attributes.pe)
        if (attribute->name() == clf::String("containedObjectNumber"))
            attribute->setHidden(true);
}

ult::Project* limitProject()
{
    clf::Application* app = clf::Application::existing();
    return app ? dynamic_cast<ult::Project*>(app->currentProject()) : nullptr;
}

// What Tools, Project Details holds of a project.
struct ProjectDetails {
    clf::String title;
    clf::String comments;
    clf::String tags;
    QString reference;
    QString location;
    QString mapReference;
    QString engineer;
    QString organization;

    explicit ProjectDetails(const eng::Project& project)
        : title(project.title())
        , comments(project.comments())
        , tags(project.tags())
        , reference(project.reference())
        , location(project.location())
        , mapReference(project.mapReference())
        , engineer(project.engineer())
        , organization(project.organization())
    {
    }

    void applyTo(eng::Project& project) const
    {
        project.setTitle(title);
        project.setComments(comments);
        project.setTags(tags);
        project.setReference(reference);
        project.setLocation(location);
        project.setMapReference(mapReference);
        project.setEngineer(engineer);
        project.setOrganization(organization);
    }
};

} // namespace

Form::Form()
{
    if (clf::Selection* selection = clf::Selection::instance())
        selection->addFilter(clf::SelectionFilter(VoverLine::buildId(), true));
    // A solid of the solved mechanism is picked to show its action diagrams.
    if (clf::Selection* selection = clf::Selection::instance())
        selection->addFilter(clf::SelectionFilter(dlo::Solid::buildId(), true));
    so::assignWindowStartUpValues();
    hideContainedObjectNumber();
    setTitle(QStringLiteral("zelk"));

    // The structural definitions, as thumbnails that are dragged onto the slab.
    auto* definitions = new MaterialExplorer(window(), 2, tr("Structural Definitions"), 1, 1);
    physicalDefinitionExplorer = definitions;
    definitions->setViewerDragEnabled(true);
    definitions->setObjectName(QStringLiteral("Structural Definition Explorer"));
    window()->addDockWidget(Qt::LeftDockWidgetArea, definitions);

    // The product project reaches this window through its hooks.
    ProjectHooks& hooks = projectHooks();
    hooks.reloadLoadsExplorer = [this](Project*) {
        if (loadsExplorer)
            loadsExplorer->readProject();
    };
    hooks.sliderValue = [this] { return sliderValue(); };
    installStressGridEditor();
}

Form::~Form()
{
    ProjectHooks::reset();
    removeStressGridEditor();
}

void Form::buildWidgets()
{
    lo::Form::buildWidgets();
    if (loadsExplorer && solidExplorer)
        window()->tabifyDockWidget(solidExplorer, loadsExplorer);
    if (outputDock_)
        outputDock_->raise();
    // A hidden explorer is left empty; it lists the loads once shown.
    if (loadsExplorer)
        connect(loadsExplorer, &QDockWidget::visibilityChanged, loadsExplorer, [this](bool visible) {
            if (visible)
                loadsExplorer->readProject();
        });
}

void Form::initialise()
{
    lo::Form::initialise();
    if (startUpDialog)
        return;
    if (ult::Project* project = limitProject())
        project->setLoadCaseCount(1);
}

void Form::createActions()
{
    lo::Form::createActions();
    showConnectionsAct->setText(tr("Show Vover-lines"));
    ProductConstants::registerResources();
    showConnectionsAct->setIcon(QIcon(QStringLiteral(":/images/resources/voverLines.xpm")));
}

void Form::createMenus()
{
    lo::Form::createMenus();
    if (loadsExplorer)
        explorersMenu->addAction(loadsExplorer->toggleViewAction());
    menuBar()->insertMenu(analysisMenu->menuAction(), loadsMenu);
    loadsMenu->addAction(scenarioManagerAct);
    scenarioManagerAct->setIcon(QIcon(QStringLiteral(":/images/resources/scenarioManager.xpm")));
    loadsMenu->addSeparator();
    for (QAction* action : {addPointLoadAct, addLineLoadAct, addPressureLoadAct})
        loadsMenu->addAction(action);
    if (QToolBar* loads = loadsToolBar())
        toolbarsMenu->insertAction(cursor2Tool->toggleViewAction(), loads->toggleViewAction());
}

void Form::createToolBars()
{
    lo::Form::createToolBars();
    QToolBar* loads = loadsToolBar();
    loads->addAction(scenarioManagerAct);
    loads->addSeparator();
    for (QAction* action : {addPointLoadAct, addLineLoadAct, addPressureLoadAct})
        loads->addAction(action);
    insertToolBar(zoomTool, loads);
}

bool Form::openProject(const QString& file)
{
    return lo::Form::openProject(file);
}

void Form::solve()
{
    // The loads stay hidden while solving and afterwards.
    if (showLoadsAct)
        showLoadsAct->setChecked(false);
    lo::Form::solve();
}

void Form::lock()
{
    lo::Form::lock();
    // The mechanism is first shown undeformed.
    ult::LoadCase::clearMechanismScales();
    clf::Settings* settings = clf::Settings::instance();
    if (settings && settings->loadEnable3dView() && currentViewer && currentViewer->toggle3DViewAction()->isChecked())
        currentViewer->setDisplayMode(1);
    // No drawing on a locked model.
    if (clv::BaseDesignViewer* design = clv::BaseDesignViewer::instance())
        design->setLocked(true);
}

void Form::unlock()
{
    if (ult::Project* project = limitProject())
        project->updateViewer();
    lo::Form::unlock();
    // Editing is done in plan.
    if (currentViewer) {
        currentViewer->setDisplayMode(0);
        currentViewer->topView();
        currentViewer->enable3DViewActions(false);
    }
    if (clv::BaseDesignViewer* design = clv::BaseDesignViewer::instance())
        design->setLocked(false);
}

clv::Viewer* Form::createViewer(int viewCount)
{
    if (!openGLAvailable() || !mainWidget())
        return nullptr;
    auto* design = new DesignViewer(mainWidget(), viewCount, this);
    bindDesignViewer(design);
    return new clv::Viewer(design);
}

void Form::scaleDeformationNonZero()
{
    if (showLoadsAct)
        showLoadsAct->setChecked(false);
    QApplication::processEvents();
    enableShowSpotlight(true);
    // Only a view straight down is turned; a view the user chose stays.
    if (currentViewer)
        currentViewer->applyDefault3DView();
    // The deformed view hid the vover lines; the user's slider shows them
    // as Show Vover-lines says (the animation's frames are left as they are).
    if (!animationRunning)
        showVoverLinesAsTheirAction();
    QApplication::processEvents();
}

void Form::scaleDeformationZero()
{
    if (currentViewer)
        currentViewer->topView();
    enableShowSpotlight(false);
    // The plan shows the vover lines as Show Vover-lines says, also when an
    // animation has rebuilt the scene since.
    showVoverLinesAsTheirAction();
    QApplication::processEvents();
}

void Form::showVoverLinesAsTheirAction()
{
    if (showConnectionsAct && showConnectionsAct->isEnabled())
        toggleConnectionsVisibility(showConnectionsAct->isChecked());
}

void Form::toggleLoadsVisibility(bool isChecked)
{
    auto* project = dynamic_cast<ult::Project*>(clf::Application::instance()->currentProject());
    // A project without scenarios yet has no loads to show.
    const int number = project ? project->currentLoadCaseNumber() : 0;
    ult::LoadCase* current = number >= 1 && number <= project->numLoadCases() ? project->loadCase(number) : nullptr;
    if (!current)
        return;
    if (isChecked)
        current->showLoads();
    else
        current->hideLoads();
}

LoadCaseManagerDialog* Form::scenarioManagerDialog() const
{
    return scenarioManagerDialog_.data();
}

void Form::viewScenarioManager()
{
    clf::Project* project = clf::Application::instance()->currentProject();
    if (!project || project->askToUnlock())
        return;
    scenarioManagerDialog_ = new LoadCaseManagerDialog(showLoadsAct);
}

void Form::viewCreateNewMaterialDialog()
{
    CreateNewMaterialDialog::run(window());
}

bool Form::createNewLoadcase()
{
    newLoadcaseCreated = false;
    ult::Project* project = limitProject();
    // A solved project gets no new load case unless it is unlocked first.
    if (!project || !project->loadCases() || project->askToUnlock())
        return false;
    const int count = project->numLoadCases();
    auto* scenario = new Scenario;
    // "Unity": the set a new scenario has everywhere else.
    scenario->setPsfIndex(0);
    scenario->setName(ult::LoadCase::numberedName(static_cast<unsigned int>(count + 1)));
    project->loadCases()->add(scenario);
    scenario->hideVisual();
    newLoadcaseCreated = true;
    return true;
}

void Form::runCreateAnimation()
{
    // Played from the first deformed position: position 0 would turn the
    // view to the plan (the undeformed slab is still recorded, for the export).
    animationStartValue = 1;
    clv::Form::runCreateAnimation();
    // Its last frame, the full deflection, hid the vover lines: the view the
    // animation leaves shows them as Show Vover-lines says.
    showVoverLinesAsTheirAction();
}

void Form::exportAnimation()
{
    if (currentViewer)
        currentViewer->clearScene(true);
    clv::Form::exportAnimation();
    // The undeformed view draws the vover lines whatever Show Vover-lines
    // says: the view shows what the action says again.
    if (deformationSlider && deformationSlider->value() == 0)
        showVoverLinesAsTheirAction();
}

bool Form::newImportProject()
{
    // A project without geometry yet (the "Empty" wizard's) hands the
    // details typed for it to the drawing imported in its place.
    std::optional<ProjectDetails> kept;
    auto* old = dynamic_cast<eng::Project*>(currentProject());
    if (old && (!old->parts() || old->parts()->count() == 0))
        kept.emplace(*old);
    if (!lo::Form::newImportProject())
        return false;
    if (ult::Project* project = limitProject())
        project->setLoadCaseCount(1);
    auto* project = dynamic_cast<eng::Project*>(currentProject());
    if (kept && project)
        kept->applyTo(*project);
    addUnitLoadDefinitions();
    return true;
}

// --- new projects -----------------------------------------------------------

void Form::viewProjectSelectorDialog()
{
    if (!projectSelector_) {
        projectSelector_ = new ProjectSelectorDialog(window());
        const lo::ProjectSelectorDialog::Ui& ui = projectSelector_->form();
        connect(ui.okPushButton, &QPushButton::clicked, this, &Form::projectSelectorDialogOk);
        connect(ui.listWidget, &QListWidget::itemDoubleClicked, this, &Form::projectSelectorDialogOk);
    }
    projectSelector_->present();
}

void Form::projectSelectorDialogOk()
{
    if (!projectSelector_)
        return;
    switch (projectSelector_->form().listWidget->currentRow()) {
    case ProjectSelectorDialog::EmptyRow:
        viewConstructionLineWizard();
        if (constructionLineWizard)
            shownWizard_ = constructionLineWizard;
        break;
    case ProjectSelectorDialog::RectangularSlabRow:
        viewRectangularSkewWizard();
        break;
    case ProjectSelectorDialog::RectangularSlabWithHoleRow:
        viewRectangularSkewWithHoleWizard();
        break;
    default:
        break;
    }
    projectSelector_->hide();
    initNewProject();
    modified(true);
}

void Form::viewRectangularSkewWizard()
{
    showSlabWizard(false);
}

void Form::viewRectangularSkewWithHoleWizard()
{
    showSlabWizard(true);
}

void Form::showSlabWizard(bool withHole)
{
    NewProjectWizard*& wizard = withHole ? slabWithHoleWizard_ : slabWizard_;
    const bool reuse = wizard && projectSelector_ && projectSelector_->form().usePreviousValuesCheckBox->isChecked();
    if (reuse) {
        wizard->restart();
    } else {
        delete wizard;
        wizard = new NewProjectWizard(withHole, window());
        // Cancelling goes back to the choice of how to start.
        connect(wizard, &clv::Wizard::cancelled, this, &Form::viewProjectSelectorDialog);
    }
    shownWizard_ = wizard;
    wizard->show();
}

void Form::initNewProject()
{
    clearProjectState(true);
    addUnitLoadDefinitions();
}

void Form::addUnitLoadDefinitions()
{
    auto* project = dynamic_cast<Project*>(currentProject());
    if (project && project->loadInfos() && project->loadInfos()->count() == 0) {
        // One of the user's units each, so that a typed factor reads naturally.
        const clf::UnitTable& units = clf::UnitTable::instance();
        for (eng::LoadInfo* info : std::initializer_list<eng::LoadInfo*>{
                 new eng::PressureLoadInfo(QStringLiteral("Unit pressure")),
                 new eng::LineLoadInfo(QStringLiteral("Unit line")),
                 new eng::PointLoadInfo(QStringLiteral("Unit point"))}) {
            info->setValue(units.toBase(1.0, info->shapeType()));
            info->setCategory(1);
            project->loadInfos()->add(info);
        }
    }
    if (loadsExplorer)
        loadsExplorer->readProject();
}

} // namespace zelk
