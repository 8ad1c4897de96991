/*
 * Flattens a list of containers into one walk by pairing an outer position in the member list with
 * an inner position in the current member. attach() registers the iterator and starts it through
 * first(); next() steps the inner position and lets seekNonEmpty() cross to the next member with
 * elements. The container of containers holds the address of each attached iterator and changes
 * its state on erase and destruction, so copying, assigning and destroying must keep that
 * registration exact. The filtered variant repeats the same steps until an element has a listed
 * type.
 */
#pragma once

#include "kernelObj/Iterator.h"
#include "kernelObj/Type.h"

#include <QList>

template <class T> class BaseContainer;
template <class T> class ContainerOfContainers;

// Walks every element of every member container of a ContainerOfContainers
// as one sequence, skipping empty members. It registers with its container
// of containers, which repositions it when a member is erased and detaches
// it when destroyed.
template <class T>
class IteratorOfIterators
{
public:
    explicit IteratorOfIterators(ContainerOfContainers<T>* containers = nullptr)
    {
        attach(containers);
    }
    IteratorOfIterators(const IteratorOfIterators& other)
        : inner_(other.inner_), outer_(other.outer_), containers_(other.containers_),
          position_(other.position_)
    {
        // The container stores addresses, so a copy needs an entry of its own; without one it
        // would keep pointing to the container after that is destroyed.
        if (containers_)
            containers_->registerIterator(this);
    }
    IteratorOfIterators& operator=(const IteratorOfIterators& other)
    {
        if (this == &other)
            return *this;
        // Must run while containers_ still names the old container, or the entry there would stay
        // behind.
        unregister();
        inner_ = other.inner_;
        outer_ = other.outer_;
        containers_ = other.containers_;
        position_ = other.position_;
        if (containers_)
            containers_->registerIterator(this);
        return *this;
    }
    virtual ~IteratorOfIterators() { unregister(); }

    void attach(ContainerOfContainers<T>* containers)
    {
        inner_ = Iterator<T*>();
        unregister();
        containers_ = containers;
        if (containers_) {
            first();
            containers_->registerIterator(this);
        } else {
            outer_ = Iterator<BaseContainer<T>*>();
            position_ = 0;
        }
    }

    void first()
    {
        outer_ = Iterator<BaseContainer<T>*>(containers_, 0);
        position_ = 0;
        if (containers_)
            seekNonEmpty();
    }

    // Puts the inner iterator on the first element of the member at the
    // outer position or of a later non-empty member.
    void seekNonEmpty()
    {
        if (!containers_)
            return;
        for (;;) {
            const Iterator<BaseContainer<T>*> end = listEnd();
            if (outer_.container() != end.container())
                throw clf::Exception("Different Container\n");
            if (outer_.index() == end.index())
                return;
            BaseContainer<T>* member = *outer_;
            if (member && member->count() > 0) {
                inner_ = member->begin();
                return;
            }
            // Passing an empty member still moves the inner position to its end, because atEnd()
            // compares it with the end of the last member. With members of 2 and 0 elements, the
            // second next() leaves the outer index at 2 and the inner iterator at the end of the
            // empty member, so atEnd() is true; had it stayed in the first member, that comparison
            // would throw.
            if (member)
                inner_ = member->end();
            outer_.next();
        }
    }

    // A detached iterator is at its end: its container of containers is gone.
    bool atEnd()
    {
        if (!containers_)
            return true;
        for (;;) {
            const Iterator<BaseContainer<T>*> end = listEnd();
            if (outer_.container() != end.container())
                throw clf::Exception("Different Container\n");
            if (outer_.index() == end.index()) {
                // The end of the list at index 0 means there are no members, so there is no last
                // one to look at.
                if (outer_ == Iterator<BaseContainer<T>*>(containers_, 0))
                    return true;
                BaseContainer<T>* last = *(outer_ - 1);
                if (!last)
                    return true;
                const Iterator<T*> lastEnd = last->end();
                if (inner_.container() != lastEnd.container())
                    throw clf::Exception("Different Container\n");
                return inner_.index() == lastEnd.index();
            }
            if (!inner_.atEnd())
                return false;
            // The inner position has run out while the outer one still stands on a member, so the
            // iterator is repositioned before answering; this is why atEnd() is not const.
            seekNonEmpty();
        }
    }

    void next()
    {
        if (!containers_)
            throw clf::Exception("No ContainerOfContainers associated\n");
        if (atEnd())
            throw clf::Exception(" IteratorOfIterators at the end\n");
        if (!inner_.atEnd()) {
            inner_.next();
            ++position_;
        }
        // Crosses over at once, so that a step ends on an element or at the end of the whole
        // sequence, not at the end of an earlier member.
        if (inner_.atEnd()) {
            outer_.next();
            seekNonEmpty();
        }
    }

    T* current()
    {
        if (!containers_)
            throw clf::Exception("ContainerOfContainers is NULL\n");
        for (;;) {
            if (atEnd())
                throw clf::Exception("Out of range or empty ContainerOfContainers \n");
            if (!inner_.atEnd())
                return *inner_;
            next();
        }
    }

    bool operator==(const IteratorOfIterators& other) const
    {
        if (containers_ != other.containers_)
            throw clf::Exception("Different ContainerOfContainers\n");
        if (outer_.container() != other.outer_.container())
            throw clf::Exception("Different Container\n");
        // Answered before the inner containers are compared: positions in different members have
        // different inner containers, which would throw instead of giving false.
        if (outer_.index() != other.outer_.index())
            return false;
        if (inner_.container() != other.inner_.container())
            throw clf::Exception("Different Container\n");
        return inner_.index() == other.inner_.index();
    }
    bool operator!=(const IteratorOfIterators& other) const { return !(*this == other); }

    ContainerOfContainers<T>* containers() const { return containers_; }
    int position() const { return position_; }

private:
    friend class ContainerOfContainers<T>;

    Iterator<BaseContainer<T>*> listEnd() const
    {
        return Iterator<BaseContainer<T>*>(containers_, containers_->count());
    }

    void unregister()
    {
        if (containers_)
            containers_->unregisterIterator(this);
    }

    Iterator<T*> inner_;
    Iterator<BaseContainer<T>*> outer_;
    ContainerOfContainers<T>* containers_ = nullptr;
    // Counts the elements stepped over by next(); crossing empty members adds nothing, and the
    // container's end() sets it to the total.
    int position_ = 0;
};

// An IteratorOfIterators that stops only on elements of the listed types.
template <class T>
class FilteredIteratorOfIterators : public IteratorOfIterators<T>
{
public:
    FilteredIteratorOfIterators(ContainerOfContainers<T>* containers, const QList<clf::Type>& typeIds)
        : IteratorOfIterators<T>(containers), typeIds_(typeIds)
    {
        // The base constructor has put the iterator on the first element of whatever type; this
        // moves it on to an accepted one.
        first();
    }
    FilteredIteratorOfIterators(const FilteredIteratorOfIterators&) = default;
    FilteredIteratorOfIterators& operator=(const FilteredIteratorOfIterators&) = default;

    // Every listed type is tested; no type accepts nothing.
    bool accept()
    {
        bool accepted = false;
        for (const clf::Type& type : typeIds_)
            if (this->current()->isA(type))
                accepted = true;
        return accepted;
    }

    // Moves on from the present position to the first accepted element.
    virtual bool first()
    {
        // Hides the base's first() and does not rewind: on an accepted element it stays where it
        // is.
        while (!this->atEnd() && !accept())
            this->next();
        return !this->atEnd();
    }

    FilteredIteratorOfIterators operator++(int)
    {
        FilteredIteratorOfIterators before(*this);
        // The step comes before the test, since an accepted present element would otherwise stop
        // the loop at once.
        this->next();
        while (!this->atEnd() && !accept())
            this->next();
        return before;
    }

private:
    QList<clf::Type> typeIds_;
};
