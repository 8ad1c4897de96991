#pragma once

#include "so/EdgedSolid.h"

namespace clf {
class Quadrilateral;
}

namespace so {

// The scene object of a quadrilateral (and of a column): a box of the
// facet's thickness centred on it, or, when a quadrilateral in the plane
// z = 0 collapses to a line (the model's collapse test), one upright
// rectangle along the line. A model that lacks a corner keeps its drawing.
class Quadrilateral : public EdgedSolid<Facet> {
public:
    explicit Quadrilateral(clf::Quadrilateral* quadrilateral);

    virtual clf::Quadrilateral* quadrilateral() const;
    // Vertices 0 to 3 are all there.
    virtual bool isComplete() const;
    void build() override;
    void update() override;
};

// The vertex p moved by d along the normal (next - p) x (previous - p); a
// vertex with a degenerate normal stays.
geometry::Point offsetAlongNormal(const geometry::Point& p, double d, const geometry::Point& next,
                                  const geometry::Point& previous);

} // namespace so
