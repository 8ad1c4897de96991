#include "clv/PropertyEditor.h"

#include <QMainWindow>

namespace clv {

bool PropertyEditor::hideReinforcementAttributes = false;

PropertyEditor::PropertyEditor(QMainWindow* window, ListModel* model)
    : QDockWidget(window)
    , model_(model)
{
    setObjectName(QStringLiteral("PropertyEditor"));
    retranslate();
    if (window)
        window->addDockWidget(Qt::RightDockWidgetArea, this);
}

void PropertyEditor::retranslate()
{
    setWindowTitle(tr("Properties"));
}

void PropertyEditor::update()
{
    updateView();
}

} // namespace clv
