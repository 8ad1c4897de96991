#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"
#include "shape/Line.h"

#include <memory>
#include <vector>

namespace clf {

class CurveLine;

// A chain of lines (curve lines wherever the chain looks inside them) with
// its vertices. The lists are the working view; the containers "points" and
// "lines" the persistent one, synchronised before writing and after reading.
// The poly-line observes the points and lines it holds and answers the
// measures of a single piece with 1e30 or false.
class PolyLine : public Line
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(PolyLine)

public:
    using PointList = std::vector<Point*>;
    using LineList = std::vector<Line*>;

    PolyLine();
    explicit PolyLine(PrototypeTag tag);
    ~PolyLine() override;

    static void declareAttributes() {}
    static QString classTag() { return QStringLiteral("clf_PolyLine"); }

    // ---- own operations
    virtual int numLines() const { return lines_ ? static_cast<int>(lines_->size()) : 0; }
    virtual PointList::iterator pointsBegin() { return vertices_->begin(); }
    virtual PointList::const_iterator pointsBegin() const { return vertices_->cbegin(); }
    virtual bool linesNotEnd(const LineList::iterator& position) { return position != lines_->end(); }
    virtual bool linesNotEnd(const LineList::const_iterator& position) const { return position != lines_->cend(); }
    virtual bool pointsNotEnd(const PointList::iterator& position) { return position != vertices_->end(); }
    virtual bool pointsNotEnd(const PointList::const_iterator& position) const
    {
        return position != vertices_->cend();
    }
    virtual LineList::iterator linesBegin() { return lines_->begin(); }
    virtual LineList::const_iterator linesBegin() const { return lines_->cbegin(); }
    // By 1-based index; null for 0 or beyond the last line.
    virtual Line* line(unsigned int index) const;
    // Adds a line at the front (its first point joins the vertices) or at the
    // end (its last point joins them). A line without that point raises
    // "Container should be used only with classes which have parent function"
    // and changes nothing.
    virtual Line* prependLine(Line* line);
    virtual Line* firstLine();
    virtual const Line* firstLine() const;
    virtual Line* appendLine(Line* line);
    // Past the last line: none.
    virtual Line* endLine() { return nullptr; }
    virtual Line* lastLine();
    // 8, 16, 32 or 64 for the segment against this chain and the shape.
    virtual int classifySegment(const clf::Shape* shape, double x1, double y1, int t, double x2, double y2) const;
    // 1 when a line of this chain overlaps a line of the other, else 4.
    virtual int overlapsPolyLine(const PolyLine* other) const;
    // For each line touched by p and q, a tangent curve appended to target.
    virtual bool addTangentLines(PolyLine* target, Point* p, Point* q);
    // A curve line from a to b arriving at b with the slope, appended to the
    // lines (not to the vertices).
    CurveLine* appendTangentCurve(Point* a, Point* b, double slope);

    const PointList* vertexList() const { return vertices_.get(); }
    const LineList* lineList() const { return lines_.get(); }
    Container<Point>* pointContainer() const { return points_; }
    Container<Line>* lineContainer() const { return lineContainer_; }

    // ---- Line
    int check(const Line&, geometry::Point&) override { return 0; }
    // True only for the prototype, which has no lists.
    bool isDefined() const override { return !vertices_ && !lines_; }
    // Offset copies of every line, as new curve lines of the target poly-line.
    bool copyGeometryTo(Line* target, double offset) override;
    int degree() const override;
    // By running index over the points of every line, ends counted per line;
    // beyond the last, the chain's first point.
    Point* point(const unsigned& index) override;
    const Point* point(const unsigned& index) const override;
    void setFirstPoint(Point*) override {}
    void setLastPoint(Point*) override {}
    Point* firstPoint() override;
    const Point* firstPoint() const override;
    Point* lastPoint() override;
    const Point* lastPoint() const override;
    double chordLength() const override { return 1e30; }
    double radius() const override { return 1e30; }
    double theta() const override { return 1e30; }
    geometry::Vector tangent(const int&) const override { return geometry::Vector(1e30, 1e30, 0.0); }
    double findX(double) const override { return 1e30; }
    double findY(double) const override { return 1e30; }
    double findZ(double, double) const override { return 1e30; }
    double cosX(const geometry::Point*) const override { return 1e30; }
    double cosY(const geometry::Point*) const override { return 1e30; }
    double cosZ(const geometry::Point*) const override { return 1e30; }
    using Line::distance;
    using Line::parallel;
    double distance(double, double, double, double, double, double) const override { return 1e30; }
    double distance(double, double, double) const override { return 1e30; }
    bool parallel(double, double, double, double, double, double) const override { return false; }
    bool overlap(const Line&) const override { return false; }
    bool findContact(const Line& a, const Line& b) const override;
    void eraseObserver() override;
    // The sum of the lines' lengths.
    double length() const override;

    // ---- Shape
    XmlIOList* memberList() override { return &level_.containers(); }
    BoundingBox boundingBox() const override { return BoundingBox(); }
    geometry::Point centroid() const override { return geometry::Point(1e30, 1e30, 1e30); }
    int numPoints() const override { return numLines(); }
    void transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                   double rz) override;

    // ---- Object and interfaces
    void deleteObject() override;
    void print(QTextStream& stream) const override;
    bool prepareWrite() override;
    bool prepareWriteAll() override;
    void initAfterRead() override;
    void prepareReadAll() override;
    void addObserver() override;
    // A poly-line is drawn through its lines.
    void createSceneObject() override {}

protected:
    std::vector<clf::Shape*> observedShapes() const override;

private:
    const Point* pointAt(unsigned int index) const;

    std::unique_ptr<PointList> vertices_;
    std::unique_ptr<LineList> lines_;
    Container<Point>* points_ = nullptr;
    Container<Line>* lineContainer_ = nullptr;
};

} // namespace clf
