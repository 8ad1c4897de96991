#pragma once

#include "kernelObj/BaseContainer.h"
#include "kernelObj/IteratorOfIterators.h"

#include <QList>

// A container whose elements are containers of T, walked as one sequence of T
// by IteratorOfIterators. It keeps the iterators attached to it valid when a
// member is erased and detaches them when it is destroyed.
template <class T>
class ContainerOfContainers : public BaseContainer<BaseContainer<T>>
{
public:
    explicit ContainerOfContainers(const clf::String& name) : BaseContainer<BaseContainer<T>>(name) {}
    ~ContainerOfContainers() override
    {
        for (IteratorOfIterators<T>* iterator : iterators_)
            iterator->containers_ = nullptr;
    }

    IteratorOfIterators<T> begin() { return IteratorOfIterators<T>(this); }

    // After the last element: the outer position at the end of the member list
    // and the inner one at the end of the last member.
    IteratorOfIterators<T> end()
    {
        IteratorOfIterators<T> last(this);
        const int members = this->count();
        last.outer_ = Iterator<BaseContainer<T>*>(this, members);
        int elements = 0;
        for (int i = 0; i < members; ++i)
            if (BaseContainer<T>* member = this->slot(i))
                elements += member->count();
        last.position_ = elements;
        if (members > 0 && this->slot(members - 1))
            last.inner_ = this->slot(members - 1)->end();
        return last;
    }

    // Erases the member at the position and moves every iterator that stood
    // in it to the next element of the sequence.
    bool erase(const Iterator<BaseContainer<T>*>& position)
    {
        BaseBaseContainer<BaseContainer<T>*>::erase(position);
        const int erased = position.index();
        const QList<IteratorOfIterators<T>*> iterators = iterators_;
        for (IteratorOfIterators<T>* iterator : iterators) {
            Iterator<BaseContainer<T>*>& outer = iterator->outer_;
            if (outer.container() != this)
                throw clf::Exception("Different Container\n");
            // Iterators in later members keep standing in the same member.
            if (outer.index() > erased) {
                outer = outer - 1;
                continue;
            }
            if (outer.index() != erased)
                continue;
            if (outer.atEnd() && outer.atBegin()) {
                iterator->attach(this);
            } else if (outer.atEnd()) {
                --outer;
                iterator->seekNonEmpty();
                while (!iterator->atEnd())
                    iterator->next();
            } else {
                iterator->seekNonEmpty();
            }
        }
        return true;
    }

    // Erases the members one by one; they are not deleted.
    void removeAll()
    {
        while (this->count() > 0)
            erase(Iterator<BaseContainer<T>*>(this, 0));
    }

private:
    friend class IteratorOfIterators<T>;

    void registerIterator(IteratorOfIterators<T>* iterator) { iterators_.append(iterator); }
    void unregisterIterator(IteratorOfIterators<T>* iterator) { iterators_.removeOne(iterator); }

    QList<IteratorOfIterators<T>*> iterators_;
};
