#pragma once

#include "kernelObj/Object.h"
#include "kernelObj/Prototype.h"

namespace clf {

// Registers the prototype of one class: updates switched on once, a bare
// object (invisible, key field -2, unregistered) entered under the class
// name, the class's registered flag set. Does nothing the second time.
template <class Class>
void registerPrototypeOf()
{
    ClassRecord& record = Class::classRecord();
    if (record.registered)
        return;
    Object::enableUpdatesOnce();
    Object* prototype = new Class(PrototypeTag{});
    registerPrototype(prototype, Class::buildId().className());
    record.registered = true;
}


} // namespace clf
