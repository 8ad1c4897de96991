#include "zelk/Form.h"

#include "clv/Viewer.h"

#include <QApplication>

namespace zelk {

Form::Form() = default;

Form::~Form() = default;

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
