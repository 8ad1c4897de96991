#pragma once

#include "geometry/SingleArc.h"
#include "kernelObj/ClassLevel.h"
#include "shape/Curve.h"

namespace clf {

// One circular arc through model points: the exact arc is a geometric arc
// that shares the points' geometric parts. The arc observes its first and
// last points (and a centre filed in its part) once each. It owns its
// geometric arc, except one lent by a chain of arcs (the constructor from a
// geometric arc): a chain keeps its arcs, the model arc only shows one.
class SingleArc : public Curve
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(SingleArc)

public:
    // Three new points at the origin, written inside the arc's element; the
    // geometric arc stays undefined until points are given or read.
    SingleArc();
    // Shows an arc of a chain: neither the arc nor its points become its own.
    explicit SingleArc(geometry::SingleArc* arc);
    // Through three new points with these coordinates, written inside the
    // arc's element; the line part holds the copies of last and first.
    SingleArc(const geometry::Point& first, const geometry::Point& last, const geometry::Point& middle);
    explicit SingleArc(PrototypeTag tag);
    ~SingleArc() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_SingleArc"); }

    // Takes three model points (last, first, middle: the order of the
    // drawing import) and a new centre point, filed in the parent part; the
    // part owns that centre, the arc holds and observes it.
    void setPoints(Point* last, Point* first, Point* middle);
    // The centre when it is a model point (after setPoints), else null.
    Point* centrePoint() const;

    virtual void setAngle(double angle);
    virtual double angle() const;

    // Texts of the file: x, y, z joined by "," in general notation with the
    // given significant digits; reading takes a part that is missing or no
    // number as 0.
    static QString pointText(const geometry::Point& point, int digits);
    static geometry::Point pointFromText(const QString& text);
    static geometry::Vector vectorFromText(const QString& text);

    // ---- Curve
    Point* curveFirstPoint() override { return firstPoint(); }
    Point* curveLastPoint() override { return lastPoint(); }
    // The middle model point, first moved to the middle of the arc; throws
    // "the SingleArc is invalid" for an undefined arc.
    Point* midPoint() override;
    double chord() const override;
    double rise() const override;
    geometry::Curve* geometryCurve() override { return arc_; }
    const geometry::Curve* geometryCurve() const override { return arc_; }
    geometry::SingleArc* geometryArc() const { return arc_; }

    // ---- Line
    int check(const Line&, geometry::Point&) override;
    bool isDefined() const override;
    bool copyGeometryTo(Line*, double) override { return false; }
    Point* point(const unsigned&) override;
    const Point* point(const unsigned&) const override;
    void setFirstPoint(Point* point) override;
    void setLastPoint(Point* point) override;
    Point* firstPoint() override;
    const Point* firstPoint() const override;
    Point* lastPoint() override;
    const Point* lastPoint() const override;
    double chordLength() const override { return chord(); }
    double radius() const override;
    double theta() const override;
    geometry::Vector tangent(const int&) const override;
    double findX(double) const override;
    double findY(double) const override;
    double findZ(double, double) const override;
    double cosX(const geometry::Point*) const override;
    double cosY(const geometry::Point*) const override;
    double cosZ(const geometry::Point*) const override;
    using Line::distance;
    using Line::parallel;
    double distance(double, double, double, double, double, double) const override;
    double distance(double, double, double) const override;
    bool parallel(double, double, double, double, double, double) const override;
    bool overlap(const Line&) const override;
    bool findContact(const Line&, const Line&) const override;
    void eraseObserver() override;
    void addObserver() override;

    // ---- Shape
    BoundingBox boundingBox() const override;
    void transform(double, double, double, double, double, double, double, double, double) override;
    void createSceneObject() override { makeSceneObject(); }

    // ---- Object and interfaces
    bool prepareWriteAll() override;
    void initAfterReadAll() override;
    void finishAfterReadAll() override;
    void prepareReadAll() override;

protected:
    std::vector<clf::Shape*> observedShapes() const override;

private:
    // The attributes' accessors.
    Point* midPointOrNull();
    QString centreText() const;
    void setCentreText(const QString& text);
    QString normalText() const;
    void setNormalText(const QString& text);
    QString radiusVectorText() const;
    void setRadiusVectorText(const QString& text);
    void setFirstPointFromFile(Point* point);
    void setLastPointFromFile(Point* point);
    void setMidPointFromFile(Point* point);
    // Deletes the point children nothing refers to any more.
    void releaseUnreferencedChildren(XmlIOList& children);

    geometry::SingleArc* arc_ = nullptr;
    bool ownsArc_ = true;
    // The end points of a lent arc, taken when it was lent: the chain may
    // have rebuilt its arcs by the time this arc goes.
    std::vector<Point*> lentEnds_;
};

} // namespace clf
