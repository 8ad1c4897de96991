/*
 * Stores a position with the mask records and cumulative loading values an analysis needs at that
 * place. Two nodes are then compared: canConnectAcrossParts judges from their masks whether a
 * straight line may join them, and loadingTerms turns the differences of their cumulative values
 * into terms for the segment. The position may belong to the node or be shared with an outside
 * owner.
 */
#include "shape/Node.h"

#include "geometry/Point.h"
#include "shape/area/PartCorners.h"
#include "shape/area/PartMask.h"

#include <algorithm>

namespace clf {

Node::Node() : position_(new geometry::Point(0.0, 0.0, 0.0)) {}

Node::Node(const geometry::Point& point) : position_(new geometry::Point(point.x(), point.y(), point.z())) {}

// Setting a coordinate on such a node moves the shared point for its owner as well, and the
// destructor leaves the point alone.
Node::Node(geometry::Point* sharedPoint) : position_(sharedPoint), ownsPosition_(false) {}

// Unlike assignment, this leaves the position and the flag as they are.
void Node::copyAreaData(const Node& other)
{
    maskRecords_ = other.maskRecords_;
    loadingValue1_ = other.loadingValue1_;
    loadingValue2_ = other.loadingValue2_;
    loadingValue3_ = other.loadingValue3_;
    termRecords_ = other.termRecords_;
}

// The copy gets a point of its own even when the other node shares one, because ownsPosition_
// keeps its default of true.
Node::Node(const Node& other)
    : position_(new geometry::Point(other.x(), other.y(), other.z())),
      maskRecords_(other.maskRecords_),
      loadingValue1_(other.loadingValue1_),
      loadingValue2_(other.loadingValue2_),
      loadingValue3_(other.loadingValue3_),
      termRecords_(other.termRecords_),
      flag_(other.flag_)
{
}

Node& Node::operator=(const Node& other)
{
    if (this != &other) {
        // Coordinates are written into the existing point, so ownership does not change; if this
        // node shares its point, the shared point moves.
        position_->setCoordinates(other.x(), other.y(), other.z());
        maskRecords_ = other.maskRecords_;
        loadingValue1_ = other.loadingValue1_;
        loadingValue2_ = other.loadingValue2_;
        loadingValue3_ = other.loadingValue3_;
        termRecords_ = other.termRecords_;
        flag_ = other.flag_;
    }
    return *this;
}

Node::~Node()
{
    if (ownsPosition_)
        delete position_;
}

void Node::setX(double value)
{
    position_->setX(value);
}

double Node::x() const
{
    return position_->x();
}

void Node::setY(double value)
{
    position_->setY(value);
}

double Node::y() const
{
    return position_->y();
}

void Node::setZ(double value)
{
    position_->setZ(value);
}

double Node::z() const
{
    return position_->z();
}

bool Node::canConnectAcrossParts(const Node& node, const Node& other, const std::vector<PartCorners>& corners)
{
    // The shortest list sets the limit: sizes 3, 2 and 3 compare two parts. With none to compare
    // the answer is true.
    const std::size_t parts = std::min({node.maskRecords_.size(), other.maskRecords_.size(), corners.size()});
    for (std::size_t i = 0; i < parts; ++i) {
        const MaskRecord& a = node.maskRecords_[i];
        const MaskRecord& b = other.maskRecords_[i];
        const std::uint32_t aBeyond = maskBits(a[maskBeyond]);
        const std::uint32_t bBeyond = maskBits(b[maskBeyond]);
        const std::uint32_t aNext = maskBits(a[maskNext]);
        const std::uint32_t bNext = maskBits(b[maskNext]);
        const int part = static_cast<int>(i);
        // Both beyond one edge: the line stays outside this part.
        if (aBeyond & bBeyond)
            continue;
        // The first node is beyond an edge that the second is next to. If this direction fails,
        // the opposite one below is still tried.
        if ((aBeyond & bNext) && passesCorner(aBeyond & bNext, node, other, part, corners))
            continue;
        // With no common bit in this direction either, the line is refused: aNext 1 and bBeyond 2
        // give 0.
        if (!(bBeyond & aNext))
            return false;
        if (!passesCorner(aNext & bBeyond, node, other, part, corners))
            return false;
    }
    return true;
}

double Node::loadingTerm(const Node& other) const
{
    const double dx = other.x() - x();
    const double dy = other.y() - y();
    // Takes the area under the straight chord from the growth of the first value. From (0, 2) to
    // (4, 4) with values 0 and 15: 15 - (2 + 1) * 4 = 3. Swapping the nodes changes the sign.
    return (other.loadingValue1_ - loadingValue1_) - (y() + dy / 2.0) * dx;
}

void Node::loadingTerms(LoadMoments& result, const Node& other) const
{
    const double ax = x();
    const double ay = y();
    const double dx = other.x() - ax;
    const double dy = other.y() - ay;
    const double meanX = ax + dx / 2.0;
    const double meanY = ay + dy / 2.0;
    const double t1 = loadingTerm(other);
    // The bracket times dx is the integral of x * y along the chord, about 26.67 from (0, 2) to
    // (4, 4). Taking off meanX * t1 refers the moment to the middle of the chord.
    const double t2 = (other.loadingValue2_ - loadingValue2_) -
                      ((dy / 3.0 + ay / 2.0) * dx + ax * ay + (dy / 2.0) * ax) * dx - meanX * t1;
    // Same scheme with half the integral of y squared, about 18.67 for that chord, referred to the
    // middle height.
    const double t3 = (other.loadingValue3_ - loadingValue3_) - ((dy / 3.0 + ay) * dy + ay * ay) * (dx / 2.0) -
                      meanY * t1;
    result.clear();
    result.setForce(t1);
    result.setXMoment(t2);
    result.setYMoment(t3);
}

} // namespace clf
