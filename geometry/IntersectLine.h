#pragma once

#include "geometry/IntersectShape.h"
#include "geometry/StraightLine.h"

namespace geometry {

class IntersectPoint;

// A LINE of a DXF drawing, with its layer and its place in the line
// network. Its direction is canonical: every line runs upward, a
// horizontal one from left to right (reversed tells whether the given ends
// were swapped for that).
class IntersectLine : public StraightLine, public IntersectShape
{
public:
    IntersectLine(const Point& first, const Point& last);
    ~IntersectLine() override;

    clf::BoundingBox boundingBox() const override;
    // Moves and scales both ends; an end that lands within the tolerance of
    // the origin becomes exactly the origin.
    void moveAndScale(double dx, double dy, double factor) override;

    bool reversed() const { return reversed_; }
    int usedInLoop() const { return usedInLoop_; }
    void setUsedInLoop(int used) { usedInLoop_ = used; }
    IntersectPoint* startNode() const { return startNode_; }
    void setStartNode(IntersectPoint* node) { startNode_ = node; }
    IntersectPoint* endNode() const { return endNode_; }
    void setEndNode(IntersectPoint* node) { endNode_ = node; }

    bool isParallelTo(const IntersectLine& other) const;
    // The same two ends, in either order.
    bool sameEndPoints(const IntersectLine& other) const;
    // False when the boxes of the two lines lie so far apart that the lines
    // can neither meet nor overlap within the tolerances: the crossing and
    // the overlap need not be worked out.
    bool mayMeet(const IntersectLine& other) const;
    // Where the two lines meet: for parallel lines an end of this line that
    // lies on the other, else the crossing of the two infinite lines.
    bool intersectAt(const IntersectLine& other, Point& at) const;
    // Removes a collinear overlap with the other line; true when the other
    // line has become redundant (this line may take its ends).
    bool resolveOverlap(const IntersectLine& other);
    // Cuts this line at the node: the new first part is returned, this line
    // goes on from the node.
    IntersectLine* splitAt(IntersectPoint* node);

private:
    // Whether the point lies on this segment, within the tolerance.
    bool holds(const Point& point) const;

    int usedInLoop_ = 0;
    IntersectPoint* startNode_ = nullptr;
    IntersectPoint* endNode_ = nullptr;
    bool reversed_ = false;
};

} // namespace geometry
