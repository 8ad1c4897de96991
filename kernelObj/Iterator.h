#pragma once

#include "kernelObj/ConstIterator.h"

#include <climits>

template <class P> class Iterator;

// A position in a container through which its element slots may be changed.
// Adding to or erasing from the container never moves an iterator; only its
// own steps change the index.
template <class T>
class Iterator<T*> : public ConstIterator<T*>
{
public:
    Iterator() = default;
    Iterator(BaseBaseContainer<T*>* container, int index)
        : ConstIterator<T*>(container, index) {}

    BaseBaseContainer<T*>* container() const
    {
        // Only ever built on a modifiable container.
        return const_cast<BaseBaseContainer<T*>*>(this->container_);
    }

    T*& operator*() const
    {
        if (!this->container_)
            throw clf::Exception("No Container associated with this iterator \n");
        if (static_cast<unsigned>(this->index_) >= static_cast<unsigned>(this->container_->count()))
            throw clf::Exception("Out of container range or empty Container \n");
        return container()->slot(this->index_);
    }
    T* operator->() const { return **this; }

    Iterator& next()
    {
        if (!this->container_)
            throw clf::Exception("No Container associated with this iterator\n");
        if (this->index_ >= this->container_->count())
            throw clf::Exception("Iterator at the end\n");
        ++this->index_;
        return *this;
    }
    Iterator& operator++() { return next(); }

    Iterator operator++(int)
    {
        if (!this->container_)
            throw clf::Exception("No Container associated with this iterator");
        if (this->index_ >= this->container_->count())
            throw clf::Exception("Iterator at the end\n");
        Iterator before(*this);
        ++this->index_;
        return before;
    }

    Iterator& operator--()
    {
        if (!this->container_)
            throw clf::Exception("No Container associated with this iterator\n");
        if (this->index_ == 0)
            throw clf::Exception("Iterator at the begining\n");
        --this->index_;
        return *this;
    }

    // The new index is not checked against the count; dereferencing checks it.
    Iterator operator-(int n) const
    {
        if (!this->container_)
            throw clf::Exception("No Container associated with this Iterator\n");
        const long long index = static_cast<long long>(this->index_) - n;
        return Iterator(container(), index < INT_MIN ? INT_MIN : index > INT_MAX ? INT_MAX : static_cast<int>(index));
    }

    bool operator==(const Iterator& other) const
    {
        if (this->container_ != other.container_)
            throw clf::Exception("Different Container\n");
        return this->index_ == other.index_;
    }
    bool operator!=(const Iterator& other) const { return !(*this == other); }
};
