#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/Facet.h"

#include <array>
#include <vector>

namespace clf {

// A facet of exactly four corners (C1 to C4, vertices 0 to 3), model points
// that the quadrilateral makes for itself and writes inside its element; its
// four edge entries stay empty. It answers whether the corners lie in one
// plane, the area and centroid of the two triangles the C1–C3 diagonal cuts
// it into, and whether it has collapsed to a line. A corner that a file left
// empty makes every measure undefined (area and centroid 1e30).
class Quadrilateral : public Facet
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(Quadrilateral)

public:
    // Four new corners at the origin.
    Quadrilateral();
    // Four new corners at the positions, in corner order (copied).
    Quadrilateral(const geometry::Point& c1, const geometry::Point& c2, const geometry::Point& c3,
                  const geometry::Point& c4);
    explicit Quadrilateral(PrototypeTag tag);
    // Leaves its corners' observer lists and releases the corners nothing else uses.
    ~Quadrilateral() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_Quadrilateral"); }

    // Replaces the vertex entry in place: no observer change, no update (a
    // read registers afterwards).
    void setCorner(int index, Point* point);

    // Two pairs of neighbouring corners within 0.001 of each other (C1 = C2
    // and C3 = C4, or C2 = C3 and C4 = C1). A collapsed quadrilateral is still
    // a facet: isLine stays false.
    bool collapsesToLine() const;

    // ---- Facet
    // |A1 + A2| of the two triangles (C1, C2, C3), (C1, C3, C4), signed in the
    // quadrilateral's plane; 0 for corners on one line along x; else 1e30.
    double area() const override;
    bool is2d() const override;
    int numLines() const override { return 4; }
    // The corner order is fixed and the edge entries stay empty: nothing to align.
    bool pointsMatchLines() const override { return true; }
    bool alignPointsWithLines() override { return true; }
    int numPoints() const override { return 4; }
    String defaultColor() const override { return QStringLiteral("178, 178, 178, 255"); }
    bool defaultShown() const override { return true; }

    // ---- Shape
    // The two triangle centroids weighted by their signed areas.
    geometry::Point centroid() const override;
    void createSceneObject() override { makeFacetSceneObject(); }
    XmlIOList* memberList() override { return nullptr; }
    // Quiet while a file is read and while the after-read pass runs.
    void update() override;

    // ---- Object and interfaces
    void deleteObject() override;
    void print(QTextStream& stream) const override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;

private:
    void makeCorners(const std::array<geometry::Point, 4>& positions);
    // The four corners' geometric points; false while one is missing.
    bool corners(std::array<const geometry::Point*, 4>& out) const;
    // Whether the corners lie on one line along x (equal y and z, exactly).
    bool alongX(const std::array<const geometry::Point*, 4>& c) const;
    // After a read: a corner the file replaced leaves and is released; one
    // that stayed goes back into the children.
    void settleReplacedCorners();
    // Children that are no corner leave and are released.
    void releaseStrayChildren();

    // The corners held when a read began.
    std::vector<Point*> cornersBeforeRead_;
};

} // namespace clf
