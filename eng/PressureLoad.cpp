/*
 * Ties a load to one zone and answers everything about its place from that zone: the location
 * label, the shape to draw on and the display to refresh. The value text is formatted afresh from
 * the load's downward force, so no text is stored. The scene object is made on first request and
 * then kept.
 */
#include "eng/PressureLoad.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "eng/EngineHooks.h"
#include "eng/Zone.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/UnitTable.h"
#include "shape/BaseRegion.h"
#include "shape/Shape.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(PressureLoad, Load)

namespace {

constexpr int pressureDimension = 8;

} // namespace

PressureLoad::PressureLoad() = default;

PressureLoad::PressureLoad(LoadInfo* info, Zone* zone) : zone_(zone)
{
    setInfo(info);
}

PressureLoad::PressureLoad(clf::PrototypeTag tag) : Load(tag) {}

PressureLoad::PressureLoad(const PressureLoad& other) : Load(other), level_(other.level_), zone_(other.zone_) {}

PressureLoad::~PressureLoad() = default;

void PressureLoad::declareAttributes()
{
    clf::AttributeSets& sets = classRecord().attributes;
    // Bound to the virtual text, so a derived load shows its own value.
    sets.pe.append(new clf::PEAttributeReadOnly<PressureLoad, QString>(
        [](PressureLoad& load) { return load.valueText(); }, QStringLiteral("Value (#P)"), QStringLiteral("A0"),
        QStringLiteral("Pressure load (positive downward)")));
    sets.xml.append(new clf::XmlAttributePointerDirect<PressureLoad, Zone>(&PressureLoad::zone_,
                                                                         QStringLiteral("affectedZone")));
}

clf::Shape* PressureLoad::affectedShape() const
{
    if (!zone_)
        return nullptr;
    // The casts serve as tests: a region or first member of another type gives null, so callers
    // must check the result.
    const auto* region = dynamic_cast<const clf::BaseRegion*>(zone_->region());
    if (!region || region->numShapes() < 1)
        return nullptr;
    return dynamic_cast<clf::Shape*>(region->shape(0));
}

QString PressureLoad::locationText() const
{
    return zoneLabel(zone_);
}

QString PressureLoad::valueText() const
{
    return clf::UnitTable::instance().formatValue(fzDownward(), pressureDimension, 1.0, 'g', 6);
}

bool PressureLoad::operator==(const PressureLoad& other) const
{
    // The base comparison is used through its inequality; zones are compared by address, so equal
    // but separate zones differ.
    return !Load::operator!=(other) && zone_ == other.zone_;
}

void PressureLoad::update()
{
    Load::update();
    if (zone_)
        zone_->refreshDisplay();
}

so::Base* PressureLoad::sceneObject()
{
    // A key field of -2 stops the creation here, but an object that already exists is still
    // returned.
    if (!hasSceneObject() && keyField() != -2)
        createSceneObject();
    return Object::sceneObject();
}

void PressureLoad::createSceneObject()
{
    // The first test keeps an existing object from being replaced when this is called directly.
    if (hasSceneObject() || !clf::kernelHooks().sceneObjectsEnabled())
        return;
    setSceneObjectPointer(engineHooks().createPressureLoadSceneObject(this));
}

} // namespace eng
