#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/BaseRegion.h"
#include "shape/NodeList.h"

#include <memory>

namespace clf {

// The region of a zone: fills the region's list of points from its flagged
// shapes at the nodal resolution, or through the first shape's concave
// handler, and estimates how many points a fill makes. It owns the points;
// the zone uses them as its nodes.
class Region : public BaseRegion
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Region)

public:
    Region(Object* zone, const String& tag);
    // A region to be read into, answering as for an empty member list.
    explicit Region(const String& tag);
    // The region made by class name: tag text "emptyRegion".
    Region();
    explicit Region(PrototypeTag tag);
    ~Region() override;

    static void declareAttributes() {}

    // ---- BaseRegion
    int numPoints() const override;
    // Clears, then every included member adds its points at the spacing
    // (the resolution divided by the spacing scale factor); false at the
    // first member without shape or with an undefined box.
    bool createInternalPoints() override { return createInternalPoints(false); }
    virtual bool createInternalPoints(bool evolving);
    void clearPoints() override;
    // The concave handler of the first flagged member's shape, or null.
    ConcaveHandler* concaveHandler() override;
    void reset() override;

    // ---- own operations
    virtual void updateConcaveHandlers();
    // Clears, then the first member's concave handler fills the list; false
    // (not filled) without a member or a handler.
    virtual bool createConcavePoints();
    // The estimate of the last flagged member; 0 when one is unusable.
    virtual double numPotentialPoints(bool scaled);
    NodeList* points() { return points_.get(); }

    // ---- Object and interfaces
    bool showsKeyAttribute() const override { return false; }
    // The part of the current project whose region this is; null when none is.
    const Object* thisObject() const override;
    Object* thisObject() override;
    QString xmlTag() const override;

private:
    // The member's shape when it has a defined box, else null.
    static Shape* usableShape(const Member& member);
    geometry::Vector spacing() const;

    String tag_;
    std::unique_ptr<NodeList> points_;
};

} // namespace clf
