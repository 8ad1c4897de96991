/*
 * Provides the heading row for grouped properties. Its child rows are those added through
 * addChild, and its own value is computed from the owner by an optional function.
 */
#pragma once

#include "att/PEAttrib.h"

namespace clf {

// A heading over child rows; its value comes from an optional operation.
template <class C>
class PEAttribGroup : public PEAttribBase<C, String> {
public:
    PEAttribGroup(const QString& caption, const QString& sortKey, const QString& helpText)
        : PEAttribBase<C, String>(caption, sortKey, helpText, -1)
    {
    }
    InterfaceAttrib* clone() const override { return new PEAttribGroup(*this); }
    int editorType() const override { return 9; }
    template <class V>
    void setValueFunction(V function)
    {
        // The function returns a Variant directly, so a heading can show a number as well as text.
        value_ = [function](C& c) -> Variant { return std::invoke(function, c); };
    }
    Variant getVal(const Base* object) const override
    {
        C* c = this->owner(object);
        if (!c)
            return Variant(0);
        // Without a value function the heading is blank, whereas an object of another type or an
        // exception gives 0.
        if (!value_)
            return Variant(String());
        try {
            return value_(*c);
        } catch (...) {
            return Variant(0);
        }
    }

protected:
    PEAttribGroup(const PEAttribGroup&) = default;

private:
    std::function<Variant(C&)> value_;
};

} // namespace clf
