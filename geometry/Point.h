/*
 * Declares a point with stored coordinates, arithmetic and geometric tests, and the type other
 * geometry classes build on. Coordinate access and movement are virtual, so a derived class can
 * react to changes, while operators and most distance helpers are plain members. An optional
 * attached list hangs off each point and is reached either through a reference or through a
 * pointer that may be null. Small free operators cover the cases where the point stands on the
 * right-hand side.
 */
#pragma once

#include "geometry/Shape.h"
#include "geometry/Vector.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace geometry {

// A declaration is enough because lines appear here only as pointers and references.
class Line;

// One entry of a point's attached list: an object that is not owned, and the
// numeric key by which the list is ordered.
struct AttachedEntry
{
    // The type of the object is not recorded, so whoever reads the entry must know what to cast it
    // to.
    const void* reference = nullptr;
    double key = 0.0;
};

using AttachedList = std::vector<AttachedEntry>;

// A point in space. Comparisons use the process-wide tolerance; every
// coordinate change through a virtual setter ends in coordinatesChanged().
class Point : public Shape
{
public:
    // Not explicit, so a lone double converts silently to the point (x, 0, 0). The members are set
    // directly, and coordinatesChanged() does not run during this construction.
    constexpr Point(double x = 0.0, double y = 0.0, double z = 0.0) : x_(x), y_(y), z_(z) {}
    // Copying has to be written out because the unique_ptr member would otherwise delete the
    // implicit copy operations.
    Point(const Point& other);
    explicit Point(const Point* other);
    Point& operator=(const Point& other);
    ~Point() override;

    virtual void setX(const double& x);
    // Reads are virtual too, so an override may answer with something other than the stored
    // member.
    virtual double x() const { return x_; }
    virtual void setY(const double& y);
    virtual double y() const { return y_; }
    virtual void setZ(const double& z);
    virtual double z() const { return z_; }
    virtual void scale(const Point& centre, const double& factor);
    virtual void rotate(const double& angle, const Point& a, const Point& b);
    virtual void rotate(const double& angle, const double& ax, const double& ay, const double& az);
    virtual void rotateAboutLine(const Line* line, const double& angle);
    virtual void rotateAboutLine(const Line& line, const double& angle);
    virtual void rotateAbout(const Point* centre, const Vector* axis, const double& angle);
    virtual void rotateAbout(const Point& centre, const Vector& axis, const double& angle);
    virtual void rotateHeightAbout(const Point& centre, const Vector& axis, const double& angle);
    virtual void translate(const Vector* v);
    virtual void translate(const Vector& v);
    virtual void offsetPerpendicular(const Vector& direction, const double& distance);
    virtual void setCoordinates(const double& x, const double& y, const double& z);
    virtual int positionOnSegment(const Point& a, const Point& b) const;
    virtual int positionToPoint(const Point& p) const;
    virtual int positionToPoint(const double& x, const double& y, const double& z) const;
    virtual int segmentIntersection(const Point& p, const Point& q1, const Point& q2) const;
    virtual bool isInBox(const Point& a, const Point& b) const;
    virtual bool isInBox(const double& ax, const double& ay, const double& az,
                         const double& bx, const double& by, const double& bz) const;
    virtual bool isInWedge(const Vector& d1, const Point& p1, const Vector& d2, const Point& p2) const;
    virtual bool isInBoxTolerant(const Point& a, const Point& b) const;
    virtual bool isInBoxTolerant(const double& ax, const double& ay, const double& az,
                                 const double& bx, const double& by, const double& bz) const;
    virtual bool distanceToEnds(const Point& a, const Point& b, double& d1, double& d2) const;
    virtual bool isOnSegment(const Point& a, const Point& b, bool ignoreZ) const;
    virtual bool isOnSegment(const double& ax, const double& ay, const double& az,
                             const double& bx, const double& by, const double& bz, bool ignoreZ) const;
    virtual int rayPosition(const Point& p, const Point& v, const Point& r) const;
    virtual void transform(double dx, double dy, double dz, double sx, double sy, double sz,
                           double rx, double ry, double rz);
    virtual void perturb(const double& distance);
    virtual int side(const Vector& direction, const Point& q) const;
    virtual void coordinatesChanged();

    bool operator==(const Point& other) const;
    // Defined through operator== so that both share one tolerance; two points that differ by less
    // than it are not unequal.
    bool operator!=(const Point& other) const { return !(*this == other); }
    bool operator<(const Point& other) const;
    Point operator*(double factor) const;
    Point operator/(double factor) const;
    Point operator+(const Point& other) const;
    Point operator+(const Vector& v) const;
    Point operator-(const Vector& v) const;
    Vector operator-(const Point& other) const;
    Point& operator+=(const Vector& v);

    // This overload is not virtual. A derived class that overrides the three-value form hides it
    // unless it adds a using declaration.
    void setCoordinates(const Point& other);
    double distance(const Point& other) const;
    double distance(double x, double y, double z) const;
    double distanceToLine(double ax, double ay, double az, double bx, double by, double bz) const;
    double distanceToLine(const Point& a, const Point& b) const;
    double distanceToLine(const Line& line) const;
    bool hasDefinedCoordinates() const;
    AttachedList& attachedList();
    // Returns null while there is no list and never creates one, which makes it suitable for const
    // points.
    const AttachedList* attachedListIfAny() const { return attached_.get(); }
    void sortAttached();

    // Constructions and position tests.
    double angleAt(const Point& a, const Point& b) const;
    double angleAt(double ax, double ay, double az, double bx, double by, double bz) const;
    double signedDistanceToPlane(const Point& a, const Point& b, const Point& c) const;
    std::string coordinateKey() const;
    Point normalPoint(double length, const Point& a, const Point& b) const;
    // The constructed point is written to the first parameter; this point is const and stays as it
    // is.
    void alignOnTriangle(Point& result, const Point& a, double alpha, const Point& b, double beta,
                         bool leftSide) const;
    void alignPerpendicular(Point& result, const Point& a, double d1, const Point& b, double d2,
                            bool leftSide) const;

protected:
    // Derived classes can write these directly, but doing so bypasses the setters and therefore
    // coordinatesChanged().
    double x_;
    double y_;
    double z_;

private:
    // Held by pointer, so a point without attachments pays for one pointer rather than a whole
    // vector.
    std::unique_ptr<AttachedList> attached_;
};

// A member operator needs the point on the left, so factor * p must be a free function.
Point operator*(double factor, const Point& p);
Point operator+(const Vector& v, const Point& p);
Point midPoint(const Point& a, const Point& b);
std::ostream& operator<<(std::ostream& stream, const Point& p);

extern const Point origin;

} // namespace geometry
