#pragma once

#include "shape/Shape.h"

#include <vector>

namespace clf {

class Line;
class Point;

// A plane face bounded by a closed loop of vertices and edges (edge k runs
// from vertex k to vertex k + 1). The facet observes every vertex and edge,
// once each; the lists only refer, the part owns the points and lines.
// Begun here with the list operations the lines and points use; the facet
// classes fill in its geometry.
class Facet : public Shape
{
    CLF_OBJECT_CLASS(Facet)

public:
    Facet();
    explicit Facet(PrototypeTag tag);
    ~Facet() override;

    static void declareAttributes() {}

    // Signed area: negative when the vertices run clockwise.
    virtual double area() const = 0;

    // Vertex or edge by index; an index at or beyond the count wraps to 0;
    // null while there is none.
    Point* point(int index) const;
    Line* line(int index) const;
    int numLines() const { return static_cast<int>(lines_.size()); }
    int numPoints() const override { return static_cast<int>(points_.size()); }
    int indexOfPoint(const Shape* point) const;
    int indexOfLine(const Shape* line) const;

    // Append without registering; a builder calls addObserver afterwards.
    void addPoint(Point* point);
    void addLine(Line* line);
    // Insert at a position (clamped to the list) and register.
    void insertPoint(Point* point, int index);
    void insertLine(Line* line, int index);
    // Take out one entry and its registration.
    void removePoint(Point* point);
    void removeLine(Line* line);
    // The entry holding the old one holds the new one; the registration moves.
    void replacePoint(Point* oldPoint, Point* newPoint) override;
    virtual void replaceLine(Line* oldLine, Line* newLine);
    // After oldLine was cut at point, newLine running from the cut to the far end.
    virtual void splitEdge(Line* oldLine, Point* point, Line* newLine);
    // Removes a corner together with an edge, keeping edge k between vertices k and k + 1.
    virtual void removeVertex(Point* point, Line* line);

    void addObserver() override;
    void eraseObserver();

    bool isPoint() const override { return false; }
    bool isLine() const override { return false; }
    bool isFacet() const override { return true; }
    bool isSolid() const override { return false; }

protected:
    std::vector<Shape*> observedShapes() const override;

private:
    std::vector<Point*> points_;
    std::vector<Line*> lines_;
};

} // namespace clf
