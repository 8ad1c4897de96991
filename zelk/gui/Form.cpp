#include "zelk/gui/Form.h"

#include "clv/LoadsExplorer.h"
#include "clv/Viewer.h"
#include "zelk/ProjectHooks.h"

#include <QApplication>

namespace zelk {

Form::Form()
{
    // The product project reaches this window through its hooks.
    ProjectHooks& hooks = projectHooks();
    hooks.reloadLoadsExplorer = [this](Project*) {
        if (loadsExplorer)
            loadsExplorer->readProject();
    };
    hooks.sliderValue = [this] { return sliderValue(); };
}

Form::~Form()
{
    ProjectHooks::reset();
}

void Form::scaleDeformationNonZero()
{
    QApplication::processEvents();
    enableShowSpotlight(true);
    // Only a view straight down is turned; a view the user chose stays.
    if (currentViewer)
        currentViewer->applyDefault3DView();
    QApplication::processEvents();
}

void Form::scaleDeformationZero()
{
    if (currentViewer)
        currentViewer->topView();
    enableShowSpotlight(false);
    QApplication::processEvents();
}

} // namespace zelk
