#pragma once

#include "att/PEAttrib.h"

namespace clf {

// A colour, edited as its text form.
template <class C>
class PEColorAttribute : public PEAttribute<C, String> {
public:
    using PEAttribute<C, String>::PEAttribute;
    InterfaceAttrib* clone() const override { return new PEColorAttribute(*this); }
    int editorType() const override { return 10; }
};

} // namespace clf
