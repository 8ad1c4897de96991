#pragma once

#include "shape/Facet.h"
#include "shape/scene/Facet.h"

#include <vector>

namespace so {

// The scene object of loads drawn over a facet, as the model sees it: the
// outline the arrows stand on (the facet's loop moved by the offset) and the
// facet's turning sense. Coin-free; the load layers draw their arrows on it.
class ArrowFacet : public Facet {
public:
    ArrowFacet(clf::Facet* facet, double offset) : facet_(facet), offset_(offset) {}
    // The scene object of a load; the drawing finds its facet.
    explicit ArrowFacet(clf::Object* load) : Facet(load), facet_(nullptr), offset_(0.0) {}

    virtual clf::Object* load() const { return object(); }

    clf::Facet* facet() const { return facet_; }
    double offset() const { return offset_; }
    void setOffset(double offset) { offset_ = offset; }
    // The facet's loop moved outward or inward by the offset; empty without facet.
    std::vector<geometry::Point> outline() const
    {
        return facet_ ? facet_->offsetOutline(offset_) : std::vector<geometry::Point>();
    }
    bool isAntiClockwise() const { return facet_ && facet_->isAntiClockwise(); }

protected:
    void setFacet(clf::Facet* facet) { facet_ = facet; }

private:
    clf::Facet* facet_;
    double offset_;
};

} // namespace so
