#pragma once

#include "kernelObj/ObjectClass.h"

namespace lo {

class Zone;

// A node of a zone's ground structure, filed in its zone.
class Node : public clf::Object
{
    CLF_OBJECT_CLASS(Node)

public:
    Node();
    explicit Node(clf::PrototypeTag tag);
    Node(const Node&) = delete;
    ~Node() override;

    static void declareAttributes() {}

    // The node's parent as a zone; null when it is none.
    Zone* zone() const;
};

} // namespace lo
