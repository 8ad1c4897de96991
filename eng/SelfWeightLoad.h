#pragma once

#include "eng/Load.h"

namespace eng {

class Zone;

// The self weight of one zone in a load case. It has no magnitude of its
// own: the product turns it into a pressure load on the same zone from the
// zone's thickness, unit weight and the scenario's factor before a solve.
// It names its zone by key and does not own it; the zone is fixed once made,
// except by reading a file.
class SelfWeightLoad : public Load
{
    CLF_OBJECT_CLASS_WITH_LEVEL(SelfWeightLoad)

public:
    // The zone is stored first, then the load is bound to the definition
    // (either may be none).
    explicit SelfWeightLoad(LoadInfo* info = nullptr, Zone* zone = nullptr);
    explicit SelfWeightLoad(clf::PrototypeTag tag);
    SelfWeightLoad(const SelfWeightLoad&) = delete;
    ~SelfWeightLoad() override;

    static void declareAttributes();

    Zone* affectedZone() const { return zone_; }

    // The zone's short label ("S3"); empty without a zone.
    QString locationText() const override;
    // "Self Weight": the value comes from the zone.
    QString valueText() const override;

    // Equal as engine loads and on the same zone (or both none).
    bool operator==(const SelfWeightLoad& other) const;
    bool operator!=(const SelfWeightLoad& other) const { return !(*this == other); }

    clf::XmlIOList* memberList() override { return Load::containers(); }

private:
    Zone* zone_ = nullptr;
};

} // namespace eng
