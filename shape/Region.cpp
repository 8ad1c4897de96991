/*
 * Fills a region's point list from its member shapes, either shape by shape at a given spacing or
 * through a concave handler, and estimates how large a fill would be. Both fills empty the list
 * first, let the shape code append to it, and mark the region as filled only once they reach the
 * end. Included members go through usableShape(), and the first one that fails ends the operation
 * instead of being skipped.
 */
#include "shape/Region.h"

#include "clfbase/InternalError.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Facet.h"
#include "shape/area/ConcaveHandler.h"

#include <cmath>

namespace clf {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(Region, BaseRegion)

namespace {
const QString regionTag = QStringLiteral("clf_Region");
} // namespace

Region::Region(Object* zone, const String& tag)
    : BaseRegion(zone), tag_(tag), points_(std::make_unique<NodeList>())
{
}

Region::Region(const String& tag) : tag_(tag), points_(std::make_unique<NodeList>()) {}

Region::Region() : Region(String(QStringLiteral("emptyRegion"))) {}

// A prototype gets no point list, which is why the methods below test points_ before they use it.
Region::Region(PrototypeTag tag) : BaseRegion(tag) {}

// The points go before the base deletes the members that made them.
Region::~Region()
{
    clearPoints();
}

Shape* Region::usableShape(const Member& member)
{
    auto* shape = dynamic_cast<Shape*>(member.object);
    return shape && shape->boundingBox().isValid() ? shape : nullptr;
}

geometry::Vector Region::spacing() const
{
    // A larger scale factor gives a denser fill: resolution 2 along an axis with factor 4 makes
    // steps of 0.5.
    geometry::Vector step = resolution();
    step /= spacingScaleFactor();
    return step;
}

int Region::numPoints() const
{
    return points_ ? static_cast<int>(points_->size()) : 0;
}

void Region::clearPoints()
{
    if (points_)
        points_->deleteAll();
}

bool Region::createInternalPoints(bool evolving)
{
    clearPoints();
    if (!points_)
        points_ = std::make_unique<NodeList>();
    const geometry::Vector step = spacing();
    for (const Member& member : members()) {
        if (!member.included)
            continue;
        Shape* shape = usableShape(member);
        // On false, the points of the members before this one are still in the list and
        // setFilled() has not been called.
        if (!shape)
            return false;
        shape->createInternalPoints(*points_, step, evolving);
    }
    setFilled(true);
    return true;
}

ConcaveHandler* Region::concaveHandler()
{
    for (const Member& member : members())
        if (member.included) {
            Shape* shape = usableShape(member);
            return shape ? shape->concaveHandler() : nullptr;
        }
    return nullptr;
}

void Region::reset()
{
    BaseRegion::reset();
    clearPoints();
}

void Region::updateConcaveHandlers()
{
    for (const Member& member : members()) {
        if (!member.included)
            continue;
        Shape* shape = usableShape(member);
        if (!shape)
            return;
        if (auto* facet = dynamic_cast<Facet*>(shape))
            facet->updateConcaveHandler();
    }
}

bool Region::createConcavePoints()
{
    clearPoints();
    if (!points_)
        points_ = std::make_unique<NodeList>();
    const geometry::Vector step = spacing();
    // The first member is taken whether or not it is flagged as included.
    auto* shape = members().empty() ? nullptr : dynamic_cast<Shape*>(members().front().object);
    if (!shape)
        return false;
    ConcaveHandler* handler = shape->concaveHandler();
    if (!handler)
        return false;
    // Only the x and y steps reach the handler; the z step plays no part.
    handler->createNodes(*points_, step.x(), step.y());
    setFilled(true);
    return true;
}

double Region::numPotentialPoints(bool scaled)
{
    double answer = 0.0;
    for (const Member& member : members()) {
        if (!member.included)
            continue;
        Shape* shape = usableShape(member);
        if (!shape)
            return 0.0;
        const geometry::Vector r = scaled ? spacing() : resolution();
        if (shape->isFacet()) {
            auto* facet = dynamic_cast<Facet*>(shape);
            if (facet && r.x() * r.y() != 0.0) {
                // fabs keeps the estimate positive for a facet with a signed area: -12 with steps
                // 2 and 3 gives 12 / 6 = 2 points.
                answer = std::fabs(facet->area()) / (r.x() * r.y());
            } else {
                CLF_INTERNAL_ERROR(QStringLiteral(
                    "Number of potential nodes is wrong becasue the code to get the area is done for XY plane"));
                answer = 1.0;
            }
        } else {
            answer = shape->fillPointsNumber(r);
        }
    }
    return answer;
}

const Object* Region::thisObject() const
{
    return kernelHooks().partOfRegion(this);
}

Object* Region::thisObject()
{
    return kernelHooks().partOfRegion(this);
}

QString Region::xmlTag() const
{
    return tag_.toQString().isEmpty() ? regionTag : tag_.toQString();
}

} // namespace clf
