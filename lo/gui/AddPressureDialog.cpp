/*
 * Puts the same pressure on each of several picked solids, using the base dialog's form,
 * definition handling and undo step. Picking happens while the dialog is hidden, and
 * solidsSelected or cancelSelection shows it again. OK first drops solids that are no longer in
 * the project, then createInOneStep calls the createLoad defined here.
 */
#include "lo/gui/AddPressureDialog.h"

#include "clv/window/FormText.h"
#include "eng/LoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernelObj/Container.h"
#include "lo/gui/AddPressureToolTipDialog.h"
#include "shape/Part.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSet>

namespace lo {

namespace {

const clv::FormText addPressureText("AddLoadBase");

} // namespace

AddPressureDialog::AddPressureDialog(QWidget* parent)
    : AddLoadDialog(3, parent)
{
    setModal(true);
}

AddPressureDialog::~AddPressureDialog() = default;

void AddPressureDialog::cancelSelection()
{
    // The earlier solids and their labels are left untouched.
    show();
}

void AddPressureDialog::solidsSelected(const QList<eng::Zone*>& picked, const QString& labels, QWidget*)
{
    // Text and list are replaced together, since clickOk needs both to be filled.
    ui.positionStr->setText(labels);
    solids = picked;
    show();
}

void AddPressureDialog::selectionStarted(QWidget*) {}

void AddPressureDialog::selectSolids()
{
    // The dialog is modal and would block the other windows while visible, so it hides before the
    // picking starts.
    hide();
    AddPressureToolTipDialog::instance()->toggle(this, false, nullptr);
}

void AddPressureDialog::clickOk()
{
    // The picked solids are only compared with the project's parts, never
    // followed: an undo since may have replaced the model they belonged to.
    QSet<eng::Zone*> zones;
    // Without an application or a project the set stays empty, so no solid passes and OK is
    // refused.
    clf::Project* project = clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
    if (project && project->parts())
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
            clf::Application::instance()->messageBox(addPressureText("Please apply pressure to at least one solid."),
                                                     clf::Application::Critical, clf::Application::Ok);
        return;
    }
    createInOneStep(addPressureText("Add Pressure Load"));
}

void AddPressureDialog::clickCancel()
{
    AddLoadDialog::clickCancel();
}

void AddPressureDialog::createLoad()
{
    // Asked for once, before the loop: three solids give three loads but one definition.
    eng::LoadInfo* definition = findOrCreateLoadInfo();
    ult::LoadCase* loadCase = currentLoadCase();
    if (!definition || !loadCase)
        return;
    for (eng::Zone* solid : solids)
        addToLoadCase(new eng::PressureLoad(definition, solid), loadCase);
}

} // namespace lo
