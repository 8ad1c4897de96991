#pragma once

#include "clfbase/Variant.h"
#include "kernel/Action.h"

namespace clf {

class InterfaceAttrib;

// One attribute of one object changed from an old to a new value, both in
// base units; made after the attribute was set.
class AttribAction : public Action {
public:
    AttribAction(Object* object, InterfaceAttrib* attribute, const Variant& oldValue, const Variant& newValue);

    bool toggle() override;
    const Variant& oldValue() const { return oldValue_; }
    const Variant& newValue() const { return newValue_; }
    InterfaceAttrib* attribute() const { return attribute_; }

private:
    InterfaceAttrib* attribute_;
    Variant oldValue_;
    Variant newValue_;
};

} // namespace clf
