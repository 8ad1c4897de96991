#include "lo/gui/AddPressureDialog.h"

#include "eng/LoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernelObj/Container.h"
#include "lo/gui/AddPressureToolTipDialog.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSet>

namespace lo {

namespace {

QString formText(const char* text)
{
    return QCoreApplication::translate("AddLoadBase", text);
}

ult::Project* currentProject()
{
    if (!clf::Application::exists())
        return nullptr;
    return dynamic_cast<ult::Project*>(clf::Application::instance()->currentProject());
}

} // namespace

AddPressureDialog::AddPressureDialog(QWidget* parent)
    : AddLoadDialog(3, parent)
{
    setModal(true);
}

AddPressureDialog::~AddPressureDialog() = default;

void AddPressureDialog::cancelSelection()
{
    show();
}

void AddPressureDialog::solidsSelected(const QList<eng::Zone*>& picked, const QString& labels, QWidget*)
{
    ui.positionStr->setText(labels);
    solids = picked;
    show();
}

void AddPressureDialog::selectionStarted(QWidget*) {}

void AddPressureDialog::selectSolids()
{
    hide();
    AddPressureToolTipDialog::instance()->toggle(this, false, nullptr);
}

void AddPressureDialog::clickOk()
{
    // The picked solids are only compared with the project's parts, never
    // followed: an undo since may have replaced the model they belonged to.
    QSet<eng::Zone*> zones;
    if (ult::Project* project = currentProject(); project && project->parts())
        for (clf::Part* part : *project->parts())
            if (auto* zone = dynamic_cast<eng::Zone*>(part))
                zones.insert(zone);
    QList<eng::Zone*> present;
    for (eng::Zone* solid : solids)
        if (zones.contains(solid))
            present << solid;
    solids = present;
    if (ui.positionStr->text().isEmpty() || solids.isEmpty()) {
        if (clf::Application::exists())
            clf::Application::instance()->messageBox(formText("Please apply pressure to at least one solid."),
                                                     clf::Application::Critical, clf::Application::Ok);
        return;
    }
    if (!projectMayChange()) {
        hide();
        return;
    }
    clf::DefaultAction* step = nullptr;
    clf::startDefaultAction(step, clf::String(formText("Add Pressure Load")));
    createLoad();
    clf::endDefaultAction(step);
    hide();
}

void AddPressureDialog::clickCancel()
{
    AddLoadDialog::clickCancel();
}

void AddPressureDialog::createLoad()
{
    eng::LoadInfo* definition = findOrCreateLoadInfo();
    ult::Project* project = currentProject();
    ult::LoadCase* loadCase = project ? project->currentLoadCase() : nullptr;
    if (!definition || !loadCase || !loadCase->loads())
        return;
    for (eng::Zone* solid : solids) {
        auto* load = new eng::PressureLoad(definition, solid);
        load->setDirection(directionCode());
        load->setAdequacy(adequacy());
        loadCase->loads()->add(load);
    }
}

} // namespace lo
