#include "zelk/gui/MaterialExplorer.h"

#include "kernel/Application.h"
#include "lo/gui/Form.h"

namespace zelk {

MaterialExplorer::MaterialExplorer(QWidget* parent, int viewType, const QString& title, int dockArea,
                                   int viewerMode)
    : lo::PhysicalDefinitionExplorer(parent, viewType, title, dockArea, viewerMode)
{
    objectWord_ = tr("structural definition");
    objectsWord_ = tr("structural definitions");
    setMinimumWidth(180);
    retranslate();
}

void MaterialExplorer::newPhysicalDefinition()
{
    clf::Application* application = clf::Application::exists() ? clf::Application::instance() : nullptr;
    if (auto* form = application ? dynamic_cast<lo::Form*>(application->form()) : nullptr)
        form->viewCreateNewMaterialDialog();
    refresh();
}

} // namespace zelk
