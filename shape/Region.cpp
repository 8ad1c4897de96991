#include "shape/Region.h"

#include "area/ConcaveHandler.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/InternalError.h"
#include "shape/Facet.h"

#include <cmath>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Region, BaseRegion)

namespace {
const QString regionTag = QStringLiteral("clf_Region");
} // namespace

Region::Region(Object* zone, const String& tag)
    : BaseRegion(zone), tag_(tag), points_(std::make_unique<NodeList>())
{
}

Region::Region(const String& tag) : tag_(tag), points_(std::make_unique<NodeList>()) {}

Region::Region() : Region(String(QStringLiteral("emptyRegion"))) {}

Region::Region(PrototypeTag tag) : BaseRegion(tag) {}

Region::~Region() = default;

bool Region::isUsable(const Member& member)
{
    return member.shape && member.shape->boundingBox().isValid();
}

unsigned Region::numPoints() const
{
    return points_ ? static_cast<unsigned>(points_->size()) : 0u;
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
        if (!member.fill)
            continue;
        if (!isUsable(member))
            return false;
        member.shape->createInternalPoints(*points_, step, evolving);
    }
    setFilled(true);
    return true;
}

ConcaveHandler* Region::concaveHandler()
{
    for (const Member& member : members())
        if (member.fill)
            return isUsable(member) ? member.shape->concaveHandler() : nullptr;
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
        if (!member.fill)
            continue;
        if (!isUsable(member))
            return;
        if (auto* facet = dynamic_cast<Facet*>(member.shape))
            facet->updateConcaveHandler();
    }
}

bool Region::createConcavePoints()
{
    clearPoints();
    if (!points_)
        points_ = std::make_unique<NodeList>();
    const geometry::Vector step = spacing();
    if (members().empty() || !members().front().shape)
        return false;
    ConcaveHandler* handler = members().front().shape->concaveHandler();
    if (!handler)
        return false;
    handler->createNodes(*points_, step.x(), step.y());
    setFilled(true);
    return true;
}

double Region::numPotentialPoints(bool scaled)
{
    double answer = 0.0;
    for (const Member& member : members()) {
        if (!member.fill)
            continue;
        if (!isUsable(member))
            return 0.0;
        const geometry::Vector r = scaled ? spacing() : resolution();
        if (member.shape->isFacet()) {
            auto* facet = dynamic_cast<Facet*>(member.shape);
            if (facet && r.x() * r.y() != 0.0) {
                answer = std::fabs(facet->area()) / (r.x() * r.y());
            } else {
                CLF_INTERNAL_ERROR(QStringLiteral(
                    "Number of potential nodes is wrong becasue the code to get the area is done for XY plane"));
                answer = 1.0;
            }
        } else {
            answer = member.shape->fillPointsNumber(r);
        }
    }
    return answer;
}

QString Region::xmlTag() const
{
    return tag_.toQString().isEmpty() ? regionTag : tag_.toQString();
}

QDomElement Region::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    if (!isClassEnabled())
        return QDomElement();
    if (!useGivenElement)
        element = document.createElement(regionTag);
    return BaseRegion::writeXml(document, element, true);
}

bool Region::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = findElement(regionTag, start);
    return BaseRegion::readXml(element.isNull() ? start : element, reportUnrecognised);
}

} // namespace clf
