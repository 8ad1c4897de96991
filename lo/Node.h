#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"
#include "shape/Node.h"

namespace clf {
class FileWriter;
}

namespace eng {
class Zone;
}

namespace ult {
class CalculationPoint;
}

namespace lo {

class Zone;

// A node of a zone's ground structure, filed in its zone: a calculation
// point at which vover lines may start or end, and the zone it lies on
// (its position). Its x, y and z are the calculation point's.
//
// A node owns the calculation point it made for itself, never one it was
// given: nodes copied into adjacent zones share their source's point,
// which outlives them.
class Node : public clf::Object, public clf::Node
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Node)

public:
    // Without a point the node makes and owns a new one at the origin.
    explicit Node(ult::CalculationPoint* point = nullptr);
    explicit Node(clf::PrototypeTag tag);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    static void declareAttributes();

    virtual clf::XmlIOList* memberList() { return nullptr; }
    // The node's parent as a zone; null when it is none. Resolved when the
    // parent is set: the violation check asks for it on every candidate.
    virtual Zone* zone();
    virtual const Zone* zone() const;
    // Hands the writer the node's point with the size 0.01.
    virtual bool drawPoint(clf::FileWriter* writer);
    virtual void nodeHook1() {}
    virtual void nodeHook2() {}
    virtual void nodeHook3() {}
    virtual void nodeHook4(Zone* zone) { Q_UNUSED(zone) }
    virtual bool nodeFlag() const { return false; }

    // Fixed at construction (null for a prototype).
    ult::CalculationPoint* calculationPoint() const { return point_; }
    // A second point at the same place, which some analyses add; none here.
    virtual ult::CalculationPoint* extraCalculationPoint() { return nullptr; }
    virtual const ult::CalculationPoint* extraCalculationPoint() const { return nullptr; }
    eng::Zone* position() const { return position_; }
    void setPosition(eng::Zone* zone) { position_ = zone; }
    bool needsExtraPoint() const { return needsExtraPoint_; }
    void setNeedsExtraPoint(bool needs) { needsExtraPoint_ = needs; }
    bool ownsCalculationPoint() const { return ownedPoint_ != nullptr; }

    // Whether both nodes lie on one boundary of the structure; a shared
    // boundary of two vertices must also be adjacent to zone when given.
    bool onSameBoundary(const Node* other, const eng::Zone* zone) const;

protected:
    void parentChanged() override;

private:
    ult::CalculationPoint* point_ = nullptr;
    ult::CalculationPoint* ownedPoint_ = nullptr;
    // The parent the zone was resolved from: a parent cleared or replaced
    // without notice is resolved afresh.
    const clf::Object* zoneParent_ = nullptr;
    Zone* zone_ = nullptr;
    eng::Zone* position_ = nullptr;
    bool needsExtraPoint_ = false;
};

} // namespace lo
