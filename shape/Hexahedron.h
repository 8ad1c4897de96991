#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/Solid.h"

#include <array>
#include <vector>

namespace clf {

class Point;

// The eight-cornered solid: a brick over eight model points in a fixed order
// (about the centre, corner i at the signs of cornerSigns: 0 to 3 the +y
// face, i + 4 opposite i). It observes each corner once and takes its corners
// with it when deleted, keeping those other shapes still use. Corners in no
// part are written inside its element; corners of a part stay the part's.
class Hexahedron : public Solid
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(Hexahedron)

public:
    // The unit cube about the origin, on eight new corners.
    Hexahedron();
    explicit Hexahedron(PrototypeTag tag);
    // Leaves its corners' observers and releases the corners nothing else uses.
    ~Hexahedron() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_Hexahedron"); }

    virtual int numEdges() const { return 12; }
    virtual void eraseObserver();

    Point* corner(int index) const;
    // Leaves the replaced corner (released when nothing else uses it) and
    // observes the new one.
    void setCorner(int index, Point* point);
    // Places the eight corners of a box with edge lengths lx, ly, lz about (cx, cy, cz).
    void setBox(const double& cx, const double& cy, const double& cz, const double& lx, const double& ly,
                const double& lz);

    // ---- Solid and Shape
    double volume() const override { return 1e30; }
    bool solidFlag() const override { return false; }
    BoundingBox boundingBox() const override;
    // The midpoint of the +y and -y faces' area-weighted centroids.
    geometry::Point centroid() const override;
    int numPoints() const override { return 8; }
    void transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                   double rz) override;
    // More than 0.001 inside every face.
    bool isInternal(const geometry::Point& point) const override;
    // The inner points of a grid from the box's (min x, max y, max z) corner,
    // z fastest, then x, then y; none for a spacing that is not a positive
    // number or gives counts beyond the int range.
    void createInternalPoints(NodeList& nodes, const geometry::Vector& spacing, bool flag) override;
    // The grid, then one node at each corner.
    void createAllInternalPoints(NodeList& nodes, const geometry::Vector& spacing) override;

    // ---- Object and interfaces
    void addObserver() override;
    void deleteObject() override;
    void createSceneObject() override { makeSceneObject(); }
    void print(QTextStream& stream) const override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;

protected:
    std::vector<Shape*> observedShapes() const override;

private:
    // The corners, each once, in corner order.
    std::vector<Point*> distinctCorners() const;
    // The eight corners' geometric points; false while one is missing.
    bool cornerPoints(std::array<const geometry::Point*, 8>& out) const;
    // The children become the corners in no part; other children leave.
    void syncChildren();

    std::array<Point*, 8> corners_{};
};

} // namespace clf
