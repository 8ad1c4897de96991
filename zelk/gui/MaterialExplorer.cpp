/*
 * Adapts the general definition explorer to structural definitions: the constructor swaps in their
 * wording, and New opens the creation dialog and then refreshes the list.
 */
#include "zelk/gui/MaterialExplorer.h"

#include "kernel/Application.h"
#include "clv/window/QForm.h"
#include "lo/gui/Form.h"
#include "zelk/gui/CreateNewMaterialDialog.h"

namespace zelk {

MaterialExplorer::MaterialExplorer(QWidget* parent, int viewType, const QString& title, int dockArea,
                                   int viewerMode)
    : lo::PhysicalDefinitionExplorer(parent, viewType, title, dockArea, viewerMode)
{
    // Both words are set before retranslate() runs, so that it finds them in place.
    objectWord_ = tr("structural definition");
    objectsWord_ = tr("structural definitions");
    setMinimumWidth(180);
    retranslate();
}

void MaterialExplorer::newPhysicalDefinition()
{
    clf::Application* application = clf::Application::existing();
    auto* form = application ? dynamic_cast<lo::Form*>(application->form()) : nullptr;
    // The explorer's own window is the parent when no lo::Form is available.
    CreateNewMaterialDialog::run(form ? static_cast<QWidget*>(form->window()) : window());
    refresh();
}

} // namespace zelk
