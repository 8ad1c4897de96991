#pragma once

#include "geometry/Vector.h"
#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

#include <vector>

namespace geometry {
class Point;
}

namespace clf {

class ConcaveHandler;
class Line;
class Shape;

// The shapes that make up one zone, each included in the region or cut out
// of it, with the nodal resolution at which the region is filled with
// calculation points and whether it has been. The zone's defining shape is
// the first member. The concrete region (clf::Region) fills it. The member
// list is not written: the zone rebuilds it after reading.
class BaseRegion : public Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(BaseRegion)

public:
    struct Member {
        Object* object;
        bool included;
    };

    // For a zone: resolution (1, 1, 1).
    explicit BaseRegion(Object* zone);
    // Without a zone (made by class name): resolution (0, 0, 0).
    BaseRegion();
    explicit BaseRegion(PrototypeTag tag);
    BaseRegion(const BaseRegion&) = delete;
    // Deletes every object still listed, in list order; clearMembers first
    // keeps them.
    ~BaseRegion() override;

    static void declareAttributes();
    // Multiplies every region's resolution when points are made.
    static double spacingScaleFactor();
    static void setSpacingScaleFactor(double factor);

    Object* zone() const { return zone_; }
    // Appended; no check for duplicates.
    void add(Object* object, bool included);
    // Empties the list without deleting.
    void clearMembers() { members_.clear(); }
    const std::vector<Member>& members() const { return members_; }

    virtual XmlIOList* memberList() { return nullptr; }
    using Object::shape;
    // Throws std::out_of_range past the last entry.
    virtual Object* shape(int index) const { return members_.at(static_cast<size_t>(index)).object; }
    virtual int numShapes() const { return static_cast<int>(members_.size()); }
    virtual int numPoints() const = 0;
    // Makes the points of the included shapes at resolution × spacing factor,
    // then marks the region filled.
    virtual bool createInternalPoints() = 0;
    virtual void clearPoints() = 0;
    // The concave-area handler of the first included shape.
    virtual ConcaveHandler* concaveHandler() = 0;
    // Not filled, resolution (1, 1, 1).
    virtual void reset();
    // Whether the segment between the line's end points crosses no excluded
    // member (skip: true at once). Writes its not-finished line every call.
    virtual bool check(const Line* line, bool skip);
    virtual bool check(const geometry::Point& a, const geometry::Point& b, bool skip);
    // With a shape: that shape's inside test. Otherwise true when an
    // included member meets the point and no excluded member does.
    virtual bool containsPoint(double x, double y, double z, const Shape* shape) const;
    virtual bool containsPoint(const geometry::Point& point, const Shape* shape) const;

    geometry::Vector resolution() const { return resolution_; }
    void setResolution(const geometry::Vector& resolution) { resolution_ = resolution; }
    // A negative value or one that is not a number is ignored.
    void setResX(const double& value);
    void setResY(const double& value);
    void setResZ(const double& value);
    double resX() const { return resolution_.x(); }
    double resY() const { return resolution_.y(); }
    double resZ() const { return resolution_.z(); }
    bool isFilled() const { return isFilled_; }

    // ---- object
    void showVisual() override;
    void hideVisual() override;

protected:
    void setFilled(bool filled) { isFilled_ = filled; }

private:
    Object* zone_ = nullptr;
    std::vector<Member> members_;
    bool isFilled_ = false;
    geometry::Vector resolution_;
};

} // namespace clf
