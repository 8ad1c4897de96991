#pragma once

#include "kernelObj/BoundingBox.h"
#include "kernelObj/ObjectClass.h"

namespace clf {

// The base of every shape a part holds: points, lines, facets, solids and
// others. Its class level merges its attributes into the element of the most
// derived class instead of nesting an element of its own.
class Shape : public Object
{
    CLF_OBJECT_CLASS(Shape)

public:
    Shape();
    explicit Shape(PrototypeTag tag);

    static void declareAttributes() {}

    // In model coordinates.
    virtual BoundingBox boundingBox() const = 0;
    // A rigid move by the offsets.
    virtual void translate(double dx, double dy, double dz) = 0;
    virtual bool isPoint() const = 0;

    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;
};

} // namespace clf
