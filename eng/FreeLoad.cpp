/*
 * Manages the position points that a load owns, using the XML child list of a class level as the
 * record of ownership. Points enter it through createOwnedPoint or, from a file, readOwnedPoints,
 * and leave through releaseOwnedPoints. The level is a parameter, so a derived class can keep its
 * points in its own.
 */
#include "eng/FreeLoad.h"

#include "att/XmlAttrib.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Prototype.h"
#include "shape/Point.h"

#include <memory>

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(FreeLoad, Load)

FreeLoad::FreeLoad() = default;

FreeLoad::FreeLoad(clf::PrototypeTag tag) : Load(tag) {}

FreeLoad::~FreeLoad() = default;

void FreeLoad::declareAttributes()
{
    classRecord().attributes.xml.append(
        new clf::XmlAttributeDirect<FreeLoad, double>(&FreeLoad::value_, QStringLiteral("value")));
}

clf::Point* FreeLoad::createOwnedPoint(clf::ClassLevel& level, const geometry::Point& position)
{
    if (clf::kernelHooks().isReadingFile())
        return nullptr;
    auto* point = new clf::Point(position);
    level.xmlChildren().append(point);
    point->setParent(parent());
    return point;
}

void FreeLoad::releaseOwnedPoints(clf::ClassLevel& level)
{
    // A copy, because removeAll below changes the level's own list during the loop.
    const clf::XmlIOList children = level.xmlChildren();
    for (clf::XmlIO* child : children) {
        if (auto* point = dynamic_cast<clf::Point*>(child)) {
            level.xmlChildren().removeAll(child);
            point->deleteObject();
        }
    }
}

void FreeLoad::readOwnedPoints(clf::ClassLevel& level, const QDomElement& element)
{
    // Starts at the second child element; LineLoad::readXml hands the first to FreeLoad::readXml.
    for (QDomElement child = element.firstChildElement().nextSiblingElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // A tag clf_Point becomes the class name clf::Point. The unique_ptr destroys an object
        // that turns out to be no point.
        std::unique_ptr<clf::Object> object(
            clf::Prototype::create(QString(child.tagName()).replace(QLatin1String("_"), QLatin1String("::"))));
        auto* point = dynamic_cast<clf::Point*>(object.get());
        if (!point)
            continue;
        point->readXml(child, true);
        level.xmlChildren().append(point);
        // From here on the level's list holds the point.
        object.release();
    }
}

bool FreeLoad::holdsPoint(const clf::ClassLevel& level, const clf::Point* point)
{
    if (!point)
        return false;
    for (clf::XmlIO* child : const_cast<clf::ClassLevel&>(level).xmlChildren())
        if (dynamic_cast<clf::Point*>(child) == point)
            return true;
    return false;
}

} // namespace eng
