#pragma once

#include "att/XmlAttrib.h"
#include "shape/Point.h"

namespace eng {

// A point reference of a free load: the kernel resolves the key (asking
// about a missing one); a point that the load did not read inside its own
// element, or holds already through its other reference, counts as an
// object of another class and leaves the reference empty.
template <class C>
class OwnedPointReference : public clf::XmlAttributePointerDirect<C, clf::Point>
{
public:
    OwnedPointReference(clf::Point* C::*member, const QString& name)
        : clf::XmlAttributePointerDirect<C, clf::Point>(member, name), member_(member)
    {
    }

    void setXmlVal(const clf::Base* object, const clf::Variant& value, bool notify) override
    {
        C* load = this->owner(object);
        if (!load)
            return;
        load->*member_ = nullptr;
        clf::XmlAttributePointerDirect<C, clf::Point>::setXmlVal(object, value, notify);
        clf::Point* read = load->*member_;
        load->*member_ = nullptr;
        if (read && load->canOwnPoint(read))
            load->*member_ = read;
    }

private:
    clf::Point* C::*member_;
};

} // namespace eng
