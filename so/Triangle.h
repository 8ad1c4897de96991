#pragma once

#include "so/EdgedSolid.h"

namespace clf {
class Facet;
}

namespace so {

// The scene object of a model triangle: a prism of the facet's thickness
// centred on it. A triangle that lacks a vertex keeps its drawing.
class Triangle : public EdgedSolid<Facet> {
public:
    explicit Triangle(clf::Facet* triangle);

    virtual clf::Facet* triangle() const;
    void build() override;
    void update() override;
};

} // namespace so
