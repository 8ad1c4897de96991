#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"
#include "shape/Line.h"

#include <memory>
#include <vector>

namespace clf {

// A line through an ordered list of model points: with two points the
// segment between them, with three the circular arc from the first to the
// last point whose tangent at the last point runs towards the middle point
// (a tangent point, not a point of the arc). Poly-lines build their pieces
// from curve lines. The points of its "points" container are its children
// and observed by it; the centre is computed once and kept.
class CurveLine : public Line
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(CurveLine)

public:
    using PointList = std::vector<Point*>;

    CurveLine();
    // p1, p2 and (when given) p3 in this order, in the list and the container.
    CurveLine(Point* p1, Point* p2, Point* p3 = nullptr);
    explicit CurveLine(PrototypeTag tag);
    ~CurveLine() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_CurveLine"); }

    // ---- own operations
    // A curve line of as many points, each the same object as this line's
    // point i or as its point n - 1 - i.
    virtual bool isEqual(const Line* other) const;
    virtual int curveLineFlag() const { return 1; }
    virtual PointList::iterator pointsBegin();
    virtual PointList::const_iterator pointsBegin() const;
    virtual bool pointsNotEnd(const PointList::iterator& position);
    virtual bool pointsNotEnd(const PointList::const_iterator& position) const;
    // Inserts the point at the index when 1 <= index <= number of points,
    // else right after the first point, and observes it; the container stays.
    virtual void insertPoint(Point* point, unsigned int index);
    const PointList* pointList() const { return list_.get(); }
    Container<Point>* pointContainer() const { return points_; }

    // ---- Line
    int check(const Line&, geometry::Point&) override { return 0; }
    // True only for the prototype, which has no list.
    bool isDefined() const override { return !list_; }
    // The target curve line becomes the arc offset radially by the distance,
    // on three new points of its own; false for a target that is no curve
    // line or a line that is no arc.
    bool copyGeometryTo(Line* target, double offset) override;
    int degree() const override { return numPoints() - 1; }
    // An index beyond the last point gives the first point.
    Point* point(const unsigned& index) override;
    const Point* point(const unsigned& index) const override;
    void setFirstPoint(Point* point) override;
    void setLastPoint(Point* point) override;
    Point* firstPoint() override;
    const Point* firstPoint() const override;
    Point* lastPoint() override;
    const Point* lastPoint() const override;
    double chordLength() const override;
    double radius() const override;
    double theta() const override;
    geometry::Vector tangent(const int& index) const override;
    // On the circle; 1e30 for a curve line that is no arc or a value beyond the circle.
    double findX(double y) const override;
    double findY(double x) const override;
    double findZ(double, double) const override { return 1e30; }
    double cosX(const geometry::Point*) const override { return 1e30; }
    double cosY(const geometry::Point*) const override { return 1e30; }
    double cosZ(const geometry::Point*) const override { return 1e30; }
    using Line::distance;
    using Line::parallel;
    double distance(double, double, double, double, double, double) const override { return 1e30; }
    double distance(double, double, double) const override { return 1e30; }
    bool parallel(double, double, double, double, double, double) const override { return false; }
    bool overlap(const Line& other) const override;
    bool findContact(const Line& a, const Line& b) const override;
    void eraseObserver() override;
    double length() const override;

    // ---- Shape
    XmlIOList* memberList() override { return &level_.containers(); }
    BoundingBox boundingBox() const override;
    // The arc's centre, computed once; (1e30, 1e30, 1e30) when there is none.
    geometry::Point centroid() const override;
    int numPoints() const override { return list_ ? static_cast<int>(list_->size()) : 0; }
    // 2 on the arc between its ends, 1 elsewhere, 0 for no arc.
    int positionToPoint(const double& x, const double& y, const double& z) const override;
    using clf::Shape::positionToPoint;
    // 32 when the segment spans the arc between the radii through its ends, else 0.
    int positionToSegment(const geometry::Point* a, const geometry::Point* b) const override;
    void transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                   double rz) override;
    String defaultColor() const override { return QStringLiteral("51, 77, 51, 255"); }
    String defaultSelectColor() const override { return QStringLiteral("153, 25, 25, 255"); }
    String defaultEdgeColor() const override { return QStringLiteral("204, 204, 204, 255"); }

    // ---- Object and interfaces
    void deleteObject() override;
    void print(QTextStream& stream) const override;
    bool prepareWriteAll() override;
    // Completes an arc read back from its end points and container.
    void initAfterRead() override;
    void prepareReadAll() override;
    void addObserver() override;
    void createSceneObject() override { makeSceneObject(); }

protected:
    std::vector<clf::Shape*> observedShapes() const override;

private:
    bool isArc() const { return list_ && list_->size() == 3; }
    // The centre when there is one; false for no arc.
    bool centre(double& xc, double& yc) const;
    // Takes the points out of the list and the container: those of its own
    // that nothing else uses are deleted.
    void releasePoints();

    std::unique_ptr<PointList> list_;
    Container<Point>* points_ = nullptr;
    mutable std::unique_ptr<Point> centre_;
};

} // namespace clf
