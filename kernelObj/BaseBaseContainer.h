#pragma once

#include "clfbase/Exception.h"
#include "kernelObj/Iterator.h"

#include <vector>

template <class P> class BaseBaseContainer;

// The ordered store of element pointers behind every container. It never
// owns its elements: removing or erasing leaves them alive and unparented.
template <class T>
class BaseBaseContainer<T*>
{
public:
    BaseBaseContainer() = default;
    BaseBaseContainer(const BaseBaseContainer&) = delete;
    BaseBaseContainer& operator=(const BaseBaseContainer&) = delete;

    void add(T* element)
    {
        if (!element)
            throw clf::Exception("can`t add Null BaseBaseContainer\n");
        elements_.push_back(element);
    }

    // The first entry equal to element, or null when it is not held.
    T* remove(T* element)
    {
        const int index = indexOf(element);
        if (index < 0)
            return nullptr;
        elements_.erase(elements_.begin() + index);
        return element;
    }

    // Leaves the iterator on the element that followed the erased one.
    bool erase(const ConstIterator<T*>& position)
    {
        if (position.container() != this)
            throw clf::Exception("Iterater is not working on this container\n");
        if (elements_.empty()
            || static_cast<unsigned>(position.index()) >= static_cast<unsigned>(count()))
            throw clf::Exception(" No thing to erase, empty BaseBaseContainer or itr at the end\n");
        elements_.erase(elements_.begin() + position.index());
        return true;
    }

    T* at(int index) const
    {
        if (static_cast<unsigned>(index) >= static_cast<unsigned>(count()))
            throw clf::Exception("Index out of range\n");
        return elements_[static_cast<size_t>(index)];
    }

    int indexOf(const T* element) const
    {
        for (size_t i = 0; i < elements_.size(); ++i)
            if (elements_[i] == element)
                return static_cast<int>(i);
        return -1;
    }

    void clear() { elements_.clear(); }
    int count() const { return static_cast<int>(elements_.size()); }

    // Unchecked slot access for the iterators, which check the index first.
    T*& slot(int index) { return elements_[static_cast<size_t>(index)]; }
    T* const& slot(int index) const { return elements_[static_cast<size_t>(index)]; }

protected:
    // Appends without the null check, for the operations that allow null.
    void append(T* element) { elements_.push_back(element); }

private:
    std::vector<T*> elements_;
};
