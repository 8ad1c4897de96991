#pragma once

#include "eng/Load.h"

namespace clf {
class Shape;
}

namespace eng {

class Zone;

// A uniform pressure on one zone, in one load case: its Fz is the pressure
// per unit area (positive downward values, so Fz = -value). It refers to
// its zone by key and does not own it; the zone is fixed once made, except
// by reading a file or a command-line override of "affectedZone". Without a
// zone it writes no "affectedZone", has a null location text, refreshes no
// zone and has no shape to draw on.
class PressureLoad : public Load
{
    CLF_OBJECT_CLASS_WITH_LEVEL(PressureLoad)

public:
    // Unbound, no zone (made by class name while a file is read).
    PressureLoad();
    // The zone is stored before the binding, so the definition's value
    // already finds its zone.
    PressureLoad(LoadInfo* info, Zone* zone);
    explicit PressureLoad(clf::PrototypeTag tag);
    // Same values, definition and zone; the definition does not list the copy.
    PressureLoad(const PressureLoad& other);
    ~PressureLoad() override;

    static void declareAttributes();

    Zone* affectedZone() const { return zone_; }
    // The first member of the zone's region; none without a zone, without a
    // region, with an empty region or when that member is not a shape.
    clf::Shape* affectedShape() const;

    // The zone's short label ("S3").
    QString locationText() const override;
    // The downward pressure in the current pressure unit.
    QString valueText() const override;

    // The load engine comparison, and both on the same zone (or both none);
    // the binding does not count.
    bool operator==(const PressureLoad& other) const;
    bool operator!=(const PressureLoad& other) const { return !(*this == other); }

    // The framework load's refresh, then the zone's display, also while a
    // file is read: the zone shows its pressure loads.
    void update() override;

    so::Base* sceneObject() override;
    void createSceneObject() override;

private:
    Zone* zone_ = nullptr;
};

} // namespace eng
