#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/Line.h"

#include <cstdint>

namespace clf {

// A drawing aid: the unbounded line through two model points, numbered CL1,
// CL2, ... It has no length, answers every line query with a neutral value,
// never widens a box, and lives in the project's construction-lines part with
// its two points. Drawn, it is stretched across the enlarged project box.
class ConstructionLine : public Line
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(ConstructionLine)

public:
    // For reading: number 0, infinite view, no points; the count stays.
    ConstructionLine();
    // Drawn through a and b: numbered from the count, fitted to the view and
    // filed with its points in the current project.
    ConstructionLine(const geometry::Point& a, const geometry::Point& b, bool infiniteView);
    explicit ConstructionLine(PrototypeTag tag);
    ~ConstructionLine() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_ConstructionLine"); }
    // The number the next drawn line takes is count + 1.
    static int count();

    virtual String longName() const;
    virtual String shortName() const;
    // Moves the points to where the infinite line leaves the enlarged project box.
    virtual void fitToView();

    bool infinitView() const { return infiniteView_; }
    std::uint32_t number() const { return number_; }

    // ---- Line: neutral answers
    int check(const Line&, geometry::Point&) override { return 0; }
    bool isDefined() const override { return firstPoint_ && lastPoint_; }
    bool copyGeometryTo(Line*, double) override { return true; }
    int degree() const override { return 1; }
    Point* point(const unsigned& index) override { return index == 1 ? lastPoint() : firstPoint(); }
    const Point* point(const unsigned& index) const override { return index == 1 ? lastPoint() : firstPoint(); }
    Point* firstPoint() override { return modelPoint(firstPoint_); }
    const Point* firstPoint() const override { return modelPoint(firstPoint_); }
    Point* lastPoint() override { return modelPoint(lastPoint_); }
    const Point* lastPoint() const override { return modelPoint(lastPoint_); }
    double chordLength() const override { return 1e30; }
    double radius() const override { return 1e30; }
    double theta() const override { return 1e30; }
    geometry::Vector tangent(const int& index) const override;
    double findX(double) const override { return 0.0; }
    double findY(double) const override { return 0.0; }
    double findZ(double, double) const override { return 0.0; }
    double cosX(const geometry::Point*) const override { return 0.0; }
    double cosY(const geometry::Point*) const override { return 0.0; }
    double cosZ(const geometry::Point*) const override { return 0.0; }
    double distance(const Line&) const override { return 0.0; }
    double distance(const geometry::Point*, const geometry::Point*) const override { return 0.0; }
    double distance(double, double, double, double, double, double) const override { return 0.0; }
    double distance(const geometry::Point&) const override { return 0.0; }
    double distance(double, double, double) const override { return 0.0; }
    bool parallel(const Line&) const override { return false; }
    bool parallel(const geometry::Point*, const geometry::Point*) const override { return false; }
    bool parallel(double, double, double, double, double, double) const override { return false; }
    bool overlap(const Line&) const override { return false; }
    bool findContact(const Line&, const Line&) const override { return false; }
    void eraseObserver() override;
    double length() const override { return 1e30; }

    // ---- Shape
    XmlIOList* memberList() override { return &level_.containers(); }
    BoundingBox boundingBox() const override { return BoundingBox(); }
    geometry::Point centroid() const override;
    int numPoints() const override { return 2; }
    void transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                   double rz) override;
    QList<PointMove*> geometryData() const override;

    // ---- Object and interfaces
    bool prepareWriteAll() override;
    void initAfterRead() override;
    void prepareReadAll() override;
    bool showsNameAttribute() const override { return false; }
    void highlight() override;
    void addObserver() override;
    void createSceneObject() override { makeSceneObject(); }

private:
    std::uint32_t number_ = 0;
    bool infiniteView_ = true;
};

} // namespace clf
