#include "eng/CalculationPoint.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS(CalculationPoint, clf::Point)

CalculationPoint::CalculationPoint() = default;

CalculationPoint::CalculationPoint(double x, double y, double z) : clf::Point(x, y, z) {}

CalculationPoint::CalculationPoint(clf::PrototypeTag tag) : clf::Point(tag) {}

CalculationPoint::~CalculationPoint() = default;

QDomElement CalculationPoint::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    if (!isClassEnabled())
        return QDomElement();
    const QDomElement base = clf::Point::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool CalculationPoint::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = clf::Point::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool CalculationPoint::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = clf::Point::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void CalculationPoint::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    clf::Point::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace eng
