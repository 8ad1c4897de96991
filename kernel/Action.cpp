/*
 * Captures an object's values and key for an undo record and hands the record to the undo stack.
 */
#include "kernel/Action.h"

#include "kernel/ActionsStack.h"
#include "kernelObj/List.h"
#include "kernelObj/Object.h"

namespace clf {

Action::Action(Object* object)
{
    if (!object)
        return;
    objectValues_ = object->toVariants();
    objectKey_ = List::instance().keyOf(object);
    // Comes last: from here the stack owns the record, and only its base part is built yet.
    ActionsStack::instance()->push(this);
}

Action::~Action() = default;

String Action::tipText() const
{
    return done_ ? undoText_ : redoText_;
}

void Action::setTipTexts(const String& undoText, const String& redoText)
{
    if (undoText == undoText_ && redoText == redoText_)
        return;
    undoText_ = undoText;
    redoText_ = redoText;
    if (ActionsStack::exists())
        emit ActionsStack::instance()->changed();
}

} // namespace clf
