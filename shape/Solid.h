#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/Shape.h"

namespace clf {

// A three-dimensional shape: a volume, shown read-only in the property
// editor, and a level of its own in the file ("clf_Solid" around the shape's
// "clf_Shape"). Spheres, cylinders and hexahedra hold the geometry and
// observe their defining points; every read renews that registration.
class Solid : public Shape
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(Solid)

public:
    Solid();
    explicit Solid(PrototypeTag tag);
    ~Solid() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_Solid"); }

    virtual double volume() const = 0;
    virtual bool solidFlag() const = 0;

    geometry::Point centroid() const override { return geometry::Point(); }
    int numPoints() const override { return 0; }
    bool isPoint() const override { return false; }
    bool isLine() const override { return false; }
    bool isFacet() const override { return false; }
    bool isSolid() const override { return true; }
    void transform(double, double, double, double, double, double, double, double, double) override {}
    XmlIOList* memberList() override { return nullptr; }

    void print(QTextStream& stream) const override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;
};

} // namespace clf
