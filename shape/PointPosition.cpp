/*
 * Records how a point lies relative to two references and puts it back there after they move. The
 * constructor classifies the layout once into a type and its measures; updatePercentagePoint later
 * combines these with the current reference coordinates and does not classify again. The free
 * functions manage a container of such positions: create, append, recompute by shape, delete. A
 * position and its container point at each other, so the destructor takes the position out of the
 * container unless detach has cut the link first.
 */
#include "shape/PointPosition.h"

#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "shape/Point.h"
#include "shape/Shape.h"

#include <cmath>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(PointPosition, ::clf::Object)

namespace {

QString address(const void* pointer)
{
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(pointer), 0, 16);
}

// An angle of 0 or pi at a reference means that P is in line with A and B, where a triangle has no
// height to rebuild P from.
bool straight(double angle)
{
    return compareWithTolerance(angle, "==", 0.0) || compareWithTolerance(angle, "==", pi);
}
} // namespace

PointPosition::PointPosition(Point* point, Point* first, Point* second, bool keepY, Shape* shape,
                             Container<PointPosition>* container, const bool& moveZ)
    : point_(point), first_(first), second_(second), keepY_(keepY), shape_(shape), container_(container),
      moveZ_(moveZ)
{
    classify();
}

PointPosition::PointPosition(PrototypeTag tag) : Object(tag) {}

PointPosition::~PointPosition()
{
    if (!container_)
        return;
    // An exception leaving a destructor would end the program, so a failed removal is reported
    // instead.
    try {
        removePointPosition(container_, this);
    } catch (...) {
        CLF_INTERNAL_ERROR(QStringLiteral("This PointPosition %1 was attached to corrupted Shape %2")
                               .arg(address(this), address(container_)));
    }
}

// The tests go from the special layouts to the general one: on the segment, square to an end, in
// line beyond it, then a free triangle. With a point missing the defaults remain: Percentage, -1
// and zero measures.
void PointPosition::classify()
{
    type_ = Percentage;
    percentage_ = -1.0;
    measure1_ = 0.0;
    measure2_ = 0.0;
    side_ = false;
    if (!point_ || !first_ || !second_)
        return;
    const geometry::Point& p = *point_;
    const geometry::Point& a = *first_;
    const geometry::Point& b = *second_;
    // Coinciding references give no direction: P is kept where it is.
    if (!(a == b)) {
        double atA = 0.0;
        double atB = 0.0;
        if (p.isOnSegment(a, b, true)) {
            type_ = Percentage;
        } else if (p.distanceToEnds(a, b, atA, atB)) {
            type_ = Perpendicular;
            measure1_ = atA;
            measure2_ = atB;
        } else {
            const double alpha = a.angleAt(p, b);
            const double beta = b.angleAt(a, p);
            if (straight(alpha) || straight(beta)) {
                type_ = Percentage;
            } else {
                type_ = AlignOnTriangle;
                measure1_ = alpha;
                measure2_ = beta;
            }
        }
    }
    // Coinciding references arrive here too; percentageAlong answers 0 for them instead of
    // dividing by zero.
    if (type_ == Percentage) {
        percentage_ = percentageAlong(a, b, p);
        return;
    }
    // Right of A→B is the side operation's first answer.
    side_ = p.side(b - a, a) != 0;
}

void PointPosition::updatePercentagePoint(const bool& quiet)
{
    if (!enabled_)
        return;
    if (!point_)
        return;
    if (!first_ || !second_) {
        if (!quiet)
            point_->update();
        return;
    }
    const geometry::Point& a = *first_;
    const geometry::Point& b = *second_;
    if (!(a == b)) {
        switch (type_) {
        case Percentage: {
            const double t = percentage_;
            const double x = b.x() + (a.x() - b.x()) * t;
            const double y = keepY_ ? point_->y() : b.y() + (a.y() - b.y()) * t;
            const double z = moveZ_ ? b.z() + (a.z() - b.z()) * t : point_->z();
            point_->setCoordinates(x, y, z);
            break;
        }
        case AlignOnTriangle: {
            // The flags keepY_ and moveZ_ act in the Percentage case alone. Here P keeps its own
            // z, while the perpendicular case below takes z from the foot.
            geometry::Point apex(point_->x(), point_->y(), point_->z());
            point_->alignOnTriangle(apex, a, measure1_, b, measure2_, side_);
            point_->setCoordinates(apex.x(), apex.y(), point_->z());
            break;
        }
        case Perpendicular: {
            geometry::Point foot;
            point_->alignPerpendicular(foot, a, measure1_, b, measure2_, side_);
            point_->setCoordinates(foot.x(), foot.y(), foot.z());
            break;
        }
        default:
            CLF_INTERNAL_ERROR(QStringLiteral("Unknown PointPosition type"));
            break;
        }
    }
    if (shape_)
        shape_->update();
    point_->update();
}

void PointPosition::detach()
{
    first_ = nullptr;
    second_ = nullptr;
    container_ = nullptr;
    percentage_ = -1.0;
    measure1_ = 0.0;
    measure2_ = 0.0;
}

// The position deletes itself here and its destructor then edits the container, so a caller must
// not touch the object afterwards or rely on an index into that container.
void PointPosition::removeObject(Object* object)
{
    if (object && point_ && dynamic_cast<Point*>(object) == point_)
        delete this;
}

// The result is 1 at A and 0 at B, and leaves that range beyond the ends. With A = (0,0), B =
// (10,0) and P = (15,0) it is (15 - 10) / (0 - 10) = -0.5; once B moves to (20,0), P goes to x =
// 20 + (0 - 20) * -0.5 = 30.
double percentageAlong(const geometry::Point& a, const geometry::Point& b, const geometry::Point& p)
{
    if (compareWithTolerance(a.x(), "!=", b.x()))
        return (p.x() - b.x()) / (a.x() - b.x());
    if (compareWithTolerance(a.y(), "!=", b.y()))
        return (p.y() - b.y()) / (a.y() - b.y());
    if (compareWithTolerance(a.z(), "!=", b.z()))
        return (p.z() - b.z()) / (a.z() - b.z());
    return 0.0;
}

void pointAtPercentage(const geometry::Point& a, const geometry::Point& b, geometry::Point& q, double t)
{
    q.setCoordinates(b.x() + t * (a.x() - b.x()), b.y() + t * (a.y() - b.y()), b.z() + t * (a.z() - b.z()));
}

Container<PointPosition>* createPositionPoints(Object* owner)
{
    return new Container<PointPosition>(owner, String(QStringLiteral("positionPoints")), false);
}

PointPosition* addPointPosition(Container<PointPosition>* container, Point* a, Point* b, Point* p, Shape* shape,
                                bool keepY, bool enabled)
{
    if (!container)
        return nullptr;
    // P therefore keeps its own z when a percentage position made here is recomputed.
    const bool moveZ = false;
    auto* position = new PointPosition(p, a, b, keepY, shape, container, moveZ);
    container->add(position);
    position->setEnabled(enabled);
    return position;
}

void removePointPosition(Container<PointPosition>* container, PointPosition* position)
{
    if (container && position)
        container->remove(position);
}

void deletePositionPoints(Container<PointPosition>* container)
{
    if (!container)
        return;
    // The count can be read once because detach stops the destructor from removing entries;
    // otherwise the container would shrink under the index.
    const int count = container->count();
    for (int i = 0; i < count; ++i) {
        PointPosition* position = container->at(i);
        if (!position)
            continue;
        position->detach();
        delete position;
    }
    container->clear();
}

void updatePositionPoints(Container<PointPosition>* container, Shape* shape)
{
    if (!container)
        return;
    for (int i = 0; i < container->count(); ++i) {
        PointPosition* position = container->at(i);
        if (position && (!shape || position->shape() == shape))
            position->updatePercentagePoint(false);
    }
}

} // namespace clf
