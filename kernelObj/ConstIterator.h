/*
 * Keeps a position as an index, not a pointer, so it survives growth of the container and is
 * checked against the current count when dereferenced. The * operator goes through element() and
 * != through ==, so their checks stand in one place. The iterator does not own the container,
 * which must outlive it. BaseBaseContainer is only declared before the class and included after
 * it, since the template bodies need its definition just when they are instantiated.
 */
#pragma once

#include "clfbase/Exception.h"

template <class P> class BaseBaseContainer;
template <class P> class ConstIterator;

// A read-only position in a container: the container and an index, the
// container's count being the end. Every step, dereference and comparison is
// checked and throws clf::Exception instead of reaching a stray element.
template <class T>
class ConstIterator<T*>
{
public:
    ConstIterator() = default;
    ConstIterator(const BaseBaseContainer<T*>* container, int index)
        : container_(container), index_(index) {}
    virtual ~ConstIterator() = default;

    virtual bool atEnd() const
    {
        if (!container_)
            throw clf::Exception("No Container associated with this iterator\n");
        return index_ == container_->count();
    }
    virtual bool atBegin() const { return index_ == 0; }

    T* const& element() const
    {
        if (!container_)
            throw clf::Exception("No Container associated with this iterator \n");
        // One unsigned comparison covers both ends: with a count of 3, index 3 fails, and index -1
        // turns into the largest unsigned value and fails too.
        if (static_cast<unsigned>(index_) >= static_cast<unsigned>(container_->count()))
            throw clf::Exception("Out of container range or empty Container \n");
        return container_->slot(index_);
    }
    T* const& operator*() const { return element(); }

    ConstIterator operator++(int)
    {
        if (!container_)
            throw clf::Exception("No Container associated with this iterator");
        if (index_ >= container_->count())
            throw clf::Exception("ConstIterator at the end\n");
        ConstIterator before(*this);
        ++index_;
        return before;
    }

    // Two default-built iterators compare equal: both containers are null and both indexes are 0.
    bool operator==(const ConstIterator& other) const
    {
        if (container_ != other.container_)
            throw clf::Exception("Different Container\n");
        return index_ == other.index_;
    }
    bool operator!=(const ConstIterator& other) const { return !(*this == other); }

    const BaseBaseContainer<T*>* container() const { return container_; }
    int index() const { return index_; }

protected:
    const BaseBaseContainer<T*>* container_ = nullptr;
    int index_ = 0;
};

#include "kernelObj/BaseBaseContainer.h"
