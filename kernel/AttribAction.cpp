/*
 * Undoes and redoes one attribute change: the constructor builds a tip text for either direction,
 * and toggle writes the old or new value back and flips the done state.
 */
#include "kernel/AttribAction.h"

#include "att/InterfaceAttrib.h"
#include "kernelObj/List.h"
#include "kernelObj/Object.h"

#include <QCoreApplication>

namespace clf {

AttribAction::AttribAction(Object* object, InterfaceAttrib* attribute, const Variant& oldValue,
                           const Variant& newValue)
    : Action(object), attribute_(attribute), oldValue_(oldValue), newValue_(newValue)
{
    const QString format = QCoreApplication::translate("clf::AttribAction", "%1 from %2 to %3");
    const QString name = attribute ? attribute->name().toQString() : QString();
    const QString oldText = oldValue.toQString();
    const QString newText = newValue.toQString();
    setTipTexts(String(format.arg(name, newText, oldText)), String(format.arg(name, oldText, newText)));
}

bool AttribAction::toggle()
{
    // The object is looked up by its key on each toggle, not through a pointer kept since
    // construction.
    Object* object = List::instance().find(objectKey_);
    if (attribute_)
        attribute_->setVal(object, done_ ? oldValue_ : newValue_, true);
    done_ = !done_;
    return true;
}

} // namespace clf
