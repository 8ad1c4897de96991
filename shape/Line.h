#pragma once

#include "geometry/Line.h"
#include "shape/Shape.h"

namespace clf {

class Point;

// The base of every model line: a shape that is also an exact-geometry line
// whose end points are the geometric parts of model points. The points
// belong to the model, not to the line: the geometry line holds them shared
// and never deletes them. A concrete line observes its defining points.
class Line : public Shape, public geometry::Line
{
    CLF_OBJECT_CLASS(Line)

public:
    Line();
    explicit Line(PrototypeTag tag);
    ~Line() override;

    static void declareAttributes();

    // Relation to the other line (straight lines: 1 collinear, 2 parallel,
    // 4 skew, 8 crossing inside both, 16 outside); the crossing goes to point.
    virtual int check(const Line& other, geometry::Point& crossing) = 0;
    bool isDefined() const override = 0;
    // Gives the target, a line of the same kind, points of its own with this
    // line's geometry; true when done.
    virtual bool copyGeometryTo(Line* target, double offset) = 0;
    virtual int degree() const = 0;
    // The model line's points, tangents and distances take model points and
    // indices; the geometry line's by curve parameter stay hidden on purpose.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    virtual Point* point(const unsigned& index) = 0;
    virtual const Point* point(const unsigned& index) const = 0;
    // Throws " NULL Input Point" for a null point; observer lists untouched.
    virtual void setFirstPoint(Point* point);
    virtual Point* firstPoint() = 0;
    virtual const Point* firstPoint() const = 0;
    virtual void setLastPoint(Point* point);
    virtual Point* lastPoint() = 0;
    virtual const Point* lastPoint() const = 0;
    virtual double chordLength() const = 0;
    virtual double radius() const = 0;
    virtual double theta() const = 0;
    virtual geometry::Vector tangent(const int& index) const = 0;
    // End coordinates; 0 for a missing end point.
    double x1() const;
    double y1() const;
    double z1() const;
    double x2() const;
    double y2() const;
    double z2() const;
    virtual double findX(double y) const = 0;
    virtual double findY(double x) const = 0;
    virtual double findZ(double x, double y) const = 0;
    virtual double cosX(const geometry::Point* end) const = 0;
    virtual double cosY(const geometry::Point* end) const = 0;
    virtual double cosZ(const geometry::Point* end) const = 0;
    virtual double distance(const Line& other) const;
    virtual double distance(const geometry::Point* a, const geometry::Point* b) const;
    virtual double distance(double ax, double ay, double az, double bx, double by, double bz) const = 0;
    virtual double distance(const geometry::Point& point) const;
    virtual double distance(double x, double y, double z) const = 0;
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    virtual bool parallel(const Line& other) const;
    virtual bool parallel(const geometry::Point* a, const geometry::Point* b) const;
    virtual bool parallel(double ax, double ay, double az, double bx, double by, double bz) const = 0;
    virtual bool overlap(const Line& other) const = 0;
    virtual bool findContact(const Line& a, const Line& b) const = 0;
    // Leaves the observer lists of the defining points.
    virtual void eraseObserver() = 0;

    using clf::Shape::rotate;
    using clf::Shape::scale;
    using clf::Shape::translate;
    void translate(const geometry::Vector& vector) override { clf::Shape::translate(vector); }

    // Swaps an end point and moves the line's entry from the old point's
    // observers to the new one's.
    void replacePoint(Point* oldPoint, Point* newPoint) override;

    bool isPoint() const override { return false; }
    bool isLine() const override { return true; }
    bool isFacet() const override { return false; }
    bool isSolid() const override { return false; }
    XmlIOList* memberList() override { return nullptr; }

    void print(QTextStream& stream) const override;
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

protected:
    // The model point whose geometric part is the given end, or null.
    static Point* modelPoint(geometry::Point* point);
    static const Point* modelPoint(const geometry::Point* point);
    // The defining end points, for the destructor's detaching.
    std::vector<clf::Shape*> observedShapes() const override;
    void setFirstEnd(geometry::Point* point) { firstPoint_ = point; }
    void setLastEnd(geometry::Point* point) { lastPoint_ = point; }
    // Stands in / leaves the observer lists of both end points, for a line
    // that observes nothing else.
    void observeEnds();
    void leaveEnds();
    // One point-move row per end point there is, for geometryData.
    QList<PointMove*> endRows() const;

private:
    // Setters of "fP" and "lP": a reference to nothing or to a non-point is ignored.
    void setFirstPointFromFile(Point* point);
    void setLastPointFromFile(Point* point);
};

} // namespace clf
