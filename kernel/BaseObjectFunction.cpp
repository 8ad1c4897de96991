/*
 * Keeps the target of a user action as a key of List instead of a pointer and looks the object up
 * again on each run, so exec() does nothing once it is gone.
 */
#include "kernel/BaseObjectFunction.h"

#include "clfbase/InternalError.h"
#include "kernelObj/List.h"

namespace clf {

BaseObjectFunction::BaseObjectFunction(const QString& name, const QString& description)
    : name_(name), description_(description)
{
}

void BaseObjectFunction::setObject(const Object* object)
{
    // Key 0 stands for no object, as object() looks up only keys above 0.
    objectKey_ = object ? List::instance().keyOf(object) : 0;
}

Object* BaseObjectFunction::object() const
{
    return objectKey_ > 0 ? List::instance().find(objectKey_) : nullptr;
}

void BaseObjectFunction::exec()
{
    if (Object* target = object())
        run(target);
}

void BaseObjectFunction::reportCastFailure(const Object* object, const QString& function)
{
    const QString address = QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(object), 16);
    const QByteArray name = function.toUtf8();
    internalError(QStringLiteral("Could not cast this object: ") + address + QStringLiteral("."), name.constData(),
                  __LINE__, __FILE__);
}

} // namespace clf
