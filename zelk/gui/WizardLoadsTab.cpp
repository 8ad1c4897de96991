/*
 * Gives the new slab its default loads and embeds the load case manager for editing them. The
 * defaults are made when the page is first shown, or in apply if it never was, and once more when
 * the geometry page reports a rebuild. apply then has the manager write its settings and records
 * the outcome in the flag the geometry page reads.
 */
#include "zelk/gui/WizardLoadsTab.h"

#include "zelk/gui/LoadCaseManager.h"
#include "zelk/gui/WizardGeometryTab.h"

#include "eng/LoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/PressureLoadInfo.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernelObj/Container.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"

#include <QCoreApplication>
#include <QShowEvent>

namespace zelk {

namespace {

// The first definition of the project's list with exactly this name.
eng::LoadInfo* definitionNamed(const ult::Project& project, const QString& name)
{
    const Container<eng::LoadInfo>* infos = project.loadInfos();
    // A missing list ends the loop at once, and empty entries are skipped.
    for (int i = 0; infos && i < infos->count(); ++i)
        if (eng::LoadInfo* info = infos->at(i))
            if (info->name().toQString() == name)
                return info;
    return nullptr;
}

} // namespace

WizardLoadsTab::WizardLoadsTab(QWidget* parent)
    : clv::WizardTabs(parent)
{
    setObjectName(QStringLiteral("WizardLoadsTab"));
    // Done before the manager is created, so that it meets a project that already has its one load
    // case.
    if (ult::Project* project = ult::Project::current())
        project->setLoadCaseCount(1);
    // Without a wizard around it the manager is still embedded: no buttons
    // of its own, no undo step.
    manager_ = new LoadCaseManager(this, parent);
    manager_->hideDialogButtons();
    manager_->setFramed(false);
    pageTabBar = manager_->tabBar();
    needsDefaultLoads = true;
    // A new page makes its defaults anyway, so an earlier rebuild notice is no longer needed.
    WizardGeometryTab::geometryChanged = false;
    retranslateUi();
}

WizardLoadsTab::~WizardLoadsTab()
{
    delete manager_;
}

void WizardLoadsTab::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("WizardLoadsTab", "Loads"));
}

void WizardLoadsTab::showEvent(QShowEvent* event)
{
    clv::WizardTabs::showEvent(event);
    // Both flags are lowered afterwards, so paging back and forth does not add the loads twice.
    if (needsDefaultLoads || WizardGeometryTab::geometryChanged) {
        createDefaultLoads();
        needsDefaultLoads = false;
        WizardGeometryTab::geometryChanged = false;
    }
}

void WizardLoadsTab::apply()
{
    if (needsDefaultLoads) {
        createDefaultLoads();
        needsDefaultLoads = false;
    }
    WizardGeometryTab::loadsBuilt = manager_->applySettings();
}

bool WizardLoadsTab::validateInput()
{
    apply();
    return WizardGeometryTab::loadsBuilt;
}

// Only adds loads and removes none; after a rebuild it relies on the geometry page having reset
// the load cases first.
void WizardLoadsTab::createDefaultLoads()
{
    ult::Project* project = ult::Project::current();
    if (!project)
        return;
    // The loads need a load case to go to (a cancelled wizard leaves none).
    if (project->numLoadCases() == 0)
        project->setLoadCaseCount(1);
    ult::LoadCase* loadCase = project->currentLoadCase();
    if (!loadCase || !loadCase->loads())
        return;
    // Only a pressure definition can give a pressure load its value; without
    // "Unit pressure" the solids get their self weight alone.
    auto* pressure = dynamic_cast<eng::PressureLoadInfo*>(definitionNamed(*project, QStringLiteral("Unit pressure")));
    eng::LoadInfo* selfWeight = definitionNamed(*project, QStringLiteral("Self-weight Load"));
    const Container<clf::Part>* parts = project->parts();
    for (int i = 0; parts && i < parts->count(); ++i) {
        // The cast also yields null for an empty entry or a part that is not a zone.
        auto* zone = dynamic_cast<eng::Zone*>(parts->at(i));
        if (!zone || !zone->isSolid())
            continue;
        if (pressure) {
            auto* load = new eng::PressureLoad(pressure, zone);
            // The sign is turned: a definition of value 5 gives Fz = -5.
            load->setFz(-pressure->value());
            load->setName(pressure->name());
            load->setCategory(pressure->category());
            load->setDirection(1);
            load->setAdequacy(true);
            loadCase->loads()->add(load);
        }
        auto* weight = new eng::SelfWeightLoad(selfWeight, zone);
        weight->setDirection(1);
        weight->setAdequacy(true);
        loadCase->loads()->add(weight);
    }
    // Needed because the loads went straight into the project, behind the manager's back.
    manager_->reloadFromProject();
}

} // namespace zelk
