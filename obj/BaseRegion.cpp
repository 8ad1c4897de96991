/*
 * Region state is kept per object except for the scale factor, a single value for the whole
 * process: changing it alters what spacing() returns for every region at once, with nothing stored
 * to refresh.
 */
#include "obj/BaseRegion.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(BaseRegion, Object)

namespace {
double& scaleFactor()
{
    static double factor = 1.0;
    return factor;
}
} // namespace

BaseRegion::BaseRegion(Object* zone)
    : owner_(zone), members_(std::make_unique<std::vector<Member>>()), resolution_(1, 1, 1)
{
}

BaseRegion::BaseRegion() = default;

BaseRegion::BaseRegion(PrototypeTag tag) : Object(tag) {}

BaseRegion::~BaseRegion() = default;

void BaseRegion::add(Shape* shape, bool fill)
{
    if (!members_)
        members_ = std::make_unique<std::vector<Member>>();
    members_->push_back({shape, fill});
}

const std::vector<BaseRegion::Member>& BaseRegion::members() const
{
    static const std::vector<Member> none;
    return members_ ? *members_ : none;
}

geometry::Vector BaseRegion::spacing() const
{
    // Resolution (4, 2, 1) with factor 2 gives (2, 1, 0.5); the division works on a copy.
    geometry::Vector result = resolution_;
    result /= scaleFactor();
    return result;
}

double BaseRegion::spacingScaleFactor()
{
    return scaleFactor();
}

void BaseRegion::setSpacingScaleFactor(double factor)
{
    scaleFactor() = factor;
}

void BaseRegion::reset()
{
    // Owner and members survive; points are left to clearPoints.
    filled_ = false;
    resolution_ = geometry::Vector(1, 1, 1);
}

} // namespace clf
