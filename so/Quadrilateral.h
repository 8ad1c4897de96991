#pragma once

#include "so/EdgedSolid.h"

namespace clf {
class Facet;
}

namespace so {

// The scene object of a flat quadrilateral (and of a column): a box of the
// facet's thickness centred on it, or, when it collapses to a line, one
// upright rectangle along the line. A model that lacks a vertex keeps its
// drawing.
class Quadrilateral : public EdgedSolid<Facet> {
public:
    explicit Quadrilateral(clf::Facet* quadrilateral);

    virtual clf::Facet* quadrilateral() const;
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
