/*
 * Supplies the defaults for descriptors without accessors: writes do nothing, reads give 0 and any
 * non-null object passes the filter. A remembered object is held as a registry key and looked up
 * again on each request.
 */
#include "att/InterfaceAttrib.h"

#include "kernelObj/List.h"
#include "kernelObj/Object.h"

#include <QCoreApplication>

namespace clf {

InterfaceAttrib::InterfaceAttrib(const QString& name, int valueKind, int unit)
    : valueKind_(valueKind), name_(name), label_(name), unit_(unit)
{
}

InterfaceAttrib::~InterfaceAttrib() = default;

void InterfaceAttrib::setVal(const Base*, const Variant&, bool)
{
}

void InterfaceAttrib::setValSilent(const Base*, const Variant&)
{
}

Variant InterfaceAttrib::getVal(const Base*) const
{
    return Variant(0);
}

bool InterfaceAttrib::filter(const Base* object) const
{
    return object != nullptr;
}

QString InterfaceAttrib::label() const
{
    // The label text itself is the lookup key; Qt returns it unchanged when no translation exists.
    return QCoreApplication::translate("QObject", label_.toUtf8().constData());
}

void InterfaceAttrib::setObjectFunction(BaseObjectFunction* function)
{
    objectFunction_ = function;
    // Kind 6 makes isFunction true; passing null later clears the pointer but leaves the kind at
    // 6.
    if (function)
        valueKind_ = 6;
}

void InterfaceAttrib::setObject(const Object* object)
{
    objectKey_ = List::instance().keyOf(object);
}

Object* InterfaceAttrib::object() const
{
    return List::instance().find(objectKey_);
}

} // namespace clf
