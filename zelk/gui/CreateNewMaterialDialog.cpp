/*
 * Turns what was typed in the embedded form into a material, wraps it in a physical definition and
 * adds that to the current project. The form's accepted and rejected signals lead to ok and
 * cancel. A failed check in ok returns early with the dialog still open; success and cancel both
 * hide it, which ends the modal loop in run.
 */
#include "zelk/gui/CreateNewMaterialDialog.h"

#include "clfbase/Color.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/Project.h"
#include "kernelObj/Container.h"
#include "lo/gui/Form.h"
#include "obj/GridValues.h"
#include "zelk/Material.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Project.h"
#include "zelk/gui/MaterialDialogBase.h"
#include "zelk/gui/MaterialsStackWidget.h"

#include <QComboBox>
#include <QLineEdit>

namespace zelk {

CreateNewMaterialDialog::CreateNewMaterialDialog(QWidget* parent)
    : QDialog(parent)
    , form_(new MaterialDialogBase(this))
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(form_, &MaterialDialogBase::accepted, this, &CreateNewMaterialDialog::ok);
    connect(form_, &MaterialDialogBase::rejected, this, &CreateNewMaterialDialog::cancel);
}

CreateNewMaterialDialog::~CreateNewMaterialDialog() { delete form_; }

void CreateNewMaterialDialog::run(QWidget* parent)
{
    CreateNewMaterialDialog dialog(parent);
    dialog.exec();
}

void CreateNewMaterialDialog::cancel() { hide(); }

void CreateNewMaterialDialog::ok()
{
    clf::Application* application = clf::Application::existing();
    // The cast gives null for no application, no project or a project of another class, so past
    // the check below both pointers can be used.
    auto* project = dynamic_cast<Project*>(application ? application->currentProject() : nullptr);
    if (!project)
        return;
    const QString name = form_->form().lineEditName->text();
    if (!project->isPhysicalDefinitionNameUnused(name)) {
        application->messageBox(tr("The chosen material name is already being used - please amend."),
                                clf::Application::Critical, clf::Application::Ok);
        return;
    }

    // A stress grid that "Change..." put into the project belongs to this
    // step: out of the snapshot taken before it, back in with the definition.
    MaterialsStackWidget* pages = form_->pages();
    const int type = form_->form().typeComboBox->currentIndex();
    clf::GridValues* newGrid = pages->ownsNewStressGrid() ? pages->stressGrid() : nullptr;
    Container<clf::SpatialValues>* grids = project->spatialValues();
    if (newGrid && grids)
        grids->remove(newGrid);

    clf::DefaultAction* action = nullptr;
    clf::startDefaultAction(action, clf::String(tr("Create New Structural Definition")));
    // The grid returns only with a masonry definition: if the type was switched after the grid was
    // made, it stays out of the project.
    if (newGrid && grids && type == MaterialsStackWidget::Masonry)
        grids->add(newGrid);
    Material* material = pages->createMaterial(type);
    material->setName(clf::String(name));
    auto* definition = new PhysicalDefinition(material);
    const QColor color = form_->color();
    definition->setColor(new clf::Color(color.red(), color.green(), color.blue(), color.alpha()));
    project->addDefaultPhysicalDefinition(definition);
    hide();
    if (auto* form = dynamic_cast<lo::Form*>(application->form()))
        form->updatePhysicalDefinitionExplorer();
    // Ended last, so that the grid, the definition and the explorer update all fall between the
    // start and end of one action.
    clf::endDefaultAction(action);
}

} // namespace zelk
