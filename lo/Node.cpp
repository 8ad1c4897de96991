/*
 * Joins a kernel object and a shape node around one calculation point. The zone is resolved from
 * the parent and cached, and boundary questions are answered from the positions of two nodes.
 */
#include "lo/Node.h"

#include "lo/Zone.h"

#include "ult/CalculationPoint.h"

#include "att/PEAttributePointer.h"
#include "clfbase/FileWriter.h"
#include "clfbase/InternalError.h"

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(lo::Node, clf::Object)

namespace lo {

namespace {

geometry::Point* pointOrNew(ult::CalculationPoint* point)
{
    return point ? point : new ult::CalculationPoint();
}

} // namespace

Node::Node(ult::CalculationPoint* point)
    : clf::Node(pointOrNew(point))
    , point_(static_cast<ult::CalculationPoint*>(positionPointer()))
{
    // Only a point made by pointOrNew is recorded here, so the destructor deletes nothing that was
    // given.
    if (!point)
        ownedPoint_ = point_;
}

Node::Node(clf::PrototypeTag tag)
    : clf::Object(tag)
{
}

Node::~Node() { delete ownedPoint_; }

void Node::declareAttributes()
{
    auto* point = new clf::PEAttributePointerReadOnly<Node, ult::CalculationPoint>(
        &Node::calculationPoint, QStringLiteral("Calculation Point"), QString(), QString());
    classAttributes().pe.append(point);
}

Zone* Node::zone()
{
    clf::Object* own = parent();
    // When the parent is no longer the one the cache was made from, the cast is done afresh and
    // the cache left as it is.
    return own == zoneParent_ ? zone_ : dynamic_cast<Zone*>(own);
}

const Zone* Node::zone() const
{
    const clf::Object* own = parent();
    return own == zoneParent_ ? zone_ : dynamic_cast<const Zone*>(own);
}

void Node::parentChanged()
{
    clf::Object::parentChanged();
    zoneParent_ = parent();
    zone_ = dynamic_cast<Zone*>(parent());
}

bool Node::drawPoint(clf::FileWriter* writer)
{
    return writer && writer->drawPoint(clf::Node::position(), 0.01);
}

bool Node::onSameBoundary(const Node* other, const eng::Zone* zone) const
{
    const eng::Zone* own = position_;
    const eng::Zone* theirs = other ? other->position_ : nullptr;
    // One shared position settles it, unless its kind is 3: that case matches no test below and
    // ends as false.
    if (own && own == theirs && own->kind() != 3)
        return true;
    // A null other takes this path too, since its position counts as null.
    if (!own || !theirs) {
        CLF_INTERNAL_ERROR(QStringLiteral("This node is using NULL position!"));
        return false;
    }
    if (own->kind() == 1 && theirs->kind() == 1) {
        eng::Zone* found = nullptr;
        return own->sharedBoundary(theirs, zone, &found);
    }
    // A mixed pair is put to the position of kind 1, whichever node holds it, so the order of the
    // nodes does not matter.
    if (own->kind() == 1 && theirs->kind() == 2)
        return own->isAdjacentBody(theirs);
    if (own->kind() == 2 && theirs->kind() == 1)
        return theirs->isAdjacentBody(own);
    return false;
}

} // namespace lo
