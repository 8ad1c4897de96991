/*
 * Keeps a region's list of member objects and answers whether a point belongs to the region by
 * combining the position codes of the members that are shapes. Included members speak for a point
 * and excluded ones can veto it. The region owns the listed objects until clearMembers drops them.
 * Its resolution is reached through the same setters from code, the property attributes and XML,
 * while one spacing factor is shared by all regions.
 */
#include "shape/BaseRegion.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/Shape.h"

#include <cmath>

namespace clf {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(BaseRegion, Object)

namespace {

// A function-local static is set up on first use, so it is ready even for a caller that runs
// during static initialisation.
double& spacingFactor()
{
    static double factor = 1.0;
    return factor;
}

// Zero passes. When a value is refused, the setters leave the old component as it was and report
// nothing.
bool isUsableResolution(double value)
{
    return !std::isnan(value) && value >= 0.0;
}

} // namespace

BaseRegion::BaseRegion(Object* zone) : zone_(zone), resolution_(1.0, 1.0, 1.0) {}

BaseRegion::BaseRegion() = default;

BaseRegion::BaseRegion(PrototypeTag tag) : Object(tag) {}

BaseRegion::~BaseRegion()
{
    // The list is copied and emptied before anything is deleted, so code that runs during a
    // deletion and looks at this region finds no members, and cannot change the vector being
    // walked.
    const std::vector<Member> members = members_;
    members_.clear();
    for (const Member& member : members)
        if (member.object)
            member.object->deleteObject();
}

void BaseRegion::declareAttributes()
{
    // The resolution goes through its setters, so their check applies to edited and read values
    // alike. The filled flag can only be viewed as a property, whereas XML reaches the field
    // directly, as its setter is protected. The XML names belong to the stored format, so renaming
    // one cuts the code off from files already written.
    AttributeSets& sets = classRecord().attributes;
    sets.pe.append(new PEAttributeReadOnly<BaseRegion, bool>(&BaseRegion::isFilled, QStringLiteral("Filled"),
                                                             QString(), QString()));
    sets.pe.append(new PEAttribute<BaseRegion, double>(&BaseRegion::resX, &BaseRegion::setResX,
                                                       QStringLiteral("Resolution: x"), QString(),
                                                       QStringLiteral("Nodal resolution in the x-direction")));
    sets.pe.append(new PEAttribute<BaseRegion, double>(&BaseRegion::resY, &BaseRegion::setResY,
                                                       QStringLiteral("Resolution: y"), QString(),
                                                       QStringLiteral("Nodal resolution in the y-direction")));
    sets.pe.append(new PEAttribute<BaseRegion, double>(&BaseRegion::resZ, &BaseRegion::setResZ,
                                                       QStringLiteral("Resolution: z"), QString(),
                                                       QStringLiteral("Nodal resolution in the z-direction")));
    sets.xml.append(new XmlAttribute<BaseRegion, double>(&BaseRegion::resX, &BaseRegion::setResX,
                                                         QStringLiteral("ResX")));
    sets.xml.append(new XmlAttribute<BaseRegion, double>(&BaseRegion::resY, &BaseRegion::setResY,
                                                         QStringLiteral("ResY")));
    sets.xml.append(new XmlAttribute<BaseRegion, double>(&BaseRegion::resZ, &BaseRegion::setResZ,
                                                         QStringLiteral("ResZ")));
    sets.xml.append(new XmlAttributeDirect<BaseRegion, bool>(&BaseRegion::isFilled_, QStringLiteral("isFilled")));
}

double BaseRegion::spacingScaleFactor()
{
    return spacingFactor();
}

void BaseRegion::setSpacingScaleFactor(double factor)
{
    spacingFactor() = factor;
}

void BaseRegion::add(Object* object, bool included)
{
    // The region takes over the object, and a null entry is tolerated. An object may be listed
    // only once, since the destructor calls deleteObject for each entry.
    members_.push_back({object, included});
}

void BaseRegion::reset()
{
    // Members, zone and the shared spacing factor stay as they are, and points are not removed
    // here; clearPoints is a separate call.
    isFilled_ = false;
    resolution_ = geometry::Vector(1.0, 1.0, 1.0);
}

void BaseRegion::setResX(const double& value)
{
    if (isUsableResolution(value))
        resolution_.setX(value);
}

void BaseRegion::setResY(const double& value)
{
    if (isUsableResolution(value))
        resolution_.setY(value);
}

void BaseRegion::setResZ(const double& value)
{
    if (isUsableResolution(value))
        resolution_.setZ(value);
}

bool BaseRegion::check(const Line* line, bool skip)
{
    const Point* first = line ? line->firstPoint() : nullptr;
    const Point* last = line ? line->lastPoint() : nullptr;
    if (!first || !last) {
        // Without end points there is no segment: as for no excluded member.
        CLF_INTERNAL_ERROR(QStringLiteral("This function does not work yet!!"));
        return true;
    }
    return check(static_cast<const geometry::Point&>(*first), static_cast<const geometry::Point&>(*last), skip);
}

bool BaseRegion::check(const geometry::Point& a, const geometry::Point& b, bool skip)
{
    CLF_INTERNAL_ERROR(QStringLiteral("This function does not work yet!!"));
    if (skip)
        return true;
    int code = 0;
    for (const Member& member : members_)
        if (!member.included)
            if (const auto* shape = dynamic_cast<const Shape*>(member.object))
                code |= shape->positionToSegment(&a, &b);
    return (code & (2 | 4)) == 0;
}

bool BaseRegion::containsPoint(double x, double y, double z, const Shape* shape) const
{
    // With a shape given, the member list is not consulted, so excluded members do not count in
    // this case.
    if (shape)
        return shape->isInternal(geometry::Point(x, y, z));
    int code = 0;
    for (const Member& member : members_) {
        const auto* memberShape = dynamic_cast<const Shape*>(member.object);
        // Null entries and objects that are not shapes end up here and have no say.
        if (!memberShape)
            continue;
        const int position = memberShape->positionToPoint(x, y, z);
        // An excluded member with bit 1 set settles the answer at once, wherever it stands in the
        // list; its other bits are ignored.
        if (!member.included) {
            if (position & 1)
                return false;
            continue;
        }
        code |= position;
    }
    // The included members' codes are merged, so one with bit 4 overrules another with bit 1.
    // Codes 1 and 2 merge to 3 and give true; 1 and 4 merge to 5 and give false. Without included
    // shapes the code stays 0 and the point is outside.
    return (code & 1) && !(code & 4);
}

bool BaseRegion::containsPoint(const geometry::Point& point, const Shape* shape) const
{
    return containsPoint(point.x(), point.y(), point.z(), shape);
}

void BaseRegion::showVisual()
{
    // The included flag plays no part here, so cut-out members are shown as well.
    for (const Member& member : members_)
        if (member.object)
            member.object->showVisual();
}

void BaseRegion::hideVisual()
{
    // Covers the same members as showVisual, so that the two undo each other over an unchanged
    // list.
    for (const Member& member : members_)
        if (member.object)
            member.object->hideVisual();
}

} // namespace clf
