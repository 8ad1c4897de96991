#pragma once

#include "geometry/Vector.h"
#include "kernelObj/ObjectClass.h"

#include <memory>
#include <vector>

namespace clf {

class ConcaveHandler;
class Shape;

// The base of a zone's region: the zone's shapes, each with a flag saying
// whether it is filled with nodes, the nodal resolution and whether the
// region has been filled. The spacing of the nodes is the resolution divided
// by one scale factor common to every region.
class BaseRegion : public Object
{
    CLF_OBJECT_CLASS(BaseRegion)

public:
    struct Member {
        Shape* shape;
        bool fill;
    };

    // For a zone: an empty member list, not filled, resolution (1, 1, 1).
    explicit BaseRegion(Object* zone);
    // To be read into: no owner, no member list, resolution (0, 0, 0).
    BaseRegion();
    explicit BaseRegion(PrototypeTag tag);
    ~BaseRegion() override;

    static void declareAttributes() {}

    Object* owner() const { return owner_; }
    // Appends a shape with its fill flag; a region without member list makes one.
    void add(Shape* shape, bool fill);
    // The members in the order of addition; empty for a region without list.
    const std::vector<Member>& members() const;
    bool hasMemberList() const { return members_ != nullptr; }

    bool isFilled() const { return filled_; }
    void setFilled(bool filled) { filled_ = filled; }
    geometry::Vector resolution() const { return resolution_; }
    void setResolution(const geometry::Vector& resolution) { resolution_ = resolution; }
    // The resolution divided by the spacing scale factor; "Divide By Zero" for a factor 0.
    geometry::Vector spacing() const;

    static double spacingScaleFactor();
    static void setSpacingScaleFactor(double factor);

    // Not filled, resolution (1, 1, 1).
    virtual void reset();
    virtual XmlIOList* memberList() { return nullptr; }
    virtual unsigned numPoints() const = 0;
    virtual bool createInternalPoints(bool evolving) = 0;
    virtual void clearPoints() = 0;
    virtual ConcaveHandler* concaveHandler() = 0;

private:
    Object* owner_ = nullptr;
    std::unique_ptr<std::vector<Member>> members_;
    bool filled_ = false;
    geometry::Vector resolution_;
};

} // namespace clf
