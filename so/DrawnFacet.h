#pragma once

#include "so/Drawn.h"
#include "so/SceneNodes.h"

namespace clf {
class Facet;
}

namespace so {

// A facet's scene object drawn with Coin: its closed loop of vertices in the
// facet's colour. update() takes the colour and, unless a file is being
// read, the loop. The Triangle scene object is this drawing.
class DrawnFacet : public Drawn<Facet> {
public:
    explicit DrawnFacet(clf::Facet* facet);

    const SceneNodes& nodes() const { return nodes_; }
    clf::Facet* facet() const { return facet_; }

    void update() override;

protected:
    void showColor(unsigned packed) override;

private:
    clf::Facet* facet_;
    SceneNodes nodes_;
};

// The scene object of a model triangle, built on the scene facet.
class Triangle : public DrawnFacet {
public:
    using DrawnFacet::DrawnFacet;
};

} // namespace so
