// Copying properties between zones after an edit of the drawing, and the
// set of zones whose properties have more than one possible source.
#include "eng/Zone.h"

#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "eng/AttachedLoad.h"
#include "eng/PhysicalDefinition.h"
#include "eng/Project.h"
#include "obj/BaseSupport.h"
#include "shape/BaseRegion.h"

#include <algorithm>

namespace eng {

namespace {

// One switch for the whole process; returning a reference lets the getter and the setter work on
// the same variable.
bool& keepFirstSwitch()
{
    static bool on = false;
    return on;
}

// The list with a flag telling whether anything was recorded since the last clearCache(). The
// zones are bare pointers and not owned.
struct AmbiguousZones {
    QList<Zone*> zones;
    bool valid = false;
};

AmbiguousZones& ambiguous()
{
    static AmbiguousZones set;
    return set;
}

// Compares within the tolerance, so rounding noise in a spacing does not count as a disagreement
// between sources.
bool differ(double a, double b)
{
    return !clf::compareWithTolerance(a, "==", b);
}

} // namespace

bool Zone::keepFirstPropertySource()
{
    return keepFirstSwitch();
}

void Zone::setKeepFirstPropertySource(bool on)
{
    keepFirstSwitch() = on;
}

const QList<Zone*>& Zone::ambiguousZones()
{
    return ambiguous().zones;
}

bool Zone::ambiguousZonesValid()
{
    return ambiguous().valid;
}

// Null is ignored and a zone is listed once. The list becomes valid even when the zone was already
// in it.
void Zone::addAmbiguousZone(Zone* zone)
{
    if (!zone)
        return;
    if (!ambiguous().zones.contains(zone))
        ambiguous().zones.append(zone);
    ambiguous().valid = true;
}

// The valid flag is left alone: after the last zone is forgotten the list is empty but still
// valid.
void Zone::forgetAmbiguousZone(Zone* zone)
{
    ambiguous().zones.removeAll(zone);
}

// Starts a new round of copying: with the sources forgotten, the next zone copied from counts as
// the first again. The list is emptied before the project is looked up, so this also works without
// a project.
void Zone::clearCache()
{
    ambiguous().zones.clear();
    ambiguous().valid = false;
    Project* project = Project::current();
    if (!project || !project->parts())
        return;
    for (int i = 0; i < project->parts()->count(); ++i)
        if (auto* zone = dynamic_cast<Zone*>(project->parts()->at(i)))
            zone->forEachZone(&Zone::resetPropertySource);
}

void Zone::resetPropertySource()
{
    propertiesAmbiguous_ = false;
    propertySource_ = nullptr;
}

// Plain properties go first because they record the source that copyDefinitions then compares
// with. An exception ends the copy midway and is reported, keeping what was already set; the
// ambiguity check at the end still runs.
void Zone::copyFrom(Zone* source)
{
    if (!source) {
        CLF_INTERNAL_ERROR(QStringLiteral("NULL Pointer Exception"));
        return;
    }
    try {
        copyPlainProperties(*source);
        copyDefinitions(*source);
        // Only the loads both zones have are paired; further loads of this
        // zone keep their values.
        const int pairs = std::min(numberOfLoads(), source->numberOfLoads());
        for (int i = 0; i < pairs; ++i) {
            AttachedLoad* to = loads_->at(i);
            const AttachedLoad* from = source->loads_->at(i);
            to->setFx(from->fx());
            to->setFy(from->fy());
            to->setFz(from->fz());
            to->setMx(from->mx());
            to->setMy(from->my());
            to->setMz(from->mz());
            to->setAdequacy(from->adequacy());
        }
    } catch (const clf::Exception& exception) {
        CLF_INTERNAL_ERROR(QString::fromUtf8(exception.message()));
    }
    // Ambiguity is passed on: a zone copied from an ambiguous source is listed too, though its own
    // flag stays unset.
    if (propertiesAmbiguous_ || source->propertiesAmbiguous_)
        addAmbiguousZone(this);
}

void Zone::copyPlainProperties(const Zone& source)
{
    // A second, different source changes nothing here; it is only compared with what the zone
    // holds. Copying again from the first source takes the normal path below.
    if (keepFirstPropertySource() && propertySource_ && propertySource_ != &source) {
        if (isSolid() && (differ(xSpacing(), source.xSpacing()) || differ(ySpacing(), source.ySpacing()))) {
            propertiesAmbiguous_ = true;
            return;
        }
        // A boundary is compared by its x spacing alone, a solid by x and y. With x spacings of
        // 0.5 and 0.25 the boundary becomes ambiguous.
        if (isBoundary() && differ(xSpacing(), source.xSpacing())) {
            propertiesAmbiguous_ = true;
            return;
        }
        if (supportTypeIndex() != source.supportTypeIndex() || adequacy() != source.adequacy() ||
            loadingDirection_ != source.loadingDirection_)
            propertiesAmbiguous_ = true;
        return;
    }
    if (region_ && source.region_)
        region_->setResolution(source.region_->resolution());
    setSupportTypeIndex(source.supportTypeIndex());
    setAdequacy(source.adequacy());
    loadingDirection_ = source.loadingDirection_;
    // Recorded whether or not the switch is on; the const is cast away only to store the pointer.
    propertySource_ = const_cast<Zone*>(&source);
}

// Definitions are added and never removed. With the switch on, a zone fills its list from its
// first source only, and a definition it lacks afterwards marks it ambiguous.
void Zone::copyDefinitions(const Zone& source)
{
    const bool edges = source.usesEdgeDefinitions();
    // A zone that held none when this copy began takes all of its first
    // source's definitions: one source never disagrees with itself.
    const bool takesAll = numberOfPhysicalDefinitions() == 0;
    // takesAll is fixed before this loop because the first add makes the count nonzero; tested
    // inside, it would stop after one definition.
    for (int i = 0; i < source.numberOfPhysicalDefinitions(); ++i) {
        PhysicalDefinition* definition = source.physicalDefinitions_->at(i);
        const bool held = physicalDefinitions_->indexOf(definition) >= 0;
        if (keepFirstPropertySource()) {
            if (propertySource_ && propertySource_ != &source) {
                if (!held)
                    propertiesAmbiguous_ = true;
            } else if (takesAll) {
                physicalDefinitions_->BaseBaseContainer<PhysicalDefinition*>::add(definition);
                propertySource_ = const_cast<Zone*>(&source);
            } else if (!held) {
                propertiesAmbiguous_ = true;
            }
        } else if (edges || !held) {
            // A source using edge definitions has its repeats copied as well; otherwise a
            // definition already held is skipped. The qualified call runs the base container's add
            // itself, not an override of it.
            physicalDefinitions_->BaseBaseContainer<PhysicalDefinition*>::add(definition);
        }
    }
}

} // namespace eng
