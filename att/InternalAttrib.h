/*
 * Gives program-internal values the same read and write interface as the displayed ones. A getter
 * wrapped at construction serves the reads, the editable variant adds a setter, and the value kind
 * follows from T. Clones copy the stored functions.
 */
#pragma once

#include "att/InterfaceAttrib.h"

namespace clf {

// A value kept for the program itself, shown neither in the property editor
// nor in the explorers.
class InternalAttrib : public InterfaceAttrib {
public:
    InternalAttrib(const QString& name, int valueKind);

protected:
    InternalAttrib(const InternalAttrib&) = default;
};

// Nothing here sets a filter, so filter() accepts any non-null object, even one that is not a C.
template <class C, class T>
class InternalAttributeReadOnly : public AccessorAttrib<InternalAttrib, C, T> {
public:
    template <class G>
    InternalAttributeReadOnly(G getter, const QString& name)
        : AccessorAttrib<InternalAttrib, C, T>(name, interfaceValueKind<T>())
    {
        this->setGetter(getter);
    }
    InterfaceAttrib* clone() const override { return new InternalAttributeReadOnly(*this); }

protected:
    InternalAttributeReadOnly(const InternalAttributeReadOnly&) = default;
};

// Sets without modified mark or notification.
template <class C, class T>
class InternalAttribute : public InternalAttributeReadOnly<C, T> {
public:
    template <class G, class S>
    InternalAttribute(G getter, S setter, const QString& name)
        : InternalAttributeReadOnly<C, T>(getter, name)
    {
        // A nullptr setter leaves this empty, and setVal then has no effect.
        setter_ = this->makeSetter(setter);
    }
    InterfaceAttrib* clone() const override { return new InternalAttribute(*this); }
    bool isReadOnly() const override { return false; }
    // The notify argument is ignored. Only this form writes; setValSilent keeps the base's empty
    // body.
    void setVal(const Base* object, const Variant& value, bool = true) override
    {
        this->call(setter_, object, value);
    }

protected:
    InternalAttribute(const InternalAttribute&) = default;

private:
    std::function<void(C&, const T&)> setter_;
};

} // namespace clf
