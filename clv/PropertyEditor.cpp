/*
 * Builds the dock with an empty widget, titles it and places it at the right of the main window. A
 * call to update goes on to updateView, the same hook that setObject triggers.
 */
#include "clv/PropertyEditor.h"

#include <QMainWindow>

namespace clv {

bool PropertyEditor::hideReinforcementAttributes = false;

PropertyEditor::PropertyEditor(QMainWindow* window, ListModel* model)
    : QDockWidget(window)
    , model_(model)
{
    // QMainWindow finds docks by object name when it saves and restores its layout, so the name
    // must stay stable.
    setObjectName(QStringLiteral("PropertyEditor"));
    // Room for the rows that the model views bring.
    setWidget(new QWidget(this));
    widget()->setMinimumWidth(200);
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
