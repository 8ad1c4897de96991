#pragma once

namespace ult {

// What a vover point may sit on: a material builds its vover conditions
// for the point according to the element holding it. No model class is an
// element yet, so a point's parent is never one.
class Element {
public:
    virtual ~Element() = default;
};

// An element standing for the contact between two bodies.
class ContactElement : public Element {
};

} // namespace ult
