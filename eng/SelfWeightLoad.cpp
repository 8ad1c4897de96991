/*
 * Ties a load to one zone and derives its location text and its equality from that zone. The zone
 * pointer is registered as the attribute "affectedZone", through which a file can set it.
 */
#include "eng/SelfWeightLoad.h"

#include "att/XmlAttrib.h"
#include "eng/Zone.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(SelfWeightLoad, Load)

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
    // zoneLabel is asked without a zone too; a null label becomes an empty text.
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

} // namespace eng
