/*
 * Undoes and redoes a translation of shapes by applying the vector or its negative. Shapes are
 * remembered by their list keys, not by pointer, and looked up afresh at each toggle; a key that
 * then finds no shape is skipped.
 */
#include "kernel/MoveAction.h"

#include "kernel/ActionsStack.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/List.h"
#include "shape/Shape.h"

#include <QCoreApplication>

namespace clf {

MoveAction::MoveAction(const QList<Shape*>& shapes, const geometry::Vector& translation)
    : Action(nullptr), translation_(translation)
{
    for (Shape* shape : shapes)
        keys_.push_back(List::instance().keyOf(shape));
    const String text(QCoreApplication::translate("clf::MoveAction", "Move"));
    setTipTexts(text, text);
    ActionsStack::instance()->push(this);
}

bool MoveAction::toggle()
{
    // While done_ is set the move is in place, so a vector of (2, 0, 0) is applied as (-2, 0, 0).
    const double sign = done_ ? -1.0 : 1.0;
    for (int key : keys_)
        if (auto* shape = dynamic_cast<Shape*>(List::instance().find(key)))
            shape->translate(sign * translation_.x(), sign * translation_.y(), sign * translation_.z());
    if (!keys_.empty())
        if (ViewerInterface* viewer = ViewerInterface::current())
            viewer->refreshScene();
    done_ = !done_;
    return true;
}

} // namespace clf
