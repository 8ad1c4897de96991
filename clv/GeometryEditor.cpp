/*
 * Keeps a dock widget enabled or disabled along with the shape it holds: clearing drops the
 * pointer and disables the dock, and detaching also hides it.
 */
#include "clv/GeometryEditor.h"

#include <QMainWindow>

namespace clv {

GeometryEditor::GeometryEditor(QMainWindow* window, Qt::DockWidgetArea area)
    : QDockWidget(window)
{
    // QMainWindow::saveState identifies docks by object name, so this one stays fixed and
    // untranslated.
    setObjectName(QStringLiteral("GeometryEditor"));
    // Room for the rows that the model views bring.
    setWidget(new QWidget(this));
    widget()->setMinimumWidth(200);
    retranslate();
    if (window)
        window->addDockWidget(area, this);
}

void GeometryEditor::retranslate()
{
    setWindowTitle(tr("Geometry"));
}

void GeometryEditor::setShape(clf::Shape* shape)
{
    shape_ = shape;
    setEnabled(true);
}

void GeometryEditor::refresh()
{
    setEnabled(shape_ != nullptr);
}

void GeometryEditor::clear()
{
    shape_ = nullptr;
    setEnabled(false);
}

void GeometryEditor::detach()
{
    clear();
    hide();
}

void GeometryEditor::settlePendingEdits()
{
    if (!pendingEdits_)
        return;
    pendingEdits_ = false;
}

} // namespace clv
