#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/Part.h"

#include <QString>

namespace clf {
class BaseRegion;
}

namespace eng {

// A zone of the slab: a part with its region (the shapes it is made of), a
// kind and a number. Made and read by class name as "eng_Zone"; the zone's
// own attributes and the making of its region come with the zone layer.
class Zone : public clf::Part
{
    CLF_OBJECT_CLASS(Zone)

public:
    Zone();
    explicit Zone(clf::PrototypeTag tag);
    Zone(const Zone&) = delete;
    // Destroys its region after emptying it: the shapes belong to the part.
    ~Zone() override;

    static void declareAttributes() {}

    // "Solid" until the zone layer gives each kind its name.
    virtual QString kindName() const { return QStringLiteral("Solid"); }
    int zoneCounter() const { return zoneCounter_; }
    void setZoneCounter(int counter) { zoneCounter_ = counter; }
    // The first letter of the kind name and the number: "S3".
    QString shortLabel() const;
    // Colour, support and load display after a change; nothing yet.
    virtual void refreshDisplay() {}

    Object* region() override;
    const Object* region() const override;
    clf::BaseRegion* baseRegion() const { return region_; }
    // Takes the region (the old one is destroyed, emptied first).
    void setRegion(clf::BaseRegion* region);

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

private:
    clf::ClassLevel level_{QStringLiteral("eng::Zone")};
    clf::BaseRegion* region_ = nullptr;
    int zoneCounter_ = 0;
};

} // namespace eng
