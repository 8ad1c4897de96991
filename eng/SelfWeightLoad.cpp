#include "eng/SelfWeightLoad.h"

#include "att/XmlAttrib.h"
#include "eng/Zone.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS(SelfWeightLoad, Load)

SelfWeightLoad::SelfWeightLoad(LoadInfo* info, Zone* zone) : zone_(zone)
{
    setInfo(info);
}

SelfWeightLoad::SelfWeightLoad(clf::PrototypeTag tag) : Load(tag) {}

SelfWeightLoad::~SelfWeightLoad() = default;

void SelfWeightLoad::declareAttributes()
{
    classRecord().attributes.xml.append(new clf::XmlAttributePointerDirect<SelfWeightLoad, Zone>(
        &SelfWeightLoad::zone_, QStringLiteral("affectedZone")));
}

QString SelfWeightLoad::locationText() const
{
    const QString label = zoneLabel(zone_);
    return label.isNull() ? QStringLiteral("") : label;
}

QString SelfWeightLoad::valueText() const
{
    return QStringLiteral("Self Weight");
}

bool SelfWeightLoad::operator==(const SelfWeightLoad& other) const
{
    return !Load::operator!=(other) && zone_ == other.zone_;
}

QDomElement SelfWeightLoad::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = Load::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool SelfWeightLoad::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = Load::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool SelfWeightLoad::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = Load::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void SelfWeightLoad::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    Load::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace eng
