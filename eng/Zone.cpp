#include "eng/Zone.h"

#include "obj/BaseRegion.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS(Zone, clf::Part)

Zone::Zone() = default;

Zone::Zone(clf::PrototypeTag tag) : Part(tag) {}

Zone::~Zone()
{
    setRegion(nullptr);
}

QString Zone::shortLabel() const
{
    return kindName().left(1) + QString::number(zoneCounter_);
}

clf::Object* Zone::region()
{
    return region_;
}

const clf::Object* Zone::region() const
{
    return region_;
}

void Zone::setRegion(clf::BaseRegion* region)
{
    if (region_ == region)
        return;
    if (region_) {
        region_->clearMembers();
        delete region_;
    }
    region_ = region;
}

QDomElement Zone::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = Part::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool Zone::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = Part::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool Zone::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = Part::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void Zone::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    Part::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace eng
