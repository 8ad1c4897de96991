#pragma once

#include "kernelObj/BaseContainer.h"

// A BaseContainer with an owner: adding an element makes the owner its
// parent, unless the element already has one.
template <class T>
class Container : public BaseContainer<T>
{
public:
    // With registerWithOwner, joins the owner's list of containers so that the
    // owner writes, reads and walks it with the others.
    Container(clf::Object* owner, const clf::String& name, bool registerWithOwner)
        : BaseContainer<T>(name), owner_(owner)
    {
        if (registerWithOwner && owner_)
            if (auto* list = owner_->containers())
                list->append(this);
    }
    ~Container() override { owner_ = nullptr; }

    clf::Object* owner() const { return owner_; }

    // The element is appended even when it keeps an earlier parent; the
    // answer is whether this owner became its parent.
    bool add(T* element) override
    {
        if (!element)
            throw clf::Exception("Container should be used only with classes which have parent function");
        this->append(element);
        return element->setParent(owner_);
    }

private:
    clf::Object* owner_;
};
