#pragma once

#include "eng/Load.h"

namespace eng {

class Zone;

// A load acting on one zone, the element of the zone's "Loads" container.
// In selections and key look-ups it stands for its zone. Copies (the
// limit-analysis sums) keep the values and the zone. The zone is not owned.
class AttachedLoad : public Load
{
    CLF_OBJECT_CLASS_WITH_LEVEL(AttachedLoad)

public:
    AttachedLoad() = default;
    explicit AttachedLoad(clf::PrototypeTag tag) : Load(tag) {}
    AttachedLoad(const AttachedLoad& other) : Load(other), affectedZone_(other.affectedZone_) {}
    ~AttachedLoad() override;

    static void declareAttributes();

    Zone* affectedZone() const { return affectedZone_; }
    void setAffectedZone(Zone* zone) { affectedZone_ = zone; }

    // The zone's short label ("S3"); empty without a zone.
    QString locationText() const override;
    // The downward force in the current pressure unit, 6 significant digits.
    QString valueText() const override;

    const clf::Object* thisObject() const override;
    clf::Object* thisObject() override;
    // Made on first use while scene objects are drawn.
    so::Base* sceneObject() override;
    void createSceneObject() override;

    clf::XmlIOList* memberList() override { return Load::containers(); }

private:
    Zone* affectedZone_ = nullptr;
};

} // namespace eng
