// The layout-optimisation project's DXF import: the conversion and the
// properties that the drawing's layer names spell out.
#include "lo/Project.h"

#include "lo/DxfConverter.h"

#include "dxf/EntityList.h"
#include "eng/AttachedLoad.h"
#include "eng/Zone.h"
#include "obj/BaseSupport.h"
#include "shape/BaseRegion.h"

#include <cmath>
#include <memory>

namespace lo {

namespace {

// The support type "Customized".
constexpr int customizedSupport = 5;

// A part that is no number, or none that is finite, reads as 0.
double numberIn(const QString& part)
{
    bool ok = false;
    const double value = part.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Expects upper case, which the caller has already produced with toUpper().
bool isAxis(const QString& part)
{
    return part == QLatin1String("X") || part == QLatin1String("Y") || part == QLatin1String("Z");
}

} // namespace

bool Project::convertDxf(const std::any& entities)
{
    // The pointer form of any_cast gives null for a different content type instead of throwing, so
    // an empty any, another type and a null list all end with nothing imported.
    const auto* held = std::any_cast<std::shared_ptr<dxf::EntityList>>(&entities);
    if (!held || !*held)
        return true;
    DxfConverter converter;
    if (!converter.prepareImport(**held))
        return true;
    return converter.convert(**held, this);
}

// Names are applied in list order, so when two of them set the same value the later one wins.
// Keywords and axes match in either case; a name without an underscore or with an unknown keyword
// changes nothing.
void Project::applyLayerProperties(eng::Zone* zone, const QStringList& layerNames)
{
    if (!zone)
        return;
    for (const QString& name : layerNames) {
        // Empty parts keep their place: "SUPPORT__X" gives "SUPPORT", "" and "X", so the axis is
        // empty and no direction is fixed.
        const QStringList parts = name.split(QLatin1Char('_'), Qt::KeepEmptyParts);
        if (parts.size() < 2)
            continue;
        const QString keyword = parts[0].toUpper();
        const QString axis = parts[1].toUpper();
        if (keyword == QLatin1String("SUPPORT")) {
            // The type is set before the support is fetched, and even when the axis is none of X,
            // Y and Z.
            zone->setSupportTypeIndex(customizedSupport);
            clf::BaseSupport* support = zone->support();
            if (!support)
                continue;
            if (axis == QLatin1String("X"))
                support->fixX();
            else if (axis == QLatin1String("Y"))
                support->fixY();
            else if (axis == QLatin1String("Z"))
                support->fixZ();
        } else if (keyword == QLatin1String("RESOLUTION")) {
            auto* region = dynamic_cast<clf::BaseRegion*>(zone->region());
            if (parts.size() >= 3 && isAxis(axis) && region)
                region->setResX(numberIn(parts[2]));
        } else if (keyword == QLatin1String("FX") || keyword == QLatin1String("FY")
                   || keyword == QLatin1String("FZ")) {
            // A zone without a load has no force to set.
            Container<eng::AttachedLoad>* loads = zone->loads();
            if (!loads || loads->count() == 0 || !loads->at(0))
                continue;
            eng::AttachedLoad* load = loads->at(0);
            // "FZ_-10" splits into "FZ" and "-10", the sign staying with the number, so the first
            // load gets Fz = -10. Further loads of the zone are left alone.
            const double value = numberIn(parts[1]);
            if (keyword == QLatin1String("FX"))
                load->setFx(value);
            else if (keyword == QLatin1String("FY"))
                load->setFy(value);
            else
                load->setFz(value);
        }
    }
}

} // namespace lo
