#pragma once

#include "geometry/Curve.h"
#include "kernelObj/ClassLevel.h"
#include "shape/Line.h"

namespace clf {

// The base of the model's circular lines (single arcs and chains of arcs):
// most operations forward to the exact-geometry curve that the concrete class
// makes, owns and answers through geometryCurve(). Without one they answer
// neutral values (0, the zero vector, an empty list, null).
class Curve : public Line
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(Curve)

public:
    Curve();
    explicit Curve(PrototypeTag tag);
    ~Curve() override;

    static void declareAttributes() {}

    virtual Point* curveFirstPoint() { return nullptr; }
    virtual Point* curveLastPoint() { return nullptr; }
    virtual Point* midPoint() { return nullptr; }
    // n points along the curve, owned by the caller.
    virtual geometry::ParameterPointList dividePoints(int n);
    using Line::dividePoints;
    // A new single arc (for a single arc) or multi-arc (on the offset
    // chain's vertices) at the distance, owned by the caller and filed nowhere.
    virtual Curve* offset(double distance);
    virtual void setSpanAndRise(const geometry::Vector& span, const geometry::Vector& rise, bool fromLast);
    geometry::Vector firstTangent() const override;
    geometry::Vector lastTangent() const override;
    virtual double chord() const;
    virtual double rise() const;
    virtual geometry::Curve* geometryCurve() { return nullptr; }
    virtual const geometry::Curve* geometryCurve() const { return nullptr; }

    // ---- Line
    int check(const Line&, geometry::Point&) override { return 0; }
    bool isDefined() const override { return true; }
    int degree() const override { return 2; }
    Point* point(const unsigned&) override { return nullptr; }
    const Point* point(const unsigned&) const override { return nullptr; }
    double chordLength() const override { return 0.0; }
    double radius() const override { return 0.0; }
    double theta() const override { return 0.0; }
    geometry::Vector tangent(const int&) const override { return geometry::zeroVector; }
    double findX(double) const override { return 0.0; }
    double findY(double) const override { return 0.0; }
    double findZ(double, double) const override { return 0.0; }
    double cosX(const geometry::Point*) const override { return 0.0; }
    double cosY(const geometry::Point*) const override { return 0.0; }
    double cosZ(const geometry::Point*) const override { return 0.0; }
    using Line::distance;
    using Line::parallel;
    double distance(double, double, double, double, double, double) const override { return 0.0; }
    double distance(double, double, double) const override { return 0.0; }
    bool parallel(double, double, double, double, double, double) const override { return false; }
    bool overlap(const Line&) const override { return false; }
    bool findContact(const Line&, const Line&) const override { return false; }
    // Not for curves: the internal-error line.
    void eraseObserver() override;
    void addObserver() override;
    double length() const override;

    // ---- Shape
    XmlIOList* memberList() override { return &level_.containers(); }
    geometry::Point centroid() const override { return geometry::origin; }
    int numPoints() const override { return 2; }
    void translate(const geometry::Vector& vector) override;
    void transform(double, double, double, double, double, double, double, double, double) override {}

    // ---- Object and interfaces
    bool prepareWriteAll() override;
    void initAfterReadAll() override;
    void finishAfterReadAll() override;
    void prepareReadAll() override;
};

} // namespace clf
