#pragma once

#include "kernelObj/Iterator.h"
#include "kernelObj/Object.h"
#include "kernelObj/Type.h"

#include <QList>

template <class P> class BaseFilteredIterator;
template <class P> class FilteredIterator;
template <class P, class C> class FilteredByFunctionIterator;
template <class P> class FilteredActiveIterator;

// An iterator over one container that stops only on accepted elements.
template <class T>
class BaseFilteredIterator<T*> : public Iterator<T*>
{
public:
    using Iterator<T*>::Iterator;

    // From the start to the first accepted element; false when there is none.
    virtual bool first()
    {
        this->index_ = 0;
        while (!this->atEnd() && !accept())
            Iterator<T*>::next();
        return !this->atEnd();
    }
    virtual bool accept() = 0;
};

// Accepts elements of at least one listed type. Built at index 0 with no
// type; the holder appends the types and calls first().
template <class T>
class FilteredIterator<T*> : public BaseFilteredIterator<T*>
{
public:
    explicit FilteredIterator(BaseBaseContainer<T*>* container = nullptr)
        : BaseFilteredIterator<T*>(container, 0) {}

    QList<clf::Type>& typeIds() { return typeIds_; }

    // Every listed type is tested; no type accepts nothing.
    bool accept() override
    {
        bool accepted = false;
        for (const clf::Type& type : typeIds_)
            if ((**this)->isA(type))
                accepted = true;
        return accepted;
    }

private:
    QList<clf::Type> typeIds_;
};

// Accepts elements for which a member predicate of C holds.
template <class T, class C>
class FilteredByFunctionIterator<T*, C> : public BaseFilteredIterator<T*>
{
public:
    using Predicate = bool (C::*)() const;

    FilteredByFunctionIterator(BaseBaseContainer<T*>* container, Predicate predicate)
        : BaseFilteredIterator<T*>(container, 0), predicate_(predicate) {}

    bool accept() override
    {
        const C* element = **this;
        return element && (element->*predicate_)();
    }

    // One step, then on to the next accepted element.
    FilteredByFunctionIterator& next()
    {
        Iterator<T*>::next();
        while (!this->atEnd() && !accept())
            Iterator<T*>::next();
        return *this;
    }
    FilteredByFunctionIterator operator++(int)
    {
        FilteredByFunctionIterator before(*this);
        next();
        return before;
    }

private:
    Predicate predicate_;
};

// Visits the visible objects only; starts on the first of them.
template <class T>
class FilteredActiveIterator<T*> : public FilteredByFunctionIterator<T*, clf::Object>
{
public:
    explicit FilteredActiveIterator(BaseBaseContainer<T*>* container)
        : FilteredByFunctionIterator<T*, clf::Object>(container, &clf::Object::isVisible)
    {
        this->first();
    }
};
