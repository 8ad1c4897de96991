/*
 * Builds a five-page slab wizard and carries its pages through restart, finish and cancel. The
 * constructor makes the pages, places them at rows 0 to 4 and ties the finish button to finish(),
 * which writes the pages into the project before the base class ends the wizard. Two static flags
 * on the geometry page tell finish() whether geometry and loads still have to be applied. cancel()
 * clears the zones and load cases instead, then refreshes the view.
 */
#include "zelk/gui/NewProjectWizard.h"

#include "zelk/RectangularSlabGeometry.h"
#include "zelk/gui/WizardAnalysisTab.h"
#include "zelk/gui/WizardGeometryTab.h"
#include "zelk/gui/WizardLoadsTab.h"
#include "zelk/gui/WizardMaterialsTab.h"

#include "clv/viewer/Viewer.h"
#include "clv/window/Form.h"
#include "kernel/Application.h"
#include "lo/gui/Form.h"
#include "lo/gui/WizardProjectDetails.h"
#include "resources/IconResources.h"
#include "ult/Project.h"

#include <QListWidget>
#include <QPushButton>

namespace zelk {

namespace {

} // namespace

NewProjectWizard::NewProjectWizard(bool withHole, QWidget* parent)
    : clv::Wizard(parent)
    , withHole_(withHole)
{
    setObjectName(QStringLiteral("NewProjectWizard"));
    // The user may look at the main window while filling it in.
    setModal(false);
    // The page list's pictures.
    initIconResources();
    project_ = new lo::WizardProjectDetails;
    geometry_ = new WizardGeometryTab(withHole);
    materials_ = new WizardMaterialsTab;
    loads_ = new WizardLoadsTab(this);
    analysis_ = new WizardAnalysisTab;
    int row = 0;
    // The order here gives each page its row. createListItems() and iconIndexForRow() count rows
    // the same way, so a page moved here must be moved there too.
    for (clv::WizardTabs* page : std::initializer_list<clv::WizardTabs*>{project_, geometry_, materials_, loads_,
                                                                          analysis_})
        placePage(row++, page);
    setWindowTitle(withHole ? tr("Rectangular slab with hole and optional skew")
                            : tr("Rectangular slab with optional skew"));
    rebuild();
    connect(finishButton(), &QPushButton::clicked, this, &NewProjectWizard::finish);
    // The flags are static and outlive a wizard, so a value left true by an earlier one would make
    // finish() skip this wizard's geometry or loads.
    WizardGeometryTab::geometryBuilt = false;
    WizardGeometryTab::loadsBuilt = false;
}

int NewProjectWizard::iconIndexForRow(int row)
{
    if (row >= 0 && row <= 3)
        return row;
    return row == 4 ? 5 : -1;
}

void NewProjectWizard::createListItems()
{
    const QString texts[] = {tr("Project"), tr("Geometry"), tr("Structural Definitions"), tr("Loads"),
                             tr("Analysis")};
    // "Structural Definitions" is wider than the pictures.
    list()->setWordWrap(true);
    int row = 0;
    for (const QString& text : texts) {
        addListItem(text, iconIndexForRow(row));
        ++row;
    }
}

void NewProjectWizard::restart()
{
    clv::Wizard::restart();
    // The page list may hold null entries, hence the check.
    for (clv::WizardTabs* page : wizardPages())
        if (page)
            page->defaults();
}

void NewProjectWizard::finish()
{
    const std::vector<clv::WizardTabs*>& shown = wizardPages();
    // Only the page on show is validated. If it refuses its input, nothing has been written yet
    // and the base finish() is not reached.
    if (row() >= 0 && row() < int(shown.size()) && shown[size_t(row())] && !shown[size_t(row())]->validateInput())
        return;
    // Geometry goes in before loads, and both before the remaining pages.
    if (!WizardGeometryTab::geometryBuilt)
        geometry_->apply();
    if (!WizardGeometryTab::loadsBuilt)
        loads_->apply();
    project_->apply();
    materials_->apply();
    analysis_->apply();
    clv::Wizard::finish();
    if (clf::Application* app = clf::Application::existing())
        if (auto* form = dynamic_cast<lo::Form*>(app->form()))
            form->updatePhysicalDefinitionExplorer();
}

void NewProjectWizard::cancel()
{
    clearProjectZones();
    if (clf::Application* app = clf::Application::existing()) {
        // Zones and load cases must both be gone before the refresh below, or the redraw would
        // still find them.
        if (auto* project = dynamic_cast<ult::Project*>(app->currentProject()))
            project->setLoadCaseCount(0);
        // The view must not keep drawing the slab just taken away.
        if (auto* form = dynamic_cast<clv::Form*>(app->form()))
            if (clv::Viewer* viewer = form->viewer())
                viewer->refreshScene();
    }
    clv::Wizard::cancel();
}

void NewProjectWizard::help()
{
    if (clv::Form::currentForm)
        clv::Form::currentForm->showHelp(QStringLiteral("sec:wizards"));
}

} // namespace zelk
