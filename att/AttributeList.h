#pragma once

#include <QList>
#include <QString>

namespace clf {

// An ordered list of descriptor pointers. Lists never own the descriptors:
// those live in their class's static lists until exit.
template <class D>
class AttributeList {
public:
    using Descriptor = D;

    int size() const { return items_.size(); }
    int count() const { return items_.size(); }
    bool isEmpty() const { return items_.isEmpty(); }
    D* at(int index) const { return items_.at(index); }
    D* operator[](int index) const { return items_.at(index); }

    void append(D* descriptor) { items_.append(descriptor); }
    // Appends the other list's pointers in order; a null list adds nothing.
    void append(const AttributeList* other)
    {
        if (other)
            items_.append(other->items_);
    }
    void append(const AttributeList& other) { items_.append(other.items_); }
    void clear() { items_.clear(); }
    void removeAt(int index) { items_.removeAt(index); }

    typename QList<D*>::const_iterator begin() const { return items_.begin(); }
    typename QList<D*>::const_iterator end() const { return items_.end(); }

protected:
    QList<D*> items_;
};

} // namespace clf
